// The font strip "base_font_mask.bmp": 71 glyphs of an italic serif face, each fitted to its fixed width.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <string>
#include <vector>

#include "Assets.h"

namespace {

// An italic face: its "f" and "y" reach under their neighbours, which the text layout's pair spacing expects.
constexpr const char* kFace = KESTRELON_FONT_DIR "/DejaVuSerifCondensed-Italic.ttf";
constexpr int kPixelSize = 30;
constexpr int kBaseline = 28;  // rows from the top of the line

struct RenderedGlyph {
    int top = 0;   // ink's top row above the baseline
    int width = 0;
    int rows = 0;
    std::vector<uint8_t> ink;
};

RenderedGlyph render(FT_Face face, char c, double squeeze)
{
    FT_Matrix m{static_cast<FT_Fixed>(squeeze * 65536), 0, 0, 65536};
    FT_Set_Transform(face, &m, nullptr);
    RenderedGlyph g;
    if (FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        return g;
    // A little extra weight keeps the thin italic strokes readable in yellow on blue.
    FT_Outline_EmboldenXY(&face->glyph->outline, 40, 20);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return g;
    const FT_Bitmap& b = face->glyph->bitmap;
    g.top = face->glyph->bitmap_top;
    g.width = static_cast<int>(b.width);
    g.rows = static_cast<int>(b.rows);
    for (int r = 0; r < g.rows; ++r)
        for (int k = 0; k < g.width; ++k)
            g.ink.push_back(b.buffer[r * b.pitch + k]);
    return g;
}

}  // namespace

bool writeFont(const OutputFolder& folder)
{
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0)
        return false;
    if (FT_New_Face(library, kFace, 0, &face) != 0) {
        FT_Done_FreeType(library);
        return false;
    }
    FT_Set_Pixel_Sizes(face, 0, kPixelSize);
    // Upright text line, row 0 at the top; stored later with its bottom row first.
    std::vector<uint8_t> line(static_cast<size_t>(kFontLineHeight) * kFontStripWidth, 0);
    int x = 0;
    for (size_t i = 0; i < glyphWidths.size(); ++i) {
        int cell = glyphWidths[i];
        RenderedGlyph g = render(face, kCharacterSet[i], 1.0);
        // Each glyph is widened or narrowed (within limits) to leave even air in its fixed-width cell.
        int room = cell > 10 ? cell - 3 : cell;
        double fit = std::clamp(double(room) / std::max(1, g.width), 0.8, 1.3);
        if (g.width > 0 && (fit < 1 || g.width < room - 1))
            g = render(face, kCharacterSet[i], fit);
        if (g.width > cell)
            g = render(face, kCharacterSet[i], fit * cell / (g.width + 1));
        // The ink is centred in its cell, so that the fixed widths leave even gaps; "l" keeps to the left,
        // since the glyph after it closes in from the right.
        int inkLeft = kCharacterSet[i] == 'l' ? 1 : std::max(0, (cell - g.width) / 2);
        for (int r = 0; r < g.rows; ++r) {
            int row = kBaseline - g.top + r;
            if (row < 0 || row >= kFontLineHeight)
                continue;
            for (int k = 0; k < g.width && inkLeft + k < cell; ++k) {
                uint8_t& p = line[static_cast<size_t>(row) * kFontStripWidth + x + inkLeft + k];
                p = std::max(p, g.ink[static_cast<size_t>(r) * g.width + k]);
            }
        }
        x += cell;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    std::vector<uint8_t> strip(line.size());
    for (int s = 0; s < kFontLineHeight; ++s)
        std::copy_n(&line[static_cast<size_t>(kFontLineHeight - 1 - s) * kFontStripWidth], kFontStripWidth,
                    &strip[static_cast<size_t>(s) * kFontStripWidth]);
    return writeFontStrip(folder, "base_font_mask.bmp", kFontStripWidth, kFontLineHeight, strip);
}
