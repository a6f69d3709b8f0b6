// The grid of a large puzzle: near-square cells for the picture's shape, and the style names.
#include <gtest/gtest.h>

#include "table/LargeGrid.h"

// Counts come near the request but not exactly to it: 1000 pieces give 37 × 27 = 999 or 39 × 26 =
// 1014, with columns to rows following the picture's width to height.
TEST(LargeGrid, CellsComeOutNearSquare)
{
    struct Case {
        uint32_t pieces, width, height;
        LargeGrid grid;
    };
    const Case cases[] = {
        {1000, 3000, 2000, {39, 26}}, {1000, 4000, 3000, {37, 27}}, {300, 1000, 1000, {17, 18}},
        {2000, 6000, 4000, {55, 36}}, {500, 1920, 1080, {30, 17}},  {750, 2000, 3000, {22, 34}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chooseLargeGrid(c.pieces, c.width, c.height), c.grid)
            << c.pieces << " of " << c.width << "x" << c.height;
    }
}

TEST(LargeGrid, ExtremePicturesKeepTwoCellsEachWayAndAPixelPerCell)
{
    // A 100:1 strip still gets two rows even though that takes 346 pieces for 300. A 3 × 3 picture
    // stops at 9 pieces, one pixel each.
    EXPECT_EQ(chooseLargeGrid(300, 10000, 100), (LargeGrid{173, 2}));
    EXPECT_EQ(chooseLargeGrid(300, 3, 3), (LargeGrid{3, 3}));
}

TEST(LargeGrid, StyleNamesRoundTrip)
{
    for (LargeStyle style : {LargeStyle::Rectangular, LargeStyle::Classic, LargeStyle::Curly})
        EXPECT_EQ(largeStyleNamed(largeStyleName(style)), style);
    // An unknown name yields no style.
    EXPECT_FALSE(largeStyleNamed("figure"));
}
