// The entry routine: start-up checks, the window, the display and the main loop.
#pragma once

#include <string>
#include <vector>

// Runs the whole game on the current platform; returns the process exit code. The pictures are added to
// the carousel at start, as chosen ones are.
int runGame(const std::vector<std::string>& pictures = {});
