// What the picture decoders share: the file's bytes come in through a source, 8-bit RGB rows go out one at a
// time, so that no decoder holds a whole picture it can read row by row.
#pragma once

#include <cstdint>
#include <functional>

// Delivers up to `capacity` bytes of the file into `buffer`; 0 at its end.
using ByteSource = std::function<uint32_t(uint8_t* buffer, uint32_t capacity)>;

// What a picture's headers tell before it is decoded.
struct PictureHeader {
    uint32_t width = 0;
    uint32_t height = 0;
    // Bytes the decoder must hold at once for the whole picture: the coefficients of a JPEG stored in several
    // scans, the pixels of an interlaced PNG, whose rows are filled in over several passes. 0 for one decoded
    // row by row.
    uint64_t wholeBytes = 0;
};

// Where a decoder delivers a picture: first the size it is decoded at (false refuses the picture), then each
// row top-down, that width's pixels of 8-bit red, green, blue.
struct RgbRows {
    std::function<bool(uint32_t width, uint32_t height)> start;
    std::function<void(const uint8_t* rgb)> row;
};
