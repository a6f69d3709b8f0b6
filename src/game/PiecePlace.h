// Where play has put a piece: its place on the board, its quarter turns and its group.
#pragma once

#include <cstdint>

// The fields play changes that a piece, the undo history and the saved game all keep; each of them
// holds one whole and they are copied whole between them.
struct PiecePlace {
    float x = 0.0f;        // buffer column of the block's top-left pixel
    float y = 0.0f;        // buffer row of the block's top-left pixel
    float centreX = 0.0f;  // x + width * 0.5 when last computed (heads only)
    float centreY = 0.0f;
    int32_t displacementX = 0;  // whole pixels the group moved since cutting (head only)
    int32_t displacementY = 0;
    uint32_t groupId = 0;  // the index of the group's head
    uint8_t isHead = 0;
    uint8_t rotation = 0;  // counter-clockwise quarter turns since cutting, 0..3
};

// Every field bit for bit, so that -0.0 and 0.0 differ as they do in the saved game.
bool samePlace(const PiecePlace& a, const PiecePlace& b);
