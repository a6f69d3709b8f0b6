// The headers that open every BMP file, and the reading of 16-bit pixel rows that the BMP readers share.
#pragma once

#include <cstdint>

#include "gfx/Rgb565.h"
#include "platform/FileStream.h"

// The 14-byte file header and the 40-byte info header.
constexpr uint32_t kBmpHeaderBytes = 54;
// OS/2's older files have a 12-byte core header instead: 16-bit width and height, no compression, and
// palette entries of 3 bytes.
constexpr uint32_t kBmpCoreInfoBytes = 12;
constexpr uint32_t kBmpCoreHeaderBytes = 26;

struct BmpHeader {
    bool typeBM = false;       // the file starts with "BM"
    uint32_t offBits = 0;      // file offset of the pixel data
    uint32_t infoSize = 0;     // bytes of the info header, 40 or more, or 12 for a core header; a palette follows it
    uint32_t headerBytes = 0;  // read by readBmpHeader: kBmpHeaderBytes, or kBmpCoreHeaderBytes
    int32_t biWidth = 0;       // as stored; the readers take the low 16 bits
    int32_t biHeight = 0;      // negative for rows stored top-down
    uint16_t bitCount = 0;     // bits per pixel
    uint32_t compression = 0;
};

// Reads the file header and the info header's fields, either kind. False when the file is too short to hold
// them.
bool readBmpHeader(FileStream& s, BmpHeader& header);

// Bytes that `rows` rows of `rowBytes` each take when every row but the last is followed by `padBytes`:
// a file may end right after its last pixel.
uint64_t bmpRowsBytes(uint64_t rowBytes, uint32_t padBytes, uint32_t rows);

// Reads `height` rows of `width` pixels, each followed by `padBytes` discarded bytes. `bottomUp` puts the first
// row of the file into the last row of `pixels`. The caller has checked that the file holds the rows.
void readRgb565Rows(FileStream& s, Rgb565* pixels, uint16_t width, uint16_t height, uint32_t padBytes, bool bottomUp);
