// Setting up a new puzzle: the picture cut in the chosen style, pieces turned at random, spread and shuffled.
#pragma once

#include <cstdint>
#include <string>

#include "game/FigurePieces.h"
#include "geometry/MaskFill.h"

struct Board;

// What set-up reports to and cuts with; the screen that starts a puzzle shows the progress, tests and
// benchmarks cut with their own fills and figures.
struct SetupHooks {
    ProgressReport progress;  // the progress square, falling from 200 to 80
    InteriorFill fill;        // the interior fill of curve masks
    const FigureTable* figures;
    SetupHooks();
};

// Cuts the picture `name` (a preset in the program folder, or with `ownPicture` a full path) in style
// 1, 2, 4 or 8 on a grid of columns x rows (not used by style 8) and makes the board active. A picture
// that cannot be read, whose cells would be smaller than 3 x 3 pixels, or on which no figure fits is
// refused with a message: false, and the board is left inactive and empty.
bool newPuzzle(Board& board, const std::string& name, uint8_t style, uint8_t rotate, uint8_t ownPicture,
               uint32_t columns, uint32_t rows, const SetupHooks& hooks = SetupHooks());

// Each piece, still a group of its own, gets 0 to 4 quarter turns, the bound drawn anew after each.
void turnPiecesAtRandom(Board& board);
// The gap between grid places along one axis of the board, or 0 when the picture does not fit it.
uint32_t gridSpreadStep(uint32_t boardSize, uint32_t pictureSize, uint32_t places);
// Opens the grid up over the board, keeping the top-left corner free for the closed game menu.
void spreadGrid(Board& board, uint32_t columns, uint32_t stepX, uint32_t stepY);
// pieceCount exchanges of two pieces' top-left corners.
void shufflePieces(Board& board);
// Whole figures line up from column 125 row after row; parts and fillers are strewn along the
// board's first 30 columns.
void scatterFigures(Board& board);
