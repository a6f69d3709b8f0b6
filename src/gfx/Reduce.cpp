// Shrinking 8-bit RGB pictures by area averaging, for large JPEG pictures.
#include "gfx/Reduce.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Source pixel s covers [s * n, (s + 1) * n) and target pixel i covers [i * m, (i + 1) * m) on a common
// axis, for m source and n target pixels; each target pixel's weights add up to m.
struct Share {
    uint32_t source;
    uint32_t weight;
};

std::vector<std::vector<Share>> sharesOf(uint32_t m, uint32_t n)
{
    std::vector<std::vector<Share>> shares(n);
    for (uint32_t i = 0; i < n; ++i) {
        uint64_t start = static_cast<uint64_t>(i) * m;
        uint64_t end = start + m;
        for (uint64_t s = start / n; s * n < end; ++s) {
            uint64_t from = std::max(start, s * n);
            uint64_t to = std::min(end, (s + 1) * n);
            shares[i].push_back({static_cast<uint32_t>(s), static_cast<uint32_t>(to - from)});
        }
    }
    return shares;
}

}  // namespace

void reduceByArea(const uint8_t* source, uint32_t sourceWidth, uint32_t sourceHeight, uint8_t* target, uint32_t width,
                  uint32_t height)
{
    auto columns = sharesOf(sourceWidth, width);
    auto rows = sharesOf(sourceHeight, height);
    // Across first: every source row narrowed to `width` sums, each at most 255 * sourceWidth.
    std::size_t narrowStride = static_cast<std::size_t>(width) * 3;
    auto narrow = std::make_unique<uint32_t[]>(narrowStride * sourceHeight);
    for (uint32_t y = 0; y < sourceHeight; ++y) {
        const uint8_t* in = source + static_cast<std::size_t>(y) * sourceWidth * 3;
        uint32_t* out = narrow.get() + y * narrowStride;
        for (uint32_t i = 0; i < width; ++i)
            for (const Share& share : columns[i])
                for (int c = 0; c < 3; ++c)
                    out[i * 3 + c] += share.weight * in[share.source * 3 + c];
    }
    uint64_t area = static_cast<uint64_t>(sourceWidth) * sourceHeight;
    for (uint32_t j = 0; j < height; ++j) {
        uint8_t* out = target + j * narrowStride;
        for (std::size_t k = 0; k < narrowStride; ++k) {
            uint64_t sum = 0;
            for (const Share& share : rows[j])
                sum += static_cast<uint64_t>(share.weight) * narrow[share.source * narrowStride + k];
            out[k] = static_cast<uint8_t>((sum + area / 2) / area);
        }
    }
}
