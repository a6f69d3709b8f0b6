// Grid cut layouts: exact points, shared edges, random-draw order, neighbours and exclusive coverage.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "game/GridNeighbours.h"
#include "game/Piece.h"
#include "game/PieceCut.h"
#include "geometry/CutLayout.h"
#include "geometry/GameRandom.h"
#include "geometry/MaskFill.h"
#include "support/CutLevels.h"
#include "support/FakePlatform.h"

namespace {

using Generator = void (*)(CutLayout&, uint32_t, uint32_t);

// Pairs a label for failure messages with the generator it names, so the tests can loop over the
// cut styles.
struct Style {
    const char* name;
    Generator generate;
};
// The order matters below: index 0 is the straight cut, 1 classic and 2 curly, which is how
// EdgesAreSharedPointForPoint picks the curved styles and how the draw counts in
// EachStyleMakesItsNumberOfDraws line up.
const Style kStyles[] = {
    {"rectangular", generateRectangularCut},
    {"classic", generateClassicCut},
    {"curly", generateCurlyCut},
};

// Only the picture size is set; the generators are handed this layout and fill in the outline
// points themselves.
CutLayout layoutFor(uint32_t width, uint32_t height)
{
    CutLayout layout;
    layout.pictureWidth = width;
    layout.pictureHeight = height;
    return layout;
}

// Coordinates alone are compared, so expected points can be written as plain {x, y} lists.
bool samePoint(OutlinePoint a, OutlinePoint b)
{
    return a.x == b.x && a.y == b.y;
}

// The draws that follow a run of `used` draws from `seed`.
int drawAfter(uint32_t seed, int used)
{
    // Reseeding here resets the shared game generator, so a caller must take the draw it wants to
    // check before calling this.
    gameSrand(seed);
    for (int i = 0; i < used; ++i)
        gameRand();
    // Returns draw number used + 1 of a fresh seed: drawAfter(99, 2) skips two draws and returns
    // the third.
    return gameRand();
}

}  // namespace

TEST(CutLayout, NewLayoutHoldsTheDefaultsAndSeedsWithTheTickCount)
{
    ScopedFakePlatform platform;
    // initCutLayout is expected to seed the game generator from this fake tick count.
    platform.fake.now = 777;
    CutLayout layout;
    // A non-default column count shows that the defaults are written over rather than kept.
    layout.columns = 9;
    initCutLayout(layout);
    EXPECT_EQ(layout.columns, 4u);
    EXPECT_EQ(layout.rows, 4u);
    EXPECT_EQ(layout.pictureWidth, 640u);
    EXPECT_EQ(layout.pictureHeight, 480u);
    EXPECT_EQ(layout.pointsPerPiece, 0u);
    EXPECT_EQ(layout.points, nullptr);
    // Taken before drawAfter reseeds; equal to the first draw of seed 777, it shows the layout was
    // seeded with the tick count and drew nothing after.
    const int first = gameRand();
    EXPECT_EQ(first, drawAfter(777, 0));
}

TEST(CutLayout, RectangularCellsDropTheRemainder)
{
    // With 3 columns and 4 rows, 481 / 3 and 643 / 4 both give cells of 160, leaving 1 column and
    // 3 rows uncovered.
    CutLayout layout = layoutFor(481, 643);
    generateRectangularCut(layout, 3, 4);
    EXPECT_EQ(layout.pointsPerPiece, 4u);
    EXPECT_EQ(layout.totalPoints, 48u);
    // Piece 11 is column 2 of row 3, so its cell runs from x 320 to 480 and y 480 to 640, corners
    // listed from the top left going clockwise.
    const OutlinePoint* last = pieceOutline(layout, 11);
    EXPECT_TRUE(samePoint(last[0], {320, 480}));
    EXPECT_TRUE(samePoint(last[1], {480, 480}));
    EXPECT_TRUE(samePoint(last[2], {480, 640})) << "column 480 and rows 640..642 belong to no piece";
    EXPECT_TRUE(samePoint(last[3], {320, 640}));
}

TEST(CutLayout, ClassicBumpsOfAThreeByFourCutOfTheScreen)
{
    // 480 x 640 in 3 x 4 gives 160-pixel cells; the tab checks below use a quarter of that (40)
    // and thirds (53, 106).
    CutLayout layout = layoutFor(480, 640);
    generateClassicCut(layout, 3, 4);
    for (uint32_t p = 0; p < 12; ++p) {
        const OutlinePoint* q = pieceOutline(layout, p);
        // x1 and y1 are the piece's right and bottom grid lines, e.g. piece 4 (column 1, row 1)
        // has x1 = 320 and y1 = 320.
        const int x1 = (p % 3 + 1) * 160;
        const int y1 = (p / 3 + 1) * 160;
        if (p % 3 != 2) {
            // Points 13 and 14 are the right tab's outer points: 40 off the grid line to either
            // side, a third and two thirds down the cell.
            EXPECT_EQ(std::abs(q[13].x - x1), 40) << p;
            EXPECT_EQ(q[14].x, q[13].x) << p;
            EXPECT_EQ(q[13].y, y1 - 160 + 53) << p;
            EXPECT_EQ(q[14].y, y1 - 160 + 106) << p;
        } else {
            EXPECT_EQ(q[13].x, x1) << "the right border is straight";
        }
        if (p / 3 != 3) {
            // Points 22 and 23 are the bottom tab's outer points, a third of the cell above or
            // below the row line.
            EXPECT_EQ(std::abs(q[22].y - y1), 53) << p;
            EXPECT_EQ(q[23].y, q[22].y) << p;
        } else {
            EXPECT_EQ(q[22].y, y1) << "the bottom border is straight";
        }
    }
}

TEST(CutLayout, ClassicBumpDirectionsAlternate)
{
    // One even and one odd column count, since the row-to-row rule below differs between them.
    for (uint32_t columns : {4u, 5u}) {
        // Several seeds, so the pattern holds whichever directions the classic cut's sign draws
        // pick.
        for (uint32_t seed : {1u, 2u, 3u, 4u}) {
            gameSrand(seed);
            CutLayout layout = layoutFor(480, 640);
            generateClassicCut(layout, columns, 5);
            auto rightBump = [&](uint32_t row, uint32_t column) {
                const OutlinePoint* q = pieceOutline(layout, row * columns + column);
                // True when point 13 lies right of point 10 on the same edge, i.e. the tab bulges
                // into the next column.
                return q[13].x - q[10].x > 0;
            };
            auto bottomBump = [&](uint32_t row, uint32_t column) {
                const OutlinePoint* q = pieceOutline(layout, row * columns + column);
                return q[22].y - q[19].y > 0;
            };
            // The last column's right edge is the straight border.
            for (uint32_t row = 0; row < 4; ++row) {
                // Stops before the last column, whose right edge has no tab.
                for (uint32_t column = 0; column + 1 < columns; ++column) {
                    if (column + 2 < columns) {
                        EXPECT_NE(rightBump(row, column), rightBump(row, column + 1)) << "along a row";
                    }
                    // With an even column count the pattern repeats from row to row, with an odd one it flips.
                    EXPECT_EQ(rightBump(row + 1, column) == rightBump(row, column), columns % 2 == 0);
                }
                // Rows stop at 3 of the 5 because row 4's bottom edge is the straight border.
                for (uint32_t column = 0; column < columns; ++column) {
                    EXPECT_EQ(bottomBump(row, column), bottomBump(row, 0)) << "one direction per row";
                    if (row > 0) {
                        EXPECT_NE(bottomBump(row, column), bottomBump(row - 1, column)) << "flips per row";
                    }
                }
            }
        }
    }
}

TEST(CutLayout, EdgesAreSharedPointForPoint)
{
    // Only the curved styles, which both lay out 37 points per piece.
    for (const Style& style : {kStyles[1], kStyles[2]}) {
        for (const Grid& grid : kLevels) {
            for (uint32_t seed : {5u, 6u}) {
                gameSrand(seed);
                CutLayout layout = layoutFor(477, 631);
                style.generate(layout, grid.columns, grid.rows);
                // Asserted because the index arithmetic below relies on it: top edge points 0 to
                // 9, right 9 to 18, bottom 18 to 27, left 27 to 36, each corner shared by two
                // sides.
                ASSERT_EQ(layout.pointsPerPiece, 37u);
                for (uint32_t p = 0; p < grid.columns * grid.rows; ++p) {
                    const OutlinePoint* q = pieceOutline(layout, p);
                    const std::string where = std::string(style.name) + " " + std::to_string(grid.columns) + "x"
                                              + std::to_string(grid.rows) + " piece " + std::to_string(p);
                    ASSERT_TRUE(samePoint(q[36], q[0])) << where;
                    if (p % grid.columns != 0) {
                        const OutlinePoint* left = pieceOutline(layout, p - 1);
                        // The left edge runs upwards and the neighbour's right edge downwards, so
                        // point 27 + n meets the neighbour's point 18 - n.
                        for (int n = 0; n <= 9; ++n)
                            ASSERT_TRUE(samePoint(q[27 + n], left[18 - n])) << where << " point " << 27 + n;
                    }
                    if (p >= grid.columns) {
                        const OutlinePoint* above = pieceOutline(layout, p - grid.columns);
                        // The top edge runs left to right and the bottom edge above it right to
                        // left, so point n meets the upper piece's point 27 - n.
                        for (int n = 0; n <= 9; ++n)
                            ASSERT_TRUE(samePoint(q[n], above[27 - n])) << where << " point " << n;
                    }
                }
            }
        }
    }
}

TEST(CutLayout, CurlyDrawsInTheGameOrder)
{
    // Seed 1 gives 41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464; cells are
    // 160 x 160, so thirds are 53 and a tab size below 17 is replaced.
    gameSrand(1);
    CutLayout layout = layoutFor(480, 640);
    // Seeded just before, so the cut consumes the draws listed above in that order.
    generateCurlyCut(layout, 3, 4);
    const OutlinePoint* first = pieceOutline(layout, 0);
    const OutlinePoint* second = pieceOutline(layout, 1);
    struct Expected {
        const OutlinePoint* piece;
        int point;
        OutlinePoint at;
    };
    const Expected expected[] = {
        {first, 8, {173, 0}},    // f = -1, v = 1; corner shift 6334 % 53 / 2 = 13
        {first, 13, {120, 17}},  // right tab: 26500 % 53 = 0 becomes 160 / 4 = 40; 19169 % 53 = 36
        {first, 14, {120, 142}}, {first, 16, {173, 119}},
        {first, 18, {173, 160}}, {first, 22, {107, 190}},  // bottom tab: 15724 % 53 = 36, 11478 % 53 = 30
        {first, 25, {18, 160}},  {first, 26, {54, 160}},
        {first, 27, {0, 170}},                           // left border corner 30 / 3 below the row line
        {first, 35, {0, 0}},     {second, 0, {173, 0}},  // starts at the first piece's shifted corner
        {second, 8, {344, 0}},                           // shift 29358 % 53 / 2 = 24
        {second, 13, {358, 22}},                         // f = 1: 26962 % 53 = 38, 24464 % 53 = 31
    };
    for (const Expected& e : expected) {
        const OutlinePoint got = e.piece[e.point];
        // Prints the actual point so a wrong draw order shows where the outline went.
        EXPECT_TRUE(samePoint(got, e.at)) << (e.piece == first ? "first" : "second") << " point " << e.point << ": ("
                                          << got.x << ", " << got.y << ")";
    }
}

TEST(CutLayout, EachStyleMakesItsNumberOfDraws)
{
    const Grid grid{5, 4};
    const int classicDraws = 2;
    const int curlyDraws = 2 + 5 + 4 * 20;  // signs, a corner shift per first-row piece, two tab sizes per piece
    // Indexed like kStyles: the rectangular cut draws nothing and the curly count comes to 2 + 5 +
    // 80 = 87.
    const int draws[] = {0, classicDraws, curlyDraws};
    for (int s = 0; s < 3; ++s) {
        // The same seed for every style, so each count is measured from the same sequence.
        gameSrand(99);
        CutLayout layout = layoutFor(300, 400);
        kStyles[s].generate(layout, grid.columns, grid.rows);
        const int next = gameRand();
        // If the cut used exactly draws[s] draws, the next one is draw draws[s] + 1 of seed 99.
        EXPECT_EQ(next, drawAfter(99, draws[s])) << kStyles[s].name;
    }
}

TEST(GridNeighbours, OrderByPosition)
{
    struct Case {
        uint32_t columns, rows, index;
        std::vector<uint8_t> ids;
    };
    // Neighbours come left, right, above, below, missing sides skipped: piece 4 of a 3 x 3 grid
    // gives 3, 5, 1, 7 and corner piece 8 gives 7, 5.
    const Case cases[] = {
        {2, 2, 0, {1, 2}},    {2, 2, 3, {2, 1}},    {3, 3, 4, {3, 5, 1, 7}},   {3, 3, 1, {0, 2, 4}},
        {3, 3, 3, {0, 6, 4}}, {3, 3, 5, {2, 8, 4}}, {3, 3, 7, {6, 8, 4}},      {3, 3, 8, {7, 5}},
        {4, 3, 3, {2, 7}},    {4, 3, 8, {9, 4}},    {16, 16, 255, {254, 239}},
    };
    for (const Case& c : cases) {
        Piece piece;
        initPiece(piece);
        // A one-entry buffer, fewer than a grid piece's four, so the capacity check shows the
        // build makes room for four.
        piece.neighbourIds = std::make_unique<uint8_t[]>(1);
        buildGridNeighbours(piece, c.index, c.columns, c.rows);
        EXPECT_EQ(piece.index, c.index);
        // Each piece starts as a group of its own, named by its index.
        EXPECT_EQ(piece.place.groupId, c.index);
        EXPECT_EQ(piece.neighbourCapacity, 4);
        ASSERT_EQ(piece.neighbourCount, c.ids.size()) << c.columns << "x" << c.rows << " piece " << c.index;
        EXPECT_EQ(std::vector<uint8_t>(piece.neighbourIds.get(), piece.neighbourIds.get() + c.ids.size()), c.ids)
            << c.columns << "x" << c.rows << " piece " << c.index;
    }
}

// Every style and level on generated pictures: the pixel blocks hold the picture under every set mask
// byte, the fast fill gives the reference's masks (on the smaller picture, where the reference is
// quicker), and after the overlap pass every pixel of the grid area belongs to exactly one piece and no
// pixel outside it to any.
TEST(CutLayout, EveryStyleAndLevelCoversItsGridAreaOnce)
{
    struct PictureSize {
        uint32_t width, height;
        // Whether this size also runs the reference mask fill, kept to the smaller picture where
        // it is quicker.
        bool reference;
    };
    for (const PictureSize size : {PictureSize{480, 640, false}, PictureSize{241, 331, true}}) {
        const std::vector<Rgb565> picture = generatedPicture(size.width, size.height);
        for (const Style& style : kStyles) {
            for (const Grid& grid : kLevels) {
                // A seed per size and level, e.g. 480 wide at 4 x 4 gives 480000 + 64 + 4 =
                // 480068, so runs differ yet repeat.
                gameSrand(size.width * 1000 + grid.columns * 16 + grid.rows);
                CutLayout layout = layoutFor(size.width, size.height);
                style.generate(layout, grid.columns, grid.rows);
                const uint32_t count = grid.columns * grid.rows;
                std::vector<Piece> pieces(count);
                const std::string where = std::string(style.name) + " " + std::to_string(grid.columns) + "x"
                                          + std::to_string(grid.rows) + " on " + std::to_string(size.width);
                for (uint32_t p = 0; p < count; ++p) {
                    Piece& piece = pieces[p];
                    shapePiece(piece, layout.pointsPerPiece, pieceOutline(layout, p));
                    // Only curved outlines are compared; rectangular ones have four points.
                    if (layout.pointsPerPiece == kCurvePoints && size.reference) {
                        Piece reference;
                        shapePiece(reference, kCurvePoints, pieceOutline(layout, p), fillMaskInteriorReference);
                        const uint32_t bytes = piece.width * piece.height;
                        ASSERT_TRUE(std::equal(piece.mask.get(), piece.mask.get() + bytes, reference.mask.get()))
                            << where << " piece " << p << ": fast and reference fills differ";
                    }
                    // Row stride in bytes: two per Rgb565 pixel.
                    cutPiecePixels(piece, picture.data(), size.width * 2);
                }
                // Only the curved styles go through the overlap pass; rectangular pieces reach the
                // coverage check as cut.
                if (style.generate != generateRectangularCut)
                    resolveMaskOverlaps(pieces.data(), count, size.width, size.height);

                const CoverageFaults faults = gridCoverageFaults(
                    pieces.data(), count, picture, size.width, size.height, grid, [](const Piece& piece) {
                        // Pieces are checked where they were cut, their place truncated to whole
                        // pixels.
                        return std::pair{static_cast<int>(piece.place.x), static_cast<int>(piece.place.y)};
                    });
                ASSERT_EQ(faults.wrongPixels, 0u) << where << " piece " << faults.firstWrongPiece;
                ASSERT_EQ(faults.wrongOwners, 0u) << where << ": pixels owned by none or several pieces";
            }
        }
    }
}
