// The window procedure: window messages routed to the screen of the current state.
#pragma once

#include <cstdint>

#include "platform/Platform.h"

// The key that turns the held piece: Return (also Space) at start, changed on the options screen.
extern uint32_t rotateKey;

struct BufferPoint {
    int32_t x = 0;
    int32_t y = 0;
};

// A device point as the back buffer sees it, honouring Flip Screen.
BufferPoint stylusToBuffer(int32_t deviceX, int32_t deviceY);

void windowProc(const PlatformEvent& event);
