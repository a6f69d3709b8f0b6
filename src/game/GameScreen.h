// The game screen: the board, its pieces and the game menu.
#pragma once

#include <cstdint>

struct Display;

void drawGameFrame(Display& d);
int handleGameInput(uint32_t code, int32_t a, int32_t b);
