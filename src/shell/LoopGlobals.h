// The main loop's globals: the window's activity and focus as its messages left them, and the frame pacing.
#pragma once

#include <cstdint>

struct LoopGlobals {
    uint8_t active = 0;       // frames run only while the window is active
    uint8_t suspended = 0;    // the display is suspended after a focus loss
    uint32_t frameStamp = 0;  // tick count taken after the previous frame
    uint32_t lastFrameDuration = 0;
    uint64_t messages = 0;  // window messages handled: each may change what a screen shows
};

// Defined by the main loop. The window procedure keeps the window's fields and counts the messages, the screen
// table reads the count, and start-up takes the first frame stamp.
extern LoopGlobals loopGlobals;
