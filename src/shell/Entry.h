// The entry routine: start-up checks, the window, the display and the main loop.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "screens/TableScreen.h"

// Runs the whole game on the current platform; returns the process exit code. The pictures are added to
// the carousel at start, as chosen ones are; a large puzzle asked for opens at once.
int runGame(const std::vector<std::string>& pictures = {}, const std::optional<LargeChoice>& large = {});
