// The saved game's bytes: a board written out, and a file read back into a checked record of every field.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/Piece.h"
#include "game/PiecePlace.h"
#include "geometry/FigureTable.h"
#include "geometry/Outline.h"

struct Board;

// One piece record as stored, with what checking it found out.
struct SavedPiece {
    PiecePlace place;  // isHead is 1 whenever the piece has neighbours, whatever byte was stored
    uint8_t figureMask = 0;
    std::vector<uint8_t> neighbourIds;
    std::vector<NeighbourOffset> neighbourOffsets;
    int16_t baseWidth = 0;
    int16_t baseHeight = 0;
    float homeX = 0.0f;  // fancy style only
    float homeY = 0.0f;
    uint8_t maskIndex = 0;
    bool filler = false;   // fancy: a rectangle filler, whose mask is solid
    int32_t homeLeft = 0;  // the box cut from the picture
    int32_t homeTop = 0;
};

// An unfinished puzzle as the file holds it; the piece count is the number of records.
struct SavedGame {
    uint8_t styleFlags = 0;
    uint16_t pictureWidth = 0;  // the picture's size when it was saved
    uint16_t pictureHeight = 0;
    std::string picturePath;
    uint32_t columns = 0;  // the cut layout, grid styles only
    uint32_t rows = 0;
    uint32_t pointsPerPiece = 0;
    std::vector<OutlinePoint> points;
    std::vector<SavedPiece> pieces;
    std::vector<uint32_t> drawOrder;  // piece indexes, bottom to top
};

// Why a file holds no puzzle to resume.
enum class SavedGameFault : uint8_t {
    None,
    Finished,    // the first value is 0: the last puzzle was finished
    Short,       // the file ends before its values do
    PieceCount,  // above what byte-sized ids can name
    Style,
    Path,         // not a zero-terminated path
    CutLayout,    // the grid does not match the piece count or style
    PieceRecord,  // an index, number or size out of range
    ExtraBytes,   // more bytes after the draw order
    DrawOrder,    // not every piece exactly once
    Groups,       // heads and members do not agree, or a group is turned unevenly
    Figures,      // fancy pieces that do not follow the figure table
    Outlines,     // grid pieces whose sizes are not their outlines'
};

// Either the record or the reason there is none.
struct SavedGameParse {
    std::optional<SavedGame> game;
    SavedGameFault fault = SavedGameFault::None;
};

// The whole file for an active board; a finished puzzle is a single 32-bit 0.
std::vector<uint8_t> encodeSavedGame(const Board& board);
// Checks every count, index, size and position against the rest of the file and, for the fancy style,
// the figure table, so that a record can be put back without further checks.
SavedGameParse parseSavedGame(std::span<const uint8_t> bytes, const FigureTable& figures);
