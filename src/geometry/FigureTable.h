// The fancy style's figures: twelve silhouettes, each cut into two to four parts, as masks.
#pragma once

#include <cstdint>

#include "gfx/Mask.h"

constexpr int kFigureCount = 12;
constexpr int kFigureEntries = 41;  // the 12 figures, then the 29 parts

struct FigureTable {
    Mask entries[kFigureEntries];  // figure f is entry f, part q is entry 12 + q; a part has its figure's size
    uint8_t partCounts[kFigureCount];
    uint8_t parts[kFigureCount][4];  // part numbers of each figure, in table order
};

// Loaded once at start-up.
extern FigureTable figureTable;

// Sets the part counts and part numbers; parts are numbered in table order, figure 0's first.
void assignFigureParts(FigureTable& table);
// The parts and the 41 masks from the program folder; false when a mask is missing or a part's size is
// not its figure's.
bool loadFigureTable(FigureTable& table);
