// The bitmap font: glyphs cut from the strip and turned, text placement with pair spacing, malformed files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/Blit.h"
#include "gfx/Display.h"
#include "gfx/Font.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

namespace {

constexpr int kLineHeight = 3;
constexpr int kStripWidth = 1380;  // a little wider than the glyphs need

// Strip byte of row s, column k: never 0, different for neighbouring bytes.
uint8_t stripByte(int s, int k)
{
    return static_cast<uint8_t>(1 + (s * 31 + k) % 254);
}

std::vector<unsigned char> fontFile(int stripWidth, int lineHeight)
{
    std::vector<unsigned char> bytes = {
        static_cast<unsigned char>(stripWidth), static_cast<unsigned char>(stripWidth >> 8),
        static_cast<unsigned char>(lineHeight), static_cast<unsigned char>(lineHeight >> 8)};
    for (int s = 0; s < lineHeight; ++s) {
        for (int k = 0; k < stripWidth; ++k)
            bytes.push_back(stripByte(s, k));
    }
    return bytes;
}

struct FontTest : ::testing::Test {
    ScopedFakePlatform platform;
    TempDir folder;
    BitmapFont font;
    Display d;

    FontTest()
    {
        platform.fake.exePath = folder.file("kestrelon");
        d.backBuffer.reset(new Rgb565[kBufferPixels]);
        clearBuffer();
    }
    // White, so that a black glyph changes every pixel it covers, whatever the coverage.
    void clearBuffer() { std::fill_n(d.backBuffer.get(), kBufferPixels, 0xFFFF); }
    bool covered(int x, int y) const { return d.backBuffer[y * kBufferWidth + x] != 0xFFFF; }
    void loadTestFont()
    {
        folder.write("font.bin", fontFile(kStripWidth, kLineHeight));
        ASSERT_TRUE(loadFont(font, "font.bin"));
    }
    // The smallest row with a covered pixel in the line's columns, or -1.
    int firstCoveredRow(int b) const
    {
        for (int y = 0; y < kBufferHeight; ++y) {
            for (int x = b; x < b + kLineHeight + 1; ++x) {
                if (covered(x, y))
                    return y;
            }
        }
        return -1;
    }
};

TEST_F(FontTest, GlyphsAreCutFromTheStripAndTurned)
{
    loadTestFont();
    EXPECT_EQ(font.lineHeight, kLineHeight);
    // Each glyph holds exactly the strip bytes of its own columns, the glyphs lying side by side in the strip.
    int left = 0;
    for (int i = 0; i < kGlyphCount; ++i) {
        const Glyph& glyph = font.glyphs[i];
        ASSERT_EQ(glyph.width, glyphWidths[i]);
        const int w = glyph.width;
        std::vector<uint8_t> strip;
        for (int s = 0; s < kLineHeight; ++s) {
            for (int k = 0; k < w; ++k)
                strip.push_back(stripByte(s, left + k));
        }
        std::vector<uint8_t> bytes(glyph.coverage.get(), glyph.coverage.get() + w * kLineHeight);
        std::sort(strip.begin(), strip.end());
        std::sort(bytes.begin(), bytes.end());
        ASSERT_EQ(bytes, strip) << kCharacterSet[i];
        left += w;
    }
    // Turned, a glyph is `width` rows of 3 bytes: the strip's first column is its last row, the strip's row 0
    // its last column. Strip byte (row s, column k) is 1 + (31 s + k) % 254; B starts at column 26 and
    // 9, the last glyph, at column 1374 - 17 = 1357.
    struct Byte {
        int glyph, row, column;
        uint8_t expected;
    };
    const Byte turned[] = {
        {0, 25, 2, 1},    // A: strip (0, 0)
        {0, 25, 0, 63},   // strip (2, 0): 1 + 62
        {0, 0, 2, 26},    // strip (0, 25): 1 + 25
        {0, 0, 0, 88},    // strip (2, 25): 1 + 62 + 25
        {0, 24, 1, 33},   // strip (1, 1): 1 + 31 + 1
        {1, 23, 2, 27},   // B: strip (0, 26): 1 + 26
        {1, 0, 0, 112},   // strip (2, 49): 1 + 62 + 49
        {70, 16, 2, 88},  // 9: strip (0, 1357): 1 + 1357 - 5 * 254
        {70, 0, 0, 166},  // strip (2, 1373): 1 + 1435 - 5 * 254
    };
    for (const Byte& b : turned)
        EXPECT_EQ(font.glyphs[b.glyph].coverage[b.row * kLineHeight + b.column], b.expected)
            << kCharacterSet[b.glyph] << " row " << b.row << " column " << b.column;
}

TEST_F(FontTest, GlyphLandsInBufferOrientation)
{
    loadTestFont();
    drawText(font, "A", 100, 50, 0x0000, d);
    // A is 26 wide: rows 514..539, its left end (strip column 0) on row 539, the line's bottom
    // (strip row 0) on column 52.
    const Glyph& a = font.glyphs[0];
    for (int row = 514; row <= 539; ++row) {
        for (int column = 50; column < 50 + kLineHeight; ++column) {
            int i = row - 514;
            int j = column - 50;
            EXPECT_EQ(d.backBuffer[row * kBufferWidth + column],
                      blendPixel(0x0000, 0xFFFF, a.coverage[i * kLineHeight + j]));
        }
    }
    EXPECT_EQ(a.coverage[25 * kLineHeight + 2], stripByte(0, 0));
    EXPECT_FALSE(covered(50, 513));
    EXPECT_FALSE(covered(50, 540));
}

struct SpacingCase {
    const char* text;
    std::vector<int> sums;  // after each drawn character
};

const SpacingCase kSpacingCases[] = {
    {"AB", {26, 50}},      {"fi", {26, 34}}, {"ff", {26, 44}},  {"ly", {15, 29}}, {"yl", {18, 35}},
    {"fly", {26, 37, 51}}, {"ap", {18, 35}}, {"a?b", {18, 35}}, {"?y", {14}},  // the skipped first character still
                                                                               // makes y's position count as a pair
};

// Drawing each prefix that ends on a drawn character shows that character's sum: its glyph
// starts the text's lowest covered row, 640 - a - sum.
TEST_F(FontTest, PairAdjustmentsMoveEachGlyph)
{
    loadTestFont();
    constexpr int a = 100;
    constexpr int b = 50;
    for (const SpacingCase& c : kSpacingCases) {
        std::vector<int> sums;
        for (std::size_t end = 1; end <= std::strlen(c.text); ++end) {
            if (std::strchr(kCharacterSet, c.text[end - 1]) == nullptr)
                continue;
            std::string prefix(c.text, end);
            clearBuffer();
            drawText(font, prefix.c_str(), a, b, 0x0000, d);
            sums.push_back(640 - a - firstCoveredRow(b));
        }
        EXPECT_EQ(sums, c.sums) << c.text;
    }
}

TEST_F(FontTest, FirstGlyphsCoverTheirRows)
{
    loadTestFont();
    drawText(font, "AB", 100, 50, 0x0000, d);
    for (int row = 480; row < 560; ++row)
        EXPECT_EQ(covered(51, row), row >= 490 && row <= 539) << row;
}

TEST_F(FontTest, PSitsOneColumnLower)
{
    loadTestFont();
    drawText(font, "ap", 100, 50, 0x0000, d);
    int pOnlyRow = 640 - 100 - 35;
    EXPECT_FALSE(covered(50, pOnlyRow));
    EXPECT_TRUE(covered(51, pOnlyRow));
    EXPECT_TRUE(covered(50 + kLineHeight, pOnlyRow));
    int aOnlyRow = 640 - 100 - 1;
    EXPECT_TRUE(covered(50, aOnlyRow));
    EXPECT_FALSE(covered(50 + kLineHeight, aOnlyRow));
}

TEST_F(FontTest, TextAtTheViewEdges)
{
    loadTestFont();
    struct Case {
        int a;
        int firstRow, lastRow;  // covered rows; -1 when nothing is drawn
    };
    const Case cases[] = {
        {614, 0, 25},     // the glyph ends exactly at view X 639
        {615, -1, -1},    // one pixel further: dropped whole
        {-10, 624, 639},  // starts left of the view: cut at its edge
        {-26, -1, -1},    // starts wholly left of the view
    };
    for (const Case& c : cases) {
        clearBuffer();
        drawText(font, "A", c.a, 50, 0x0000, d);
        int first = -1, last = -1;
        for (int y = 0; y < kBufferHeight; ++y) {
            if (covered(50, y) || covered(51, y) || covered(52, y)) {
                if (first < 0)
                    first = y;
                last = y;
            }
        }
        EXPECT_EQ(first, c.firstRow) << "a = " << c.a;
        EXPECT_EQ(last, c.lastRow) << "a = " << c.a;
    }
}

TEST_F(FontTest, EmptyTextDrawsNothing)
{
    loadTestFont();
    drawText(font, "", 100, 50, 0x0000, d);
    drawText(font, "?#", 100, 50, 0x0000, d);
    EXPECT_EQ(firstCoveredRow(50), -1);
}

TEST_F(FontTest, MeasureAddsPlainWidths)
{
    loadTestFont();
    struct Case {
        const char* text;
        uint32_t width;
    };
    const Case cases[] = {{"", 0}, {"fly", 59}, {"AB", 50}, {"a?b", 35}, {"ap", 37}, {"0 9", 44}};
    for (const Case& c : cases)
        EXPECT_EQ(measureText(font, c.text), c.width) << c.text;
}

struct MalformedCase {
    const char* name;
    std::vector<unsigned char> bytes;
};

std::vector<unsigned char> truncatedByOne()
{
    std::vector<unsigned char> bytes = fontFile(kStripWidth, kLineHeight);
    bytes.pop_back();
    return bytes;
}

std::vector<unsigned char> randomBytes()
{
    std::vector<unsigned char> bytes(5000);
    uint32_t x = 12345;
    for (unsigned char& b : bytes) {
        x = x * 214013 + 2531011;
        b = static_cast<unsigned char>(x >> 16);
    }
    return bytes;
}

const MalformedCase kMalformed[] = {
    {"Empty", {}},
    {"ShortHeader", {0x5E, 0x05, 0x03}},
    {"ZeroLineHeight", fontFile(kStripWidth, 0)},
    {"StripNarrowerThanTheGlyphs", fontFile(1373, 2)},
    {"StripTruncated", truncatedByOne()},
    {"HugeSizesSmallFile", {0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3}},
    {"RandomBytes", randomBytes()},
};

TEST_F(FontTest, MalformedFilesFailAndLeaveTheFontEmpty)
{
    for (const MalformedCase& c : kMalformed) {
        folder.write("bad.bin", c.bytes);
        BitmapFont bad;
        EXPECT_FALSE(loadFont(bad, "bad.bin")) << c.name;
        EXPECT_EQ(bad.lineHeight, 0) << c.name;
        EXPECT_FALSE(bad.glyphs[0].coverage) << c.name;
        drawText(bad, "Abc", 100, 50, 0x0000, d);
        EXPECT_EQ(firstCoveredRow(50), -1) << c.name;
    }
    BitmapFont missing;
    EXPECT_FALSE(loadFont(missing, "no_such_font.bin"));
}

}  // namespace
