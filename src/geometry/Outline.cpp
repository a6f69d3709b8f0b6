// Piece outlines: integer points with cubic Bezier edges, turned into a piece's box and coverage mask.
#include "geometry/Outline.h"

#include <algorithm>
#include <cstring>

void computeOutlineBounds(PieceShape& shape, uint32_t count, const OutlinePoint* points)
{
    float minX = 10000.0f;
    float minY = 10000.0f;
    float maxX = -10000.0f;
    float maxY = -10000.0f;
    for (uint32_t i = 0; i < count; ++i) {
        const float x = points[i].x;
        const float y = points[i].y;
        if (x < minX)
            minX = x;
        if (x > maxX)
            maxX = x;
        if (y < minY)
            minY = y;
        if (y > maxY)
            maxY = y;
    }
    // kept: no extra pixel, so points on the largest x or y fall one column or row outside the mask.
    shape.width = static_cast<uint16_t>(static_cast<int32_t>(maxX - minX));
    shape.height = static_cast<uint16_t>(static_cast<int32_t>(maxY - minY));
    shape.centreX = (minX + maxX) * 0.5f;
    shape.centreY = (minY + maxY) * 0.5f;
    shape.x = minX;
    shape.y = minY;
}

void buildPieceMask(PieceShape& shape, uint32_t count, const OutlinePoint* points, InteriorFill fill)
{
    if (count == 4)
        buildFullMask(shape, count, points);
    else
        buildCurveMask(shape, count, points, fill);
}

void buildFullMask(PieceShape& shape, uint32_t count, const OutlinePoint* points)
{
    computeOutlineBounds(shape, count, points);
    const uint32_t size = static_cast<uint32_t>(shape.width) * shape.height;
    shape.mask = std::make_unique_for_overwrite<uint8_t[]>(size);
    std::memset(shape.mask.get(), 255, size);
}

void buildCurveMask(PieceShape& shape, uint32_t count, const OutlinePoint* points, InteriorFill fill)
{
    computeOutlineBounds(shape, count, points);
    shape.mask = std::make_unique<uint8_t[]>(static_cast<uint32_t>(shape.width) * shape.height);
    drawOutline(shape, count, points);
    fill(shape);
}

namespace {

constexpr int kCurveSamples = 304;

// The parameter values of a segment's samples and their powers: t starts at 0 and grows by 0.0033 in
// single precision, so the last sample lies just short of the end point, which the next segment draws.
struct CurveSamples {
    float t[kCurveSamples];
    float u[kCurveSamples];   // 1 - t
    float t2[kCurveSamples];  // t * t
    float t3[kCurveSamples];  // t2 * t
};

const CurveSamples& curveSamples()
{
    static const CurveSamples samples = [] {
        CurveSamples s;
        float t = 0.0f;
        for (int i = 0; i < kCurveSamples; ++i) {
            s.t[i] = t;
            s.u[i] = 1.0f - t;
            s.t2[i] = t * t;
            s.t3[i] = s.t2[i] * t;
            t += 0.0033f;
        }
        return s;
    }();
    return samples;
}

// The column (or row) of every sample along one axis: the nested form in single precision decides
// which pixels are hit, and samples on the box's far edge fall into its last column (row).
void sampleAxis(const uint32_t (&p)[4], int32_t limit, int32_t (&out)[kCurveSamples])
{
    const CurveSamples& s = curveSamples();
    const float p0 = static_cast<float>(p[0]);
    const float p1 = static_cast<float>(p[1]);
    const float p2 = static_cast<float>(p[2]);
    const float p3 = static_cast<float>(p[3]);
    for (int i = 0; i < kCurveSamples; ++i) {
        const float value =
            (((p0 * s.u[i] + (p1 * s.t[i]) * 3.0f) * s.u[i] + (p2 * s.t2[i]) * 3.0f) * s.u[i]) + p3 * s.t3[i];
        const int32_t whole = static_cast<int32_t>(value);
        out[i] = whole < limit ? whole : limit - 1;
    }
}

void drawCurve(uint8_t* mask, uint32_t width, uint32_t height, const uint32_t (&x)[4], const uint32_t (&y)[4])
{
    int32_t columns[kCurveSamples];
    int32_t rows[kCurveSamples];
    sampleAxis(x, static_cast<int32_t>(width), columns);
    sampleAxis(y, static_cast<int32_t>(height), rows);
    for (int i = 0; i < kCurveSamples; ++i)
        mask[static_cast<uint32_t>(rows[i]) * width + static_cast<uint32_t>(columns[i])] = 255;
}

}  // namespace

void drawOutline(PieceShape& shape, uint32_t count, const OutlinePoint* points)
{
    const uint32_t width = shape.width;
    const uint32_t height = shape.height;
    if (width == 0 || height == 0)
        return;
    uint8_t* mask = shape.mask.get();
    const int32_t left = static_cast<int32_t>(shape.x);
    const int32_t top = static_cast<int32_t>(shape.y);
    for (uint32_t s = 0; s < count / 3; ++s) {
        const OutlinePoint* p = points + 3 * s;
        uint32_t x[4];
        uint32_t y[4];
        for (int i = 0; i < 4; ++i) {
            x[i] = static_cast<uint32_t>(p[i].x - left);
            y[i] = static_cast<uint32_t>(p[i].y - top);
        }
        const bool sameY = y[0] == y[1] && y[1] == y[2] && y[2] == y[3];
        if (x[0] == x[1] && x[2] == x[3] && sameY) {
            // A straight row: the end column is not set, and the columns are not clamped.
            uint8_t* row = mask + std::min(y[0], height - 1) * width;
            std::fill(row + std::min(x[0], x[3]), row + std::max(x[0], x[3]), uint8_t{255});
        } else if (x[0] == x[1] && x[1] == x[2] && x[2] == x[3]) {
            // A straight column, both ends included, stopped at the last row.
            const uint32_t column = std::min(x[0], width - 1);
            const uint32_t from = std::min({y[0], y[1], y[2], y[3]});
            const uint32_t to = std::min(std::max({y[0], y[1], y[2], y[3]}), height - 1);
            for (uint32_t row = from; row <= to; ++row)
                mask[row * width + column] = 255;
        } else {
            drawCurve(mask, width, height, x, y);
        }
    }
}
