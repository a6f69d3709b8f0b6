// Bilinear rows in SSE2 integer arithmetic at 14-bit weights, so a sample is within a hundredth of the exact
// one before it is rounded.
#include "table/ArtSampler.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

namespace {

// The 2 x 2 source pixels around a sample: top = (i, j) and (i + 1, j) in the low and high half.
struct Taps {
    uint64_t top;
    uint64_t bottom;
};

// Positions are rounded to the weights' steps: half a step on, then cut.
constexpr int64_t kHalfStep = int64_t{1} << 17;

SampleWalk rounded(SampleWalk walk)
{
    walk.u += kHalfStep;
    walk.v += kHalfStep;
    return walk;
}

int32_t whole(int64_t position)
{
    return static_cast<int32_t>(position >> 32);
}

// Transparent beyond the art's edges; the common case inside it reads two adjacent pairs.
Taps artTaps(const SampleSource& art, int32_t i, int32_t j)
{
    Taps taps;
    if (static_cast<uint32_t>(i) < static_cast<uint32_t>(art.width - 1)
        && static_cast<uint32_t>(j) < static_cast<uint32_t>(art.height - 1)) {
        const uint32_t* row = art.pixels + static_cast<size_t>(j) * art.width + i;
        std::memcpy(&taps.top, row, 8);
        std::memcpy(&taps.bottom, row + art.width, 8);
        return taps;
    }
    auto at = [&art](int32_t x, int32_t y) -> uint64_t {
        if (x < 0 || y < 0 || x >= art.width || y >= art.height)
            return 0;
        return art.pixels[static_cast<size_t>(y) * art.width + x];
    };
    taps.top = at(i, j) | at(i + 1, j) << 32;
    taps.bottom = at(i, j + 1) | at(i + 1, j + 1) << 32;
    return taps;
}

Taps pictureTaps(const SampleSource& picture, int32_t i, int32_t j)
{
    const int32_t x0 = std::clamp(i, 0, picture.width - 1);
    const int32_t x1 = std::clamp(i + 1, 0, picture.width - 1);
    const uint32_t* row0 = picture.pixels + static_cast<size_t>(std::clamp(j, 0, picture.height - 1)) * picture.width;
    const uint32_t* row1 =
        picture.pixels + static_cast<size_t>(std::clamp(j + 1, 0, picture.height - 1)) * picture.width;
    return {row0[x0] | static_cast<uint64_t>(row0[x1]) << 32, row1[x0] | static_cast<uint64_t>(row1[x1]) << 32};
}

// The four channels of the sample in the low 32 bits, rounded to nearest. Positions are rounded to 2^-14 of
// a pixel; the column sums are exact and kept to 1/128, so the sample is within a hundredth of the exact one.
__m128i bilinear(Taps taps, int64_t u, int64_t v)
{
    const __m128i zero = _mm_setzero_si128();
    const int32_t fy = static_cast<int32_t>(static_cast<uint32_t>(v) >> 18);
    const int32_t fx = static_cast<int32_t>(static_cast<uint32_t>(u) >> 18);
    // Top and bottom channel pairs, weighed together: channel * 16384 exactly, then to 1/128.
    const __m128i pairs = _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<int64_t>(taps.top)),
                                            _mm_cvtsi64_si128(static_cast<int64_t>(taps.bottom)));
    const __m128i down = _mm_set1_epi32((fy << 16) | (16384 - fy));
    const __m128i half = _mm_set1_epi32(64);
    const __m128i left = _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(pairs, zero), down), half), 7);
    const __m128i right = _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi8(pairs, zero), down), half), 7);
    // Left and right side by side, weighed together into 32 bits.
    const __m128i columns = _mm_packs_epi32(left, right);
    const __m128i across = _mm_unpacklo_epi16(columns, _mm_srli_si128(columns, 8));
    __m128i sum = _mm_madd_epi16(across, _mm_set1_epi32((fx << 16) | (16384 - fx)));
    sum = _mm_srai_epi32(_mm_add_epi32(sum, _mm_set1_epi32(1 << 20)), 21);
    sum = _mm_packs_epi32(sum, sum);
    return _mm_packus_epi16(sum, sum);
}

// Premultiplied source over an opaque destination, the destination's share rounded exactly.
uint32_t over(__m128i sample, uint32_t alpha, uint32_t destination)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int32_t>(destination)), zero);
    d = _mm_add_epi16(_mm_mullo_epi16(d, _mm_set1_epi16(static_cast<int16_t>(255 - alpha))), _mm_set1_epi16(128));
    d = _mm_srli_epi16(_mm_add_epi16(d, _mm_srli_epi16(d, 8)), 8);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_adds_epu8(_mm_packus_epi16(d, d), sample)));
}

}  // namespace

void blendArtRow(uint32_t* out, int32_t count, SampleSource art, SampleWalk walk)
{
    walk = rounded(walk);
    for (int32_t n = 0; n < count; ++n, walk.u += walk.du, walk.v += walk.dv) {
        const Taps taps = artTaps(art, whole(walk.u), whole(walk.v));
        if ((taps.top | taps.bottom) == 0)
            continue;
        const __m128i sample = bilinear(taps, walk.u, walk.v);
        const uint32_t pixel = static_cast<uint32_t>(_mm_cvtsi128_si32(sample));
        const uint32_t alpha = pixel >> 24;
        if (alpha == 255)
            out[n] = pixel & 0x00FFFFFF;
        else if (alpha != 0)
            out[n] = over(sample, alpha, out[n]) & 0x00FFFFFF;
    }
}

void maxArtAlphaRow(uint8_t* out, int32_t count, SampleSource art, SampleWalk walk)
{
    walk = rounded(walk);
    for (int32_t n = 0; n < count; ++n, walk.u += walk.du, walk.v += walk.dv) {
        const Taps taps = artTaps(art, whole(walk.u), whole(walk.v));
        if ((taps.top | taps.bottom) == 0)
            continue;
        const uint32_t alpha = static_cast<uint32_t>(_mm_cvtsi128_si32(bilinear(taps, walk.u, walk.v))) >> 24;
        out[n] = static_cast<uint8_t>(std::max<uint32_t>(out[n], alpha));
    }
}

void copyPictureRow(uint32_t* out, int32_t count, SampleSource picture, SampleWalk walk)
{
    walk = rounded(walk);
    for (int32_t n = 0; n < count; ++n, walk.u += walk.du, walk.v += walk.dv) {
        const Taps taps = pictureTaps(picture, whole(walk.u), whole(walk.v));
        out[n] = static_cast<uint32_t>(_mm_cvtsi128_si32(bilinear(taps, walk.u, walk.v))) & 0x00FFFFFF;
    }
}
