// The landscape view the player sees, made from the portrait device frame.
#pragma once

#include <cstdint>

constexpr int kViewWidth = 640;
constexpr int kViewHeight = 480;

// Fills `view` (640 x 480, row-major) from `device` (480 x 640, row-major): view point (X, Y)
// is device pixel (Y, 639 - X).
void deviceToLandscape(const uint16_t* device, uint16_t* view);
