// A piece's coverage: on five sub-rows per pixel row, where the outline crosses each sub-row, to 1/51 pixel.
// Every crossing is found from the segment taken top to bottom and rounded exactly, so the two pieces along
// an edge find the same crossings; the windings of all pieces at any point then add up to one, and so their
// coverages to 255.
#include "table/CoverageRaster.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace {

// floor(a / b) for b > 0.
int64_t floorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return q * b > a ? q - 1 : q;
}

int64_t ceilDiv(int64_t a, int64_t b)
{
    return -floorDiv(-a, b);
}

// The piece's outline, clockwise on the picture: its four edges, each followed forward or backward.
struct OutlineSide {
    const EdgeLine* line;
    bool backward;
};

std::array<OutlineSide, 4> outlineOf(const CutEdges& edges, uint32_t column, uint32_t row)
{
    return {{{&horizontalEdge(edges, column, row), false},
             {&verticalEdge(edges, column + 1, row), false},
             {&horizontalEdge(edges, column, row + 1), true},
             {&verticalEdge(edges, column, row), true}}};
}

// Sub-row s lies at y = (s + 0.5) / 5 pixel: 256 (2 s + 1) in 1/2560 pixel, where an edge point's y is 10 y.
constexpr int64_t kSubRowScale = 10;
constexpr int64_t subRowY(int64_t s)
{
    return kEdgeUnit * (2 * s + 1);
}

// Adds one segment's crossings to the per-row step differences: crossing sub-row s at step q, a segment going
// up (the outline's left side) starts the inside there, one going down ends it.
void addCrossings(EdgePoint from, EdgePoint to, const PieceCoverage& block, std::vector<int32_t>& steps)
{
    if (from.y == to.y)
        return;
    const int32_t winding = to.y > from.y ? -1 : 1;
    const EdgePoint top = from.y < to.y ? from : to;
    const EdgePoint bottom = from.y < to.y ? to : from;
    const int64_t topY = kSubRowScale * top.y, bottomY = kSubRowScale * bottom.y;
    const int64_t dy = bottomY - topY, dx = bottom.x - top.x;
    // The sub-rows with topY <= y < bottomY.
    const int64_t first = ceilDiv(topY - kEdgeUnit, 2 * kEdgeUnit);
    const int64_t last = ceilDiv(bottomY - kEdgeUnit, 2 * kEdgeUnit) - 1;
    const int64_t stride = block.width + 2;
    const int64_t leftStep = int64_t(kCoverageSteps) * block.left;
    for (int64_t s = first; s <= last; ++s) {
        // x = top.x + (y - topY) dx / dy in 1/256 pixel, rounded to the nearest 1/51 pixel.
        const int64_t numerator = top.x * dy + (subRowY(s) - topY) * dx;
        const int64_t step = floorDiv(2 * kCoverageSteps * numerator + kEdgeUnit * dy, 2 * kEdgeUnit * dy) - leftStep;
        const int64_t pixel = step / kCoverageSteps, part = step % kCoverageSteps;
        int32_t* row = steps.data() + (s / kCoverageSubRows - block.top) * stride;
        row[pixel] += winding * static_cast<int32_t>(kCoverageSteps - part);
        row[pixel + 1] += winding * static_cast<int32_t>(part);
    }
}

}  // namespace

PieceCoverage rasterizePiece(const CutEdges& edges, uint32_t column, uint32_t row)
{
    const std::array<OutlineSide, 4> outline = outlineOf(edges, column, row);
    int32_t minX = std::numeric_limits<int32_t>::max(), minY = minX;
    int32_t maxX = std::numeric_limits<int32_t>::min(), maxY = maxX;
    for (const OutlineSide& side : outline) {
        for (const EdgePoint& p : *side.line) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    PieceCoverage block;
    block.left = std::max<int32_t>(0, static_cast<int32_t>(floorDiv(minX, kEdgeUnit)));
    block.top = std::max<int32_t>(0, static_cast<int32_t>(floorDiv(minY, kEdgeUnit)));
    const auto right = std::min<int64_t>(edges.width, ceilDiv(maxX, kEdgeUnit));
    const auto bottom = std::min<int64_t>(edges.height, ceilDiv(maxY, kEdgeUnit));
    block.width = static_cast<uint32_t>(right - block.left);
    block.height = static_cast<uint32_t>(bottom - block.top);

    // Each row's covered steps as differences from the pixel before, two spare columns for the crossings at
    // the block's right side.
    const size_t stride = block.width + 2;
    std::vector<int32_t> steps(stride * block.height);
    for (const OutlineSide& side : outline) {
        const EdgeLine& line = *side.line;
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            if (side.backward)
                addCrossings(line[i + 1], line[i], block, steps);
            else
                addCrossings(line[i], line[i + 1], block, steps);
        }
    }
    block.coverage.resize(size_t(block.width) * block.height);
    for (uint32_t y = 0; y < block.height; ++y) {
        const int32_t* differences = steps.data() + y * stride;
        uint8_t* out = block.coverage.data() + size_t(y) * block.width;
        int32_t covered = 0;
        for (uint32_t x = 0; x < block.width; ++x) {
            covered += differences[x];
            out[x] = static_cast<uint8_t>(covered);
        }
    }
    return block;
}
