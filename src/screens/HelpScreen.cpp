// The help screen and its scrolling text.
#include "screens/HelpScreen.h"

#include <algorithm>

#include "shell/Display.h"

void drawHelpScreen(Display& d)
{
    std::fill_n(d.backBuffer.get(), kBufferPixels, Rgb565{0x1111});
}

int handleHelpInput(uint32_t, int32_t, int32_t)
{
    return -1;
}
