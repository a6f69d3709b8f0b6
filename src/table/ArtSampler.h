// Rows of window pixels sampled bilinearly from piece art or a picture, stepping through the source in fixed
// point, for drawing the table at any zoom.
#pragma once

#include <cstdint>

// 0xAARRGGBB pixels, rows adjacent.
struct SampleSource {
    const uint32_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
};

// Where a row's first window pixel samples the source and how far each next one steps, in source pixels as
// 32.32 fixed point; source pixel (i, j) is sampled whole at (i, j). One of the steps is 0: a row of the window
// walks along a row or a column of the source.
struct SampleWalk {
    int64_t u = 0;
    int64_t v = 0;
    int64_t du = 0;
    int64_t dv = 0;
};

inline constexpr double kSampleOne = 4294967296.0;

// Piece art (premultiplied, transparent beyond its edges) laid over the row, source over.
void blendArtRow(uint32_t* out, int32_t count, SampleSource art, SampleWalk walk);
// Piece art added onto a row of premultiplied pixels, each channel saturating: pieces whose edges share a
// pixel add up to the coverage they have together.
void addArtRow(uint32_t* out, int32_t count, SampleSource art, SampleWalk walk);
// A row of premultiplied pixels laid over the row, source over, as blendArtRow lays art.
void blendPremultipliedRow(uint32_t* out, const uint32_t* from, int32_t count);
// The largest of the art's alpha and the row's.
void maxArtAlphaRow(uint8_t* out, int32_t count, SampleSource art, SampleWalk walk);
// Asks for the art's memory ahead of its rows, while other art is drawn.
void prefetchArt(SampleSource art);
// An opaque picture, its edge pixels repeated beyond it, replacing the row.
void copyPictureRow(uint32_t* out, int32_t count, SampleSource picture, SampleWalk walk);
