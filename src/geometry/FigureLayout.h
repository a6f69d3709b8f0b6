// The fancy style's layout: figures placed shelf by shelf over the picture, each place labelled.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/FigureTable.h"

// One placed mask, in placement order: piece i comes from placement i and is labelled i + 1.
struct FigurePlacement {
    uint32_t kind = 0;  // 0..11 a figure (whole, or a rectangle filler of its size), 12 + q part q
    int16_t x = 0;      // picture column of the box's left edge
    int16_t y = 0;      // picture row of the box's top edge
    uint16_t w = 0;     // box size
    uint16_t h = 0;
    uint16_t padWidth = 0;   // 0, or the width the piece is stretched to at the right border
    uint16_t padHeight = 0;  // 0, or the height it is stretched to at the bottom border
};

// Whether the placement can cover a picture of this size and come to an end: every mask of the table
// is there, and some figure is lower than the picture.
bool figuresFit(const FigureTable& table, uint32_t width, uint32_t height);
// Places the figures, writing each placement's label into `labels` (width x height bytes, all 0 at
// the start). Draws the figure order from the game's random generator.
std::vector<FigurePlacement> placeFigures(const FigureTable& table, uint32_t width, uint32_t height, uint8_t* labels);
void fillLabelRect(uint8_t* labels, uint32_t pictureWidth, int x, int y, int w, int h, uint8_t label);
