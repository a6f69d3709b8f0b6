// The art the menu screens are drawn with, read from the program folder as the game reads it at start.
#pragma once

#include "gfx/Font.h"
#include "gfx/Image.h"

// The game font, read once for the whole test program, and the two check box images the menus are given.
inline bool loadMenuArt(Image& boxClear, Image& boxSet)
{
    if (gameFont.lineHeight == 0 && !loadFont(gameFont, "base_font_mask.bmp"))
        return false;
    return loadBmp(boxClear, "curl.bmp") && loadBmp(boxSet, "filled_curl.bmp");
}
