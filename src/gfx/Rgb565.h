// The 16-bit pixel of the back buffer and every image: red 15-11, green 10-5, blue 4-0.
#pragma once

#include <cstdint>

using Rgb565 = uint16_t;
