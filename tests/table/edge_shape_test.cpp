// The edges of a large cut: grid lines that tile the picture, corners where the cells meet, and knobs as deep
// as the style wants them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "table/EdgeShape.h"

TEST(EdgeShape, GridLinesRoundAndTileThePicture)
{
    struct Case {
        uint32_t index, extent, cells, line;
    };
    const Case cases[] = {{0, 4000, 37, 0}, {1, 4000, 37, 108}, {36, 4000, 37, 3892}, {37, 4000, 37, 4000},
                          {1, 7, 2, 4},     {1, 5, 3, 2},       {2, 5, 3, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(gridLine(c.index, c.extent, c.cells), c.line) << c.index << " of " << c.cells << " over " << c.extent;
}

TEST(EdgeShape, KnobsReachAsDeepAsTheStyleWantsAndBordersStayStraight)
{
    struct Case {
        LargeStyle style;
        double shallowest, deepest;  // of the inner edges' knobs, as a fraction of the smaller cell side
    };
    // Rectangular edges never leave their grid line, and Curly's knobs reach deeper than
    // Classic's, with the two ranges not overlapping.
    const Case cases[] = {
        {LargeStyle::Rectangular, 0, 0}, {LargeStyle::Classic, 0.2, 0.26}, {LargeStyle::Curly, 0.27, 0.4}};
    const uint32_t width = 4000, height = 3000;
    const LargeGrid grid{37, 27};
    for (const Case& c : cases) {
        // Every edge is a polyline of EdgePoints in units of 1 / kEdgeUnit pixel, running from one
        // grid crossing to the next, and the check looks each one up by cell side.
        const CutEdges edges = shapeEdges(width, height, grid, c.style, 99);
        const auto check = [&](const EdgeLine& line, bool horizontal, uint32_t start, uint32_t end, uint32_t at,
                               bool border, double side) {
            ASSERT_GE(line.size(), 2u);
            const EdgePoint first = line.front(), last = line.back();
            // The ends are grid crossings scaled to edge units, so each edge must start and stop
            // exactly where its neighbours do and share its corners with them.
            const int32_t s = int32_t(start) * kEdgeUnit, e = int32_t(end) * kEdgeUnit, a = int32_t(at) * kEdgeUnit;
            EXPECT_EQ(first, horizontal ? (EdgePoint{s, a}) : (EdgePoint{a, s}));
            EXPECT_EQ(last, horizontal ? (EdgePoint{e, a}) : (EdgePoint{a, e}));
            // A knob's depth is the farthest any point strays across the line, on either side.
            int32_t reach = 0;
            for (const EdgePoint& p : line)
                reach = std::max(reach, std::abs((horizontal ? p.y : p.x) - a));
            const double depth = double(reach) / kEdgeUnit / side;
            // Border edges and every Rectangular edge must be straight, holding just their two
            // ends.
            if (border || c.style == LargeStyle::Rectangular) {
                EXPECT_EQ(line.size(), 2u);
            } else {
                EXPECT_GE(depth, c.shallowest) << largeStyleName(c.style);
                EXPECT_LE(depth, c.deepest) << largeStyleName(c.style);
            }
        };
        // Integer division comes first: 4000 / 37 = 108 and 3000 / 27 = 111, so depth is measured
        // against the smaller side of 108 pixels.
        const double side = std::min(width / grid.columns, height / grid.rows);
        for (uint32_t line = 0; line <= grid.rows; ++line) {
            for (uint32_t column = 0; column < grid.columns; ++column) {
                check(horizontalEdge(edges, column, line), true, gridLine(column, width, grid.columns),
                      gridLine(column + 1, width, grid.columns), gridLine(line, height, grid.rows),
                      line == 0 || line == grid.rows, side);
            }
        }
        for (uint32_t row = 0; row < grid.rows; ++row) {
            for (uint32_t line = 0; line <= grid.columns; ++line) {
                check(verticalEdge(edges, line, row), false, gridLine(row, height, grid.rows),
                      gridLine(row + 1, height, grid.rows), gridLine(line, width, grid.columns),
                      line == 0 || line == grid.columns, side);
            }
        }
    }
}
