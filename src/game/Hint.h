// The hint: where a group belongs, drawn as an outline at its home place with the turns it still needs.
#pragma once

#include <cstdint>
#include <vector>

struct Board;
struct Display;
struct Piece;

// Where the group's members lie, unturned, when the puzzle is solved in the faint picture's place.
struct HintOutline {
    int32_t left = 0;  // buffer point of the box's top-left corner
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> inside;  // width * height: 1 where a member covers the point
};

HintOutline makeHintOutline(const Board& board, const Piece& head);
// Presses of the rotate key (a counter-clockwise quarter turn each) that bring the group upright.
uint32_t turnsToHome(const Piece& head);
// The outline as a dark line just inside a light one, so it shows on light and dark pictures alike, and one
// counter-clockwise arrow per turn still needed at its middle.
void drawHint(const HintOutline& hint, uint32_t turns, Display& display);
