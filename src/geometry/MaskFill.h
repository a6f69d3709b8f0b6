// Filling a piece mask's drawn outline: the game's interior rule, plainly and in one quick pass.
#pragma once

#include "geometry/PieceShape.h"

// Both fills set to 255 every clear byte inside the mask's one-pixel frame that the game's rule puts
// inside the outline. Bytes are visited row by row from the top, each row left to right, and a byte set
// earlier in the pass counts as set. A clear byte is inside when its row holds a set byte to its right
// and one to its left, its column a set byte above (first one: row ya) and below (first one: row yb),
// and the middle row (ya + yb) / 2 a set byte to its left and one to its right.
using InteriorFill = void (*)(PieceShape& shape);

// The rule as stated: every byte scans its row and column again.
void fillMaskInteriorReference(PieceShape& shape);
// The same bytes in one pass over the mask.
void fillMaskInterior(PieceShape& shape);
