// Fuzz target: the figure masks of the fancy style.
#include "FuzzSupport.h"
#include "gfx/Mask.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzzFolder().write("mask_fuzz.bmpa", data, size);
    Mask mask;
    loadMask(mask, "mask_fuzz.bmpa");
    return 0;
}
