// The help screen and its scrolling text.
#pragma once

#include <cstdint>

struct Display;

void drawHelpScreen(Display& d);
int handleHelpInput(uint32_t code, int32_t a, int32_t b);
