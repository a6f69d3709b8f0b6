// The game screen's undo and redo, edge pieces only and hint, driven as the player drives them and
// compared with boards reached without them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/NewPuzzle.h"
#include "game/Play.h"
#include "game/SavedGameFormat.h"
#include "gfx/Display.h"
#include "screens/GameScreen.h"
#include "support/BoardPrint.h"
#include "support/PictureFiles.h"
#include "support/PlayedSounds.h"
#include "support/PuzzleScreen.h"

namespace {

// What a player does: a hold of piece `piece` (a drag onto piece 0's group, a drag by 30 x 20, a turn with
// the rotate key, or a pick alone), or a command.
enum class Act { Join, Move, Turn, Pick, Undo, Redo, UndoWhileHeld };

// piece names the held piece and goes unused for Undo and Redo.
struct Step {
    Act act;
    uint32_t piece = 0;
};

// Where each piece is laid before play, apart from every other: piece 0 low on the right, so that the
// picture assembled around it covers none of the others.
constexpr int32_t kSpots[9][2] = {{230, 310}, {10, 70},   {125, 70},  {240, 70}, {355, 70},
                                  {10, 190},  {125, 190}, {240, 190}, {355, 190}};

// Each case plays twice on the same new game, first with the aids and then without, and the two
// results are compared.
class PlayerAidsTest : public ::testing::Test {
protected:
    // The same 3 x 3 puzzle every time, as a new game makes it, then each piece laid on its spot.
    void newGame(uint8_t rotate, uint8_t style = kStyleRectangular)
    {
        // ASSERT in a void helper returns from the helper only, so the caller's checks then run on
        // a board that was not made.
        ASSERT_TRUE(puzzle.newGame(style, rotate));
        for (uint32_t i = 0; i < 9; ++i) {
            Piece& piece = screen.board.pieces[i];
            // The group is moved by the distance from the piece's current place to its spot.
            moveGroupBy(piece, kSpots[i][0] - static_cast<int32_t>(piece.place.x),
                        kSpots[i][1] - static_cast<int32_t>(piece.place.y));
        }
    }

    // groupId indexes the head piece of the piece's group.
    Piece& headOf(uint32_t piece) { return screen.board.pieces[screen.board.pieces[piece].place.groupId]; }

    std::pair<int32_t, int32_t> pointOn(uint32_t index) { return middleOf(screen.board.pieces[index]); }

    // The stylus goes down on the piece's middle and up at the offset point. A key press (turn) or
    // an undo can come in while the piece is held, and a move is sent only for a nonzero offset.
    void hold(uint32_t piece, int32_t dx, int32_t dy, bool turn, bool undo = false)
    {
        const auto [x, y] = pointOn(piece);
        handleGameInput(screen, InputStylusDown, x, y);
        if (turn)
            handleGameInput(screen, InputKey, 0, 0);
        if (undo)
            runPlayerCommand(screen, PlayerCommand::Undo, false);
        if (dx || dy)
            handleGameInput(screen, InputStylusMove, x + dx, y + dy);
        handleGameInput(screen, InputStylusUp, x + dx, y + dy);
    }

    void play(const std::vector<Step>& steps)
    {
        for (const Step& s : steps) {
            switch (s.act) {
            // The drag is the difference between the two heads' displacements, which carries the
            // piece's group onto piece 0's group so they join.
            case Act::Join:
                hold(s.piece, headOf(0).place.displacementX - headOf(s.piece).place.displacementX,
                     headOf(0).place.displacementY - headOf(s.piece).place.displacementY, false);
                break;
            case Act::Move:
                hold(s.piece, 30, 20, false);
                break;
            case Act::Turn:
                hold(s.piece, 0, 0, true);
                break;
            case Act::Pick:
                hold(s.piece, 0, 0, false);
                break;
            case Act::Undo:
                runPlayerCommand(screen, PlayerCommand::Undo, false);
                break;
            case Act::Redo:
                runPlayerCommand(screen, PlayerCommand::Redo, false);
                break;
            case Act::UndoWhileHeld:
                hold(s.piece, 0, 0, false, true);
                break;
            }
        }
    }

    // The board as text and as the saved game's bytes.
    std::pair<std::string, std::vector<uint8_t>> outcome()
    {
        // The board is compared both as printed text and as saved-game bytes, so a change that
        // shows in only one form still fails.
        return {printBoard(screen.board), encodeSavedGame(screen.board)};
    }

    uint32_t groups()
    {
        // Each group has one head, so counting heads counts groups.
        uint32_t count = 0;
        for (uint32_t i = 0; i < screen.board.pieceCount; ++i)
            count += screen.board.pieces[i].place.isHead;
        return count;
    }

    // Members are built in declaration order, and puzzle uses both sounds.platform.fake and
    // screen, so it must be declared last.
    PlayedSounds sounds;
    GameScreen screen;
    PuzzleScreen puzzle{sounds.platform.fake, screen, patternBmp(240, 318)};
};

}  // namespace

TEST_F(PlayerAidsTest, KeySequencesLeaveTheBoardAsPlayWithoutThemWould)
{
    const Step j1{Act::Join, 1}, j2{Act::Join, 2}, j3{Act::Join, 3}, m1{Act::Move, 1}, m2{Act::Move, 2};
    const Step t1{Act::Turn, 1}, t4{Act::Turn, 4}, p2{Act::Pick, 2}, u{Act::Undo}, r{Act::Redo};
    std::vector<Step> all, allButLast;
    // all joins pieces 1 to 8 onto piece 0 and completes the puzzle. allButLast stops one join
    // short.
    for (uint32_t i = 1; i < 9; ++i) {
        all.push_back({Act::Join, i});
        if (i < 8)
            allButLast.push_back({Act::Join, i});
    }
    // The list is taken by value, so the shared list is not changed.
    auto then = [](std::vector<Step> steps, std::initializer_list<Step> more) {
        steps.insert(steps.end(), more);
        return steps;
    };
    struct Case {
        const char* name;
        uint8_t rotate;
        std::vector<Step> played;
        std::vector<Step> same;  // reached without undo
    };
    const Case cases[] = {
        {"a move undone", 0, {m1, u}, {}},
        {"a move undone and redone", 0, {m1, m2, u, r}, {m1, m2}},
        {"a join undone gives back both groups in their order", 0, {m2, j1, u}, {m2}},
        {"joins undone and one redone", 0, {j1, j2, j3, u, u, r}, {j1, j2}},
        {"undo past the start", 0, {m1, u, u, u}, {}},
        {"redo past the end", 0, {m1, u, r, r}, {m1}},
        {"a new move forgets the redo", 0, {m1, u, m2, r}, {m2}},
        {"a pick alone is no step", 0, {m1, p2, u}, {}},
        {"a pick alone is kept by the step before", 0, {m1, p2, u, r}, {m1, p2}},
        {"undo while a group is held does nothing", 0, {m2, {Act::UndoWhileHeld, 1}}, {m2, {Act::Pick, 1}}},
        {"a turn undone", 1, {t1, u}, {}},
        {"turns and moves undone and redone", 1, {t1, m1, t4, u, r, u, u}, {t1}},
        {"the completing join undone", 0, then(all, {u}), allButLast},
        {"the completing join redone", 0, then(all, {u, u, r, r}), all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both runs start from the same new game, so any difference comes from the aids alone.
        newGame(c.rotate);
        play(c.played);
        const auto played = outcome();
        newGame(c.rotate);
        play(c.same);
        const auto same = outcome();
        EXPECT_EQ(played.first, same.first);
        // Byte vectors are compared with EXPECT_TRUE, so a failure shows only the message and not
        // the bytes.
        EXPECT_TRUE(played.second == same.second) << "saved-game bytes";
    }
}

TEST_F(PlayerAidsTest, UndoingTheCompletingJoinClearsTheFinishedMarkSilently)
{
    newGame(0);
    for (uint32_t i = 1; i < 9; ++i)
        play({{Act::Join, i}});
    ASSERT_EQ(screen.board.complete, 1);
    ASSERT_EQ(groups(), 1u);
    // Clears the sounds of the joins, so the check at the end sees only what undo and redo played.
    sounds.take();
    play({{Act::Undo}});
    EXPECT_EQ(screen.board.complete, 0);
    EXPECT_EQ(groups(), 2u);
    play({{Act::Redo}});
    EXPECT_EQ(screen.board.complete, 1);
    EXPECT_TRUE(sounds.take().empty()) << "neither plays a sound";
}

TEST_F(PlayerAidsTest, HistoryStartsEmptyWithTheMainMenuAndAResume)
{
    newGame(0);
    play({{Act::Move, 1}});
    const std::string moved = printBoard(screen.board);
    // The menu is opened and the stylus lifted on its main menu button. Undo then finds no
    // history, though the move before it stays on the board.
    toggleMenu(screen);
    handleGameInput(screen, InputStylusUp, screen.mainMenuButton.x + 1, 1);
    play({{Act::Undo}});
    EXPECT_EQ(printBoard(screen.board), moved) << "nothing left to undo after the main menu";

    newGame(0);
    play({{Act::Move, 1}});
    const std::vector<uint8_t> saved = encodeSavedGame(screen.board);
    // The saved game goes where resumeSavedGame reads it. The queued yes answers the yes/no
    // question the resume asks.
    puzzle.dir.write("data/puzzle_game", saved);
    sounds.platform.fake.yesNoAnswers.push_back(true);
    ASSERT_TRUE(resumeSavedGame(screen));
    const std::string resumed = printBoard(screen.board);
    play({{Act::Undo}});
    EXPECT_EQ(printBoard(screen.board), resumed);
}

TEST_F(PlayerAidsTest, EdgePiecesOnlyHidesInnerGroupsFromDrawingAndPickingUntilNoneIsLeft)
{
    newGame(0);
    // Piece 4 is the middle of the 3 x 3 puzzle and its only inner piece.
    const auto [x, y] = pointOn(4);
    handleGameInput(screen, InputStylusDown, x, y);
    // Edge pieces only is refused while a group is held.
    runPlayerCommand(screen, PlayerCommand::EdgePieces, false);
    EXPECT_EQ(screen.aids.edgePiecesOnly, 0) << "not while a group is held";
    handleGameInput(screen, InputStylusUp, x, y);
    const std::vector<uint8_t> saved = encodeSavedGame(screen.board);
    runPlayerCommand(screen, PlayerCommand::EdgePieces, false);
    ASSERT_EQ(screen.aids.edgePiecesOnly, 1);
    drawGameFrame(screen, display);
    // With the mode on, the middle piece's point shows the background colour.
    EXPECT_EQ(display.backBuffer[y * kBufferWidth + x], screen.appliedBackground) << "the middle piece is hidden";
    handleGameInput(screen, InputStylusDown, x, y);
    EXPECT_EQ(screen.board.pieces[4].dragging, 0) << "and cannot be picked";
    handleGameInput(screen, InputStylusUp, x, y);
    EXPECT_TRUE(encodeSavedGame(screen.board) == saved) << "the saved game does not change";

    // A true second argument marks a repeated press, which is ignored.
    runPlayerCommand(screen, PlayerCommand::EdgePieces, true);
    EXPECT_EQ(screen.aids.edgePiecesOnly, 1) << "a repeated press does nothing";
    runPlayerCommand(screen, PlayerCommand::EdgePieces, false);
    EXPECT_EQ(screen.aids.edgePiecesOnly, 0);
    drawGameFrame(screen, display);
    EXPECT_NE(display.backBuffer[y * kBufferWidth + x], screen.appliedBackground);

    // A shown group let go onto the last hidden one takes it in; nothing is left to hide.
    runPlayerCommand(screen, PlayerCommand::EdgePieces, false);
    Piece& middle = screen.board.pieces[4];
    hold(1, middle.place.displacementX - headOf(1).place.displacementX,
         middle.place.displacementY - headOf(1).place.displacementY, false);
    EXPECT_EQ(middle.place.groupId, 1u);
    EXPECT_EQ(screen.aids.edgePiecesOnly, 0);
    runPlayerCommand(screen, PlayerCommand::Undo, false);
    EXPECT_EQ(screen.aids.edgePiecesOnly, 0) << "undo does not hide again";
    EXPECT_EQ(middle.place.isHead, 1);
}

TEST_F(PlayerAidsTest, HintOutlinesTheHomePlaceForASecondAndNeverChangesTheBoard)
{
    for (uint8_t rotate : {0, 1}) {
        SCOPED_TRACE(int(rotate));
        newGame(rotate);
        // Hints are counted in the time record. A hint with nothing picked yet is refused and not
        // counted.
        screen.time.hints = 0;
        runPlayerCommand(screen, PlayerCommand::Hint, false);
        EXPECT_EQ(screen.time.hints, 0u) << "nothing picked yet";

        // Picking piece 4 makes it the piece the hint is about.
        play({{Act::Pick, 4}});
        const auto before = outcome();
        drawGameFrame(screen, display);
        const std::vector<Rgb565> plain(display.backBuffer.get(), display.backBuffer.get() + kBufferPixels);
        runPlayerCommand(screen, PlayerCommand::Hint, false);
        EXPECT_EQ(screen.time.hints, 1u) << "the hint counts in the time record";
        drawGameFrame(screen, display);
        // The faint picture of 240 x 318 lies at (120, 161); the middle piece's home is (80, 106) in it.
        const Rgb565* frame = display.backBuffer.get();
        // The faint picture is 240 x 318 at (120, 161), so the middle home at (80, 106) in it is
        // (200, 267) in the buffer. An 80 x 106 piece runs to (279, 372), and the checks read one
        // pixel on either side of those edges.
        EXPECT_EQ(frame[267 * kBufferWidth + 199], 0xFFDF) << "light outside the box";
        EXPECT_EQ(frame[266 * kBufferWidth + 200], 0xFFDF);
        EXPECT_EQ(frame[267 * kBufferWidth + 200], 0x0000) << "dark just inside it";
        EXPECT_EQ(frame[372 * kBufferWidth + 279], 0x0000) << "the far corner";
        EXPECT_EQ(frame[372 * kBufferWidth + 280], 0xFFDF);
        EXPECT_EQ(frame[373 * kBufferWidth + 279], 0xFFDF);
        // The arrows in the middle, one per quarter turn still needed.
        const Piece& piece = screen.board.pieces[4];
        EXPECT_EQ(piece.place.rotation != 0, rotate == 1) << "the turned puzzle turned the middle piece";
        // Counts pixels in the 40 x 40 square around the box centre (240, 320) that are black now
        // but were not black before the hint.
        int dark = 0;
        for (int32_t row = 300; row < 340; ++row) {
            for (int32_t column = 220; column < 260; ++column)
                dark += frame[row * kBufferWidth + column] == 0x0000 && plain[row * kBufferWidth + column] != 0;
        }
        EXPECT_EQ(dark > 0, piece.place.rotation != 0) << int(piece.place.rotation);
        // With the draw above, this loop brings the hint frames to kHintFrames. One more frame
        // must restore the buffer exactly.
        for (uint32_t f = 1; f < kHintFrames; ++f)
            drawGameFrame(screen, display);
        drawGameFrame(screen, display);
        EXPECT_TRUE(std::equal(plain.begin(), plain.end(), display.backBuffer.get())) << "gone after 50 frames";
        EXPECT_TRUE(outcome() == before) << "the board as it was";
    }
}

TEST_F(PlayerAidsTest, TheHintIsDrawnOverAPieceLyingOnTheHomePlace)
{
    newGame(0);
    play({{Act::Pick, 4}});
    // Piece 1 laid over the middle piece's home place, whose box runs from (200, 267) to (279, 372).
    Piece& cover = screen.board.pieces[1];
    // Piece 1's place goes to (190, 257), 10 pixels above and left of the home box, so it covers
    // the box's corner and edges.
    moveGroupBy(cover, 190 - static_cast<int32_t>(cover.place.x), 257 - static_cast<int32_t>(cover.place.y));
    drawGameFrame(screen, display);
    const std::vector<Rgb565> plain(display.backBuffer.get(), display.backBuffer.get() + kBufferPixels);
    runPlayerCommand(screen, PlayerCommand::Hint, false);
    drawGameFrame(screen, display);
    const Rgb565* frame = display.backBuffer.get();
    struct Spot {
        int32_t x, y;
        Rgb565 hint;
    } spots[] = {{199, 267, 0xFFDF}, {200, 266, 0xFFDF}, {200, 267, 0x0000}, {250, 267, 0x0000}, {200, 320, 0x0000}};
    for (const Spot& s : spots) {
        SCOPED_TRACE(testing::Message() << s.x << ", " << s.y);
        // Each spot shows the covering piece before the hint, and the hint colour after it, so the
        // outline is drawn over pieces.
        EXPECT_NE(plain[s.y * kBufferWidth + s.x], screen.appliedBackground) << "the piece covers the spot";
        EXPECT_EQ(frame[s.y * kBufferWidth + s.x], s.hint);
    }
}
