// The game's one proportional font: glyph masks cut from the font strip, and text drawn with them.
#include "gfx/Font.h"

#include <numeric>

#include "gfx/Blit.h"
#include "gfx/Display.h"
#include "platform/FileStream.h"

// The strip holds every glyph side by side.
constexpr uint32_t kStripMinWidth = std::accumulate(glyphWidths.begin(), glyphWidths.end(), 0u);
static_assert(kStripMinWidth == 1374);

BitmapFont gameFont;

static int glyphIndex(char c)
{
    for (int i = 0; i < kGlyphCount; ++i) {
        if (kCharacterSet[i] == c)
            return i;
    }
    return -1;
}

bool loadFont(BitmapFont& font, const std::string& name)
{
    FileStream file;
    if (!openRead(file, name, false))
        return false;
    uint8_t header[4];
    if (!readBytes(file, header, sizeof header))
        return false;
    uint32_t stripWidth = header[0] | header[1] << 8;
    uint32_t lineHeight = header[2] | header[3] << 8;
    uint32_t stripBytes = stripWidth * lineHeight;
    // Mended: a header the file cannot back is refused before anything is allocated.
    if (stripWidth < kStripMinWidth || lineHeight == 0 || stripBytes > file.bytesLeft)
        return false;
    std::unique_ptr<uint8_t[]> strip(new uint8_t[stripBytes]);
    if (!readBytes(file, strip.get(), stripBytes))
        return false;
    uint32_t left = 0;
    for (int i = 0; i < kGlyphCount; ++i) {
        uint32_t w = glyphWidths[i];
        Glyph& glyph = font.glyphs[i];
        glyph.width = static_cast<uint16_t>(w);
        glyph.coverage.reset(new uint8_t[w * lineHeight]);
        // Strip row s is the line's s-th row from the bottom; strip column k the k-th from the left.
        // In the buffer the line's bottom is the glyph's last column, its left end the last row.
        for (uint32_t s = 0; s < lineHeight; ++s) {
            for (uint32_t k = 0; k < w; ++k)
                glyph.coverage[(w - 1 - k) * lineHeight + (lineHeight - 1 - s)] = strip[s * stripWidth + left + k];
        }
        left += w;
    }
    font.lineHeight = static_cast<uint16_t>(lineHeight);
    return true;
}

void drawText(const BitmapFont& font, const char* text, int a, int b, Rgb565 colour, Display& d)
{
    if (font.lineHeight == 0)
        return;
    uint16_t sum = 0;
    char prev = 0;
    for (int i = 0; text[i] != 0; ++i) {
        char c = text[i];
        int index = glyphIndex(c);
        if (index < 0)
            continue;
        const Glyph& glyph = font.glyphs[index];
        sum += glyph.width;
        // The pairs are judged by the text position: a skipped first character still counts.
        if (i != 0)
            sum = static_cast<uint16_t>(sum + pairSpacing(prev, c));
        prev = c;
        // The p sits one pixel lower in the view. The glyph ends at view X a + sum - 1; its first row,
        // 640 - a - sum, counts as unsigned 16-bit, so a glyph past the view's right end is dropped.
        fillCoverage(d, {c == 'p' ? b + 1 : b, 640 - a - sum, font.lineHeight, glyph.width}, glyph.coverage.get(),
                     colour);
    }
}

uint32_t measureText(const BitmapFont& font, const char* text)
{
    uint32_t sum = 0;
    for (; *text != 0; ++text) {
        int index = glyphIndex(*text);
        if (index >= 0)
            sum += font.glyphs[index].width;
    }
    return sum;
}
