// The preset pictures for large puzzles in the build's program folder: PNGs four times the presets' size,
// read with the game's own decoder, showing each preset's scene drawn anew at their own resolution.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/PresetPictures.h"
#include "gfx/Picture.h"
#include "platform/FileStream.h"
#include "support/FakePlatform.h"
#include "support/WholeDecode.h"

namespace {

constexpr uint32_t kLargeWidth = 2560;
constexpr uint32_t kLargeHeight = 1920;

// Program-folder names resolve to the build's program folder.
struct LargePresets : ::testing::Test {
    ScopedFakePlatform platform;
    LargePresets() { platform.fake.exePath = std::string(KESTRELON_GAME_DIR) + "/kestrelon"; }
};

bool decodeWhole(const char* name, RgbPicture& picture)
{
    FileStream s;
    if (!openRead(s, name, false))
        return false;
    ByteSource source = [&s](uint8_t* buffer, uint32_t capacity) { return readChunk(s, buffer, capacity); };
    return decodeWholePng(source, kLargeWidth, picture);
}

// A channel (0 red, 1 green, 2 blue) of a preset's view pixel, spread over 0..255. Presets are held turned a
// quarter: view column vx is row 639 - vx.
int presetChannel(const Picture& preset, int vx, int vy, int c)
{
    Rgb565 p = preset.pixels[(639 - vx) * 480 + vy];
    return c == 0 ? (p >> 11) * 255 / 31 : c == 1 ? ((p >> 5) & 63) * 255 / 63 : (p & 31) * 255 / 31;
}

int largeChannel(const RgbPicture& large, uint32_t x, uint32_t y, int c)
{
    return large.rgb[(static_cast<size_t>(y) * large.width + x) * 3 + c];
}

TEST_F(LargePresets, AreTheirPresetsScenesAtFourTimesTheSize)
{
    for (size_t i = 0; i < kLargePresetPictures.size(); ++i) {
        SCOPED_TRACE(kLargePresetPictures[i]);
        RgbPicture large;
        ASSERT_TRUE(decodeWhole(kLargePresetPictures[i], large));
        ASSERT_EQ(large.width, kLargeWidth);
        ASSERT_EQ(large.height, kLargeHeight);
        Picture preset;
        ASSERT_TRUE(loadPicture(preset, kPresetPictures[i], false));
        // Each 4 x 4 block averages to its preset pixel; another preset's scene is 50 or more levels off.
        double difference = 0;
        for (int vy = 0; vy < 480; ++vy)
            for (int vx = 0; vx < 640; ++vx)
                for (int c = 0; c < 3; ++c) {
                    int block = 0;
                    for (int k = 0; k < 16; ++k)
                        block += largeChannel(large, vx * 4 + k % 4, vy * 4 + k / 4, c);
                    difference += std::abs((block + 8) / 16 - presetChannel(preset, vx, vy, c));
                }
        EXPECT_LT(difference / (640 * 480 * 3), 8.0);
    }
}

TEST_F(LargePresets, HaveSharpEdgesAndAGrainOfTheirOwnPixels)
{
    for (size_t i = 0; i < kLargePresetPictures.size(); ++i) {
        SCOPED_TRACE(kLargePresetPictures[i]);
        RgbPicture large;
        ASSERT_TRUE(decodeWhole(kLargePresetPictures[i], large));
        ASSERT_EQ(large.width, kLargeWidth);
        Picture preset;
        ASSERT_TRUE(loadPicture(preset, kPresetPictures[i], false));
        // An edge stays one step per row where an enlarged preset would spread it over four, and the grain
        // differs from pixel to pixel where an enlarged one would repeat each pixel four times.
        int presetEdges = 0, largeEdges = 0, repeats = 0;
        for (int vy = 0; vy < 480; ++vy)
            for (int vx = 0; vx + 1 < 640; ++vx)
                presetEdges += std::abs(presetChannel(preset, vx + 1, vy, 1) - presetChannel(preset, vx, vy, 1)) > 64;
        for (uint32_t y = 0; y < kLargeHeight; ++y)
            for (uint32_t x = 0; x + 1 < kLargeWidth; ++x) {
                int step = largeChannel(large, x + 1, y, 1) - largeChannel(large, x, y, 1);
                largeEdges += std::abs(step) > 64;
                repeats += step == 0;
            }
        EXPECT_GT(largeEdges / 4.0, presetEdges * 0.4);
        EXPECT_LT(repeats, 0.25 * kLargeHeight * (kLargeWidth - 1));
    }
}

}  // namespace
