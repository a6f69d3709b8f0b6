// The fancy style's pieces: one per placed figure, part or filler, linked where their masks touch.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/FigureLayout.h"

struct Board;

using ProgressReport = void (*)(int value);

// Allocates the board's pieces, one per placement, with masks, pixels and empty neighbour lists.
void buildFigurePieces(Board& board, const FigureTable& table, const std::vector<FigurePlacement>& placements);
// Links pieces whose labelled pixels touch edge to edge or overlap; a corner alone does not link.
void linkFigureNeighbours(Board& board, const std::vector<FigurePlacement>& placements, const uint8_t* labels);
// The whole layout on the board's loaded picture, reporting 180, 160 and 140; false, with the board
// untouched, when no figure fits.
bool layoutFigures(Board& board, const FigureTable& table, ProgressReport progress);
