// The board: the puzzle being played, with its picture, cut layout, pieces and draw order.
#include "game/Board.h"

void initBoard(Board& board)
{
    // Every field takes its default member value before the cut layout is initialised.
    board = Board{};
    initCutLayout(board.cutLayout);
}

void clearBoard(Board& board)
{
    if (board.pieces) {
        // Walks from pieceCount - 1 down to 0 and destroys the pieces in reverse index order; with
        // a count of 0 the body never runs.
        for (uint32_t i = board.pieceCount; i-- > 0;)
            destroyPiece(board.pieces[i]);
        board.pieces.reset();
    }
    board.drawOrder.reset();
    board.picturePath.clear();
    board.complete = 0;
    board.picture.faint.reset();
}

void destroyBoard(Board& board)
{
    clearBoard(board);
    board.cutLayout.points.reset();
}

void allocatePieces(Board& board)
{
    board.pieces = std::make_unique<Piece[]>(board.pieceCount);
    // The draw order holds pointers into `pieces`, so it must be rebuilt whenever the piece array
    // is replaced.
    board.drawOrder = std::make_unique<Piece*[]>(board.pieceCount);
    for (uint32_t i = 0; i < board.pieceCount; ++i) {
        initPiece(board.pieces[i]);
        board.drawOrder[i] = &board.pieces[i];
    }
}

void computeNeighbourOffsets(Board& board, uint32_t index)
{
    Piece& piece = board.pieces[index];
    for (uint32_t k = 0; k < piece.neighbourCount; ++k) {
        const Piece& neighbour = board.pieces[piece.neighbourIds[k]];
        // Example: a centre at (100, 50) and a neighbour's centre at (60, 50) give the offset (40,
        // 0).
        piece.neighbourOffsets[k] = {piece.place.centreX - neighbour.place.centreX,
                                     piece.place.centreY - neighbour.place.centreY};
    }
}
