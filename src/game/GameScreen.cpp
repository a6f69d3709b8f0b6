// The game screen: the board, its pieces and the game menu.
#include "game/GameScreen.h"

#include <algorithm>

#include "shell/Display.h"

void drawGameFrame(Display& d)
{
    std::fill_n(d.backBuffer.get(), kBufferPixels, Rgb565{0x1111});
}

int handleGameInput(uint32_t, int32_t, int32_t)
{
    return -1;
}
