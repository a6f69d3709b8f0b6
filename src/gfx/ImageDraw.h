// Drawing whole images at their origin, and thumbnails at a place in the landscape view.
#pragma once

#include <cstdint>

#include "gfx/Image.h"

struct Display;

// An image without pixels draws nothing.

// A 480 x 640 (or 640 x 480) image is a full-screen background and covers the whole buffer
// whatever its origin; any other is copied at its origin.
void drawOpaque(Display& d, const Image& image);
// Pixels 0x0000 are transparent.
void drawKeyed(Display& d, const Image& image);
// Blended through the image's alpha plane; an image without one draws nothing.
void drawBlended(Display& d, const Image& image);
// Pixels whose alpha exceeds `threshold` are blended with `factor`, the others darken the buffer.
void drawThresholded(Display& d, const Image& image, int threshold, uint8_t factor);

// Places the thumbnail with its left end at view X `a` and its top at view Y (column) `b`; the
// origin stays in the image.
void drawThumbnail(Display& d, Image& image, int a, int b);
// The same, each channel scaled by factor / 256.
void drawThumbnailShaded(Display& d, Image& image, int a, int b, uint32_t factor);
