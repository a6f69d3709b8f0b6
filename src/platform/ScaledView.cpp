// The landscape view drawn over its place in the window: each view pixel repeated the whole factor of the scale,
// and only the rest of the scale smoothed, so every part of the window can be drawn on its own and comes out
// the same as when the whole is drawn.
#include "platform/ScaledView.h"

#include <algorithm>

namespace {

// The samples of `shownSize` window pixels showing `viewSize` view pixels each repeated `factor` times: the
// enlarged row is stretched linearly, each window pixel's centre taken at the matching point of it.
std::vector<ScaleSample> samplesOf(int shownSize, int viewSize, int factor)
{
    std::vector<ScaleSample> samples(std::max(shownSize, 0));
    const int64_t enlarged = static_cast<int64_t>(viewSize) * factor;
    for (int i = 0; i < shownSize; ++i) {
        // The point in enlarged pixels, in 256ths, with pixel centres at whole numbers.
        int64_t point = ((2 * i + 1) * enlarged * 256) / (2 * static_cast<int64_t>(shownSize)) - 128;
        point = std::clamp<int64_t>(point, 0, (enlarged - 1) * 256);
        int64_t left = point / 256;
        int64_t right = std::min(left + 1, enlarged - 1);
        ScaleSample& s = samples[i];
        s.first = static_cast<uint16_t>(left / factor);
        s.second = static_cast<uint16_t>(right / factor);
        // Two enlarged pixels of one view pixel mix nothing.
        s.weight = s.first == s.second ? 0 : static_cast<uint16_t>(point % 256);
    }
    return samples;
}

// The window pixels [first, end) of `samples` (the first one at `start`) reading any of view pixels [from, to).
// Both samples only grow from pixel to pixel, so the pixels found lie together.
void spanOf(const std::vector<ScaleSample>& samples, int start, int from, int to, int& first, int& end)
{
    auto firstIt =
        std::partition_point(samples.begin(), samples.end(), [&](const ScaleSample& s) { return s.second < from; });
    auto endIt = std::partition_point(firstIt, samples.end(), [&](const ScaleSample& s) { return s.first < to; });
    first = start + static_cast<int>(firstIt - samples.begin());
    end = start + static_cast<int>(endIt - samples.begin());
}

// `a` and `b` mixed, taking `weight` 256ths of `b`, each channel on its own.
uint32_t mixed(uint32_t a, uint32_t b, uint32_t weight)
{
    uint32_t keep = 256 - weight;
    uint32_t redBlue = (((a & 0xFF00FF) * keep + (b & 0xFF00FF) * weight) >> 8) & 0xFF00FF;
    uint32_t green = (((a & 0x00FF00) * keep + (b & 0x00FF00) * weight) >> 8) & 0x00FF00;
    return redBlue | green;
}

}  // namespace

ViewScale viewScaleOf(const ViewPlace& place)
{
    const int factor = wholeFactorOf(place);
    return ViewScale{place, samplesOf(place.width, kViewWidth, factor), samplesOf(place.height, kViewHeight, factor)};
}

PixelRect windowAreaOf(const ViewScale& scale, const PixelRect& viewArea)
{
    if (isEmpty(viewArea))
        return {};
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    spanOf(scale.columns, scale.place.x, viewArea.x, viewArea.x + viewArea.width, left, right);
    spanOf(scale.rows, scale.place.y, viewArea.y, viewArea.y + viewArea.height, top, bottom);
    if (right <= left || bottom <= top)
        return {};
    return PixelRect{left, top, right - left, bottom - top};
}

void drawScaledView(const ViewScale& scale, const uint16_t* view, const PixelRect& windowArea, uint32_t* out,
                    int outPitch)
{
    for (int y = 0; y < windowArea.height; ++y) {
        const ScaleSample& row = scale.rows[windowArea.y - scale.place.y + y];
        const uint16_t* upper = view + static_cast<size_t>(row.first) * kViewWidth;
        const uint16_t* lower = view + static_cast<size_t>(row.second) * kViewWidth;
        uint32_t* line = out + static_cast<size_t>(y) * outPitch;
        const ScaleSample* column = scale.columns.data() + (windowArea.x - scale.place.x);
        for (int x = 0; x < windowArea.width; ++x) {
            const ScaleSample& c = column[x];
            uint32_t top = mixed(widenedPixel(upper[c.first]), widenedPixel(upper[c.second]), c.weight);
            uint32_t bottom = mixed(widenedPixel(lower[c.first]), widenedPixel(lower[c.second]), c.weight);
            line[x] = mixed(top, bottom, row.weight);
        }
    }
}
