// BMP pictures of the player's own, of every common kind: 1, 4, 8, 16, 24 and 32 bits, run-length coded,
// bit fields, rows stored bottom-up or top-down, and OS/2's older files; read a row at a time.
#include "gfx/BmpPicture.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

namespace {

constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;
constexpr uint32_t kBitFields = 3;
constexpr uint32_t kAlphaBitFields = 6;

// Where the rows go: `topDown` files store the top row first.
struct RowOrder {
    uint32_t width;
    uint32_t height;
    bool topDown;

    uint32_t rowAt(uint32_t fileRow) const { return topDown ? fileRow : height - 1 - fileRow; }
};

// Called once the file is known to hold every row, so that nothing is taken for a file too short.
bool startRows(const RowOrder& order, const FileRows& rows)
{
    return rows.start({order.width, order.height, order.width, order.height});
}

// Rows padded to a multiple of 4 bytes. `convert` turns one file row into one picture row of 8-bit RGB.
template <typename Convert>
bool readPaddedRows(FileStream& s, const RowOrder& order, uint32_t rowBytes, Convert convert, const FileRows& rows)
{
    uint32_t stride = (rowBytes + 3) & ~3u;
    if (bmpRowsBytes(rowBytes, stride - rowBytes, order.height) > s.bytesLeft || !startRows(order, rows))
        return false;
    std::vector<uint8_t> row(stride);
    std::vector<uint8_t> rgb(static_cast<std::size_t>(order.width) * 3);
    for (uint32_t k = 0; k < order.height; ++k) {
        // The last row's padding may be missing from the file; it reads as zeros.
        readBytes(s, row.data(), stride);
        convert(row.data(), rgb.data());
        rows.row({order.rowAt(k), rgb.data(), nullptr});
    }
    return true;
}

// The red, green and blue of every palette entry.
using Palette = std::array<std::array<uint8_t, 3>, 256>;

// 2^bitCount entries of blue, green, red, reserved (no reserved byte after a core header) right after the
// info header, whatever the header's colour count says (an 8-bit picture always has 256). Entries past the
// end of a tiny file are black.
void readPalette(FileStream& s, const BmpHeader& header, Palette& palette)
{
    // An info header shorter than it can be is taken as the 40 bytes read.
    if (header.infoSize > 40 && !skipBytes(s, header.infoSize - 40))
        return;
    uint8_t entries[1024];
    uint32_t count = 1u << header.bitCount;
    uint32_t entryBytes = header.infoSize == kBmpCoreInfoBytes ? 3 : 4;
    readBytes(s, entries, count * entryBytes);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* entry = entries + i * entryBytes;
        palette[i] = {entry[2], entry[1], entry[0]};
    }
}

// Opens the file again at its pixel data, which may start inside the bytes already read as the palette.
bool goToPixels(FileStream& s, const std::string& path, bool absolute, const BmpHeader& header)
{
    closeStream(s);
    return openRead(s, path, absolute) && skipBytes(s, header.offBits);
}

bool readIndexedRows(FileStream& s, const RowOrder& order, uint32_t bitCount, const Palette& palette,
                     const FileRows& rows)
{
    uint32_t rowBytes = static_cast<uint32_t>((static_cast<uint64_t>(order.width) * bitCount + 7) / 8);
    uint32_t perByte = 8 / bitCount;
    uint32_t mask = (1u << bitCount) - 1;
    return readPaddedRows(
        s, order, rowBytes,
        [&](const uint8_t* row, uint8_t* rgb) {
            // Pixels fill each byte from its high bits.
            for (uint32_t x = 0; x < order.width; ++x) {
                uint32_t shift = 8 - bitCount * (x % perByte + 1);
                const auto& entry = palette[row[x / perByte] >> shift & mask];
                rgb[x * 3] = entry[0];
                rgb[x * 3 + 1] = entry[1];
                rgb[x * 3 + 2] = entry[2];
            }
        },
        rows);
}

// A run of 2 code bytes writes at most 255 pixels. A picture claiming more pixels than its file could
// write that way is refused before any memory is taken for it, so a small damaged file cannot make the
// game take hundreds of megabytes. (Files that leave most of the picture unwritten are refused with them.)
constexpr uint64_t kMaxRunPixels = 255;
constexpr uint64_t kRunBytes = 2;

// Run-length coded indexes, rows bottom-up: runs of one index (alternating two for 4 bits), literal runs
// padded to whole 16-bit words, end of line, a jump ahead, and the end of the picture, which must come.
// Pixels beyond a row's end or the last row are dropped; pixels never written keep index 0. The codes only
// ever move up the picture, so a row is whole once they have left it.
bool readRunLengthRows(FileStream& s, const RowOrder& order, bool fourBit, const Palette& palette, const FileRows& rows)
{
    uint64_t pixels = static_cast<uint64_t>(order.width) * order.height;
    if (pixels * kRunBytes > s.bytesLeft * kMaxRunPixels || !startRows(order, rows))
        return false;
    std::vector<uint8_t> indexes(order.width, 0);
    std::vector<uint8_t> rgb(static_cast<std::size_t>(order.width) * 3);
    uint32_t x = 0;
    uint64_t y = 0;  // file row, from the bottom
    uint32_t delivered = 0;
    // Every file row below `fileRow` is whole.
    auto deliverBelow = [&](uint64_t fileRow) {
        for (; delivered < std::min<uint64_t>(fileRow, order.height); ++delivered) {
            for (uint32_t i = 0; i < order.width; ++i) {
                const auto& entry = palette[indexes[i]];
                rgb[i * 3] = entry[0];
                rgb[i * 3 + 1] = entry[1];
                rgb[i * 3 + 2] = entry[2];
            }
            rows.row({order.rowAt(delivered), rgb.data(), nullptr});
            std::fill(indexes.begin(), indexes.end(), 0);
        }
    };
    auto put = [&](uint8_t index) {
        if (x < order.width && y < order.height)
            indexes[x] = index;
        ++x;
    };
    auto indexAt = [fourBit](const uint8_t* bytes, uint32_t i) -> uint8_t {
        return fourBit ? (i % 2 == 0 ? bytes[i / 2] >> 4 : bytes[i / 2] & 0x0F) : bytes[i];
    };
    for (;;) {
        uint8_t code[2];
        if (!readBytes(s, code, 2))
            return false;
        if (code[0] > 0) {
            for (uint32_t i = 0; i < code[0]; ++i)
                put(indexAt(&code[1], fourBit ? i % 2 : 0));
            continue;
        }
        if (code[1] == 0) {
            x = 0;
            deliverBelow(++y);
        } else if (code[1] == 1) {
            break;
        } else if (code[1] == 2) {
            uint8_t delta[2];
            if (!readBytes(s, delta, 2))
                return false;
            x += delta[0];
            y += delta[1];
            deliverBelow(y);
        } else {
            uint32_t count = code[1];
            uint32_t bytes = fourBit ? (count + 1) / 2 : count;
            uint8_t literal[256];
            if (!readBytes(s, literal, bytes + bytes % 2))
                return false;
            for (uint32_t i = 0; i < count; ++i)
                put(indexAt(literal, i));
        }
    }
    deliverBelow(order.height);
    return true;
}

// One colour of a bit-fields pixel: contiguous mask bits, brought to 8 bits.
struct Field {
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;
};

bool fieldOf(uint32_t mask, Field& field)
{
    field.mask = mask;
    if (mask == 0)
        return true;
    field.shift = std::countr_zero(mask);
    field.bits = std::popcount(mask);
    return std::countr_one(mask >> field.shift) == field.bits;
}

uint8_t fieldValue(const Field& field, uint32_t pixel)
{
    if (field.bits == 0)
        return 0;
    uint32_t value = (pixel & field.mask) >> field.shift;
    if (field.bits >= 8)
        return static_cast<uint8_t>(value >> (field.bits - 8));
    uint32_t top = (1u << field.bits) - 1;
    return static_cast<uint8_t>((value * 255 + top / 2) / top);
}

// 32-bit pixels, alpha ignored: blue, green, red and a spare byte, or colours placed by the three masks
// that follow the 40-byte info header (inside it for the longer headers).
bool readThirtyTwoBit(FileStream& s, const std::string& path, bool absolute, const BmpHeader& header,
                      const RowOrder& order, const FileRows& rows)
{
    Field red, green, blue;
    if (header.compression == kBitFields || header.compression == kAlphaBitFields) {
        uint8_t masks[12];
        if (!readBytes(s, masks, sizeof masks))
            return false;
        auto le32 = [&masks](int i) {
            return masks[i] | masks[i + 1] << 8 | masks[i + 2] << 16 | static_cast<uint32_t>(masks[i + 3]) << 24;
        };
        if (!fieldOf(le32(0), red) || !fieldOf(le32(4), green) || !fieldOf(le32(8), blue))
            return false;
    } else if (header.compression == 0) {
        fieldOf(0x00FF0000, red);
        fieldOf(0x0000FF00, green);
        fieldOf(0x000000FF, blue);
    } else {
        return false;
    }
    if (!goToPixels(s, path, absolute, header))
        return false;
    return readPaddedRows(
        s, order, order.width * 4,
        [&](const uint8_t* row, uint8_t* rgb) {
            for (uint32_t x = 0; x < order.width; ++x) {
                const uint8_t* p = row + x * 4;
                uint32_t pixel = p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
                rgb[x * 3] = fieldValue(red, pixel);
                rgb[x * 3 + 1] = fieldValue(green, pixel);
                rgb[x * 3 + 2] = fieldValue(blue, pixel);
            }
        },
        rows);
}

// 16-bit pixels are taken as they are, whatever the compression says.
bool readSixteenBit(FileStream& s, const BmpHeader& header, const RowOrder& order, const FileRows& rows)
{
    uint32_t pad = (order.width & 1) != 0 ? 2 : 0;
    if (!skipBytes(s, header.offBits - header.headerBytes)
        || bmpRowsBytes(order.width * 2u, pad, order.height) > s.bytesLeft || !startRows(order, rows))
        return false;
    std::vector<Rgb565> row(order.width);
    for (uint32_t k = 0; k < order.height; ++k) {
        readBytes(s, row.data(), order.width * 2u);
        rows.row({order.rowAt(k), nullptr, row.data()});
        if (k + 1 < order.height)
            skipBytes(s, pad);
    }
    return true;
}

bool readKind(FileStream& s, const std::string& path, bool absolute, const BmpHeader& header, const RowOrder& order,
              const FileRows& rows)
{
    bool runLength =
        (header.bitCount == 8 && header.compression == kRle8) || (header.bitCount == 4 && header.compression == kRle4);
    // A core header holds only palette pictures and 24-bit ones.
    if (header.infoSize == kBmpCoreInfoBytes && header.bitCount != 1 && header.bitCount != 4 && header.bitCount != 8
        && header.bitCount != 24)
        return false;
    switch (header.bitCount) {
    case 1:
    case 4:
    case 8: {
        if (header.bitCount != 8 && header.compression != 0 && !runLength)
            return false;
        Palette palette{};
        readPalette(s, header, palette);
        if (!goToPixels(s, path, absolute, header))
            return false;
        if (!runLength)
            return readIndexedRows(s, order, header.bitCount, palette, rows);
        // Run-length coded rows are stored bottom-up only.
        return !order.topDown && readRunLengthRows(s, order, header.bitCount == 4, palette, rows);
    }
    case 16:
        return readSixteenBit(s, header, order, rows);
    case 24:
        if (!skipBytes(s, header.offBits - header.headerBytes))
            return false;
        return readPaddedRows(
            s, order, order.width * 3u,
            [&order](const uint8_t* row, uint8_t* rgb) {
                for (uint32_t x = 0; x < order.width; ++x) {
                    rgb[x * 3] = row[x * 3 + 2];
                    rgb[x * 3 + 1] = row[x * 3 + 1];
                    rgb[x * 3 + 2] = row[x * 3];
                }
            },
            rows);
    case 32:
        return readThirtyTwoBit(s, path, absolute, header, order, rows);
    default:
        return false;
    }
}

}  // namespace

bool bmpPictureSize(const BmpHeader& header, uint32_t& width, uint32_t& height)
{
    // kept: the width is the low 16 bits of the stored one, and so is the height of bottom-up rows.
    width = static_cast<uint32_t>(header.biWidth) & 0xFFFF;
    int64_t stored = header.biHeight;
    height = stored >= 0 ? static_cast<uint32_t>(stored & 0xFFFF) : static_cast<uint32_t>(-stored);
    return width != 0 && height != 0 && height <= 0xFFFF;
}

bool readBmpRows(FileStream& s, const std::string& path, bool absolute, uint32_t maxSide, const FileRows& rows)
{
    BmpHeader header;
    RowOrder order{};
    if (!readBmpHeader(s, header) || !header.typeBM || header.offBits < header.headerBytes
        || !bmpPictureSize(header, order.width, order.height) || order.width > maxSide || order.height > maxSide)
        return false;
    order.topDown = header.biHeight < 0;
    return readKind(s, path, absolute, header, order, rows);
}
