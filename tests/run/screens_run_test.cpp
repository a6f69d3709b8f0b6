// Whole runs through the options and help screens: settings and scroll positions that outlast leaving the
// screen, and Flip Screen turning both the picture and the stylus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/HeadlessRun.h"

namespace {

// Every run starts with this: it waits two frames, taps the middle to end the intro, waits again
// and checks that the main menu is shown.
const std::string kToMenu = "frames 2\ntap 320 240\nframes 2\nexpect-state menu\n";
// View points of the controls while the screen is upright.
const std::string kOptions = "tap 100 390\n";
const std::string kHelp = "tap 353 270\n";
const std::string kBack = "tap 320 450\n";
// Once this tap turns Flip Screen on, later taps must use the Turned points until Flip Screen is
// turned off again.
const std::string kFlipBox = "tap 417 168\n";
const std::string kRedefine = "tap 300 360\n";
// The same controls where the turned screen shows them.
const std::string kOptionsTurned = "tap 540 86\n";
const std::string kBackTurned = "tap 320 28\n";
// The upright point turned about the screen's centre: 639 - 417 = 222 and 479 - 168 = 311.
const std::string kFlipBoxTurned = "tap 222 311\n";

// A 14-byte file header plus a 40-byte info header; 640 pixels of 3 bytes make 1920-byte rows,
// which need no padding.
constexpr std::size_t kBmpHeaderBytes = 54;

// A 24-bit 640 x 480 screenshot turned by 180 degrees: its pixels in reverse order.
std::vector<unsigned char> halfTurned(const std::vector<unsigned char>& bmp)
{
    // The header is kept as it is, so the turned picture keeps the same size fields.
    std::vector<unsigned char> turned(bmp.begin(), bmp.begin() + kBmpHeaderBytes);
    // This walks down from the end one whole pixel at a time, keeping each pixel's byte order.
    // With 6 pixel bytes after the header, i = 60 copies bytes 57..59, i = 57 copies 54..56, and i
    // = 54 stops the loop.
    for (std::size_t i = bmp.size(); i >= kBmpHeaderBytes + 3; i -= 3)
        turned.insert(turned.end(), bmp.begin() + static_cast<std::ptrdiff_t>(i - 3),
                      bmp.begin() + static_cast<std::ptrdiff_t>(i));
    return turned;
}

// Volume, Flip Screen and a redefined key are changed on the options screen, and must still be
// there after leaving the screen and coming back.
TEST(ScreensRun, OptionsLastAcrossScreens)
{
    TempDir dir;
    // The blinking text changes every 20 frames of this screen: both pictures come 10 frames after a change.
    RunResult run =
        runScript(dir, kToMenu + kOptions + "frames 1\nexpect-state options\nscreenshot fresh.bmp\n"
                           + "down 575 96   # the loud end of the slider, held for 5 frames\n" + "frames 5\nup 575 96\n"
                           + kRedefine + "key 112\n" + kFlipBox + "frames 4\nscreenshot changed.bmp\n" + kBackTurned
                           + "frames 2\nexpect-state menu\n" + kOptionsTurned
                           + "frames 40\nexpect-state options\nscreenshot again.bmp\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::vector<unsigned char> changed = readFileBytes(dir.file("changed.bmp"));
    // The first picture must differ from the changed one, or the later equality would prove
    // nothing.
    EXPECT_FALSE(readFileBytes(dir.file("fresh.bmp")) == changed);
    EXPECT_TRUE(readFileBytes(dir.file("again.bmp")) == changed) << "volume, Flip Screen and the key name kept";
}

TEST(ScreensRun, FlipScreenTurnsThePictureAndTheStylusAlike)
{
    TempDir dir;
    RunResult run =
        runScript(dir, kToMenu + "screenshot upright.bmp\n" + kOptions + "frames 1\n" + kFlipBox + "frames 1\n"
                           + kBackTurned + "frames 2\nexpect-state menu\n" + "screenshot turned.bmp\n" + kOptionsTurned
                           + "frames 1\nexpect-state options\n" + kFlipBoxTurned + "frames 1\n" + kBack
                           + "frames 2\nexpect-state menu\nscreenshot upright-again.bmp\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::vector<unsigned char> upright = readFileBytes(dir.file("upright.bmp"));
    // This size, 54 + 640 * 480 * 3 = 921654 bytes, is what halfTurned expects.
    ASSERT_EQ(upright.size(), kBmpHeaderBytes + 640u * 480u * 3u);
    EXPECT_TRUE(readFileBytes(dir.file("turned.bmp")) == halfTurned(upright));
    // Turning Flip Screen off through its turned point brings back the very first picture.
    EXPECT_TRUE(readFileBytes(dir.file("upright-again.bmp")) == upright);
}

TEST(ScreensRun, HelpKeepsItsScrollPositionAcrossScreens)
{
    TempDir dir;
    RunResult run = runScript(dir, kToMenu + kHelp + "frames 1\nexpect-state help\nscreenshot top.bmp\n"
                                       + "down 617 454   # the down arrow, held for 10 lines\n"
                                       + "frames 10\nup 617 454\nscreenshot scrolled.bmp\n" + kBack
                                       + "frames 2\nexpect-state menu\n" + kHelp
                                       + "frames 1\nexpect-state help\nscreenshot again.bmp\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::vector<unsigned char> scrolled = readFileBytes(dir.file("scrolled.bmp"));
    EXPECT_FALSE(readFileBytes(dir.file("top.bmp")) == scrolled);
    // The help screen opens where it was left, not at the top.
    EXPECT_TRUE(readFileBytes(dir.file("again.bmp")) == scrolled);
}

TEST(ScreensRun, HelpScrolledByKeysAndTheWheelShowsWhatTheArrowShowsAndCtrlQEndsTheRun)
{
    TempDir dir;
    // Each way of scrolling starts from Home, so it begins at the same top position as the arrow
    // did.
    RunResult run =
        runScript(dir, kToMenu + kHelp + "frames 1\nexpect-state help\n"
                           + "down 617 454   # the down arrow, held for 10 lines\n" + "frames 10\nup 617 454\n"
                           + "screenshot arrow.bmp\n" + "key 36   # Home\nkey 34   # Page Down\nkey down\nframes 1\n"
                           + "screenshot keys.bmp\n" + "key 36\nwheel -3\nkey down\nframes 1\n"
                           + "screenshot wheel.bmp\n" + "key 81 ctrl\nframes 100\nexpect-state menu\n");
    // This is EXPECT rather than ASSERT, so the screenshots are still compared after a failed
    // exit.
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<unsigned char> arrow = readFileBytes(dir.file("arrow.bmp"));
    EXPECT_TRUE(readFileBytes(dir.file("keys.bmp")) == arrow);
    EXPECT_TRUE(readFileBytes(dir.file("wheel.bmp")) == arrow);
    // If Ctrl+Q did not end the run, the script goes on to check for the menu while the help
    // screen is still showing. That failed check puts "expect-state" into the errors.
    EXPECT_EQ(run.errors.find("expect-state"), std::string::npos) << "Ctrl+Q ended the run before the script did";
}

}  // namespace
