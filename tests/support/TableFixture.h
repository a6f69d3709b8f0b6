// A table to draw without the real cut: a generated picture cut into blocks whose pieces are rounded
// rectangles with a smooth edge, their art at every level, and the pieces scattered over the table by a seed.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "gfx/FullPicture.h"
#include "table/GroupTransform.h"
#include "table/PieceArt.h"
#include "table/TablePuzzle.h"

struct TableFixture {
    FullPicture picture;
    TablePuzzle puzzle;
    std::vector<PieceArt> art;
};

// Neighbouring pixels differ in every channel, so a sample from the wrong place shows.
inline FullPicture fixturePicture(uint32_t width, uint32_t height)
{
    FullPicture picture{std::make_unique<uint32_t[]>(static_cast<size_t>(width) * height), width, height};
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t r = (x * 5 + y * 2) & 0xFF, g = (x * 3 ^ y * 7) & 0xFF, b = ((x + y) * 11) & 0xFF;
            picture.pixels[static_cast<size_t>(y) * width + x] = 0xFF000000u | r << 16 | g << 8 | b;
        }
    }
    return picture;
}

// A 2 x 2 box average, sides rounded up, transparent beyond the level.
inline ArtLevel halvedLevel(const ArtLevel& level)
{
    ArtLevel half{(level.width + 1) / 2, (level.height + 1) / 2, nullptr};
    half.pixels = std::make_unique<uint32_t[]>(static_cast<size_t>(half.width) * half.height);
    for (uint32_t y = 0; y < half.height; ++y) {
        for (uint32_t x = 0; x < half.width; ++x) {
            uint32_t sums[4] = {};
            for (uint32_t dy = 0; dy < 2; ++dy) {
                for (uint32_t dx = 0; dx < 2; ++dx) {
                    if (x * 2 + dx >= level.width || y * 2 + dy >= level.height)
                        continue;
                    const uint32_t p = level.pixels[static_cast<size_t>(y * 2 + dy) * level.width + x * 2 + dx];
                    for (int c = 0; c < 4; ++c)
                        sums[c] += (p >> (c * 8)) & 0xFF;
                }
            }
            uint32_t p = 0;
            for (int c = 0; c < 4; ++c)
                p |= ((sums[c] + 2) / 4) << (c * 8);
            half.pixels[static_cast<size_t>(y) * half.width + x] = p;
        }
    }
    return half;
}

// The art of the block [x0, x1) x [y0, y1): the picture under a rectangle with rounded corners inset by
// `inset`, its alpha the share of each pixel inside, premultiplied.
inline PieceArt fixtureArt(const FullPicture& picture, int32_t x0, int32_t y0, int32_t x1, int32_t y1, double inset)
{
    PieceArt art{x0, y0, {}};
    ArtLevel level{static_cast<uint32_t>(x1 - x0), static_cast<uint32_t>(y1 - y0), nullptr};
    level.pixels = std::make_unique<uint32_t[]>(static_cast<size_t>(level.width) * level.height);
    const double halfWidth = (x1 - x0) / 2.0 - inset, halfHeight = (y1 - y0) / 2.0 - inset, radius = inset;
    for (uint32_t y = 0; y < level.height; ++y) {
        for (uint32_t x = 0; x < level.width; ++x) {
            // Signed distance from the pixel's centre to the rounded rectangle.
            const double qx = std::abs(x + 0.5 - (x1 - x0) / 2.0) - (halfWidth - radius);
            const double qy = std::abs(y + 0.5 - (y1 - y0) / 2.0) - (halfHeight - radius);
            const double distance =
                std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
            const uint32_t alpha = static_cast<uint32_t>(std::lround(std::clamp(0.5 - distance, 0.0, 1.0) * 255));
            const uint32_t p = picture.pixels[static_cast<size_t>(y0 + y) * picture.width + x0 + x];
            uint32_t premultiplied = alpha << 24;
            for (int c = 0; c < 3; ++c)
                premultiplied |= ((((p >> (c * 8)) & 0xFF) * alpha + 127) / 255) << (c * 8);
            level.pixels[static_cast<size_t>(y) * level.width + x] = premultiplied;
        }
    }
    art.levels.push_back(std::move(level));
    while (std::max(art.levels.back().width, art.levels.back().height) > 8)
        art.levels.push_back(halvedLevel(art.levels.back()));
    return art;
}

// `columns` x `rows` pieces, each block its cell and a quarter cell around it, on a table twice the picture's
// size each way; every piece a group of its own at a place drawn from the seed, turned `turns` quarter turns
// (or at random for turns = -1).
inline TableFixture makeTableFixture(uint32_t width, uint32_t height, uint32_t columns, uint32_t rows, int turns,
                                     uint32_t seed)
{
    TableFixture fixture;
    fixture.picture = fixturePicture(width, height);
    TablePuzzle& puzzle = fixture.puzzle;
    puzzle.pieceCount = columns * rows;
    puzzle.grid = {columns, rows};
    puzzle.pictureWidth = width;
    puzzle.pictureHeight = height;
    puzzle.table = {-0.5 * width, -0.5 * height, 1.5 * width, 1.5 * height};
    std::mt19937 random(seed);
    for (uint32_t row = 0; row < rows; ++row) {
        for (uint32_t column = 0; column < columns; ++column) {
            const int32_t cellX = static_cast<int32_t>(column * width / columns);
            const int32_t cellY = static_cast<int32_t>(row * height / rows);
            const int32_t margin =
                static_cast<int32_t>(std::min(width / columns, height / rows) / 4);  // where the tabs would be
            const int32_t x0 = std::max(cellX - margin, 0), y0 = std::max(cellY - margin, 0);
            const int32_t x1 = std::min<int32_t>((column + 1) * width / columns + margin, width);
            const int32_t y1 = std::min<int32_t>((row + 1) * height / rows + margin, height);
            fixture.art.push_back(fixtureArt(fixture.picture, x0, y0, x1, y1, margin / 2.0));
            const uint32_t piece = static_cast<uint32_t>(puzzle.homeX.size());
            puzzle.homeX.push_back(x0);
            puzzle.homeY.push_back(y0);
            puzzle.blockWidth.push_back(static_cast<uint32_t>(x1 - x0));
            puzzle.blockHeight.push_back(static_cast<uint32_t>(y1 - y0));
            TableGroup group{.rotation = static_cast<uint8_t>(turns < 0 ? random() % 4 : turns), .pieces = {piece}};
            const PixelRect turned = tableRectOf(group, {x0, y0, x1 - x0, y1 - y0});
            const int32_t spanX = static_cast<int32_t>(2 * width) - turned.width;
            const int32_t spanY = static_cast<int32_t>(2 * height) - turned.height;
            group.originX = static_cast<int32_t>(puzzle.table.left) + static_cast<int32_t>(random() % spanX) - turned.x;
            group.originY = static_cast<int32_t>(puzzle.table.top) + static_cast<int32_t>(random() % spanY) - turned.y;
            puzzle.groupOf.push_back(piece);
            puzzle.groups.push_back(group);
            puzzle.stack.push_back(piece);
        }
    }
    return fixture;
}
