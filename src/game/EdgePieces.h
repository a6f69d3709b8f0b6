// Edge pieces: the pieces on the picture's border, and the groups that hold one.
#pragma once

#include <cstdint>
#include <vector>

struct Board;
struct Piece;

// Per piece index, 1 for an edge piece: in a grid, a piece of the first or last row or column; in the
// fancy style, a piece whose box at home touches the border of the part of the picture the figures cover.
std::vector<uint8_t> findEdgePieces(const Board& board);
// Whether a member of the group is marked in `marks` (one byte per piece index).
bool groupHoldsMarked(const Piece& head, const uint8_t* marks);
// Whether some group holds no marked piece.
bool someGroupUnmarked(const Board& board, const uint8_t* marks);
