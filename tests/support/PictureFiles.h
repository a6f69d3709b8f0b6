// Picture files as a player might add them: 24-bit BMP and baseline JPEG, of one colour or a pattern; and
// files whose headers say they are of another size than their data.
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

#include "support/BmpBuilder.h"
#include "support/JpegEncoder.h"

// A 24-bit BMP of width x height pixels, all of the colour (red, green, blue).
inline Bytes plainBmp(int32_t width, int32_t height, uint8_t red, uint8_t green, uint8_t blue)
{
    Bytes bytes = bmpHeader(width, height, 24);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    for (int32_t row = 0; row < height; ++row) {
        for (int32_t column = 0; column < width; ++column)
            bytes.insert(bytes.end(), {blue, green, red});
        putFill(bytes, (4 - rowBytes % 4) % 4, 0);
    }
    return bytes;
}

// A 24-bit BMP with soft diagonal colour bands and rings, so every region of it looks different.
inline Bytes patternBmp(int32_t width, int32_t height)
{
    Bytes bytes = bmpHeader(width, height, 24);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    for (int32_t row = 0; row < height; ++row) {
        for (int32_t column = 0; column < width; ++column) {
            const int32_t dx = column - width / 2;
            const int32_t dy = row - height / 2;
            const int32_t ring = (dx * dx + dy * dy) / 64 % 64;
            const auto red = static_cast<uint8_t>(96 + (column * 160) / width);
            const auto green = static_cast<uint8_t>(64 + ((row + column) % 128));
            const auto blue = static_cast<uint8_t>(80 + ring * 2 + (row * 48) / height);
            bytes.insert(bytes.end(), {blue, green, red});
        }
        putFill(bytes, (4 - rowBytes % 4) % 4, 0);
    }
    return bytes;
}

inline Bytes plainJpeg(uint32_t width, uint32_t height, uint8_t red, uint8_t green, uint8_t blue)
{
    std::vector<uint8_t> pixels;
    for (uint32_t i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), {red, green, blue});
    std::vector<uint8_t> file = encodeJpeg(pixels.data(), width, height, JpegColour::Rgb, 95, false);
    return Bytes(file.begin(), file.end());
}

// The four bytes of each pixel as given, Adobe's marker (APP14) taken out when asked.
inline Bytes cmykJpeg(JpegColour colour, const uint8_t cmyk[4], bool withoutAdobeMarker)
{
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 16 * 16; ++i)
        pixels.insert(pixels.end(), cmyk, cmyk + 4);
    std::vector<uint8_t> file = encodeJpeg(pixels.data(), 16, 16, colour, 100, false);
    EXPECT_FALSE(file.empty());
    if (withoutAdobeMarker) {
        for (std::size_t i = 2; i + 4 < file.size(); ++i) {
            if (file[i] == 0xFF && file[i + 1] == 0xEE) {
                std::size_t length = file[i + 2] << 8 | file[i + 3];
                file.erase(file.begin() + i, file.begin() + i + 2 + length);
                break;
            }
        }
    }
    return Bytes(file.begin(), file.end());
}

// Offset of the size fields in a JPEG's frame header (SOF0 baseline or SOF2 progressive).
inline std::size_t frameSizeOffset(const Bytes& jpeg)
{
    for (std::size_t i = 0; i + 8 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2))
            return i + 5;
    ADD_FAILURE() << "no frame header";
    return 0;
}

inline Bytes withFrameSize(Bytes jpeg, uint16_t width, uint16_t height)
{
    std::size_t at = frameSizeOffset(jpeg);
    jpeg[at] = static_cast<uint8_t>(height >> 8);
    jpeg[at + 1] = static_cast<uint8_t>(height);
    jpeg[at + 2] = static_cast<uint8_t>(width >> 8);
    jpeg[at + 3] = static_cast<uint8_t>(width);
    return jpeg;
}

// The PNG with its header saying it is width x height, its checksum to match; the picture data stays.
inline Bytes withPngSize(Bytes png, uint32_t width, uint32_t height)
{
    // The header chunk follows the 8-byte signature: length, type, 13 bytes of data starting with the sizes, and
    // the checksum of type and data.
    auto put = [&png](std::size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            png[at + i] = static_cast<unsigned char>(value >> (24 - 8 * i));
    };
    put(16, width);
    put(20, height);
    put(29, static_cast<uint32_t>(crc32(0, png.data() + 12, 17)));
    return png;
}
