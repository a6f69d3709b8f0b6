// Writing 24-bit BMP files from 0x00RRGGBB pixels: the screenshots of the view and of the window.
#include "platform/RgbBmp.h"

#include <fstream>
#include <vector>

namespace {

void putLe16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void putLe32(std::vector<uint8_t>& out, uint32_t value)
{
    // Low half first, then high half, gives the little-endian byte order BMP uses.
    putLe16(out, value & 0xFFFF);
    putLe16(out, value >> 16);
}

}  // namespace

bool writeRgbBmp(const std::string& path, const uint32_t* pixels, int width, int height)
{
    // Each row is padded to a multiple of 4 bytes. Example: width 5 gives 15 bytes, rounded to 16.
    // Width 640 gives 1920 bytes and needs no padding.
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(height);
    // 54 is the 14-byte file header plus the 40-byte info header.
    constexpr uint32_t kHeaderBytes = 54;
    std::vector<uint8_t> out;
    out.reserve(kHeaderBytes + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    putLe32(out, kHeaderBytes + pixelBytes);
    putLe32(out, 0);
    putLe32(out, kHeaderBytes);
    putLe32(out, 40);
    putLe32(out, static_cast<uint32_t>(width));
    // A positive height marks the file as bottom-up, which is why rows are written from the last
    // one upward.
    putLe32(out, static_cast<uint32_t>(height));
    putLe16(out, 1);
    putLe16(out, 24);
    // Compression 0 means uncompressed pixels. 2835 pixels per metre is about 72 dpi, and the zero
    // colour counts mean there is no palette.
    putLe32(out, 0);
    putLe32(out, pixelBytes);
    putLe32(out, 2835);
    putLe32(out, 2835);
    putLe32(out, 0);
    putLe32(out, 0);
    for (int y = height - 1; y >= 0; --y) {
        const uint32_t* row = pixels + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            // Each pixel is stored as blue, green, red: the low byte of 0x00RRGGBB comes first.
            out.push_back(static_cast<uint8_t>(row[x]));
            out.push_back(static_cast<uint8_t>(row[x] >> 8));
            out.push_back(static_cast<uint8_t>(row[x] >> 16));
        }
        // The row's padding bytes are zero.
        out.resize(out.size() + rowBytes - static_cast<uint32_t>(width) * 3, 0);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // Flushing surfaces any write error, and a file that could not be opened also returns false.
    return static_cast<bool>(file.flush());
}
