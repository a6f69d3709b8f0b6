// Pictures of every kind players have: BMP of 1, 4, 8 and 32 bits, run-length coded, with bit fields or
// top-down, or OS/2's; PNG of every colour type and depth; CMYK JPEG. The kind is told by the file's first bytes,
// large pictures are reduced like JPEG ones, and damaged files fail cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "gfx/Picture.h"
#include "support/FakePlatform.h"
#include "support/JpegEncoder.h"
#include "support/PictureFiles.h"
#include "support/PictureLoads.h"
#include "support/PictureSamples.h"
#include "support/TempDir.h"

namespace {

// BMP compression codes from the format's header: 1 is 8-bit run-length coding, 2 is 4-bit
// run-length coding, 3 is bit fields with explicit colour masks.
constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;
constexpr uint32_t kBitFields = 3;

// What the fake platform records when a picture cannot be read: kUnreadablePicture after "Error:
// ".
const std::string kUnreadableMessage = std::string("Error: ") + kUnreadablePicture;

// Points the faked executable path into the temporary folder that write() fills.
struct PictureFormatsTest : ::testing::Test {
    ScopedFakePlatform platform;
    TempDir dir;
    void SetUp() override { platform.fake.exePath = dir.file("kestrelon"); }

    // Returns the full path of the written file, which loadPicture takes.
    std::string write(const std::string& name, const Bytes& bytes)
    {
        dir.write(name, bytes);
        return dir.file(name);
    }

    bool load(const std::string& name, const Bytes& bytes, Picture& picture)
    {
        return loadPicture(picture, write(name, bytes), true);
    }
};

// Copies the width * height Rgb565 values, so two pictures compare with one EXPECT_EQ.
std::vector<Rgb565> pixelsOf(const Picture& picture)
{
    return std::vector<Rgb565>(picture.pixels.get(), picture.pixels.get() + picture.width * picture.height);
}

// A 24-bit BMP of the sample is the reference every other kind must match exactly.
Bytes bmp24(const Sample& sample)
{
    return bmpOf(sample, BmpKind{});
}

// An empty result means the encoder failed; it is flagged without stopping the test and still
// returned.
Bytes pngBytes(const std::vector<uint8_t>& rows, uint32_t width, uint32_t height, const PngFormat& format)
{
    std::vector<uint8_t> file = encodePng(rows.data(), width, height, format);
    EXPECT_FALSE(file.empty());
    return Bytes(file.begin(), file.end());
}

// Each case reads one file kind and must give the same size, Rgb565 pixels and faint[0] as the
// 24-bit BMP of the same sample. The width 11 is odd, so BMP rows need padding, and each palette
// holds no more colours than its bit depth can index: 2 for 1-bit, 4 for 2-bit, 16 for 4-bit.
TEST_F(PictureFormatsTest, EveryBmpAndPngKindLoadsAsTheSame24BitBmp)
{
    const Sample two = makeSample(11, 7, colourPalette(2));
    const Sample four = makeSample(11, 7, colourPalette(4));
    const Sample sixteen = makeSample(11, 7, colourPalette(16));
    const Sample many = makeSample(11, 7, colourPalette(200));
    const Sample greys[] = {makeSample(11, 7, greyPalette(1)), makeSample(11, 7, greyPalette(2)),
                            makeSample(11, 7, greyPalette(4)), makeSample(11, 7, greyPalette(8))};
    // BmpKind's fields, in the order used here, are bit count, compression, top-down, header size
    // and the red, green and blue masks. These three put the colours in the top three bytes, in
    // 10-bit channels, and red in the low byte with a 124-byte header and top-down rows.
    const BmpKind highFields = {32, kBitFields, false, 40, {0xFF000000, 0x00FF0000, 0x0000FF00}};
    const BmpKind tenBitFields = {32, kBitFields, false, 40, {0x3FF00000, 0x000FFC00, 0x000003FF}};
    const BmpKind longHeaderFields = {32, kBitFields, true, 124, {0x000000FF, 0x0000FF00, 0x00FF0000}};
    struct Case {
        const char* what;
        const Sample& sample;
        Bytes file;
    } cases[] = {
        {"BMP 1-bit", two, bmpOf(two, {1})},
        {"BMP 1-bit, top-down", two, bmpOf(two, {1, 0, true})},
        {"BMP 4-bit", sixteen, bmpOf(sixteen, {4})},
        {"BMP 4-bit, run-length coded", sixteen, bmpOf(sixteen, {4, kRle4})},
        {"BMP 8-bit, run-length coded", many, bmpOf(many, {8, kRle8})},
        {"BMP 8-bit, top-down", many, bmpOf(many, {8, 0, true})},
        {"BMP 8-bit, 124-byte header", many, bmpOf(many, {8, 0, false, 124})},
        {"BMP 24-bit, top-down", many, bmpOf(many, {24, 0, true})},
        {"BMP 32-bit", many, bmpOf(many, {32})},
        {"BMP 32-bit, top-down", many, bmpOf(many, {32, 0, true})},
        {"BMP 32-bit bit fields, colours in the high bytes", many, bmpOf(many, highFields)},
        {"BMP 32-bit bit fields of 10 bits", many, bmpOf(many, tenBitFields)},
        {"BMP 32-bit bit fields, 124-byte header, top-down", many, bmpOf(many, longHeaderFields)},
        {"BMP 1-bit, OS/2 core header", two, coreBmpOf(two, 1)},
        {"BMP 4-bit, OS/2 core header", sixteen, coreBmpOf(sixteen, 4)},
        {"BMP 8-bit, OS/2 core header", many, coreBmpOf(many, 8)},
        {"BMP 24-bit, OS/2 core header", many, coreBmpOf(many, 24)},
        {"PNG RGB", many, pngOf(many, PngColour::Rgb, 8, false)},
        {"PNG RGB 16-bit", many, pngOf(many, PngColour::Rgb, 16, false)},
        {"PNG RGBA", many, pngOf(many, PngColour::RgbAlpha, 8, false)},
        {"PNG RGBA 16-bit", many, pngOf(many, PngColour::RgbAlpha, 16, false)},
        {"PNG palette 1-bit", two, pngOf(two, PngColour::Palette, 1, false)},
        {"PNG palette 2-bit", four, pngOf(four, PngColour::Palette, 2, false)},
        {"PNG palette 4-bit", sixteen, pngOf(sixteen, PngColour::Palette, 4, false)},
        {"PNG palette 8-bit", many, pngOf(many, PngColour::Palette, 8, false)},
        {"PNG grey 1-bit", greys[0], pngOf(greys[0], PngColour::Grey, 1, false)},
        {"PNG grey 2-bit", greys[1], pngOf(greys[1], PngColour::Grey, 2, false)},
        {"PNG grey 4-bit", greys[2], pngOf(greys[2], PngColour::Grey, 4, false)},
        {"PNG grey 8-bit", greys[3], pngOf(greys[3], PngColour::Grey, 8, false)},
        {"PNG grey 16-bit", greys[3], pngOf(greys[3], PngColour::Grey, 16, false)},
        {"PNG grey and alpha", greys[3], pngOf(greys[3], PngColour::GreyAlpha, 8, false)},
        {"PNG grey and alpha 16-bit", greys[3], pngOf(greys[3], PngColour::GreyAlpha, 16, false)},
        {"PNG RGB, interlaced", many, pngOf(many, PngColour::Rgb, 8, true)},
        {"PNG palette 1-bit, interlaced", two, pngOf(two, PngColour::Palette, 1, true)},
        {"PNG grey 2-bit, interlaced", greys[1], pngOf(greys[1], PngColour::Grey, 2, true)},
        {"PNG RGBA 16-bit, interlaced", many, pngOf(many, PngColour::RgbAlpha, 16, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.file.empty());
        Picture expected;
        ASSERT_TRUE(load("expected.bmp", bmp24(c.sample), expected));
        // Builds the sample flipped top to bottom and requires its picture to differ from the
        // reference, so a kind read with its rows in the wrong order cannot pass by chance.
        Sample upsideDown = c.sample;
        for (int y = 0; y < c.sample.height; ++y)
            for (int x = 0; x < c.sample.width; ++x)
                upsideDown.indexes[y * c.sample.width + x] = c.sample.index(x, c.sample.height - 1 - y);
        Picture flipped;
        ASSERT_TRUE(load("flipped.bmp", bmp24(upsideDown), flipped));
        ASSERT_NE(pixelsOf(flipped), pixelsOf(expected)) << "the sample cannot show a row out of place";

        Picture picture;
        ASSERT_TRUE(load("picture", c.file, picture));
        ASSERT_EQ(picture.width, expected.width);
        ASSERT_EQ(picture.height, expected.height);
        EXPECT_EQ(pixelsOf(picture), pixelsOf(expected));
        EXPECT_EQ(picture.faint[0], expected.faint[0]);
    }
}

// A height of -3 marks the rows as top-down; the loaded pixels must equal the file's 16-bit values
// in file order, with no conversion and no flip.
TEST_F(PictureFormatsTest, SixteenBitTopDownRowsAreTakenAsTheyAre)
{
    // Rows of two pixels each, top row first in the file; the odd width pads every row with 2 bytes.
    const Rgb565 rows[3][3] = {{0xF800, 0x07E0, 0x001F}, {0x0821, 0xFFFF, 0x1234}, {0xABCD, 0x0020, 0x8000}};
    Bytes file = bmpHeader(3, -3, 16);
    for (const auto& row : rows) {
        for (Rgb565 pixel : row)
            putU16(file, pixel);
        putFill(file, 2, 0);
    }
    Picture picture;
    ASSERT_TRUE(load("top_down.bmp", file, picture));
    EXPECT_EQ(pixelsOf(picture),
              (std::vector<Rgb565>{0xF800, 0x07E0, 0x001F, 0x0821, 0xFFFF, 0x1234, 0xABCD, 0x0020, 0x8000}));
}

// A paletted BMP of indexes read from a hand-made run-length coding.
Bytes runLengthBmp(int width, int height, int bitCount, const Bytes& codes)
{
    Sample palette = makeSample(1, 1, colourPalette(16));
    BmpKind kind{static_cast<uint16_t>(bitCount), bitCount == 8 ? kRle8 : kRle4};
    Bytes file = bmpOf(makeSample(width, height, palette.palette), kind);
    uint32_t offBits = file[10] | file[11] << 8;
    file.resize(offBits);
    file.insert(file.end(), codes.begin(), codes.end());
    return file;
}

TEST_F(PictureFormatsTest, RunLengthCodesJumpEndLinesAndDropWhatFallsOutside)
{
    // Codes come in pairs: a non-zero count and an index is a run; 0, 0 ends a line; 0, 1 ends the
    // picture; 0, 2, dx, dy jumps; 0, n starts n literal indexes padded to an even byte count. In
    // the first case the bottom row gets 5, 5, then a jump 0 right, 1 down puts 7 at column 2 of
    // the next row, so the bottom row ends in 0; the run of five 9s is cut to three; the literal
    // 1, 2, 3 fills the top row.
    struct Case {
        const char* what;
        int width, height, bitCount;
        Bytes codes;                   // file rows bottom-up
        std::vector<uint8_t> indexes;  // the picture top-down
    } cases[] = {
        {"8-bit: a jump leaves index 0, a run past the row's end is cut",
         3,
         4,
         8,
         {2, 5, 0, 2, 0, 1, 1, 7, 0, 0, 5, 9, 0, 0, 0, 3, 1, 2, 3, 0, 0, 1},
         {1, 2, 3, 9, 9, 9, 0, 0, 7, 5, 5, 0}},
        {"4-bit: a run alternates its two indexes, literal nibbles",
         5,
         2,
         4,
         {5, 0x12, 0, 0, 0, 3, 0x34, 0x50, 2, 0x66, 0, 1},
         {3, 4, 5, 6, 6, 1, 2, 1, 2, 1}},
        {"rows past the last one are dropped", 2, 1, 8, {2, 4, 0, 0, 2, 6, 0, 1}, {4, 4}},
    };
    // In the 4-bit case the run 5, 0x12 gives 1, 2, 1, 2, 1 on the bottom row; the literal of
    // three nibbles 3, 4, 5 and the run 2, 0x66 give the top row 3, 4, 5, 6, 6. In the last case
    // the run 2, 6 would land on a second row the 2 x 1 picture lacks, so it is dropped.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sample expected = makeSample(c.width, c.height, colourPalette(16));
        expected.indexes = c.indexes;
        Picture want;
        Picture picture;
        // The expected picture is a 24-bit BMP of the same indexes and palette, so runs and jumps
        // are checked through the same colours.
        ASSERT_TRUE(load("expected.bmp", bmp24(expected), want));
        ASSERT_TRUE(load("coded.bmp", runLengthBmp(c.width, c.height, c.bitCount, c.codes), picture));
        EXPECT_EQ(pixelsOf(picture), pixelsOf(want));
    }
}

// Each channel comes out as channel * alpha / 255, i.e. drawn on black: 200, 100, 50 at alpha 51
// gives 40, 20, 10, and white at 102 gives 102. The palette's transparency list gives alphas 51
// and 0 to entries 0 and 1 only, so entry 2 stays opaque; the 16-bit case's alpha 0x3333 is the
// same fraction as 51 of 255.
TEST_F(PictureFormatsTest, PngAlphaIsCompositedOnBlack)
{
    // One column of four pixels, so nothing is turned.
    auto rgba = [](std::vector<uint8_t> rows) {
        return pngBytes(rows, 1, 4, PngFormat{PngColour::RgbAlpha, 8, false, {}, {}});
    };
    PngFormat paletteWithAlpha{PngColour::Palette, 8, false, {200, 100, 50, 10, 20, 30, 250, 250, 250}, {51, 0}};
    PngFormat greyAlpha16{PngColour::GreyAlpha, 16, false, {}, {}};
    struct Case {
        const char* what;
        Bytes file;
        std::vector<SampleColour> colours;
    } cases[] = {
        {"RGBA",
         rgba({200, 100, 50, 255, 200, 100, 50, 51, 200, 100, 50, 0, 255, 255, 255, 102}),
         {{200, 100, 50}, {40, 20, 10}, {0, 0, 0}, {102, 102, 102}}},
        {"palette with transparency for its first entries",
         pngBytes({0, 1, 2, 0}, 1, 4, paletteWithAlpha),
         {{40, 20, 10}, {0, 0, 0}, {250, 250, 250}, {40, 20, 10}}},
        {"grey and alpha, 16-bit",
         pngBytes({200, 200, 51, 51, 100, 100, 255, 255, 255, 255, 0, 0, 0, 0, 255, 255}, 1, 4, greyAlpha16),
         {{40, 40, 40}, {100, 100, 100}, {0, 0, 0}, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Picture picture;
        ASSERT_TRUE(load("alpha.png", c.file, picture));
        ASSERT_EQ(picture.width, 1);
        ASSERT_EQ(picture.height, 4);
        for (int y = 0; y < 4; ++y)
            EXPECT_EQ(picture.pixels[y], packRgb565(c.colours[y].r, c.colours[y].g, c.colours[y].b)) << "row " << y;
    }
}

// Tries every prefix: it must load when at most the last row's padding is missing, which lastPad
// counts. Five 1-bit pixels take 1 byte, padded by 3; 4-bit rows take 3 bytes plus 1; 24-bit rows
// 15 plus 1; 32-bit, run-length coded and PNG files have none to lose. Any shorter prefix goes to
// expectBothFailCleanly.
TEST_F(PictureFormatsTest, EveryTruncationOfTheNewKindsFails)
{
    const Sample sample = makeSample(5, 3, colourPalette(16));
    struct Case {
        const char* what;
        Bytes file;
        std::size_t lastPad;  // the last row's padding, which a file may leave out
    } cases[] = {
        {"BMP 1-bit", bmpOf(makeSample(5, 3, colourPalette(2)), {1}), 3},
        {"BMP 4-bit", bmpOf(sample, {4}), 1},
        {"BMP 4-bit, run-length coded", bmpOf(sample, {4, kRle4}), 0},
        {"BMP 8-bit, run-length coded", bmpOf(sample, {8, kRle8}), 0},
        {"BMP 24-bit, top-down", bmpOf(sample, {24, 0, true}), 1},
        {"BMP 32-bit bit fields", bmpOf(sample, {32, kBitFields, false, 40, {0xFF0000, 0xFF00, 0xFF}}), 0},
        {"PNG palette", pngOf(sample, PngColour::Palette, 4, false), 0},
        {"PNG RGB 16-bit, interlaced", pngOf(sample, PngColour::Rgb, 16, true), 0},
        {"PNG grey and alpha", pngOf(makeSample(5, 3, greyPalette(8)), PngColour::GreyAlpha, 8, false), 0},
    };
    for (const Case& c : cases) {
        for (std::size_t length = 0; length <= c.file.size(); ++length) {
            SCOPED_TRACE(testing::Message() << c.what << " cut to " << length << " of " << c.file.size());
            std::string path = write("cut", Bytes(c.file.begin(), c.file.begin() + length));
            if (length + c.lastPad >= c.file.size()) {
                Picture picture;
                EXPECT_TRUE(loadPicture(picture, path, true));
            } else {
                expectBothFailCleanly(path);
            }
        }
    }
}

TEST_F(PictureFormatsTest, DamagedFilesOfTheNewKindsFailCleanly)
{
    const Sample sample = makeSample(5, 3, colourPalette(16));
    Bytes huge = bmpOf(sample, {8, kRle8});
    // Bytes 18 and 22 are the info header's width and height; the claimed size becomes 10000 x
    // 10000 while the coded data stays that of 5 x 3.
    setU32(huge, 18, 10000);
    setU32(huge, 22, 10000);
    Bytes badCrc = pngOf(sample, PngColour::Palette, 8, false);
    badCrc[23] ^= 1;  // the header's height, 3 made 2, under its checksum
    // A PNG 10001 pixels wide must be refused while the 10000-wide one is read at the end, which
    // puts the width limit between them.
    const Sample wide = makeSample(10001, 1, greyPalette(1));
    const Sample widest = makeSample(10000, 1, greyPalette(1));
    Bytes signature = pngOf(sample, PngColour::Rgb, 8, false);
    signature.resize(8);
    // Far more pixels than bytes: read through once before its pixels are kept.
    Bytes plainCut = pngOf(makeSample(2000, 2000, {{9, 9, 9}}), PngColour::Grey, 1, false);
    // Checks the encoding is under one byte per 512 pixels before the last 20 bytes are dropped
    // from its end.
    ASSERT_LT(plainCut.size() * 512, 2000u * 2000u);
    plainCut.resize(plainCut.size() - 20);
    // Bit fields must be one run of set bits (0xF0F000 is not); compression 4 with 32 bits, 8-bit
    // run-length coding in a 1-bit file and run-length rows marked top-down are refused as well.
    struct Case {
        const char* what;
        Bytes file;
    } cases[] = {
        {"bit fields not in one piece", bmpOf(sample, {32, kBitFields, false, 40, {0xF0F000, 0xFF00, 0xFF}})},
        {"32 bits of another compression", bmpOf(sample, {32, 4})},
        {"1 bit, run-length coded", bmpOf(makeSample(5, 3, colourPalette(2)), {1, kRle8})},
        {"run-length coded rows top-down", bmpOf(sample, {8, kRle8, true})},
        {"run-length coding claiming 10000 x 10000", huge},
        {"PNG whose header fails its checksum", badCrc},
        {"PNG 10001 wide", pngOf(wide, PngColour::Grey, 1, false)},
        {"PNG signature alone", signature},
        {"plain 2000 x 2000 PNG cut short", plainCut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectBothFailCleanly(write("damaged", c.file));
    }
    Picture picture;
    EXPECT_TRUE(load("widest.png", pngOf(widest, PngColour::Grey, 1, false), picture));
}

TEST_F(PictureFormatsTest, ScrambledPngBytesNeverBreakTheReader)
{
    const Bytes original = pngOf(makeSample(9, 6, colourPalette(16)), PngColour::Palette, 4, true);
    std::mt19937 random(3);
    // Each of 300 rounds, from a fixed seed, replaces 1 to 4 bytes of an interlaced 4-bit palette
    // PNG; either outcome is allowed, but a success must give a non-empty picture and a failure
    // must leave pixels null.
    for (int round = 0; round < 300; ++round) {
        Bytes file = original;
        for (int k = 0; k < 1 + round % 4; ++k)
            file[random() % file.size()] = static_cast<unsigned char>(random());
        Picture picture;
        if (load("scrambled.png", file, picture)) {
            EXPECT_GT(picture.width, 0);
            EXPECT_NE(picture.pixels, nullptr);
        } else {
            EXPECT_EQ(picture.pixels, nullptr);
        }
    }
}

// The expected colour is each stored channel times the stored black over 255. With Adobe's marker
// the file holds inverted ink, so 102 * 170 / 255 = 68; without it the file holds ink, 153, which
// is inverted to 102 first and also gives 68. YCCK must come out as the first case. Every 37th of
// the 16 x 16 pixels is checked.
TEST_F(PictureFormatsTest, CmykJpegColoursAreTheInvertedInkTimesTheInvertedBlack)
{
    // Colours in the middle of their 5-bit steps, so that the small errors of JPEG coding do not show.
    struct Case {
        const char* what;
        JpegColour colour;
        bool withoutAdobeMarker;
        uint8_t cmyk[4];
        SampleColour rgb;
    } cases[] = {
        {"Adobe CMYK, no black", JpegColour::Cmyk, false, {252, 132, 12, 255}, {252, 132, 12}},
        {"Adobe CMYK, two thirds black", JpegColour::Cmyk, false, {255, 102, 54, 170}, {170, 68, 36}},
        {"CMYK without Adobe's marker stores the ink", JpegColour::Cmyk, true, {0, 153, 201, 85}, {170, 68, 36}},
        {"YCCK", JpegColour::Ycck, false, {252, 132, 12, 255}, {252, 132, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Picture picture;
        ASSERT_TRUE(load("print.jpg", cmykJpeg(c.colour, c.cmyk, c.withoutAdobeMarker), picture));
        ASSERT_EQ(picture.width, 16);
        for (int i = 0; i < 16 * 16; i += 37)
            EXPECT_EQ(picture.pixels[i], packRgb565(c.rgb.r, c.rgb.g, c.rgb.b)) << "pixel " << i;
    }
}

// Each file goes through loadPicture, loadThumbnail and checkPictureSize; names are ignored and
// the contents decide. A read 200 x 150 picture is turned, so the thumbnail record's height is
// 200; an unreadable one leaves 0 and records exactly one unreadable message, a readable one none.
TEST_F(PictureFormatsTest, KindIsToldByTheFirstBytesWhateverTheName)
{
    // A folder named dir.bmp gives paths whose folder, not file, ends in .bmp.
    std::filesystem::create_directories(dir.path / "dir.bmp");
    const Bytes bmp = plainBmp(200, 150, 10, 20, 30);
    const Bytes jpeg = plainJpeg(200, 150, 40, 50, 60);
    const Bytes png = pngOf(makeSample(200, 150, colourPalette(16)), PngColour::Palette, 4, false);
    const Bytes text = {'n', 'o', 't', 'e', 's', '\n'};
    const Bytes empty;
    struct Case {
        const char* name;
        const Bytes& bytes;
        bool reads;
    } cases[] = {
        {"PHOTO.BMP", bmp, true},     {"Photo.Jpg", jpeg, true},   {"dir.bmp/photo.jpg", jpeg, true},
        {"dir.bmp/photo", png, true}, {"picture.jpg", png, true},  {"picture.png", bmp, true},
        {"picture.bmp", jpeg, true},  {"no_name", jpeg, true},     {"notes.png", text, false},
        {"notes.bmp", text, false},   {"empty.jpg", empty, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case, so each checks only its own messages.
        platform.fake.messages.clear();
        std::string path = write(c.name, c.bytes);
        Picture picture;
        EXPECT_EQ(loadPicture(picture, path, true), c.reads);
        Image image;
        EXPECT_EQ(loadThumbnail(image, path, true, 200, 148), c.reads);
        EXPECT_EQ(image.height, c.reads ? 200 : 0);
        EXPECT_EQ(checkPictureSize(path), c.reads);
        EXPECT_EQ(platform.fake.messages,
                  c.reads ? std::vector<std::string>{} : std::vector<std::string>{kUnreadableMessage});
    }
}

// Each kind must load at the size a JPEG of the same size does. Of these sizes only 640 x 480 is
// turned without reduction, to 480 x 640; 1600 x 1200 becomes 396 x 528. The pictures have one
// colour, so the first and last pixels must keep it exactly.
TEST_F(PictureFormatsTest, LargeBmpAndPngAreReducedLikeAJpeg)
{
    const SampleColour colour = {100, 180, 60};
    auto plainPng = [&colour](int width, int height) {
        return pngOf(makeSample(width, height, {colour}), PngColour::Palette, 1, false);
    };
    auto thirtyTwoBit = [&colour](int width, int height) { return bmpOf(makeSample(width, height, {colour}), {32}); };
    struct Case {
        int width, height;
        int loadedWidth, loadedHeight;  // after the turn, as a JPEG of that size loads
    } cases[] = {
        {641, 480, 316, 423}, {640, 481, 317, 422}, {1600, 1200, 396, 528},
        {100, 1200, 42, 504}, {1, 1200, 1, 504},    {640, 480, 480, 640},
    };
    for (const Case& c : cases) {
        struct Kind {
            const char* what;
            Bytes file;
        } kinds[] = {
            {"BMP 24-bit", plainBmp(c.width, c.height, colour.r, colour.g, colour.b)},
            {"BMP 32-bit", thirtyTwoBit(c.width, c.height)},
            {"PNG", plainPng(c.width, c.height)},
        };
        for (const Kind& k : kinds) {
            SCOPED_TRACE(testing::Message() << k.what << " " << c.width << "x" << c.height);
            Picture picture;
            ASSERT_TRUE(load("large", k.file, picture));
            EXPECT_EQ(picture.width, c.loadedWidth);
            EXPECT_EQ(picture.height, c.loadedHeight);
            std::size_t last = static_cast<std::size_t>(c.loadedWidth) * c.loadedHeight - 1;
            EXPECT_EQ(picture.pixels[0], packRgb565(colour.r, colour.g, colour.b));
            EXPECT_EQ(picture.pixels[last], packRgb565(colour.r, colour.g, colour.b));
        }
    }
    // A 16-bit picture is reduced from its own pixels.
    Bytes sixteenBit = bmpHeader(800, 600, 16);
    for (int i = 0; i < 800 * 600; ++i)
        putU16(sixteenBit, 0xA554);
    Picture picture;
    ASSERT_TRUE(load("large16.bmp", sixteenBit, picture));
    EXPECT_EQ(picture.width, 342);
    EXPECT_EQ(picture.height, 456);
    EXPECT_EQ(picture.pixels[1000], 0xA554);
}

// After the turn the left half (x < 640, grey 124) becomes the bottom 256 rows and the right half
// the top; exact colours on rows 255 and 256 show that no target pixel mixes the two.
TEST_F(PictureFormatsTest, ReducedBmpAndPngKeepTheirHalvesApart)
{
    // 1280 x 960 at scale 40 is 512 x 384: every target pixel covers 2.5 source pixels, and the middle of
    // the picture falls between two of them.
    Sample halves = makeSample(1280, 960, {{124, 124, 124}, {36, 36, 36}});
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 1280; ++x)
            halves.indexes[y * 1280 + x] = x < 640 ? 0 : 1;
    for (const Bytes& file : {bmp24(halves), pngOf(halves, PngColour::Palette, 1, false)}) {
        Picture picture;
        ASSERT_TRUE(load("halves", file, picture));
        ASSERT_EQ(picture.width, 384);
        ASSERT_EQ(picture.height, 512);
        for (int y = 0; y < 512; ++y) {
            Rgb565 expected = y < 256 ? packRgb565(36, 36, 36) : packRgb565(124, 124, 124);
            for (int x = 0; x < 384; x += 7)
                ASSERT_EQ(picture.pixels[y * 384 + x], expected) << x << "," << y;
        }
    }
}

// Columns alternately black and white.
Bytes stripedJpeg(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> grey(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < grey.size(); ++i)
        grey[i] = i % width % 2 == 0 ? 0 : 255;
    std::vector<uint8_t> file = encodeJpeg(grey.data(), width, height, JpegColour::Grey, 95, false);
    return Bytes(file.begin(), file.end());
}

// Thumbnails are 148 x 200 after the turn. A pixel counts as a stripe when its 5-bit red is at
// most 2 or at least 29; the 640 x 480 JPEG must give stripes everywhere, the 2400 x 1800 one
// nowhere.
TEST_F(PictureFormatsTest, ThumbnailOfALargeJpegComesFromASmallerDecode)
{
    struct Case {
        uint32_t width, height;
        bool fits;  // decoded whole: every sample is a black or white stripe
    } cases[] = {{640, 480, true}, {2400, 1800, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Image image;
        ASSERT_TRUE(loadThumbnail(image, write("stripes.jpg", stripedJpeg(c.width, c.height)), true, 200, 148));
        // The record holds the turned size: the source's width and height swapped.
        EXPECT_EQ(image.width, c.height);
        EXPECT_EQ(image.height, c.width);
        ASSERT_EQ(image.thumbWidth, 148);
        ASSERT_EQ(image.thumbHeight, 200);
        int stripes = 0;
        for (int i = 0; i < 148 * 200; ++i) {
            int red = image.thumbnail[i] >> 11;
            stripes += red <= 2 || red >= 29 ? 1 : 0;
        }
        // Decoded at an eighth, eight stripes are averaged into every pixel: grey.
        EXPECT_EQ(stripes, c.fits ? 148 * 200 : 0);
    }
}

}  // namespace
