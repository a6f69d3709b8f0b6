// Pictures to cut a puzzle from: BMP of 8, 16 and 24 bits, JPEG at reduced scales, the turn of wide
// pictures, the faint copy, thumbnails, the size rule for added pictures and damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>

#include "gfx/Picture.h"
#include "gfx/Reduce.h"
#include "support/BmpBuilder.h"
#include "support/FakePlatform.h"
#include "support/JpegEncoder.h"
#include "support/PictureFiles.h"
#include "support/PictureLoads.h"
#include "support/PngEncoder.h"
#include "support/TempDir.h"
#include "support/WholeDecode.h"

namespace {

// Each test gets a fake platform and a fresh temporary folder; SetUp points the program's own path
// at a file inside that folder, so names given without a full path (loadPicture with false) are
// looked up there, as the preset test relies on.
struct PictureTest : ::testing::Test {
    ScopedFakePlatform platform;
    TempDir dir;
    void SetUp() override { platform.fake.exePath = dir.file("kestrelon"); }

    // Writes the file and loads it by full path.
    bool loadFile(const std::string& name, const Bytes& bytes, Picture& picture)
    {
        // Every call writes under the name it is given, so a loop that reuses one name overwrites
        // the previous case's file before loading it.
        dir.write(name, bytes);
        return loadPicture(picture, dir.file(name), true);
    }
};

// Channels in red, green, blue order; BMP stores blue first, so every writer below reverses them
// when it appends bytes.
struct Colour {
    uint8_t r, g, b;
};

// A BMP picture and the Rgb565 pixels it must load as, row 0 at the top.
struct BmpPicture {
    // The whole BMP: headers, palette for 8 bits, the gap, then bottom-up rows padded to four
    // bytes.
    Bytes file;
    // One entry per pixel, index y * width + x with y = 0 the top row, so it can be compared
    // directly with Picture::pixels.
    std::vector<Rgb565> expected;
};

// Every pixel differs from its neighbours, so a misplaced row or column shows; the 8-bit picture uses
// palette index (i * 251) mod 256 for pixel i, so a 16 x 16 picture uses all 256 entries.
BmpPicture makeBmp(int bitCount, int width, int height, uint32_t gap)
{
    // Only 8-bit pictures carry a palette: 256 entries of 4 bytes each. The pixel offset is then
    // 54 header bytes plus palette plus gap, e.g. 54 + 1024 + 6 = 1084 for 8 bits with a gap of 6.
    uint32_t paletteBytes = bitCount == 8 ? 1024 : 0;
    BmpPicture picture;
    picture.file = bmpHeader(width, height, bitCount, 54 + paletteBytes + gap);
    // The palette is built for every depth but written only for 8 bits; entry i is (i, 255 - i, i
    // * 37 truncated to 8 bits).
    std::vector<Colour> palette;
    for (int i = 0; i < 256; ++i)
        palette.push_back({static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 37)});
    if (bitCount == 8) {
        for (const Colour& c : palette) {
            // Stored blue, green, red, then a fourth byte of 0xEE that the reader must ignore
            // rather than take as colour.
            picture.file.insert(picture.file.end(), {c.b, c.g, c.r, 0xEE});
        }
    }
    // Filler between the palette (or headers) and the rows, so a reader that starts the rows right
    // after the palette instead of at the stated offset reads 0xEE and fails the comparison.
    putFill(picture.file, gap, 0xEE);
    picture.expected.resize(static_cast<std::size_t>(width) * height);
    for (int fileRow = 0; fileRow < height; ++fileRow) {
        // File row 0 is the bottom picture row: for a height of 6, file row 0 fills expected row y
        // = 5.
        int y = height - 1 - fileRow;  // rows are stored bottom-up
        // Where this row's bytes begin, so the padding below can be counted from it.
        std::size_t rowStart = picture.file.size();
        for (int x = 0; x < width; ++x) {
            // i is the top-down index of the pixel; because 251 is odd, i * 251 mod 256 visits
            // every value once over 256 pixels, e.g. i = 1 gives 251 and i = 2 gives 502 - 256 =
            // 246.
            int i = y * width + x;
            Rgb565& expected = picture.expected[i];
            if (bitCount == 8) {
                uint8_t index = static_cast<uint8_t>(i * 251);
                picture.file.push_back(index);
                expected = packRgb565(palette[index].r, palette[index].g, palette[index].b);
            } else if (bitCount == 16) {
                // The 16-bit value is stored as is and must load unchanged, e.g. x = 2, y = 1
                // gives 0x2000 + 0x33 = 0x2033.
                expected = static_cast<Rgb565>(0x1000 * (y + 1) + 0x11 * (x + 1));
                putU16(picture.file, expected);
            } else {
                // Each channel follows a different formula of x and y, truncated to 8 bits, so
                // swapped channels or rows show as wrong pixels.
                Colour c = {static_cast<uint8_t>(40 * x + 8), static_cast<uint8_t>(30 * y + 4),
                            static_cast<uint8_t>(x * y * 13)};
                picture.file.insert(picture.file.end(), {c.b, c.g, c.r});
                expected = packRgb565(c.r, c.g, c.b);
            }
        }
        // Pads each row to a multiple of four bytes, e.g. 24 bits and 5 pixels is 15 bytes plus 1,
        // 16 bits and 1 pixel is 2 bytes plus 2; widths 1 to 5 cover every remainder.
        while ((picture.file.size() - rowStart) % 4 != 0)
            picture.file.push_back(0xEE);
    }
    return picture;
}

// Packing truncates each channel: red and blue keep their top 5 bits, and green keeps 5 bits
// placed one bit up, so white packs as 0xFFDF with the lowest green bit clear, and 128 grey packs
// as 0x8000 | 0x0400 | 0x0010 = 0x8410; 7 in every channel falls to 0.
TEST(ColourPacking, GreenKeepsFiveBits)
{
    struct Case {
        uint8_t r, g, b;
        Rgb565 packed;
    } cases[] = {
        {255, 255, 255, 0xFFDF}, {255, 0, 0, 0xF800},     {0, 255, 0, 0x07C0},
        {0, 0, 255, 0x001F},     {128, 128, 128, 0x8410}, {7, 7, 7, 0x0000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(packRgb565(c.r, c.g, c.b), c.packed) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    // The colour reference holds red in the low byte and blue in the third byte, so 0x00FF0000 is
    // pure blue and packs as 0x001F.
    EXPECT_EQ(colourRefToRgb565(0x00FF0000), 0x001F);
    EXPECT_EQ(colourRefToRgb565(0x000000FF), 0xF800);
    EXPECT_EQ(colourRefToRgb565(0x0000FF00), 0x07C0);
}

// Three depths times six sizes times two gaps; the 16 x 16 case exercises all 256 palette entries
// in the 8-bit picture.
TEST_F(PictureTest, BmpOfEveryDepthLoadsTopDownWithPaddingAndGaps)
{
    const int sizes[][2] = {{1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {16, 16}};
    for (int bitCount : {8, 16, 24}) {
        for (const auto& size : sizes) {
            for (uint32_t gap : {0u, 6u}) {
                SCOPED_TRACE(testing::Message()
                             << bitCount << " bits, " << size[0] << "x" << size[1] << ", gap " << gap);
                BmpPicture bmp = makeBmp(bitCount, size[0], size[1], gap);
                Picture picture;
                ASSERT_TRUE(loadFile("picture.bmp", bmp.file, picture));
                ASSERT_EQ(picture.width, size[0]);
                ASSERT_EQ(picture.height, size[1]);
                // Every pixel is compared, so one misplaced row, column or padding byte fails the
                // case and names the pixel.
                for (std::size_t i = 0; i < bmp.expected.size(); ++i)
                    ASSERT_EQ(picture.pixels[i], bmp.expected[i]) << "pixel " << i;
            }
        }
    }
}

TEST_F(PictureTest, EightBitPaletteIsAlwaysReadWhole)
{
    // A header listing 16 colours: the palette is still read as 1024 bytes from offset 54 (running into the
    // pixel rows and past the end of this small file), then the rows from offset 118.
    Bytes file = bmpHeader(4, 4, 8, 118, 16);
    // The entries are stored blue = i * 16, green = i * 8, red = 255 - i, which is why the
    // expected colour below packs (255 - index, index * 8, index * 16).
    for (int i = 0; i < 16; ++i)
        file.insert(file.end(),
                    {static_cast<uint8_t>(i * 16), static_cast<uint8_t>(i * 8), static_cast<uint8_t>(255 - i), 0});
    // Sixteen pixel bytes, four rows of four with no padding; the byte at file position p is
    // palette index 15 - p.
    for (int i = 0; i < 16; ++i)
        file.push_back(static_cast<uint8_t>(15 - i));
    Picture picture;
    ASSERT_TRUE(loadFile("sixteen.bmp", file, picture));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // The top row y = 0 is the last file row, so its bytes sit at positions 12 to 15; for
            // x = 0 the index is 15 - 12 = 3.
            int index = 15 - ((3 - y) * 4 + x);
            EXPECT_EQ(picture.pixels[y * 4 + x], packRgb565(255 - index, index * 8, index * 16)) << x << "," << y;
        }
    }
}

TEST_F(PictureTest, WidePicturesTurnAQuarterCounterClockwise)
{
    // Distinct small values stand for pixels so the order after the turn can be read off the
    // cases.
    const Rgb565 a = 0xA, b = 0xB, c = 0xC, d = 0xD, e = 0xE, f = 0xF;
    // Builds a 16-bit BMP from top-down pixels, writing rows bottom-up and padding odd widths with
    // 2 bytes.
    auto sixteenBit = [](int width, int height, std::vector<Rgb565> topDown) {
        Bytes file = bmpHeader(width, height, 16);
        for (int y = height - 1; y >= 0; --y) {
            for (int x = 0; x < width; ++x)
                putU16(file, topDown[y * width + x]);
            putFill(file, width % 2 * 2, 0);
        }
        return file;
    };
    // A picture wider than tall turns so that its right column becomes its top row: 3 x 2 {a b c /
    // d e f} becomes 2 x 3 {c f / b e / a d}. Tall and square pictures stay as they are, and 4 x 1
    // becomes 1 x 4 with d on top.
    struct Case {
        int width, height;
        std::vector<Rgb565> before;
        int turnedWidth, turnedHeight;
        std::vector<Rgb565> after;
    } cases[] = {
        {3, 2, {a, b, c, d, e, f}, 2, 3, {c, f, b, e, a, d}},
        {2, 3, {a, b, c, d, e, f}, 2, 3, {a, b, c, d, e, f}},
        {2, 2, {a, b, c, d}, 2, 2, {a, b, c, d}},
        {4, 1, {a, b, c, d}, 1, 4, {d, c, b, a}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << t.width << "x" << t.height);
        Picture picture;
        ASSERT_TRUE(loadFile("turn.bmp", sixteenBit(t.width, t.height, t.before), picture));
        ASSERT_EQ(picture.width, t.turnedWidth);
        ASSERT_EQ(picture.height, t.turnedHeight);
        // Only the first after.size() pixels are compared, which is the whole turned picture.
        EXPECT_EQ(std::vector<Rgb565>(picture.pixels.get(), picture.pixels.get() + t.after.size()), t.after);
    }
}

// Each channel of the faint copy is its value shifted right two bits, e.g. 0xFFFF has 31, 63, 31,
// giving 7, 15, 7 = 0x3800 | 0x01E0 | 0x0007 = 0x39E7, and 0x0841 (1, 2, 1) fades to 0.
TEST_F(PictureTest, FaintCopyIsAQuarterOfEveryChannel)
{
    struct Case {
        Rgb565 pixel, faint;
    } cases[] = {{0xFFFF, 0x39E7}, {0xF800, 0x3800}, {0x07E0, 0x01E0}, {0x001F, 0x0007},
                 {0x0841, 0x0000}, {0xFFDF, 0x39E7}, {0x8410, 0x2104}};
    // One pixel wide and one row per case; each row is 2 pixel bytes plus 2 bytes of padding.
    Bytes file = bmpHeader(1, std::size(cases), 16);
    // Written in reverse so that, after the bottom-up storage, case 0 is the top row and pixel
    // index i matches case i.
    for (int i = std::size(cases) - 1; i >= 0; --i) {
        putU16(file, cases[i].pixel);
        putFill(file, 2, 0);
    }
    Picture picture;
    ASSERT_TRUE(loadFile("faint.bmp", file, picture));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(picture.pixels[i], cases[i].pixel);
        EXPECT_EQ(picture.faint[i], cases[i].faint) << std::hex << cases[i].pixel;
    }
}

// With false the name is taken relative to the program folder, which SetUp made the temporary
// folder.
TEST_F(PictureTest, PresetPicturesAreFoundInTheProgramFolder)
{
    dir.write("preset1.bmp", makeBmp(24, 2, 3, 0).file);
    Picture picture;
    EXPECT_TRUE(loadPicture(picture, "preset1.bmp", false));
    EXPECT_EQ(picture.height, 3);
}

Bytes jpegOf(int width, int height, JpegColour colour, bool progressive, const std::function<Colour(int x, int y)>& at)
{
    // Grey uses 1 channel, RGB 3 and CMYK 4; for CMYK the colour's r, g, b and a 0 fill the four
    // channels.
    int components = colour == JpegColour::Grey ? 1 : colour == JpegColour::Rgb ? 3 : 4;
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height * components);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Colour c = at(x, y);
            const uint8_t channels[4] = {c.r, c.g, c.b, 0};
            pixels.insert(pixels.end(), channels, channels + components);
        }
    }
    // Quality 100 keeps decoded colours close to those given; an empty result marks the test
    // failed but is still returned.
    std::vector<uint8_t> bytes = encodeJpeg(pixels.data(), width, height, colour, 100, progressive);
    EXPECT_FALSE(bytes.empty());
    return Bytes(bytes.begin(), bytes.end());
}

// Mid grey throughout, for tests that look at sizes.
Bytes plainJpeg(int width, int height)
{
    // A uniform grey, so any scale or turn still leaves every pixel at 128.
    std::vector<uint8_t> grey(static_cast<std::size_t>(width) * height, 128);
    std::vector<uint8_t> bytes = encodeJpeg(grey.data(), width, height, JpegColour::Grey, 90, false);
    return Bytes(bytes.begin(), bytes.end());
}

// Beyond the limits each side is scaled by the stated percent and rounded down, then wide pictures
// turn: 641 x 480 at 66 gives 423.06 and 316.8, so 423 x 316, stored as 316 x 423; 1024 x 768 at
// 47 gives 481 x 360.
TEST_F(PictureTest, LargeJpegPicturesAreDecodedAtTheReducedScale)
{
    struct Case {
        int width, height;
        int loadedWidth, loadedHeight;  // after the turn
    } cases[] = {
        {640, 480, 480, 640},                          // within the limits: full size
        {480, 640, 480, 640},   {641, 480, 316, 423},  // scale 66
        {640, 481, 317, 422},                          // sum 1121: scale 66
        {480, 641, 316, 423},   {800, 600, 342, 456},  // 57
        {1024, 768, 360, 481},                         // 47
        {1280, 960, 384, 512},                         // 40
        {1600, 1200, 396, 528},                        // 33
        {100, 1200, 42, 504},                          // 42
        {1, 1200, 1, 504},                             // a sliver keeps one column
        {3, 5, 3, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Picture picture;
        ASSERT_TRUE(loadFile("photo.jpg", plainJpeg(c.width, c.height), picture));
        EXPECT_EQ(picture.width, c.loadedWidth);
        EXPECT_EQ(picture.height, c.loadedHeight);
        // The reduced picture also gets a faint copy, and its first and last pixels are checked so
        // that the whole buffer is known to be filled.
        ASSERT_NE(picture.faint, nullptr);
        EXPECT_EQ(picture.pixels[0], packRgb565(128, 128, 128));
        EXPECT_EQ(picture.pixels[c.loadedWidth * c.loadedHeight - 1], packRgb565(128, 128, 128));
    }
}

// Channel values in the middle of their 5-bit steps, so that the small errors of JPEG coding do not
// change the packed pixel.
constexpr Colour kFirst = {252, 132, 12};
// 20, 228 and 196 also sit in the middle of their 5-bit steps, like kFirst.
constexpr Colour kSecond = {20, 228, 196};
// Greys for grey JPEGs, also in the middle of their steps: 124 = 15 * 8 + 4, 36 = 4 * 8 + 4.
constexpr Colour kLightGrey = {124, 124, 124};
constexpr Colour kDarkGrey = {36, 36, 36};

// Each kind is 32 x 64, tall, so it is not turned; a top half and a bottom half of different
// colours show whether rows arrive in order.
TEST_F(PictureTest, JpegRowsArriveTopDownInEveryKind)
{
    struct Case {
        JpegColour colour;
        bool progressive;
        Colour top, bottom;
    } cases[] = {
        {JpegColour::Rgb, false, kFirst, kSecond},
        {JpegColour::Rgb, true, kFirst, kSecond},
        {JpegColour::Grey, false, kLightGrey, kDarkGrey},
        {JpegColour::Grey, true, kLightGrey, kDarkGrey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.colour == JpegColour::Grey ? "grey" : "colour")
                                        << (c.progressive ? " progressive" : " baseline"));
        Bytes file = jpegOf(32, 64, c.colour, c.progressive, [&c](int, int y) { return y < 32 ? c.top : c.bottom; });
        Picture picture;
        ASSERT_TRUE(loadFile("photo.jpeg", file, picture));
        ASSERT_EQ(picture.width, 32);
        ASSERT_EQ(picture.height, 64);
        // Rows are sampled from both halves but none at the seam at row 32, where coding may blend
        // the two colours.
        for (int y : {0, 8, 20, 44, 56, 63}) {
            Colour expected = y < 32 ? c.top : c.bottom;
            for (int x : {0, 13, 31})
                EXPECT_EQ(picture.pixels[y * 32 + x], packRgb565(expected.r, expected.g, expected.b)) << x << "," << y;
        }
    }
}

// A 64 x 32 picture is wide, so it loads turned as 32 x 64.
TEST_F(PictureTest, WideJpegTurnsLikeABmp)
{
    // Left half first colour: after the turn the old left columns are the bottom rows.
    Bytes file = jpegOf(64, 32, JpegColour::Rgb, false, [](int x, int) { return x < 32 ? kFirst : kSecond; });
    Picture picture;
    ASSERT_TRUE(loadFile("wide.jpg", file, picture));
    ASSERT_EQ(picture.width, 32);
    ASSERT_EQ(picture.height, 64);
    // The top-left pixel after the turn is the old top-right, from the second colour; the last
    // pixel is the old bottom-left, from the first.
    EXPECT_EQ(picture.pixels[0], packRgb565(kSecond.r, kSecond.g, kSecond.b));
    EXPECT_EQ(picture.pixels[63 * 32 + 31], packRgb565(kFirst.r, kFirst.g, kFirst.b));
}

TEST_F(PictureTest, ReducedJpegKeepsItsHalvesApart)
{
    // 1280 x 960 at scale 40 is 512 x 384: the decoder's half size (640 wide) brought to 512 by averaging.
    Bytes file =
        jpegOf(1280, 960, JpegColour::Grey, false, [](int x, int) { return x < 640 ? kLightGrey : kDarkGrey; });
    Picture picture;
    ASSERT_TRUE(loadFile("big.jpg", file, picture));
    // The reduced 512 x 384 picture is wide, so it is stored turned as 384 x 512.
    ASSERT_EQ(picture.width, 384);
    ASSERT_EQ(picture.height, 512);
    // After the turn the old right half is on top.
    for (int y = 0; y < 512; ++y) {
        // Old columns 256 to 511 (the dark half) become rows 0 to 255; every seventh column of
        // every row is checked so no averaging across the halves goes unseen.
        Colour expected = y < 256 ? kDarkGrey : kLightGrey;
        for (int x = 0; x < 384; x += 7)
            ASSERT_EQ(picture.pixels[y * 384 + x], packRgb565(expected.r, expected.g, expected.b)) << x << "," << y;
    }
}

// Each target pixel averages the source pixels it covers, weighted by the part covered, rounding
// half up: 3 to 2 gives (0 + 90 / 2) / 1.5 = 30 and (90 / 2 + 180) / 1.5 = 150; 4 to 3 gives (0 +
// 40 / 3) / (4 / 3) = 10.
TEST(AreaReduction, WeighsEverySourcePixelByItsShare)
{
    struct Case {
        uint32_t sourceWidth, sourceHeight, width, height;
        std::vector<uint8_t> source, reduced;  // red and blue; green is 0 throughout
    } cases[] = {
        {3, 1, 2, 1, {0, 90, 180}, {30, 150}},  // target pixels cover 1.5 source pixels
        {2, 2, 1, 1, {1, 2, 2, 2}, {2}},        // 1.75
        {2, 2, 1, 1, {1, 1, 1, 2}, {1}},        // 1.25
        {2, 2, 1, 1, {1, 1, 2, 2}, {2}},        // 1.5 rounds up
        {1, 3, 1, 2, {255, 0, 255}, {170, 170}},  {4, 1, 3, 1, {0, 40, 80, 120}, {10, 60, 110}},
        {2, 2, 2, 2, {9, 8, 7, 6}, {9, 8, 7, 6}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> source;
        // Red and blue get the value and green stays 0, so a mixed-up channel shows as a non-zero
        // green.
        for (uint8_t v : c.source)
            source.insert(source.end(), {v, 0, v});
        // Three bytes a pixel, rows packed with no padding.
        std::vector<uint8_t> reduced(c.width * c.height * 3);
        reduceByArea(source.data(), c.sourceWidth, c.sourceHeight, reduced.data(), c.width, c.height);
        for (std::size_t i = 0; i < c.reduced.size(); ++i) {
            EXPECT_EQ(reduced[i * 3], c.reduced[i]) << c.sourceWidth << "x" << c.sourceHeight << " pixel " << i;
            EXPECT_EQ(reduced[i * 3 + 1], 0);
            EXPECT_EQ(reduced[i * 3 + 2], c.reduced[i]);
        }
    }
}

// A 16-bit BMP of random pixels and the picture it loads as.
Bytes randomBmp(int width, int height, std::mt19937& random)
{
    Bytes file = bmpHeader(width, height, 16);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            putU16(file, random() & 0xFFFF);
        putFill(file, width % 2 * 2, 0);
    }
    return file;
}

// The thumbnail is compared with loadPicture's pixels of the same file; one step serves both rows
// and columns, so for 300 x 400 the row step 2 also spaces the columns and picture column 294 is
// the last one sampled.
TEST_F(PictureTest, ThumbnailSamplesTheFirstRowsAndColumnsWithOneStep)
{
    std::mt19937 random(7);
    struct Case {
        int width, height;  // of the picture, not turned
        int halfWidth, halfHeight;
        int thumbWidth, thumbHeight;
        std::function<int(int)> source;  // the picture row or column of thumbnail row or column i
    } cases[] = {
        {300, 400, 150, 200, 148, 200, [](int i) { return 2 * i; }},  // sx 2.027, sy 2: no column past 294 is shown
        {100, 150, 50, 75, 100, 150, [](int i) { return i; }},        // small: an exact copy
        // step 150 / 148 added up in single precision stays just below 75 after 74 steps and below 150
        // after 148
        {150, 400, 75, 200, 148, 200, [](int i) { return i * 150 / 148 - (i == 74 || i == 148 ? 1 : 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        dir.write("thumb.bmp", randomBmp(c.width, c.height, random));
        Picture picture;
        ASSERT_TRUE(loadPicture(picture, dir.file("thumb.bmp"), true));
        Image image;
        ASSERT_TRUE(loadThumbnail(image, dir.file("thumb.bmp"), true, 200, 148));
        // Reading a thumbnail keeps no full pixels, only the sizes and the thumbnail.
        EXPECT_EQ(image.pixels, nullptr);
        // Sizes are the picture's own, and the half sizes are half of them, e.g. 300 x 400 gives
        // 150 x 200.
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        EXPECT_EQ(image.halfWidth, c.halfWidth);
        EXPECT_EQ(image.halfHeight, c.halfHeight);
        ASSERT_EQ(image.thumbWidth, c.thumbWidth);
        ASSERT_EQ(image.thumbHeight, c.thumbHeight);
        for (int i = 0; i < c.thumbHeight; ++i)
            for (int j = 0; j < c.thumbWidth; ++j)
                ASSERT_EQ(image.thumbnail[i * c.thumbWidth + j], picture.pixels[c.source(i) * c.width + c.source(j)])
                    << "thumbnail row " << i << " column " << j;
    }
}

// The sizes of a thumbnail read are reported after the turn: a 400 x 300 BMP reads as 300 x 400.
TEST_F(PictureTest, ThumbnailOfAWidePictureIsTurnedAndLargeJpegIsNotReduced)
{
    std::mt19937 random(9);
    dir.write("wide.bmp", randomBmp(400, 300, random));
    Image image;
    ASSERT_TRUE(loadThumbnail(image, dir.file("wide.bmp"), true, 200, 148));
    EXPECT_EQ(image.width, 300);
    EXPECT_EQ(image.height, 400);
    EXPECT_EQ(image.halfWidth, 150);
    EXPECT_EQ(image.halfHeight, 200);

    dir.write("large.jpg", plainJpeg(1600, 1200));
    Image photo;
    ASSERT_TRUE(loadThumbnail(photo, dir.file("large.jpg"), true, 200, 148));
    // The 1600 x 1200 JPEG reports 1200 x 1600, its full size turned, not the 396 x 528 that
    // loadPicture reduces it to.
    EXPECT_EQ(photo.width, 1200);
    EXPECT_EQ(photo.height, 1600);
    EXPECT_EQ(photo.thumbWidth, 148);
    EXPECT_EQ(photo.thumbHeight, 200);
}

TEST_F(PictureTest, ThumbnailLimitOfZeroMakesNoThumbnail)
{
    dir.write("small.bmp", makeBmp(24, 4, 6, 0).file);
    // A zero limit on either side still succeeds and reads the sizes, but makes no thumbnail.
    for (auto limits : {std::pair<uint16_t, uint16_t>{0, 148}, {200, 0}}) {
        Image image;
        ASSERT_TRUE(loadThumbnail(image, dir.file("small.bmp"), true, limits.first, limits.second));
        EXPECT_EQ(image.thumbnail, nullptr);
        EXPECT_EQ(image.thumbWidth, 0);
        EXPECT_EQ(image.width, 4);
        EXPECT_EQ(image.height, 6);
    }
}

TEST_F(PictureTest, BmpHeadersTheFileCannotBackFailCleanly)
{
    // Headers followed by dataBytes of filler, so each case controls how much the file can back
    // what its headers claim.
    auto picture = [](int32_t width, int32_t height, uint16_t bitCount, uint32_t offBits, std::size_t dataBytes) {
        Bytes file = bmpHeader(width, height, bitCount, offBits);
        putFill(file, dataBytes, 0x5A);
        return file;
    };
    // A valid 24-bit file with only its first byte changed, so the signature alone makes it fail.
    Bytes notBM = makeBmp(24, 2, 2, 0).file;
    notBM[0] = 'X';
    struct Case {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"empty file", {}},
        {"headers cut short", Bytes(notBM.begin() + 1, notBM.begin() + 40)},
        {"not BM", notBM},
        {"2 bits", picture(2, 2, 2, 54, 64)},
        {"4 bits", picture(2, 2, 4, 118, 64)},
        {"zero width", picture(0, 2, 24, 54, 64)},
        {"zero height", picture(2, 0, 16, 54, 64)},
        {"60000 x 60000, 24 bits", picture(60000, 60000, 24, 54, 4096)},
        {"60000 x 60000, 16 bits", picture(60000, 60000, 16, 54, 4096)},
        {"60000 x 60000, 8 bits", picture(60000, 60000, 8, 1078, 4096)},
        {"offset past the end, 8 bits", picture(2, 2, 8, 0x7FFFFFFF, 1100)},
        {"offset past the end, 24 bits", picture(2, 2, 24, 0xFFFFFFFF, 64)},
        {"offset inside the headers", picture(2, 2, 16, 20, 64)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("bad.bmp", c.bytes);
        expectBothFailCleanly(dir.file("bad.bmp"));
    }
}

// Every length from 0 up to one byte short of the whole file is tried for each depth, with a gap
// of 2 before the rows.
TEST_F(PictureTest, EveryTruncationShortOfTheLastPixelFails)
{
    for (int bitCount : {8, 16, 24}) {
        BmpPicture bmp = makeBmp(bitCount, 3, 4, 2);
        // Row padding after the last row may be missing.
        std::size_t lastPad = bitCount == 8 ? 1 : bitCount == 16 ? 2 : 3;
        for (std::size_t length = 0; length < bmp.file.size(); ++length) {
            SCOPED_TRACE(testing::Message() << bitCount << " bits cut to " << length);
            dir.write("cut.bmp", Bytes(bmp.file.begin(), bmp.file.begin() + length));
            // Only cuts that lose part or all of the last row's padding load, e.g. for 24 bits
            // lengths size - 3 to size - 1; anything shorter must fail both ways.
            if (length + lastPad >= bmp.file.size()) {
                Picture picture;
                EXPECT_TRUE(loadPicture(picture, dir.file("cut.bmp"), true));
            } else {
                expectBothFailCleanly(dir.file("cut.bmp"));
            }
        }
    }
}

Bytes patternJpeg(bool progressive)
{
    // A 24 x 40 RGB gradient: tall, so it is never turned, and every pixel differs.
    return jpegOf(24, 40, JpegColour::Rgb, progressive, [](int x, int y) {
        return Colour{static_cast<uint8_t>(x * 10), static_cast<uint8_t>(y * 6), static_cast<uint8_t>(x * y)};
    });
}

TEST_F(PictureTest, DamagedJpegFilesFailCleanly)
{
    Bytes baseline = patternJpeg(false);
    std::mt19937 random(5);
    // 2000 bytes from a fixed seed, so the noise is the same on every run.
    Bytes noise(2000);
    for (unsigned char& byte : noise)
        byte = static_cast<unsigned char>(random());
    struct Case {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"empty file", {}},
        {"random bytes", noise},
        {"cut after the headers", Bytes(baseline.begin(), baseline.begin() + baseline.size() / 2)},
        {"cut before the end marker", Bytes(baseline.begin(), baseline.end() - 2)},
        {"10000 x 10000 in a small file", withFrameSize(baseline, 10000, 10000)},
        {"10001 wide", withFrameSize(baseline, 10001, 8)},
        {"60000 x 60000", withFrameSize(patternJpeg(true), 60000, 60000)},
        {"zero width", withFrameSize(baseline, 0, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("bad.jpg", c.bytes);
        expectBothFailCleanly(dir.file("bad.jpg"));
    }
}

// Decodes from memory at the given percent.
bool decodeBytes(const Bytes& bytes, RgbPicture& out, uint32_t percent = 100)
{
    // Offset of the next byte the source hands out; shared by reference with the lambda.
    std::size_t at = 0;
    ByteSource source = [&bytes, &at](uint8_t* buffer, uint32_t capacity) {
        // The last read is short and later reads return 0, which is how the decoder sees the end
        // of the bytes.
        uint32_t n = static_cast<uint32_t>(std::min<std::size_t>(capacity, bytes.size() - at));
        std::copy(bytes.begin() + at, bytes.begin() + at + n, buffer);
        at += n;
        return n;
    };
    // The scale callback ignores the sizes it is given and always answers the fixed percent.
    return decodeWholeJpeg(
        source, static_cast<uint32_t>(bytes.size()), [percent](uint32_t, uint32_t) { return percent; }, out);
}

// The percent is raised to the next eighth: 88 needs 8/8 since 7/8 is 87.5, so 800 x 600; 57 takes
// 5/8 = 62.5, so 500 x 375; 12 and 1 both take 1/8, so 100 x 75.
TEST(JpegDecoder, DecodesAtTheNearestEighthAtOrAboveThePercent)
{
    Bytes file = plainJpeg(800, 600);
    struct Case {
        uint32_t percent, width, height;
    } cases[] = {{100, 800, 600}, {88, 800, 600}, {87, 700, 525}, {57, 500, 375},
                 {50, 400, 300},  {13, 200, 150}, {12, 100, 75},  {1, 100, 75}};
    for (const Case& c : cases) {
        RgbPicture picture;
        ASSERT_TRUE(decodeBytes(file, picture, c.percent)) << c.percent;
        EXPECT_EQ(picture.width, c.width) << c.percent;
        EXPECT_EQ(picture.height, c.height) << c.percent;
    }
    // A percent of 0 is refused, and the output is left with no pixels.
    RgbPicture refused;
    EXPECT_FALSE(decodeBytes(file, refused, 0));
    EXPECT_TRUE(refused.rgb.empty());
}

TEST(JpegDecoder, UnknownJfifVersionIsNoDamage)
{
    Bytes file = patternJpeg(false);
    const uint8_t jfif[] = {'J', 'F', 'I', 'F', 0};
    auto at = std::search(file.begin(), file.end(), std::begin(jfif), std::end(jfif));
    ASSERT_NE(at, file.end());
    // The byte after "JFIF" and its terminating 0 is the major version; 3 is not a known one, yet
    // the picture must still decode.
    at[5] = 3;  // major version 3
    RgbPicture picture;
    EXPECT_TRUE(decodeBytes(file, picture));
    EXPECT_EQ(picture.width, 24u);
}

TEST(JpegDecoder, EveryTruncationFailsCleanly)
{
    for (bool progressive : {false, true}) {
        Bytes file = patternJpeg(progressive);
        // Every prefix must fail and leave the output empty with width 0; the whole file then
        // decodes, so the failures come from the cut alone.
        for (std::size_t length = 0; length < file.size(); ++length) {
            RgbPicture picture;
            EXPECT_FALSE(decodeBytes(Bytes(file.begin(), file.begin() + length), picture)) << length;
            EXPECT_TRUE(picture.rgb.empty());
            EXPECT_EQ(picture.width, 0u);
        }
        RgbPicture whole;
        EXPECT_TRUE(decodeBytes(file, whole));
    }
}

TEST(JpegDecoder, ScrambledBytesNeverBreakIt)
{
    for (bool progressive : {false, true}) {
        Bytes original = patternJpeg(progressive);
        // Seeded inside the loop, so baseline and progressive files get the same damage positions
        // and values.
        std::mt19937 random(11);
        for (int round = 0; round < 500; ++round) {
            Bytes file = original;
            // From 1 to 4 bytes are overwritten, cycling with the round.
            for (int k = 0; k < 1 + round % 4; ++k)
                file[random() % file.size()] = static_cast<unsigned char>(random());
            RgbPicture picture;
            // Damage may still decode; either way the output must agree with the result: pixels
            // and a width on success, none on failure.
            if (decodeBytes(file, picture)) {
                EXPECT_GT(picture.width, 0u);
                EXPECT_FALSE(picture.rgb.empty());
            } else {
                EXPECT_TRUE(picture.rgb.empty());
            }
        }
    }
}

// A 4000-byte file claiming 5000 x 5000 pixels made the thumbnail reader take 75 MB before the missing
// picture data failed the decode; such a header is now refused before the decoder starts.
TEST(JpegDecoder, HeaderClaimingMorePixelsThanTheFileCanHoldIsRefusedAtOnce)
{
    for (bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "baseline");
        Bytes file = withFrameSize(patternJpeg(progressive), 5000, 5000);
        // The file must not already be longer, so the resize below only adds zeros and the file is
        // exactly 4000 bytes.
        ASSERT_LE(file.size(), 4000u);
        file.resize(4000, 0);
        std::size_t at = 0;
        ByteSource source = [&file, &at](uint8_t* buffer, uint32_t capacity) {
            uint32_t n = static_cast<uint32_t>(std::min<std::size_t>(capacity, file.size() - at));
            std::copy(file.begin() + at, file.begin() + at + n, buffer);
            at += n;
            return n;
        };
        // Records whether the decoder got as far as asking for a scale, which must not happen for
        // this header.
        bool scaleAsked = false;
        RgbPicture picture;
        EXPECT_FALSE(decodeWholeJpeg(
            source, static_cast<uint32_t>(file.size()),
            [&scaleAsked](uint32_t, uint32_t) {
                scaleAsked = true;
                return 100u;
            },
            picture));
        EXPECT_FALSE(scaleAsked);
        EXPECT_TRUE(picture.rgb.empty());
    }
}

TEST_F(PictureTest, MissingFileFailsCleanly)
{
    expectBothFailCleanly(dir.file("missing.bmp"));
    expectBothFailCleanly(dir.file("missing.jpg"));
}

TEST_F(PictureTest, AddedBmpMustFitBetween200x148And640x480)
{
    // A picture is accepted when it fits the rule in either orientation: 148 x 200 passes, 148 x
    // 199 fails, and 640 x 148 and 148 x 640 both pass.
    const std::string sizeRule = "Error: Puzzle file should be no more than 640x480 and no less than 200x148";
    struct Case {
        int32_t width, height;
        std::string message;  // none when accepted
    } cases[] = {
        {200, 148, ""},
        {148, 200, ""},
        {148, 199, sizeRule},
        {640, 480, ""},
        {480, 640, ""},
        {147, 300, sizeRule},
        {300, 147, sizeRule},
        {148, 640, ""},
        {640, 148, ""},
        {0x7FFFFFFF, 0x7FFFFFFF, "Error: The picture is too large: 2147483647 x 2147483647 pixels."},
        {-300, 700, sizeRule},
        // Beyond the limits: judged at the size it is reduced to, 422 x 317 and 423 x 66.
        {640, 481, ""},
        {641, 100, sizeRule},
        {300, -480, ""},  // rows stored top-down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        platform.fake.messages.clear();
        // Only headers are written, so the check is decided from the headers alone.
        dir.write("added.bmp", bmpHeader(c.width, c.height, 24));
        EXPECT_EQ(checkPictureSize(dir.file("added.bmp")), c.message.empty());
        EXPECT_EQ(platform.fake.messages,
                  c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    }
    platform.fake.messages.clear();
    // A file that cannot be read gives the unreadable message, prefixed like the size messages.
    EXPECT_FALSE(checkPictureSize(dir.file("missing.bmp")));
    EXPECT_EQ(platform.fake.messages, std::vector<std::string>{std::string("Error: ") + kUnreadablePicture});
}

// A file whose headers say what its data is too short to be, padded so that it is long enough for its size
// to be believed.
Bytes padded(Bytes file, std::size_t size)
{
    // Grows the file with zeros up to the size and never shrinks it.
    file.resize(std::max(file.size(), size), 0);
    return file;
}

Bytes cmykJpegOf(bool progressive)
{
    // 32 x 24 with four channels, the fourth always 0.
    return jpegOf(32, 24, JpegColour::Cmyk, progressive, [](int x, int y) {
        return Colour{static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 10), 40};
    });
}

// A picture too large to read is told so, with its size, by the check of an added picture and by the reason
// given for one that did not load: not as unreadable, nor with the 640 x 480 rule.
TEST_F(PictureTest, PicturesTooLargeAreToldSoWithTheirSize)
{
    // Eight rows of the default format, every byte 70; withPngSize then rewrites only the stated
    // size.
    std::vector<uint8_t> rows(pngRowBytes(8, PngFormat{}) * 8, 70);
    const std::vector<uint8_t> png = encodePng(rows.data(), 8, 8, PngFormat{});
    PngFormat interlaced;
    interlaced.interlaced = true;
    const std::vector<uint8_t> interlacedPng = encodePng(rows.data(), 8, 8, interlaced);
    struct Case {
        const char* what;
        Bytes file;
        std::string problem;  // empty for a picture not too large
    } cases[] = {
        {"BMP of 20000 x 15000", bmpHeader(20000, 15000, 24), "The picture is too large: 20000 x 15000 pixels."},
        {"BMP of 10001 wide", bmpHeader(10001, 300, 24), "The picture is too large: 10001 x 300 pixels."},
        {"PNG of 20000 x 15000", withPngSize(Bytes(png.begin(), png.end()), 20000, 15000),
         "The picture is too large: 20000 x 15000 pixels."},
        {"JPEG of 12000 x 9000", padded(withFrameSize(patternJpeg(false), 12000, 9000), 220000),
         "The picture is too large: 12000 x 9000 pixels."},
        // Held whole: 4 colours of 1000 x 750 blocks of 128 bytes, 384 MB.
        {"progressive CMYK JPEG of 8000 x 6000", padded(withFrameSize(cmykJpegOf(true), 8000, 6000), 100000),
         "The picture is too large: 8000 x 6000 pixels."},
        // Held whole at 3 bytes a pixel, being opaque: 108 MB.
        {"interlaced PNG of 6000 x 6000", withPngSize(Bytes(interlacedPng.begin(), interlacedPng.end()), 6000, 6000),
         "The picture is too large: 6000 x 6000 pixels."},
        {"baseline CMYK JPEG of 8000 x 6000, read a row at a time",
         padded(withFrameSize(cmykJpegOf(false), 8000, 6000), 100000), ""},
        {"progressive JPEG of 4000 x 3000, held whole in 36 MB",
         padded(withFrameSize(patternJpeg(true), 4000, 3000), 30000), ""},
        {"PNG of 10000 x 10000", withPngSize(Bytes(png.begin(), png.end()), 10000, 10000), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("large", c.file);
        const std::string path = dir.file("large");
        // For accepted cases only the problem text is checked; for the rest the size check must
        // show the same text and both loaders must fail.
        EXPECT_EQ(pictureProblem(path, true), c.problem);
        if (c.problem.empty())
            continue;
        platform.fake.messages.clear();
        EXPECT_FALSE(checkPictureSize(path));
        EXPECT_EQ(platform.fake.messages, std::vector<std::string>{"Error: " + c.problem});
        expectBothFailCleanly(path);
    }
}

// The whole-picture reduction as it was first written: every source row narrowed and kept, then the rows
// summed down. The reduction a row at a time must give exactly its pixels.
void reduceWhole(const uint8_t* source, uint32_t sourceWidth, uint32_t sourceHeight, uint8_t* target, uint32_t width,
                 uint32_t height)
{
    // One source pixel's part in a target pixel: its index and its overlap as weight.
    struct Share {
        uint32_t source;
        uint32_t weight;
    };
    // Target i spans [i * m, (i + 1) * m) and source s spans [s * n, (s + 1) * n), in units of 1 /
    // n of a source pixel; the overlap is the weight. For m = 3, n = 2: target 0 takes source 0
    // with 2 and source 1 with 1, target 1 takes source 1 with 1 and source 2 with 2, so each
    // target's weights add up to m.
    auto sharesOf = [](uint32_t m, uint32_t n) {
        std::vector<std::vector<Share>> shares(n);
        for (uint32_t i = 0; i < n; ++i) {
            uint64_t start = static_cast<uint64_t>(i) * m;
            uint64_t end = start + m;
            for (uint64_t s = start / n; s * n < end; ++s) {
                uint64_t from = std::max(start, s * n);
                uint64_t to = std::min(end, (s + 1) * n);
                shares[i].push_back({static_cast<uint32_t>(s), static_cast<uint32_t>(to - from)});
            }
        }
        return shares;
    };
    auto columns = sharesOf(sourceWidth, width);
    auto rows = sharesOf(sourceHeight, height);
    std::size_t narrowStride = static_cast<std::size_t>(width) * 3;
    // Each source row narrowed to the target width; an entry is at most 255 times sourceWidth,
    // well within 32 bits for widths up to 3000.
    std::vector<uint32_t> narrow(narrowStride * sourceHeight, 0);
    for (uint32_t y = 0; y < sourceHeight; ++y) {
        const uint8_t* in = source + static_cast<std::size_t>(y) * sourceWidth * 3;
        uint32_t* out = narrow.data() + y * narrowStride;
        for (uint32_t i = 0; i < width; ++i)
            for (const Share& share : columns[i])
                for (int c = 0; c < 3; ++c)
                    out[i * 3 + c] += share.weight * in[share.source * 3 + c];
    }
    // Column weights add up to sourceWidth and row weights to sourceHeight, so every sum divides
    // by their product; adding half of it rounds half up, e.g. (0 * 2 + 90 * 1) * 1 / 3 = 30.
    uint64_t area = static_cast<uint64_t>(sourceWidth) * sourceHeight;
    for (uint32_t j = 0; j < height; ++j) {
        uint8_t* out = target + j * narrowStride;
        for (std::size_t k = 0; k < narrowStride; ++k) {
            uint64_t sum = 0;
            for (const Share& share : rows[j])
                sum += static_cast<uint64_t>(share.weight) * narrow[share.source * narrowStride + k];
            out[k] = static_cast<uint8_t>((sum + area / 2) / area);
        }
    }
}

// Every tenth round has a source up to 3000 wide, and round 5 of every ten one up to 3000 tall;
// targets are from 1 to the source size on each side.
TEST(AreaReduction, RowByRowInEitherOrderGivesTheWholePicturesPixels)
{
    std::mt19937 random(23);
    for (int round = 0; round < 300; ++round) {
        // Mostly small pictures, every so often a long side shrunk a long way.
        const uint32_t sourceWidth = round % 10 == 0 ? 1 + random() % 3000 : 1 + random() % 40;
        const uint32_t sourceHeight = round % 10 == 5 ? 1 + random() % 3000 : 1 + random() % 40;
        const uint32_t width = 1 + random() % sourceWidth;
        const uint32_t height = 1 + random() % sourceHeight;
        SCOPED_TRACE(testing::Message() << sourceWidth << "x" << sourceHeight << " to " << width << "x" << height);
        std::vector<uint8_t> source(static_cast<std::size_t>(sourceWidth) * sourceHeight * 3);
        // Runs of extremes as well as noise, so that sums reach their largest and roundings fall both ways.
        for (uint8_t& value : source)
            value = round % 3 == 0 ? static_cast<uint8_t>(random() % 2 * 255) : static_cast<uint8_t>(random());
        const std::size_t stride = static_cast<std::size_t>(width) * 3;
        std::vector<uint8_t> expected(stride * height);
        reduceWhole(source.data(), sourceWidth, sourceHeight, expected.data(), width, height);
        for (bool bottomUp : {false, true}) {
            std::vector<uint8_t> reduced(stride * height, 0);
            // Counts how often each target row is handed out, so a row given twice or never is
            // caught.
            std::vector<int> given(height, 0);
            RowReduction reduction;
            // Must come before the rows are fed; reduceRow takes a source row and its index and
            // passes each target row, once complete, to the callback as stride bytes.
            startRowReduction(reduction, sourceWidth, sourceHeight, width, height);
            for (uint32_t k = 0; k < sourceHeight; ++k) {
                // Rows are fed top-down and then bottom-up, as the two BMP storage orders would
                // feed them.
                const uint32_t y = bottomUp ? sourceHeight - 1 - k : k;
                reduceRow(reduction, y, source.data() + static_cast<std::size_t>(y) * sourceWidth * 3,
                          [&](uint32_t row, const uint8_t* rgb) {
                              ++given[row];
                              std::copy_n(rgb, stride, reduced.begin() + row * stride);
                          });
            }
            // Each target row must arrive exactly once whatever the order of the source rows.
            EXPECT_EQ(given, std::vector<int>(height, 1)) << (bottomUp ? "bottom-up" : "top-down");
            EXPECT_EQ(reduced, expected) << (bottomUp ? "bottom-up" : "top-down");
        }
        std::vector<uint8_t> whole(stride * height);
        // The whole-picture call must give the same bytes as the reference too.
        reduceByArea(source.data(), sourceWidth, sourceHeight, whole.data(), width, height);
        EXPECT_EQ(whole, expected);
    }
}

}  // namespace
