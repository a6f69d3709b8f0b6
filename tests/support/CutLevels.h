// The game's 26 difficulty grids and generated test pictures, for the cutting tests.
#pragma once

#include <cstdint>
#include <vector>

#include "game/Piece.h"
#include "gfx/Rgb565.h"

struct Grid {
    uint32_t columns;
    uint32_t rows;
};

// Level 0 first: 3 x 3 up to 16 x 16.
inline constexpr Grid kLevels[26] = {
    {3, 3},   {3, 4},   {4, 4},   {5, 4},   {5, 5},   {5, 6},   {6, 6},   {7, 6},   {7, 7},
    {7, 8},   {8, 8},   {8, 9},   {9, 9},   {9, 10},  {10, 10}, {11, 10}, {11, 11}, {12, 11},
    {12, 12}, {13, 12}, {13, 13}, {13, 14}, {14, 14}, {15, 14}, {15, 15}, {16, 16},
};

// A picture in which neighbouring pixels differ, so a block cut from the wrong place shows.
inline std::vector<Rgb565> generatedPicture(uint32_t width, uint32_t height)
{
    std::vector<Rgb565> pixels(static_cast<size_t>(width) * height);
    for (uint32_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<Rgb565>((i * 2654435761u) >> 16);
    return pixels;
}

// What a grid cut's pieces got wrong against the picture they were cut from.
struct CoverageFaults {
    uint32_t wrongPixels = 0;  // pixels under a piece's mask that differ from the picture's
    uint32_t firstWrongPiece = 0;
    uint32_t wrongOwners = 0;  // pixels of the grid area owned by none or several pieces, or outside it by any
};

// Lays each piece's mask over the picture at its home place, `homeOf(piece)` giving the top-left
// {column, row}: the pieces must carry the picture's pixels and own the grid area exactly once.
template <class HomeOf>
CoverageFaults gridCoverageFaults(const Piece* pieces, uint32_t count, const std::vector<Rgb565>& picture,
                                  uint32_t width, uint32_t height, Grid grid, HomeOf homeOf)
{
    CoverageFaults faults;
    std::vector<uint8_t> owners(picture.size(), 0);
    for (uint32_t p = 0; p < count; ++p) {
        const Piece& piece = pieces[p];
        const auto [left, top] = homeOf(piece);
        for (int r = 0; r < piece.height; ++r) {
            for (int c = 0; c < piece.width; ++c) {
                if (!piece.mask[r * piece.width + c])
                    continue;
                const size_t at = static_cast<size_t>(top + r) * width + left + c;
                ++owners[at];
                if (piece.pixels[r * piece.width + c] != picture[at] && faults.wrongPixels++ == 0)
                    faults.firstWrongPiece = p;
            }
        }
    }
    const uint32_t gridWidth = width / grid.columns * grid.columns;
    const uint32_t gridHeight = height / grid.rows * grid.rows;
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x)
            faults.wrongOwners += owners[y * width + x] != (x < gridWidth && y < gridHeight ? 1 : 0);
    }
    return faults;
}
