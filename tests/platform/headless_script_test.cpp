// The headless script reader and the headless platform's scripted window, clock, sound and screenshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/HeadlessPlatform.h"
#include "platform/HeadlessScript.h"
#include "platform/KeyCodes.h"
#include "support/TempDir.h"

namespace {

struct GoodLine {
    const char* text;
    ScriptOp op;
    int32_t a;
    int32_t b;
    const char* path;
    bool cancel;
};

const GoodLine kGoodLines[] = {
    {"frames 10", ScriptOp::Frames, 10, 0, "", false},
    {"frames 0", ScriptOp::Frames, 0, 0, "", false},
    {"  down 0 0  # reach the corner", ScriptOp::Down, 0, 0, "", false},
    {"move 639 479", ScriptOp::Move, 639, 479, "", false},
    {"up 5 6", ScriptOp::Up, 5, 6, "", false},
    {"tap\t100\t200\r", ScriptOp::Tap, 100, 200, "", false},
    {"key 65", ScriptOp::Key, kKeyLetterA, 0, "", false},
    {"key left", ScriptOp::Key, kKeyLeft, 0, "", false},
    {"key up", ScriptOp::Key, kKeyUp, 0, "", false},
    {"key right", ScriptOp::Key, kKeyRight, 0, "", false},
    {"key down", ScriptOp::Key, kKeyDown, 0, "", false},
    {"key center repeat", ScriptOp::Key, kKeyCentral, kKeyRepeatBit, "", false},
    {"key 90 ctrl", ScriptOp::Key, kKeyLetterZ, kKeyControlBit, "", false},
    {"key 90 ctrl shift", ScriptOp::Key, kKeyLetterZ, kKeyControlBit | kKeyShiftBit, "", false},
    {"key 90 shift ctrl repeat", ScriptOp::Key, kKeyLetterZ, kKeyControlBit | kKeyShiftBit | kKeyRepeatBit, "", false},
    {"answer yes", ScriptOp::Answer, 1, 0, "", false},
    {"answer no", ScriptOp::Answer, 0, 0, "", false},
    {"choose-file /home/me/my pictures/cat 2.jpg", ScriptOp::ChooseFile, 0, 0, "/home/me/my pictures/cat 2.jpg", false},
    {"choose-file cancel", ScriptOp::ChooseFile, 0, 0, "", true},
    {"choose-colour cancel", ScriptOp::ChooseColour, 0, 0, "", true},
    {"drop /pics/a#1.bmp # a '#' inside a word is part of the path", ScriptOp::Drop, 0, 0, "/pics/a#1.bmp", false},
    {"focus lost", ScriptOp::FocusLost, 0, 0, "", false},
    {"focus gained", ScriptOp::FocusGained, 0, 0, "", false},
    {"deactivate", ScriptOp::Deactivate, 0, 0, "", false},
    {"activate", ScriptOp::Activate, 0, 0, "", false},
    {"screenshot out/shot 1.bmp", ScriptOp::Screenshot, 0, 0, "out/shot 1.bmp", false},
    {"expect-state intro", ScriptOp::ExpectState, 0, 0, "intro", false},
    {"expect-state menu", ScriptOp::ExpectState, 0, 0, "menu", false},
    {"expect-state options", ScriptOp::ExpectState, 0, 0, "options", false},
    {"expect-state game", ScriptOp::ExpectState, 0, 0, "game", false},
    {"expect-state help", ScriptOp::ExpectState, 0, 0, "help", false},
    // The game knows its states' names: an unknown one fails when the command runs.
    {"expect-state paused", ScriptOp::ExpectState, 0, 0, "paused", false},
    {"quit", ScriptOp::Quit, 0, 0, "", false},
};

TEST(HeadlessScript, ReadsEveryCommandForm)
{
    for (const GoodLine& good : kGoodLines) {
        SCOPED_TRACE(good.text);
        std::vector<ScriptCommand> commands;
        ScriptError error;
        ASSERT_TRUE(parseScript(good.text, commands, error)) << error.reason;
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].op, good.op);
        EXPECT_EQ(commands[0].line, 1);
        EXPECT_EQ(commands[0].a, good.a);
        EXPECT_EQ(commands[0].b, good.b);
        EXPECT_EQ(commands[0].path, good.path);
        EXPECT_EQ(commands[0].cancel, good.cancel);
    }
}

TEST(HeadlessScript, ReadsAColour)
{
    std::vector<ScriptCommand> commands;
    ScriptError error;
    ASSERT_TRUE(parseScript("choose-colour 0 128 255", commands, error));
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_FALSE(commands[0].cancel);
    EXPECT_EQ(commands[0].colour.r, 0);
    EXPECT_EQ(commands[0].colour.g, 128);
    EXPECT_EQ(commands[0].colour.b, 255);
}

TEST(HeadlessScript, CountsCommentAndBlankLines)
{
    std::vector<ScriptCommand> commands;
    ScriptError error;
    ASSERT_TRUE(parseScript("# start\n\n   \r\ntap 1 2\n#tap 3 4\nquit # done", commands, error));
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].line, 4);
    EXPECT_EQ(commands[1].line, 6);
}

TEST(HeadlessScript, RejectsBadLinesWithTheirLineNumber)
{
    const char* badLines[] = {
        "jump 1 2",
        "tap 640 0",
        "tap 0 480",
        "tap -1 0",
        "tap 1",
        "tap 1 2 3",
        "down x 2",
        "frames",
        "frames ten",
        "frames 5x",
        "frames -1",
        "frames 99999999999",
        "key",
        "key 256",
        "key home",
        "key 65 twice",
        "key 90 alt",
        "key 90 ctrl shift repeat ctrl",
        "answer",
        "answer maybe",
        "choose-file",
        "choose-colour 1 2",
        "choose-colour 1 2 256",
        "choose-colour cancel 1",
        "drop",
        "screenshot # none",
        "focus",
        "focus away",
        "expect-state",
        "expect-state menu game",
        "quit now",
        "activate 1",
        "Tap 1 2",
    };
    for (const char* bad : badLines) {
        SCOPED_TRACE(bad);
        std::string script = std::string("# a comment\n\nframes 1\n") + bad + "\nalso bad\n";
        std::vector<ScriptCommand> commands;
        ScriptError error;
        EXPECT_FALSE(parseScript(script, commands, error));
        EXPECT_EQ(error.line, 4);
        EXPECT_FALSE(error.reason.empty());
    }
}

TEST(HeadlessScript, LoadReportsFileAndLine)
{
    TempDir dir;
    std::string path = dir.file("run.txt");
    std::ofstream(path) << "frames 2\n\ntap 700 1\n";
    HeadlessPlatform headless;
    std::string error;
    EXPECT_FALSE(headless.loadScript(path, error));
    EXPECT_EQ(error.rfind(path + ":3: ", 0), 0u) << error;

    EXPECT_FALSE(headless.loadScript(dir.file("missing.txt"), error));
    EXPECT_EQ(error.rfind(dir.file("missing.txt") + ":", 0), 0u) << error;
}

// A HeadlessPlatform run from script text, read one main-loop turn at a time.
class HeadlessRun : public ::testing::Test {
protected:
    HeadlessPlatform headless;

    void load(const std::string& text)
    {
        std::vector<ScriptCommand> commands;
        ScriptError error;
        ASSERT_TRUE(parseScript(text, commands, error)) << error.line << ": " << error.reason;
        headless.setScript(commands);
    }

    // The events the loop takes before peekEvent first answers false: one turn of the loop.
    std::vector<PlatformEvent> turn()
    {
        std::vector<PlatformEvent> events;
        PlatformEvent event;
        while (headless.peekEvent(event)) {
            events.push_back(event);
            if (events.size() > 100)
                break;
        }
        return events;
    }
};

std::string describe(const std::vector<PlatformEvent>& events)
{
    static const char* const names[] = {"Activate", "SetFocus", "KillFocus", "KeyDown", "Down",
                                        "Move",     "Up",       "Drop",      "Destroy", "Quit"};
    std::string text;
    for (const PlatformEvent& e : events) {
        if (!text.empty())
            text += ' ';
        text += names[static_cast<int>(e.kind)];
        switch (e.kind) {
        case EventKind::Activate:
            text += "(" + std::to_string(e.activation) + ")";
            break;
        case EventKind::Quit:
            text += "(" + std::to_string(e.exitCode) + ")";
            break;
        case EventKind::KeyDown:
            text += "(" + std::to_string(e.key) + "," + std::to_string(e.keyData) + ")";
            break;
        case EventKind::StylusDown:
        case EventKind::StylusMove:
        case EventKind::StylusUp:
            text += "(" + std::to_string(e.x) + "," + std::to_string(e.y) + ")";
            break;
        case EventKind::DropFile:
            text += "(" + e.path + ")";
            break;
        default:
            break;
        }
    }
    return text;
}

TEST_F(HeadlessRun, EmptyScriptStartsActiveThenEndsTheRun)
{
    load("");
    EXPECT_EQ(describe(turn()), "Activate(1) SetFocus Quit(0)");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(describe(turn()), "");
}

TEST_F(HeadlessRun, DeliversInputAtDevicePoints)
{
    load(
        "down 0 0\nmove 639 479\nup 10 20\ntap 10 20\nkey 65\nkey center repeat\n"
        "drop /p/a b.jpg\nfocus lost\nfocus gained\ndeactivate\nactivate\n");
    EXPECT_EQ(describe(turn()),
              "Activate(1) SetFocus Down(0,639) Move(479,0) Up(20,629) "
              "Down(20,629) Up(20,629) KeyDown(65,0) KeyDown(134,1073741824) "
              "Drop(/p/a b.jpg) KillFocus SetFocus Activate(0) Activate(1) "
              "Quit(0)");
}

TEST_F(HeadlessRun, FramesRunThatManyLoopTurns)
{
    load("frames 3\ntap 0 0\nframes 1\nquit\nkey 65");
    EXPECT_EQ(describe(turn()), "Activate(1) SetFocus");
    EXPECT_EQ(describe(turn()), "");
    EXPECT_EQ(describe(turn()), "");
    EXPECT_EQ(describe(turn()), "Down(0,639) Up(0,639)");
    EXPECT_EQ(describe(turn()), "Destroy");
    EXPECT_EQ(describe(turn()), "");
}

TEST_F(HeadlessRun, DialogAnswersAreQueuedWhereverTheyStand)
{
    load(
        "frames 5\nanswer yes\nchoose-file /a b.jpg\nanswer no\nchoose-colour 1 2 3\n"
        "choose-file cancel\nframes 1\nchoose-colour cancel\nanswer yes\n");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(headless.askYesNo("Load?", "Info"));
    EXPECT_FALSE(headless.askYesNo("Load?", "Info"));
    EXPECT_TRUE(headless.askYesNo("Load?", "Info"));
    EXPECT_FALSE(headless.askYesNo("Load?", "Info"));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(headless.chooseFile("Open", {}), std::optional<std::string>("/a b.jpg"));
    EXPECT_EQ(headless.chooseFile("Open", {}), std::nullopt);
    EXPECT_EQ(headless.chooseFile("Open", {}), std::nullopt);
    std::optional<Rgb8> colour = headless.chooseColour({9, 9, 9});
    ASSERT_TRUE(colour.has_value());
    EXPECT_EQ(colour->r, 1);
    EXPECT_EQ(colour->g, 2);
    EXPECT_EQ(colour->b, 3);
    EXPECT_FALSE(headless.chooseColour({9, 9, 9}).has_value());
    EXPECT_FALSE(headless.chooseColour({9, 9, 9}).has_value());
    // The answers take no loop turns of their own.
    EXPECT_EQ(describe(turn()), "Activate(1) SetFocus");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(describe(turn()), "");
    EXPECT_EQ(describe(turn()), "");
    EXPECT_EQ(describe(turn()), "Quit(0)");
}

TEST_F(HeadlessRun, MessagesGoToStandardOutput)
{
    load("");
    testing::internal::CaptureStdout();
    headless.messageBox("The game window could not be opened.", "Error");
    headless.askYesNo("Would you like to load the current incomplete puzzle?", "Info");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "message: Error: The game window could not be opened.\n"
              "message: Info: Would you like to load the current incomplete puzzle?\n");
}

TEST_F(HeadlessRun, ExpectStateStopsTheRunOnAMismatch)
{
    std::string state = "intro";
    headless.setStateProbe([&state] { return state; });
    load("expect-state intro\nframes 1\nexpect-state menu\nframes 1\nexpect-state help\nkey 65\n");
    EXPECT_EQ(describe(turn()), "Activate(1) SetFocus");
    state = "menu";
    EXPECT_EQ(describe(turn()), "");
    EXPECT_FALSE(headless.exitOverride().has_value());
    testing::internal::CaptureStderr();
    EXPECT_EQ(describe(turn()), "Quit(3)");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "expect-state: expected help, found menu (line 5)\n");
    EXPECT_EQ(headless.exitOverride(), std::optional<int>(3));
    EXPECT_EQ(describe(turn()), "");
}

TEST_F(HeadlessRun, ExpectStateOfAnUnknownNameStopsTheRun)
{
    headless.setStateProbe([] { return std::string("intro"); });
    load("expect-state paused\nkey 65\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(describe(turn()), "Activate(1) SetFocus Quit(3)");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "expect-state: expected paused, found intro (line 1)\n");
    EXPECT_EQ(headless.exitOverride(), std::optional<int>(3));
}

TEST_F(HeadlessRun, QuitEndsTheScriptAndTheGameQuitsAfterIt)
{
    load("tap 1 1\nquit\nkey 65\n");
    PlatformEvent event;
    ASSERT_TRUE(headless.peekEvent(event));
    EXPECT_EQ(event.kind, EventKind::Activate);
    // What the game posts itself waits behind what is already queued.
    headless.minimiseWindow();
    headless.postQuit(7);
    EXPECT_EQ(describe(turn()), "SetFocus KillFocus Activate(0) Quit(7) Down(1,638) Up(1,638) Destroy");
    EXPECT_EQ(describe(turn()), "");
    headless.postQuit(0);
    EXPECT_EQ(describe(turn()), "Quit(0)");
    EXPECT_FALSE(headless.exitOverride().has_value());
}

TEST_F(HeadlessRun, ClockIsVirtual)
{
    EXPECT_EQ(headless.ticks(), 0u);
    headless.sleep(15);
    headless.sleep(5);
    EXPECT_EQ(headless.ticks(), 20u);
    load("frames 3");
    turn();
    turn();
    EXPECT_EQ(headless.ticks(), 20u);
}

WaveFormat monoFormat()
{
    WaveFormat format;
    format.formatTag = 1;
    format.channels = 1;
    format.samplesPerSec = 22050;
    format.avgBytesPerSec = 44100;
    format.blockAlign = 2;
    format.bitsPerSample = 16;
    return format;
}

TEST_F(HeadlessRun, AudioOpensOnlyForCompleteFormats)
{
    EXPECT_GE(headless.openAudio(monoFormat()), 0);
    WaveFormat noChannels = monoFormat();
    noChannels.channels = 0;
    WaveFormat noRate = monoFormat();
    noRate.samplesPerSec = 0;
    WaveFormat noBits = monoFormat();
    noBits.bitsPerSample = 0;
    WaveFormat noByteRate = monoFormat();
    noByteRate.avgBytesPerSec = 0;
    for (const WaveFormat& format : {noChannels, noRate, noBits, noByteRate})
        EXPECT_EQ(headless.openAudio(format), -1);
}

TEST_F(HeadlessRun, AudioPlaysForItsDurationInVirtualTime)
{
    std::vector<uint8_t> samples(4410);
    int click = headless.openAudio(monoFormat());
    int glue = headless.openAudio(monoFormat());
    ASSERT_NE(click, glue);
    EXPECT_FALSE(headless.audioPlaying(click));
    ASSERT_TRUE(headless.queueAudio(click, samples.data(), 4410, 0x7FFF7FFF));  // 100 ms
    headless.sleep(50);
    ASSERT_TRUE(headless.queueAudio(glue, samples.data(), 1, 0x19991999));  // under 1 ms
    EXPECT_TRUE(headless.audioPlaying(click));
    EXPECT_TRUE(headless.audioPlaying(glue));
    headless.sleep(1);
    EXPECT_FALSE(headless.audioPlaying(glue));
    headless.sleep(48);
    EXPECT_TRUE(headless.audioPlaying(click));
    headless.sleep(1);
    EXPECT_FALSE(headless.audioPlaying(click));

    headless.closeAudio(click);
    EXPECT_FALSE(headless.queueAudio(click, samples.data(), 10, 0));
    EXPECT_FALSE(headless.audioPlaying(click));
    EXPECT_EQ(headless.openAudio(monoFormat()), click);

    ASSERT_EQ(headless.plays().size(), 2u);
    EXPECT_EQ(headless.plays()[0].size, 4410u);
    EXPECT_EQ(headless.plays()[0].volume, 0x7FFF7FFFu);
    EXPECT_EQ(headless.plays()[1].size, 1u);
    EXPECT_EQ(headless.plays()[1].volume, 0x19991999u);
}

TEST(HeadlessSound, PlaysAreLoggedToTheNamedFile)
{
    TempDir dir;
    std::string log = dir.file("sounds.log");
    setenv("KESTRELON_SOUND_LOG", log.c_str(), 1);
    HeadlessPlatform headless;
    unsetenv("KESTRELON_SOUND_LOG");
    std::vector<uint8_t> samples(100);
    int handle = headless.openAudio(monoFormat());
    headless.queueAudio(handle, samples.data(), 100, 0x7FFF7FFF);
    headless.sleep(10);
    headless.queueAudio(handle, samples.data(), 44, 0);
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "play 100 0x7FFF7FFF\nplay 44 0x00000000\n");
}

TEST_F(HeadlessRun, ScreenshotShowsTheLandscapeViewBottomUp)
{
    TempDir dir;
    std::string shot = dir.file("view shot.bmp");
    ASSERT_TRUE(headless.openDisplay());
    uint16_t* frame = headless.framePointer();
    ASSERT_NE(frame, nullptr);
    frame[639 * 480 + 0] = 0xF800;  // device (0, 639): view (0, 0), the top left
    frame[638 * 480 + 0] = 0x8C23;  // device (0, 638): view (1, 0)
    frame[0 * 480 + 0] = 0x07E0;    // device (0, 0): view (639, 0), the top right
    frame[0 * 480 + 479] = 0x001F;  // device (479, 0): view (639, 479), the bottom right
    load("screenshot " + shot + "\nkey 65\n");
    // Writing the picture takes no loop turn.
    EXPECT_EQ(describe(turn()), "Activate(1) SetFocus KeyDown(65,0) Quit(0)");

    std::vector<unsigned char> bmp = readFileBytes(shot);
    ASSERT_EQ(bmp.size(), 54u + 1920u * 480u);
    auto le32 = [&bmp](size_t at) {
        return bmp[at] | bmp[at + 1] << 8 | bmp[at + 2] << 16 | uint32_t{bmp[at + 3]} << 24;
    };
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(le32(2), bmp.size());
    EXPECT_EQ(le32(10), 54u);
    EXPECT_EQ(le32(14), 40u);
    EXPECT_EQ(le32(18), 640u);
    EXPECT_EQ(le32(22), 480u);
    EXPECT_EQ(bmp[28], 24);
    EXPECT_EQ(le32(30), 0u);
    // Blue, green, red of view point (x, y); the picture's last row is the view's top.
    auto pixel = [&bmp](int x, int y) {
        size_t at = 54 + size_t(479 - y) * 1920 + size_t(x) * 3;
        return std::vector<int>{bmp[at], bmp[at + 1], bmp[at + 2]};
    };
    EXPECT_EQ(pixel(0, 0), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(pixel(1, 0), (std::vector<int>{24, 134, 140}));
    EXPECT_EQ(pixel(639, 0), (std::vector<int>{0, 255, 0}));
    EXPECT_EQ(pixel(639, 479), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(pixel(0, 479), (std::vector<int>{0, 0, 0}));
}

}  // namespace
