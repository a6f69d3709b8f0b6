// The game's one proportional font: glyph masks cut from the font strip, and text drawn with them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "gfx/Rgb565.h"

struct Display;

constexpr int kGlyphCount = 71;
// The characters the font can draw, in the order of their glyphs in the strip.
inline constexpr char kCharacterSet[kGlyphCount + 1] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.,()! :-'0123456789";
// Width of every glyph in pixels, also its advance.
inline constexpr std::array<uint16_t, kGlyphCount> glyphWidths = {
    26, 24, 21, 26, 25, 24, 22, 32, 15, 19, 27, 20, 31,  // A - M
    32, 21, 22, 27, 26, 19, 24, 25, 27, 34, 27, 27, 24,  // N - Z
    18, 17, 14, 23, 12, 26, 18, 18, 12, 17, 21, 15, 22,  // a - m
    19, 15, 19, 16, 15, 13, 14, 17, 18, 26, 20, 18, 18,  // n - z
    6,  7,  15, 15, 9,  10, 10, 14, 8,                   // . , ( ) ! space : - '
    17, 16, 18, 16, 16, 20, 19, 16, 17, 17,              // 0 - 9
};

// How far the pair spacing moves a character's right end once its width is added: after an 'f' or an
// 'l', and for a 'y', an 'f' or a 'p', characters close up; an 'l' after a 'y' stands off. The first
// character of a text has no pair.
inline constexpr int pairSpacing(char prev, char c)
{
    int spacing = 0;
    if (prev == 'f' || prev == 'l' || c == 'y')
        spacing -= 4;
    if (c == 'f')
        spacing -= 4;
    if (c == 'l' && prev == 'y')
        spacing += 2;
    if (c == 'p')
        spacing -= 2;
    return spacing;
}

struct Glyph {
    uint16_t width = 0;
    std::unique_ptr<uint8_t[]> coverage;  // lineHeight columns by width rows, turned into buffer orientation
};

struct BitmapFont {
    uint16_t lineHeight = 0;  // the line's height in the landscape view; 0 until loaded
    std::array<Glyph, kGlyphCount> glyphs;
};

// The font every screen writes with.
extern BitmapFont gameFont;

// Reads a font strip from the program folder into an empty font. False when the file is missing or
// its header does not fit the file; the font then stays empty and draws nothing.
bool loadFont(BitmapFont& font, const std::string& name);
// Draws `text` with its left end at view X `a` and the top of the line at buffer column `b`.
void drawText(const BitmapFont& font, const char* text, int a, int b, Rgb565 colour, Display& d);
// The plain sum of the glyph widths, without the pair adjustments drawText makes.
uint32_t measureText(const BitmapFont& font, const char* text);
