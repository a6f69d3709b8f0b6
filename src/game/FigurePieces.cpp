// The fancy style's pieces: one per placed figure, part or filler, linked where their masks touch.
#include "game/FigurePieces.h"

#include <algorithm>

#include "game/Board.h"
#include "game/PieceCut.h"

void buildFigurePieces(Board& board, const FigureTable& table, const std::vector<FigurePlacement>& placements)
{
    board.pieceCount = static_cast<uint32_t>(placements.size());
    allocatePieces(board);
    const Picture& picture = board.picture;
    for (uint32_t i = 0; i < board.pieceCount; ++i) {
        const FigurePlacement& placement = placements[i];
        Piece& piece = board.pieces[i];
        piece.place.x = piece.homeX = placement.x;
        piece.place.y = piece.homeY = placement.y;
        piece.index = i;
        piece.width = placement.w;
        piece.height = placement.h;
        piece.baseWidth = static_cast<int16_t>(placement.w);
        piece.baseHeight = static_cast<int16_t>(placement.h);
        piece.place.centreX = static_cast<float>(placement.w) * 0.5f + piece.place.x;
        piece.place.centreY = static_cast<float>(placement.h) * 0.5f + piece.place.y;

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
            near[r * nearWidth + c] =
                centre[c] | centre[c - 1] | centre[c + 1] | centre[c - paddedWidth] | centre[c + paddedWidth];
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
