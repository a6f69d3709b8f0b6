// Where two frames of the same size differ: the smallest rectangle holding every changed pixel.
#include "platform/ChangedRect.h"

#include <cstring>

namespace {

bool rowsDiffer(const uint16_t* now, const uint16_t* before, int y, int width)
{
    size_t first = static_cast<size_t>(y) * width;
    return std::memcmp(now + first, before + first, width * sizeof(uint16_t)) != 0;
}

}  // namespace

PixelRect changedRect(const uint16_t* now, const uint16_t* before, int width, int height)
{
    int top = 0;
    while (top < height && !rowsDiffer(now, before, top, width))
        ++top;
    if (top == height)
        return {};
    int bottom = height - 1;
    while (!rowsDiffer(now, before, bottom, width))
        --bottom;
    // Each row between only needs looking at outside the columns already known to change.
    int left = width;
    int right = -1;
    for (int y = top; y <= bottom; ++y) {
        const uint16_t* a = now + static_cast<size_t>(y) * width;
        const uint16_t* b = before + static_cast<size_t>(y) * width;
        for (int x = 0; x < left; ++x) {
            if (a[x] != b[x]) {
                left = x;
                break;
            }
        }
        for (int x = width - 1; x > right; --x) {
            if (a[x] != b[x]) {
                right = x;
                break;
            }
        }
    }
    return PixelRect{left, top, right - left + 1, bottom - top + 1};
}
