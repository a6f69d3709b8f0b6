// What the picture decoders share: the file's bytes come in through a source, 8-bit RGB rows come out.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

// Delivers up to `capacity` bytes of the file into `buffer`; 0 at its end.
using ByteSource = std::function<uint32_t(uint8_t* buffer, uint32_t capacity)>;

struct RgbPicture {
    std::unique_ptr<uint8_t[]> rgb;  // width * height pixels of red, green, blue; row 0 is the top row
    uint32_t width = 0;
    uint32_t height = 0;
};
