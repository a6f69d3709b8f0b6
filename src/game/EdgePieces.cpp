// Edge pieces: the pieces on the picture's border, and the groups that hold one.
#include "game/EdgePieces.h"

#include "game/Board.h"

std::vector<uint8_t> findEdgePieces(const Board& board)
{
    std::vector<uint8_t> edges(board.pieceCount, 0);
    if (!board.pieces)
        return edges;
    const bool fancy = (board.styleFlags & kStyleFancy) != 0;
    const uint32_t columns = board.cutLayout.columns;
    const uint32_t rows = board.cutLayout.rows;
    // The figure layout leaves the picture's last column and row to no piece: its border pieces end there.
    const float right = static_cast<float>(board.picture.width - 1);
    const float bottom = static_cast<float>(board.picture.height - 1);
    for (uint32_t i = 0; i < board.pieceCount; ++i) {
        const Piece& piece = board.pieces[i];
        if (fancy) {
            edges[i] = piece.homeX <= 0.0f || piece.homeY <= 0.0f || piece.homeX + piece.baseWidth >= right
                       || piece.homeY + piece.baseHeight >= bottom;
        } else {
            const uint32_t column = i % columns;
            const uint32_t row = i / columns;
            edges[i] = column == 0 || row == 0 || column + 1 == columns || row + 1 == rows;
        }
    }
    return edges;
}

bool groupHoldsMarked(const Piece& head, const uint8_t* marks)
{
    for (const Piece* member = &head; member; member = member->next) {
        if (marks[member->index])
            return true;
    }
    return false;
}

bool someGroupUnmarked(const Board& board, const uint8_t* marks)
{
    for (uint32_t i = 0; i < board.pieceCount; ++i) {
        const Piece& piece = board.pieces[i];
        if (piece.place.isHead && !groupHoldsMarked(piece, marks))
            return true;
    }
    return false;
}
