// One small picture written as every kind of BMP and PNG file the game reads, for the loaders' tests and
// the fuzz targets' seeds.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "support/BmpBuilder.h"
#include "support/PngEncoder.h"

struct SampleColour {
    uint8_t r, g, b;
};

// A picture drawn from a palette, so that paletted files of few colours can hold it exactly.
struct Sample {
    int width = 0;
    int height = 0;
    std::vector<SampleColour> palette;
    std::vector<uint8_t> indexes;  // row 0 at the top

    uint8_t index(int x, int y) const { return indexes[static_cast<std::size_t>(y) * width + x]; }
    SampleColour at(int x, int y) const { return palette[index(x, y)]; }
};

// Neighbouring pixels differ and the picture is not the same upside down, so a misplaced row shows.
inline Sample makeSample(int width, int height, std::vector<SampleColour> palette)
{
    Sample sample{width, height, std::move(palette), {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            sample.indexes.push_back(static_cast<uint8_t>((x * 5 + y * 3 + x * y / 3) % sample.palette.size()));
    return sample;
}

// `count` distinct colours.
inline std::vector<SampleColour> colourPalette(int count)
{
    std::vector<SampleColour> palette;
    for (int i = 0; i < count; ++i)
        palette.push_back({static_cast<uint8_t>(i * 251 / count + 3), static_cast<uint8_t>(255 - i * 13 % 256),
                           static_cast<uint8_t>(i * 37 % 256)});
    return palette;
}

// The greys a PNG grey sample of `depth` bits (at most 8) stands for: all 2^depth of them.
inline std::vector<SampleColour> greyPalette(int depth)
{
    std::vector<SampleColour> palette;
    int top = (1 << depth) - 1;
    for (int i = 0; i <= top; ++i) {
        auto v = static_cast<uint8_t>(i * 255 / top);
        palette.push_back({v, v, v});
    }
    return palette;
}

inline void setU32(Bytes& bytes, std::size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

struct BmpKind {
    uint16_t bitCount = 24;    // 1, 4, 8, 24 or 32
    uint32_t compression = 0;  // 0 plain, 1 and 2 run-length coded, 3 bit fields
    bool topDown = false;
    uint32_t infoSize = 40;  // 124 for the longest header
    uint32_t masks[3] = {};  // red, green, blue of bit fields
};

// Runs of one index, each row opened by a literal run of its first pixels, rows bottom-up; end of line
// after each row but the last, then the end of the picture.
inline void putRunLengthRows(Bytes& bytes, const Sample& s, bool fourBit)
{
    for (int row = s.height - 1; row >= 0; --row) {
        int x = 0;
        int literal = s.width >= 3 ? 3 : 0;
        if (literal > 0) {
            bytes.insert(bytes.end(), {0, static_cast<unsigned char>(literal)});
            std::size_t start = bytes.size();
            for (int i = 0; i < literal; ++i) {
                if (!fourBit)
                    bytes.push_back(s.index(i, row));
                else if (i % 2 == 0)
                    bytes.push_back(static_cast<unsigned char>(s.index(i, row) << 4));
                else
                    bytes.back() |= s.index(i, row);
            }
            if ((bytes.size() - start) % 2 != 0)
                bytes.push_back(0);
            x = literal;
        }
        while (x < s.width) {
            int run = 1;
            while (x + run < s.width && run < 255 && s.index(x + run, row) == s.index(x, row))
                ++run;
            uint8_t index = s.index(x, row);
            bytes.insert(bytes.end(), {static_cast<unsigned char>(run),
                                       static_cast<unsigned char>(fourBit ? index << 4 | index : index)});
            x += run;
        }
        bytes.insert(bytes.end(), {0, static_cast<unsigned char>(row == 0 ? 1 : 0)});
    }
}

inline uint32_t maskedChannel(uint32_t mask, uint8_t value)
{
    if (mask == 0)
        return 0;
    int shift = 0;
    while ((mask >> shift & 1) == 0)
        ++shift;
    int bits = 0;
    while (shift + bits < 32 && (mask >> (shift + bits) & 1) != 0)
        ++bits;
    // The 8-bit value in the top bits of the field, repeated below them.
    uint64_t field = 0;
    for (int filled = 0; filled < bits; filled += 8)
        field = field << 8 | value;
    int total = (bits + 7) / 8 * 8;
    return static_cast<uint32_t>(field >> (total - bits)) << shift;
}

inline Bytes bmpOf(const Sample& s, const BmpKind& kind)
{
    Bytes bytes = bmpHeader(s.width, kind.topDown ? -s.height : s.height, kind.bitCount);
    setU32(bytes, 14, kind.infoSize);
    setU32(bytes, 30, kind.compression);
    putFill(bytes, kind.infoSize - 40, 0);
    if (kind.compression == 3) {
        bytes.resize(std::max<std::size_t>(bytes.size(), 66));
        for (int i = 0; i < 3; ++i)
            setU32(bytes, 54 + 4 * i, kind.masks[i]);
    }
    if (kind.bitCount <= 8) {
        for (int i = 0; i < 1 << kind.bitCount; ++i) {
            SampleColour c = i < static_cast<int>(s.palette.size()) ? s.palette[i] : SampleColour{0, 0, 0};
            bytes.insert(bytes.end(), {c.b, c.g, c.r, 0});
        }
    }
    setU32(bytes, 10, static_cast<uint32_t>(bytes.size()));
    if (kind.compression == 1 || kind.compression == 2) {
        putRunLengthRows(bytes, s, kind.compression == 2);
        return bytes;
    }
    for (int k = 0; k < s.height; ++k) {
        int y = kind.topDown ? k : s.height - 1 - k;
        std::size_t start = bytes.size();
        for (int x = 0; x < s.width; ++x) {
            SampleColour c = s.at(x, y);
            int bits = kind.bitCount;
            if (bits < 8) {
                int perByte = 8 / bits;
                if (x % perByte == 0)
                    bytes.push_back(0);
                bytes.back() |= static_cast<unsigned char>(s.index(x, y) << (8 - bits * (x % perByte + 1)));
            } else if (bits == 8) {
                bytes.push_back(s.index(x, y));
            } else if (bits == 24) {
                bytes.insert(bytes.end(), {c.b, c.g, c.r});
            } else if (kind.compression == 3) {
                putU32(bytes, maskedChannel(kind.masks[0], c.r) | maskedChannel(kind.masks[1], c.g)
                                  | maskedChannel(kind.masks[2], c.b));
            } else {
                bytes.insert(bytes.end(), {c.b, c.g, c.r, 0x77});  // the spare byte is not alpha
            }
        }
        putFill(bytes, (4 - (bytes.size() - start) % 4) % 4, 0);
    }
    return bytes;
}

// The sample in an OS/2 file: the 12-byte core header (16-bit sizes, rows bottom-up, no compression) and
// palette entries of blue, green, red, before the same rows as bmpOf's.
inline Bytes coreBmpOf(const Sample& s, uint16_t bitCount)
{
    const Bytes info = bmpOf(s, {bitCount});
    const std::size_t entries = bitCount <= 8 ? std::size_t{1} << bitCount : 0;
    Bytes bytes = {'B', 'M'};
    putU32(bytes, 0);  // file size: not used
    putU32(bytes, 0);
    putU32(bytes, static_cast<uint32_t>(26 + entries * 3));
    putU32(bytes, 12);
    putU16(bytes, static_cast<uint32_t>(s.width));
    putU16(bytes, static_cast<uint32_t>(s.height));
    putU16(bytes, 1);
    putU16(bytes, bitCount);
    for (std::size_t i = 0; i < entries; ++i)
        bytes.insert(bytes.end(), info.begin() + 54 + i * 4, info.begin() + 54 + i * 4 + 3);
    bytes.insert(bytes.end(), info.begin() + 54 + entries * 4, info.end());
    return bytes;
}

// The sample as a PNG: grey samples are palette indexes into greyPalette(depth) (8 and 16 bits: the grey
// itself); 16-bit samples are the 8-bit value times 257; alpha is opaque.
inline Bytes pngOf(const Sample& s, PngColour colour, int depth, bool interlaced)
{
    PngFormat format;
    format.colour = colour;
    format.bitDepth = depth;
    format.interlaced = interlaced;
    if (colour == PngColour::Palette)
        for (const SampleColour& c : s.palette)
            format.palette.insert(format.palette.end(), {c.r, c.g, c.b});
    std::size_t stride = pngRowBytes(static_cast<uint32_t>(s.width), format);
    std::vector<uint8_t> rows(stride * s.height, 0);
    for (int y = 0; y < s.height; ++y) {
        uint8_t* row = rows.data() + stride * y;
        std::size_t bit = 0;
        auto put = [&](uint32_t value) {
            if (depth == 16) {
                row[bit / 8] = static_cast<uint8_t>(value * 257 >> 8);
                row[bit / 8 + 1] = static_cast<uint8_t>(value * 257);
            } else if (depth == 8) {
                row[bit / 8] = static_cast<uint8_t>(value);
            } else {
                row[bit / 8] |= static_cast<uint8_t>(value << (8 - depth - bit % 8));
            }
            bit += depth;
        };
        for (int x = 0; x < s.width; ++x) {
            SampleColour c = s.at(x, y);
            bool indexed = colour == PngColour::Palette || (colour == PngColour::Grey && depth < 8);
            if (indexed) {
                put(s.index(x, y));
                continue;
            }
            if (colour == PngColour::Grey || colour == PngColour::GreyAlpha) {
                put(c.r);
            } else {
                put(c.r);
                put(c.g);
                put(c.b);
            }
            if (colour == PngColour::GreyAlpha || colour == PngColour::RgbAlpha)
                put(255);
        }
    }
    std::vector<uint8_t> file =
        encodePng(rows.data(), static_cast<uint32_t>(s.width), static_cast<uint32_t>(s.height), format);
    return Bytes(file.begin(), file.end());
}
