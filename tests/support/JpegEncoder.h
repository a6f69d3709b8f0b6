// JPEG encoding of 8-bit pixels, for making picture files (the tests' fixtures among them).
#pragma once

#include <cstdint>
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
