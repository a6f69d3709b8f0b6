// Fuzz target: a PNG picture of the player's own, loaded to cut a puzzle from (large ones reduced).
#include "FuzzSupport.h"
#include "gfx/Picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    std::string path = fuzzFolder().write("picture.png", data, size);
    Picture picture;
    loadPicture(picture, path, true);
    return 0;
}
