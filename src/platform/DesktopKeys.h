// Desktop keys as the game knows them: the handheld's virtual-key codes.
#pragma once

#include <cstdint>

#include "platform/KeyCodes.h"

// The virtual-key code of an SDL key code, or -1 for a key the game never sees. F11 is one of
// those: the window keeps it to toggle full screen.
int32_t virtualKeyFor(int32_t sdlKey);
