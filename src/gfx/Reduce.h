// Shrinking 8-bit RGB pictures by area averaging, for large JPEG pictures.
#pragma once

#include <cstdint>

// Each target pixel is the average of the source area it covers, source pixels weighted by the share of
// them that lies inside it, rounded to nearest. Target sizes are at least 1 and at most the source sizes.
void reduceByArea(const uint8_t* source, uint32_t sourceWidth, uint32_t sourceHeight, uint8_t* target, uint32_t width,
                  uint32_t height);
