// The undo history's bounds: the memory of 500 steps of a 16 x 16 puzzle, and the oldest steps forgotten.
#include <gtest/gtest.h>

#include "game/Board.h"
#include "game/BoardHistory.h"
#include "game/NewPuzzle.h"
#include "game/Play.h"
#include "support/PictureFiles.h"
#include "support/PlayedSounds.h"
#include "support/TempDir.h"

namespace {

void noProgress(int) {}

class HistoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        initBoard(board);
        dir.write("picture.bmp", patternBmp(480, 640));
        SetupHooks hooks;
        hooks.progress = noProgress;
        ASSERT_TRUE(newPuzzle(board, dir.file("picture.bmp"), kStyleClassic, 1, 1, 16, 16, hooks));
    }
    void TearDown() override { destroyBoard(board); }

    // Every piece in one group: each hold then changes every piece, the costliest step there is.
    void joinAll()
    {
        for (uint32_t i = 1; i < board.pieceCount; ++i)
            joinGroups(board.pieces[0], board.pieces[i], board.pieces.get(), board.pieceCount);
        for (uint32_t place = 0; place < board.pieceCount; ++place)
            board.drawOrder[place] = &board.pieces[place];
    }

    // One hold of the piece's group: picked where the piece's mask is set, moved by (dx, dy), let go.
    void moveHold(uint32_t index, int32_t dx, int32_t dy)
    {
        const Piece& piece = board.pieces[index];
        int32_t x = 0;
        int32_t y = 0;
        for (uint32_t k = 0; k < static_cast<uint32_t>(piece.width) * piece.height; ++k) {
            if (piece.mask[k]) {
                x = static_cast<int32_t>(piece.place.x) + static_cast<int32_t>(k % piece.width);
                y = static_cast<int32_t>(piece.place.y) + static_cast<int32_t>(k / piece.width);
                break;
            }
        }
        beginHold(history, board);
        ASSERT_EQ(pickGroup(board, x, y), 1);
        dragGroup(board, x + dx, y + dy);
        releaseGroup(board);
        endHold(history, board);
    }

    PlayedSounds sounds;
    TempDir dir;
    Board board;
    BoardHistory history;
};

}  // namespace

TEST_F(HistoryTest, FiveHundredStepsOfASixteenBySixteenPuzzleStayWellUnder64Megabytes)
{
    joinAll();
    for (int step = 0; step < 500; ++step)
        moveHold(0, step % 2 ? 6 : -6, 0);
    ASSERT_EQ(history.undo.size(), 500u);
    EXPECT_LT(historyBytes(history), size_t{64} << 20);
}

TEST_F(HistoryTest, OnlyTheLatestStepsAreKept)
{
    joinAll();
    for (size_t step = 0; step < kHistorySteps + 3; ++step)
        moveHold(0, step % 2 ? 6 : -6, 0);
    EXPECT_EQ(history.undo.size(), kHistorySteps);
    size_t undone = 0;
    while (undoStep(history, board))
        ++undone;
    EXPECT_EQ(undone, kHistorySteps);
    EXPECT_EQ(history.redo.size(), kHistorySteps);
}
