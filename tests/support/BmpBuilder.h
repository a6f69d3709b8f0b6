// Byte-level building of BMP, asset and mask files for the loaders' tests.
#pragma once

#include <cstdint>
#include <vector>

using Bytes = std::vector<unsigned char>;

inline void putU16(Bytes& bytes, uint32_t value)
{
    bytes.push_back(static_cast<unsigned char>(value));
    bytes.push_back(static_cast<unsigned char>(value >> 8));
}

inline void putU32(Bytes& bytes, uint32_t value)
{
    putU16(bytes, value & 0xFFFF);
    putU16(bytes, value >> 16);
}

// The 14-byte file header and 40-byte info header of a BMP, "BM" first.
inline Bytes bmpHeader(int32_t width, int32_t height, uint16_t bitCount, uint32_t offBits = 54,
                       uint32_t coloursUsed = 0)
{
    Bytes bytes = {'B', 'M'};
    putU32(bytes, 0);  // file size: not used
    putU32(bytes, 0);
    putU32(bytes, offBits);
    putU32(bytes, 40);
    putU32(bytes, static_cast<uint32_t>(width));
    putU32(bytes, static_cast<uint32_t>(height));
    putU16(bytes, 1);
    putU16(bytes, bitCount);
    putU32(bytes, 0);  // compression
    putU32(bytes, 0);  // image size
    putU32(bytes, 2835);
    putU32(bytes, 2835);
    putU32(bytes, coloursUsed);
    putU32(bytes, 0);
    return bytes;
}

// Appends `count` copies of `value`, for skipped header bytes and row padding.
inline void putFill(Bytes& bytes, std::size_t count, unsigned char value)
{
    bytes.insert(bytes.end(), count, value);
}
