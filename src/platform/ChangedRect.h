// Where two frames of the same size differ: the smallest rectangle holding every changed pixel.
#pragma once

#include <cstdint>

#include "platform/PixelRect.h"

// The bounding box of the pixels of `now` that differ from `before` (both `width` x `height`, rows adjacent);
// empty when none do.
PixelRect changedRect(const uint16_t* now, const uint16_t* before, int width, int height);
