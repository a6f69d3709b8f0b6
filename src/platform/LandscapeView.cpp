// The landscape view the player sees, made from the portrait device frame, and its way back.
#include "platform/LandscapeView.h"

#include <algorithm>
#include <vector>

#include "platform/Platform.h"
#include "platform/RgbBmp.h"

// The whole 640 x 480 view is converted as a single area, so every view pixel is written.
void deviceToLandscape(const uint16_t* device, uint16_t* view)
{
    deviceToLandscapeArea(device, view, PixelRect{0, 0, kViewWidth, kViewHeight});
}

// Example: the device area x 10, y 20, width 30, height 40 covers device rows 20 to 59. Those rows
// land on view columns 619 down to 580, so the result is x 580, y 10, width 40, height 30.
PixelRect viewAreaOf(const PixelRect& deviceArea)
{
    // View point (X, Y) is device pixel (Y, 639 - X).
    return PixelRect{kDeviceHeight - deviceArea.y - deviceArea.height, deviceArea.x, deviceArea.height,
                     deviceArea.width};
}

// `viewArea` is not clipped here, so it must lie inside the 640 x 480 view. Pixels outside it are
// left as they were.
void deviceToLandscapeArea(const uint16_t* device, uint16_t* view, const PixelRect& viewArea)
{
    for (int y = viewArea.y; y < viewArea.y + viewArea.height; ++y) {
        uint16_t* row = view + y * kViewWidth;
        for (int x = viewArea.x; x < viewArea.x + viewArea.width; ++x)
            row[x] = device[(kDeviceHeight - 1 - x) * kDeviceWidth + y];
    }
}

DevicePoint viewToDevice(int viewX, int viewY)
{
    // Example: viewX 700 is clamped to 639, which maps to device y 0.
    int x = std::clamp(viewX, 0, kViewWidth - 1);
    int y = std::clamp(viewY, 0, kViewHeight - 1);
    return DevicePoint{y, kDeviceHeight - 1 - x};
}

int viewScaleFor(int areaWidth, int areaHeight)
{
    // Integer division keeps only whole fits. A 1920 x 1080 area gives min(3, 2) = 2, and an area
    // smaller than the view still gives 1.
    return std::max(1, std::min(areaWidth / kViewWidth, areaHeight / kViewHeight));
}

ViewPlace viewPlaceIn(int areaWidth, int areaHeight, ViewScaling scaling)
{
    ViewPlace place;
    // PixelExact falls through to the smooth fit when the area cannot hold the view even once.
    if (scaling == ViewScaling::PixelExact && areaWidth >= kViewWidth && areaHeight >= kViewHeight) {
        int scale = viewScaleFor(areaWidth, areaHeight);
        place.width = kViewWidth * scale;
        place.height = kViewHeight * scale;
    } else if (static_cast<int64_t>(areaWidth) * kViewHeight >= static_cast<int64_t>(areaHeight) * kViewWidth) {
        // A negative area size gives a place of size 0.
        place.height = std::max(areaHeight, 0);
        place.width = place.height * kViewWidth / kViewHeight;
    } else {
        place.width = std::max(areaWidth, 0);
        place.height = place.width * kViewHeight / kViewWidth;
    }
    place.x = (areaWidth - place.width) / 2;
    place.y = (areaHeight - place.height) / 2;
    return place;
}

int wholeFactorOf(const ViewPlace& place)
{
    // Example: a 1440 x 1080 place gives min(2, 2) = 2.
    return std::max(1, std::min(place.width / kViewWidth, place.height / kViewHeight));
}

namespace {

// The view coordinate whose pixel is shown at the centre of window pixel `offset` (from the view's edge)
// when `viewSize` view pixels span `shownSize` window pixels; rounded down, also left of the edge.
int viewCoordinate(int offset, int shownSize, int viewSize)
{
    // A place of zero size maps every offset to 0.
    if (shownSize <= 0)
        return 0;
    // The window pixel's centre is offset + 0.5, scaled by viewSize / shownSize. Both are doubled
    // to stay in integers. Example: offset 2, shown 1440, view 640 gives 3200 / 2880 = 1.
    int64_t numerator = (2 * static_cast<int64_t>(offset) + 1) * viewSize;
    int64_t denominator = 2 * static_cast<int64_t>(shownSize);
    int64_t quotient = numerator / denominator;
    // C++ division truncates toward zero, so negative quotients are stepped down to round down.
    // Example: offset -1 gives -640 / 2880, which truncates to 0 and becomes -1.
    if (numerator % denominator != 0 && numerator < 0)
        --quotient;
    return static_cast<int>(quotient);
}

}  // namespace

ViewPoint windowToView(const ViewPlace& place, int x, int y)
{
    return ViewPoint{viewCoordinate(x - place.x, place.width, kViewWidth),
                     viewCoordinate(y - place.y, place.height, kViewHeight)};
}

bool writeLandscapeBmp(const std::string& path, const uint16_t* view)
{
    // Each RGB565 pixel is widened to 0x00RRGGBB, the form writeRgbBmp takes.
    std::vector<uint32_t> pixels(kViewWidth * kViewHeight);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = widenedPixel(view[i]);
    return writeRgbBmp(path, pixels.data(), kViewWidth, kViewHeight);
}
