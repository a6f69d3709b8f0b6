// The neighbour lists of grid pieces: which pieces of a rectangular, classic or curly grid may join.
#pragma once

#include <cstdint>

struct Piece;

// Sets index and group id to `index` and lists the grid neighbours: left, right, above, below in the
// middle, edge and corner orders of the game. Room for four entries.
void buildGridNeighbours(Piece& piece, uint32_t index, uint32_t columns, uint32_t rows);
