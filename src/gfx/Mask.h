// Masks: 8-bit coverage planes, the figure outlines of the fancy style.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct Mask {
    std::unique_ptr<uint8_t[]> coverage;  // width * height; 0 outside, else inside and its blend factor
    uint16_t width = 0;
    uint16_t height = 0;
    int16_t halfWidth = 0;
    int16_t halfHeight = 0;
};

// A width and a height of 16 bits, then the coverage rows; from the program folder. Expects an empty mask and
// leaves it empty, returning false, when the file is missing or cannot hold the size it states.
bool loadMask(Mask& mask, const std::string& name);
