// The main loop's pacing, the window procedure's routing and the entry routine's checks.
#include <gtest/gtest.h>

#include "gfx/Display.h"
#include "platform/KeyCodes.h"
#include "screens/Intro.h"
#include "shell/Entry.h"
#include "shell/LoopGlobals.h"
#include "shell/MainLoop.h"
#include "shell/WindowProc.h"
#include "support/FakePlatform.h"

namespace {

// rotateKey, loopGlobals and the display's flip and screenshot flags are globals, so each test
// starts and ends with them reset, and the display is closed after each test.
struct ShellTest : ::testing::Test {
    ScopedFakePlatform platform;
    FakePlatform& fake = platform.fake;

    void SetUp() override
    {
        loopGlobals = LoopGlobals{};
        rotateKey = kKeyCentral;
        display.flip = 0;
        display.screenshotRequested = 0;
    }
    void TearDown() override
    {
        loopGlobals = LoopGlobals{};
        display.flip = 0;
        display.screenshotRequested = 0;
        closeDisplay(display);
    }
};

// The cases fit a period minus the frame's duration, never below zero. The period is 20 for main
// menu, intro and game (5 spent sleeps 15, 25 spent sleeps 0), and 40 for help, options and the
// large menu. The table has 16, or 40 while it rests, and ScreenState 3 and 4 never pause.
TEST(FramePause, HoldsThePeriodOfEachState)
{
    struct Case {
        ScreenState state;
        uint32_t duration, pause;
        bool resting = false;
    } cases[] = {
        {StateMainMenu, 5, 15},   {StateMainMenu, 25, 0},   {StateIntro, 19, 1},   {StateGame, 20, 0},
        {StateHelp, 25, 15},      {StateOptions, 39, 1},    {StateOptions, 40, 0}, {ScreenState{3}, 0, 0},
        {ScreenState{4}, 10, 0},  {StateLargeMenu, 10, 30}, {StateTable, 6, 10},   {StateTable, 6, 34, true},
        {StateGame, 5, 15, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(framePause(c.state, c.duration, c.resting), c.pause)
            << "state " << c.state << " after " << c.duration << (c.resting ? ", resting" : "");
    }
}

// Five units of work a frame over six frames give only three pauses of 15, because only every
// other frame sleeps.
TEST_F(ShellTest, PausesAlternateBecauseTheStampIsTakenBeforeThePause)
{
    fake.events.push_back(PlatformEvent{.kind = EventKind::Activate, .activation = 1});
    fake.workPerFrame = 5;
    fake.quitAfterFrames = 6;
    EXPECT_EQ(runGame(), 7);
    EXPECT_EQ(fake.sleeps, (std::vector<uint32_t>{15, 15, 15}));
}

// Quit ends the loop with its own exit code before any frame is shown, and the key queued behind
// it is never taken.
TEST_F(ShellTest, QuitEndsTheLoopBeforeMessagesQueuedBehindIt)
{
    fake.events.push_back(PlatformEvent{.kind = EventKind::Activate, .activation = 1});
    fake.events.push_back(PlatformEvent{.kind = EventKind::Quit, .exitCode = 42});
    fake.events.push_back(PlatformEvent{.kind = EventKind::KeyDown, .key = kKeyLeft});
    EXPECT_EQ(runGame(), 42);
    EXPECT_EQ(fake.framesShown, 0);
    EXPECT_EQ(fake.events.size(), 1u);
}

TEST_F(ShellTest, ClosingTheWindowQuitsWithZero)
{
    fake.events.push_back(PlatformEvent{.kind = EventKind::Destroy});
    EXPECT_EQ(runGame(), 0);
}

// Both 240 x 320 and 639 x 480 are refused as too small, and every run returns 0. A platform
// reason is added after a colon and closed with a period. A failed display without a reason gives
// the bare sentence, while a failed window without one shows nothing.
TEST_F(ShellTest, EntryChecksScreenAndDisplay)
{
    const char* const tooSmall = "Error: kestrelon needs a screen of at least 640 x 480 pixels.";
    struct Case {
        int width, height;
        bool windowOk, displayOk;
        const char* failure;  // the platform's reason
        const char* message;
    } cases[] = {
        {240, 320, true, true, "", tooSmall},
        {639, 480, true, true, "", tooSmall},
        {0, 0, true, true, "No available video device",
         "Error: The game window could not be opened: No available video device."},
        {480, 640, false, true, "", nullptr},  // another instance came forward instead
        {640, 480, false, true, "Couldn't find matching GLX visual.",
         "Error: The game window could not be opened: Couldn't find matching GLX visual."},
        {640, 480, true, false, "Texture dimensions are limited to 0x0",
         "Error: The game window could not be opened: Texture dimensions are limited to 0x0."},
        {640, 480, true, false, "", "Error: The game window could not be opened."},
    };
    for (const Case& c : cases) {
        fake.messages.clear();
        fake.desktopWidth = c.width;
        fake.desktopHeight = c.height;
        fake.windowOk = c.windowOk;
        fake.displayOk = c.displayOk;
        fake.failure = c.failure;
        EXPECT_EQ(runGame(), 0);
        if (c.message == nullptr)
            EXPECT_TRUE(fake.messages.empty());
        else
            EXPECT_EQ(fake.messages, std::vector<std::string>{c.message});
    }
}

// A click activation (2) leaves frames paused; only 1 resumes them, and 0 stops them again.
TEST_F(ShellTest, InactiveWindowRunsNoFramesUntilActivatedAgain)
{
    fake.events.push_back(PlatformEvent{.kind = EventKind::Activate, .activation = 1});
    fake.quitAfterFrames = 3;
    ASSERT_EQ(runGame(), 7);
    EXPECT_EQ(intro.step, 6u);

    loopGlobals = LoopGlobals{};
    windowProc(StateIntro, {.kind = EventKind::Activate, .activation = 2});
    EXPECT_EQ(loopGlobals.active, 0) << "a click activation does not resume frames";
    windowProc(StateIntro, {.kind = EventKind::Activate, .activation = 1});
    EXPECT_EQ(loopGlobals.active, 1);
    windowProc(StateIntro, {.kind = EventKind::Activate, .activation = 0});
    EXPECT_EQ(loopGlobals.active, 0);
}

// A second KillFocus or SetFocus in a row does nothing, so the display is suspended and resumed
// once each.
TEST_F(ShellTest, FocusSuspendsAndResumesTheDisplayOnceEach)
{
    windowProc(StateIntro, {.kind = EventKind::KillFocus});
    windowProc(StateIntro, {.kind = EventKind::KillFocus});
    windowProc(StateIntro, {.kind = EventKind::SetFocus});
    windowProc(StateIntro, {.kind = EventKind::SetFocus});
    EXPECT_EQ(fake.suspends, 1);
    EXPECT_EQ(fake.resumes, 1);
}

// When flipped, each coordinate is mirrored within the buffer: 479 - 10 gives 469 and 639 - 20
// gives 619.
TEST_F(ShellTest, StylusPointsFollowFlipScreen)
{
    EXPECT_EQ(stylusToBuffer(10, 20).x, 10);
    EXPECT_EQ(stylusToBuffer(10, 20).y, 20);
    display.flip = 1;
    EXPECT_EQ(stylusToBuffer(10, 20).x, 469);
    EXPECT_EQ(stylusToBuffer(10, 20).y, 619);
}

// The intro ends on any key or stylus down, but not on a move. Left asks for a screenshot in the
// main menu, in help (even when repeated) and in the game. It does not in options, nor in a game
// where Left is the rotate key, whether pressed once or repeated.
TEST_F(ShellTest, KeysAndTapsByState)
{
    const EventKind key = EventKind::KeyDown;
    struct Case {
        ScreenState state;
        uint32_t rotate;
        PlatformEvent event;
        bool endsIntro, screenshot;
    } cases[] = {
        {StateIntro, kKeyCentral, {.kind = key, .key = kKeyLetterA}, true, false},
        {StateIntro, kKeyCentral, {.kind = key, .key = kKeyLeft}, true, false},
        {StateIntro, kKeyCentral, {.kind = EventKind::StylusDown, .x = 100, .y = 100}, true, false},
        {StateIntro, kKeyCentral, {.kind = EventKind::StylusMove, .x = 100, .y = 100}, false, false},
        {StateMainMenu, kKeyCentral, {.kind = key, .key = kKeyLeft}, false, true},
        {StateMainMenu, kKeyCentral, {.kind = key, .key = kKeyUp}, false, false},
        {StateHelp, kKeyCentral, {.kind = key, .key = kKeyLeft, .keyData = kKeyRepeatBit}, false, true},
        {StateOptions, kKeyCentral, {.kind = key, .key = kKeyLeft}, false, false},
        {StateGame, kKeyCentral, {.kind = key, .key = kKeyLeft}, false, true},
        {StateGame, kKeyLeft, {.kind = key, .key = kKeyLeft}, false, false},
        {StateGame, kKeyLeft, {.kind = key, .key = kKeyLeft, .keyData = kKeyRepeatBit}, false, false},
    };
    for (const Case& c : cases) {
        rotateKey = c.rotate;
        // Both flags are reset for each case, so each outcome comes from that case's event alone.
        intro.step = 0;
        display.screenshotRequested = 0;
        windowProc(c.state, c.event);
        EXPECT_EQ(intro.step == kIntroEndStep, c.endsIntro) << "state " << c.state << " key " << c.event.key;
        EXPECT_EQ(display.screenshotRequested == 1, c.screenshot) << "state " << c.state << " key " << c.event.key;
    }
}

}  // namespace
