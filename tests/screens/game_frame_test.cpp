// The game frame the main loop keeps: a puzzle left alone is not drawn again, and any change of what a frame
// shows draws it anew, exactly as drawing it from scratch would.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "game/NewPuzzle.h"
#include "game/Play.h"
#include "gfx/Display.h"
#include "screens/GameScreen.h"
#include "support/PictureFiles.h"
#include "support/PlayedSounds.h"
#include "support/PuzzleScreen.h"

namespace {

// The buffer is filled with this value before a refresh. A pixel that still holds it was not drawn
// by that refresh.
constexpr Rgb565 kPoison = 0xF81F;

class GameFrameTest : public ::testing::Test {
public:
    // Every test starts from a new classic-style game with rotation on.
    void SetUp() override { ASSERT_TRUE(puzzle.newGame(kStyleClassic, 1)); }

    // A copy of the whole back buffer, so frames can be compared after the buffer is poisoned
    // again.
    std::vector<Rgb565> buffer() const { return {display.backBuffer.get(), display.backBuffer.get() + kBufferPixels}; }
    void poison() { std::fill_n(display.backBuffer.get(), kBufferPixels, kPoison); }

    // The frame as drawn from scratch, leaving the screen as it was.
    std::vector<Rgb565> freshFrame()
    {
        // drawnFrame and the hint count are saved and put back, so that drawing the reference
        // frame neither counts as the frame the refresh keeps nor uses up a hint frame.
        const uint64_t kept = screen.drawnFrame;
        const uint32_t hintFrames = screen.aids.hintFrames;
        drawGameFrame(screen, display);
        screen.drawnFrame = kept;
        screen.aids.hintFrames = hintFrames;
        return buffer();
    }

    // A point on the topmost group.
    std::pair<int32_t, int32_t> topPoint() { return middleOf(*screen.board.drawOrder[screen.board.pieceCount - 1]); }

    PlayedSounds sounds;
    GameScreen screen;
    PuzzleScreen puzzle{sounds.platform.fake, screen, patternBmp(240, 318)};
};

TEST_F(GameFrameTest, AnUnchangedPuzzleIsNotDrawnAgainAndEveryChangeIs)
{
    const struct {
        const char* what;
        std::function<void(GameFrameTest&)> change;
    } changes[] = {
        {"a group dragged",
         [](GameFrameTest& t) {
             const auto [x, y] = t.topPoint();
             handleGameInput(t.screen, InputStylusDown, x, y);
             handleGameInput(t.screen, InputStylusMove, x + 30, y + 20);
             handleGameInput(t.screen, InputStylusUp, x + 30, y + 20);
         }},
        {"a group turned",
         [](GameFrameTest& t) {
             const auto [x, y] = t.topPoint();
             handleGameInput(t.screen, InputStylusDown, x, y);
             handleGameInput(t.screen, InputKey, 0, 0);
             handleGameInput(t.screen, InputStylusUp, x, y);
         }},
        {"a move undone", [](GameFrameTest& t) { runPlayerCommand(t.screen, PlayerCommand::Undo, false); }},
        {"a picked group brought to the top",
         [](GameFrameTest& t) {
             const Piece& bottom = *t.screen.board.drawOrder[0];
             const int32_t x = static_cast<int32_t>(bottom.place.x) + bottom.width / 2;
             const int32_t y = static_cast<int32_t>(bottom.place.y) + bottom.height / 2;
             handleGameInput(t.screen, InputStylusDown, x, y);
             handleGameInput(t.screen, InputStylusUp, x, y);
         }},
        {"the menu opened", [](GameFrameTest& t) { toggleMenu(t.screen); }},
        {"the menu closed", [](GameFrameTest& t) { toggleMenu(t.screen); }},
        {"the faint picture shown", [](GameFrameTest& t) { t.screen.board.showPicture = 1; }},
        {"another background", [](GameFrameTest& t) { t.screen.appliedBackground = 0x07E0; }},
        {"edge pieces only", [](GameFrameTest& t) { runPlayerCommand(t.screen, PlayerCommand::EdgePieces, false); }},
        {"all pieces again", [](GameFrameTest& t) { runPlayerCommand(t.screen, PlayerCommand::EdgePieces, false); }},
        {"the board cleared", [](GameFrameTest& t) { clearBoard(t.screen.board); }},
    };
    // The starting frame is drawn first, so each change below is compared with a frame that has
    // already been drawn.
    refreshGameFrame(screen, display);
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        c.change(*this);
        // The reference is drawn after the change, so it shows exactly what the refresh should
        // produce.
        const std::vector<Rgb565> expected = freshFrame();
        poison();
        refreshGameFrame(screen, display);
        EXPECT_TRUE(buffer() == expected) << "the change is drawn";
        poison();
        // A second refresh with nothing changed must leave every pixel poisoned.
        refreshGameFrame(screen, display);
        EXPECT_TRUE(std::all_of(display.backBuffer.get(), display.backBuffer.get() + kBufferPixels, [](Rgb565 p) {
            return p == kPoison;
        })) << "the same frame is not drawn twice";
        refreshGameFrame(screen, display);
        poison();
        // After forgetGameFrame the next refresh has to draw again even though nothing changed, as
        // it must once another screen has used the buffer.
        forgetGameFrame(screen);
        refreshGameFrame(screen, display);
        EXPECT_TRUE(buffer() == expected) << "after another screen drew, the frame is drawn again";
    }
}

TEST_F(GameFrameTest, AHintIsDrawnEveryFrameItShowsAndTheFrameAfterIt)
{
    // The top group is tapped first, so a piece has been played before the hint is asked for.
    const auto [x, y] = topPoint();
    handleGameInput(screen, InputStylusDown, x, y);
    handleGameInput(screen, InputStylusUp, x, y);
    refreshGameFrame(screen, display);
    runPlayerCommand(screen, PlayerCommand::Hint, false);
    int drawn = 0;
    for (int frame = 0; frame < 60; ++frame) {
        poison();
        refreshGameFrame(screen, display);
        // Only the first pixel is checked, and a change there counts as a drawn frame.
        drawn += display.backBuffer[0] != kPoison;
    }
    EXPECT_EQ(drawn, static_cast<int>(kHintFrames) + 1) << "each hint frame, then once without it";
}

}  // namespace
