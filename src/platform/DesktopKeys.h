// Desktop keys as the game knows them: the handheld's virtual-key codes.
#pragma once

#include <cstdint>

#include "platform/KeyCodes.h"

// The virtual-key code of an SDL key code, or -1 for a key the game never sees. F9 and F11 are two of
// those: the window keeps them to switch between sharp and pixel-exact scaling and to toggle full screen.
int32_t virtualKeyFor(int32_t sdlKey);
