// The landscape view the player sees, made from the portrait device frame, and its way back.
#pragma once

#include <cstdint>
#include <string>

constexpr int kViewWidth = 640;
constexpr int kViewHeight = 480;

// Fills `view` (640 x 480, row-major) from `device` (480 x 640, row-major): view point (X, Y)
// is device pixel (Y, 639 - X).
void deviceToLandscape(const uint16_t* device, uint16_t* view);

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

// The view centred in the area with black bars: at the largest whole factor that fits when the area holds
// it at least once, else shrunk to the largest size of its shape that fits, so that none of it is cut.
ViewPlace viewPlaceIn(int areaWidth, int areaHeight);

struct ViewPoint {
    int x = 0;
    int y = 0;
};

// The view point shown at window pixel (x, y); a pixel on a bar gives a point outside 640 x 480.
ViewPoint windowToView(const ViewPlace& place, int x, int y);

// Writes a 640 x 480 view as a 24-bit bottom-up BMP, each RGB565 channel widened by repeating its
// top bits, so white stays 255 255 255.
bool writeLandscapeBmp(const std::string& path, const uint16_t* view);
