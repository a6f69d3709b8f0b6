// A large puzzle's play: the scatter, picking, joining neighbours let go near their place, and solving.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "support/TableBlocks.h"
#include "table/GroupTransform.h"
#include "table/LargeSave.h"
#include "table/TablePuzzle.h"

namespace {

// Every piece in exactly the group groupOf names, groups non-empty and ascending, the stack a permutation.
void expectConsistent(const TablePuzzle& puzzle)
{
    // Counts how often each piece appears across all groups. A failed ASSERT returns only from
    // this helper.
    std::vector<uint32_t> seen(puzzle.groupOf.size(), 0);
    for (uint32_t g = 0; g < puzzle.groups.size(); ++g) {
        const std::vector<uint32_t>& pieces = puzzle.groups[g].pieces;
        ASSERT_FALSE(pieces.empty()) << "group " << g;
        EXPECT_TRUE(std::is_sorted(pieces.begin(), pieces.end())) << "group " << g;
        for (uint32_t piece : pieces) {
            EXPECT_EQ(puzzle.groupOf[piece], g) << "piece " << piece;
            ++seen[piece];
        }
    }
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](uint32_t n) { return n == 1; }));
    // The sorted stack must equal 0..n-1, so it holds each group exactly once.
    std::vector<uint32_t> order = puzzle.stack;
    std::sort(order.begin(), order.end());
    std::vector<uint32_t> all(puzzle.groups.size());
    std::iota(all.begin(), all.end(), 0u);
    EXPECT_EQ(order, all);
}

// A piece's block in picture coordinates: its home corner and its block size.
PixelRect blockRect(const TablePuzzle& puzzle, uint32_t piece)
{
    return {puzzle.homeX[piece], puzzle.homeY[piece], static_cast<int32_t>(puzzle.blockWidth[piece]),
            static_cast<int32_t>(puzzle.blockHeight[piece])};
}

PixelRect pieceOnTable(const TablePuzzle& puzzle, uint32_t piece)
{
    // tableRectOf carries the home block through the group's origin and rotation onto the table.
    return tableRectOf(puzzle.groups[puzzle.groupOf[piece]], blockRect(puzzle, piece));
}

// The rectangles are half-open, so two that only touch at an edge do not overlap.
bool overlap(const PixelRect& a, const PixelRect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Counts every pixel of a block as covered, so picking falls back to block rectangles. The context
// is ignored.
bool coversAll(const void*, uint32_t, int32_t, int32_t)
{
    return true;
}

// The pieces are discs of their cell's half side about their cell's centre, as a stand-in for a real cut.
struct Discs {
    const TablePuzzle* puzzle;
};

bool coversDisc(const void* context, uint32_t piece, int32_t x, int32_t y)
{
    const TablePuzzle& puzzle = *static_cast<const Discs*>(context)->puzzle;
    // Integer cells. For the 4 x 3 grid on 400 x 300, piece 5 is in column 1 and row 1, so its
    // centre is (150, 150) with r = 50. The strict < leaves the circle's rim out.
    const int32_t cellWidth = static_cast<int32_t>(puzzle.pictureWidth / puzzle.grid.columns);
    const int32_t cellHeight = static_cast<int32_t>(puzzle.pictureHeight / puzzle.grid.rows);
    const int32_t cx = static_cast<int32_t>(piece % puzzle.grid.columns) * cellWidth + cellWidth / 2;
    const int32_t cy = static_cast<int32_t>(piece / puzzle.grid.columns) * cellHeight + cellHeight / 2;
    const int32_t r = std::min(cellWidth, cellHeight) / 2;
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r;
}

// A 4 x 3 grid on a 400 x 300 picture: cells of 100, a join distance of 25. The pieces start upright and far
// apart, so only the ones a case places can join.
struct SnapTest : ::testing::Test {
    TablePuzzle puzzle;
    SnapTest() { start(); }

    void start()
    {
        puzzle = blockPuzzle({4, 3}, 400, 300, true, 11);
        // Group g holds piece g alone, unturned, at (5000 + 1000g, 5000). Any two are at least
        // 1000 apart, far beyond the join distance of 25.
        for (uint32_t g = 0; g < puzzle.groups.size(); ++g)
            puzzle.groups[g] = {static_cast<int32_t>(5000 + 1000 * g), 5000, 0, {g}};
    }

    // Puts the group of `piece` at the turn and origin given.
    void place(uint32_t piece, uint8_t rotation, int32_t originX, int32_t originY)
    {
        // Sets the turn and origin outright, without going through moveGroup or turnGroup.
        TableGroup& group = puzzle.groups[puzzle.groupOf[piece]];
        group.rotation = rotation;
        group.originX = originX;
        group.originY = originY;
    }
    // Raises the group before dropping it, the order a finished drag follows.
    DropResult drop(uint32_t piece)
    {
        const uint32_t group = puzzle.groupOf[piece];
        raiseGroup(puzzle, group);
        return dropGroup(puzzle, group);
    }
    // Two pieces are joined exactly when groupOf gives them the same group.
    bool together(uint32_t a, uint32_t b) const { return puzzle.groupOf[a] == puzzle.groupOf[b]; }
};

}  // namespace

TEST(TableScatter, TheSameArgumentsScatterTheSamePuzzle)
{
    // Scattering must be deterministic for a fixed seed, and seed 1235 must give a different
    // arrangement.
    const std::string first = encodeLargeSave({blockPuzzle({39, 26}, 3000, 2000, true, 1234)});
    EXPECT_EQ(encodeLargeSave({blockPuzzle({39, 26}, 3000, 2000, true, 1234)}), first);
    EXPECT_NE(encodeLargeSave({blockPuzzle({39, 26}, 3000, 2000, true, 1235)}), first);
}

TEST(TableScatter, EveryPieceLiesAloneOnTheTableAroundThePicture)
{
    struct Case {
        LargeGrid grid;
        uint32_t width, height;
        bool rotation;
        uint32_t seed;
    };
    // The cases cover wide and tall pictures, rotation on and off, a 2 x 2 grid and 2035 pieces
    // (55 x 37).
    const Case cases[] = {{{20, 15}, 800, 600, false, 1},   {{39, 26}, 3000, 2000, true, 2},
                          {{26, 39}, 2000, 3000, true, 3},  {{55, 37}, 4500, 3000, true, 4},
                          {{2, 2}, 200, 150, false, 5},     {{80, 25}, 8000, 2500, false, 6},
                          {{20, 50}, 1000, 2500, false, 7}, {{23, 22}, 1000, 1000, true, 8}};
    for (const Case& c : cases) {
        const TablePuzzle puzzle = blockPuzzle(c.grid, c.width, c.height, c.rotation, c.seed);
        SCOPED_TRACE(::testing::Message() << c.grid.columns << "x" << c.grid.rows);
        expectConsistent(puzzle);
        const uint32_t pieces = c.grid.columns * c.grid.rows;
        ASSERT_EQ(puzzle.groups.size(), pieces);
        const PixelRect picture{0, 0, static_cast<int32_t>(c.width), static_cast<int32_t>(c.height)};
        std::set<uint8_t> turns;
        std::vector<PixelRect> rects;
        for (uint32_t i = 0; i < pieces; ++i) {
            EXPECT_EQ(puzzle.groups[i].pieces, std::vector<uint32_t>{i});
            turns.insert(puzzle.groups[i].rotation);
            const PixelRect r = pieceOnTable(puzzle, i);
            EXPECT_GE(r.x, puzzle.table.left) << "piece " << i;
            EXPECT_GE(r.y, puzzle.table.top) << "piece " << i;
            EXPECT_LE(r.x + r.width, puzzle.table.right) << "piece " << i;
            EXPECT_LE(r.y + r.height, puzzle.table.bottom) << "piece " << i;
            // No block may overlap the rectangle (0, 0, width, height) where the picture is
            // assembled.
            EXPECT_FALSE(overlap(r, picture)) << "piece " << i << " lies on the assembly place";
            rects.push_back(r);
        }
        // Every pair is checked, about two million pairs for the 55 x 37 case.
        for (uint32_t i = 0; i < pieces; ++i) {
            for (uint32_t j = i + 1; j < pieces; ++j)
                ASSERT_FALSE(overlap(rects[i], rects[j])) << "pieces " << i << " and " << j;
        }
        // With rotation, all four turns occur; without it, only turn 0 does.
        EXPECT_EQ(turns.size(), c.rotation ? 4u : 1u);
        EXPECT_EQ(*turns.begin(), 0);
        EXPECT_LE(puzzle.table.left, 0.0);
        EXPECT_GE(puzzle.table.right, c.width);
    }
}

TEST_F(SnapTest, JoinDistanceIsAQuarterOfTheSmallerCellAtLeastEight)
{
    // Cells of 100 x 100 give 25. Cells of 20 give 5, raised to 8. For 100 x 20 the smaller side,
    // 20, also gives 8. 1000 / 10 by 600 / 5 is 100 x 120, giving 25, and 1200 / 10 by 650 / 5 is
    // 120 x 130, giving 30.
    EXPECT_EQ(joinDistance(puzzle), 25);
    EXPECT_EQ(joinDistance(blockPuzzle({40, 30}, 800, 600, false, 1)), 8) << "cells of 20";
    EXPECT_EQ(joinDistance(blockPuzzle({10, 30}, 1000, 600, false, 1)), 8) << "cells of 100 x 20";
    EXPECT_EQ(joinDistance(blockPuzzle({10, 5}, 1000, 600, false, 1)), 25) << "cells of 100 x 120";
    EXPECT_EQ(joinDistance(blockPuzzle({10, 5}, 1200, 650, false, 1)), 30) << "cells of 120 x 130";
}

TEST_F(SnapTest, AGroupLetGoNearItsNeighbourJoinsOnlyWithinTheDistanceAtTheSameTurn)
{
    struct Case {
        uint8_t turn, neighbourTurn;
        int32_t dx, dy;  // from the neighbour's origin
        bool joins;
    };
    // Offsets under 25 on both axes join, and 25 on either axis does not. (-24, 24) lies about 34
    // away in a straight line yet joins, so the limit applies per axis. Groups at different turns
    // never join.
    const Case cases[] = {
        {0, 0, 0, 0, true},    {0, 0, 24, 0, true},   {0, 0, -24, 24, true},   {0, 0, 25, 0, false},
        {0, 0, 0, -25, false}, {0, 0, 24, 25, false}, {0, 0, -25, -25, false}, {1, 1, 24, -24, true},
        {2, 2, -7, 13, true},  {3, 3, 0, 24, true},   {3, 3, 0, 25, false},    {0, 1, 0, 0, false},
        {1, 3, 2, 2, false},   {2, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << int(c.turn) << "/" << int(c.neighbourTurn) << " at " << c.dx << "," << c.dy);
        start();
        // Pieces 5 and 6 are neighbours in row 1. At one shared origin, each lies in its place
        // beside the other.
        place(5, c.neighbourTurn, 700, -200);
        place(6, c.turn, 700 + c.dx, -200 + c.dy);
        // A copy, because the drop may rewrite or reorder the groups.
        const TableGroup neighbour = puzzle.groups[puzzle.groupOf[5]];
        const DropResult result = drop(6);
        EXPECT_EQ(together(5, 6), c.joins);
        EXPECT_EQ(result.joins, c.joins ? 1u : 0u);
        EXPECT_EQ(result.group, puzzle.groupOf[6]);
        expectConsistent(puzzle);
        if (c.joins) {
            EXPECT_EQ(groupsLeft(puzzle), 11u);
            const TableGroup& joined = puzzle.groups[result.group];
            EXPECT_EQ(joined.originX, neighbour.originX) << "snapped onto the neighbour";
            EXPECT_EQ(joined.originY, neighbour.originY);
            EXPECT_EQ(joined.pieces, (std::vector<uint32_t>{5, 6}));
        } else {
            EXPECT_EQ(groupsLeft(puzzle), 12u);
        }
    }
}

TEST_F(SnapTest, PiecesThatAreNotGridNeighboursNeverJoin)
{
    // 0 and 5 touch only at a corner; 0 and 2 share a row with 1 between them.
    place(0, 0, 0, 0);
    // Piece 5 sits diagonally to piece 0, and piece 2 is two columns away from it. Neither shares
    // an edge with 0, so neither joins.
    place(5, 0, 0, 0);
    place(2, 0, 0, 0);
    EXPECT_EQ(drop(5).joins, 0u);
    EXPECT_EQ(drop(2).joins, 0u);
    EXPECT_EQ(groupsLeft(puzzle), 12u);
}

TEST_F(SnapTest, GroupsOfGroupsJoinAndKeepTheDroppedGroupsStackPlace)
{
    // Two joined pairs at turn 2: {0, 1} at (300, 300) and {4, 5} at (900, 900).
    place(0, 2, 300, 300);
    place(1, 2, 301, 299);
    drop(1);
    place(4, 2, 900, 900);
    place(5, 2, 900, 900);
    drop(4);
    ASSERT_TRUE(together(0, 1));
    ASSERT_TRUE(together(4, 5));
    const uint32_t loner = puzzle.groupOf[11];
    raiseGroup(puzzle, loner);
    // The pair {4, 5} is let go below the top and near {0, 1}.
    place(4, 2, 310, 290);
    // dropGroup is called without a raise, so the pair stays below the loner. Its offset (10, -10)
    // from {0, 1} is within 25.
    const DropResult result = dropGroup(puzzle, puzzle.groupOf[4]);
    EXPECT_EQ(result.joins, 1u);
    EXPECT_EQ(puzzle.groups[result.group].pieces, (std::vector<uint32_t>{0, 1, 4, 5}));
    EXPECT_EQ(puzzle.groups[result.group].originX, 300);
    EXPECT_EQ(puzzle.groups[result.group].originY, 300);
    EXPECT_EQ(puzzle.stack.back(), puzzle.groupOf[11]) << "the loner stays on top";
    EXPECT_EQ(puzzle.stack[puzzle.stack.size() - 2], result.group);
    expectConsistent(puzzle);
}

TEST_F(SnapTest, OneDropJoinsAChainOfNeighbours)
{
    // 1 lands between 0 and 2, which lie in their places; 5 below 1 is near enough to 1's new place only
    // after 1 has snapped onto 0.
    place(0, 1, 100, 100);
    place(2, 1, 100, 100);
    // Piece 5 is (30, -30) from where 1 is dropped, too far to join. It is only (20, -20) from
    // (100, 100), where 1 snaps onto 0.
    place(5, 1, 120, 80);
    place(1, 1, 90, 110);
    const DropResult result = drop(1);
    EXPECT_EQ(result.joins, 3u);
    EXPECT_EQ(puzzle.groups[result.group].pieces, (std::vector<uint32_t>{0, 1, 2, 5}));
    // Each join snaps onto the group joined, the last one too.
    EXPECT_EQ(puzzle.groups[result.group].originX, 120);
    EXPECT_EQ(puzzle.groups[result.group].originY, 80);
    EXPECT_EQ(puzzle.stack.back(), result.group);
    EXPECT_EQ(groupsLeft(puzzle), 9u);
    expectConsistent(puzzle);
}

TEST(TablePlay, DroppingEveryGroupAtHomeSolvesThePuzzle)
{
    TablePuzzle puzzle = blockPuzzle({13, 9}, 650, 450, true, 99);
    EXPECT_FALSE(puzzleSolved(puzzle));
    // Drop the pieces in the stack's shuffled order, each turned upright and set at home.
    const std::vector<uint32_t> order = puzzle.stack;
    uint32_t joins = 0;
    for (uint32_t piece : order) {
        const uint32_t group = puzzle.groupOf[piece];
        // Turns about (17, -3) until upright. The pivot does not matter, because the move below
        // sets the origin outright.
        while (puzzle.groups[group].rotation != 0)
            turnGroup(puzzle, group, 17, -3);
        const TableGroup& g = puzzle.groups[group];
        // Moves the group so its origin becomes (3, -2). Every unturned group then shares that
        // origin, so each piece lies in place beside the others.
        moveGroup(puzzle, group, 3 - g.originX, -2 - g.originY);
        raiseGroup(puzzle, group);
        joins += dropGroup(puzzle, group).joins;
        expectConsistent(puzzle);
    }
    // 117 pieces merge into one group through 116 joins.
    EXPECT_EQ(joins, 13u * 9u - 1u);
    EXPECT_TRUE(puzzleSolved(puzzle));
    EXPECT_EQ(groupsLeft(puzzle), 1u);
    EXPECT_EQ(puzzle.groups[0].pieces.size(), 13u * 9u);
}

TEST(TablePlay, TheTopmostCoveringGroupIsPicked)
{
    TablePuzzle puzzle = blockPuzzle({4, 3}, 400, 300, true, 3);
    const Discs discs{&puzzle};
    // Piece 5's disc is centred on picture pixel (150, 150); with a quarter turn at origin (1000, 1000)
    // that pixel lies at table (1150, 849).
    TableGroup& five = puzzle.groups[puzzle.groupOf[5]];
    // Origin (1000, 1000), one quarter turn, piece 5 alone.
    five = {1000, 1000, 1, {5}};
    // Half-pixel coordinates point at pixel centres. The arguments are the point, the cover test,
    // its context, and the shown array, which is null here so every group can be picked.
    EXPECT_EQ(groupAt(puzzle, 1150.5, 849.5, coversDisc, &discs, nullptr), int32_t(puzzle.groupOf[5]));
    EXPECT_EQ(groupAt(puzzle, 1150.5, 849.5, coversAll, nullptr, nullptr), int32_t(puzzle.groupOf[5]));
    // Inside the block but outside the disc: nothing.
    const PixelRect block = pieceOnTable(puzzle, 5);
    // The block's corner pixel lies outside the disc, and half a pixel left of the block lies
    // outside the block.
    EXPECT_EQ(groupAt(puzzle, block.x + 0.5, block.y + 0.5, coversDisc, &discs, nullptr), -1);
    EXPECT_EQ(groupAt(puzzle, block.x - 0.5, block.y + 0.5, coversAll, nullptr, nullptr), -1);

    // Piece 6 laid over 5, then 5 raised over it.
    puzzle.groups[puzzle.groupOf[6]] = {1000, 1100, 1, {6}};
    raiseGroup(puzzle, puzzle.groupOf[6]);
    EXPECT_EQ(groupAt(puzzle, 1150.5, 849.5, coversAll, nullptr, nullptr), int32_t(puzzle.groupOf[6]));
    // raiseGroup returns 11, the last index of the 12-entry stack, where piece 5's group now sits.
    EXPECT_EQ(raiseGroup(puzzle, puzzle.groupOf[5]), 11u);
    EXPECT_EQ(puzzle.stack.back(), puzzle.groupOf[5]);
    EXPECT_EQ(groupAt(puzzle, 1150.5, 849.5, coversAll, nullptr, nullptr), int32_t(puzzle.groupOf[5]));

    // Only groups holding a shown piece are picked.
    std::vector<uint8_t> shown(12, 0);
    shown[6] = 1;
    EXPECT_EQ(groupAt(puzzle, 1150.5, 849.5, coversAll, nullptr, shown.data()), int32_t(puzzle.groupOf[6]));
    shown[6] = 0;
    EXPECT_EQ(groupAt(puzzle, 1150.5, 849.5, coversAll, nullptr, shown.data()), -1);
}

TEST(TablePlay, EdgePiecesAreTheGridsBorder)
{
    const TablePuzzle puzzle = blockPuzzle({4, 3}, 400, 300, false, 3);
    // In a 4 x 3 grid, only pieces 5 and 6 lie off the border.
    EXPECT_EQ(tableEdgePieces(puzzle), (std::vector<uint8_t>{1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1}));
}

TEST(TablePlay, GroupBoundsCoverItsTurnedBlocks)
{
    TablePuzzle puzzle = blockPuzzle({4, 3}, 400, 300, false, 3);
    puzzle.groups[puzzle.groupOf[0]] = {50, 60, 0, {0}};
    // Block 0 is the cell grown by a tab of 16 to the right and below: 116 x 116 from (0, 0).
    TableBounds bounds = groupBounds(puzzle, puzzle.groupOf[0]);
    EXPECT_EQ(bounds.left, 50.0);
    EXPECT_EQ(bounds.top, 60.0);
    EXPECT_EQ(bounds.right, 166.0);
    EXPECT_EQ(bounds.bottom, 176.0);

    // Pieces 0 and 1 joined and given a quarter turn: the picture's top edge now runs up the left side.
    puzzle.groups[puzzle.groupOf[1]].originX = 50;
    puzzle.groups[puzzle.groupOf[1]].originY = 60;
    const uint32_t pair = dropGroup(puzzle, puzzle.groupOf[1]).group;
    ASSERT_EQ(puzzle.groups[pair].pieces.size(), 2u);
    // The pair is 216 wide: a 100 cell plus 1's 116 block. A quarter turn about (50, 60) makes
    // that its height, so the top becomes 60 - 216 = -156 and the bottom 60.
    turnGroup(puzzle, pair, 50, 60);
    bounds = groupBounds(puzzle, pair);
    EXPECT_EQ(bounds.left, 50.0);
    EXPECT_EQ(bounds.right, 50.0 + 116.0);
    EXPECT_EQ(bounds.bottom, 60.0);
    EXPECT_EQ(bounds.top, 60.0 - 216.0);
}

TEST(TablePlay, FourTurnsAboutAPointComeBack)
{
    TablePuzzle puzzle = blockPuzzle({4, 3}, 400, 300, true, 3);
    const TableGroup before = puzzle.groups[7];
    // Four quarter turns about the same point must restore both the origin and the rotation
    // exactly.
    for (int turn = 0; turn < 4; ++turn)
        turnGroup(puzzle, 7, 480, -1210);
    EXPECT_EQ(puzzle.groups[7].originX, before.originX);
    EXPECT_EQ(puzzle.groups[7].originY, before.originY);
    EXPECT_EQ(puzzle.groups[7].rotation, before.rotation);
}
