// A gfx header that includes its own folder and the platform below: the layer check passes it.
#pragma once
#include "gfx/Upward.h"
#include "platform/Platform.h"
