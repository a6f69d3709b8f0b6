// The landscape view the player sees, made from the portrait device frame, and its way back.
#pragma once

#include <cstdint>
#include <string>

#include "platform/PixelRect.h"

constexpr int kViewWidth = 640;
constexpr int kViewHeight = 480;

// Fills `view` (640 x 480, row-major) from `device` (480 x 640, row-major): view point (X, Y)
// is device pixel (Y, 639 - X).
void deviceToLandscape(const uint16_t* device, uint16_t* view);

// The view pixels showing the device pixels of `deviceArea`.
PixelRect viewAreaOf(const PixelRect& deviceArea);

// Fills only the pixels of `viewArea` of `view` from `device`.
void deviceToLandscapeArea(const uint16_t* device, uint16_t* view, const PixelRect& viewArea);

// A view pixel as 0x00RRGGBB, each RGB565 channel widened by repeating its top bits, so white stays 255 255 255.
inline uint32_t widenedPixel(uint16_t pixel)
{
    uint32_t r = pixel >> 11;
    uint32_t g = (pixel >> 5) & 0x3F;
    uint32_t b = pixel & 0x1F;
    return (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2);
}

struct DevicePoint {
    int x = 0;  // 0..479
    int y = 0;  // 0..639
};

// The device point under view point (X, Y); a point outside the view is first moved to its nearest edge.
DevicePoint viewToDevice(int viewX, int viewY);

// How many whole times the view fits in a desktop area of the given size, at least once.
int viewScaleFor(int areaWidth, int areaHeight);

// Where the view is shown in a window's area, in the area's pixels.
struct ViewPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// How the view is fitted to a window; either way it keeps its shape, centred between black bars, and none
// of it is cut.
enum class ViewScaling : uint8_t {
    Sharp,       // as large as the area allows: the view fills it on one axis
    PixelExact,  // the largest whole factor that fits, so every view pixel is a square of window pixels;
                 // shrunk to fit only in an area smaller than the view
};

// Where the view is shown in an area of the given size.
ViewPlace viewPlaceIn(int areaWidth, int areaHeight, ViewScaling scaling);

// How many whole times the view fits in its place on both axes, at least once: the view is enlarged that
// many times by repeating pixels, and only what remains of the scale is smoothed.
int wholeFactorOf(const ViewPlace& place);

struct ViewPoint {
    int x = 0;
    int y = 0;
};

// The view point shown at window pixel (x, y); a pixel on a bar gives a point outside 640 x 480.
ViewPoint windowToView(const ViewPlace& place, int x, int y);

// Writes a 640 x 480 view as a 24-bit bottom-up BMP of its widened pixels.
bool writeLandscapeBmp(const std::string& path, const uint16_t* view);
