// Fuzz target: artwork with an alpha plane (".bmpa"), drawn as the screens draw it.
#include "FuzzDisplay.h"
#include "FuzzSupport.h"
#include "gfx/ImageDraw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzzFolder().write("asset.bmpa", data, size);
    Image image;
    if (loadBmpa(image, "asset.bmpa")) {
        drawBlended(fuzzDisplay(), image);
        drawThresholded(fuzzDisplay(), image, 80, 128);
    }
    return 0;
}
