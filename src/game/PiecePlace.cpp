// Where play has put a piece: its place on the board, its quarter turns and its group.
#include "game/PiecePlace.h"

#include <bit>

namespace {

bool sameBits(float a, float b)
{
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

}  // namespace

bool samePlace(const PiecePlace& a, const PiecePlace& b)
{
    return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.centreX, b.centreX) && sameBits(a.centreY, b.centreY)
           && a.displacementX == b.displacementX && a.displacementY == b.displacementY && a.groupId == b.groupId
           && a.isHead == b.isHead && a.rotation == b.rotation;
}
