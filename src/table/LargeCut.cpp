// Cutting a large puzzle: the edges from the seed, each piece's coverage, and its art at every zoom level.
// The pieces are cut on two threads, each piece on its own, so the result is the same as on one.
#include "table/LargeCut.h"

#include <algorithm>
#include <thread>

#include "table/CoverageRaster.h"
#include "table/EdgeShape.h"

namespace {

// Runs cut(i) for every piece index, the indexes shared between two threads.
template <class Cut>
void forEachPiece(uint32_t count, Cut cut)
{
    const auto half = [&](uint32_t first) {
        for (uint32_t i = first; i < count; i += 2)
            cut(i);
    };
    std::thread second(half, 1);
    half(0);
    second.join();
}

// The colour's red, green and blue times alpha / 255, rounded, two channels at once in 16-bit lanes.
uint32_t premultiplied(uint32_t colour, uint32_t alpha)
{
    constexpr uint32_t kLanes = 0x00FF00FF;
    const auto scale = [&](uint32_t lanes) {
        lanes = lanes * alpha + 0x00800080;
        return ((lanes + ((lanes >> 8) & kLanes)) >> 8) & kLanes;
    };
    return alpha << 24 | scale((colour >> 8) & 0xFF) << 8 | scale(colour & kLanes);
}

// How far in from the piece's outline the bevel reaches: about a thirtieth of the cell, 1..4 pixels.
int32_t bevelWidth(const CutEdges& edges)
{
    const uint32_t cellSide = std::min(edges.width / edges.grid.columns, edges.height / edges.grid.rows);
    return std::clamp<int32_t>(static_cast<int32_t>(cellSide / 30), 1, 4);
}

// Light falls from the top-left: a pixel whose up-left neighbours are outside the piece and down-right ones
// inside is lit, the other way round shaded. `lit` is -255..255.
uint32_t bevelled(uint32_t pixel, int32_t lit)
{
    // At the very outline the colour moves a fifth of the way to white, or a quarter of the way to black.
    constexpr int32_t kLight = 51, kShade = 64;
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const auto c = static_cast<int32_t>((pixel >> shift) & 0xFF);
        const int32_t moved = lit > 0 ? c + (((255 - c) * lit * kLight) >> 16) : c - ((c * -lit * kShade) >> 16);
        out |= static_cast<uint32_t>(moved) << shift;
    }
    return out;
}

ArtLevel firstLevel(const FullPicture& picture, const PieceCoverage& block, int32_t bevel)
{
    // The coverage with a margin of `bevel` empty pixels, so the bevel reads past the block's sides freely.
    const int32_t paddedWidth = static_cast<int32_t>(block.width) + 2 * bevel;
    std::vector<uint8_t> padded(size_t(paddedWidth) * (block.height + 2 * bevel));
    for (uint32_t y = 0; y < block.height; ++y) {
        std::copy_n(block.coverage.data() + size_t(y) * block.width, block.width,
                    padded.data() + size_t(y + bevel) * paddedWidth + bevel);
    }
    ArtLevel level{block.width, block.height,
                   std::make_unique_for_overwrite<uint32_t[]>(size_t(block.width) * block.height)};
    for (uint32_t y = 0; y < block.height; ++y) {
        const uint32_t* source = picture.pixels.get() + size_t(block.top + y) * picture.width + block.left;
        const uint8_t* cover = padded.data() + size_t(y + bevel) * paddedWidth + bevel;
        uint32_t* out = level.pixels.get() + size_t(y) * block.width;
        for (uint32_t x = 0; x < block.width; ++x) {
            const uint32_t alpha = cover[x];
            if (alpha == 0) {
                out[x] = 0;
                continue;
            }
            int32_t difference = 0;
            for (int32_t d = 1; d <= bevel; ++d) {
                const ptrdiff_t offset = ptrdiff_t(d) * (paddedWidth + 1);
                difference += cover[x + offset] - cover[ptrdiff_t(x) - offset];
            }
            const uint32_t colour = difference == 0 ? source[x] : bevelled(source[x], difference / bevel);
            out[x] = alpha == 255 ? colour | 0xFF000000 : premultiplied(colour, alpha);
        }
    }
    return level;
}

// The rounded mean of four pixels' channels, two channels at once in 16-bit lanes.
uint32_t mean(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    constexpr uint32_t kLanes = 0x00FF00FF;
    const auto lanes = [&](int shift) {
        const uint32_t sum = ((a >> shift) & kLanes) + ((b >> shift) & kLanes) + ((c >> shift) & kLanes)
                             + ((d >> shift) & kLanes) + 0x00020002;
        return ((sum >> 2) & kLanes) << shift;
    };
    return lanes(8) | lanes(0);
}

// The 2 x 2 box average of a level, a missing row or column counted as empty.
ArtLevel halved(const ArtLevel& level)
{
    ArtLevel half{(level.width + 1) / 2, (level.height + 1) / 2, nullptr};
    half.pixels = std::make_unique_for_overwrite<uint32_t[]>(size_t(half.width) * half.height);
    const uint32_t pairs = level.width / 2;
    for (uint32_t y = 0; y < half.height; ++y) {
        const uint32_t* upper = level.pixels.get() + size_t(2 * y) * level.width;
        const bool lowerInside = 2 * y + 1 < level.height;
        const uint32_t* lower = lowerInside ? upper + level.width : nullptr;
        uint32_t* out = half.pixels.get() + size_t(y) * half.width;
        for (uint32_t x = 0; x < pairs; ++x) {
            out[x] = lowerInside ? mean(upper[2 * x], upper[2 * x + 1], lower[2 * x], lower[2 * x + 1])
                                 : mean(upper[2 * x], upper[2 * x + 1], 0, 0);
        }
        if (pairs < half.width)
            out[pairs] = mean(upper[2 * pairs], 0, lowerInside ? lower[2 * pairs] : 0, 0);
    }
    return half;
}

PieceArt pieceArt(const FullPicture& picture, const PieceCoverage& block, int32_t bevel)
{
    PieceArt art;
    art.homeX = block.left;
    art.homeY = block.top;
    art.levels.push_back(firstLevel(picture, block, bevel));
    while (std::max(art.levels.back().width, art.levels.back().height) > 8)
        art.levels.push_back(halved(art.levels.back()));
    return art;
}

}  // namespace

std::vector<PieceCoverage> cutLargeCoverage(uint32_t width, uint32_t height, LargeGrid grid, LargeStyle style,
                                            uint32_t seed)
{
    const CutEdges edges = shapeEdges(width, height, grid, style, seed);
    std::vector<PieceCoverage> pieces(size_t(grid.columns) * grid.rows);
    forEachPiece(static_cast<uint32_t>(pieces.size()),
                 [&](uint32_t i) { pieces[i] = rasterizePiece(edges, i % grid.columns, i / grid.columns); });
    return pieces;
}

std::vector<PieceArt> cutLargePieces(const FullPicture& picture, LargeGrid grid, LargeStyle style, uint32_t seed)
{
    const CutEdges edges = shapeEdges(picture.width, picture.height, grid, style, seed);
    const int32_t bevel = bevelWidth(edges);
    std::vector<PieceArt> pieces(size_t(grid.columns) * grid.rows);
    forEachPiece(static_cast<uint32_t>(pieces.size()), [&](uint32_t i) {
        pieces[i] = pieceArt(picture, rasterizePiece(edges, i % grid.columns, i / grid.columns), bevel);
    });
    return pieces;
}
