// The desktop platform's own rules: the landscape view, keys, volume, dialogs and the single instance.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/DesktopDialogs.h"
#include "platform/DesktopKeys.h"
#include "platform/DesktopPlatform.h"
#include "platform/LandscapeView.h"
#include "platform/SampleVolume.h"
#include "platform/SingleInstance.h"
#include "support/HeadlessRun.h"
#include "support/SdlKeyCodes.h"
#include "support/TempDir.h"

namespace {

TEST(LandscapeView, DeviceCornersLandWhereThePlayerSeesThem)
{
    struct Case {
        int deviceX, deviceY, viewX, viewY;
    };
    // The cases trace the rotation: device (x, y) appears at view (639 - y, x), so device (10, 20)
    // lands at view (619, 10).
    const Case cases[] = {
        {0, 0, 639, 0},  // the device's top-left is the view's top-right
        {479, 0, 639, 479}, {0, 639, 0, 0}, {479, 639, 0, 479}, {10, 20, 619, 10},
    };
    std::vector<uint16_t> device(kDeviceWidth * kDeviceHeight, 0);
    for (size_t i = 0; i < std::size(cases); ++i)
        device[cases[i].deviceY * kDeviceWidth + cases[i].deviceX] = static_cast<uint16_t>(i + 1);
    // The view starts at 0xFFFF everywhere, so any view pixel the conversion never wrote would be
    // counted as marked and break the count.
    std::vector<uint16_t> view(kViewWidth * kViewHeight, 0xFFFF);
    deviceToLandscape(device.data(), view.data());
    int marked = 0;
    for (uint16_t pixel : view)
        marked += pixel != 0 ? 1 : 0;
    EXPECT_EQ(marked, static_cast<int>(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(view[cases[i].viewY * kViewWidth + cases[i].viewX], i + 1) << "case " << i;
}

TEST(LandscapeView, ViewPointsMapToDevicePointsAndClampAtTheEdges)
{
    struct Case {
        int viewX, viewY, deviceX, deviceY;
    };
    // The cases trace the inverse mapping: device x is view y and device y is 639 - view x, each
    // clamped to the device. View (-5, 240) gives 644, which clamps to 639; view (320, 480) gives
    // device x 480, which clamps to 479.
    const Case cases[] = {
        {0, 0, 0, 639},     {639, 0, 0, 0},       {0, 479, 479, 639},
        {639, 479, 479, 0}, {100, 200, 200, 539}, {-5, 240, 240, 639},  // a black bar left of the view
        {700, 240, 240, 0},                                             // right of it
        {320, -1, 0, 319},  {320, 480, 479, 319},
    };
    for (const Case& c : cases) {
        DevicePoint p = viewToDevice(c.viewX, c.viewY);
        EXPECT_EQ(p.x, c.deviceX) << c.viewX << "," << c.viewY;
        EXPECT_EQ(p.y, c.deviceY) << c.viewX << "," << c.viewY;
    }
}

TEST(LandscapeView, StylusLandsOnThePixelThePlayerSees)
{
    // The steps of 37 and 41 sample the view sparsely, yet still reach points near each of its
    // edges.
    for (int y = 0; y < kViewHeight; y += 37) {
        for (int x = 0; x < kViewWidth; x += 41) {
            // The buffers are built anew for each point, so exactly one device pixel is set.
            std::vector<uint16_t> device(kDeviceWidth * kDeviceHeight, 0);
            DevicePoint p = viewToDevice(x, y);
            device[p.y * kDeviceWidth + p.x] = 1;
            std::vector<uint16_t> view(kViewWidth * kViewHeight, 0);
            deviceToLandscape(device.data(), view.data());
            // ASSERT stops at the first point that misses, rather than reporting every sampled
            // point after it.
            ASSERT_EQ(view[y * kViewWidth + x], 1) << x << "," << y;
        }
    }
}

TEST(LandscapeView, WindowScaleIsTheLargestWholeMultipleThatFits)
{
    struct Case {
        int width, height, scale;
    };
    // The scale is the largest whole number s with 640 × s fitting the width and 480 × s fitting
    // the height, and it is never below 1. For 1920×1053 the width allows 3 but the height only 2,
    // so the scale is 2; 0×0 still gives 1.
    const Case cases[] = {
        {640, 480, 1},   {1279, 959, 1}, {1280, 960, 2}, {1920, 1053, 2}, {2560, 1000, 2},
        {3840, 2160, 4}, {1280, 959, 1}, {800, 300, 1},  {0, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(viewScaleFor(c.width, c.height), c.scale) << c.width << "x" << c.height;
}

TEST(DesktopKeys, KeysBecomeTheHandheldsKeyCodes)
{
    struct Case {
        int32_t sdlKey, virtualKey;
    };
    // Letters arrive lower-case but give the upper-case character code, as 'm' gives 'M' and 'p'
    // gives 80. A result of -1 means the key has no handheld key, as for key 0.
    const Case cases[] = {
        {'a', kKeyLetterA},
        {'m', 'M'},
        {'z', kKeyLetterZ},
        {'0', kKeyDigit0},
        {'9', kKeyDigit9},
        {usbKey(80), kKeyLeft},
        {usbKey(82), kKeyUp},
        {usbKey(79), kKeyRight},
        {usbKey(81), kKeyDown},
        {'\r', kKeyCentral},
        {' ', kKeyCentral},
        {usbKey(88), kKeyCentral},  // Return, Space, keypad Enter
        {usbKey(58), kKeyF1},
        {usbKey(67), kKeyF1 + 9},
        {usbKey(69), kKeyF12},  // F1, F10, F12
        {usbKey(66), -1},       // F9 and F11 belong to the window
        {usbKey(68), -1},
        {27, kKeyEscape},
        {'\t', kKeyTab},
        {'\b', kKeyBackspace},
        {127, kKeyDelete},
        {usbKey(74), kKeyHome},
        {usbKey(77), kKeyEnd},
        {usbKey(75), kKeyPageUp},
        {usbKey(78), kKeyPageDown},
        {usbKey(98), kKeyPad0},
        {usbKey(89), kKeyPad1},
        {usbKey(97), kKeyPad9},
        {usbKey(225), kKeyShift},
        {usbKey(228), kKeyControl},
        {';', kKeySemicolon},
        {'/', kKeySlash},
        {'\'', kKeyQuote},
        {'=', kKeyEquals},  // zooming: '+' with or without Shift, '-', the keypad's, Ctrl+0, P
        {'+', kKeyEquals},
        {'-', kKeyMinus},
        {usbKey(87), kKeyPadPlus},
        {usbKey(86), kKeyPadMinus},
        {'p', 80},
        {usbKey(104), -1},  // F13: no key of the handheld
        {0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(virtualKeyFor(c.sdlKey), c.virtualKey) << "SDL key " << c.sdlKey;
}

// A table row for samplesAtVolume. The samples are plain ints: signed for 16 bits, and 0 to 255
// centred on 128 for 8 bits.
struct VolumeCase {
    const char* name;
    uint16_t bits;
    uint16_t channels;
    uint32_t volume;
    std::vector<int> samples;
    std::vector<int> expected;
};

// Writes each sample little-endian, low byte first; for 8 bits only the low byte is kept, and
// negative values pass through their two's complement bytes.
std::vector<uint8_t> sampleBytes(const std::vector<int>& samples, uint16_t bits)
{
    std::vector<uint8_t> bytes;
    for (int s : samples) {
        bytes.push_back(static_cast<uint8_t>(s & 0xFF));
        if (bits == 16)
            bytes.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
    }
    return bytes;
}

TEST(SampleVolume, VolumeWordScalesEachChannel)
{
    // The low 16 bits of the volume word set the left or mono level and the high 16 bits the
    // right. The expected values fit sample × level ÷ 0xFFFF, truncated toward zero: 20000 ×
    // 0x7FFF ÷ 0xFFFF is about 9999.7, which gives 9999. For 8 bits the distance from 128 is
    // scaled, so 255 becomes 128 + 63 = 191.
    const VolumeCase cases[] = {
        {"full volume keeps 16-bit samples",
         16,
         1,
         0xFFFFFFFF,
         {1000, -1000, 32767, -32768},
         {1000, -1000, 32767, -32768}},
        {"zero silences", 16, 1, 0, {1000, -1000, 32767, -32768}, {0, 0, 0, 0}},
        {"half volume halves, toward zero",
         16,
         1,
         0x7FFF7FFF,
         {20000, -20000, 32767, -32768, 1},
         {9999, -9999, 16383, -16383, 0}},
        {"mono follows the low word", 16, 1, 0x0000FFFF, {1234, -4321}, {1234, -4321}},
        {"mono ignores the high word", 16, 1, 0xFFFF0000, {1234, -4321}, {0, 0}},
        {"stereo: left low word, right high word", 16, 2, 0xFFFF0000, {1000, 1000, -5, -5}, {0, 1000, 0, -5}},
        {"stereo the other way", 16, 2, 0x0000FFFF, {1000, 1000, -5, -5}, {1000, 0, -5, 0}},
        {"full volume keeps 8-bit samples", 8, 1, 0xFFFFFFFF, {0, 128, 255}, {0, 128, 255}},
        {"8-bit silence is 128", 8, 1, 0, {0, 128, 255}, {128, 128, 128}},
        {"8-bit halves around 128", 8, 1, 0x7FFF7FFF, {255, 0, 200, 128}, {191, 65, 163, 128}},
        {"8-bit stereo", 8, 2, 0xFFFF0000, {0, 0, 255, 255}, {128, 0, 128, 255}},
    };
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> input = sampleBytes(c.samples, c.bits);
        std::vector<uint8_t> result =
            samplesAtVolume(input.data(), static_cast<uint32_t>(input.size()), c.bits, c.channels, c.volume);
        EXPECT_EQ(result, sampleBytes(c.expected, c.bits));
    }
}

TEST(SampleVolume, KeepsOnlyWholeFramesOfKnownLayouts)
{
    const uint8_t data[7] = {1, 2, 3, 4, 5, 6, 7};
    // With 7 bytes, a 16-bit stereo frame of 4 bytes keeps 4 bytes, 16-bit mono keeps 6, and 8-bit
    // stereo keeps 6, so the odd byte at the end is dropped.
    EXPECT_EQ(samplesAtVolume(data, 7, 16, 2, 0xFFFFFFFF).size(), 4u);
    EXPECT_EQ(samplesAtVolume(data, 7, 16, 1, 0xFFFFFFFF).size(), 6u);
    EXPECT_EQ(samplesAtVolume(data, 7, 8, 2, 0xFFFFFFFF).size(), 6u);
    EXPECT_EQ(samplesAtVolume(data, 0, 16, 2, 0xFFFFFFFF).size(), 0u);
    // 24-bit samples and 3 channels are unknown layouts, and give no bytes at all.
    EXPECT_TRUE(samplesAtVolume(data, 6, 24, 1, 0xFFFFFFFF).empty());
    EXPECT_TRUE(samplesAtVolume(data, 6, 16, 3, 0xFFFFFFFF).empty());
}

TEST(DesktopDialogs, ReadsBothColourAnswers)
{
    struct Good {
        const char* output;
        Rgb8 colour;
    };
    // Both answer formats are accepted, each with at most one trailing line break; hex takes
    // either letter case, so #FFa0B1 reads as 255, 160, 177.
    const Good good[] = {
        {"rgb(12,34,56)\n", {12, 34, 56}}, {"rgb(0,0,0)", {0, 0, 0}},    {"rgb(255,255,255)\n", {255, 255, 255}},
        {"#0c2238\n", {12, 34, 56}},       {"#FFa0B1", {255, 160, 177}},
    };
    for (const Good& g : good) {
        SCOPED_TRACE(g.output);
        std::optional<Rgb8> colour = parseColourOutput(g.output);
        ASSERT_TRUE(colour.has_value());
        EXPECT_EQ(colour->r, g.colour.r);
        EXPECT_EQ(colour->g, g.colour.g);
        EXPECT_EQ(colour->b, g.colour.b);
    }
    // Refused answers include spaces anywhere, a second line break, a carriage return, a negative
    // value, a value above 255, a four-digit number, and a wrong count of components or hex
    // digits.
    const char* bad[] = {
        "",
        "\n",
        "rgb(256,0,0)",
        "rgb(1,2)",
        "rgb(1,2,3,4)",
        "rgba(1,2,3,1)",
        "rgb( 1,2,3)",
        "rgb(1,2,3) ",
        "rgb(1,2,3)\n\n",
        "rgb(0001,2,3)",
        "rgb(-1,2,3)",
        "rgb(1,,3)",
        "rgb(1,2,3",
        "#12345",
        "#1234567",
        "#12345g",
        "12,34,56",
        "#0c2238\r\n",
    };
    for (const char* b : bad)
        EXPECT_FALSE(parseColourOutput(b).has_value()) << "'" << b << "'";
}

// The leading space in the second filter's name is kept verbatim in the arguments of both
// programs.
const std::vector<FileFilter> kPictureFilters = {
    {"Image files (*.bmp)", {"*.bmp"}},
    {" JPEG files(*.jpg, *.jpeg)", {"*.jpg", "*.jpeg"}},
};

TEST(DesktopDialogs, FileDialogArgumentsCarryTitleFolderAndFilters)
{
    // Zenity gets the folder with a trailing slash added, and each extension rewritten with both
    // cases of every letter; kdialog gets the patterns unchanged, joined by spaces, with a pipe
    // before the filter's name and a newline between filters.
    std::vector<std::string> zenity = zenityFileArguments("Open Image File", "/home/p/Pictures", kPictureFilters);
    std::vector<std::string> expectedZenity = {
        "zenity",
        "--file-selection",
        "--title=Open Image File",
        "--filename=/home/p/Pictures/",
        "--file-filter=Image files (*.bmp) | *.[bB][mM][pP]",
        "--file-filter= JPEG files(*.jpg, *.jpeg) | *.[jJ][pP][gG] *.[jJ][pP][eE][gG]",
    };
    EXPECT_EQ(zenity, expectedZenity);
    // A folder that already ends in a slash gets no second one.
    EXPECT_EQ(zenityFileArguments("t", "/", {})[3], "--filename=/");

    std::vector<std::string> kdialog = kdialogFileArguments("Open Image File", "/home/p/Pictures", kPictureFilters);
    std::vector<std::string> expectedKdialog = {
        "kdialog",           "--title",          "Open Image File",
        "--getopenfilename", "/home/p/Pictures", "*.bmp|Image files (*.bmp)\n*.jpg *.jpeg| JPEG files(*.jpg, *.jpeg)",
    };
    EXPECT_EQ(kdialog, expectedKdialog);
}

TEST(DesktopDialogs, AnswerLosesOnlyItsFinalLineBreak)
{
    // Only one final \n is removed; trailing spaces and any earlier line break stay as they are.
    EXPECT_EQ(withoutLineBreak("/p/a.jpg\n"), "/p/a.jpg");
    EXPECT_EQ(withoutLineBreak("/p/a.jpg"), "/p/a.jpg");
    EXPECT_EQ(withoutLineBreak("/p/trailing space \n"), "/p/trailing space ");
    EXPECT_EQ(withoutLineBreak("/p/a\n\n"), "/p/a\n");
    EXPECT_EQ(withoutLineBreak(""), "");
}

TEST(DesktopDialogs, ProgramsRunWithoutAShell)
{
    // The arguments go straight to the program as its argument list, so $HOME and the ; reach
    // printf as literal text, where a shell would have expanded the one and split the command at
    // the other.
    ProgramRun run = runProgram({"printf", "%s|", "$HOME; echo hacked", "two words"}, {});
    EXPECT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "$HOME; echo hacked|two words|");

    ProgramRun failing = runProgram({"sh", "-c", "exit 3"}, {});
    EXPECT_TRUE(failing.started);
    EXPECT_EQ(failing.exitCode, 3);

    // A program that cannot be found gives started false and no output, rather than an exit code
    // from a shell.
    ProgramRun missing = runProgram({"kestrelon-no-such-dialog"}, {});
    EXPECT_FALSE(missing.started);
    EXPECT_TRUE(missing.output.empty());
}

TEST(DesktopDialogs, WindowIsKeptAliveWhileAProgramRuns)
{
    int calls = 0;
    // The callback runs while the program is still going, and returning true keeps the wait going;
    // ended stays false because the program finished by itself.
    ProgramRun run = runProgram({"sleep", "0.2"}, [&calls] {
        ++calls;
        return true;
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_FALSE(run.ended);
    EXPECT_GE(calls, 1);
}

TEST(DesktopDialogs, ProgramThatWillNotEndIsKilledWhenTheWaitEnds)
{
    TempDir dir;
    const std::string pidFile = dir.file("pid");
    // Deaf to the request to end, as a hung dialog would be.
    const std::string script = "trap '' TERM; echo $$ > '" + pidFile + "'; exec sleep 600";
    int calls = 0;
    // The callback returns true twice and then false on its third call, which ends the wait and
    // forces the program to stop.
    ProgramRun run = runProgram({"sh", "-c", script}, [&] { return ++calls < 3; });
    EXPECT_TRUE(run.started);
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, -1);
    EXPECT_EQ(calls, 3);
    const pid_t pid = std::atoi(readText(pidFile).c_str());
    ASSERT_GT(pid, 0);
    // kill with signal 0 succeeds on a zombie, so -1 shows the process is both ended and reaped.
    EXPECT_EQ(kill(pid, 0), -1) << "still running, or left unreaped";
}

TEST(SingleInstance, SecondStartAsksTheFirstToComeForward)
{
    TempDir dir;
    std::string base = dir.file("kestrelon");
    // A socket left behind by a run that crashed does not stand in the way.
    dir.write("kestrelon.socket", {'x'});

    SingleInstance first;
    ASSERT_TRUE(claimSingleInstance(first, base));
    // The first instance has no request waiting, as nobody has asked it yet.
    EXPECT_FALSE(takeRaiseRequest(first));

    SingleInstance second;
    EXPECT_FALSE(claimSingleInstance(second, base));
    // The refused second start sends a request to the first instance; taking it uses it up, so the
    // next call finds none.
    EXPECT_TRUE(takeRaiseRequest(first));
    EXPECT_FALSE(takeRaiseRequest(first));

    releaseSingleInstance(first);
    SingleInstance third;
    // Once the first instance lets go, a new claim succeeds, and later starts send their requests
    // to it instead.
    EXPECT_TRUE(claimSingleInstance(third, base));
    SingleInstance fourth;
    EXPECT_FALSE(claimSingleInstance(fourth, base));
    EXPECT_TRUE(takeRaiseRequest(third));
}

// A damaged sound file with 2^30 samples per second of 4-byte frames made the output's byte rate wrap to 0
// in 32 bits, and the first play divided by it.
TEST(DesktopAudio, ByteRatePast32BitsStillPlays)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    DesktopPlatform desktop;
    int output = desktop.openAudio(WaveFormat{1, 2, 1u << 30, 0, 4, 16});
    // Without an audio output the test is skipped rather than failed, so machines with no sound
    // can still pass.
    if (output < 0)
        GTEST_SKIP() << "no audio output";
    // 64 zero bytes, which are 16 whole frames of 4 bytes each.
    const uint8_t samples[64] = {};
    // Queueing at a volume word that is neither full nor zero has to succeed with this format.
    EXPECT_TRUE(desktop.queueAudio(output, samples, sizeof samples, 0x7FFF7FFF));
    desktop.closeAudio(output);
}

}  // namespace
