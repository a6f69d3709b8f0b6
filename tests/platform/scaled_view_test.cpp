// The view drawn over its place in the window: drawing only the window area a change reaches leaves the window
// exactly as drawing it whole does, at every kind of scale.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/ScaledView.h"

namespace {

// A window's pixels, row by row, width times height of them; drawing writes into this buffer.
struct Window {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// Hands the drawer the window pixel at the area's top-left corner and the window width as the row
// stride; an empty area is skipped before that pointer is formed.
void drawArea(Window& window, const ViewScale& scale, const std::vector<uint16_t>& view, const PixelRect& area)
{
    if (isEmpty(area))
        return;
    drawScaledView(scale, view.data(), area, window.pixels.data() + area.y * window.width + area.x, window.width);
}

Window drawnWhole(int width, int height, const ViewScale& scale, const std::vector<uint16_t>& view)
{
    // Every pixel starts opaque black, so pixels outside the place stay black and the partial
    // drawing is also checked to leave the bars alone.
    Window window{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, 0xFF000000)};
    drawArea(window, scale, view, PixelRect{scale.place.x, scale.place.y, scale.place.width, scale.place.height});
    return window;
}

std::vector<uint16_t> randomView(std::mt19937& random)
{
    std::vector<uint16_t> view(kViewWidth * kViewHeight);
    // Each view pixel takes the low 16 bits of the generator's output.
    for (uint16_t& pixel : view)
        pixel = static_cast<uint16_t>(random());
    return view;
}

struct WindowCase {
    int width, height;
    ViewScaling scaling;
};

// Window sizes and scalings drawn in both tests; the notes give the enlargement each one reaches.
const WindowCase kWindows[] = {
    {1280, 960, ViewScaling::Sharp},        // exactly twice
    {1920, 1080, ViewScaling::Sharp},       // maximised: twice, then smoothed to 2.25 times
    {1920, 1061, ViewScaling::Sharp},       // maximised under a panel
    {1000, 700, ViewScaling::Sharp},        // smoothed only
    {320, 240, ViewScaling::Sharp},         // shrunk
    {1279, 959, ViewScaling::Sharp},        // just short of twice
    {2560, 1440, ViewScaling::Sharp},       // three times
    {1920, 1080, ViewScaling::PixelExact},  // twice, between bars
};

std::string describe(const WindowCase& c)
{
    return std::to_string(c.width) + " x " + std::to_string(c.height)
           + (c.scaling == ViewScaling::Sharp ? " sharp" : " pixel-exact");
}

TEST(ScaledView, DrawingTheAreaAChangeReachesGivesTheWholeDrawing)
{
    // Changed rectangles in view pixels: the four corners, the centre, a block, a strip of rows
    // and the whole view.
    const PixelRect changes[] = {
        {0, 0, 1, 1},     {639, 0, 1, 1},    {0, 479, 1, 1},   {639, 479, 1, 1},  // the corners
        {320, 240, 1, 1}, {100, 50, 40, 30}, {0, 200, 640, 3}, {0, 0, 640, 480},
    };
    // A fixed seed makes every run draw the same views, so a failure repeats.
    std::mt19937 random(5);
    for (const WindowCase& w : kWindows) {
        SCOPED_TRACE(describe(w));
        const ViewScale scale = viewScaleOf(viewPlaceIn(w.width, w.height, w.scaling));
        std::vector<uint16_t> view = randomView(random);
        // This window is never redrawn whole again: each change is drawn into it on top of the
        // earlier ones.
        Window window = drawnWhole(w.width, w.height, scale, view);
        for (const PixelRect& change : changes) {
            SCOPED_TRACE(std::to_string(change.x) + "," + std::to_string(change.y) + " " + std::to_string(change.width)
                         + "x" + std::to_string(change.height));
            for (int y = change.y; y < change.y + change.height; ++y)
                for (int x = change.x; x < change.x + change.width; ++x)
                    view[y * kViewWidth + x] = static_cast<uint16_t>(random());
            // The window area must be non-empty and lie within the place, or the partial draw
            // would miss the change or touch the bars.
            const PixelRect area = windowAreaOf(scale, change);
            ASSERT_FALSE(isEmpty(area));
            EXPECT_GE(area.x, scale.place.x);
            EXPECT_GE(area.y, scale.place.y);
            EXPECT_LE(area.x + area.width, scale.place.x + scale.place.width);
            EXPECT_LE(area.y + area.height, scale.place.y + scale.place.height);
            drawArea(window, scale, view, area);
            const Window whole = drawnWhole(w.width, w.height, scale, view);
            // Compared with a fresh whole drawing of the current view; ASSERT stops at the first
            // mismatch.
            ASSERT_EQ(window.pixels, whole.pixels);
        }
    }
}

TEST(ScaledView, WholeFactorsRepeatPixelsAndSmoothingKeepsAPlainColour)
{
    std::mt19937 random(11);
    const std::vector<uint16_t> view = randomView(random);
    const std::vector<uint16_t> plain(kViewWidth * kViewHeight, 0xFFFF);
    for (const WindowCase& w : kWindows) {
        SCOPED_TRACE(describe(w));
        const ViewScale scale = viewScaleOf(viewPlaceIn(w.width, w.height, w.scaling));
        const ViewPlace& p = scale.place;
        const int factor = wholeFactorOf(p);
        // Checked only when the place is exactly the factor times the view. At 1280 x 960 the
        // factor is 2, so window pixel 3,5 of the place must show view pixel 1,2. The 1440 x 1080
        // place of 1920 x 1080 sharp is not, and skips this check.
        if (p.width == kViewWidth * factor && p.height == kViewHeight * factor) {
            const Window window = drawnWhole(w.width, w.height, scale, view);
            for (int y = 0; y < p.height; ++y)
                for (int x = 0; x < p.width; ++x)
                    ASSERT_EQ(window.pixels[(p.y + y) * w.width + p.x + x],
                              widenedPixel(view[(y / factor) * kViewWidth + x / factor]))
                        << x << "," << y;
        }
        // A view of all 0xFFFF must give 0xFFFFFF at every place pixel, whatever the factor or
        // smoothing, as blending equal neighbours changes nothing.
        const Window white = drawnWhole(w.width, w.height, scale, plain);
        for (int y = p.y; y < p.y + p.height; ++y)
            for (int x = p.x; x < p.x + p.width; ++x)
                ASSERT_EQ(white.pixels[y * w.width + x], 0xFFFFFFu) << x << "," << y;
    }
}

}  // namespace
