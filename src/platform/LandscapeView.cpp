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

ViewPlace viewPlaceIn(int areaWidth, int areaHeight, ViewScaling scaling)
{
    ViewPlace place;
    if (scaling == ViewScaling::PixelExact && areaWidth >= kViewWidth && areaHeight >= kViewHeight) {
        int scale = viewScaleFor(areaWidth, areaHeight);
        place.width = kViewWidth * scale;
        place.height = kViewHeight * scale;
    } else if (static_cast<int64_t>(areaWidth) * kViewHeight >= static_cast<int64_t>(areaHeight) * kViewWidth) {
        place.height = std::max(areaHeight, 0);
        place.width = place.height * kViewWidth / kViewHeight;
    } else {
        place.width = std::max(areaWidth, 0);
        place.height = place.width * kViewHeight / kViewWidth;
    }
    place.x = (areaWidth - place.width) / 2;
    place.y = (areaHeight - place.height) / 2;
    return place;
}

int wholeFactorOf(const ViewPlace& place)
{
    return std::max(1, std::min(place.width / kViewWidth, place.height / kViewHeight));
}

namespace {

// The view coordinate whose pixel is shown at the centre of window pixel `offset` (from the view's edge)
// when `viewSize` view pixels span `shownSize` window pixels; rounded down, also left of the edge.
int viewCoordinate(int offset, int shownSize, int viewSize)
{
    if (shownSize <= 0)
        return 0;
    int64_t numerator = (2 * static_cast<int64_t>(offset) + 1) * viewSize;
    int64_t denominator = 2 * static_cast<int64_t>(shownSize);
    int64_t quotient = numerator / denominator;
    if (numerator % denominator != 0 && numerator < 0)
        --quotient;
    return static_cast<int>(quotient);
}

}  // namespace

ViewPoint windowToView(const ViewPlace& place, int x, int y)
{
    return ViewPoint{viewCoordinate(x - place.x, place.width, kViewWidth),
                     viewCoordinate(y - place.y, place.height, kViewHeight)};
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
