// The start-up sequence that wires the game together, and its tear-down.
#pragma once

#include <string>
#include <vector>

#include "screens/ScreenState.h"

// Loads and sets up every screen, adding the pictures to the carousel as chosen ones are; the first state:
// the game with a resumed puzzle, else the intro.
ScreenState startUp(const std::vector<std::string>& pictures = {});
// Releases everything start-up made, in reverse order.
void tearDown();
