// Undo and redo of play: what each finished hold changed on the board, kept to be taken back and made again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "game/Piece.h"
#include "game/PiecePlace.h"

struct Board;

// Everything play may change in one piece. The blocks are not copied: their quarter turns are, and the
// blocks are turned back to them.
struct PieceState {
    uint32_t index = 0;
    int32_t next = -1;  // index of the next member of the chain, -1 for none
    PiecePlace place;
    uint32_t neighbourCount = 0;
    uint32_t neighbourFirst = 0;  // where its neighbourCapacity entries start in the record's lists
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t neighbourCapacity = 0;
    uint8_t dragging = 0;
};

// Some or all pieces with every allocated entry of their neighbour lists, and the board's play fields.
struct BoardState {
    std::vector<PieceState> pieces;
    std::vector<uint8_t> neighbourIds;
    std::vector<NeighbourOffset> neighbourOffsets;
    std::vector<uint16_t> drawOrder;  // piece indexes, bottom to top
    int16_t dragAnchorX = 0;
    int16_t dragAnchorY = 0;
    uint8_t complete = 0;
};

// One finished hold: the pieces it changed as they were before and after it, and the whole draw order.
struct HistoryStep {
    BoardState before;
    BoardState after;
};

// Steps kept; the oldest are forgotten beyond it.
constexpr size_t kHistorySteps = 1000;

struct BoardHistory {
    std::deque<HistoryStep> undo;   // the last one made is at the back
    std::vector<HistoryStep> redo;  // the next to make again is at the back
    BoardState holdStart;           // the whole board as the current hold found it
    BoardState holdEnd;             // kept between holds so its lists are not allocated every time
};

void clearHistory(BoardHistory& history);
// The whole board.
void captureBoard(const Board& board, BoardState& state);
// Puts back every piece the state holds, its draw order and play fields; a turned piece's blocks are
// turned back.
void restoreBoard(Board& board, const BoardState& state);
// Whether a group is held now.
bool holdsGroup(const Board& board);
// Stylus down: with no group held, remembers the board as the hold that may begin finds it.
void beginHold(BoardHistory& history, const Board& board);
// After a group was let go and none is held any more: what the hold changed becomes a step and the steps
// to redo are forgotten. A hold that changed only the draw order makes no step; the last step then ends
// with that order, so undoing and redoing it comes back to the board as it is.
void endHold(BoardHistory& history, const Board& board);
// False, with nothing changed, when there is no step or a group is held. Neither plays a sound.
bool undoStep(BoardHistory& history, Board& board);
bool redoStep(BoardHistory& history, Board& board);
// The bytes the kept steps hold on the heap.
size_t historyBytes(const BoardHistory& history);
