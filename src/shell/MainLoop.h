// The current screen state and the main loop with its frame pacing.
#pragma once

#include <cstdint>

#include "screens/ScreenState.h"

// The state whose screen the frames show; only the loop moves it, to what a frame or a window message asks for.
ScreenState currentState();

// The pause after a frame that took `duration` ms since the last stamp, in state `state`. A table at rest (it
// drew nothing and nothing is held) waits as long as the menus do, so a puzzle left alone costs little.
uint32_t framePause(ScreenState state, uint32_t duration, bool resting = false);

// Runs frames from state `first` until the quit message; returns its exit code.
int runMainLoop(ScreenState first);
