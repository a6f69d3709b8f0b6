// A large puzzle's piece as it is drawn: its block of the picture with smooth edges and a light bevel, kept
// at every zoom level it may be drawn at.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// Premultiplied 0xAARRGGBB pixels, rows adjacent; alpha 0 outside the piece, 255 well inside it, between
// along its edge.
struct ArtLevel {
    uint32_t width = 0;
    uint32_t height = 0;
    std::unique_ptr<uint32_t[]> pixels;
};

struct PieceArt {
    // The block's top-left corner in picture pixels when the piece lies in its place; the block holds the
    // piece's tabs, so it reaches past its grid cell (never past the picture).
    int32_t homeX = 0;
    int32_t homeY = 0;
    // Level 0 at the picture's own pixels; level k halves level k - 1 (a 2 x 2 box average, sides rounded
    // up), down to where the longer side is at most 8 pixels.
    std::vector<ArtLevel> levels;
};
