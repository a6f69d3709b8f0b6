// The window procedure: window messages routed to the screen of the current state.
#pragma once

#include <cstdint>

#include "platform/Platform.h"
#include "screens/ScreenState.h"

struct BufferPoint {
    int32_t x = 0;
    int32_t y = 0;
};

// A device point as the back buffer sees it, honouring Flip Screen.
BufferPoint stylusToBuffer(int32_t deviceX, int32_t deviceY);

// Hands one window message to the screen of state `current`; the state it asks for next, or StateStay.
ScreenState windowProc(ScreenState current, const PlatformEvent& event);
