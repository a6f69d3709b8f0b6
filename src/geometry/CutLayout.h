// Grid cut layouts: the outlines of every piece of a rectangular, classic or curly grid.
#pragma once

#include <cstdint>
#include <memory>

#include "geometry/Outline.h"

// Style codes; a board's style flags add kStyleRotated when pieces start turned.
enum StyleCode : uint8_t {
    kStyleRectangular = 1,
    kStyleClassic = 2,
    kStyleCurly = 4,
    kStyleFancy = 8,
    kStyleRotated = 16,
};

// Piece p = row * columns + column owns points p * pointsPerPiece onwards. Neighbouring pieces share
// their edge points exactly: each piece copies its top edge from the piece above and its left edge
// from the piece on its left.
struct CutLayout {
    uint32_t columns = 4;
    uint32_t rows = 4;
    uint32_t pictureWidth = 640;  // set from the loaded picture before a generator runs
    uint32_t pictureHeight = 480;
    uint32_t pointsPerPiece = 0;  // 4 rectangular, 37 classic and curly
    uint32_t totalPoints = 0;
    std::unique_ptr<OutlinePoint[]> points;
};

constexpr uint32_t kRectanglePoints = 4;
constexpr uint32_t kCurvePoints = 37;

// The defaults above; seeds the game's random generator with the tick count, as a new layout does.
void initCutLayout(CutLayout& layout);
// Sizes the points array for columns x rows pieces of `pointsPerPiece` points each.
void allocateCutPoints(CutLayout& layout, uint32_t columns, uint32_t rows, uint32_t pointsPerPiece);
const OutlinePoint* pieceOutline(const CutLayout& layout, uint32_t index);

// Each needs cells of at least 3 x 3 pixels.
void generateRectangularCut(CutLayout& layout, uint32_t columns, uint32_t rows);
void generateClassicCut(CutLayout& layout, uint32_t columns, uint32_t rows);
void generateCurlyCut(CutLayout& layout, uint32_t columns, uint32_t rows);
