// Fuzz target: the carousel's thumbnails of BMP, JPEG or PNG pictures (told by their first bytes), read at
// full size or, for large JPEG pictures, decoded smaller, and drawn where the carousel shows them.
#include "FuzzDisplay.h"
#include "FuzzSupport.h"
#include "gfx/ImageDraw.h"
#include "gfx/Picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    std::string path = fuzzFolder().write("thumbnail", data, size);
    Image image;
    if (loadThumbnail(image, path, true, 200, 148)) {
        drawThumbnail(fuzzDisplay(), image, 220, 60);
        drawThumbnailShaded(fuzzDisplay(), image, 20, 60, 128);
    }
    return 0;
}
