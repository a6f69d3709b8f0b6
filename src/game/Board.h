// The board: the puzzle being played, with its picture, cut layout, pieces and draw order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/Piece.h"
#include "geometry/CutLayout.h"
#include "gfx/Picture.h"

struct Board {
    int16_t dragAnchorX = 0;  // stylus point at the last pick or drag step
    int16_t dragAnchorY = 0;
    uint8_t dragFollowing = 0;  // the held group has left the dead zone since it was picked
    // Its pixels exist only while a puzzle is set up or resumed; the faint copy stays for play.
    Picture picture;
    std::string picturePath;              // full path of the picture file
    CutLayout cutLayout;                  // outlines of grid pieces; not used by the fancy style
    std::unique_ptr<Piece[]> pieces;      // piece i has index i
    std::unique_ptr<Piece*[]> drawOrder;  // entry 0 is drawn first (bottom), the last on top
    uint32_t pieceCount = 0;
    uint8_t active = 0;       // a puzzle was set up or resumed; only an active board is saved
    uint8_t styleFlags = 0;   // one style code plus kStyleRotated
    uint8_t complete = 0;     // all pieces form one group
    uint8_t showPicture = 0;  // the faint picture shows behind the pieces; kept from puzzle to puzzle
};

// The initial values; its cut layout seeds the game's random generator with the tick count.
void initBoard(Board& board);
// Releases the pieces, draw order, path and faint picture; the piece count, style, active and
// show-picture flags and the picture's pixels stay.
void clearBoard(Board& board);
// clearBoard, then the cut layout's points.
void destroyBoard(Board& board);
// pieceCount fresh pieces, drawn in index order.
void allocatePieces(Board& board);
// Every neighbour offset of piece `index` from the home centres: its centre minus the neighbour's.
void computeNeighbourOffsets(Board& board, uint32_t index);
