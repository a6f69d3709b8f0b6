// The saved game on disk: "puzzle_game" written on quitting and offered again at the next start.
#pragma once

#include <functional>
#include <string>

#include "geometry/FigureTable.h"

struct Board;

// The file in the player's data folder.
std::string savedGamePath();

// Writes an active board (a finished puzzle as a single 32-bit 0) through a temporary file that then
// replaces the old one, so a failed save never loses the previous one. A board that was never set up
// writes nothing. False, after telling the player, when the file could not be written; false without a
// word when another copy of the game holds the data folder (it was told so at its start).
bool saveGame(const Board& board);
// Checks the whole file first: a missing, short or inconsistent file, or a finished puzzle, counts as
// no saved game, asks nothing and leaves the board as it is. Otherwise asks the player, reloads the
// picture, cuts every piece again and puts back positions, turns and groups. A preset picture gone from
// the stored path, as when the program folder moved, is taken from today's program folder. True when the
// board is active with the saved puzzle. `beforeQuestion` runs just before the player is asked.
bool loadGame(Board& board, const FigureTable& figures = figureTable, const std::function<void()>& beforeQuestion = {});
