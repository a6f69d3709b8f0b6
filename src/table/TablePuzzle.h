// A large puzzle's play: where each group of pieces lies on the table, in what order they are stacked, and
// the rules that move, turn and join them. Nothing here draws; the art is kept apart (PieceArt).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "table/Camera.h"
#include "table/LargeGrid.h"

// Pieces joined together, moved and turned as one. The group's transform takes a picture point p to the
// table point origin + turn(p), where a quarter turn is counter-clockwise: (x, y) -> (y, -x).
struct TableGroup {
    int32_t originX = 0;  // the table point where the picture's (0, 0) lies for this group
    int32_t originY = 0;
    uint8_t rotation = 0;               // quarter turns, 0..3
    std::vector<uint32_t> pieces = {};  // piece indexes, ascending
};

struct TablePuzzle {
    std::string picturePath;
    uint32_t pieceCount = 0;  // the count chosen (300 ... 2000); the grid holds about as many
    LargeGrid grid;
    LargeStyle style = LargeStyle::Classic;
    uint8_t rotation = 0;  // pieces may be turned
    uint32_t seed = 0;     // cuts the edges and scatters the pieces
    uint32_t pictureWidth = 0;
    uint32_t pictureHeight = 0;
    TableBounds table;           // where pieces may lie; the picture is assembled at (0, 0)
    std::vector<int32_t> homeX;  // per piece: its block's top-left corner in picture pixels
    std::vector<int32_t> homeY;
    std::vector<uint32_t> blockWidth;  // per piece: its block's size at rotation 0
    std::vector<uint32_t> blockHeight;
    std::vector<uint32_t> groupOf;   // per piece: its group's index in `groups`
    std::vector<TableGroup> groups;  // empty groups (joined into others) are dropped, indexes renumbered
    std::vector<uint32_t> stack;     // group indexes, bottom first: the draw order and the reverse pick order
};

// A new puzzle, every piece a group of its own, scattered by the seed around the place where the picture
// is assembled, turned at random when rotation is on. The blocks come from the cut.
TablePuzzle scatterTablePuzzle(const std::string& picturePath, uint32_t pieceCount, LargeGrid grid, LargeStyle style,
                               bool rotation, uint32_t seed, uint32_t pictureWidth, uint32_t pictureHeight,
                               const std::vector<int32_t>& homeX, const std::vector<int32_t>& homeY,
                               const std::vector<uint32_t>& blockWidth, const std::vector<uint32_t>& blockHeight);

// How close (in table pixels, on each axis) a group must be let go to its place beside a neighbour to join
// it: a quarter of the smaller cell side, at least 8.
int32_t joinDistance(const TablePuzzle& puzzle);

// The topmost group with a piece covering the table point, or -1. `covers` answers whether piece i covers
// the picture pixel (x, y): picture coordinates, always inside the piece's block at rotation 0. `shown` (per
// piece, or null) limits the pick to groups holding a marked piece.
using CoverageTest = bool (*)(const void* context, uint32_t piece, int32_t x, int32_t y);
int32_t groupAt(const TablePuzzle& puzzle, double tableX, double tableY, CoverageTest covers, const void* context,
                const uint8_t* shown);

// The group comes to the top of the stack; its new stack place is returned.
uint32_t raiseGroup(TablePuzzle& puzzle, uint32_t group);
void moveGroup(TablePuzzle& puzzle, uint32_t group, int32_t dx, int32_t dy);
// A counter-clockwise quarter turn about the table point (x, y).
void turnGroup(TablePuzzle& puzzle, uint32_t group, int32_t x, int32_t y);
// Let go: joins every neighbouring group with the same turn whose origin is within the join distance,
// snapping onto it, again and again while joins happen. Returns the group that now holds the dropped
// pieces and how many joins there were.
struct DropResult {
    uint32_t group = 0;
    uint32_t joins = 0;
};
DropResult dropGroup(TablePuzzle& puzzle, uint32_t group);

bool puzzleSolved(const TablePuzzle& puzzle);
uint32_t groupsLeft(const TablePuzzle& puzzle);
// Per piece, 1 on the grid's border.
std::vector<uint8_t> tableEdgePieces(const TablePuzzle& puzzle);
// The table rectangle a group's blocks cover.
TableBounds groupBounds(const TablePuzzle& puzzle, uint32_t group);
