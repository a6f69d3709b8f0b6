// Cutting a piece out of the picture: its shape from an outline, its pixels, and every picture pixel
// given to one piece only.
#pragma once

#include <cstdint>

#include "geometry/Outline.h"
#include "gfx/Rgb565.h"

struct Piece;

// Gives the piece the box, centre and mask of a shape; its base size is the shape's size.
void takeShape(Piece& piece, PieceShape&& shape);
// The piece's box and mask from an outline (see buildPieceMask).
void shapePiece(Piece& piece, uint32_t count, const OutlinePoint* points, InteriorFill fill = fillMaskInterior);

// Copies the picture under the piece's box into a new pixel block; rows never reach past the picture's
// right edge. The stride is in bytes.
void cutPiecePixels(Piece& piece, const Rgb565* picture, uint32_t strideBytes);
// The same, stopping at the picture's last row (figure and intro pieces may reach below it).
void cutPiecePixelsClipped(Piece& piece, const Rgb565* picture, uint32_t strideBytes, uint32_t pictureHeight);
// Neighbouring curve pieces share their edge pixels: each picture pixel stays set only in the mask of
// the lowest-indexed piece (members of a group follow their head).
void resolveMaskOverlaps(Piece* pieces, uint32_t count, uint32_t pictureWidth, uint32_t pictureHeight);
