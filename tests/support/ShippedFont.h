// The shipped font in the game's font for the lifetime of a test, as start-up loads it.
#pragma once

#include "gfx/Font.h"

// Needs a platform whose program folder holds the shipped data files.
struct ShippedFont {
    ShippedFont() { loaded = loadFont(gameFont, "base_font_mask.bmp"); }
    ~ShippedFont() { gameFont = BitmapFont{}; }
    bool loaded = false;
};
