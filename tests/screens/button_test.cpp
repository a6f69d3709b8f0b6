// Buttons and image hit tests: closed intervals on both axes.
#include <gtest/gtest.h>

#include "screens/Button.h"

namespace {

TEST(ButtonHit, IncludesBothEdges)
{
    Button button;
    button.id = 7;
    // Judging by the hits below, the arguments are x, y, width and height with both ends included.
    // The button covers x 10 to 10 + 30 = 40 and y 20 to 20 + 40 = 60, while 41 and 61 miss.
    setButton(button, 10, 20, 30, 40);
    EXPECT_EQ(button.id, 7) << "placing a button keeps its id";
    struct Case {
        int x, y, result;
    } cases[] = {
        {10, 20, 7},  {40, 60, 7}, {25, 40, 7},  {40, 20, 7},  {10, 60, 7},  {41, 60, -1},
        {40, 61, -1}, {9, 30, -1}, {20, 19, -1}, {-1, 30, -1}, {20, -5, -1},
    };
    // Every point is tried with each of the three codes, so whether it hits depends only on its
    // position.
    for (const Case& c : cases)
        for (int code : {512, 513, 514})
            EXPECT_EQ(buttonHit(button, code, c.x, c.y), c.result) << c.x << "," << c.y << " code " << code;
}

TEST(ButtonHit, PointsLeftOfTheBufferMissAButtonAtItsEdge)
{
    // Fields in order are x, y, width, height and id. The button spans 0..479 by 0..639 with both
    // edges included, and any negative coordinate misses.
    Button button{0, 0, 479, 639, 3};
    EXPECT_EQ(buttonHit(button, 513, 0, 0), 3);
    EXPECT_EQ(buttonHit(button, 513, 479, 639), 3);
    EXPECT_EQ(buttonHit(button, 513, -1, 5), -1);
    EXPECT_EQ(buttonHit(button, 513, 5, -1), -1);
}

TEST(ImageHit, TestsTheCurrentOriginWithBothEdges)
{
    // The image covers originX..originX + width and originY..originY + height with both ends
    // included. Here that is 100..110 by 200..220.
    Image image;
    image.width = 10;
    image.height = 20;
    image.originX = 100;
    image.originY = 200;
    struct Case {
        int x, y;
        bool hit;
    } cases[] = {
        {100, 200, true},  {110, 220, true}, {105, 210, true},  {111, 220, false},
        {110, 221, false}, {99, 210, false}, {105, 199, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(imageHit(image, c.x, c.y), c.hit) << c.x << "," << c.y;

    // Moving the origin moves the hit area with it: it is now -5..5 by -8..12, checked at both of
    // its corners and just outside them.
    image.originX = -5;
    image.originY = -8;
    EXPECT_FALSE(imageHit(image, 100, 200)) << "the old place no longer hits";
    EXPECT_TRUE(imageHit(image, -5, -8));
    EXPECT_TRUE(imageHit(image, 5, 12));
    EXPECT_FALSE(imageHit(image, 6, 0));
    EXPECT_FALSE(imageHit(image, -6, 0));
}

}  // namespace
