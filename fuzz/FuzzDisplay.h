// A back buffer for the fuzz targets to draw what they loaded into, as the game would.
#pragma once

#include "gfx/Display.h"

// The one display of this fuzzing process, its back buffer cleared at the start.
inline Display& fuzzDisplay()
{
    static Display d = [] {
        Display made;
        made.backBuffer.reset(new Rgb565[kBufferPixels]());
        return made;
    }();
    return d;
}
