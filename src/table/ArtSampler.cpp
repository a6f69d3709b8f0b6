// Bilinear rows in SSE2 integer arithmetic at 14-bit weights, so a sample is within a hundredth of the exact
// one before it is rounded. A window row walks along one source row or column, so the weighing across it is
// the same for the whole row and is done once per source pixel; each window pixel then weighs two neighbours.
#include "table/ArtSampler.h"

#include <emmintrin.h>
#include <xmmintrin.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Positions are rounded to the weights' steps: half a step on, then cut.
constexpr int64_t kHalfStep = int64_t{1} << 17;

int32_t whole(int64_t position)
{
    return static_cast<int32_t>(position >> 32);
}

int32_t weightOf(int64_t position)
{
    return static_cast<int32_t>(static_cast<uint32_t>(position) >> 18);
}

// Art is transparent beyond its edges; a picture repeats its edge pixels.
template <bool repeatEdges>
uint64_t pixelAt(const SampleSource& source, int32_t x, int32_t y)
{
    if constexpr (repeatEdges) {
        x = std::clamp(x, 0, source.width - 1);
        y = std::clamp(y, 0, source.height - 1);
    } else if (x < 0 || y < 0 || x >= source.width || y >= source.height) {
        return 0;
    }
    return source.pixels[static_cast<size_t>(y) * source.width + x];
}

uint64_t load8(const uint32_t* at)
{
    uint64_t pixels;
    std::memcpy(&pixels, at, 8);
    return pixels;
}

// Line pixels low, low + 1, ... (2 * pairs of them) weighed across: the pixels at `near` and the next one
// across the line, `weight` of 16,384 on the next; each channel times 128, rounded, in four 16-bit lanes.
template <bool repeatEdges>
void weighAcross(uint64_t* line, int32_t pairs, const SampleSource& source, bool along, int32_t low, int32_t near,
                 int32_t weight)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i weights = _mm_set1_epi32((weight << 16) | (16384 - weight));
    const __m128i half = _mm_set1_epi32(64);
    const int32_t length = along ? source.width : source.height;
    const bool acrossInside = near >= 0 && near + 1 < (along ? source.height : source.width);
    const size_t stride = static_cast<size_t>(source.width);
    auto weigh = [&](__m128i channels) {
        const __m128i first =
            _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(channels, zero), weights), half), 7);
        const __m128i second =
            _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi8(channels, zero), weights), half), 7);
        return _mm_packs_epi32(first, second);
    };
    for (int32_t k = 0; k < pairs;) {
        const int32_t m = low + k * 2;
        if (acrossInside && k + 1 < pairs && m >= 0 && m + 3 < length) {
            // Four line pixels at a time where the line lies inside the source: the pixels at `near` and
            // those across, each four in a register.
            __m128i nearPixels;
            __m128i farPixels;
            if (along) {
                const uint32_t* at = source.pixels + near * stride + m;
                nearPixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
                farPixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + stride));
            } else {
                const uint32_t* at = source.pixels + m * stride + near;
                auto acrossAt = [](const uint32_t* pixels) {
                    return _mm_cvtsi64_si128(static_cast<int64_t>(load8(pixels)));
                };
                const __m128i first = _mm_unpacklo_epi32(acrossAt(at), acrossAt(at + stride));
                const __m128i second = _mm_unpacklo_epi32(acrossAt(at + 2 * stride), acrossAt(at + 3 * stride));
                nearPixels = _mm_unpacklo_epi64(first, second);
                farPixels = _mm_unpackhi_epi64(first, second);
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(line + k * 2), weigh(_mm_unpacklo_epi8(nearPixels, farPixels)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(line + k * 2 + 2),
                             weigh(_mm_unpackhi_epi8(nearPixels, farPixels)));
            k += 2;
            continue;
        }
        // Bytes: line pixel m's channels, each beside the same channel across, then line pixel m + 1's.
        __m128i channels;
        if (acrossInside && m >= 0 && m + 1 < length) {
            if (along) {
                const uint32_t* at = source.pixels + near * stride + m;
                channels = _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<int64_t>(load8(at))),
                                             _mm_cvtsi64_si128(static_cast<int64_t>(load8(at + stride))));
            } else {
                const uint32_t* at = source.pixels + m * stride + near;
                const __m128i both = _mm_unpacklo_epi32(_mm_cvtsi64_si128(static_cast<int64_t>(load8(at))),
                                                        _mm_cvtsi64_si128(static_cast<int64_t>(load8(at + stride))));
                channels = _mm_unpacklo_epi8(both, _mm_srli_si128(both, 8));
            }
        } else {
            auto at = [&](int32_t a, int32_t c) {
                return along ? pixelAt<repeatEdges>(source, a, c) : pixelAt<repeatEdges>(source, c, a);
            };
            channels =
                _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<int64_t>(at(m, near) | at(m + 1, near) << 32)),
                                  _mm_cvtsi64_si128(static_cast<int64_t>(at(m, near + 1) | at(m + 1, near + 1) << 32)));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(line + k * 2), weigh(channels));
        ++k;
    }
}

// Samples `count` window pixels four at a time and hands them to `put(n, samples, valid)`: pixels n ... n + 3
// in the four 32-bit lanes, the first `valid` of them in the row. Art skips runs of four it cannot show.
// One of the walk's steps is 0: the row walks along a source row (dv = 0) or column (du = 0).
template <bool repeatEdges, class Put>
void sampleRow(int32_t count, const SampleSource& source, SampleWalk walk, Put put)
{
    if (count <= 0)
        return;
    const bool along = walk.dv == 0;
    int64_t position = (along ? walk.u : walk.v) + kHalfStep;
    const int64_t step = along ? walk.du : walk.dv;
    const int64_t across = (along ? walk.v : walk.u) + kHalfStep;
    // A row wholly beyond the art's edge, in a piece's margin, shows nothing.
    if (!repeatEdges && (whole(across) + 1 < 0 || whole(across) >= (along ? source.height : source.width)))
        return;
    const int32_t first = whole(position);
    const int32_t last = whole(position + step * (count - 1));
    const int32_t low = std::min(first, last);
    const int32_t pairs = (std::max(first, last) - low + 3) / 2;  // pixels low ... the last one + 1

    // The line's pixels weighed across once: four 16-bit channels each.
    thread_local std::vector<uint64_t> line;
    line.resize(static_cast<size_t>(pairs) * 2 + 1);
    weighAcross<repeatEdges>(line.data(), pairs, source, along, low, whole(across), weightOf(across));
    line[pairs * 2] = 0;

    auto neighboursAt = [&](int64_t at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(&line[whole(at) - low]));
    };
    // Each channel of a pixel weighed between its neighbours, rounded.
    auto weighAlong = [](__m128i neighbours, int64_t at) {
        const int32_t weight = weightOf(at);
        const __m128i sides = _mm_unpacklo_epi16(neighbours, _mm_srli_si128(neighbours, 8));
        const __m128i sum = _mm_madd_epi16(sides, _mm_set1_epi32((weight << 16) | (16384 - weight)));
        return _mm_srai_epi32(_mm_add_epi32(sum, _mm_set1_epi32(1 << 20)), 21);
    };
    const __m128i zero = _mm_setzero_si128();
    for (int32_t n = 0; n < count; n += 4, position += step * 4) {
        const int32_t valid = std::min(count - n, 4);
        // Past the row's end the last pixel is sampled again.
        const int64_t at[4] = {position, position + step * std::min(valid - 1, 1),
                               position + step * std::min(valid - 1, 2), position + step * std::min(valid - 1, 3)};
        const __m128i n0 = neighboursAt(at[0]), n1 = neighboursAt(at[1]), n2 = neighboursAt(at[2]),
                      n3 = neighboursAt(at[3]);
        if (!repeatEdges) {
            const __m128i any = _mm_or_si128(_mm_or_si128(n0, n1), _mm_or_si128(n2, n3));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, zero)) == 0xFFFF)
                continue;
        }
        const __m128i low16 = _mm_packs_epi32(weighAlong(n0, at[0]), weighAlong(n1, at[1]));
        const __m128i high16 = _mm_packs_epi32(weighAlong(n2, at[2]), weighAlong(n3, at[3]));
        put(n, _mm_packus_epi16(low16, high16), valid);
    }
}

// Premultiplied pixels over opaque ones, the destination's share rounded exactly; colour only.
__m128i over(__m128i source, __m128i destination)
{
    const __m128i zero = _mm_setzero_si128();
    auto share = [&](__m128i d, __m128i s) {
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
        d = _mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), alpha)), _mm_set1_epi16(128));
        return _mm_srli_epi16(_mm_add_epi16(d, _mm_srli_epi16(d, 8)), 8);
    };
    const __m128i low = share(_mm_unpacklo_epi8(destination, zero), _mm_unpacklo_epi8(source, zero));
    const __m128i high = share(_mm_unpackhi_epi8(destination, zero), _mm_unpackhi_epi8(source, zero));
    return _mm_and_si128(_mm_adds_epu8(_mm_packus_epi16(low, high), source), _mm_set1_epi32(0x00FFFFFF));
}

// The first `valid` pixels of four written to the row.
void storePixels(uint32_t* out, __m128i pixels, int32_t valid)
{
    if (valid == 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), pixels);
        return;
    }
    alignas(16) uint32_t four[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(four), pixels);
    std::copy_n(four, valid, out);
}

__m128i loadPixels(const uint32_t* from, int32_t valid)
{
    if (valid == 4)
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    alignas(16) uint32_t four[4] = {};
    std::copy_n(from, valid, four);
    return _mm_load_si128(reinterpret_cast<const __m128i*>(four));
}

}  // namespace

void blendArtRow(uint32_t* out, int32_t count, SampleSource art, SampleWalk walk)
{
    sampleRow<false>(count, art, walk, [out](int32_t n, __m128i samples, int32_t valid) {
        const __m128i opaque = _mm_set1_epi32(static_cast<int32_t>(0xFF000000u));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(samples, opaque), opaque)) == 0xFFFF)
            storePixels(out + n, _mm_andnot_si128(opaque, samples), valid);
        else
            storePixels(out + n, over(samples, loadPixels(out + n, valid)), valid);
    });
}

void addArtRow(uint32_t* out, int32_t count, SampleSource art, SampleWalk walk)
{
    sampleRow<false>(count, art, walk, [out](int32_t n, __m128i samples, int32_t valid) {
        storePixels(out + n, _mm_adds_epu8(loadPixels(out + n, valid), samples), valid);
    });
}

void blendPremultipliedRow(uint32_t* out, const uint32_t* from, int32_t count)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(static_cast<int32_t>(0xFF000000u));
    for (int32_t n = 0; n < count; n += 4) {
        const int32_t valid = std::min(count - n, 4);
        const __m128i pixels = loadPixels(from + n, valid);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(pixels, zero)) == 0xFFFF)
            continue;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(pixels, opaque), opaque)) == 0xFFFF)
            storePixels(out + n, _mm_andnot_si128(opaque, pixels), valid);
        else
            storePixels(out + n, over(pixels, loadPixels(out + n, valid)), valid);
    }
}

void maxArtAlphaRow(uint8_t* out, int32_t count, SampleSource art, SampleWalk walk)
{
    sampleRow<false>(count, art, walk, [out](int32_t n, __m128i samples, int32_t valid) {
        alignas(16) uint32_t four[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(four), samples);
        for (int32_t i = 0; i < valid; ++i)
            out[n + i] = static_cast<uint8_t>(std::max<uint32_t>(out[n + i], four[i] >> 24));
    });
}

void copyPictureRow(uint32_t* out, int32_t count, SampleSource picture, SampleWalk walk)
{
    sampleRow<true>(count, picture, walk, [out](int32_t n, __m128i samples, int32_t valid) {
        storePixels(out + n, _mm_and_si128(samples, _mm_set1_epi32(0x00FFFFFF)), valid);
    });
}

void prefetchArt(SampleSource art)
{
    const char* bytes = reinterpret_cast<const char*>(art.pixels);
    const size_t size = static_cast<size_t>(art.width) * art.height * sizeof(uint32_t);
    for (size_t at = 0; at < size; at += 64)
        _mm_prefetch(bytes + at, _MM_HINT_T0);
}
