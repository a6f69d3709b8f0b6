// The main menu with its picture carousel.
#pragma once

#include <cstdint>

struct Display;

void drawMainMenu(Display& d);
int handleMainMenuInput(uint32_t code, int32_t a, int32_t b);
