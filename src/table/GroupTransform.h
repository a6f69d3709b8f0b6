// Where a group's picture pixels lie on the table: its origin and quarter turns, pixel by pixel.
#pragma once

#include <cstdint>

#include "table/TablePuzzle.h"

struct PixelPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const PixelPoint&) const = default;
};

struct PixelRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The table pixel showing picture pixel (x, y) of the group. A quarter turn takes the pixel whose corner
// is (x, y) to the one whose corner is (y, -x - 1): the pixel square turned counter-clockwise about (0, 0).
PixelPoint tablePixelOf(const TableGroup& group, int32_t x, int32_t y);
// The picture pixel of the group shown at table pixel (x, y).
PixelPoint picturePixelOf(const TableGroup& group, int32_t x, int32_t y);
// The table pixels a rectangle of the group's picture pixels covers.
PixelRect tableRectOf(const TableGroup& group, PixelRect pictureRect);
// One more counter-clockwise quarter turn of the group about the table point (x, y), a pixel corner.
void turnAbout(TableGroup& group, int32_t x, int32_t y);
