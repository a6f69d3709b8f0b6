// The main menu with its picture carousel.
#include "screens/MainMenu.h"

#include <algorithm>

#include "shell/Display.h"

void drawMainMenu(Display& d)
{
    std::fill_n(d.backBuffer.get(), kBufferPixels, Rgb565{0x1111});
}

int handleMainMenuInput(uint32_t, int32_t, int32_t)
{
    return -1;
}
