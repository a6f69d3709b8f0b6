// A piece mask read once into runs of opaque pixels and windows of edge pixels, and the blit that draws through them.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/Rgb565.h"

struct Display;

// At byte 255 the blend gives the source pixel one step darker whatever lies below, and byte 0
// leaves the buffer alone, so only the bytes in between need the buffer's pixel.
struct MaskRun {
    uint16_t start;   // first column of a row's run of 255 bytes
    uint16_t length;
};

// Eight columns from `start` holding a row's bytes between 1 and 254; every other lane is 0, and
// each such byte of the row lies in exactly one window.
struct MaskEdge {
    uint16_t start;
    uint8_t factors[8];
};

// Row i's runs are runs[runRows[i] .. runRows[i + 1]), its edges likewise.
struct MaskRuns {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> runRows;
    std::vector<MaskRun> runs;
    std::vector<uint32_t> edgeRows;
    std::vector<MaskEdge> edges;
};

// The runs of a width x height mask stored row after row.
MaskRuns buildMaskRuns(const uint8_t* mask, int width, int height);

// blitAlpha of a whole width x height block (stride width) through the runs of its mask: the same
// pixels, bit for bit, clipped to the buffer alike.
void blitAlphaRuns(Display& d, int x, int y, const Rgb565* pixels, const MaskRuns& runs);
