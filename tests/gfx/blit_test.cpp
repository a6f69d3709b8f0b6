// The blitters: blend arithmetic, clipping, image drawing, and the fast blends against the plain loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "gfx/Blit.h"
#include "gfx/BlitFast.h"
#include "gfx/Display.h"
#include "gfx/ImageDraw.h"

namespace {

// Background every BlitTest buffer starts from; a pixel that still holds it after a draw counts as
// untouched, which is how the clipping and draw-nothing tests find stray writes.
constexpr Rgb565 kSentinel = 0x5A5A;

// Gives each test a Display with only its back buffer set up, so the blitters can be run without
// opening the platform display.
struct BlitTest : ::testing::Test {
    Display d;

    BlitTest()
    {
        // The blitters write through backBuffer, so every test gets its own kBufferPixels array,
        // refilled with the sentinel.
        d.backBuffer.reset(new Rgb565[kBufferPixels]);
        fill(kSentinel);
    }
    void fill(Rgb565 colour) { std::fill_n(d.backBuffer.get(), kBufferPixels, colour); }
    // Row-major with kBufferWidth pixels per row and no bounds check, so callers must keep x and y
    // inside the buffer.
    Rgb565& at(int x, int y) { return d.backBuffer[y * kBufferWidth + x]; }
    // A full copy, so that a whole buffer can be compared with a vector of sentinels in one
    // EXPECT_EQ.
    std::vector<Rgb565> snapshot() const { return {d.backBuffer.get(), d.backBuffer.get() + kBufferPixels}; }
};

// A source sheet whose every pixel differs from its neighbours and is never 0x0000.
std::vector<Rgb565> sheet(int stride, int rows)
{
    // The cast wraps the sum modulo 65536; for example, i = 1 gives 0x0841 + 37 = 0x0866.
    std::vector<Rgb565> pixels(stride * rows);
    for (int i = 0; i < stride * rows; ++i)
        pixels[i] = static_cast<Rgb565>(0x0841 + i * 37);
    return pixels;
}

// Shading worked out channel by channel: each channel's value times factor / 256, rounded down.
Rgb565 shaded(Rgb565 pixel, uint32_t factor)
{
    // For example, 0xFFFF at factor 64 gives red 31 * 64 / 256 = 7, green 63 * 64 / 256 = 15 and
    // blue 7, which is 0x39E7; factors up to 257 still keep each channel inside its field (31 *
    // 257 / 256 = 31).
    const uint32_t red = (pixel >> 11) * factor / 256;
    const uint32_t green = (pixel >> 5 & 63) * factor / 256;
    const uint32_t blue = (pixel & 31) * factor / 256;
    return static_cast<Rgb565>(red << 11 | green << 5 | blue);
}

// Runs `body` once at each vector level this processor has, then restores the level.
void atEveryLevel(const std::function<void()>& body)
{
    // vectorLevel is a global, so it is saved here and put back after the loop to keep later tests
    // from seeing a level set by this one; if processorRuns rejects all three levels, body never
    // runs.
    VectorLevel saved = vectorLevel;
    const std::pair<VectorLevel, const char*> levels[] = {
        {VectorLevel::Sse2, "SSE2"}, {VectorLevel::Avx2, "AVX2"}, {VectorLevel::Avx512, "AVX-512"}};
    for (auto [level, name] : levels) {
        if (!processorRuns(level))
            continue;
        // Tags any failure inside body with the level that was running.
        SCOPED_TRACE(name);
        vectorLevel = level;
        body();
    }
    vectorLevel = saved;
}

// ---- blend arithmetic ----

enum class Blend { Alpha, Threshold, Coverage };

// One row gives one expected pixel: op chooses the function, byte fills the whole alpha or
// coverage plane, and threshold and factor are read only by the Threshold case.
struct BlendCase {
    const char* name;
    Blend op;
    Rgb565 source;
    Rgb565 destination;
    uint8_t byte;  // alpha or coverage
    int threshold;
    uint8_t factor;
    Rgb565 expected;
};

// The expected values fit each channel being (source * byte + destination * (255 - byte)) >> 8, so
// even byte 255 loses a step (white over black: 31 * 255 >> 8 = 30, giving 0xF7DE), and a pixel
// blended with itself drops each non-zero channel by one (0x1234 to 0x0A13) at any byte.
const BlendCase kBlendCases[] = {
    {"WhiteOverBlackFull", Blend::Alpha, 0xFFFF, 0x0000, 255, 0, 0, 0xF7DE},
    {"WhiteOverBlackHalf", Blend::Alpha, 0xFFFF, 0x0000, 128, 0, 0, 0x7BEF},
    {"RedOverBlackHalf", Blend::Alpha, 0xF800, 0x0000, 128, 0, 0, 0x7800},
    {"BlackOverWhiteFull", Blend::Alpha, 0x0000, 0xFFFF, 255, 0, 0, 0x0000},
    {"SelfBlendLowFactor", Blend::Alpha, 0x1234, 0x1234, 1, 0, 0, 0x0A13},
    {"SelfBlendMidFactor", Blend::Alpha, 0x1234, 0x1234, 77, 0, 0, 0x0A13},
    {"SelfBlendFullFactor", Blend::Alpha, 0x1234, 0x1234, 255, 0, 0, 0x0A13},
    {"WhiteOverWhite", Blend::Alpha, 0xFFFF, 0xFFFF, 200, 0, 0, 0xF7DE},
    // green: 63 * 100 >> 8 = 24; blue: 31 * 155 >> 8 = 18
    {"MixedChannels", Blend::Alpha, 0x07E0, 0x001F, 100, 0, 0, 0x0312},
    {"AlphaZeroUntouched", Blend::Alpha, 0xFFFF, 0x1234, 0, 0, 0, 0x1234},
    {"AboveThreshold", Blend::Threshold, 0xFFFF, 0x0000, 101, 100, 255, 0xF7DE},
    {"AtThresholdDarkens", Blend::Threshold, 0x0000, 0xFFFF, 100, 100, 255, 0xF7DE},
    {"BelowThresholdDarkens", Blend::Threshold, 0xFFFF, 0x1234, 1, 100, 255, 0x0A13},
    {"ThresholdByteZeroUntouched", Blend::Threshold, 0xFFFF, 0x1234, 0, 100, 255, 0x1234},
    {"ThresholdOwnFactor", Blend::Threshold, 0xFFFF, 0x0000, 200, 100, 128, 0x7BEF},
    {"CoverageFull", Blend::Coverage, 0xFFFF, 0x0000, 255, 0, 0, 0xF7DE},
    {"CoverageHalf", Blend::Coverage, 0xF800, 0x0000, 128, 0, 0, 0x7800},
    {"CoverageZeroUntouched", Blend::Coverage, 0xFFFF, 0x1234, 0, 0, 0, 0x1234},
};

// Combines the buffer fixture with one BlendCase as the test parameter.
struct BlendVectors : BlitTest, ::testing::WithParamInterface<BlendCase> {};

// A 19-pixel row takes whole blocks and a last block that overlaps them, at every level.
TEST_P(BlendVectors, FastAndReferenceGiveTheExpectedPixel)
{
    const BlendCase& c = GetParam();
    constexpr int kWidth = 19;
    std::vector<Rgb565> source(kWidth, c.source);
    std::vector<uint8_t> bytes(kWidth, c.byte);
    // The row starts at column 7 so that columns 6 and 26 can be checked as neighbours that no
    // draw may touch.
    const Rect row{7, 9, kWidth, 1};
    using Draw = std::function<void(Display&)>;
    // The vector entry points and their Reference loops must both give c.expected, so one table
    // row checks both paths at once.
    const Draw draws[2] = {
        [&](Display& target) {
            if (c.op == Blend::Alpha)
                blitAlpha(target, row, {source.data(), kWidth}, bytes.data());
            else if (c.op == Blend::Threshold)
                blitAlphaThreshold(target, row, {source.data(), kWidth}, bytes.data(), c.threshold, c.factor);
            else
                fillCoverage(target, row, bytes.data(), c.source);
        },
        [&](Display& target) {
            if (c.op == Blend::Alpha)
                blitAlphaReference(target, row, {source.data(), kWidth}, bytes.data());
            else if (c.op == Blend::Threshold)
                blitAlphaThresholdReference(target, row, {source.data(), kWidth}, bytes.data(), c.threshold, c.factor);
            else
                fillCoverageReference(target, row, bytes.data(), c.source);
        },
    };
    atEveryLevel([&] {
        for (const Draw& draw : draws) {
            // Each blend reads the destination, so the buffer is refilled before each of the two
            // draws; otherwise the second draw would start from the first one's output.
            fill(c.destination);
            draw(d);
            for (int j = 0; j < kWidth; ++j)
                EXPECT_EQ(at(7 + j, 9), c.expected) << "column " << j;
            // The pixels just left and right of the row must keep the destination, which catches
            // an overlapping last block that writes past the end.
            EXPECT_EQ(at(6, 9), c.destination);
            EXPECT_EQ(at(7 + kWidth, 9), c.destination);
        }
    });
}

// The case name becomes the test name, so the names must be unique and valid gtest identifiers.
INSTANTIATE_TEST_SUITE_P(Blit, BlendVectors, ::testing::ValuesIn(kBlendCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With factor 0 the source has no effect: each non-zero destination channel loses one step
// (0x0821, which is red 1, green 1 and blue 1, goes to 0x0000), and a zero channel stays zero.
TEST(BlendPixel, FactorZeroLowersEveryNonZeroChannelByOneStep)
{
    EXPECT_EQ(blendPixel(0xFFFF, 0xFFFF, 0), 0xF7DE);
    EXPECT_EQ(blendPixel(0xFFFF, 0x0821, 0), 0x0000);
    EXPECT_EQ(blendPixel(0xFFFF, 0x0000, 0), 0x0000);
    EXPECT_EQ(blendPixel(0x0000, 0x0820, 0), 0x0000);
}

// 0x8410 (red 16, green 32, blue 16) at factor 64 gives 4, 8 and 4, which is 0x2104; factor 256
// keeps the pixel as it is and factor 0 gives black.
TEST_F(BlitTest, ShadedScalesEachChannel)
{
    struct Case {
        Rgb565 pixel;
        uint32_t factor;
        Rgb565 expected;
    };
    const Case cases[] = {
        {0xFFFF, 64, 0x39E7}, {0xFFFF, 128, 0x7BEF}, {0x8410, 64, 0x2104}, {0x1234, 256, 0x1234}, {0xFFFF, 0, 0x0000}};
    atEveryLevel([&] {
        for (const Case& c : cases) {
            std::vector<Rgb565> row(21, c.pixel);
            // blitShaded takes its source as a plain pointer whose row stride is the rectangle's
            // width, with no offset.
            blitShaded(d, {3, 4, 21, 1}, row.data(), c.factor);
            for (int j = 0; j < 21; ++j)
                EXPECT_EQ(at(3 + j, 4), c.expected) << std::hex << c.pixel << " at " << std::dec << c.factor;
        }
    });
}

// Every pixel value at factors across the range, the buffer shaded onto itself as the game screen does when
// it dims the board under its open menu; factor 128 halves every channel.
TEST_F(BlitTest, ShadedInPlaceMatchesTheFormulaForEveryPixelAndFactor)
{
    atEveryLevel([&] {
        // 65536 / 480 = 136 whole rows, plus one gives 137 rows or 65760 pixels, so every 16-bit
        // value appears at its own index; the pixels past 0xFFFF wrap and are not checked.
        constexpr int kRows = 0x10000 / kBufferWidth + 1;
        // The factors include both ends of the range, the values around 64 and 128, and 257, which
        // is above the 256 that keeps a pixel unchanged.
        for (uint32_t factor : {0u, 1u, 2u, 63u, 64u, 100u, 127u, 128u, 129u, 200u, 254u, 255u, 256u, 257u}) {
            for (int i = 0; i < kRows * kBufferWidth; ++i)
                d.backBuffer[i] = static_cast<Rgb565>(i);
            // Source and destination are the same memory here, so each pixel must be read before
            // it is written.
            blitShaded(d, {0, 0, kBufferWidth, kRows}, d.backBuffer.get(), factor);
            for (int i = 0; i < 0x10000; ++i)
                ASSERT_EQ(d.backBuffer[i], shaded(static_cast<Rgb565>(i), factor)) << i << " at " << factor;
        }
    });
    // Checks the helper itself: at factor 128 each channel halves, which equals shifting the pixel
    // right one bit and masking 0x7BEF to drop the bit that crosses into the next field; for
    // example, 0xFFFF >> 1 = 0x7FFF, and the mask gives 0x7BEF.
    for (int i = 0; i < 0x10000; ++i)
        ASSERT_EQ(shaded(static_cast<Rgb565>(i), 128), (i >> 1) & 0x7BEF);
}

// Source pixel 0x0000 is the key, so the destination keeps the sentinel at those positions.
TEST_F(BlitTest, KeyedSkipsBlackSourcePixels)
{
    const Rgb565 source[4] = {0x0000, 0x1234, 0x0000, 0xFFFF};
    blitKeyed(d, {10, 10, 4, 1}, {source, 4});
    EXPECT_EQ(at(10, 10), kSentinel);
    EXPECT_EQ(at(11, 10), 0x1234);
    EXPECT_EQ(at(12, 10), kSentinel);
    EXPECT_EQ(at(13, 10), 0xFFFF);
}

// ---- clipping ----

struct ClipCase {
    // A rectangle in buffer coordinates on a 480 x 640 buffer; for example, LeftEdge starts at -4,
    // so its first 4 columns fall outside, and WiderThanBuffer is cut on both sides.
    const char* name;
    int x, y, width, height;
};

const ClipCase kClipCases[] = {
    {"Inside", 100, 200, 10, 10},         {"LeftEdge", -4, 50, 10, 10},         {"RightEdge", 475, 50, 10, 10},
    {"PastRight", 480, 50, 10, 10},       {"PastLeft", -10, 50, 10, 10},        {"TopEdge", 30, -3, 9, 10},
    {"BottomEdge", 30, 635, 9, 10},       {"PastBottom", 30, 640, 9, 10},       {"PastTop", 30, -10, 9, 10},
    {"OddWidthCorner", 473, 633, 13, 11}, {"WiderThanBuffer", -5, 100, 490, 3}, {"TallerThanBuffer", 200, -7, 3, 650},
};

// Each primitive with what it makes of a source pixel when drawn over the sentinel.
struct Primitive {
    const char* name;
    bool sourceOffset;  // takes a source stride and offset; otherwise the source is width x height
    // Every primitive gets the alpha plane, and the ones that do not blend ignore it.
    std::function<void(Display&, Rect, SourcePixels, const uint8_t*)> draw;
    // Maps a source pixel and the alpha byte at the same index to the result over the sentinel.
    std::function<Rgb565(Rgb565 source, uint8_t byte)> expected;
};

const Primitive kPrimitives[] = {
    {"blitOpaque", true,
     [](Display& d, Rect area, SourcePixels source, const uint8_t*) { blitOpaque(d, area, source); },
     [](Rgb565 s, uint8_t) { return s; }},
    {"blitKeyed", true, [](Display& d, Rect area, SourcePixels source, const uint8_t*) { blitKeyed(d, area, source); },
     [](Rgb565 s, uint8_t) { return s; }},
    {"blitAlpha", true,
     [](Display& d, Rect area, SourcePixels source, const uint8_t* a) { blitAlpha(d, area, source, a); },
     [](Rgb565 s, uint8_t a) { return a == 0 ? kSentinel : blendPixel(s, kSentinel, a); }},
    {"blitAlphaThreshold", true,
     [](Display& d, Rect area, SourcePixels source, const uint8_t* a) {
         // Bytes above 100 blend at factor 200, non-zero bytes up to 100 blend at factor 0, and
         // byte 0 leaves the sentinel, as the expected lambda below states.
         blitAlphaThreshold(d, area, source, a, 100, 200);
     },
     [](Rgb565 s, uint8_t a) { return a == 0 ? kSentinel : blendPixel(s, kSentinel, a > 100 ? 200 : 0); }},
    {"blitShaded", false,
     [](Display& d, Rect area, SourcePixels source, const uint8_t*) { blitShaded(d, area, source.pixels, 128); },
     [](Rgb565 s, uint8_t) { return shaded(s, 128); }},
};

// Runs every primitive in kPrimitives against one ClipCase.
struct Clipping : BlitTest, ::testing::WithParamInterface<ClipCase> {};

// Every primitive draws exactly the part of its rectangle inside the buffer, each pixel from
// its own source position.
TEST_P(Clipping, DrawsTheIntersectionWithTheBuffer)
{
    const ClipCase& c = GetParam();
    for (const Primitive& p : kPrimitives) {
        SCOPED_TRACE(p.name);
        fill(kSentinel);
        // A stride wider than the rectangle and an offset of (3, 2) catch a primitive that ignores
        // either one; blitShaded gets neither, because it takes only a pointer.
        int stride = p.sourceOffset ? c.width + 5 : c.width;
        int srcX = p.sourceOffset ? 3 : 0;
        int srcY = p.sourceOffset ? 2 : 0;
        // srcY extra rows, so the rows skipped by the offset exist in the sheet.
        std::vector<Rgb565> source = sheet(stride, c.height + srcY);
        std::vector<uint8_t> alpha(source.size());
        for (std::size_t i = 0; i < alpha.size(); ++i)
            alpha[i] = static_cast<uint8_t>(i * 13 + 1);
        p.draw(d, {c.x, c.y, c.width, c.height}, {source.data(), stride, srcX, srcY}, alpha.data());
        int wrong = 0;
        for (int y = 0; y < kBufferHeight; ++y) {
            for (int x = 0; x < kBufferWidth; ++x) {
                // (i, j) is the cell of the unclipped rectangle under buffer pixel (x, y); a cut
                // edge must move the source start by the same amount, or the pixels it draws would
                // come from the wrong positions.
                int i = y - c.y;
                int j = x - c.x;
                Rgb565 expected = kSentinel;
                if (i >= 0 && i < c.height && j >= 0 && j < c.width) {
                    int k = (srcY + i) * stride + srcX + j;
                    expected = p.expected(source[k], alpha[k]);
                }
                // Every mismatch is counted, but only the first three are reported, to keep a
                // wholesale failure readable.
                if (at(x, y) != expected && ++wrong <= 3)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Blit, Clipping, ::testing::ValuesIn(kClipCases),
                         [](const auto& info) { return std::string(info.param.name); });

// drawnColumns and drawnRows give the top-left block that fillCoverage is expected to draw; the
// rest of the rectangle must stay untouched.
struct CoverageClipCase {
    const char* name;
    int x, y, width, height;
    int drawnColumns, drawnRows;
};

// A start left of or above the buffer drops the whole rectangle (x = -1 draws nothing), while the
// right and bottom are cut: 480 - 470 leaves 10 columns, and 640 - 636 leaves 4 rows.
const CoverageClipCase kCoverageClipCases[] = {
    {"Inside", 100, 100, 7, 5, 7, 5},
    {"LeftOfBufferDropped", -1, 100, 20, 5, 0, 0},
    {"AboveBufferDropped", 100, -1, 7, 5, 0, 0},
    {"RightPartCut", 470, 100, 20, 5, 10, 5},
    {"BottomPartCut", 100, 636, 7, 9, 7, 4},
    {"PastRight", 480, 100, 7, 5, 0, 0},
    {"PastBottom", 100, 640, 7, 5, 0, 0},
};

struct CoverageClipping : BlitTest, ::testing::WithParamInterface<CoverageClipCase> {};

// Coverage rows stay `width` bytes apart also where the right part of a row is cut off.
TEST_P(CoverageClipping, DrawsOnlyFromAStartInsideTheBuffer)
{
    const CoverageClipCase& c = GetParam();
    std::vector<uint8_t> coverage(c.width * c.height);
    for (std::size_t i = 0; i < coverage.size(); ++i)
        coverage[i] = static_cast<uint8_t>(i * 29 + 1);
    // The fast fill and the reference fill must agree on this drop rule as well as on the pixels.
    for (auto draw : {fillCoverage, fillCoverageReference}) {
        fill(kSentinel);
        draw(d, {c.x, c.y, c.width, c.height}, coverage.data(), 0xF81F);
        int wrong = 0;
        for (int y = 0; y < kBufferHeight; ++y) {
            for (int x = 0; x < kBufferWidth; ++x) {
                int i = y - c.y;
                int j = x - c.x;
                bool drawn = i >= 0 && i < c.drawnRows && j >= 0 && j < c.drawnColumns;
                uint8_t byte = drawn ? coverage[i * c.width + j] : 0;
                // A zero coverage byte leaves the sentinel, and any other byte blends 0xF81F over
                // it.
                Rgb565 expected = byte != 0 ? blendPixel(0xF81F, kSentinel, byte) : kSentinel;
                if (at(x, y) != expected && ++wrong <= 3)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Blit, CoverageClipping, ::testing::ValuesIn(kCoverageClipCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- fast blends against the plain loops ----

// Piece-like planes: mostly transparent or opaque, some values in between.
uint8_t randomByte(std::mt19937& random)
{
    // 4 in 10 bytes are 0 and 4 in 10 are 255; the remaining 2 in 10 are arbitrary and may also be
    // 0 or 255.
    int kind = static_cast<int>(random() % 10);
    if (kind < 4)
        return 0;
    if (kind < 8)
        return 255;
    return static_cast<uint8_t>(random());
}

int randomIn(std::mt19937& random, int low, int high)
{
    // Inclusive at both ends and requires high >= low; for example, (1, 80) gives 1 + random() %
    // 80.
    return low + static_cast<int>(random() % static_cast<uint32_t>(high - low + 1));
}

// A start that often puts an edge of the rectangle just inside or outside the buffer.
int randomStart(std::mt19937& random, int size, int extent)
{
    // For width 10 on the 480-wide buffer: -11, -9, -1, 0, 1, 469, 470, 471, 479 and 480, that is
    // fully out, one pixel in, flush, and one pixel past at each edge.
    const int starts[] = {-size - 1,     -size + 1,         -1,         0,     1, extent - size - 1,
                          extent - size, extent - size + 1, extent - 1, extent};
    // One draw in three picks any start, from 8 beyond the near edge to 8 past the far edge.
    if (random() % 3 == 0)
        return randomIn(random, -size - 8, extent + 8);
    return starts[random() % std::size(starts)];
}

TEST_F(BlitTest, FastBlendsMatchThePlainLoopsOnRandomRectangles)
{
    atEveryLevel([&] {
        // Seeded inside the body, so that every vector level sees the same sequence of rectangles.
        std::mt19937 random(20240611);
        Display reference;
        reference.backBuffer.reset(new Rgb565[kBufferPixels]);
        // The buffer is randomised once per level, and each round then draws over the previous
        // round's result.
        for (int i = 0; i < kBufferPixels; ++i)
            d.backBuffer[i] = static_cast<Rgb565>(random());
        for (int round = 0; round < 2000; ++round) {
            int width = randomIn(random, 1, 80);
            int height = randomIn(random, 1, 60);
            int x = randomStart(random, width, kBufferWidth);
            int y = randomStart(random, height, kBufferHeight);
            int srcX = randomIn(random, 0, 5);
            int srcY = randomIn(random, 0, 5);
            // The stride is always at least srcX + width, with up to 9 spare pixels per row.
            int stride = srcX + width + randomIn(random, 0, 9);
            std::vector<Rgb565> pixels(stride * (srcY + height));
            std::vector<uint8_t> bytes(pixels.size());
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                pixels[i] = static_cast<Rgb565>(random());
                bytes[i] = randomByte(random);
            }
            // The range goes past both ends of a byte, so "every byte above the threshold" and "no
            // byte above it" both occur.
            int threshold = randomIn(random, -3, 258);
            auto factor = static_cast<uint8_t>(random());
            auto colour = static_cast<Rgb565>(random());
            // Both buffers start each round identical, so any difference afterwards comes from
            // this round's draw.
            std::copy_n(d.backBuffer.get(), kBufferPixels, reference.backBuffer.get());
            const Rect area{x, y, width, height};
            const SourcePixels source{pixels.data(), stride, srcX, srcY};
            // round % 5 cycles through the five pairs of fast and plain functions.
            switch (round % 5) {
            case 0:
                blitAlpha(d, area, source, bytes.data());
                blitAlphaReference(reference, area, source, bytes.data());
                break;
            case 1:
                blitAlphaThreshold(d, area, source, bytes.data(), threshold, factor);
                blitAlphaThresholdReference(reference, area, source, bytes.data(), threshold, factor);
                break;
            case 2:
                fillCoverage(d, area, bytes.data(), colour);
                fillCoverageReference(reference, area, bytes.data(), colour);
                break;
            case 3: {
                // About a third of the source is the key colour.
                for (std::size_t i = 0; i < pixels.size(); ++i)
                    pixels[i] = bytes[i] < 85 ? 0 : pixels[i];
                blitKeyed(d, area, source);
                blitKeyedReference(reference, area, source);
                break;
            }
            default: {
                // The prepared path gets opaque pixels laid out like the source, read with the
                // same stride and offset, and must still match plain blitAlpha.
                std::vector<Rgb565> opaque(pixels.size());
                prepareOpaquePixels(pixels.data(), opaque.data(), pixels.size());
                blitAlphaPrepared(d, area, source, opaque.data(), bytes.data());
                blitAlphaReference(reference, area, source, bytes.data());
                break;
            }
            }
            // The whole buffer is compared, so writes outside the rectangle also fail; ASSERT
            // stops this level at the first bad round.
            ASSERT_TRUE(std::equal(d.backBuffer.get(), d.backBuffer.get() + kBufferPixels, reference.backBuffer.get()))
                << "round " << round << ": " << width << "x" << height << " at (" << x << ", " << y << ")";
        }
    });
}

// At byte 255 the destination has no weight in the blend, so one prepared value per pixel has to
// serve over any background; three different backgrounds check that.
TEST(PrepareOpaquePixels, GivesTheFullFactorBlendOfEveryPixel)
{
    std::vector<Rgb565> pixels(0x10000);
    for (int p = 0; p < 0x10000; ++p)
        pixels[p] = static_cast<Rgb565>(p);
    std::vector<Rgb565> opaque(pixels.size());
    prepareOpaquePixels(pixels.data(), opaque.data(), pixels.size());
    for (int p = 0; p < 0x10000; ++p) {
        for (Rgb565 below : {Rgb565{0x0000}, Rgb565{0xFFFF}, static_cast<Rgb565>(p ^ 0x5A5A)})
            ASSERT_EQ(opaque[p], blendPixel(static_cast<Rgb565>(p), below, 255)) << p << " over " << below;
    }
}

// halvePixelsFast works in place, over a count of pixels rather than a rectangle.
TEST(HalvePixels, HalvesEveryChannelOfEveryPixel)
{
    atEveryLevel([] {
        // One pixel more than a whole number of blocks at every level, so the last goes alone.
        std::vector<Rgb565> pixels(0x10000 + 1);
        for (std::size_t p = 0; p < pixels.size(); ++p)
            pixels[p] = static_cast<Rgb565>(p);
        halvePixelsFast(pixels.data(), static_cast<int>(pixels.size()));
        for (std::size_t p = 0; p < pixels.size(); ++p) {
            const auto v = static_cast<Rgb565>(p);
            // Each channel is halved and rounded down, which is the same result as (v >> 1) &
            // 0x7BEF.
            const int r = (v >> 11) / 2;
            const int g = (v >> 5 & 63) / 2;
            const int b = (v & 31) / 2;
            ASSERT_EQ(pixels[p], r << 11 | g << 5 | b) << p;
        }
    });
}

// Every factor over every pair of channel values: source channels follow the column, destination
// channels the row, 64 x 64 pixels.
TEST_F(BlitTest, FastBlendsMatchThePlainLoopsForEveryFactorAndChannelPair)
{
    // Each factor is run through blitAlpha on the top square and blitAlphaThreshold on the square
    // below it, on both displays.
    atEveryLevel([&] {
        constexpr int kSide = 64;
        std::vector<Rgb565> source(kSide * kSide);
        std::vector<Rgb565> below(kSide * kSide);
        for (int i = 0; i < kSide; ++i) {
            for (int j = 0; j < kSide; ++j) {
                // Red and blue take j & 31 and green takes j; for example, j = 40 gives red 8,
                // green 40 and blue 8, which is 0x4508, so every green pair occurs once and every
                // red and blue pair occurs twice.
                source[i * kSide + j] = static_cast<Rgb565>((j & 31) << 11 | j << 5 | (j & 31));
                below[i * kSide + j] = static_cast<Rgb565>((i & 31) << 11 | i << 5 | (i & 31));
            }
        }
        Display reference;
        reference.backBuffer.reset(new Rgb565[kBufferPixels]);
        std::vector<uint8_t> bytes(kSide * kSide);
        const Rect top{0, 0, kSide, kSide};
        const Rect bottom{0, kSide, kSide, kSide};
        for (int factor = 0; factor < 256; ++factor) {
            std::fill(bytes.begin(), bytes.end(), static_cast<uint8_t>(factor));
            // The previous factor's blends changed both squares, so they are reset to the
            // background on both displays before each factor.
            for (Display* target : {&d, &reference}) {
                blitOpaque(*target, top, {below.data(), kSide});
                blitOpaque(*target, bottom, {below.data(), kSide});
            }
            blitAlpha(d, top, {source.data(), kSide}, bytes.data());
            blitAlphaReference(reference, top, {source.data(), kSide}, bytes.data());
            // Threshold -1 blends every non-zero byte with the factor, 0 included.
            std::fill(bytes.begin(), bytes.end(), 1);
            blitAlphaThreshold(d, bottom, {source.data(), kSide}, bytes.data(), -1, static_cast<uint8_t>(factor));
            blitAlphaThresholdReference(reference, bottom, {source.data(), kSide}, bytes.data(), -1,
                                        static_cast<uint8_t>(factor));
            // Only the 128 rows and 64 columns of the two squares are compared.
            for (int i = 0; i < 2 * kSide; ++i) {
                ASSERT_TRUE(std::equal(d.backBuffer.get() + i * kBufferWidth,
                                       d.backBuffer.get() + i * kBufferWidth + kSide,
                                       reference.backBuffer.get() + i * kBufferWidth))
                    << "factor " << factor << " row " << i;
            }
        }
    });
}

// ---- byte planes and images ----

TEST(StampMask, LabelsCoveredBytesOnly)
{
    // A 3 x 2 mask is stamped into a plane 10 bytes wide at (2, 1): every non-zero coverage byte,
    // whatever its value, writes label 42, and zero bytes leave the 7.
    Mask mask;
    mask.width = 3;
    mask.height = 2;
    mask.coverage.reset(new uint8_t[6]{0, 9, 255, 1, 0, 0});
    std::vector<uint8_t> plane(10 * 4, 7);
    stampMask(mask, plane.data(), 10, {2, 1, 3, 2}, 42);
    std::vector<uint8_t> expected(10 * 4, 7);
    // Coverage index 1 is row 0, column 1, so it lands at plane column 2 + 1 = 3 on row 1; index 3
    // is row 1, column 0, so it lands at (2, 2).
    expected[1 * 10 + 3] = 42;
    expected[1 * 10 + 4] = 42;
    expected[2 * 10 + 2] = 42;
    EXPECT_EQ(plane, expected);
}

// Builds an image whose pixels come from sheet, with a fully opaque alpha plane when asked; the
// origin keeps its default.
Image imageOf(int width, int height, bool withAlpha)
{
    Image image;
    image.width = static_cast<uint16_t>(width);
    image.height = static_cast<uint16_t>(height);
    std::vector<Rgb565> pixels = sheet(width, height);
    image.pixels.reset(new Rgb565[width * height]);
    std::copy(pixels.begin(), pixels.end(), image.pixels.get());
    if (withAlpha) {
        image.alpha.reset(new uint8_t[width * height]);
        std::fill_n(image.alpha.get(), width * height, 255);
    }
    return image;
}

// A 480 x 640 image fills the buffer exactly, even though its origin is set to (33, -20).
TEST_F(BlitTest, FullScreenImageCoversTheBufferWhateverItsOrigin)
{
    Image image = imageOf(480, 640, false);
    image.originX = 33;
    image.originY = -20;
    drawOpaque(d, image);
    EXPECT_TRUE(std::equal(d.backBuffer.get(), d.backBuffer.get() + kBufferPixels, image.pixels.get()));
}

// One row short of full screen, so the origin applies: row 0 keeps the sentinel, and the image's
// last pixel lands at (479, 639).
TEST_F(BlitTest, NearlyFullScreenImageIsDrawnAtItsOrigin)
{
    Image image = imageOf(480, 639, false);
    image.originY = 1;
    drawOpaque(d, image);
    EXPECT_EQ(at(0, 0), kSentinel);
    EXPECT_EQ(at(0, 1), image.pixels[0]);
    EXPECT_EQ(at(479, 639), image.pixels[480 * 639 - 1]);
}

// Drawing needs pixels for opaque and keyed images, and pixels plus alpha for blended and
// thresholded ones; a missing plane means nothing is written.
TEST_F(BlitTest, ImagesWithoutPixelsOrAlphaDrawNothing)
{
    Image released = imageOf(20, 20, true);
    released.originY = 100;
    released.pixels.reset();
    released.alpha.reset();
    Image noAlpha = imageOf(20, 20, false);
    noAlpha.originY = 100;
    drawOpaque(d, released);
    drawKeyed(d, released);
    drawBlended(d, released);
    drawBlended(d, noAlpha);
    drawThresholded(d, noAlpha, 0, 255);
    EXPECT_EQ(snapshot(), std::vector<Rgb565>(kBufferPixels, kSentinel));
}

TEST_F(BlitTest, ImagesDrawAtTheirOrigin)
{
    Image image = imageOf(5, 4, true);
    image.originX = 10;
    image.originY = 20;
    image.alpha[0] = 0;
    image.alpha[1] = 100;
    // drawKeyed ignores alpha, so pixel 0 is drawn even though its alpha is 0.
    drawKeyed(d, image);
    EXPECT_EQ(at(10, 20), image.pixels[0]);
    EXPECT_EQ(at(14, 23), image.pixels[19]);
    fill(kSentinel);
    drawBlended(d, image);
    EXPECT_EQ(at(10, 20), kSentinel);
    EXPECT_EQ(at(11, 20), blendPixel(image.pixels[1], kSentinel, 100));
    EXPECT_EQ(at(14, 23), blendPixel(image.pixels[19], kSentinel, 255));
    fill(kSentinel);
    // Alpha 100 is not above the threshold of 100, so that pixel blends at factor 0; alpha 255
    // blends at 255.
    drawThresholded(d, image, 100, 255);
    EXPECT_EQ(at(10, 20), kSentinel);
    EXPECT_EQ(at(11, 20), blendPixel(image.pixels[1], kSentinel, 0));
    EXPECT_EQ(at(14, 23), blendPixel(image.pixels[19], kSentinel, 255));
}

TEST_F(BlitTest, ThumbnailOriginFollowsTheViewPosition)
{
    Image image;
    image.thumbWidth = 3;
    image.thumbHeight = 148;
    std::vector<Rgb565> thumb = sheet(3, 148);
    image.thumbnail.reset(new Rgb565[3 * 148]);
    std::copy(thumb.begin(), thumb.end(), image.thumbnail.get());
    // The origin follows from the arguments: originX is the last one, and originY is 640 -
    // thumbHeight - 100 = 640 - 148 - 100 = 392.
    drawThumbnail(d, image, 100, 7);
    EXPECT_EQ(image.originX, 7);
    EXPECT_EQ(image.originY, 392);
    EXPECT_EQ(at(7, 392), thumb[0]);
    EXPECT_EQ(at(9, 539), thumb[3 * 148 - 1]);
    drawThumbnailShaded(d, image, 0, 0, 64);
    // With 0 in the same position, 640 - 148 - 0 = 492; the last pixel is at row 492 + 147 = 639.
    EXPECT_EQ(image.originY, 492);
    // Factor 64 keeps a quarter of each channel: 0x0841 (red 1, green 2, blue 1) goes black, and the last
    // pixel 0x0841 + 443 * 37 = 0x4848 (red 9, green 2, blue 8) becomes red 2, green 0, blue 2.
    EXPECT_EQ(at(0, 492), 0x0000);
    EXPECT_EQ(at(2, 639), 0x1002);
}

TEST_F(BlitTest, ThumbnailWithoutPixelsOnlyMovesTheOrigin)
{
    Image image;
    image.thumbHeight = 10;
    // originY is 640 - 10 - 30 = 600 even though there is no thumbnail to draw.
    drawThumbnailShaded(d, image, 30, 40, 64);
    EXPECT_EQ(image.originX, 40);
    EXPECT_EQ(image.originY, 600);
    EXPECT_EQ(snapshot(), std::vector<Rgb565>(kBufferPixels, kSentinel));
}

}  // namespace
