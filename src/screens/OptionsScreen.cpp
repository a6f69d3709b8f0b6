// The options screen: volume, Flip Screen, rotate key.
#include "screens/OptionsScreen.h"

#include <algorithm>

#include "shell/Display.h"

void drawOptionsScreen(Display& d)
{
    std::fill_n(d.backBuffer.get(), kBufferPixels, Rgb565{0x1111});
}

int handleOptionsInput(uint32_t, int32_t, int32_t)
{
    return -1;
}
