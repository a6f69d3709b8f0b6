// Fuzz target: the game's own 16-bit artwork (".bmp"), drawn as the screens draw it.
#include "FuzzDisplay.h"
#include "FuzzSupport.h"
#include "gfx/ImageDraw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzzFolder().write("asset.bmp", data, size);
    Image image;
    if (loadBmp(image, "asset.bmp")) {
        drawOpaque(fuzzDisplay(), image);
        drawKeyed(fuzzDisplay(), image);
    }
    return 0;
}
