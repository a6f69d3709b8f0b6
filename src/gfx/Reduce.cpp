// Shrinking 8-bit RGB pictures by area averaging, whole or a row at a time as a file is read.
#include "gfx/Reduce.h"

#include <algorithm>
#include <cstring>

namespace {

// Source pixel s covers [s * n, (s + 1) * n) and target pixel i covers [i * m, (i + 1) * m) on a common
// axis, for m source and n target pixels; each target pixel's weights add up to m. `share(i, s, weight)` is
// called for each target pixel in order, and for its source pixels in order.
template <typename Share>
void forEachShare(uint32_t m, uint32_t n, Share share)
{
    for (uint32_t i = 0; i < n; ++i) {
        uint64_t start = static_cast<uint64_t>(i) * m;
        uint64_t end = start + m;
        for (uint64_t s = start / n; s * n < end; ++s) {
            uint64_t from = std::max(start, s * n);
            uint64_t to = std::min(end, (s + 1) * n);
            share(i, static_cast<uint32_t>(s), static_cast<uint32_t>(to - from));
        }
    }
}

}  // namespace

void startRowReduction(RowReduction& reduction, uint32_t sourceWidth, uint32_t sourceHeight, uint32_t width,
                       uint32_t height)
{
    RowReduction& r = reduction;
    r.sourceWidth = sourceWidth;
    r.sourceHeight = sourceHeight;
    r.width = width;
    r.height = height;
    r.columnShares.clear();
    r.columnStart.assign(width + 1, 0);
    forEachShare(sourceWidth, width, [&r](uint32_t i, uint32_t s, uint32_t weight) {
        r.columnShares.insert(r.columnShares.end(), {s, weight});
        r.columnStart[i + 1] = static_cast<uint32_t>(r.columnShares.size());
    });
    // A source row falls in one target row, or in two when it straddles their border.
    std::vector<AreaShare> first(sourceHeight, AreaShare{0, 0});
    std::vector<AreaShare> second(sourceHeight, AreaShare{0, 0});
    r.rowsLeft.assign(height, 0);
    forEachShare(sourceHeight, height, [&](uint32_t j, uint32_t s, uint32_t weight) {
        (first[s].weight == 0 ? first[s] : second[s]) = {j, weight};
        ++r.rowsLeft[j];
    });
    r.rowShares.clear();
    r.rowStart.assign(sourceHeight + 1, 0);
    for (uint32_t s = 0; s < sourceHeight; ++s) {
        r.rowShares.push_back(first[s]);
        if (second[s].weight != 0)
            r.rowShares.push_back(second[s]);
        r.rowStart[s + 1] = static_cast<uint32_t>(r.rowShares.size());
    }
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    r.narrow.assign(stride, 0);
    r.sums[0].assign(stride, 0);
    r.sums[1].assign(stride, 0);
    r.out.assign(stride, 0);
}

void reduceRow(RowReduction& reduction, uint32_t y, const uint8_t* rgb, const ReducedRow& done)
{
    RowReduction& r = reduction;
    const std::size_t stride = static_cast<std::size_t>(r.width) * 3;
    // Across first: the row narrowed to `width` sums, each at most 255 * sourceWidth.
    for (uint32_t i = 0; i < r.width; ++i) {
        uint32_t sum[3] = {0, 0, 0};
        for (uint32_t k = r.columnStart[i]; k < r.columnStart[i + 1]; k += 2) {
            const uint8_t* in = rgb + static_cast<std::size_t>(r.columnShares[k]) * 3;
            const uint32_t weight = r.columnShares[k + 1];
            for (int c = 0; c < 3; ++c)
                sum[c] += weight * in[c];
        }
        std::memcpy(&r.narrow[i * 3], sum, sizeof sum);
    }
    const uint64_t area = static_cast<uint64_t>(r.sourceWidth) * r.sourceHeight;
    // Sums and areas are whole numbers below 2^53 and the averages below 256, so the double quotient is exact
    // where it is whole and, where it is not, lies far closer to it than to the next whole number: truncated,
    // it is the whole-number quotient, without a 64-bit division for every channel.
    const double divisor = static_cast<double>(area);
    for (uint32_t k = r.rowStart[y]; k < r.rowStart[y + 1]; ++k) {
        const AreaShare share = r.rowShares[k];
        std::vector<uint64_t>& sums = r.sums[share.target % 2];
        for (std::size_t c = 0; c < stride; ++c)
            sums[c] += static_cast<uint64_t>(share.weight) * r.narrow[c];
        if (--r.rowsLeft[share.target] != 0)
            continue;
        for (std::size_t c = 0; c < stride; ++c)
            r.out[c] = static_cast<uint8_t>(static_cast<double>(sums[c] + area / 2) / divisor);
        std::fill(sums.begin(), sums.end(), 0);
        done(share.target, r.out.data());
    }
}

void reduceByArea(const uint8_t* source, uint32_t sourceWidth, uint32_t sourceHeight, uint8_t* target, uint32_t width,
                  uint32_t height)
{
    RowReduction reduction;
    startRowReduction(reduction, sourceWidth, sourceHeight, width, height);
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    for (uint32_t y = 0; y < sourceHeight; ++y) {
        reduceRow(reduction, y, source + static_cast<std::size_t>(y) * sourceWidth * 3,
                  [&](uint32_t row, const uint8_t* rgb) { std::memcpy(target + row * stride, rgb, stride); });
    }
}
