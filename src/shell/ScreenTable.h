// Which screen serves which state: the frame and input operation of each.
#pragma once

#include <cstdint>

#include "screens/ScreenState.h"

struct Display;

// Draws the frame of the state's screen; the state to go to next.
ScreenState runFrame(ScreenState state, Display& d);
// Hands an input to the state's screen; nothing used when no screen takes input in that state.
InputResult routeInput(ScreenState state, uint32_t code, int32_t a, int32_t b);
