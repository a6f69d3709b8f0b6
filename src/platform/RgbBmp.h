// Writing 24-bit BMP files from 0x00RRGGBB pixels: the screenshots of the view and of the window.
#pragma once

#include <cstdint>
#include <string>

// Writes `width` x `height` pixels (rows adjacent, top row first) as a 24-bit bottom-up BMP.
bool writeRgbBmp(const std::string& path, const uint32_t* pixels, int width, int height);
