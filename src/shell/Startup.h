// The start-up sequence that wires the game together, and its tear-down.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "screens/ScreenState.h"
#include "screens/TableScreen.h"

// Loads and sets up every screen, adding the pictures to the carousel as chosen ones are; the first state:
// the table with the large puzzle asked for, else the game with a resumed puzzle, else the intro. A large
// puzzle asked for leaves the saved small one for later, unasked.
ScreenState startUp(const std::vector<std::string>& pictures = {}, const std::optional<LargeChoice>& large = {});
// Releases everything start-up made, in reverse order.
void tearDown();
