// Piece outlines: bounds, straight runs and Bezier samples, the interior fill, pixel cuts and overlaps.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "game/Piece.h"
#include "geometry/MaskFill.h"
#include "geometry/Outline.h"
#include "geometry/PieceCut.h"

namespace {

// A piece with a clear mask over the given box, for drawing outlines into.
void makeBox(Piece& piece, int x, int y, uint16_t width, uint16_t height)
{
    // Positions and sizes the piece after initPiece; make_unique of an array value-initialises, so
    // every mask byte starts at 0.
    initPiece(piece);
    piece.x = static_cast<float>(x);
    piece.y = static_cast<float>(y);
    piece.width = width;
    piece.height = height;
    piece.mask = std::make_unique<uint8_t[]>(width * height);
}

// A mask drawn as text: '#' set, anything else clear; and back.
void setMask(Piece& piece, const std::vector<std::string>& rows)
{
    // The box takes its width from the first row, so every row is expected to be as long.
    makeBox(piece, 0, 0, static_cast<uint16_t>(rows[0].size()), static_cast<uint16_t>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c)
            piece.mask[r * piece.width + c] = rows[r][c] == '#' ? 255 : 0;
    }
}

std::vector<std::string> maskText(const Piece& piece)
{
    std::vector<std::string> rows;
    for (int r = 0; r < piece.height; ++r) {
        std::string row;
        for (int c = 0; c < piece.width; ++c)
            row += piece.mask[r * piece.width + c] ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

std::vector<uint8_t> maskBytes(const Piece& piece)
{
    return {piece.mask.get(), piece.mask.get() + piece.width * piece.height};
}

// A straight segment written the game's way: control points on the end points.
void addStraight(std::vector<OutlinePoint>& points, OutlinePoint to)
{
    // from is copied before the insert, which may reallocate and would leave a reference to back()
    // dangling; each segment adds three points, so n segments after the first point give 3n + 1.
    const OutlinePoint from = points.back();
    points.insert(points.end(), {from, to, to});
}

}  // namespace

TEST(OutlineBounds, RectangleGivesAFullMaskOverItsCell)
{
    const OutlinePoint cell[] = {{10, 20}, {78, 20}, {78, 73}, {10, 73}};
    Piece piece;
    buildPieceMask(piece, 4, cell);
    // The box runs from the smallest to the largest corner: width 78 − 10 = 68, height 73 − 20 =
    // 53, centre (10 + 68/2, 20 + 53/2) = (44, 46.5).
    EXPECT_EQ(piece.x, 10.0f);
    EXPECT_EQ(piece.y, 20.0f);
    EXPECT_EQ(piece.width, 68);
    EXPECT_EQ(piece.height, 53);
    EXPECT_EQ(piece.baseWidth, 68);
    EXPECT_EQ(piece.baseHeight, 53);
    EXPECT_EQ(piece.centreX, 44.0f);
    EXPECT_EQ(piece.centreY, 46.5f);
    EXPECT_EQ(maskBytes(piece), std::vector<uint8_t>(68 * 53, 255));
}

TEST(OutlineBounds, ControlPointsWidenTheBox)
{
    const OutlinePoint points[] = {{5, 5}, {-3, 40}, {30, 2}, {20, 9}};
    Piece piece;
    computeOutlineBounds(piece, 4, points);
    // Control points count too: x spans −3 to 30, giving width 33 and centreX −3 + 16.5 = 13.5; y
    // spans 2 to 40, giving height 38.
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
    for (OutlinePoint corner : std::vector<OutlinePoint>{{106, 50}, {113, 50}, {120, 50}, {120, 54}, {120, 58},
                                                         {120, 62}, {113, 62}, {106, 62}, {100, 62}, {100, 58},
                                                         {100, 54}, {100, 50}})
        addStraight(points, corner);
    // One starting point plus three per segment: 1 + 12 × 3 = 37.
    ASSERT_EQ(points.size(), 37u);
    // Both fills must give the same full mask.
    for (InteriorFill fill : {fillMaskInterior, fillMaskInteriorReference}) {
        Piece piece;
        buildPieceMask(piece, 37, points.data(), fill);
        // x runs 100 to 120 and y 50 to 62, so the right and bottom sides lie on x = width and y =
        // height relative to the box.
        EXPECT_EQ(piece.width, 20);
        EXPECT_EQ(piece.height, 12);
        EXPECT_EQ(maskBytes(piece), std::vector<uint8_t>(20 * 12, 255))
            << "bottom row and right column come from clamping";
    }
}

TEST(OutlineDraw, StraightRuns)
{
    struct Case {
        const char* what;
        OutlinePoint from, to;
        std::vector<std::string> expected;  // a 6 x 4 box at (0, 0)
    };
    // The cases expect a row to set the columns from the smaller x up to but not including the
    // larger, in either direction, a zero-length row to set nothing, and a column to include both
    // end rows; x = 6 and y = 4, one past the box, land in the last column or row.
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
        Piece piece;
        makeBox(piece, 0, 0, 6, 4);
        // Control points on the end points make the segment straight, so it is drawn as a straight
        // run.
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
    // Each case checks one pixel whose expected value depends on the curve being evaluated in
    // single precision with nested multiplication.
    const Case cases[] = {
        {{10, 18}, {45, 0}, {5, 0}, {25, 36}, 25, 6, true},
        {{26, 33}, {22, 12}, {12, 58}, {23, 29}, 17, 38, true},
        {{48, 4}, {50, 50}, {23, 49}, {27, 12}, 48, 13, false},
        {{43, 46}, {48, 42}, {59, 23}, {5, 52}, 25, 42, false},
    };
    for (const Case& c : cases) {
        Piece piece;
        makeBox(piece, 0, 0, 64, 64);
        const OutlinePoint segment[] = {c.p0, c.c1, c.c2, c.p3};
        drawOutline(piece, 4, segment);
        EXPECT_EQ(piece.mask[c.row * 64 + c.column] != 0, c.set) << c.column << "," << c.row;
    }
}

TEST(OutlineDraw, CurveTakes304SamplesAndLeavesItsEndPoint)
{
    // Nearly straight along 1000 columns: every sample lands in its own column, and the last one
    // (t just below 1) stops short of column 1000's clamp.
    Piece piece;
    // One row of 1001 columns, so columns 0 to 1000 can all be counted.
    makeBox(piece, 0, 0, 1001, 1);
    const OutlinePoint segment[] = {{0, 0}, {333, 1}, {667, 1}, {1000, 0}};
    drawOutline(piece, 4, segment);
    int set = 0;
    for (int c = 0; c <= 1000; ++c)
        set += piece.mask[c] != 0;
    // Each of the 304 samples sets a different column, so the count of set bytes equals the sample
    // count.
    EXPECT_EQ(set, 304);
    EXPECT_EQ(piece.mask[0], 255);
    EXPECT_EQ(piece.mask[1000], 0) << "the end point is left to the next segment";
}

TEST(OutlineDraw, CurveSamplesOnTheFarEdgesAreClamped)
{
    Piece piece;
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
    // Together the cases expect a clear byte to be filled only when its column has set bytes above
    // and below it and the row midway between them has set bytes on both its left and its right;
    // bytes filled in rows above count as set, and bytes that start set are left alone.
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
        // Each case runs through both fills, each on its own freshly drawn mask.
        for (InteriorFill fill : {fillMaskInteriorReference, fillMaskInterior}) {
            Piece piece;
            setMask(piece, c.drawn);
            fill(piece);
            EXPECT_EQ(maskText(piece), c.filled)
                << c.what << (fill == fillMaskInterior ? " (fast)" : " (reference)");
        }
    }
}

TEST(OutlineFill, FastFillMatchesTheReferenceOnNoise)
{
    // A fixed seed gives the same 3000 masks on every run, so a failing round can be found again
    // by its number.
    std::mt19937 random(20260315);
    for (int round = 0; round < 3000; ++round) {
        // Widths and heights from 1 to 40 include one-pixel masks; density runs from 1 to 60
        // percent.
        const uint16_t width = static_cast<uint16_t>(1 + random() % 40);
        const uint16_t height = static_cast<uint16_t>(1 + random() % 40);
        const uint32_t density = 1 + random() % 60;  // percent of drawn bytes
        Piece reference;
        makeBox(reference, 0, 0, width, height);
        for (int i = 0; i < width * height; ++i)
            reference.mask[i] = random() % 100 < density ? 255 : 0;
        Piece fast;
        makeBox(fast, 0, 0, width, height);
        // Both pieces start from the same drawn bytes, so any difference comes from the fills.
        std::copy_n(reference.mask.get(), width * height, fast.mask.get());
        fillMaskInteriorReference(reference);
        fillMaskInterior(fast);
        ASSERT_EQ(maskBytes(fast), maskBytes(reference)) << "round " << round;
    }
}

TEST(OutlineFill, FastFillMatchesTheReferenceOnRandomCurveChains)
{
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<OutlinePoint> points(37);
        for (OutlinePoint& p : points)
            p = {static_cast<int16_t>(random() % 90), static_cast<int16_t>(random() % 70)};
        // The last point repeats the first, closing the chain of twelve segments; coordinates stay
        // within 0–89 and 0–69.
        points[36] = points[0];
        Piece reference;
        Piece fast;
        // Both masks come from the same 37 points and differ only in the fill function passed.
        buildCurveMask(reference, 37, points.data(), fillMaskInteriorReference);
        buildCurveMask(fast, 37, points.data(), fillMaskInterior);
        ASSERT_EQ(maskBytes(fast), maskBytes(reference)) << "round " << round;
    }
}

class PixelCutTest : public ::testing::Test {
protected:
    // An 8 x 6 picture whose pixel (c, r) holds 100 r + c + 1.
    void SetUp() override
    {
        // With values 100 r + c + 1 no pixel is 0, so a 0 in a cut marks a byte not copied from
        // the picture.
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 8; ++c)
                picture[r * 8 + c] = static_cast<Rgb565>(100 * r + c + 1);
        }
    }
    std::vector<Rgb565> cut(float x, float y, uint16_t width, uint16_t height, bool clipped)
    {
        Piece piece;
        piece.x = x;
        piece.y = y;
        piece.width = width;
        piece.height = height;
        // The clipped cut is also given the picture's 6 rows, so it can stop at the bottom edge.
        if (clipped)
            cutPiecePixelsClipped(piece, picture, 16, 6);
        else
            cutPiecePixels(piece, picture, 16);
        return {piece.pixels.get(), piece.pixels.get() + width * height};
    }
    Rgb565 picture[48];
};

TEST_F(PixelCutTest, CopiesTheBoxAndNeverReadsPastTheRightOrBottomEdge)
{
    // Columns 2–4 of rows 1–2 run from 100 + 2 + 1 = 103 up to 200 + 4 + 1 = 205.
    EXPECT_EQ(cut(2, 1, 3, 2, false), (std::vector<Rgb565>{103, 104, 105, 203, 204, 205}));
    // Columns 6 and 7 exist in rows 4 and 5; columns 8 and 9 lie past the 8-pixel width and stay
    // 0.
    EXPECT_EQ(cut(6, 4, 4, 2, false), (std::vector<Rgb565>{407, 408, 0, 0, 507, 508, 0, 0}))
        << "a row reaching past the right edge is cut at the edge";
    // Rows 3 to 5 are copied, and rows 6 and 7, below the 6-row picture, stay 0.
    EXPECT_EQ(cut(1, 3, 2, 5, true), (std::vector<Rgb565>{302, 303, 402, 403, 502, 503, 0, 0, 0, 0}))
        << "the clipped cut stops at the last row";
}

TEST(MaskOverlaps, SharedPixelsStayWithTheLowerIndex)
{
    // A 6 x 4 picture: piece 1 overlaps piece 0 in column 2, piece 2 overlaps piece 1 at (4, 2), and
    // piece 3 overlaps piece 2 in row 3 and reaches below the picture.
    Piece pieces[4];
    setMask(pieces[0], {"###", "###", "##."});
    setMask(pieces[1], {"###", "###", "###"});
    pieces[1].x = 2;
    setMask(pieces[2], {"##", "##"});
    pieces[2].x = 4;
    pieces[2].y = 2;
    setMask(pieces[3], {"##", "##"});
    pieces[3].x = 4;
    pieces[3].y = 3;
    // Piece 1 loses column 2 of rows 0 and 1 to piece 0 but keeps (2, 2), which piece 0 leaves
    // clear; piece 2 loses (4, 2) to piece 1; piece 3 loses its top row, picture row 3, to piece
    // 2.
    resolveMaskOverlaps(pieces, 4, 6, 4);
    EXPECT_EQ(maskText(pieces[0]), (std::vector<std::string>{"###", "###", "##."}));
    EXPECT_EQ(maskText(pieces[1]), (std::vector<std::string>{".##", ".##", "###"}))
        << "a byte clear in piece 0 does not claim its pixel";
    EXPECT_EQ(maskText(pieces[2]), (std::vector<std::string>{".#", "##"}));
    EXPECT_EQ(maskText(pieces[3]), (std::vector<std::string>{"..", "##"})) << "the row below the picture stays";
}
