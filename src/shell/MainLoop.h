// The current screen state, the loop globals and the main loop with its frame pacing.
#pragma once

#include <cstdint>

#include "screens/ScreenState.h"

// Read by every routine; written only by followScreen.
extern ScreenState currentState;

struct LoopGlobals {
    uint8_t active = 0;             // frames run only while the window is active
    uint8_t suspended = 0;          // the display is suspended after a focus loss
    uint32_t introCounter = 0;      // 256 ends the intro
    uint32_t frameStamp = 0;        // tick count taken after the previous frame
    uint32_t lastFrameDuration = 0;
    uint64_t messages = 0;          // window messages handled: each may change what a screen shows
};

extern LoopGlobals loopGlobals;

// The pause after a frame that took `duration` ms since the last stamp, in state `state`.
uint32_t framePause(ScreenState state, uint32_t duration);

// Moves to the state a screen asked for; StateStay keeps the current one.
void followScreen(ScreenState next);

// Runs frames from state `first` until the quit message; returns its exit code.
int runMainLoop(ScreenState first);
