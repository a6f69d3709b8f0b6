// The entry routine: start-up checks, the window, the display and the main loop.
#pragma once

// Runs the whole game on the current platform; returns the process exit code.
int runGame();
