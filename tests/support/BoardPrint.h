// Every field of a board written out as text, for comparing two boards field by field.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

#include "game/Board.h"
#include "support/ContentHash.h"

// The bits of a float, so that -0.0 and 0.0 differ.
inline std::string floatBits(float value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08x", std::bit_cast<uint32_t>(value));
    return text;
}

// One line per piece (its blocks as hashes, its neighbour entries in use), then the draw order and flags.
inline std::string printBoard(const Board& board)
{
    std::string text;
    for (uint32_t i = 0; i < board.pieceCount; ++i) {
        const Piece& p = board.pieces[i];
        const std::size_t size = static_cast<std::size_t>(p.width) * p.height;
        text += "piece " + std::to_string(i) + ": next " + (p.next ? std::to_string(p.next->index) : "-") + " x "
                + floatBits(p.place.x) + " y " + floatBits(p.place.y) + " size " + std::to_string(p.width) + "x"
                + std::to_string(p.height) + " base " + std::to_string(p.baseWidth) + "x" + std::to_string(p.baseHeight)
                + " index " + std::to_string(p.index) + " group " + std::to_string(p.place.groupId) + " displacement "
                + std::to_string(p.place.displacementX) + "," + std::to_string(p.place.displacementY) + " centre "
                + floatBits(p.place.centreX) + "," + floatBits(p.place.centreY) + " home " + floatBits(p.homeX) + ","
                + floatBits(p.homeY) + " head " + std::to_string(p.place.isHead) + " dragging "
                + std::to_string(p.dragging) + " rotation " + std::to_string(p.place.rotation) + " figure "
                + std::to_string(p.figureMask) + "/" + std::to_string(p.maskIndex) + " pixels "
                + std::to_string(contentHash(p.pixels.get(), size)) + " mask "
                + std::to_string(contentHash(p.mask.get(), size)) + " opaque "
                + std::to_string(contentHash(p.opaquePixels.get(), size)) + " capacity "
                + std::to_string(p.neighbourCapacity) + " neighbours";
        // Each space appended on its own: GCC 12 at -O3 misreads `" " + string` as an overlapping copy.
        for (uint32_t k = 0; k < p.neighbourCount; ++k) {
            text += ' ';
            text += std::to_string(p.neighbourIds[k]) + "@" + floatBits(p.neighbourOffsets[k].dx) + ","
                    + floatBits(p.neighbourOffsets[k].dy);
        }
        text += "\n";
    }
    text += "draw order";
    for (uint32_t place = 0; board.drawOrder && place < board.pieceCount; ++place) {
        text += ' ';
        text += std::to_string(board.drawOrder[place]->index);
    }
    text += "\ncomplete " + std::to_string(board.complete) + " active " + std::to_string(board.active) + "\n";
    return text;
}
