// Presentation of the back buffer: whole, turned, by band, and the screenshot file.
#include <gtest/gtest.h>

#include <filesystem>

#include "gfx/Display.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

namespace {

// Installs the fake platform for the fixture's lifetime and opens the display on it; the back
// buffer is filled with i * 7 + 1 so that neighbouring pixels differ.
struct DisplayTest : ::testing::Test {
    ScopedFakePlatform platform;
    FakePlatform& fake = platform.fake;
    Display d;

    void SetUp() override
    {
        ASSERT_TRUE(openDisplay(d));
        refreshFramePointer(d);
        ASSERT_NE(d.framePointer, nullptr);
        for (int i = 0; i < kBufferPixels; ++i)
            d.backBuffer[i] = static_cast<Rgb565>(i * 7 + 1);
    }
    void TearDown() override { closeDisplay(d); }
    // Reads the fake device frame, which has the buffer's own 480-pixel row layout.
    uint16_t device(int x, int y) const { return fake.frame[y * kBufferWidth + x]; }
};

TEST_F(DisplayTest, FlippedPresentationTurnsTheFrame)
{
    // flip 1 turns the frame half a turn: buffer pixel (x, y) lands at (479 - x, 639 - y).
    d.flip = 1;
    presentDisplay(d);
    EXPECT_EQ(device(479, 639), d.backBuffer[0]);
    EXPECT_EQ(device(0, 0), d.backBuffer[kBufferPixels - 1]);
    EXPECT_EQ(device(479 - 10, 639 - 20), d.backBuffer[20 * 480 + 10]);
}

TEST_F(DisplayTest, BandCopiesOnlyItsColumnsOnce)
{
    // 356 bytes are 178 pixels, so only columns 56 to 233 are copied, and the rest of the device
    // frame keeps 0.
    setBand(d, 0, 56, 356, 640);
    presentDisplay(d);
    for (int y : {0, 320, 639}) {
        EXPECT_EQ(device(55, y), 0);
        EXPECT_EQ(device(56, y), d.backBuffer[y * 480 + 56]);
        EXPECT_EQ(device(233, y), d.backBuffer[y * 480 + 233]);
        EXPECT_EQ(device(234, y), 0);
    }
    // Presenting consumes the band, so the next present copies the whole frame.
    EXPECT_EQ(d.bandPending, 0);
    presentDisplay(d);
    EXPECT_EQ(device(479, 639), d.backBuffer[kBufferPixels - 1]);
}

TEST_F(DisplayTest, FlippedPresentationLeavesTheBandPending)
{
    // When flipped, the whole turned frame is sent and the band stays pending.
    setBand(d, 10, 10, 20, 20);
    d.flip = 1;
    presentDisplay(d);
    EXPECT_EQ(d.bandPending, 1);
    EXPECT_EQ(device(0, 0), d.backBuffer[kBufferPixels - 1]);
}

TEST(SetBand, NeverReachesOutsideTheBuffer)
{
    struct Case {
        int16_t top, left;
        uint16_t bytes, rows;
        uint16_t wantTop, wantLeft, wantBytes, wantRows;
    } cases[] = {
        {0, -5, 100, 10, 0, 0, 100, 10},   {600, 0, 960, 100, 600, 0, 960, 40}, {0, 0, 960, 640, 0, 0, 960, 640},
        {-3, 400, 400, 5, 0, 400, 160, 5}, {700, 500, 10, 10, 639, 479, 2, 1},  {100, 56, 356, 200, 100, 56, 356, 200},
    };
    for (const Case& c : cases) {
        Display d;
        setBand(d, c.top, c.left, c.bytes, c.rows);
        EXPECT_EQ(d.bandTop, c.wantTop);
        EXPECT_EQ(d.bandLeft, c.wantLeft);
        EXPECT_EQ(d.bandBytes, c.wantBytes);
        EXPECT_EQ(d.bandRows, c.wantRows);
        EXPECT_EQ(d.bandPending, 1);
        // The band's last byte never lies past 614400, the 480 x 640 x 2 bytes of the frame.
        EXPECT_LE(d.bandTop * 960 + d.bandLeft * 2 + (d.bandRows - 1) * 960 + d.bandBytes, 614400);
    }
}

TEST_F(DisplayTest, ScreenshotsAreNumberedBitFieldBitmapsOfTheBuffer)
{
    TempDir dir;
    auto previous = std::filesystem::current_path();
    // Screenshots are written to the current directory, so the test switches to the temporary one
    // and switches back before reading.
    std::filesystem::current_path(dir.path);
    d.screenshotRequested = 1;
    presentDisplay(d);
    d.screenshotRequested = 1;
    d.framePointer = nullptr;  // a lost frame still writes its screenshot
    presentDisplay(d);
    std::filesystem::current_path(previous);

    auto first = readFileBytes(dir.file("screen270.bmp"));
    // 70 header bytes plus 614400 pixel bytes.
    ASSERT_EQ(first.size(), 614470u);
    EXPECT_EQ(readFileBytes(dir.file("screen271.bmp")).size(), 614470u);
    auto u32 = [&](int o) { return first[o] | first[o + 1] << 8 | first[o + 2] << 16 | uint32_t(first[o + 3]) << 24; };
    auto u16 = [&](int o) { return first[o] | first[o + 1] << 8; };
    EXPECT_EQ(first[0], 'B');
    EXPECT_EQ(first[1], 'M');
    struct Field {
        int offset, size;
        uint32_t value;
    } fields[] = {{2, 4, 614470}, {6, 4, 0},   {10, 4, 70},     {14, 4, 56},     {18, 4, 480},  {22, 4, 640},
                  {26, 2, 1},     {28, 2, 16}, {30, 4, 3},      {34, 4, 614400}, {38, 4, 2834}, {42, 4, 2834},
                  {46, 4, 0},     {50, 4, 0},  {54, 4, 0xF800}, {58, 4, 0x07E0}, {62, 4, 0x1F}, {66, 4, 0}};
    for (const Field& f : fields)
        EXPECT_EQ(f.size == 4 ? u32(f.offset) : uint32_t(u16(f.offset)), f.value) << "offset " << f.offset;
    // The pixel data starts at byte 70, in the buffer's own order.
    for (int i : {0, 1, 479, 480, kBufferPixels - 1})
        EXPECT_EQ(u16(70 + 2 * i), d.backBuffer[i]) << "pixel " << i;
    // Each shot takes the next number, so screen270 and screen271 leave the counter at 272.
    EXPECT_EQ(d.screenshotCounter, 272);
}

}  // namespace
