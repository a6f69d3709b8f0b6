// Large puzzles without a picture: every piece's block is its grid cell grown by a tab's reach (kept inside
// the picture), as a cut would give them, so play and saved files can be tried on any grid.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "table/TablePuzzle.h"

struct TableBlocks {
    std::vector<int32_t> homeX;
    std::vector<int32_t> homeY;
    std::vector<uint32_t> blockWidth;
    std::vector<uint32_t> blockHeight;
};

inline TableBlocks cellBlocks(LargeGrid grid, uint32_t width, uint32_t height, int32_t tab)
{
    TableBlocks blocks;
    for (uint32_t row = 0; row < grid.rows; ++row) {
        for (uint32_t column = 0; column < grid.columns; ++column) {
            const int32_t left = static_cast<int32_t>(column * width / grid.columns);
            const int32_t right = static_cast<int32_t>((column + 1) * width / grid.columns);
            const int32_t top = static_cast<int32_t>(row * height / grid.rows);
            const int32_t bottom = static_cast<int32_t>((row + 1) * height / grid.rows);
            const int32_t x = std::max(0, left - tab);
            const int32_t y = std::max(0, top - tab);
            blocks.homeX.push_back(x);
            blocks.homeY.push_back(y);
            blocks.blockWidth.push_back(static_cast<uint32_t>(std::min(static_cast<int32_t>(width), right + tab) - x));
            blocks.blockHeight.push_back(
                static_cast<uint32_t>(std::min(static_cast<int32_t>(height), bottom + tab) - y));
        }
    }
    return blocks;
}

// A scattered puzzle of `grid` on a picture of width x height, tabs a sixth of the smaller cell side.
inline TablePuzzle blockPuzzle(LargeGrid grid, uint32_t width, uint32_t height, bool rotation, uint32_t seed,
                               LargeStyle style = LargeStyle::Classic, const std::string& path = "/pictures/lake.jpg")
{
    const int32_t tab = static_cast<int32_t>(std::min(width / grid.columns, height / grid.rows) / 6);
    const TableBlocks blocks = cellBlocks(grid, width, height, tab);
    return scatterTablePuzzle(path, grid.columns * grid.rows, grid, style, rotation, seed, width, height, blocks.homeX,
                              blocks.homeY, blocks.blockWidth, blocks.blockHeight);
}
