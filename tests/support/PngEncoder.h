// PNG encoding of packed sample rows, for making picture files (the tests' fixtures among them).
#pragma once

#include <cstdint>
#include <vector>

enum class PngColour : uint8_t {
    Grey,
    Rgb,
    Palette,
    GreyAlpha,
    RgbAlpha,
};

struct PngFormat {
    PngColour colour = PngColour::Rgb;
    int bitDepth = 8;                   // 1, 2, 4, 8 or 16, as far as the colour allows
    bool interlaced = false;            // Adam7
    std::vector<uint8_t> palette;       // red, green, blue of each entry
    std::vector<uint8_t> transparency;  // alpha of the first palette entries
};

// `rows` holds height rows as the file stores them: each row's samples packed from the high bit of its
// first byte, 16-bit samples high byte first, rows starting on whole bytes. Returns the file's bytes; empty
// when the rows cannot be encoded.
std::vector<uint8_t> encodePng(const uint8_t* rows, uint32_t width, uint32_t height, const PngFormat& format);
// The bytes one row of `rows` takes.
std::size_t pngRowBytes(uint32_t width, const PngFormat& format);
