// Play: picking, dragging, snapping and turning groups of pieces, completion, and drawing the board.
#pragma once

#include <cstdint>

struct Board;
struct Display;
struct Piece;
struct Picture;

// Where the faint picture is drawn: buffer point of its top-left corner.
struct FaintPlace {
    int32_t x = 0;
    int32_t y = 0;
};
FaintPlace faintPicturePlace(const Picture& picture);

// Whether a non-zero mask byte of a member of the group lies under (x, y).
bool hitTest(const Piece& head, int32_t x, int32_t y);
// Stylus down: holds the topmost group under the point and brings it to the top. 1 when one was picked.
// With `shown`, one byte per piece index, only a group holding a marked piece can be picked.
int pickGroup(Board& board, int32_t x, int32_t y, const uint8_t* shown = nullptr);
// How a held group follows the stylus.
enum class DragFeel : uint8_t {
    Stepped,  // through the whole hold, only once the stylus is more than 4 pixels from where it last moved
    Smooth,   // the 4 pixels hold only at the start; from then on every move is followed
};

// Stylus move: the held group jumps by the whole distance once the stylus is more than 4 pixels away
// from the anchor along x or y, or with the smooth feel by any distance once it has moved. 1 when it moved.
int dragGroup(Board& board, int32_t x, int32_t y, DragFeel feel = DragFeel::Stepped);
// Stylus up: lets the held group go and joins it to the first neighbour group it snaps onto.
// 1 when a group was let go.
int releaseGroup(Board& board);
// Moves `head` onto its place beside `neighbour` (entry `entry` of its neighbour list) when it lies
// less than 8 pixels from it along each axis.
bool trySnap(Piece& head, const Piece& neighbour, uint32_t entry);
// The rotate key: 1 when the held group turned a quarter, 2 when no group is held.
int turnHeldGroup(Board& board);
// The faint picture when asked for, then every group in draw order; with `shown`, only the groups holding
// a marked piece.
void drawBoard(const Board& board, Display& display, const uint8_t* shown = nullptr);
