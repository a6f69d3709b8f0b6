// Putting a saved puzzle back on the board: its pieces cut again, then their places, turns and groups restored.
#pragma once

#include "game/SavedGameFormat.h"
#include "gfx/Picture.h"

struct Board;

// Every piece's box lies inside the picture; a smaller picture now at the stored path does not serve.
bool pictureCoversPieces(const SavedGame& game, const Picture& picture);
// Replaces the board's puzzle with the saved one, cut from `picture` (which must cover every piece) with
// the figure masks the record was checked against. The board is active afterwards and keeps the picture's
// faint copy; its pixels are released.
void rebuildBoard(Board& board, const SavedGame& game, Picture picture, const FigureTable& figures);
