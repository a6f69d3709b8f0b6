// Fuzz target: the size check of a BMP the player adds.
#include "FuzzSupport.h"
#include "gfx/Picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    checkPictureSize(fuzzFolder().write("added.bmp", data, size));
    return 0;
}
