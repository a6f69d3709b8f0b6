// The landscape view the player sees, made from the portrait device frame, and its way back.
#include "platform/LandscapeView.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "platform/Platform.h"

void deviceToLandscape(const uint16_t* device, uint16_t* view)
{
    for (int y = 0; y < kViewHeight; ++y) {
        uint16_t* row = view + y * kViewWidth;
        for (int x = 0; x < kViewWidth; ++x)
            row[x] = device[(kDeviceHeight - 1 - x) * kDeviceWidth + y];
    }
}

DevicePoint viewToDevice(int viewX, int viewY)
{
    int x = std::clamp(viewX, 0, kViewWidth - 1);
    int y = std::clamp(viewY, 0, kViewHeight - 1);
    return DevicePoint{y, kDeviceHeight - 1 - x};
}

int viewScaleFor(int areaWidth, int areaHeight)
{
    return std::max(1, std::min(areaWidth / kViewWidth, areaHeight / kViewHeight));
}

namespace {

void putLe16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void putLe32(std::vector<uint8_t>& out, uint32_t value)
{
    putLe16(out, value & 0xFFFF);
    putLe16(out, value >> 16);
}

}  // namespace

bool writeLandscapeBmp(const std::string& path, const uint16_t* view)
{
    constexpr uint32_t kRowBytes = (kViewWidth * 3 + 3) & ~3u;
    constexpr uint32_t kPixelBytes = kRowBytes * kViewHeight;
    constexpr uint32_t kHeaderBytes = 54;
    std::vector<uint8_t> out;
    out.reserve(kHeaderBytes + kPixelBytes);
    out.push_back('B');
    out.push_back('M');
    putLe32(out, kHeaderBytes + kPixelBytes);
    putLe32(out, 0);
    putLe32(out, kHeaderBytes);
    putLe32(out, 40);
    putLe32(out, kViewWidth);
    putLe32(out, kViewHeight);
    putLe16(out, 1);
    putLe16(out, 24);
    putLe32(out, 0);
    putLe32(out, kPixelBytes);
    putLe32(out, 2835);
    putLe32(out, 2835);
    putLe32(out, 0);
    putLe32(out, 0);
    for (int y = kViewHeight - 1; y >= 0; --y) {
        const uint16_t* row = view + y * kViewWidth;
        for (int x = 0; x < kViewWidth; ++x) {
            uint32_t r = row[x] >> 11;
            uint32_t g = (row[x] >> 5) & 0x3F;
            uint32_t b = row[x] & 0x1F;
            out.push_back(static_cast<uint8_t>(b << 3 | b >> 2));
            out.push_back(static_cast<uint8_t>(g << 2 | g >> 4));
            out.push_back(static_cast<uint8_t>(r << 3 | r >> 2));
        }
        out.resize(out.size() + kRowBytes - kViewWidth * 3, 0);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file.flush());
}
