// The progress square: drawn over the last frame by threshold, presented alone or with the whole frame.
#include <gtest/gtest.h>

#include <vector>

#include "gfx/Blit.h"
#include "gfx/Display.h"
#include "screens/Progress.h"
#include "support/FakePlatform.h"

namespace {

// Side of the square progress image in pixels, so each half is 20.
constexpr int kSide = 40;

struct ProgressTest : ::testing::Test {
    ScopedFakePlatform platform;
    FakePlatform& fake = platform.fake;

    void SetUp() override
    {
        ASSERT_TRUE(openDisplay(display));
        // A varying pattern, so pixels that are blended, copied or left alone can be told apart
        // from one another.
        for (int i = 0; i < kBufferPixels; ++i)
            display.backBuffer[i] = static_cast<Rgb565>(i * 7 + 3);
        progressImage = Image();
        progressImage.width = kSide;
        progressImage.height = kSide;
        progressImage.halfWidth = kSide / 2;
        progressImage.halfHeight = kSide / 2;
        progressImage.pixels.reset(new Rgb565[kSide * kSide]);
        progressImage.alpha.reset(new uint8_t[kSide * kSide]);
        // Reveal values from 0 (never shown) to 255 in a scattered order.
        for (int i = 0; i < kSide * kSide; ++i) {
            progressImage.pixels[i] = static_cast<Rgb565>(0xF000 + i * 5);
            // Alpha runs in steps of 67 modulo 256: pixel 0 gets 0, pixel 1 gets 67, pixel 4 gets
            // 268 % 256 = 12.
            progressImage.alpha[i] = static_cast<uint8_t>(i * 67 % 256);
        }
        // Sets originX and originY; the next test expects (220, 300), which puts the 40-pixel
        // square's middle at (240, 320).
        centreProgress(progressImage);
    }
    void TearDown() override
    {
        closeDisplay(display);
        // display outlives each test, so the flip set by one test is cleared here before the next.
        display.flip = 0;
        progressImage = Image();
    }
    // A copy of the back buffer, taken before a call so the expected blend can be worked out from
    // the earlier pixels.
    std::vector<Rgb565> buffer() const { return {display.backBuffer.get(), display.backBuffer.get() + kBufferPixels}; }
};

TEST_F(ProgressTest, SquareIsCentredOnTheBuffer)
{
    EXPECT_EQ(progressImage.originX, 220);
    EXPECT_EQ(progressImage.originY, 300);
}

// A pixel shows once its alpha exceeds the value; the others are blended at factor 0, which
// darkens them one step at every report.
TEST_F(ProgressTest, RevealsPixelsAboveTheValue)
{
    // Both values run on the same buffer, so the pass at 80 is checked against what the pass at
    // 200 left.
    for (int value : {200, 80}) {
        std::vector<Rgb565> before = buffer();
        showProgress(value);
        for (int i = 0; i < kSide; ++i) {
            for (int j = 0; j < kSide; ++j) {
                int k = i * kSide + j;
                // Buffer index of square pixel (i, j): row 300 + i, column 220 + j.
                int at = (300 + i) * kBufferWidth + 220 + j;
                uint8_t alpha = progressImage.alpha[k];
                Rgb565 expected =
                    alpha == 0 ? before[at] : blendPixel(progressImage.pixels[k], before[at], alpha > value ? 255 : 0);
                ASSERT_EQ(display.backBuffer[at], expected) << "value " << value << " pixel " << k;
            }
        }
    }
}

TEST_F(ProgressTest, OnlyTheSquareReachesTheDevice)
{
    showProgress(140);
    int changed = 0;
    for (int y = 0; y < kBufferHeight; ++y) {
        for (int x = 0; x < kBufferWidth; ++x) {
            // The square covers x 220 to 259 and y 300 to 339.
            bool inside = x >= 220 && x < 260 && y >= 300 && y < 340;
            uint16_t device = fake.frame[y * kBufferWidth + x];
            // Every device pixel outside the square stays 0, so only the square was sent.
            EXPECT_EQ(device, inside ? display.backBuffer[y * kBufferWidth + x] : 0) << x << ", " << y;
            changed += device != 0;
        }
    }
    EXPECT_GT(changed, 0);
    EXPECT_EQ(fake.framesShown, 1);
    // Nothing is left waiting to be presented after the single frame.
    EXPECT_EQ(display.bandPending, 0);
}

TEST_F(ProgressTest, FlippedScreenReceivesTheWholeFrameTurned)
{
    display.flip = 1;
    showProgress(140);
    // With flip set, device pixel i holds buffer pixel kBufferPixels - 1 - i, the buffer turned
    // half round, and the whole frame is sent, not just the square.
    for (int i = 0; i < kBufferPixels; ++i)
        ASSERT_EQ(fake.frame[i], display.backBuffer[kBufferPixels - 1 - i]) << i;
}

}  // namespace
