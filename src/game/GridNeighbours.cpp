// The neighbour lists of grid pieces: which pieces of a rectangular, classic or curly grid may join.
#include "game/GridNeighbours.h"

#include "game/Piece.h"

// Room for four entries is enough because a grid piece has at most four neighbours.
void buildGridNeighbours(Piece& piece, uint32_t index, uint32_t columns, uint32_t rows)
{
    piece.neighbourCapacity = 4;
    piece.neighbourIds = std::make_unique<uint8_t[]>(4);
    piece.neighbourOffsets = std::make_unique<NeighbourOffset[]>(4);
    piece.index = index;
    piece.place.groupId = index;

    // k is the piece's column and i its row; with 3 columns, index 4 gives k = 1, i = 1.
    const uint32_t k = index % columns;
    const uint32_t i = index / columns;
    const bool innerColumn = k > 0 && k < columns - 1;
    const bool innerRow = i > 0 && i < rows - 1;
    // At the left edge the only side neighbour is to the right, otherwise to the left; with 4
    // columns, index 3 gives across = 2.
    const uint32_t across = k == 0 ? index + 1 : index - 1;
    const uint32_t upDown = i == 0 ? index + columns : index - columns;
    uint32_t list[4];
    uint32_t count;
    // With 3 x 3 pieces, the middle piece 4 lists 3, 5, 1, 7, and the corner piece 0 lists 1, 3.
    if (innerColumn && innerRow) {
        list[0] = index - 1;
        list[1] = index + 1;
        list[2] = index - columns;
        list[3] = index + columns;
        count = 4;
    } else if (innerRow) {
        list[0] = index - columns;
        list[1] = index + columns;
        list[2] = across;
        count = 3;
    } else if (innerColumn) {
        list[0] = index - 1;
        list[1] = index + 1;
        list[2] = upDown;
        count = 3;
    } else {
        list[0] = across;
        list[1] = upDown;
        count = 2;
    }
    piece.neighbourCount = count;
    // Each id is stored in one byte.
    for (uint32_t n = 0; n < count; ++n)
        piece.neighbourIds[n] = static_cast<uint8_t>(list[n]);
}
