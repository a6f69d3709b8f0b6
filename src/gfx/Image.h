// Images: 16-bit pictures with an optional alpha plane and thumbnail, placed in buffer coordinates.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gfx/Rgb565.h"

struct Image {
    std::unique_ptr<Rgb565[]> pixels;     // width * height, row-major
    std::unique_ptr<uint8_t[]> alpha;     // per-pixel blend factor, 0 = not drawn; ".bmpa" only
    std::unique_ptr<Rgb565[]> thumbnail;  // thumbWidth * thumbHeight; pictures only
    uint16_t width = 0;
    uint16_t height = 0;
    int16_t halfWidth = 0;
    int16_t halfHeight = 0;
    uint16_t thumbWidth = 0;
    uint16_t thumbHeight = 0;
    int16_t originX = 0;    // buffer column of image column 0
    int16_t originY = 640;  // buffer row of image row 0; a loaded image ends on the last row
};

// Drops the buffers; sizes and origin stay.
void releaseImage(Image& image);

// Loaders for the game's own 16-bit artwork in the program folder. They expect an empty image and leave it
// empty, returning false, when the file is missing or its header is one the file cannot back.
bool loadBmp(Image& image, const std::string& name);
bool loadBmpa(Image& image, const std::string& name);
