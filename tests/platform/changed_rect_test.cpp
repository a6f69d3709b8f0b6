// The changed rectangle of a frame: the same box a pixel-by-pixel comparison of the whole frame finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/ChangedRect.h"
#include "platform/Platform.h"

namespace {

// Builds the reference box the slow way: it compares every pixel of both frames and widens the
// bounds on each difference, so changedRect can be checked against a result that needs no
// cleverness.
PixelRect boxOfEveryChange(const std::vector<uint16_t>& now, const std::vector<uint16_t>& before, int width, int height)
{
    // Bounds start inverted, with left past the last column and right at -1, so the first
    // difference sets all four; if no pixel differs, right stays -1.
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (now[y * width + x] != before[y * width + x]) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // No pixel differed, so a default PixelRect stands for the empty box, which expectSameRect
    // recognises through isEmpty.
    if (right < 0)
        return {};
    // Bounds are inclusive, hence the +1: changes at x 20 and x 400 give a width of 400 - 20 + 1 =
    // 381.
    return PixelRect{left, top, right - left + 1, bottom - top + 1};
}

void expectSameRect(const PixelRect& found, const PixelRect& expected)
{
    // Two empty boxes count as equal whatever their coordinates, so only non-empty boxes are
    // compared field by field.
    EXPECT_EQ(isEmpty(found), isEmpty(expected));
    if (isEmpty(expected))
        return;
    EXPECT_EQ(found.x, expected.x);
    EXPECT_EQ(found.y, expected.y);
    EXPECT_EQ(found.width, expected.width);
    EXPECT_EQ(found.height, expected.height);
}

std::vector<uint16_t> randomFrame(std::mt19937& random)
{
    std::vector<uint16_t> frame(kDeviceWidth * kDeviceHeight);
    for (uint16_t& pixel : frame)
        pixel = static_cast<uint16_t>(random());
    return frame;
}

TEST(ChangedRect, ChosenChangesAreBoxedExactly)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> changed;  // device pixels
        PixelRect box;
    };
    // Each change is an (x, y) pair. The last case spans rows 50 to 60 and columns 20 to 400, so
    // the box is 381 wide and 11 high, even though neither extreme column lies on the top or
    // bottom row.
    const Case cases[] = {
        {"no change", {}, {}},
        {"one pixel", {{200, 300}}, {200, 300, 1, 1}},
        {"top-left corner", {{0, 0}}, {0, 0, 1, 1}},
        {"top-right corner", {{479, 0}}, {479, 0, 1, 1}},
        {"bottom-left corner", {{0, 639}}, {0, 639, 1, 1}},
        {"bottom-right corner", {{479, 639}}, {479, 639, 1, 1}},
        {"two opposite corners", {{479, 0}, {0, 639}}, {0, 0, 480, 640}},
        {"a row's ends", {{0, 10}, {479, 10}}, {0, 10, 480, 1}},
        {"a column's ends", {{7, 0}, {7, 639}}, {7, 0, 1, 640}},
        {"widest in a middle row", {{100, 50}, {300, 60}, {20, 55}, {400, 55}}, {20, 50, 381, 11}},
    };
    // A fixed seed gives the same background frame on every run, so a failing case can be
    // repeated.
    std::mt19937 random(7);
    const std::vector<uint16_t> before = randomFrame(random);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint16_t> now = before;
        for (auto [x, y] : c.changed)
            now[y * kDeviceWidth + x] ^= 0x0801;
        expectSameRect(changedRect(now.data(), before.data(), kDeviceWidth, kDeviceHeight), c.box);
    }
}

TEST(ChangedRect, RandomChangesAreBoxedAsAWholeFrameComparisonBoxesThem)
{
    std::mt19937 random(23);
    const std::vector<uint16_t> before = randomFrame(random);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        std::vector<uint16_t> now = before;
        // A few scattered pixels, sometimes a filled rectangle as a moved piece leaves, sometimes nothing.
        int pixels = static_cast<int>(random() % 4);
        for (int i = 0; i < pixels; ++i)
            now[random() % now.size()] ^= static_cast<uint16_t>(1 + random() % 0xFFFF);
        if (random() % 2 == 0) {
            int x = static_cast<int>(random() % kDeviceWidth), y = static_cast<int>(random() % kDeviceHeight);
            // Width and height are drawn from what is left after x and y, so the rectangle never
            // runs past the frame's edge.
            int width = 1 + static_cast<int>(random() % (kDeviceWidth - x));
            int height = 1 + static_cast<int>(random() % (kDeviceHeight - y));
            for (int row = y; row < y + height; ++row)
                for (int column = x; column < x + width; ++column)
                    now[row * kDeviceWidth + column] = static_cast<uint16_t>(random());
        }
        expectSameRect(changedRect(now.data(), before.data(), kDeviceWidth, kDeviceHeight),
                       boxOfEveryChange(now, before, kDeviceWidth, kDeviceHeight));
    }
}

}  // namespace
