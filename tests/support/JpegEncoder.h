// JPEG encoding of 8-bit pixels, for making picture files (the tests' fixtures among them).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

enum class JpegColour : uint8_t {
    Grey,  // 1 byte per pixel
    Rgb,   // red, green, blue
    Cmyk,  // cyan, magenta, yellow, black, stored as they are with Adobe's marker
    Ycck,  // cyan, magenta, yellow, black, stored as YCCK
};

// `pixels` holds width * height pixels of the colour's bytes, row 0 at the top. `quality` is 1..100.
// Returns the file's bytes; empty when the pixels cannot be encoded.
std::vector<uint8_t> encodeJpeg(const uint8_t* pixels, uint32_t width, uint32_t height, JpegColour colour, int quality,
                                bool progressive);
// Writes row `y`'s pixels into `row`.
using JpegRowSource = std::function<void(uint32_t y, uint8_t* row)>;
// The same, each row asked for as it is written, so that a large picture takes no memory for its pixels (a
// progressive one still takes the encoder's own).
std::vector<uint8_t> encodeJpegRows(uint32_t width, uint32_t height, JpegColour colour, int quality, bool progressive,
                                    const JpegRowSource& rowAt);
