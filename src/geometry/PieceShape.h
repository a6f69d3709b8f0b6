// A piece's shape as the cutting makes it: its box on the picture, its centre and its coverage mask.
#pragma once

#include <cstdint>
#include <memory>

struct PieceShape {
    float x = 0.0f;  // picture column of the box's left edge
    float y = 0.0f;  // picture row of the box's top edge
    uint16_t width = 0;
    uint16_t height = 0;
    float centreX = 0.0f;  // the middle of every outline point, control points included
    float centreY = 0.0f;
    std::unique_ptr<uint8_t[]> mask;  // width * height coverage: 0 outside, 255 inside
};
