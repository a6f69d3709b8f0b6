// The start-up sequence that wires the game together, and its tear-down.
#pragma once

#include "screens/ScreenState.h"

// Loads and sets up every screen; the first state: the game with a resumed puzzle, else the intro.
ScreenState startUp();
// Releases everything start-up made, in reverse order.
void tearDown();
