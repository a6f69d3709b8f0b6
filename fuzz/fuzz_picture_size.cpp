// Fuzz target: the check of a picture the player adds: its kind and, for BMP and PNG pictures, its size.
#include "FuzzSupport.h"
#include "gfx/Picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    checkPictureSize(fuzzFolder().write("added.bmp", data, size));
    return 0;
}
