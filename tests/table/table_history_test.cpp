// Undo and redo on the table: moves and joins taken back and made again, new steps forgetting the undone
// ones, and the cap on the steps kept.
#include <gtest/gtest.h>

#include "support/TableBlocks.h"
#include "table/LargeSave.h"
#include "table/TableHistory.h"

namespace {

// The arrangement as a saved file writes it, so that any field play changes is compared.
std::string arrangementBytes(const TablePuzzle& puzzle)
{
    return encodeLargeSave({puzzle});
}

struct HistoryTest : ::testing::Test {
    TablePuzzle puzzle = blockPuzzle({4, 3}, 400, 300, false, 21);
    TableHistory history;
    HistoryTest() { beginHistory(history, puzzle); }

    // Lets the group of `piece` go at the given origin, as a drag ends.
    void moveTo(uint32_t piece, int32_t originX, int32_t originY)
    {
        const uint32_t group = puzzle.groupOf[piece];
        raiseGroup(puzzle, group);
        moveGroup(puzzle, group, originX - puzzle.groups[group].originX, originY - puzzle.groups[group].originY);
        dropGroup(puzzle, group);
        noteStep(history, puzzle);
    }
};

}  // namespace

TEST_F(HistoryTest, MovesAndJoinsAreUndoneAndRedoneInOrder)
{
    std::vector<std::string> seen = {arrangementBytes(puzzle)};
    moveTo(0, 700, 700);
    seen.push_back(arrangementBytes(puzzle));
    moveTo(1, 705, 690);  // joins 0
    ASSERT_EQ(puzzle.groupOf[0], puzzle.groupOf[1]);
    seen.push_back(arrangementBytes(puzzle));
    moveTo(5, 699, 701);  // joins the pair
    ASSERT_EQ(groupsLeft(puzzle), 10u);
    seen.push_back(arrangementBytes(puzzle));
    moveTo(11, -300, 40);
    seen.push_back(arrangementBytes(puzzle));

    for (size_t at = seen.size() - 1; at-- > 0;) {
        ASSERT_TRUE(undoStep(history, puzzle));
        EXPECT_EQ(arrangementBytes(puzzle), seen[at]) << "undone to " << at;
    }
    EXPECT_FALSE(undoStep(history, puzzle));
    EXPECT_EQ(arrangementBytes(puzzle), seen[0]);
    for (size_t at = 1; at < seen.size(); ++at) {
        ASSERT_TRUE(redoStep(history, puzzle));
        EXPECT_EQ(arrangementBytes(puzzle), seen[at]) << "redone to " << at;
    }
    EXPECT_FALSE(redoStep(history, puzzle));
}

TEST_F(HistoryTest, ANewStepForgetsTheUndoneOnes)
{
    moveTo(0, 700, 700);
    moveTo(1, 705, 690);
    ASSERT_TRUE(undoStep(history, puzzle));
    moveTo(7, -200, -200);
    const std::string now = arrangementBytes(puzzle);
    EXPECT_FALSE(redoStep(history, puzzle));
    EXPECT_EQ(arrangementBytes(puzzle), now);
    ASSERT_TRUE(undoStep(history, puzzle));
    ASSERT_TRUE(undoStep(history, puzzle));
    EXPECT_FALSE(undoStep(history, puzzle));
}

TEST_F(HistoryTest, APickThatMovesNothingMakesNoStep)
{
    moveTo(3, 900, 900);
    const std::vector<uint32_t> before = puzzle.stack;
    raiseGroup(puzzle, puzzle.groupOf[8]);
    noteStep(history, puzzle);
    const std::string raised = arrangementBytes(puzzle);
    ASSERT_TRUE(undoStep(history, puzzle));
    EXPECT_FALSE(undoStep(history, puzzle)) << "only the move was a step";
    ASSERT_TRUE(redoStep(history, puzzle));
    EXPECT_EQ(arrangementBytes(puzzle), raised) << "the move comes back with the later order";
    EXPECT_NE(puzzle.stack, before);
}

TEST_F(HistoryTest, AtMostTheCapOfStepsIsKept)
{
    for (uint32_t step = 0; step < kTableHistorySteps + 40; ++step)
        moveTo(step % 2 == 0 ? 2 : 9, 3000 + static_cast<int32_t>(step), -3000);
    EXPECT_EQ(history.steps.size(), kTableHistorySteps + 1);
    const std::string last = arrangementBytes(puzzle);
    uint32_t undone = 0;
    while (undoStep(history, puzzle))
        ++undone;
    EXPECT_EQ(undone, kTableHistorySteps);
    // The oldest kept arrangement: the one after the 40th move.
    EXPECT_EQ(puzzle.groups[puzzle.groupOf[9]].originX, 3000 + 39);
    while (redoStep(history, puzzle))
        ;
    EXPECT_EQ(arrangementBytes(puzzle), last);
}
