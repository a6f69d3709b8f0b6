// PNG encoding of packed sample rows, for making picture files (the tests' fixtures among them).
#pragma once

#include <cstdint>
#include <functional>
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
// Writes row `y` as `rows` would hold it into `row`.
using PngRowSource = std::function<void(uint32_t y, uint8_t* row)>;
// The same, each row asked for as it is written (every pass for an interlaced picture), so that a large picture
// takes no memory for its rows.
std::vector<uint8_t> encodePngRows(uint32_t width, uint32_t height, const PngFormat& format, const PngRowSource& rowAt);
// The bytes one row of `rows` takes.
std::size_t pngRowBytes(uint32_t width, const PngFormat& format);
