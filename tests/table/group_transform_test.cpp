// A group's picture pixels on the table: turns, their inverse, rectangles and turning about a point.
#include <gtest/gtest.h>

#include "table/GroupTransform.h"

// Unturned, picture pixel (x, y) lands at origin + (x, y). A turn treats the pixel as a unit
// square, hence the extra −1: turn 1 gives (10 + 1, 20 − 2 − 1) = (11, 17), turn 2 gives (10 − 2 −
// 1, 20 − 1 − 1) = (7, 18), and turn 3 gives (10 − 1 − 1, 20 + 2) = (8, 22).
TEST(GroupTransform, PixelsTurnCounterClockwiseAndBack)
{
    struct Case {
        uint8_t rotation;
        PixelPoint table;  // of picture pixel (2, 1) with the origin at (10, 20)
    };
    const Case cases[] = {{0, {12, 21}}, {1, {11, 17}}, {2, {7, 18}}, {3, {8, 22}}};
    for (const Case& c : cases) {
        const TableGroup group{.originX = 10, .originY = 20, .rotation = c.rotation};
        EXPECT_EQ(tablePixelOf(group, 2, 1), c.table) << int(c.rotation);
        // picturePixelOf must undo tablePixelOf exactly for every turn.
        EXPECT_EQ(picturePixelOf(group, c.table.x, c.table.y), (PixelPoint{2, 1})) << int(c.rotation);
    }
}

TEST(GroupTransform, RectanglesCoverExactlyTheirTurnedPixels)
{
    const PixelRect block{3, 5, 4, 2};
    for (uint8_t rotation = 0; rotation < 4; ++rotation) {
        const TableGroup group{.originX = -7, .originY = 9, .rotation = rotation};
        const PixelRect rect = tableRectOf(group, block);
        // The same area plus every turned pixel lying inside means the rectangle holds those
        // pixels and nothing more, for any turn and at a negative origin.
        EXPECT_EQ(rect.width * rect.height, block.width * block.height);
        for (int32_t y = block.y; y < block.y + block.height; ++y) {
            for (int32_t x = block.x; x < block.x + block.width; ++x) {
                const PixelPoint p = tablePixelOf(group, x, y);
                EXPECT_TRUE(p.x >= rect.x && p.x < rect.x + rect.width && p.y >= rect.y && p.y < rect.y + rect.height);
            }
        }
    }
}

TEST(GroupTransform, FourTurnsAboutAPointComeBack)
{
    TableGroup group{.originX = 31, .originY = -4, .rotation = 0};
    const PixelPoint before = tablePixelOf(group, 6, 2);
    // turnAbout advances rotation by a quarter and moves the origin, so the group turns about the
    // table point (40, 40) rather than about its own origin.
    turnAbout(group, 40, 40);
    // The pixel south-east of the pivot corner goes to the north-east.
    TableGroup pivotCheck{.originX = 0, .originY = 0, .rotation = 0};
    turnAbout(pivotCheck, 40, 40);
    EXPECT_EQ(tablePixelOf(pivotCheck, 40, 40), (PixelPoint{40, 39}));
    for (int turn = 1; turn < 4; ++turn)
        turnAbout(group, 40, 40);
    // Rotation wraps after four turns and the origin comes back with it, so the same picture pixel
    // maps to the same table pixel again.
    EXPECT_EQ(group.rotation, 0);
    EXPECT_EQ(tablePixelOf(group, 6, 2), before);
}
