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

// One script line and the single command it must parse to; path is empty and cancel is false where
// the command takes neither.
struct GoodLine {
    const char* text;
    ScriptOp op;
    int32_t a;
    int32_t b;
    const char* path;
    bool cancel;
};

// These lines set the lexical rules. Blanks and tabs separate words, and a trailing \r is dropped.
// A '#' starts a comment only at the start of a word. A path runs to the end of the line, keeping
// its inner blanks but losing a trailing comment. Key modifiers may come in any order and are
// OR-ed into b. The words yes and on set a to 1, and no and off set it to 0.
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
    {"window 1920 1080", ScriptOp::Window, 1920, 1080, "", false},
    {"window 1 16384", ScriptOp::Window, 1, 16384, "", false},
    {"wheel 3", ScriptOp::Wheel, 3, 0, "", false},
    {"wheel -1000", ScriptOp::Wheel, -1000, 0, "", false},
    {"hover 639 479", ScriptOp::Hover, 639, 479, "", false},
    {"fullscreen on", ScriptOp::FullScreen, 1, 0, "", false},
    {"fullscreen off", ScriptOp::FullScreen, 0, 0, "", false},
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
    // The three numbers fill colour's red, green and blue in that order, and giving a colour
    // leaves cancel false.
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
    // Each line fails for its own reason. These are an unknown or wrongly cased command, a missing
    // or extra word, and a number that is not a whole decimal, is negative or overflows. Other
    // reasons are a point outside the default 640 by 480 view, a window side outside 1 to 16384, a
    // wheel count outside -1000 to 1000, key 256, an unknown key name or modifier, and a modifier
    // given twice.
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
        "window",
        "window 640",
        "window 0 480",
        "window 640 0",
        "window 16385 480",
        "window 640 -480",
        "window 640 480 1",
        "window wide 480",
        "wheel",
        "wheel 1 2",
        "wheel up",
        "wheel 1.5",
        "wheel 1001",
        "wheel -1001",
        "hover 640 0",
        "fullscreen",
        "fullscreen yes",
        "fullscreen on off",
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

TEST(HeadlessScript, PointsReachAsFarAsTheWindowOrTheView)
{
    struct Case {
        const char* script;
        int badLine;  // 0 when the script is good
        const char* reason;
    };
    // On each axis a point may reach one less than the larger of the window and the 640 by 480
    // view. So window 1280 800 allows x up to 1279, while window 320 200 still allows the view's
    // 639. The limit follows the window lines met so far, so a tap before any window line, or
    // after one that shrinks the window back, is held to 639.
    const Case cases[] = {
        {"window 1280 800\ntap 1279 799\n", 0, ""},
        {"window 1280 800\ndown 1280 0\n", 2, "X must be a number from 0 to 1279, not '1280'"},
        {"window 1280 800\nmove 0 800\n", 2, "Y must be a number from 0 to 799, not '800'"},
        // View points stay valid in a window smaller than the view.
        {"window 320 200\nup 639 479\n", 0, ""},
        {"window 320 200\nup 640 479\n", 2, "X must be a number from 0 to 639, not '640'"},
        // A point is judged by the window the lines before it made.
        {"tap 1000 10\nwindow 1280 800\n", 1, "X must be a number from 0 to 639, not '1000'"},
        {"window 1280 800\nwindow 640 480\ntap 1000 10\n", 3, "X must be a number from 0 to 639, not '1000'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::vector<ScriptCommand> commands;
        ScriptError error;
        // parseScript must succeed exactly when no bad line is expected, and only failures have
        // their line and reason checked.
        EXPECT_EQ(parseScript(c.script, commands, error), c.badLine == 0);
        if (c.badLine != 0) {
            EXPECT_EQ(error.line, c.badLine);
            EXPECT_EQ(error.reason, c.reason);
        }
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
    // rfind from position 0 can only match at the start, which makes this a starts-with check.
    EXPECT_EQ(error.rfind(path + ":3: ", 0), 0u) << error;

    // A file that cannot be read is reported with its path and a colon but no line number.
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
        // The parsed commands replace the platform's script; a parse error fails the test with its
        // line and reason.
        headless.setScript(commands);
    }

    // The events the loop takes before peekEvent first answers false: one turn of the loop.
    std::vector<PlatformEvent> turn()
    {
        std::vector<PlatformEvent> events;
        PlatformEvent event;
        // peekEvent answering false marks the end of one loop turn. The stop after 101 events
        // keeps a platform that never answers false from hanging the test.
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
    // The names are indexed by EventKind's numeric value, so they must follow the enum's order;
    // the three stylus kinds print as Down, Move and Up.
    static const char* const names[] = {"Activate", "SetFocus", "KillFocus", "KeyDown", "Down", "Move",
                                        "Up",       "Drop",     "Wheel",     "Destroy", "Quit", "Hover"};
    std::string text;
    // Events are joined by single spaces, each optionally with its details in parentheses, so a
    // whole turn can be compared as one string.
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
        case EventKind::Hover:
            text += "(" + std::to_string(e.x) + "," + std::to_string(e.y) + ")";
            break;
        case EventKind::DropFile:
            text += "(" + e.path + ")";
            break;
        case EventKind::Wheel:
            text += "(" + std::to_string(e.notches) + " at " + std::to_string(e.x) + "," + std::to_string(e.y) + ")";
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
    // With no commands the platform still opens with Activate(1) and SetFocus. Running out of
    // script posts Quit(0), and the next three turns are empty rather than repeating it.
    EXPECT_EQ(describe(turn()), "Activate(1) SetFocus Quit(0)");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(describe(turn()), "");
}

TEST_F(HeadlessRun, DeliversInputAtDevicePoints)
{
    load(
        "down 0 0\nmove 639 479\nup 10 20\ntap 10 20\nkey 65\nkey center repeat\n"
        "drop /p/a b.jpg\nfocus lost\nfocus gained\ndeactivate\nactivate\nhover 10 20\nfullscreen on\n");
    // View point (x, y) on the 640 by 480 landscape view arrives as device point (y, 639 - x):
    // view (0, 0) becomes (0, 639), and view (639, 479) becomes (479, 0). A tap is a Down and an
    // Up at one point. key center repeat is expected as code 134 with the repeat bit 1 << 30 as
    // its data. fullscreen adds no event. With no frames line everything arrives in one turn,
    // ending in Quit(0).
    EXPECT_EQ(describe(turn()),
              "Activate(1) SetFocus Down(0,639) Move(479,0) Up(20,629) "
              "Down(20,629) Up(20,629) KeyDown(65,0) KeyDown(134,1073741824) "
              "Drop(/p/a b.jpg) KillFocus SetFocus Activate(0) Activate(1) Hover(20,629) "
              "Quit(0)");
}

TEST_F(HeadlessRun, WindowModePassesWindowPixelsThrough)
{
    struct Case {
        const char* name;
        bool windowMode;
        const char* script;
        const char* events;
    };
    // A wheel event carries the current pointer position, which starts at view (0, 0) and follows
    // each down, move, up and tap. In view mode the device mapping applies whatever the window's
    // size. In window mode points are window pixels and pass through unchanged, so window 1280 800
    // allows move 1279 799.
    const Case cases[] = {
        {"view mode: view points become device points, in any window", false,
         "window 1280 800\nwheel 2\ndown 0 0\nmove 639 479\nwheel -1\nup 10 20\ntap 10 20\nwheel 1\n",
         "Wheel(2 at 0,639) Down(0,639) Move(479,0) Wheel(-1 at 479,0) Up(20,629) Down(20,629) Up(20,629) "
         "Wheel(1 at 20,629)"},
        {"window mode: window pixels as they are", true,
         "window 1280 800\nwheel 2\ndown 0 0\nmove 1279 799\nwheel -1\nup 10 20\ntap 700 500\nwheel 1\n",
         "Wheel(2 at 0,0) Down(0,0) Move(1279,799) Wheel(-1 at 1279,799) Up(10,20) Down(700,500) Up(700,500) "
         "Wheel(1 at 700,500)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessPlatform fresh;
        fresh.setWindowMode(c.windowMode);
        std::vector<ScriptCommand> commands;
        ScriptError error;
        ASSERT_TRUE(parseScript(c.script, commands, error)) << error.reason;
        fresh.setScript(commands);
        std::vector<PlatformEvent> events;
        PlatformEvent event;
        // The startup Activate and SetFocus are skipped, and reading stops at the closing Quit, so
        // only the scripted input is compared.
        while (fresh.peekEvent(event) && event.kind != EventKind::Quit) {
            if (event.kind != EventKind::Activate && event.kind != EventKind::SetFocus)
                events.push_back(event);
        }
        EXPECT_EQ(describe(events), c.events);
    }
}

TEST_F(HeadlessRun, FullScreenHidesTheTitleBarUntilItIsLeft)
{
    EXPECT_TRUE(headless.titleBarShown()) << "a new window has its title bar";
    // A frames line ends the turn that reaches it, so each later command acts one turn later.
    // fullscreen on in turn two hides the title bar, and fullscreen off in turn three shows it
    // again before the script runs out.
    load("frames 1\nfullscreen on\nframes 1\nfullscreen off\n");
    turn();
    EXPECT_TRUE(headless.titleBarShown());
    turn();
    EXPECT_FALSE(headless.titleBarShown());
    turn();
    EXPECT_TRUE(headless.titleBarShown());
}

TEST_F(HeadlessRun, WindowSizeFollowsTheScript)
{
    int width = 0;
    int height = 0;
    headless.windowSize(width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    // The window starts at 640 by 480, and each window line changes the size only in the turn that
    // reaches it.
    load("frames 1\nwindow 1920 1080\nframes 1\nwindow 800 600\n");
    turn();
    headless.windowSize(width, height);
    EXPECT_EQ(width, 640);
    turn();
    headless.windowSize(width, height);
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 1080);
    turn();
    headless.windowSize(width, height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
}

TEST_F(HeadlessRun, FramesRunThatManyLoopTurns)
{
    // frames N ends the current turn and leaves N - 1 empty turns after it. frames 3 ends turn
    // one, just after the startup events, and empties turns two and three. frames 1 only ends turn
    // four, after the tap. quit then yields Destroy instead of Quit(0), and the key line after it
    // is never delivered.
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
    // Answer, choose-file and choose-colour lines are taken out of the script in order, each kind
    // into its own queue. The dialog calls consume them however many frames stand before them.
    // Four askYesNo calls meet three answers (yes, no, yes) and then get false with the queue
    // empty. A cancel and an empty queue both give nullopt.
    load(
        "frames 5\nanswer yes\nchoose-file /a b.jpg\nanswer no\nchoose-colour 1 2 3\n"
        "choose-file cancel\nframes 1\nchoose-colour cancel\nanswer yes\n");
    // askYesNo prints its question, so standard output is captured to keep it out of the test log.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(headless.askYesNo("Load?", "Info"));
    EXPECT_FALSE(headless.askYesNo("Load?", "Info"));
    EXPECT_TRUE(headless.askYesNo("Load?", "Info"));
    EXPECT_FALSE(headless.askYesNo("Load?", "Info"));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(headless.chooseFile("Open", {}), std::optional<std::string>("/a b.jpg"));
    EXPECT_EQ(headless.chooseFile("Open", {}), std::nullopt);
    EXPECT_EQ(headless.chooseFile("Open", {}), std::nullopt);
    std::optional<Rgb8> colour = headless.chooseColour("Background colour", {9, 9, 9});
    ASSERT_TRUE(colour.has_value());
    EXPECT_EQ(colour->r, 1);
    EXPECT_EQ(colour->g, 2);
    EXPECT_EQ(colour->b, 3);
    EXPECT_FALSE(headless.chooseColour("Background colour", {9, 9, 9}).has_value());
    EXPECT_FALSE(headless.chooseColour("Background colour", {9, 9, 9}).has_value());
    // The answers take no loop turns of their own.
    EXPECT_EQ(describe(turn()), "Activate(1) SetFocus");
    // frames 5 fills turn one plus four empty turns, and frames 1 fills one more, so the end of
    // the script brings Quit(0) in turn seven.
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
    // Both dialogs print 'message: ', the title, ': ' and the text on a line of their own.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "message: Error: The game window could not be opened.\n"
              "message: Info: Would you like to load the current incomplete puzzle?\n");
}

TEST_F(HeadlessRun, ExpectStateStopsTheRunOnAMismatch)
{
    std::string state = "intro";
    // The probe reads the captured string each time an expect-state line runs, so changing it
    // between turns changes what the next check sees.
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
    // An unknown name passes parsing and simply never matches the probe, so it stops the run like
    // any other mismatch.
    EXPECT_EQ(describe(turn()), "Activate(1) SetFocus Quit(3)");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "expect-state: expected paused, found intro (line 1)\n");
    EXPECT_EQ(headless.exitOverride(), std::optional<int>(3));
}

TEST_F(HeadlessRun, QuitEndsTheScriptAndTheGameQuitsAfterIt)
{
    load("tap 1 1\nquit\nkey 65\n");
    PlatformEvent event;
    // This first peekEvent takes only Activate, leaving SetFocus still queued.
    ASSERT_TRUE(headless.peekEvent(event));
    EXPECT_EQ(event.kind, EventKind::Activate);
    // What the game posts itself waits behind what is already queued.
    headless.minimiseWindow();
    headless.postQuit(7);
    // minimiseWindow adds KillFocus and Activate(0), and postQuit(7) adds Quit(7). The scripted
    // tap follows at device (1, 638), then quit as Destroy. A later postQuit(0) still gets
    // through, and posted quits set no exit override.
    EXPECT_EQ(describe(turn()), "SetFocus KillFocus Activate(0) Quit(7) Down(1,638) Up(1,638) Destroy");
    EXPECT_EQ(describe(turn()), "");
    headless.postQuit(0);
    EXPECT_EQ(describe(turn()), "Quit(0)");
    EXPECT_FALSE(headless.exitOverride().has_value());
}

TEST_F(HeadlessRun, ClockIsVirtual)
{
    // ticks advances only through sleep, by the milliseconds asked for; loop turns and frames
    // lines leave it unchanged.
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
    // This is 16-bit mono PCM at 22050 samples a second: 2 bytes a block and 44100 bytes a second,
    // which sets how long queued bytes play.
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
    // A zero channel count, sample rate, bit depth or byte rate each makes openAudio answer -1.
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
    // Durations follow avgBytesPerSec. 4410 bytes last 100 ms, and one byte about 0.02 ms. click
    // starts at tick 0, plays at tick 99 and has stopped at tick 100. glue starts at tick 50 and
    // has stopped at 51.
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

    // After closeAudio the handle refuses audio and reports nothing playing, and the next
    // openAudio hands out the same number again.
    headless.closeAudio(click);
    EXPECT_FALSE(headless.queueAudio(click, samples.data(), 10, 0));
    EXPECT_FALSE(headless.audioPlaying(click));
    EXPECT_EQ(headless.openAudio(monoFormat()), click);

    // plays records each accepted queueAudio with its byte count and volume as given; the refused
    // call after closeAudio does not appear.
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
    // The log path is read while the platform is constructed, so unsetting the variable straight
    // afterwards does not stop the logging.
    unsetenv("KESTRELON_SOUND_LOG");
    std::vector<uint8_t> samples(100);
    int handle = headless.openAudio(monoFormat());
    headless.queueAudio(handle, samples.data(), 100, 0x7FFF7FFF);
    headless.sleep(10);
    headless.queueAudio(handle, samples.data(), 44, 0);
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Each play is one line: 'play', the byte count, and the volume as 0x followed by eight
    // upper-case hex digits.
    EXPECT_EQ(text, "play 100 0x7FFF7FFF\nplay 44 0x00000000\n");
}

TEST_F(HeadlessRun, ScreenshotShowsTheLandscapeViewBottomUp)
{
    TempDir dir;
    std::string shot = dir.file("view shot.bmp");
    ASSERT_TRUE(headless.openDisplay());
    // The frame is the portrait device buffer of 16-bit 5-6-5 pixels, 480 a row, indexed as device
    // y * 480 + device x.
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
    // The size is a 54-byte header plus 480 rows of 640 * 3 = 1920 bytes, already a multiple of
    // four, so there is no padding.
    ASSERT_EQ(bmp.size(), 54u + 1920u * 480u);
    auto le32 = [&bmp](size_t at) {
        return bmp[at] | bmp[at + 1] << 8 | bmp[at + 2] << 16 | uint32_t{bmp[at + 3]} << 24;
    };
    // These are the BMP header fields: the 'BM' tag, the file size at 2, the pixel offset at 10, a
    // 40-byte info header at 14, width and a positive height at 18 and 22, 24 bits at 28 and no
    // compression at 30.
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
    // Each 5-6-5 field is widened by repeating its top bits. 0x8C23 holds red 17, green 33 and
    // blue 3, which become 140, 134 and 24; for red, 17 << 3 | 17 >> 2 = 140. View (0, 479) was
    // never written and stays black.
    EXPECT_EQ(pixel(0, 0), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(pixel(1, 0), (std::vector<int>{24, 134, 140}));
    EXPECT_EQ(pixel(639, 0), (std::vector<int>{0, 255, 0}));
    EXPECT_EQ(pixel(639, 479), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(pixel(0, 479), (std::vector<int>{0, 0, 0}));
}

// The pixels of a 24-bit BMP, 0x00RRGGBB, top row first; empty when the header is not what the game writes.
std::vector<uint32_t> bmpPixels(const std::vector<unsigned char>& bmp, int width, int height)
{
    auto le32 = [&bmp](size_t at) {
        return bmp[at] | bmp[at + 1] << 8 | bmp[at + 2] << 16 | uint32_t{bmp[at + 3]} << 24;
    };
    // Rows are padded to a multiple of four bytes: width 5 needs 15 bytes and takes 16, and width
    // 640 takes 1920.
    const size_t rowBytes = (size_t(width) * 3 + 3) & ~size_t{3};
    // Any header mismatch returns an empty vector, which then fails the comparison with the
    // expected pixels.
    if (bmp.size() != 54 + rowBytes * height || bmp[0] != 'B' || bmp[1] != 'M' || le32(2) != bmp.size()
        || le32(18) != uint32_t(width) || le32(22) != uint32_t(height) || bmp[28] != 24)
        return {};
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The file stores the bottom row first with bytes in blue, green, red order, so
            // picture row y is read from file row height - 1 - y.
            size_t at = 54 + size_t(height - 1 - y) * rowBytes + size_t(x) * 3;
            pixels.push_back(uint32_t{bmp[at + 2]} << 16 | uint32_t{bmp[at + 1]} << 8 | bmp[at]);
        }
    }
    return pixels;
}

TEST_F(HeadlessRun, WindowModeScreenshotIsTheWholeWindow)
{
    // Frames of 5 x 3 whose pixel (x, y) is 0x00RRGGBB with red 10 * x, green 10 * y, and blue the frame's mark.
    auto frame = [](int width, int height, uint32_t mark) {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(uint32_t(10 * x) << 16 | uint32_t(10 * y) << 8 | mark);
        return pixels;
    };
    const std::vector<uint32_t> first = frame(5, 3, 1);
    const std::vector<uint32_t> second = frame(5, 3, 2);
    const std::vector<uint32_t> large = frame(10, 6, 3);
    struct Shown {
        const std::vector<uint32_t>* pixels;
        int width, height, changedX, changedY, changedWidth, changedHeight;
    };
    struct Case {
        const char* name;
        std::vector<Shown> shown;
        std::vector<uint32_t> expected;
    };
    // Keeps each pixel's red and green and replaces its blue byte with the mark at the same index,
    // to build pictures that mix the two frames.
    auto marks = [](std::vector<uint32_t> pixels, const std::vector<uint32_t>& mark) {
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = (pixels[i] & ~0xFFu) | mark[i];
        return pixels;
    };
    // Only the changed rectangle of a same-sized frame is copied over what was shown: (1, 1, 3, 1)
    // replaces row one, columns 1 to 3, which are indices 6 to 8. (3, -2, 9, 3) is cut to row
    // zero, columns 3 and 4. A 10 by 6 frame in the 5 by 3 window ignores its rectangle. Reds run
    // 10, 30 to 90 and greens 10, 30, 50, so picture pixel (x, y) comes from (2x + 1, 2y + 1).
    const Case cases[] = {
        {"one frame, bottom-up rows and padding", {{&first, 5, 3, 0, 0, 5, 3}}, first},
        {"only the changed rectangle of the next",
         {{&first, 5, 3, 0, 0, 5, 3}, {&second, 5, 3, 1, 1, 3, 1}},
         marks(first, {1, 1, 1, 1, 1, 1, 2, 2, 2, 1, 1, 1, 1, 1, 1})},
        {"a rectangle reaching out of the frame is cut to it",
         {{&first, 5, 3, 0, 0, 5, 3}, {&second, 5, 3, 3, -2, 9, 3}},
         marks(first, {1, 1, 1, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1})},
        {"a frame of another size is shown whole",
         {{&first, 5, 3, 0, 0, 5, 3}, {&large, 10, 6, 0, 0, 1, 1}},
         {0x0A0A03, 0x1E0A03, 0x320A03, 0x460A03, 0x5A0A03, 0x0A1E03, 0x1E1E03, 0x321E03, 0x461E03, 0x5A1E03, 0x0A3203,
          0x1E3203, 0x323203, 0x463203, 0x5A3203}},
        {"nothing presented is black", {}, std::vector<uint32_t>(15, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        HeadlessPlatform fresh;
        fresh.setWindowMode(true);
        for (const Shown& shown : c.shown)
            fresh.showWindowFrame(shown.pixels->data(), shown.width, shown.height, shown.changedX, shown.changedY,
                                  shown.changedWidth, shown.changedHeight);
        std::vector<ScriptCommand> commands;
        ScriptError error;
        // window 5 3 makes the screenshot 5 by 3, and the loop runs to Quit so the screenshot line
        // is carried out.
        ASSERT_TRUE(parseScript("window 5 3\nscreenshot " + dir.file("window.bmp") + "\n", commands, error));
        fresh.setScript(commands);
        PlatformEvent event;
        while (fresh.peekEvent(event) && event.kind != EventKind::Quit) {
        }
        EXPECT_EQ(bmpPixels(readFileBytes(dir.file("window.bmp")), 5, 3), c.expected);
    }
}

TEST_F(HeadlessRun, LeavingWindowModeShowsTheViewAgain)
{
    TempDir dir;
    ASSERT_TRUE(headless.openDisplay());
    // Only view (0, 0) is set to red in the device buffer, so the view picture's first two pixels
    // tell the buffer's orientation apart.
    headless.framePointer()[639 * 480] = 0xF800;  // view (0, 0)
    const std::vector<uint32_t> window(8 * 2, 0x00FF00);
    headless.setWindowMode(true);
    headless.showWindowFrame(window.data(), 8, 2, 0, 0, 8, 2);
    load("window 8 2\nscreenshot " + dir.file("window.bmp") + "\nkey 65\nframes 1\nscreenshot " + dir.file("view.bmp")
         + "\n");
    // The window screenshot is written in turn one while window mode is on. frames 1 ends that
    // turn, so the view screenshot comes in turn two, after leaving window mode. It is built from
    // the device buffer at 640 by 480 despite the 8 by 2 window.
    EXPECT_EQ(describe(turn()), "Activate(1) SetFocus KeyDown(65,0)");
    headless.setWindowMode(false);
    turn();
    EXPECT_EQ(bmpPixels(readFileBytes(dir.file("window.bmp")), 8, 2), window);
    const std::vector<uint32_t> view = bmpPixels(readFileBytes(dir.file("view.bmp")), 640, 480);
    ASSERT_EQ(view.size(), 640u * 480u);
    EXPECT_EQ(view[0], 0xFF0000u);
    EXPECT_EQ(view[1], 0u);
}

}  // namespace
