// The options screen: volume, Flip Screen, rotate key.
#pragma once

#include <cstdint>

struct Display;

void drawOptionsScreen(Display& d);
int handleOptionsInput(uint32_t code, int32_t a, int32_t b);
