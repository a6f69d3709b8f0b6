// Piece outlines: integer points with cubic Bezier edges, turned into a piece's box and coverage mask.
#include "geometry/Outline.h"

#include <algorithm>
#include <cstring>

#include "game/Piece.h"

void computeOutlineBounds(Piece& piece, uint32_t count, const OutlinePoint* points)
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
    piece.width = static_cast<uint16_t>(static_cast<int32_t>(maxX - minX));
    piece.height = static_cast<uint16_t>(static_cast<int32_t>(maxY - minY));
    piece.baseWidth = static_cast<int16_t>(piece.width);
    piece.baseHeight = static_cast<int16_t>(piece.height);
    piece.centreX = (minX + maxX) * 0.5f;
    piece.centreY = (minY + maxY) * 0.5f;
    piece.x = minX;
    piece.y = minY;
}

void buildPieceMask(Piece& piece, uint32_t count, const OutlinePoint* points, InteriorFill fill)
{
    if (count == 4)
        buildFullMask(piece, count, points);
    else
        buildCurveMask(piece, count, points, fill);
}

void buildFullMask(Piece& piece, uint32_t count, const OutlinePoint* points)
{
    computeOutlineBounds(piece, count, points);
    const uint32_t size = static_cast<uint32_t>(piece.width) * piece.height;
    piece.mask = std::make_unique_for_overwrite<uint8_t[]>(size);
    std::memset(piece.mask.get(), 255, size);
}

void buildCurveMask(Piece& piece, uint32_t count, const OutlinePoint* points, InteriorFill fill)
{
    computeOutlineBounds(piece, count, points);
    piece.mask = std::make_unique<uint8_t[]>(static_cast<uint32_t>(piece.width) * piece.height);
    drawOutline(piece, count, points);
    fill(piece);
}

namespace {

// Samples a cubic segment at t = 0, 0.0033, ... (304 values, the end point left to the next segment).
// The nested form in single precision decides which pixels are hit.
void drawCurve(uint8_t* mask, uint32_t width, uint32_t height, const uint32_t (&x)[4], const uint32_t (&y)[4])
{
    const float x0 = static_cast<float>(x[0]), x1 = static_cast<float>(x[1]);
    const float x2 = static_cast<float>(x[2]), x3 = static_cast<float>(x[3]);
    const float y0 = static_cast<float>(y[0]), y1 = static_cast<float>(y[1]);
    const float y2 = static_cast<float>(y[2]), y3 = static_cast<float>(y[3]);
    const float lastColumn = static_cast<float>(width) - 1.0f;
    const float lastRow = static_cast<float>(height) - 1.0f;
    float t = 0.0f;
    for (int sample = 0; sample < 304; ++sample) {
        const float u = 1.0f - t;
        const float t2 = t * t;
        const float t3 = t2 * t;
        float sx = (((x0 * u + (x1 * t) * 3.0f) * u + (x2 * t2) * 3.0f) * u) + x3 * t3;
        float sy = (((y0 * u + (y1 * t) * 3.0f) * u + (y2 * t2) * 3.0f) * u) + y3 * t3;
        // Samples on the box's far edges are drawn in its last column or row.
        if (static_cast<int32_t>(sx) >= static_cast<int32_t>(width))
            sx = lastColumn;
        if (static_cast<int32_t>(sy) >= static_cast<int32_t>(height))
            sy = lastRow;
        mask[static_cast<uint32_t>(static_cast<int32_t>(sy)) * width + static_cast<uint32_t>(static_cast<int32_t>(sx))] = 255;
        t += 0.0033f;
    }
}

}  // namespace

void drawOutline(Piece& piece, uint32_t count, const OutlinePoint* points)
{
    const uint32_t width = piece.width;
    const uint32_t height = piece.height;
    if (width == 0 || height == 0)
        return;
    uint8_t* mask = piece.mask.get();
    const int32_t left = static_cast<int32_t>(piece.x);
    const int32_t top = static_cast<int32_t>(piece.y);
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
