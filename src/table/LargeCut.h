// Cutting a large puzzle: the shape of every edge between two cells, each piece's exact coverage of the
// picture, and its art.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/FullPicture.h"
#include "table/LargeGrid.h"
#include "table/PieceArt.h"

// How much of each picture pixel a piece covers, 0..255; the coverages of all pieces at any pixel of the
// picture add up to exactly 255, so the pieces tile the picture with smooth edges and no seam.
struct PieceCoverage {
    int32_t left = 0;  // the block, in picture pixels
    int32_t top = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> coverage;  // width * height
};

// The pieces' coverages, row by row of the grid. The edges' shapes depend only on the arguments, so the
// same seed always cuts the same pieces.
std::vector<PieceCoverage> cutLargeCoverage(uint32_t width, uint32_t height, LargeGrid grid, LargeStyle style,
                                            uint32_t seed);

// The pieces' art, row by row of the grid: the picture under each coverage, beveled, at every level.
std::vector<PieceArt> cutLargePieces(const FullPicture& picture, LargeGrid grid, LargeStyle style, uint32_t seed);
