// A picture as its file holds it, whatever its kind, before it is reduced, packed and turned.
#pragma once

#include <cstdint>
#include <memory>

#include "gfx/Rgb565.h"

struct FilePicture {
    std::unique_ptr<uint8_t[]> rgb;    // width * height pixels of 8-bit red, green, blue; row 0 at the top
    std::unique_ptr<Rgb565[]> rgb565;  // instead of rgb for a 16-bit BMP, whose pixels are taken as they are
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t fullWidth = 0;  // the size the file gives: more than width and height for a JPEG decoded smaller
    uint32_t fullHeight = 0;
};

// Gives a 16-bit BMP's pixels as 8-bit channels too, in `rgb`: the 5 and 6 bits of each channel spread over
// 8 by repeating their top bits, so white stays 255 255 255.
void widenRgb565(FilePicture& file);
