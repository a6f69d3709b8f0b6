// A piece's outline filled with smooth edges: its coverage of each picture pixel, in 255ths, exact enough
// that the pieces of a cut add up to 255 at every pixel.
#pragma once

#include <cstdint>

#include "table/EdgeShape.h"
#include "table/LargeCut.h"

// Sub-rows per pixel row and steps per pixel along a sub-row: a pixel's coverage counts 5 x 51 = 255 steps.
inline constexpr int32_t kCoverageSubRows = 5;
inline constexpr int32_t kCoverageSteps = 51;

// The coverage of the piece in cell (column, row), its block just holding its outline.
PieceCoverage rasterizePiece(const CutEdges& edges, uint32_t column, uint32_t row);
