// The edges between a large puzzle's cells: straight, or a polyline through a knob in the style's shape,
// one polyline per edge shared by both pieces beside it.
#pragma once

#include <cstdint>
#include <vector>

#include "table/LargeGrid.h"

// Edge points are kept in 1/256 pixel, so both pieces along an edge see exactly the same line.
inline constexpr int32_t kEdgeUnit = 256;

struct EdgePoint {
    int32_t x = 0;  // 1/256 picture pixel
    int32_t y = 0;
    bool operator==(const EdgePoint&) const = default;
};

using EdgeLine = std::vector<EdgePoint>;

// Every edge of a cut picture. A horizontal edge runs left to right along grid line `line` (0..rows) under
// cell column `column`; a vertical edge runs top to bottom along grid line `line` (0..columns) beside cell
// row `row`. Edges on the picture's border are straight.
struct CutEdges {
    uint32_t width = 0;  // the picture, in pixels
    uint32_t height = 0;
    LargeGrid grid;
    std::vector<EdgeLine> horizontal;  // (rows + 1) * columns, line by line
    std::vector<EdgeLine> vertical;    // rows * (columns + 1), row by row
};

// Where grid line `index` of `cells` lies across `extent` pixels: round(index * extent / cells), so the cells
// tile the picture exactly.
uint32_t gridLine(uint32_t index, uint32_t extent, uint32_t cells);

// The edges of a picture of this size cut by the grid in the style; the knobs' sides, places, sizes and
// slants come from the seed alone.
CutEdges shapeEdges(uint32_t width, uint32_t height, LargeGrid grid, LargeStyle style, uint32_t seed);

inline const EdgeLine& horizontalEdge(const CutEdges& edges, uint32_t column, uint32_t line)
{
    return edges.horizontal[line * edges.grid.columns + column];
}

inline const EdgeLine& verticalEdge(const CutEdges& edges, uint32_t line, uint32_t row)
{
    return edges.vertical[row * (edges.grid.columns + 1) + line];
}
