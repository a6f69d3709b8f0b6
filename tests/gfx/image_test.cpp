// The game's own artwork: 16-bit bitmaps, bitmaps with an alpha plane and figure masks, and damaged files.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "gfx/Image.h"
#include "gfx/Mask.h"
#include "support/BmpBuilder.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

namespace {

// Points the faked executable path into the temporary folder; each test writes its files there and
// then hands the loaders bare names such as "asset.bmp".
struct AssetTest : ::testing::Test {
    ScopedFakePlatform platform;
    TempDir dir;
    void SetUp() override { platform.fake.exePath = dir.file("kestrelon"); }
};

// A distinct value for every pixel, so a misplaced row or column shows.
Rgb565 pixelValue(int x, int y)
{
    // Rows step by 0x1000 and columns by 0x11, so (0, 0) is 0x1011 and (2, 1) is 0x2033;
    // neighbouring rows and columns always differ, so a pixel read from the wrong place shows.
    return static_cast<Rgb565>(0x1000 * (y + 1) + 0x11 * (x + 1));
}

// Rows go into the file from y = 0 on and are expected at the same index in image.pixels, so the
// loader must keep the file's row order and not flip it. Filler bytes of 0xEE sit in the gap and
// in the row padding, where any of them read as pixels gives a wrong value.
TEST_F(AssetTest, BmpRowsKeepTheirFileOrderAndSkipPaddingAndHeaderBytes)
{
    // Half sizes round down; the bottom row lies on row 639 of the buffer.
    struct Case {
        int width, height;
        uint32_t offBits;
        // halfWidth and halfHeight are the sizes halved and rounded down (5 gives 2, 1 gives 0);
        // originY is 640 - height, e.g. 637 for a height of 3.
        int halfWidth, halfHeight, originY;
    } cases[] = {
        {3, 2, 66, 1, 1, 638},  // bit-fields header: 12 bytes skipped, rows of 6 bytes and 2 pad bytes
        {2, 2, 54, 1, 1, 638},  // even width: no padding
        {1, 3, 54, 0, 1, 637},
        {5, 100, 70, 2, 50, 540},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.offBits);
        Bytes file = bmpHeader(c.width, c.height, 16, c.offBits);
        // Fills offBits - 54 bytes between the 54-byte header and the pixels, so pixels taken from
        // 54 instead of offBits come out wrong.
        putFill(file, c.offBits - 54, 0xEE);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x)
                putU16(file, pixelValue(x, y));
            // A 16-bit row of odd width is 2 bytes short of a multiple of four, so 2 pad bytes
            // follow each such row.
            if (c.width % 2 != 0)
                putFill(file, 2, 0xEE);
        }
        dir.write("asset.bmp", file);
        Image image;
        ASSERT_TRUE(loadBmp(image, "asset.bmp"));
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        EXPECT_EQ(image.halfWidth, c.halfWidth);
        EXPECT_EQ(image.halfHeight, c.halfHeight);
        EXPECT_EQ(image.originX, 0);
        EXPECT_EQ(image.originY, c.originY);
        // A plain BMP carries no alpha plane, so the loader leaves alpha unset.
        EXPECT_EQ(image.alpha, nullptr);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(image.pixels[y * c.width + x], pixelValue(x, y)) << x << "," << y;
    }
}

// In a .bmpa file the rows carry no padding, and the alpha plane, one byte per pixel, begins at
// the first multiple of four at or after the pixel block's end, offBits + width * height * 2: 66 +
// 24 = 90 rounds up to 92, while 56 + 8 = 64 needs no gap.
TEST_F(AssetTest, BmpaAlphaPlaneStartsAtTheNextMultipleOfFour)
{
    struct Case {
        int width, height;
        uint32_t offBits;
        std::size_t alphaOffset;
        int originY;
    } cases[] = {
        {4, 3, 66, 92, 637},  // pixel block ends at 90
        {4, 3, 54, 80, 637},  // ends at 78
        {2, 2, 66, 76, 638},  // ends at 74
        {2, 2, 56, 64, 638},  // ends at 64: no gap
        {3, 1, 54, 60, 639},  // odd width: rows carry no padding in this format; ends at 60
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.offBits);
        Bytes file = bmpHeader(c.width, c.height, 16, c.offBits);
        putFill(file, c.offBits - 54, 0xEE);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                putU16(file, pixelValue(x, y));
        // After the header, gap and pixels, file.size() is the pixel block's end, so this filler
        // reaches exactly alphaOffset.
        putFill(file, c.alphaOffset - file.size(), 0xEE);
        for (int i = 0; i < c.width * c.height; ++i)
            file.push_back(static_cast<unsigned char>(i * 17 + 1));
        dir.write("asset.bmpa", file);
        Image image;
        ASSERT_TRUE(loadBmpa(image, "asset.bmpa"));
        ASSERT_EQ(image.width, c.width);
        ASSERT_EQ(image.height, c.height);
        EXPECT_EQ(image.originY, c.originY);
        for (int i = 0; i < c.width * c.height; ++i) {
            EXPECT_EQ(image.pixels[i], pixelValue(i % c.width, i / c.width));
            EXPECT_EQ(image.alpha[i], static_cast<uint8_t>(i * 17 + 1)) << i;
        }
    }
}

// A mask file is a width and a height as 16-bit little-endian values followed by width * height
// coverage bytes; 5 x 2 gives half sizes 2 and 1 and coverage 0, 25, ..., 225.
TEST_F(AssetTest, MaskReadsItsSizeAndCoverageRows)
{
    Bytes file = {5, 0, 2, 0};
    for (int i = 0; i < 10; ++i)
        file.push_back(static_cast<unsigned char>(i * 25));
    dir.write("mask_star.bmpa", file);
    Mask mask;
    ASSERT_TRUE(loadMask(mask, "mask_star.bmpa"));
    EXPECT_EQ(mask.width, 5);
    EXPECT_EQ(mask.height, 2);
    EXPECT_EQ(mask.halfWidth, 2);
    EXPECT_EQ(mask.halfHeight, 1);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(mask.coverage[i], i * 25);
}

// A fresh Image sits at origin (0, 640). releaseImage is called twice: the second call on already
// freed buffers must still leave pixels, alpha and thumbnail null, and neither call touches width
// or height.
TEST(ImageRecord, StartsAtTheBottomRowAndReleaseKeepsSizes)
{
    Image image;
    EXPECT_EQ(image.originY, 640);
    EXPECT_EQ(image.originX, 0);
    image.width = 4;
    image.height = 2;
    image.pixels = std::make_unique<Rgb565[]>(8);
    image.alpha = std::make_unique<uint8_t[]>(8);
    image.thumbnail = std::make_unique<Rgb565[]>(1);
    releaseImage(image);
    releaseImage(image);
    EXPECT_EQ(image.pixels, nullptr);
    EXPECT_EQ(image.alpha, nullptr);
    EXPECT_EQ(image.thumbnail, nullptr);
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.height, 2);
}

enum class Reader { Bmp, Bmpa, Mask };

const char* readerName(Reader reader)
{
    // Short name of the reader for SCOPED_TRACE messages.
    return reader == Reader::Bmp ? "bmp" : reader == Reader::Bmpa ? "bmpa" : "mask";
}

// Loads with one reader; `empty` tells whether the record was left exactly as constructed.
struct Outcome {
    bool loaded;
    // True only when every field load() checks still holds its default.
    bool empty;
};

// Each call builds a fresh record, so fields set before a failure are caught. For an Image, empty
// also needs originY still at 640, which catches a loader that sets the origin and then gives up.
Outcome load(Reader reader, const std::string& name)
{
    if (reader == Reader::Mask) {
        Mask mask;
        bool loaded = loadMask(mask, name);
        return {loaded, mask.coverage == nullptr && mask.width == 0 && mask.height == 0};
    }
    Image image;
    bool loaded = reader == Reader::Bmp ? loadBmp(image, name) : loadBmpa(image, name);
    return {loaded, image.pixels == nullptr && image.alpha == nullptr && image.width == 0 && image.height == 0
                        && image.originY == 640};
}

// A valid file of each reader and the length below which it cannot be read: a 16-bit BMP may lack the
// padding after its last row.
struct ValidFile {
    Reader reader;
    Bytes bytes;
    // The shortest prefix that must still load.
    std::size_t needed;
};

// The BMP is 3 x 2 at offBits 66: 12 gap bytes and two 8-byte rows (6 pixel bytes, 2 pad); its
// last 2 pad bytes may be missing, hence size - 2. The .bmpa is 4 x 3 at 66: 12 gap bytes, 24
// pixel bytes, 2 bytes up to offset 92 and 12 alpha bytes, all needed. The mask is a 4-byte header
// and 10 coverage bytes.
std::vector<ValidFile> validFiles()
{
    Bytes bmp = bmpHeader(3, 2, 16, 66);
    putFill(bmp, 12 + 2 * 8, 0x5A);
    Bytes bmpa = bmpHeader(4, 3, 16, 66);
    putFill(bmpa, 12 + 24 + 2 + 12, 0x5A);
    Bytes mask = {5, 0, 2, 0};
    putFill(mask, 10, 0x5A);
    return {{Reader::Bmp, bmp, bmp.size() - 2}, {Reader::Bmpa, bmpa, bmpa.size()}, {Reader::Mask, mask, mask.size()}};
}

// Tries every prefix of each valid file, from 0 bytes to the whole: exactly the prefixes of at
// least `needed` bytes must load, and each refused one must leave the record as constructed.
TEST_F(AssetTest, EveryTruncationShortOfThePixelsFailsCleanly)
{
    for (const ValidFile& valid : validFiles()) {
        for (std::size_t length = 0; length <= valid.bytes.size(); ++length) {
            SCOPED_TRACE(testing::Message() << readerName(valid.reader) << " cut to " << length);
            dir.write("cut.bmpa", Bytes(valid.bytes.begin(), valid.bytes.begin() + length));
            Outcome outcome = load(valid.reader, "cut.bmpa");
            EXPECT_EQ(outcome.loaded, length >= valid.needed);
            EXPECT_TRUE(outcome.loaded || outcome.empty);
        }
    }
}

TEST_F(AssetTest, HeadersTheFileCannotBackFailCleanly)
{
    // Writes a header with the given fields followed by dataBytes of 0x5A, so each case can claim
    // what the body does not hold.
    auto asset = [](int32_t width, int32_t height, uint16_t bitCount, uint32_t offBits, std::size_t dataBytes) {
        Bytes file = bmpHeader(width, height, bitCount, offBits);
        putFill(file, dataBytes, 0x5A);
        return file;
    };
    // Width 65536 keeps 0 in its low 16 bits; height -4 marks a top-down BMP, refused for assets;
    // the short alpha plane at offBits 54 needs 24 pixel bytes, 2 gap bytes and 12 alpha bytes but
    // gets 11; mask bytes 0x60, 0xEA give 60000 in each 16-bit size; the last mask claims 3 x 3 =
    // 9 coverage bytes but holds 8.
    struct Case {
        const char* what;
        Reader reader;
        Bytes bytes;
    } cases[] = {
        {"empty file", Reader::Bmp, {}},
        {"zero width", Reader::Bmp, asset(0, 4, 16, 54, 64)},
        {"zero height", Reader::Bmpa, asset(4, 0, 16, 54, 64)},
        {"width 65536 keeps low bits 0", Reader::Bmp, asset(65536, 2, 16, 54, 64)},
        {"60000 x 60000 in a small file", Reader::Bmp, asset(60000, 60000, 16, 54, 4096)},
        {"60000 x 60000 in a small file", Reader::Bmpa, asset(60000, 60000, 16, 54, 4096)},
        {"top-down height", Reader::Bmp, asset(4, -4, 16, 54, 64)},
        {"offset past the end", Reader::Bmp, asset(2, 2, 16, 100000, 16)},
        {"offset past the end", Reader::Bmpa, asset(2, 2, 16, 0xFFFFFFFF, 16)},
        {"offset inside the headers", Reader::Bmp, asset(2, 2, 16, 10, 16)},
        {"24-bit asset", Reader::Bmp, asset(2, 2, 24, 54, 16)},
        {"8-bit asset", Reader::Bmpa, asset(2, 2, 8, 54, 16)},
        {"alpha plane one byte short", Reader::Bmpa, asset(4, 3, 16, 54, 24 + 2 + 11)},
        {"mask of size 0", Reader::Mask, {0, 0, 0, 0, 1, 2, 3}},
        {"mask 60000 x 60000 in a small file", Reader::Mask, {0x60, 0xEA, 0x60, 0xEA, 1, 2, 3}},
        {"mask short of its size", Reader::Mask, {3, 0, 3, 0, 1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << readerName(c.reader) << ": " << c.what);
        dir.write("bad.bmpa", c.bytes);
        Outcome outcome = load(c.reader, "bad.bmpa");
        EXPECT_FALSE(outcome.loaded);
        EXPECT_TRUE(outcome.empty);
    }
}

TEST_F(AssetTest, MissingAndRandomFilesFailCleanly)
{
    // A fixed seed makes the 200 rounds per reader repeat between runs.
    std::mt19937 random(12345);
    for (Reader reader : {Reader::Bmp, Reader::Bmpa, Reader::Mask}) {
        SCOPED_TRACE(readerName(reader));
        EXPECT_FALSE(load(reader, "missing.bmpa").loaded);
        EXPECT_TRUE(load(reader, "missing.bmpa").empty);
        // Files are 0 to 299 random bytes; the only demand is that each load either succeeds or
        // leaves the record as constructed.
        for (int round = 0; round < 200; ++round) {
            Bytes bytes(random() % 300);
            for (unsigned char& byte : bytes)
                byte = static_cast<unsigned char>(random());
            // Half of the files get a plausible 16-bit header, so the size checks are reached.
            if (round % 2 == 0 && bytes.size() >= 54) {
                // Width and height below 40 and offBits from 54 to 117, so many headers pass the
                // first checks and reach the size checks.
                Bytes header = bmpHeader(random() % 40, random() % 40, 16, 54 + random() % 64);
                std::copy(header.begin(), header.end(), bytes.begin());
            }
            dir.write("noise.bmpa", bytes);
            Outcome outcome = load(reader, "noise.bmpa");
            EXPECT_TRUE(outcome.loaded || outcome.empty);
        }
    }
}

}  // namespace
