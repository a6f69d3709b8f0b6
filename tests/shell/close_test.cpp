// A close of the window, an ending signal or Ctrl+Q, on every screen: the puzzle is kept as the game menu's exit
// keeps it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "game/NewPuzzle.h"
#include "game/SavedGame.h"
#include "platform/KeyCodes.h"
#include "screens/GameScreen.h"
#include "shell/WindowProc.h"
#include "support/FakePlatform.h"
#include "support/PictureFiles.h"
#include "support/PuzzleScreen.h"

namespace {

// What the game screen holds when the close comes.
enum class Puzzle { None, Unfinished, Finished };

// Fixture shared by every close test: a fake platform plus a PuzzleScreen bound to gameScreen and
// a plain 240 x 320 picture. Tests call windowProc directly and then read fake.events,
// fake.messages and the saved-game file.
struct CloseTest : ::testing::Test {
    ScopedFakePlatform platform;
    FakePlatform& fake = platform.fake;
    PuzzleScreen puzzle{fake, gameScreen, plainBmp(240, 320, 20, 140, 220)};

    // None leaves the board as it is. The other two start a rectangular puzzle and mark it
    // finished (1) or not (0). The ASSERT_TRUE stops only this helper on failure, not the calling
    // test.
    void setPuzzle(Puzzle held)
    {
        if (held == Puzzle::None)
            return;
        ASSERT_TRUE(puzzle.newGame(kStyleRectangular, 0));
        gameScreen.board.complete = held == Puzzle::Finished ? 1 : 0;
    }

    // A Destroy event is what closing the window or an ending signal delivers to windowProc,
    // whatever screen is showing.
    void close(ScreenState state) { windowProc(state, {.kind = EventKind::Destroy}); }

    // Exactly one queued event, a Quit carrying exit code 0; a second event or a non-zero code
    // fails.
    void expectOneQuitWithZero()
    {
        ASSERT_EQ(fake.events.size(), 1u);
        EXPECT_EQ(fake.events.front().kind, EventKind::Quit);
        EXPECT_EQ(fake.events.front().exitCode, 0);
    }
};

// Seven screen/puzzle cases, each run with both endings (Destroy and a fresh Ctrl+Q), give 14 runs
// through the same checks.
TEST_F(CloseTest, EveryScreenSavesAnActiveBoardThenQuitsWithZero)
{
    struct Case {
        ScreenState state;
        Puzzle puzzle;
    } cases[] = {
        {StateIntro, Puzzle::None},          {StateMainMenu, Puzzle::None},
        {StateMainMenu, Puzzle::Unfinished},  // back on the main menu from a puzzle
        {StateOptions, Puzzle::Unfinished},  {StateHelp, Puzzle::Unfinished},
        {StateGame, Puzzle::Unfinished},     {StateGame, Puzzle::Finished},
    };
    const PlatformEvent endings[] = {{.kind = EventKind::Destroy},
                                     {.kind = EventKind::KeyDown, .key = 'Q', .keyData = kKeyControlBit}};
    for (const Case& c : cases) {
        for (const PlatformEvent& ending : endings) {
            SCOPED_TRACE(testing::Message() << "state " << c.state << ", puzzle " << static_cast<int>(c.puzzle)
                                            << ", event " << static_cast<int>(ending.kind));
            // Each run starts with no saved file and no queued events, so the None case can check
            // the file is absent and expectOneQuitWithZero sees only this run's Quit.
            std::filesystem::remove(savedGamePath());
            fake.events.clear();
            setPuzzle(c.puzzle);
            windowProc(c.state, ending);
            expectOneQuitWithZero();
            EXPECT_EQ(gameScreen.board.pieces, nullptr) << "cleared, as the exit clears it";
            switch (c.puzzle) {
            case Puzzle::None:
                EXPECT_FALSE(std::filesystem::exists(savedGamePath()));
                break;
            case Puzzle::Unfinished:
                EXPECT_GT(readFileBytes(savedGamePath()).size(), 4u) << "the pieces";
                break;
            case Puzzle::Finished:
                // A finished puzzle is saved as exactly four zero bytes, which is how it avoids
                // being offered for resume on the next start.
                EXPECT_EQ(readFileBytes(savedGamePath()), (Bytes{0, 0, 0, 0})) << "not offered again";
                break;
            }
            EXPECT_TRUE(fake.messages.empty());
        }
    }
}

// Three near misses for Ctrl+Q: an auto-repeated key, Q without Control, and Control+Shift+Q. None
// of them may queue an event or clear the board's pieces.
TEST_F(CloseTest, OnlyAFreshCtrlQQuits)
{
    const PlatformEvent others[] = {
        {.kind = EventKind::KeyDown, .key = 'Q', .keyData = kKeyControlBit | kKeyRepeatBit},
        {.kind = EventKind::KeyDown, .key = 'Q'},
        {.kind = EventKind::KeyDown, .key = 'Q', .keyData = kKeyControlBit | kKeyShiftBit},
    };
    for (ScreenState state : {StateMainMenu, StateGame}) {
        for (const PlatformEvent& key : others) {
            SCOPED_TRACE(testing::Message() << "state " << state << ", key data " << key.keyData);
            // The puzzle is set again on each round, so a non-null pieces pointer afterwards shows
            // that no save-and-clear ran.
            setPuzzle(Puzzle::Unfinished);
            fake.events.clear();
            windowProc(state, key);
            EXPECT_TRUE(fake.events.empty());
            EXPECT_NE(gameScreen.board.pieces, nullptr);
        }
    }
}

TEST_F(CloseTest, SecondCloseBeforeTheQuitLeavesTheFirstSave)
{
    setPuzzle(Puzzle::Unfinished);
    close(StateGame);
    const Bytes saved = readFileBytes(savedGamePath());
    // The file is back-dated by an hour so that a second write shows up as a changed time even if
    // it wrote identical bytes.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(savedGamePath(), old);
    close(StateGame);
    EXPECT_EQ(readFileBytes(savedGamePath()), saved);
    EXPECT_EQ(std::filesystem::last_write_time(savedGamePath()), old) << "not written again";
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(CloseTest, FailedSaveIsToldBeforeTheGameQuits)
{
    setPuzzle(Puzzle::Unfinished);
    // The data folder points at a subfolder of the temp dir that does not exist, so the save
    // fails. The failure must produce one "Error: " message, and the quit must still follow with
    // code 0.
    fake.dataFolder = puzzle.dir.file("missing") + "/";
    close(StateGame);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages.front().rfind("Error: ", 0), 0u) << fake.messages.front();
    expectOneQuitWithZero();
}

}  // namespace
