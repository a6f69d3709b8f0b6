// Piece outlines: integer points with cubic Bezier edges, turned into a piece's box and coverage mask.
#pragma once

#include <cstdint>

#include "geometry/MaskFill.h"
#include "geometry/PieceShape.h"

// A point of an outline, in picture pixels.
struct OutlinePoint {
    int16_t x = 0;
    int16_t y = 0;
};

// An outline of 4 points is a rectangle (top-left, top-right, bottom-right, bottom-left); any other
// count is a chain of count / 3 cubic segments, segment s using points 3s .. 3s + 3.

// The box of all points (control points included) without an extra pixel: x, y, sizes, centre.
void computeOutlineBounds(PieceShape& shape, uint32_t count, const OutlinePoint* points);
// A rectangle's full mask or a curve chain's filled outline.
void buildPieceMask(PieceShape& shape, uint32_t count, const OutlinePoint* points,
                    InteriorFill fill = fillMaskInterior);
// The box, and a mask of 255 throughout.
void buildFullMask(PieceShape& shape, uint32_t count, const OutlinePoint* points);
// The box, a clear mask, the outline drawn with 255, then the interior filled.
void buildCurveMask(PieceShape& shape, uint32_t count, const OutlinePoint* points,
                    InteriorFill fill = fillMaskInterior);
// Draws the chain's segments with 255 into the shape's mask, relative to its box.
void drawOutline(PieceShape& shape, uint32_t count, const OutlinePoint* points);
