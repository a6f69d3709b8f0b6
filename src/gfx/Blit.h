// The software blitters that compose every frame in the back buffer, and the byte-plane stamp of masks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gfx/Mask.h"
#include "gfx/Rect.h"
#include "gfx/Rgb565.h"
#include "gfx/SourcePixels.h"

struct Display;

// Positions are buffer coordinates and may lie partly or wholly outside the buffer: every blitter
// but fillCoverage and copyFullScreen draws the intersection of its rectangle with the buffer.
// The source pixel drawn at (area.x + j, area.y + i) is source.pixels[(source.y + i) * source.stride +
// source.x + j]; an alpha plane is indexed the same way. Sources must not overlap the back buffer, except that
// blitShaded may read the very pixels it writes.

// Copies each row as it is.
void blitOpaque(Display& d, Rect area, SourcePixels source);
// Copies every pixel but 0x0000, which is transparent: pure black cannot be drawn with it.
void blitKeyed(Display& d, Rect area, SourcePixels source);
// Blends each pixel by its alpha byte; byte 0 leaves the buffer untouched.
void blitAlpha(Display& d, Rect area, SourcePixels source, const uint8_t* alpha);
// blitAlpha for a source whose blend at factor 255 is at hand: `opaque` holds it for every pixel, laid
// out as the source pixels (see prepareOpaquePixels). Draws exactly what blitAlpha draws, copying where
// the byte is 255 instead of blending.
void blitAlphaPrepared(Display& d, Rect area, SourcePixels source, const Rgb565* opaque, const uint8_t* alpha);
// Writes each pixel's blend at factor 255, which depends on the pixel alone, to `opaque`.
void prepareOpaquePixels(const Rgb565* pixels, Rgb565* opaque, size_t count);
// Pixels whose alpha byte is not 0 are blended with `factor` where the byte exceeds `threshold`,
// else with factor 0, which darkens the buffer by one step per channel.
void blitAlphaThreshold(Display& d, Rect area, SourcePixels source, const uint8_t* alpha, int threshold,
                        uint8_t factor);
// Scales every channel of the source by factor / 256; the source has stride `area.width` and no offset.
void blitShaded(Display& d, Rect area, const Rgb565* pixels, uint32_t factor);
// Blends `colour` by each coverage byte (area.width bytes per coverage row, also where the row is cut).
// The corner counts as unsigned 16-bit values: a rectangle that starts left of column 0 or above row 0
// is not drawn at all; one that reaches past the right or bottom edge is cut there.
void fillCoverage(Display& d, Rect area, const uint8_t* coverage, Rgb565 colour);
// Copies 480 x 640 pixels over the whole buffer.
void copyFullScreen(Display& d, const Rgb565* pixels);

// Writes `value` into plane[(area.y + i) * planeStride + area.x + j] wherever the mask's coverage at
// (j, i) is not 0, for the top-left area.width x area.height of the mask. Not clipped: the caller keeps
// the rectangle inside both the plane and the mask.
void stampMask(const Mask& mask, uint8_t* plane, int planeStride, Rect area, uint8_t value);

// The game's blend of one pixel: per channel, t = (s - d) * factor - d, then d + (t >> 8).
// The extra - d is part of the look: a colour blended with itself, or any colour at factor 0,
// comes out one step darker in every non-zero channel, and no blend reaches white.
Rgb565 blendPixel(Rgb565 source, Rgb565 destination, int factor);

// The plain per-pixel loops the vectorised blitters above are checked against, bit for bit.
void blitAlphaReference(Display& d, Rect area, SourcePixels source, const uint8_t* alpha);
void blitAlphaThresholdReference(Display& d, Rect area, SourcePixels source, const uint8_t* alpha, int threshold,
                                 uint8_t factor);
void fillCoverageReference(Display& d, Rect area, const uint8_t* coverage, Rgb565 colour);
void blitKeyedReference(Display& d, Rect area, SourcePixels source);
