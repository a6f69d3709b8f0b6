// The view of the table: window and table points at several zooms and pans, zooming at the pointer, the
// zoom limits, fitting, panning's bounds and resizing.
#include <gtest/gtest.h>

#include <cmath>

#include "table/Camera.h"

namespace {

// A 3:2 picture of 1,500 x 1,000 grown by 900 on every side.
const TableBounds kTable{-900.0, -900.0, 2400.0, 1900.0};

// kTable is 3300 × 2800. For a 1280 × 800 window the fitting test's checks mean the height
// touches, so the scale is 800 / 2800 ≈ 0.286.
Camera fitted(int32_t width, int32_t height)
{
    Camera camera{.windowWidth = width, .windowHeight = height};
    fitTable(camera, kTable);
    return camera;
}

// How much of the window shows table on each axis, in window pixels.
double shownWidth(const Camera& camera)
{
    // The table's left and right edges in window x are clipped to the window. Their difference is
    // the visible width, and it is negative when the table is off screen.
    const double left = windowFromTable(camera, kTable.left, 0.0).x;
    const double right = windowFromTable(camera, kTable.right, 0.0).x;
    return std::fmin(right, camera.windowWidth) - std::fmax(left, 0.0);
}

double shownHeight(const Camera& camera)
{
    const double top = windowFromTable(camera, 0.0, kTable.top).y;
    const double bottom = windowFromTable(camera, 0.0, kTable.bottom).y;
    return std::fmin(bottom, camera.windowHeight) - std::fmax(top, 0.0);
}

}  // namespace

TEST(Camera, WindowAndTablePointsMapBothWays)
{
    struct Case {
        Camera camera;
        double windowX, windowY;
        TablePoint table;
    };
    // The aggregate order is left, top, scale, window width, window height, and a table point is
    // left + windowX / scale. For the fourth case, -100 + 10 / 2 = -95 and 50 + 20 / 2 = 60.
    const Case cases[] = {
        {{0.0, 0.0, 1.0, 800, 600}, 0.0, 0.0, {0.0, 0.0}},
        {{0.0, 0.0, 1.0, 800, 600}, 799.0, 599.0, {799.0, 599.0}},
        {{-100.0, 50.0, 1.0, 800, 600}, 10.0, 20.0, {-90.0, 70.0}},
        {{-100.0, 50.0, 2.0, 800, 600}, 10.0, 20.0, {-95.0, 60.0}},
        {{250.0, -40.0, 4.0, 1920, 1080}, 1919.0, 1079.0, {729.75, 229.75}},
        {{-900.0, -900.0, 0.25, 1024, 768}, 512.0, 384.0, {1148.0, 636.0}},
        {{12.5, 7.25, 0.5946, 640, 480}, 0.0, 0.0, {12.5, 7.25}},
    };
    for (const Case& c : cases) {
        const TablePoint table = tableFromWindow(c.camera, c.windowX, c.windowY);
        EXPECT_DOUBLE_EQ(table.x, c.table.x) << c.windowX << "," << c.windowY << " at scale " << c.camera.scale;
        EXPECT_DOUBLE_EQ(table.y, c.table.y) << c.windowX << "," << c.windowY << " at scale " << c.camera.scale;
        // Mapping back must give the window point again, so the two functions are inverses.
        const TablePoint back = windowFromTable(c.camera, table.x, table.y);
        EXPECT_NEAR(back.x, c.windowX, 1e-9);
        EXPECT_NEAR(back.y, c.windowY, 1e-9);
    }
}

TEST(Camera, FittingShowsTheWholeTableCentred)
{
    // A landscape, a square and a portrait window, so either axis can be the one that touches.
    for (const auto& [width, height] : {std::pair{1280, 720}, {800, 800}, {600, 1000}}) {
        const Camera camera = fitted(width, height);
        const TablePoint topLeft = windowFromTable(camera, kTable.left, kTable.top);
        const TablePoint bottomRight = windowFromTable(camera, kTable.right, kTable.bottom);
        // Centred means the left margin equals the right margin, and the top margin equals the
        // bottom margin.
        EXPECT_NEAR(topLeft.x, width - bottomRight.x, 1e-9) << width << "x" << height;
        EXPECT_NEAR(topLeft.y, height - bottomRight.y, 1e-9) << width << "x" << height;
        EXPECT_GE(topLeft.x, -1e-9);
        EXPECT_GE(topLeft.y, -1e-9);
        // The table touches the window on one axis.
        EXPECT_NEAR(std::fmin(topLeft.x, topLeft.y), 0.0, 1e-9) << width << "x" << height;
    }
}

TEST(Camera, ZoomingKeepsThePointUnderThePointer)
{
    const Camera start = fitted(1280, 800);
    struct Case {
        int32_t notches;
        double x, y;
    };
    const Case cases[] = {{1, 640.0, 400.0}, {3, 100.0, 700.0}, {8, 1200.0, 50.0}, {-1, 640.0, 400.0}};
    for (const Case& c : cases) {
        Camera camera = start;
        // From four notches in, zooming out is within the limits too.
        zoomAt(camera, kTable, 4, 640.0, 400.0);
        const TablePoint before = tableFromWindow(camera, c.x, c.y);
        // zoomAt must move left and top so that the table point under (x, y) is unchanged at the
        // new scale.
        zoomAt(camera, kTable, c.notches, c.x, c.y);
        const TablePoint after = tableFromWindow(camera, c.x, c.y);
        EXPECT_NEAR(after.x, before.x, 1e-9) << c.notches << " at " << c.x << "," << c.y;
        EXPECT_NEAR(after.y, before.y, 1e-9) << c.notches << " at " << c.x << "," << c.y;
    }
}

TEST(Camera, EachNotchZoomsByAFourthRootOfTwo)
{
    Camera camera = fitted(1280, 800);
    const double fit = camera.scale;
    // One notch multiplies the scale by 2^0.25. Four notches in total, one and then three, double
    // it, and minus four returns exactly to the fit.
    zoomAt(camera, kTable, 1, 640.0, 400.0);
    EXPECT_NEAR(camera.scale, fit * std::pow(2.0, 0.25), 1e-12);
    zoomAt(camera, kTable, 3, 640.0, 400.0);
    EXPECT_NEAR(camera.scale, fit * 2.0, 1e-12);
    zoomAt(camera, kTable, -4, 640.0, 400.0);
    EXPECT_NEAR(camera.scale, fit, 1e-12);
}

TEST(Camera, ZoomStaysBetweenTheFitAndFourWindowPixelsPerTablePixel)
{
    Camera camera = fitted(1280, 800);
    const double fit = camera.scale;
    zoomAt(camera, kTable, -3, 640.0, 400.0);
    EXPECT_DOUBLE_EQ(camera.scale, fit) << "no further out than the whole table";
    // A hundred notches would be 2^25 × the fit, so the scale stops at the cap of 4.
    zoomAt(camera, kTable, 100, 300.0, 200.0);
    EXPECT_DOUBLE_EQ(camera.scale, 4.0);
    const Camera closest = camera;
    zoomAt(camera, kTable, 1, 10.0, 10.0);
    EXPECT_DOUBLE_EQ(camera.scale, 4.0);
    EXPECT_DOUBLE_EQ(camera.left, closest.left) << "a notch past the limit leaves the view";
    EXPECT_DOUBLE_EQ(camera.top, closest.top);
    zoomAt(camera, kTable, -100, 300.0, 200.0);
    EXPECT_DOUBLE_EQ(camera.scale, fit);

    // A table smaller than a quarter of the window never zooms past 4.
    const TableBounds tiny{0.0, 0.0, 100.0, 50.0};
    // The fit here would be min(1280 / 100, 800 / 50) = 12.8, which is capped to 4.
    Camera small{.windowWidth = 1280, .windowHeight = 800};
    fitTable(small, tiny);
    EXPECT_DOUBLE_EQ(small.scale, 4.0);
}

TEST(Camera, PanningKeepsAQuarterOfTheWindowOnTheTable)
{
    struct Case {
        int32_t notches;
        double dx, dy;
    };
    const Case cases[] = {{0, 5000.0, 0.0},  {0, -5000.0, 0.0},    {0, 0.0, 5000.0},     {0, 0.0, -5000.0},
                          {6, 1e6, 1e6},     {6, -1e6, -1e6},      {12, 1e6, -1e6},      {12, -1e6, 1e6},
                          {12, 37.0, -21.0}, {-2, 9999.0, 9999.0}, {3, -9999.0, 9999.0}, {8, -123.5, 0.25}};
    for (const Case& c : cases) {
        Camera camera = fitted(1280, 800);
        zoomAt(camera, kTable, c.notches, 640.0, 400.0);
        // These sizes are taken after the zoom, so they use the zoomed scale. At the fit, the
        // 800-pixel height needs at least 200 pixels kept on screen, and -2 notches clamps to the
        // fit.
        const double tableWidth = (kTable.right - kTable.left) * camera.scale;
        const double tableHeight = (kTable.bottom - kTable.top) * camera.scale;
        panBy(camera, kTable, c.dx, c.dy);
        EXPECT_GE(shownWidth(camera), std::fmin(1280 / 4.0, tableWidth) - 1e-6) << c.notches << " " << c.dx;
        EXPECT_GE(shownHeight(camera), std::fmin(800 / 4.0, tableHeight) - 1e-6) << c.notches << " " << c.dy;
    }
}

TEST(Camera, PanningMovesTheViewByWindowPixelsInsideTheTable)
{
    Camera camera = fitted(1280, 800);
    zoomAt(camera, kTable, 8, 640.0, 400.0);
    // A drag from (540, 275) to (500, 300) pans by their difference: the grabbed point stays under it.
    const TablePoint grabbed = tableFromWindow(camera, 540.0, 275.0);
    // panBy moves the view, not the content. Its 40 is the opposite of the drag's -40, and left
    // grows by 40 / scale, so 500 now sits where 540 was. Eight notches, four times the fit, leave
    // room for this small pan.
    panBy(camera, kTable, 40.0, -25.0);
    const TablePoint under = tableFromWindow(camera, 500.0, 300.0);
    EXPECT_NEAR(under.x, grabbed.x, 1e-9);
    EXPECT_NEAR(under.y, grabbed.y, 1e-9);
}

TEST(Camera, ResizingKeepsTheCentre)
{
    Camera camera = fitted(1280, 800);
    zoomAt(camera, kTable, 6, 300.0, 300.0);
    // The centre of the 1280 × 800 window, compared after resizing with the centre of the 1600 ×
    // 1000 window.
    const TablePoint centre = tableFromWindow(camera, 640.0, 400.0);
    const double scale = camera.scale;
    resizeWindow(camera, kTable, 1600, 1000);
    EXPECT_EQ(camera.windowWidth, 1600);
    EXPECT_EQ(camera.windowHeight, 1000);
    EXPECT_DOUBLE_EQ(camera.scale, scale);
    const TablePoint after = tableFromWindow(camera, 800.0, 500.0);
    EXPECT_NEAR(after.x, centre.x, 1e-9);
    EXPECT_NEAR(after.y, centre.y, 1e-9);

    // A larger window than the fit at this scale allows zooms in to the new fit.
    Camera whole = fitted(640, 400);
    // The old scale is 400 / 2800 ≈ 0.143, below the new fit of 1600 / 2800 ≈ 0.571, so the scale
    // rises to the new fit. The view then centres on the table's middle, (750, 500).
    resizeWindow(whole, kTable, 2560, 1600);
    EXPECT_DOUBLE_EQ(whole.scale, fitted(2560, 1600).scale);
    const TablePoint middle = tableFromWindow(whole, 1280.0, 800.0);
    EXPECT_NEAR(middle.x, (kTable.left + kTable.right) / 2.0, 1e-9);
    EXPECT_NEAR(middle.y, (kTable.top + kTable.bottom) / 2.0, 1e-9);
}
