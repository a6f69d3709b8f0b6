// Time played and the window title over whole runs of the main loop; Escape on every screen that takes it.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "game/NewPuzzle.h"
#include "gfx/Display.h"
#include "screens/GameScreen.h"
#include "screens/OptionsScreen.h"
#include "screens/PuzzleProgress.h"
#include "shell/LoopGlobals.h"
#include "shell/MainLoop.h"
#include "shell/WindowProc.h"
#include "support/PictureFiles.h"
#include "support/PlayedSounds.h"
#include "support/PuzzleScreen.h"

namespace {

// Window messages that arrive once so many frames were shown, or only after the loop waited while inactive.
struct PlannedPlatform : FakePlatform {
    // A planned event is handed out once framesShown reaches afterFrames and, when afterWait is
    // set, only after a waitWhileInactive call since the last planned event.
    struct Planned {
        int afterFrames;
        bool afterWait;
        PlatformEvent event;
    };
    // Only the front entry is checked, so each entry also waits for every one before it.
    std::deque<Planned> plan;
    bool waited = false;

    // Events queued on the base fake come first; a planned event is given only when none is queued
    // there.
    bool peekEvent(PlatformEvent& event) override
    {
        if (FakePlatform::peekEvent(event))
            return true;
        if (plan.empty() || framesShown < plan.front().afterFrames || (plan.front().afterWait && !waited))
            return false;
        event = plan.front().event;
        plan.pop_front();
        // Cleared so that a later afterWait entry needs a wait of its own.
        waited = false;
        return true;
    }
    // A second goes by each time the loop waits for the window to come back.
    void waitWhileInactive() override
    {
        // The fake clock moves on a whole second, which the played time must not count while the
        // window is inactive.
        now += 1000;
        waited = true;
    }
};

// A 3 x 3 puzzle on the game screen, the loop's globals fresh.
struct PuzzleOnScreen {
    PuzzleScreen puzzle;
    PuzzleOnScreen(FakePlatform& p) : puzzle(p, gameScreen, plainBmp(240, 320, 200, 120, 40))
    {
        openDisplay(display);
        // Style kStyleRectangular and 0 give the 3 x 3 puzzle the titles below count as 9 groups.
        EXPECT_TRUE(puzzle.newGame(kStyleRectangular, 0));
        // Fresh globals with the window active, an empty title so the first one is set again, and
        // the central key as the rotate key so Escape is not taken for rotation.
        loopGlobals = LoopGlobals{};
        loopGlobals.active = 1;
        windowTitle = WindowTitle{};
        rotateKey = kKeyCentral;
    }
    ~PuzzleOnScreen()
    {
        closeDisplay(display);
        loopGlobals = LoopGlobals{};
    }
};

TEST(PlayTime, CountsOnlyWhileTheGameShowsWithItsMenuClosedAndTheWindowActive)
{
    PlannedPlatform p;
    setPlatform(&p);
    {
        PuzzleOnScreen puzzle(p);
        p.workPerFrame = 20;  // every frame 20 ms apart
        // Deactivated at frame 50, reactivated after one wait; Escape at 100 opens the game menu
        // and at 150 closes it.
        p.plan = {
            {50, false, {.kind = EventKind::Activate, .activation = 0}},
            {50, true, {.kind = EventKind::Activate, .activation = 1}},  // a second later
            {100, false, {.kind = EventKind::KeyDown, .key = kKeyEscape}},
            {150, false, {.kind = EventKind::KeyDown, .key = kKeyEscape}},
        };
        p.quitAfterFrames = 260;
        runMainLoop(StateGame);
        // Frames 1-50, 51-100 and 151-260 count, each stretch from its first frame on.
        EXPECT_EQ(gameScreen.time.playedMs, (49u + 49u + 109u) * 20u);
        // 207 counted frames of 20 ms are 4140 ms, so the title shows each whole second from 0:00
        // to 0:04 once; the second spent waiting adds none.
        EXPECT_EQ(p.titles, (std::vector<std::string>{
                                "kestrelon - picture - 9 groups left - 0:00",
                                "kestrelon - picture - 9 groups left - 0:01",
                                "kestrelon - picture - 9 groups left - 0:02",
                                "kestrelon - picture - 9 groups left - 0:03",
                                "kestrelon - picture - 9 groups left - 0:04",
                            }));
    }
    // Cleared only after the block's destructor has run with the platform still set.
    setPlatform(nullptr);
}

// The puzzle is opened on the fake platform inside PlayedSounds, so sounds played by the window
// procedure can be read back; the destructor leaves the options screen not waiting for a key.
struct EscapeTest : ::testing::Test {
    PlayedSounds sounds;
    PuzzleOnScreen puzzle{sounds.platform.fake};
    ~EscapeTest() override { optionsScreen.waitingForKey = 0; }
};

TEST_F(EscapeTest, TapsTheGameMenuButtonOrBackAsTheScreenHasIt)
{
    // Each case gives the screen, the key data sent with Escape and the state set before it, then
    // the state returned, the menu afterwards, the sounds played and the rotate key left.
    struct Case {
        const char* what;
        ScreenState state;
        int32_t keyData;
        uint8_t menuOpen;  // before
        bool groupHeld;
        uint32_t rotate;        // the rotate key
        uint8_t waitingForKey;  // the options screen waits for a new rotate key
        ScreenState next;       // what the window procedure asks the loop for
        uint8_t menuOpenAfter;
        std::vector<int> sounds;
        uint32_t rotateAfter;
    };
    const std::vector<int> click = {SoundClick};
    const Case cases[] = {
        {"game: the menu opens", StateGame, 0, 0, false, kKeyCentral, 0, StateStay, 1, click, kKeyCentral},
        {"game: the menu closes", StateGame, 0, 1, false, kKeyCentral, 0, StateStay, 0, click, kKeyCentral},
        {"game: held down, it acts once",
         StateGame,
         kKeyRepeatBit,
         0,
         false,
         kKeyCentral,
         0,
         StateStay,
         0,
         {},
         kKeyCentral},
        {"game: with Ctrl it is no Escape",
         StateGame,
         kKeyControlBit,
         0,
         false,
         kKeyCentral,
         0,
         StateStay,
         0,
         {},
         kKeyCentral},
        {"game: a group held by the mouse", StateGame, 0, 0, true, kKeyCentral, 0, StateStay, 0, {}, kKeyCentral},
        {"game: Escape chosen as the rotate key turns",
         StateGame,
         0,
         0,
         false,
         kKeyEscape,
         0,
         StateStay,
         0,
         {},
         kKeyEscape},
        {"options: Back", StateOptions, 0, 0, false, kKeyCentral, 0, StateMainMenu, 0, click, kKeyCentral},
        {"options: the new rotate key", StateOptions, 0, 0, false, kKeyCentral, 1, StateStay, 0, {}, kKeyEscape},
        {"help: Back", StateHelp, 0, 0, false, kKeyCentral, 0, StateMainMenu, 0, click, kKeyCentral},
        {"help: held down, it acts once",
         StateHelp,
         kKeyRepeatBit,
         0,
         false,
         kKeyCentral,
         0,
         StateStay,
         0,
         {},
         kKeyCentral},
        {"main menu: nothing", StateMainMenu, 0, 0, false, kKeyCentral, 0, StateStay, 0, {}, kKeyCentral},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The menu's state carries over from the case before, so it is toggled only when it
        // differs from the case's starting state.
        if (gameScreen.menuOpen != c.menuOpen)
            toggleMenu(gameScreen);
        // The dragging flag on the top group in draw order stands for a group held by the mouse.
        Piece& top = *gameScreen.board.drawOrder[gameScreen.board.pieceCount - 1];
        top.dragging = c.groupHeld ? 1 : 0;
        rotateKey = c.rotate;
        optionsScreen.waitingForKey = c.waitingForKey;
        // Empties the sounds played so far, so the check below sees only those played for this
        // Escape.
        sounds.take();

        EXPECT_EQ(windowProc(c.state, {.kind = EventKind::KeyDown, .key = kKeyEscape, .keyData = c.keyData}), c.next);
        EXPECT_EQ(gameScreen.menuOpen, c.menuOpenAfter);
        EXPECT_EQ(sounds.take(), c.sounds);
        EXPECT_EQ(rotateKey, c.rotateAfter);
        // Released again so the next case starts with no group held.
        top.dragging = 0;
    }
}

}  // namespace
