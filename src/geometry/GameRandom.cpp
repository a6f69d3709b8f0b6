// The game's own pseudo-random generator: every random draw of the game, 0..32767.
#include "geometry/GameRandom.h"

namespace {
// Seed 1 until the first gameSrand, as the device's C library starts.
uint32_t state = 1;
}  // namespace

void gameSrand(uint32_t seed)
{
    state = seed;
}

int gameRand()
{
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}
