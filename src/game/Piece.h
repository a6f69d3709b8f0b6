// Puzzle pieces: a block of the picture with its mask, and the groups that joined pieces form.
#pragma once

#include <cstdint>
#include <memory>

#include "game/PiecePlace.h"
#include "gfx/Rgb565.h"

struct Display;

// Where a neighbour group's head centre lies from this group's head centre when the two sit correctly
// together, in this group's current orientation: (own centre - neighbour's centre).
struct NeighbourOffset {
    float dx = 0.0f;
    float dy = 0.0f;
};

// A group is a chain along `next` that starts at its head; only the head is drawn, picked, moved,
// turned and joined, and only the head's neighbour list, displacement and centre are kept current.
struct Piece {
    std::unique_ptr<Rgb565[]> pixels;  // width * height, row-major; pixels under mask 0 never show
    std::unique_ptr<uint8_t[]> mask;   // width * height coverage: 0 outside, 255 inside, between blends
    Piece* next = nullptr;             // next member of the group; owns nothing
    PiecePlace place{.isHead = 1};     // a new piece heads a group of its own
    uint16_t width = 0;                // current block size; exchanged with height at every quarter turn
    uint16_t height = 0;
    int16_t baseWidth = 0;  // block size at rotation 0
    int16_t baseHeight = 0;
    uint32_t index = 0;  // place in the board's piece array
    uint32_t neighbourCount = 0;
    std::unique_ptr<uint8_t[]> neighbourIds;              // group ids; a puzzle has at most 256 pieces
    std::unique_ptr<NeighbourOffset[]> neighbourOffsets;  // entry k belongs to neighbourIds[k]
    float homeX = 0.0f;                                   // fancy style: x at cutting time
    float homeY = 0.0f;
    uint16_t neighbourCapacity = 0;  // allocated entries of both neighbour arrays
    uint8_t dragging = 0;            // held by the stylus
    uint8_t figureMask = 0;          // fancy style: the mask is a whole figure's
    uint8_t maskIndex = 0;           // fancy style: the figure (0-11) or part (0-28) the mask came from
    // Each pixel as a mask byte of 255 draws it, made wherever the pixels are: drawing then copies
    // most of a piece instead of blending it. Pieces without it are blended from `pixels`.
    std::unique_ptr<Rgb565[]> opaquePixels;
};

void initPiece(Piece& piece);
// Frees the neighbour list, then the blocks of the piece and of every member after it.
void destroyPiece(Piece& piece);

// Moves the group by whole pixels; the displacement counts them.
void moveGroupBy(Piece& head, int32_t dx, int32_t dy);
// Moves the group by fractions; the displacement counts only the whole part of each move.
void moveGroupByFloat(Piece& head, float dx, float dy);
// Hangs `other` and its chain after the last member of the piece's chain; nothing when it is null.
void appendToGroup(Piece& piece, Piece* other);

// One counter-clockwise quarter turn of the group about its head's centre, kept on the board.
void turnGroup(Piece& head);
// One counter-clockwise quarter turn of the blocks only.
void turnPieceBlocks(Piece& piece);
// Makes `opaquePixels` from `pixels`, width * height of them.
void prepareOpaquePixels(Piece& piece);
// Absorbs group b into group a: 1, or 0 with nothing changed when b heads no group.
int joinGroups(Piece& a, Piece& b, Piece* pieces, uint32_t count);

// Makes each piece's group a neighbour of the other's, once; the offsets are filled by the board.
void addNeighbourPair(Piece& a, Piece& b);
void initNeighbourList(Piece& piece, uint32_t groupId);
void growNeighbourList(Piece& piece, uint16_t capacity);
void freeNeighbourList(Piece& piece);

// Widen and heighten the mask; rows (columns) whose old last byte is set continue at 255.
void padMaskWidth(Piece& piece, uint16_t width);
void padMaskHeight(Piece& piece, uint16_t height);
// A new mask of 255 over the whole block.
void fillMaskSolid(Piece& piece);
void swapHomePosition(Piece& piece);
// Blends every member of the group at its whole-pixel position, its mask as the alpha plane.
void drawGroup(const Piece& head, Display& display);
