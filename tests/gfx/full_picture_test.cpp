// Pictures for large puzzles: every kind read in full 8-bit colour, reduced smoothly to the longest side
// asked for, and refused with a message the player can act on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "gfx/FullPicture.h"
#include "gfx/Picture.h"
#include "support/JpegEncoder.h"
#include "support/PictureFiles.h"
#include "support/PngEncoder.h"
#include "support/TempDir.h"

namespace {

using PixelAt = std::function<uint32_t(uint32_t x, uint32_t y)>;

// An 8-bit RGB PNG whose pixel (x, y) is `pixel(x, y)`, 0x00RRGGBB.
Bytes pngOf(uint32_t width, uint32_t height, const PixelAt& pixel)
{
    std::vector<uint8_t> rows;
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t p = pixel(x, y);
            rows.insert(rows.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
        }
    }
    const std::vector<uint8_t> file = encodePng(rows.data(), width, height, PngFormat{});
    return Bytes(file.begin(), file.end());
}

// A 16-bit BMP of one Rgb565 colour; the game takes its pixels as they are.
Bytes plainBmp16(int32_t width, int32_t height, uint16_t pixel)
{
    Bytes bytes = bmpHeader(width, height, 16);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x)
            bytes.insert(bytes.end(), {uint8_t(pixel), uint8_t(pixel >> 8)});
        putFill(bytes, (4 - width * 2 % 4) % 4, 0);
    }
    return bytes;
}

// A progressive CMYK JPEG whose header says it is 8000 x 6000, padded to the length such a picture could
// have: read, it would hold every coefficient of its four colours at once, 384 MB.
Bytes largeProgressiveCmyk()
{
    const std::vector<uint8_t> ink(16 * 16 * 4, 60);
    const std::vector<uint8_t> file = encodeJpeg(ink.data(), 16, 16, JpegColour::Cmyk, 90, true);
    Bytes bytes = withFrameSize(Bytes(file.begin(), file.end()), 8000, 6000);
    bytes.resize(100000, 0);
    return bytes;
}

// A gradient that shows which way up and which way round a picture was read.
uint32_t gradient(uint32_t x, uint32_t y)
{
    return (x * 3 % 256) << 16 | (y * 3 % 256) << 8 | 7;
}

// Two by two pixels of the same colour: halving it gives each block's colour exactly.
uint32_t blocks(uint32_t x, uint32_t y)
{
    return (x / 2 % 256) << 16 | (y / 2 % 256) << 8 | 9;
}

TEST(FullPicture, ReadsEveryKindInFullColourAndReducesToTheLongestSide)
{
    struct Case {
        const char* name;
        Bytes file;
        uint32_t maxSide;
        uint32_t width, height;  // 0 x 0 when refused
        PixelAt expected;        // 0x00RRGGBB of each pixel kept
        int tolerance;           // per channel, for JPEG's losses
        std::string problem;
    };
    const std::string tooSmall = "The picture is too small for a large puzzle ";
    const Bytes whole = pngOf(70, 65, gradient);
    const Case cases[] = {
        {"BMP 24-bit", plainBmp(100, 80, 10, 200, 30), kFullPictureMaxSide, 100, 80,
         [](uint32_t, uint32_t) { return 0x0AC81Eu; }, 0, ""},
        {"BMP 16-bit, widened to 8 bits", plainBmp16(64, 64, 0xF81F), kFullPictureMaxSide, 64, 64,
         [](uint32_t, uint32_t) { return 0xFF00FFu; }, 0, ""},
        {"PNG, the right way up", whole, kFullPictureMaxSide, 70, 65, gradient, 0, ""},
        {"JPEG", plainJpeg(96, 64, 24, 40, 240), kFullPictureMaxSide, 96, 64,
         [](uint32_t, uint32_t) { return 0x1828F0u; }, 3, ""},
        {"a large PNG halved", pngOf(300, 200, blocks), 150, 150, 100,
         [](uint32_t x, uint32_t y) { return x << 16 | y << 8 | 9; }, 0, ""},
        {"the short side rounded to nearest", pngOf(301, 100, blocks), 150, 150, 50, nullptr, 0, ""},
        {"a large JPEG decoded at an eighth, then reduced", plainJpeg(1600, 1200, 200, 100, 50), 500, 500, 375,
         [](uint32_t, uint32_t) { return 0xC86432u; }, 3, ""},
        {"a PNG of the largest side taken, then reduced", pngOf(16384, 64, blocks), kFullPictureMaxSide, 8192, 32,
         [](uint32_t x, uint32_t y) { return (x % 256) << 16 | y << 8 | 9; }, 0, ""},
        {"a PNG beyond it", pngOf(16385, 64, blocks), kFullPictureMaxSide, 0, 0, nullptr, 0,
         "The picture is too large for a large puzzle (16385 x 64); it may be at most 16384 x 16384."},
        {"too narrow", plainBmp(63, 100, 1, 2, 3), kFullPictureMaxSide, 0, 0, nullptr, 0, tooSmall + "(63 x 100)."},
        {"too low", pngOf(200, 63, gradient), kFullPictureMaxSide, 0, 0, nullptr, 0, tooSmall + "(200 x 63)."},
        {"a progressive JPEG held whole in more memory than allowed", largeProgressiveCmyk(), kFullPictureMaxSide, 0, 0,
         nullptr, 0, "The picture is too large: 8000 x 6000 pixels."},
        {"no picture", Bytes{'h', 'e', 'l', 'l', 'o', '\n', 0, 0, 0, 0}, kFullPictureMaxSide, 0, 0, nullptr, 0,
         kUnreadablePicture},
        {"a damaged PNG", Bytes(whole.begin(), whole.begin() + 60), kFullPictureMaxSide, 0, 0, nullptr, 0,
         kUnreadablePicture},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.write("picture", c.file);
        FullPicture picture;
        std::string problem = "left from before";
        const bool loaded = loadFullPicture(picture, dir.file("picture"), true, c.maxSide, problem);
        EXPECT_EQ(loaded, c.problem.empty());
        EXPECT_EQ(problem, c.problem);
        ASSERT_EQ(picture.width, c.width);
        ASSERT_EQ(picture.height, c.height);
        EXPECT_EQ(picture.pixels == nullptr, c.width == 0);
        if (!c.expected)
            continue;
        int wrong = 0;
        for (uint32_t y = 0; y < c.height && wrong < 5; ++y) {
            for (uint32_t x = 0; x < c.width && wrong < 5; ++x) {
                const uint32_t got = picture.pixels[y * c.width + x];
                const uint32_t want = c.expected(x, y);
                bool near = got >> 24 == 0xFF;
                for (int shift : {0, 8, 16})
                    near = near && std::abs(int(got >> shift & 0xFF) - int(want >> shift & 0xFF)) <= c.tolerance;
                if (!near) {
                    ++wrong;
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got << " instead of " << want;
                }
            }
        }
    }
}

TEST(FullPicture, AMissingFileIsUnreadable)
{
    TempDir dir;
    FullPicture picture;
    std::string problem;
    EXPECT_FALSE(loadFullPicture(picture, dir.file("missing.png"), true, kFullPictureMaxSide, problem));
    EXPECT_EQ(problem, kUnreadablePicture);
}

}  // namespace
