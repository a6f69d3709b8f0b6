// The pixels a blitter reads: an image's rows, and the pixel that goes to the drawn rectangle's corner.
#pragma once

#include "gfx/Rgb565.h"

struct SourcePixels {
    const Rgb565* pixels = nullptr;
    int stride = 0;  // pixels from one row to the next
    int x = 0;       // column and row of the pixel drawn at the rectangle's top-left corner
    int y = 0;
};
