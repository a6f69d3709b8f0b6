// The headers that open every BMP file, and the reading of 16-bit pixel rows that the BMP readers share.
#include "gfx/BmpFile.h"

#include <bit>

// Pixels are read straight into Rgb565 buffers, which hold them in the file's byte order.
static_assert(std::endian::native == std::endian::little);

static uint32_t le32(const uint8_t* p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

static uint16_t le16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

bool readBmpHeader(FileStream& s, BmpHeader& header)
{
    uint8_t bytes[kBmpHeaderBytes];
    if (!readBytes(s, bytes, kBmpCoreHeaderBytes))
        return false;
    header.typeBM = bytes[0] == 'B' && bytes[1] == 'M';
    header.offBits = le32(bytes + 10);
    header.infoSize = le32(bytes + 14);
    if (header.infoSize == kBmpCoreInfoBytes) {
        // The core header's sizes are unsigned: its rows are always stored bottom-up.
        header.headerBytes = kBmpCoreHeaderBytes;
        header.biWidth = le16(bytes + 18);
        header.biHeight = le16(bytes + 20);
        header.bitCount = le16(bytes + 24);
        header.compression = 0;
        return true;
    }
    if (!readBytes(s, bytes + kBmpCoreHeaderBytes, kBmpHeaderBytes - kBmpCoreHeaderBytes))
        return false;
    header.headerBytes = kBmpHeaderBytes;
    header.biWidth = static_cast<int32_t>(le32(bytes + 18));
    header.biHeight = static_cast<int32_t>(le32(bytes + 22));
    header.bitCount = le16(bytes + 28);
    header.compression = le32(bytes + 30);
    return true;
}

uint64_t bmpRowsBytes(uint64_t rowBytes, uint32_t padBytes, uint32_t rows)
{
    return rows == 0 ? 0 : (rowBytes + padBytes) * (rows - 1) + rowBytes;
}

void readRgb565Rows(FileStream& s, Rgb565* pixels, uint16_t width, uint16_t height, uint32_t padBytes, bool bottomUp)
{
    for (uint32_t k = 0; k < height; ++k) {
        uint32_t row = bottomUp ? height - 1 - k : k;
        readBytes(s, pixels + static_cast<std::size_t>(row) * width, width * 2u);
        if (k + 1 < height)
            skipBytes(s, padBytes);
    }
}
