// The view in a window of any size: whole factors from 640 x 480 up, shrunk to fit below it, never cut, and
// the mouse landing on the view pixel shown under it.
#include <gtest/gtest.h>

#include <string>

#include "platform/LandscapeView.h"

namespace {

TEST(WindowFit, TheViewIsCentredAtWholeFactorsOrShrunkToFit)
{
    struct Case {
        int windowWidth, windowHeight;
        ViewPlace place;
    };
    const Case cases[] = {
        {640, 480, {0, 0, 640, 480}},
        {1280, 960, {0, 0, 1280, 960}},
        {1279, 960, {319, 240, 640, 480}},   // not yet twice as wide
        {1920, 1080, {320, 60, 1280, 960}},  // 2 times: 3 times is too tall
        {700, 2000, {30, 760, 640, 480}},
        {320, 240, {0, 0, 320, 240}},  // half size
        {639, 480, {0, 0, 639, 479}},  // one column short: shrunk, never cut
        {640, 479, {1, 0, 638, 479}},
        {800, 400, {133, 0, 533, 400}},  // too short: full height, bars at the sides
        {400, 600, {0, 150, 400, 300}},  // too narrow: full width, bars above and below
        {160, 120, {0, 0, 160, 120}},
        {0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const ViewPlace p = viewPlaceIn(c.windowWidth, c.windowHeight, ViewScaling::PixelExact);
        SCOPED_TRACE(std::to_string(c.windowWidth) + " x " + std::to_string(c.windowHeight));
        EXPECT_EQ(p.x, c.place.x);
        EXPECT_EQ(p.y, c.place.y);
        EXPECT_EQ(p.width, c.place.width);
        EXPECT_EQ(p.height, c.place.height);
        EXPECT_LE(p.x + p.width, c.windowWidth);
        EXPECT_LE(p.y + p.height, c.windowHeight);
    }
}

TEST(WindowFit, MousePointsFollowTheViewInEveryWindow)
{
    struct Case {
        int windowWidth, windowHeight;
        int x, y;          // window pixel
        int viewX, viewY;  // the view point shown there
    };
    const Case cases[] = {
        {640, 480, 0, 0, 0, 0},
        {640, 480, 639, 479, 639, 479},
        {1280, 960, 1, 1, 0, 0},  // each view pixel is 2 x 2 window pixels
        {1280, 960, 2, 3, 1, 1},
        {1280, 960, 1279, 959, 639, 479},
        {1920, 1080, 320, 60, 0, 0},    // the view's corner, past the bars
        {1920, 1080, 319, 59, -1, -1},  // on the bars: outside the view
        {1920, 1080, 1599, 1019, 639, 479},
        {1920, 1080, 1600, 1020, 640, 480},
        {320, 240, 0, 0, 1, 1},  // each window pixel shows 2 x 2 view pixels: its centre is 1, 1
        {320, 240, 319, 239, 639, 479},
        {320, 240, 160, 120, 321, 241},
        {800, 400, 133, 0, 0, 0},
        {800, 400, 132, 200, -1, 240},  // the bar left of the view
        {800, 400, 665, 399, 639, 479},
        {800, 400, 666, 399, 640, 479},  // the bar right of it
        {400, 600, 0, 150, 0, 0},
        {400, 600, 399, 449, 639, 479},
        {400, 600, 200, 149, 320, -1},
    };
    for (const Case& c : cases) {
        const ViewPoint v = windowToView(viewPlaceIn(c.windowWidth, c.windowHeight, ViewScaling::PixelExact), c.x, c.y);
        EXPECT_EQ(v.x, c.viewX) << c.windowWidth << " x " << c.windowHeight << " at " << c.x << "," << c.y;
        EXPECT_EQ(v.y, c.viewY) << c.windowWidth << " x " << c.windowHeight << " at " << c.x << "," << c.y;
    }
}

}  // namespace
