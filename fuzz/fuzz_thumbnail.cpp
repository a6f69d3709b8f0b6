// Fuzz target: the carousel's thumbnails of BMP (input starting with "BM") or JPEG pictures, read at full
// size, and drawn where the carousel shows them.
#include "FuzzSupport.h"
#include "gfx/ImageDraw.h"
#include "gfx/Picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    bool bmp = size >= 2 && data[0] == 'B' && data[1] == 'M';
    std::string path = fuzzFolder().write(bmp ? "thumbnail.bmp" : "thumbnail.jpg", data, size);
    Image image;
    if (loadThumbnail(image, path, true, 200, 148)) {
        drawThumbnail(fuzzDisplay(), image, 220, 60);
        drawThumbnailShaded(fuzzDisplay(), image, 20, 60, 128);
    }
    return 0;
}
