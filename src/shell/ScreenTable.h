// Which screen serves which state: the frame and input operation of each.
#pragma once

#include <cstdint>

struct Display;

void runFrame(uint32_t state, Display& d);
// Hands an input to the current state's screen; -1 when no screen takes input in that state.
int routeInput(uint32_t state, uint32_t code, int32_t a, int32_t b);
