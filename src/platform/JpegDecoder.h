// JPEG decoding for the picture loader: the file's bytes in, top-down 8-bit RGB rows out.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

// Delivers up to `capacity` bytes of the file into `buffer`; 0 at its end.
using JpegSource = std::function<uint32_t(uint8_t* buffer, uint32_t capacity)>;
// Given the picture's full width and height, the percent (1..100) it is wanted at; 0 refuses the picture.
using JpegScale = std::function<uint32_t(uint32_t width, uint32_t height)>;

struct JpegPicture {
    std::unique_ptr<uint8_t[]> rgb;  // width * height pixels of red, green, blue; row 0 is the top row
    uint32_t width = 0;              // as decoded: at least the wanted percent of the full size
    uint32_t height = 0;
};

// Decodes at the smallest of the decoder's eighths (1/8 .. 8/8) that is not below the wanted percent.
// `sourceBytes` is the file's size. A damaged, truncated or unsupported (CMYK) file returns false and
// leaves `out` empty.
bool decodeJpeg(const JpegSource& source, uint32_t sourceBytes, const JpegScale& scale, JpegPicture& out);
