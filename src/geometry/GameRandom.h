// The game's own pseudo-random generator: every random draw of the game, 0..32767.
#pragma once

#include <cstdint>

// Starts the sequence again from `seed` (the game seeds with the tick count when a cut layout is made).
void gameSrand(uint32_t seed);
// The next number, 0..32767: x = x * 214013 + 2531011, result (x >> 16) & 0x7FFF.
int gameRand();
