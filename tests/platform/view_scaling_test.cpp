// The view in a window of any size, sharp or pixel-exact: where it is placed, the whole factor it is first
// enlarged by, and the mouse landing on the view pixel shown under it.
#include <gtest/gtest.h>

#include <string>

#include "platform/LandscapeView.h"

namespace {

struct PlaceCase {
    int windowWidth, windowHeight;
    ViewScaling scaling;
    ViewPlace place;
    int factor;
};

const PlaceCase kPlaces[] = {
    {640, 480, ViewScaling::Sharp, {0, 0, 640, 480}, 1},
    {1280, 960, ViewScaling::Sharp, {0, 0, 1280, 960}, 2},
    {2560, 1440, ViewScaling::Sharp, {320, 0, 1920, 1440}, 3},  // exactly 3 times, bars at the sides
    {3000, 960, ViewScaling::Sharp, {860, 0, 1280, 960}, 2},    // very wide
    {1000, 700, ViewScaling::Sharp, {33, 0, 933, 700}, 1},      // fills the height, 1.46 times
    {1920, 1080, ViewScaling::Sharp, {240, 0, 1440, 1080}, 2},  // 2.25 times
    {700, 2000, ViewScaling::Sharp, {0, 737, 700, 525}, 1},     // tall: fills the width
    {1279, 959, ViewScaling::Sharp, {0, 0, 1278, 959}, 1},      // odd, just short of 2 times
    {639, 480, ViewScaling::Sharp, {0, 0, 639, 479}, 1},
    {320, 240, ViewScaling::Sharp, {0, 0, 320, 240}, 1},  // half size
    {0, 0, ViewScaling::Sharp, {0, 0, 0, 0}, 1},
    {640, 480, ViewScaling::PixelExact, {0, 0, 640, 480}, 1},
    {1000, 700, ViewScaling::PixelExact, {180, 110, 640, 480}, 1},
    {1920, 1080, ViewScaling::PixelExact, {320, 60, 1280, 960}, 2},
    {2560, 1440, ViewScaling::PixelExact, {320, 0, 1920, 1440}, 3},
    {1279, 959, ViewScaling::PixelExact, {319, 239, 640, 480}, 1},
    {700, 2000, ViewScaling::PixelExact, {30, 760, 640, 480}, 1},
    {639, 480, ViewScaling::PixelExact, {0, 0, 639, 479}, 1},  // smaller than the view: shrunk as sharp is
    {320, 240, ViewScaling::PixelExact, {0, 0, 320, 240}, 1},
};

std::string describe(int width, int height, ViewScaling scaling)
{
    return std::to_string(width) + " x " + std::to_string(height)
           + (scaling == ViewScaling::Sharp ? " sharp" : " pixel-exact");
}

TEST(ViewScaling, EachModePlacesTheViewWholeAndCentredAtItsFactor)
{
    for (const PlaceCase& c : kPlaces) {
        SCOPED_TRACE(describe(c.windowWidth, c.windowHeight, c.scaling));
        const ViewPlace p = viewPlaceIn(c.windowWidth, c.windowHeight, c.scaling);
        EXPECT_EQ(p.x, c.place.x);
        EXPECT_EQ(p.y, c.place.y);
        EXPECT_EQ(p.width, c.place.width);
        EXPECT_EQ(p.height, c.place.height);
        EXPECT_EQ(wholeFactorOf(p), c.factor);
    }
}

TEST(ViewScaling, MousePointsLandOnTheViewPixelShownThere)
{
    struct Case {
        int windowWidth, windowHeight;
        ViewScaling scaling;
        int x, y;          // window pixel
        int viewX, viewY;  // the view point shown there
    };
    const Case cases[] = {
        {1000, 700, ViewScaling::Sharp, 33, 0, 0, 0},
        {1000, 700, ViewScaling::Sharp, 32, 0, -1, 0},  // the bar left of the view
        {1000, 700, ViewScaling::Sharp, 965, 699, 639, 479},
        {1000, 700, ViewScaling::Sharp, 966, 699, 640, 479},  // the bar right of it
        {1000, 700, ViewScaling::Sharp, 500, 350, 320, 240},
        // 2.25 window pixels a view pixel: pixel centres 0.5, 1.5, 2.5, 3.5, 4.5 fall on view pixels 0, 0, 1, 1, 2.
        {1920, 1080, ViewScaling::Sharp, 240, 0, 0, 0},
        {1920, 1080, ViewScaling::Sharp, 241, 1, 0, 0},
        {1920, 1080, ViewScaling::Sharp, 242, 2, 1, 1},
        {1920, 1080, ViewScaling::Sharp, 243, 3, 1, 1},
        {1920, 1080, ViewScaling::Sharp, 244, 4, 2, 2},
        {1920, 1080, ViewScaling::Sharp, 239, 540, -1, 240},
        {1920, 1080, ViewScaling::Sharp, 1679, 1079, 639, 479},
        {1920, 1080, ViewScaling::Sharp, 1680, 1079, 640, 479},
        {1280, 960, ViewScaling::Sharp, 2, 3, 1, 1},
        {1280, 960, ViewScaling::Sharp, 1279, 959, 639, 479},
        {700, 2000, ViewScaling::Sharp, 0, 736, 0, -1},  // the bar above the view
        {700, 2000, ViewScaling::Sharp, 0, 737, 0, 0},
        {700, 2000, ViewScaling::Sharp, 699, 1261, 639, 479},
        {700, 2000, ViewScaling::Sharp, 699, 1262, 639, 480},
        {1279, 959, ViewScaling::Sharp, 1277, 958, 639, 479},
        {1279, 959, ViewScaling::Sharp, 1278, 958, 640, 479},  // the one-pixel bar
        {320, 240, ViewScaling::Sharp, 160, 120, 321, 241},    // below 1x: 2 x 2 view pixels a window pixel
        {1000, 700, ViewScaling::PixelExact, 180, 110, 0, 0},
        {1000, 700, ViewScaling::PixelExact, 179, 109, -1, -1},
        {1000, 700, ViewScaling::PixelExact, 819, 589, 639, 479},
        {1000, 700, ViewScaling::PixelExact, 820, 590, 640, 480},
        {1920, 1080, ViewScaling::PixelExact, 322, 63, 1, 1},
        {1920, 1080, ViewScaling::PixelExact, 1599, 1019, 639, 479},
        {320, 240, ViewScaling::PixelExact, 160, 120, 321, 241},
    };
    for (const Case& c : cases) {
        const ViewPoint v = windowToView(viewPlaceIn(c.windowWidth, c.windowHeight, c.scaling), c.x, c.y);
        const std::string where = describe(c.windowWidth, c.windowHeight, c.scaling) + " at " + std::to_string(c.x)
                                  + "," + std::to_string(c.y);
        EXPECT_EQ(v.x, c.viewX) << where;
        EXPECT_EQ(v.y, c.viewY) << where;
    }
}

// Along a row and a column through the view, every window pixel on the view shows a view pixel, every one on
// a bar a point outside the view, and the view pixels follow in order with none skipped when enlarged.
TEST(ViewScaling, EveryWindowPixelOfThePlaceShowsTheViewInOrder)
{
    for (const PlaceCase& c : kPlaces) {
        SCOPED_TRACE(describe(c.windowWidth, c.windowHeight, c.scaling));
        const ViewPlace p = viewPlaceIn(c.windowWidth, c.windowHeight, c.scaling);
        int previous = -1;
        for (int x = 0; x < c.windowWidth; ++x) {
            const int viewX = windowToView(p, x, p.y).x;
            const bool onView = x >= p.x && x < p.x + p.width;
            ASSERT_EQ(viewX >= 0 && viewX < kViewWidth, onView) << "x " << x;
            if (!onView)
                continue;
            ASSERT_GE(viewX, previous) << "x " << x;
            if (p.width >= kViewWidth) {
                ASSERT_LE(viewX, previous + 1) << "x " << x;
            }
            previous = viewX;
        }
        if (p.width > 0) {
            EXPECT_EQ(previous, kViewWidth - 1);
        }
        previous = -1;
        for (int y = 0; y < c.windowHeight; ++y) {
            const int viewY = windowToView(p, p.x, y).y;
            const bool onView = y >= p.y && y < p.y + p.height;
            ASSERT_EQ(viewY >= 0 && viewY < kViewHeight, onView) << "y " << y;
            if (!onView)
                continue;
            ASSERT_GE(viewY, previous) << "y " << y;
            if (p.height >= kViewHeight) {
                ASSERT_LE(viewY, previous + 1) << "y " << y;
            }
            previous = viewY;
        }
        if (p.height > 0) {
            EXPECT_EQ(previous, kViewHeight - 1);
        }
    }
}

}  // namespace
