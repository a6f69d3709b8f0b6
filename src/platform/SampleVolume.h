// The wave-out volume word applied to PCM samples, since a desktop audio stream has no volume of its own.
#pragma once

#include <cstdint>
#include <vector>

// A copy of the whole sample frames of `data` (8-bit unsigned or 16-bit signed little-endian, 1 or 2
// channels) at the given volume: the left (or only) channel scaled by the low 16 bits, the right by
// the high 16 bits, each a gain of v / 65535 (8-bit samples around their silence level 128).
// Any other sample layout gives no samples.
std::vector<uint8_t> samplesAtVolume(const uint8_t* data, uint32_t size, uint16_t bitsPerSample, uint16_t channels,
                                     uint32_t volume);
