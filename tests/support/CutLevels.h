// The game's 26 difficulty grids and generated test pictures, for the cutting tests.
#pragma once

#include <cstdint>
#include <vector>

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
