// Piece outlines: bounds, straight runs and Bezier samples, and the interior fill.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "geometry/MaskFill.h"
#include "geometry/Outline.h"
#include "support/MaskText.h"

namespace {

// A straight segment written the game's way: control points on the end points.
void addStraight(std::vector<OutlinePoint>& points, OutlinePoint to)
{
    // The new segment's first control point sits on the previous end point and its second on `to`,
    // so each call appends three points after the start that is already there.
    const OutlinePoint from = points.back();
    points.insert(points.end(), {from, to, to});
}

}  // namespace

// The cell spans 10..78 by 20..73, giving 68 by 53; the centre is the box origin plus half the
// size, 10 + 34 = 44 and 20 + 26.5 = 46.5, and every mask byte must come out set.
TEST(OutlineBounds, RectangleGivesAFullMaskOverItsCell)
{
    const OutlinePoint cell[] = {{10, 20}, {78, 20}, {78, 73}, {10, 73}};
    PieceShape piece;
    buildPieceMask(piece, 4, cell);
    EXPECT_EQ(piece.x, 10.0f);
    EXPECT_EQ(piece.y, 20.0f);
    EXPECT_EQ(piece.width, 68);
    EXPECT_EQ(piece.height, 53);
    EXPECT_EQ(piece.centreX, 44.0f);
    EXPECT_EQ(piece.centreY, 46.5f);
    EXPECT_EQ(maskBytes(piece), std::vector<uint8_t>(68 * 53, 255));
}

// The bounds take all four points, control points included: x runs from -3 to 30 (width 33) and y
// from 2 to 40 (height 38), so centreX is -3 + 16.5 = 13.5.
TEST(OutlineBounds, ControlPointsWidenTheBox)
{
    const OutlinePoint points[] = {{5, 5}, {-3, 40}, {30, 2}, {20, 9}};
    PieceShape piece;
    computeOutlineBounds(piece, 4, points);
    EXPECT_EQ(piece.x, -3.0f);
    EXPECT_EQ(piece.y, 2.0f);
    EXPECT_EQ(piece.width, 33);
    EXPECT_EQ(piece.height, 38);
    EXPECT_EQ(piece.centreX, 13.5f);
}

TEST(OutlineMask, StraightChainAlongARectangleFillsEveryByte)
{
    // Twelve straight segments clockwise round 20 x 12, the last point closing on the first.
    std::vector<OutlinePoint> points{{100, 50}};
    for (OutlinePoint corner : std::vector<OutlinePoint>{{106, 50},
                                                         {113, 50},
                                                         {120, 50},
                                                         {120, 54},
                                                         {120, 58},
                                                         {120, 62},
                                                         {113, 62},
                                                         {106, 62},
                                                         {100, 62},
                                                         {100, 58},
                                                         {100, 54},
                                                         {100, 50}})
        addStraight(points, corner);
    // One start point plus twelve segments of three points each gives 1 + 36 = 37.
    ASSERT_EQ(points.size(), 37u);
    // The same chain goes through both interior fills, and each must give the full mask.
    for (InteriorFill fill : {fillMaskInterior, fillMaskInteriorReference}) {
        PieceShape piece;
        buildPieceMask(piece, 37, points.data(), fill);
        EXPECT_EQ(piece.width, 20);
        EXPECT_EQ(piece.height, 12);
        // The points on x = 120 and y = 62 lie one past the 20 x 12 box, so they only reach the
        // last column and row through clamping.
        EXPECT_EQ(maskBytes(piece), std::vector<uint8_t>(20 * 12, 255))
            << "bottom row and right column come from clamping";
    }
}

TEST(OutlineDraw, StraightRuns)
{
    // Each case draws one straight segment into an empty box and compares the drawn bytes, row by
    // row, with `expected`.
    struct Case {
        const char* what;
        OutlinePoint from, to;
        std::vector<std::string> expected;  // a 6 x 4 box at (0, 0)
    };
    // A row stops before its end column whichever way it is written. A column sets both end rows.
    // Coordinates equal to the width or height are drawn in the last column or row, and y = 9 is
    // clamped to row 3.
    const Case cases[] = {
        {"row, end column not set", {1, 1}, {4, 1}, {"......", ".###..", "......", "......"}},
        {"row written backwards", {4, 1}, {1, 1}, {"......", ".###..", "......", "......"}},
        {"row of zero length", {2, 2}, {2, 2}, {"......", "......", "......", "......"}},
        {"row on the far edge", {0, 4}, {6, 4}, {"......", "......", "......", "######"}},
        {"column, both ends", {2, 1}, {2, 2}, {"......", "..#...", "..#...", "......"}},
        {"column on the far edge", {6, 0}, {6, 9}, {".....#", ".....#", ".....#", ".....#"}},
        {"column written upwards", {0, 3}, {0, 2}, {"......", "......", "#.....", "#....."}},
    };
    for (const Case& c : cases) {
        PieceShape piece;
        makeBox(piece, 0, 0, 6, 4);
        // Control points on the end points make the straight form that `addStraight` writes.
        const OutlinePoint segment[] = {c.from, c.from, c.to, c.to};
        drawOutline(piece, 4, segment);
        EXPECT_EQ(maskText(piece), c.expected) << c.what;
    }
}

TEST(OutlineDraw, CurveSamplesAreSinglePrecisionInTheNestedForm)
{
    // Pixels where a double-precision or fused evaluation of the same curve lands elsewhere.
    struct Case {
        OutlinePoint p0, c1, c2, p3;
        int column, row;
        bool set;
    };
    const Case cases[] = {
        {{10, 18}, {45, 0}, {5, 0}, {25, 36}, 25, 6, true},
        {{26, 33}, {22, 12}, {12, 58}, {23, 29}, 17, 38, true},
        {{48, 4}, {50, 50}, {23, 49}, {27, 12}, 48, 13, false},
        {{43, 46}, {48, 42}, {59, 23}, {5, 52}, 25, 42, false},
    };
    for (const Case& c : cases) {
        PieceShape piece;
        makeBox(piece, 0, 0, 64, 64);
        const OutlinePoint segment[] = {c.p0, c.c1, c.c2, c.p3};
        drawOutline(piece, 4, segment);
        // The mask is row-major with a stride of 64, so the byte checked is row * 64 + column.
        EXPECT_EQ(piece.mask[c.row * 64 + c.column] != 0, c.set) << c.column << "," << c.row;
    }
}

TEST(OutlineDraw, CurveTakes304SamplesAndLeavesItsEndPoint)
{
    // Nearly straight along 1000 columns: every sample lands in its own column, and the last one
    // (t just below 1) stops short of column 1000's clamp.
    PieceShape piece;
    // A width of 1001 puts the end point x = 1000 inside the mask, so the check below sees it left
    // clear rather than merged with column 999 by clamping.
    makeBox(piece, 0, 0, 1001, 1);
    const OutlinePoint segment[] = {{0, 0}, {333, 1}, {667, 1}, {1000, 0}};
    drawOutline(piece, 4, segment);
    int set = 0;
    for (int c = 0; c <= 1000; ++c)
        set += piece.mask[c] != 0;
    EXPECT_EQ(set, 304);
    EXPECT_EQ(piece.mask[0], 255);
    EXPECT_EQ(piece.mask[1000], 0) << "the end point is left to the next segment";
}

TEST(OutlineDraw, CurveSamplesOnTheFarEdgesAreClamped)
{
    PieceShape piece;
    makeBox(piece, 0, 0, 10, 8);
    // Curves starting on x = 10 and on y = 8, one past the mask.
    const OutlinePoint chain[] = {{10, 0}, {10, 0}, {4, 4}, {0, 5}, {0, 5}, {0, 5}, {0, 8}, {3, 8}, {3, 3}, {2, 2}};
    drawOutline(piece, 10, chain);
    EXPECT_EQ(piece.mask[9], 255) << "x = width is drawn in the last column";
    EXPECT_EQ(piece.mask[7 * 10 + 0], 255) << "y = height is drawn in the last row";
}

TEST(OutlineFill, InteriorRule)
{
    struct Case {
        const char* what;
        std::vector<std::string> drawn, filled;
    };
    // Each case pairs a drawn mask with the mask expected after the fill, and both fills must give
    // it.
    const Case cases[] = {
        {"frame bytes are never filled; a column open at the top stays clear",
         {"#.#.#", "#...#", "#...#", "#####"},
         {"#.#.#", "#.#.#", "#.#.#", "#####"}},
        {"middle row with both sides drawn",
         {"...#...", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#", "...#..."},
         {"...#...", "#..#..#", "#..#..#", "#..#..#", "#..#..#", "#..#..#", "...#..."}},
        {"middle row with nothing on the left",
         {"...#...", "#.....#", "#.....#", "......#", "#.....#", "#.....#", "...#..."},
         {"...#...", "#.....#", "#.....#", "......#", "#.....#", "#.....#", "...#..."}},
        {"middle row with nothing on the right",
         {"...#...", "#.....#", "#.....#", "#......", "#.....#", "#.....#", "...#..."},
         {"...#...", "#.....#", "#.....#", "#......", "#.....#", "#.....#", "...#..."}},
        {"the middle row may be the byte's own row",
         {"..#..", "#...#", "##.##", "#...#", "..#.."},
         {"..#..", "#.#.#", "#####", "#.#.#", "..#.."}},
        {"bytes filled earlier count as set above: row 5's middle row moves down to the open row 6",
         {"..#..", "#...#", "#...#", "#...#", "#...#", "#...#", ".....", "#...#", "..#.."},
         {"..#..", "#.#.#", "#.#.#", "#.#.#", "#.#.#", "#...#", ".....", "#...#", "..#.."}},
        {"a column open at the bottom stays clear",
         {"#####", "#...#", "#...#", "##.##"},
         {"#####", "##.##", "##.##", "##.##"}},
    };
    for (const Case& c : cases) {
        // The reference runs first, so when both fail the report shows the reference's result
        // before the fast one's.
        for (InteriorFill fill : {fillMaskInteriorReference, fillMaskInterior}) {
            PieceShape piece;
            setMask(piece, c.drawn);
            fill(piece);
            EXPECT_EQ(maskText(piece), c.filled) << c.what << (fill == fillMaskInterior ? " (fast)" : " (reference)");
        }
    }
}

TEST(OutlineFill, FastFillMatchesTheReferenceOnNoise)
{
    // A fixed seed makes every round repeatable, so a failing round number identifies its exact
    // input.
    std::mt19937 random(20260315);
    for (int round = 0; round < 3000; ++round) {
        // Widths and heights run from 1 to 40, which covers single-row and single-column masks.
        const uint16_t width = static_cast<uint16_t>(1 + random() % 40);
        const uint16_t height = static_cast<uint16_t>(1 + random() % 40);
        // Density runs from 1 to 60 percent; the byte test below marks a byte drawn when a draw
        // modulo 100 falls under it.
        const uint32_t density = 1 + random() % 60;  // percent of drawn bytes
        PieceShape reference;
        makeBox(reference, 0, 0, width, height);
        for (int i = 0; i < width * height; ++i)
            reference.mask[i] = random() % 100 < density ? 255 : 0;
        PieceShape fast;
        makeBox(fast, 0, 0, width, height);
        // The fast mask starts as a copy of the same noise, so any difference can only come from
        // the two fills.
        std::copy_n(reference.mask.get(), width * height, fast.mask.get());
        fillMaskInteriorReference(reference);
        fillMaskInterior(fast);
        // ASSERT stops at the first mismatch, so a single broken round is reported instead of
        // thousands.
        ASSERT_EQ(maskBytes(fast), maskBytes(reference)) << "round " << round;
    }
}

TEST(OutlineFill, FastFillMatchesTheReferenceOnRandomCurveChains)
{
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        // Thirty-seven random points make twelve curve segments, with x in 0..89 and y in 0..69.
        std::vector<OutlinePoint> points(37);
        for (OutlinePoint& p : points)
            p = {static_cast<int16_t>(random() % 90), static_cast<int16_t>(random() % 70)};
        // Setting the last point to the first closes the chain, as a piece outline must be.
        points[36] = points[0];
        PieceShape reference;
        PieceShape fast;
        // Both masks are built from the same points, and only the interior fill differs between
        // them.
        buildCurveMask(reference, 37, points.data(), fillMaskInteriorReference);
        buildCurveMask(fast, 37, points.data(), fillMaskInterior);
        ASSERT_EQ(maskBytes(fast), maskBytes(reference)) << "round " << round;
    }
}
