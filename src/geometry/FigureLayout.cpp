// The fancy style's layout: figures placed shelf by shelf over the picture, made into linked pieces.
#include "geometry/FigureLayout.h"

#include <algorithm>
#include <utility>

#include "game/Board.h"
#include "geometry/GameRandom.h"
#include "geometry/PieceCut.h"
#include "gfx/Blit.h"

bool figuresFit(const FigureTable& table, uint32_t width, uint32_t height)
{
    bool lowerFigure = false;
    for (int f = 0; f < kFigureCount; ++f) {
        const Mask& figure = table.entries[f];
        if (!figure.coverage || figure.width == 0 || figure.height == 0)
            return false;
        for (int n = 0; n < table.partCounts[f]; ++n) {
            const Mask& part = table.entries[kFigureCount + table.parts[f][n]];
            if (!part.coverage || part.width != figure.width || part.height != figure.height)
                return false;
        }
        lowerFigure = lowerFigure || figure.height < height;
    }
    return lowerFigure && width >= 2;
}

void fillLabelRect(uint8_t* labels, uint32_t pictureWidth, int x, int y, int w, int h, uint8_t label)
{
    for (int row = y; row < y + h; ++row)
        std::fill_n(labels + static_cast<size_t>(row) * pictureWidth + x, w, label);
}

namespace {

// The figure order: three of the four draws shuffle a few neighbouring places; 6, 10 and 11 never move.
void drawFigureOrder(uint8_t (&order)[kFigureCount])
{
    for (int n = 0; n < kFigureCount; ++n)
        order[n] = static_cast<uint8_t>(n);
    if (gameRand() % 2 != 0)
        std::swap(order[8], order[9]);
    switch (gameRand() % 3) {
    case 0:
        std::swap(order[0], order[1]);
        break;
    case 1:
        std::swap(order[1], order[2]);
        break;
    default:
        std::swap(order[0], order[2]);
        break;
    }
    if (gameRand() % 2 != 0)
        std::swap(order[5], order[7]);
    if (gameRand() % 2 != 0)
        std::swap(order[3], order[4]);
}

}  // namespace

std::vector<FigurePlacement> placeFigures(const FigureTable& table, uint32_t width, uint32_t height, uint8_t* labels)
{
    const int W = static_cast<int>(width);
    const int H = static_cast<int>(height);
    auto fig = [&](int n) -> const Mask& { return table.entries[n]; };
    std::vector<FigurePlacement> placements;
    std::vector<uint16_t> columnTops(width, 0);
    uint8_t order[kFigureCount];
    drawFigureOrder(order);
    int shelfTop = 0;
    int d = 0;
    uint8_t label = 0;

    for (;;) {
        while (fig(order[d]).height >= H)
            d = (d + 1) % kFigureCount;
        int f = order[d];
        if (shelfTop >= H - 1)
            break;
        int x = 0;
        while (x < W - 1) {
            const int e = shelfTop;
            if (e + fig(f).height >= H || x + fig(f).width >= W) {
                // kept: a substitute beside others must match the height of table entry d, not of order[d].
                for (int step = 1; step < kFigureCount; ++step) {
                    const int g = order[(d + step) % kFigureCount];
                    if (e + fig(g).height < H && x + fig(g).width < W && (x == 0 || fig(g).height == fig(d).height)) {
                        f = g;
                        break;
                    }
                }
            }
            int w = fig(f).width;
            int h = fig(f).height;
            if (x + w >= W)
                w = W - x - 1;
            if (e + h >= H)
                h = H - e - 1;

            FigurePlacement placement;
            placement.kind = static_cast<uint32_t>(f);
            placement.x = static_cast<int16_t>(x);
            placement.y = static_cast<int16_t>(e);
            if (w != fig(f).width || h != fig(f).height) {
                // Where no whole figure fits, a rectangle fills the rest of the shelf.
                if (e + h > H - 10)
                    h = H - e - 1;
                if (x + w > W - 10)
                    w = W - x - 1;
                placement.w = static_cast<uint16_t>(w);
                placement.h = static_cast<uint16_t>(h);
                fillLabelRect(labels, width, x, e, w, h, ++label);
                placements.push_back(placement);
            } else {
                placement.w = static_cast<uint16_t>(w);
                placement.h = static_cast<uint16_t>(h);
                // A figure that ends within 10 pixels of the far edges is stretched to them.
                placement.padHeight = static_cast<uint16_t>(e + h > H - 10 ? H - e - 1 : 0);
                placement.padWidth = static_cast<uint16_t>(x + w > W - 10 ? W - x - 1 : 0);
                stampMask(fig(f), labels, W, x, e, w, h, ++label);
                placements.push_back(placement);
                for (int n = 0; n < table.partCounts[f]; ++n) {
                    const int q = table.parts[f][n];
                    FigurePlacement part = placement;
                    part.kind = static_cast<uint32_t>(kFigureCount + q);
                    placements.push_back(part);
                    stampMask(fig(kFigureCount + q), labels, W, x, e, w, h, ++label);
                }
            }
            const FigurePlacement& placed = placements.back();
            const int grow = placed.padHeight ? placed.padHeight : h;
            for (int column = x; column < x + w; ++column)
                columnTops[column] = static_cast<uint16_t>(columnTops[column] + grow);
            x += placed.padWidth ? placed.padWidth : w;
            if (fig(order[(d + 1) % kFigureCount]).height == fig(f).height) {
                d = (d + 1) % kFigureCount;
                f = order[d];
            }
        }
        shelfTop = std::max<int>(shelfTop, *std::max_element(columnTops.begin(), columnTops.end()));
        std::fill(columnTops.begin(), columnTops.end(), static_cast<uint16_t>(shelfTop));
        d = (d + 1) % kFigureCount;
    }
    return placements;
}

void buildFigurePieces(Board& board, const FigureTable& table, const std::vector<FigurePlacement>& placements)
{
    board.pieceCount = static_cast<uint32_t>(placements.size());
    allocatePieces(board);
    const Picture& picture = board.picture;
    for (uint32_t i = 0; i < board.pieceCount; ++i) {
        const FigurePlacement& placement = placements[i];
        Piece& piece = board.pieces[i];
        piece.x = piece.homeX = placement.x;
        piece.y = piece.homeY = placement.y;
        piece.index = i;
        piece.width = placement.w;
        piece.height = placement.h;
        piece.baseWidth = static_cast<int16_t>(placement.w);
        piece.baseHeight = static_cast<int16_t>(placement.h);
        piece.centreX = static_cast<float>(placement.w) * 0.5f + piece.x;
        piece.centreY = static_cast<float>(placement.h) * 0.5f + piece.y;

        const Mask& source = table.entries[placement.kind];
        const bool figure = placement.kind < kFigureCount;
        // A filler keeps the number of the figure it stands for.
        piece.maskIndex = static_cast<uint8_t>(figure ? placement.kind : placement.kind - kFigureCount);
        if (figure && (placement.h < source.height || placement.w < source.width)) {
            fillMaskSolid(piece);
        } else {
            piece.figureMask = figure ? 1 : 0;
            piece.mask = std::make_unique<uint8_t[]>(static_cast<uint32_t>(placement.w) * placement.h);
            for (uint32_t row = 0; row < placement.h; ++row)
                std::copy_n(&source.coverage[row * source.width], placement.w, &piece.mask[row * placement.w]);
        }
        if (placement.padWidth)
            padMaskWidth(piece, placement.padWidth);
        if (placement.padHeight)
            padMaskHeight(piece, placement.padHeight);
        cutPiecePixelsClipped(piece, picture.pixels.get(), 2u * picture.width, picture.height);
        initNeighbourList(piece, i);
    }
}

namespace {

// For every point of the scan box (the placement's box and a one-pixel rim), whether the piece's mask
// is set there or at one of its four direct neighbours. Mask bytes outside the mask count as clear.
std::vector<uint8_t> nearMask(const Piece& piece, int boxWidth, int boxHeight)
{
    // The mask's bytes as 0 or 1 over the box with a rim of two, so every neighbour read is inside.
    const int paddedWidth = boxWidth + 4;
    const int paddedHeight = boxHeight + 4;
    std::vector<uint8_t> set(static_cast<size_t>(paddedWidth) * paddedHeight, 0);
    const int rows = std::min<int>(piece.height, boxHeight + 2);
    const int columns = std::min<int>(piece.width, boxWidth + 2);
    for (int r = 0; r < rows; ++r) {
        const uint8_t* from = piece.mask.get() + r * piece.width;
        uint8_t* to = set.data() + (r + 2) * paddedWidth + 2;
        for (int c = 0; c < columns; ++c)
            to[c] = from[c] != 0;
    }
    const int nearWidth = boxWidth + 2;
    std::vector<uint8_t> near(static_cast<size_t>(nearWidth) * (boxHeight + 2));
    for (int r = 0; r < boxHeight + 2; ++r) {
        const uint8_t* centre = &set[(r + 1) * paddedWidth + 1];
        for (int c = 0; c < nearWidth; ++c)
            near[r * nearWidth + c] = centre[c] | centre[c - 1] | centre[c + 1] | centre[c - paddedWidth] |
                                      centre[c + paddedWidth];
    }
    return near;
}

}  // namespace

void linkFigureNeighbours(Board& board, const std::vector<FigurePlacement>& placements, const uint8_t* labels)
{
    const int W = board.picture.width;
    const int H = board.picture.height;
    for (uint32_t i = 0; i < board.pieceCount; ++i) {
        const FigurePlacement& placement = placements[i];
        Piece& piece = board.pieces[i];
        // The box of the placement itself, not of a stretched mask, plus a one-pixel rim.
        const std::vector<uint8_t> near = nearMask(piece, placement.w, placement.h);
        const int nearWidth = placement.w + 2;
        const int lastRow = std::min(placement.y + placement.h, H - 1);
        const int lastColumn = std::min(placement.x + placement.w, W - 1);
        const uint32_t own = i + 1;
        uint8_t linked = 0;  // linking again changes nothing: the label met last is passed over
        for (int j = std::max(placement.y - 1, 0); j <= lastRow; ++j) {
            const uint8_t* nearRow = near.data() + (j - placement.y + 1) * nearWidth;
            const uint8_t* labelRow = labels + j * W;
            for (int k = std::max(placement.x - 1, 0); k <= lastColumn; ++k) {
                const uint8_t label = labelRow[k];
                const bool touching = (label != 0) & (label != own) & (nearRow[k - placement.x + 1] != 0);
                if (touching && label != linked) {
                    addNeighbourPair(piece, board.pieces[label - 1]);
                    linked = label;
                }
            }
        }
    }
}

bool layoutFigures(Board& board, const FigureTable& table, ProgressReport progress)
{
    const uint32_t width = board.picture.width;
    const uint32_t height = board.picture.height;
    if (!figuresFit(table, width, height))
        return false;
    std::vector<uint8_t> labels(static_cast<size_t>(width) * height, 0);
    const std::vector<FigurePlacement> placements = placeFigures(table, width, height, labels.data());
    progress(180);
    buildFigurePieces(board, table, placements);
    progress(160);
    linkFigureNeighbours(board, placements, labels.data());
    progress(140);
    return true;
}
