// Shrinking 8-bit RGB pictures by area averaging, whole or a row at a time as a file is read.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// Each target pixel is the average of the source area it covers, source pixels weighted by the share of
// them that lies inside it, rounded to nearest. Target sizes are at least 1 and at most the source sizes.
void reduceByArea(const uint8_t* source, uint32_t sourceWidth, uint32_t sourceHeight, uint8_t* target, uint32_t width,
                  uint32_t height);

// The part of a source pixel that lies in a target pixel, on one axis.
struct AreaShare {
    uint32_t target;
    uint32_t weight;
};

// The same reduction with the source rows given one at a time, in either order from one end to the other: it
// holds only one narrowed row and the two target rows a source row can fall in, and gives each target row as
// soon as its last source row has come. The sums are whole numbers, so the pixels are those of reduceByArea.
struct RowReduction {
    uint32_t sourceWidth = 0;
    uint32_t sourceHeight = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> columnShares;  // for each target column, from columnStart[i]: source column, weight
    std::vector<uint32_t> columnStart;   // width + 1 offsets into columnShares, in pairs
    std::vector<AreaShare> rowShares;    // for each source row, from rowStart[y]: the target rows it falls in
    std::vector<uint32_t> rowStart;      // sourceHeight + 1 offsets into rowShares
    std::vector<uint32_t> rowsLeft;      // for each target row, the source rows still to come
    std::vector<uint32_t> narrow;        // a source row narrowed to `width`: weighted sums per channel
    std::vector<uint64_t> sums[2];       // the target rows under way, by their parity
    std::vector<uint8_t> out;
};

using ReducedRow = std::function<void(uint32_t y, const uint8_t* rgb)>;

void startRowReduction(RowReduction& reduction, uint32_t sourceWidth, uint32_t sourceHeight, uint32_t width,
                       uint32_t height);
// Adds source row `y`, `sourceWidth` pixels of red, green, blue; gives every target row it completes to `done`.
void reduceRow(RowReduction& reduction, uint32_t y, const uint8_t* rgb, const ReducedRow& done);
