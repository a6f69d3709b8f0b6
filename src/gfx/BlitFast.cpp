// The vectorised blends and shading behind the blitters, over a rectangle already clipped to the buffer.
#include "gfx/BlitFast.h"

#include <immintrin.h>

#include <algorithm>

#include "gfx/Blit.h"
#include "gfx/Display.h"

// Per channel the game's blend, d + (((s - d) * a - d) >> 8) with the channel left in place,
// equals (s * a + d * (255 - a)) >> 8 with the channel shifted down to bit 0: the sum is never
// negative and stays below 64 * 256, so it fits a 16-bit lane exactly. At factor 255 that is
// s - 1 for every non-zero channel, from the source alone. A piece is mostly such pixels and
// pixels of byte 0, which are skipped, so both are found per block before any multiplication.
//
// The kernels are written once (BlendKernel.inc) and compiled twice: for SSE2, which every x86-64
// processor has, and inside an AVX2 target region for processors that have AVX2. Processors with
// AVX-512 blend through their own kernel, whose lane masks do the work of the byte tests.

bool processorRuns(VectorLevel level)
{
    // The level is chosen while globals are set up, possibly before the processor was probed.
    __builtin_cpu_init();
    switch (level) {
    case VectorLevel::Avx512:
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
               && __builtin_cpu_supports("avx512vl");
    case VectorLevel::Avx2:
        return __builtin_cpu_supports("avx2");
    case VectorLevel::Sse2:
        break;
    }
    return true;
}

VectorLevel vectorLevel = processorRuns(VectorLevel::Avx512) ? VectorLevel::Avx512
                          : processorRuns(VectorLevel::Avx2) ? VectorLevel::Avx2
                                                             : VectorLevel::Sse2;

namespace {

// The factor bytes of a block, one per pixel, in the low lanes of an SSE register at every level.
using Bytes = __m128i;

// 16 zero bytes, then 16 bytes of 0xFF: loading from index 16 - k gives k zero lanes first.
alignas(16) const uint8_t kLaneWindow[32] = {0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
                                             0,    0,    0,    0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                             0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// Where the source pixels come from: an image row, or one colour for every pixel.
struct PixelRow {
    const Rgb565* row;
    int stride;
    Rgb565 at(int j) const { return row[j]; }
    void next() { row += stride; }
};

struct Colour {
    Rgb565 value;
    Rgb565 at(int) const { return value; }
    void next() {}
};

// An image row with its full-factor blend beside it, so opaque pixels are only copied.
struct PreparedRow {
    const Rgb565* row;
    const Rgb565* opaque;
    int stride;
    Rgb565 at(int j) const { return row[j]; }
    void next()
    {
        row += stride;
        opaque += stride;
    }
};

// How the bytes of the plane become blend factors.
struct ByteFactor {
    Bytes factors(Bytes bytes) const { return bytes; }
    int of(uint8_t byte) const { return byte; }
};

struct ThresholdFactor {
    int threshold;
    uint8_t factor;
    Bytes factors(Bytes bytes) const
    {
        // Bytes are 0..255: a threshold of 255 or more passes none, one below 0 passes all.
        if (threshold >= 255)
            return _mm_setzero_si128();
        Bytes least = _mm_set1_epi8(static_cast<char>(std::max(threshold + 1, 0)));
        Bytes above = _mm_cmpeq_epi8(_mm_max_epu8(bytes, least), bytes);
        return _mm_and_si128(above, _mm_set1_epi8(static_cast<char>(factor)));
    }
    int of(uint8_t byte) const { return byte > threshold ? factor : 0; }
};

Rgb565 shadePixel(Rgb565 pixel, uint32_t factor)
{
    uint32_t p = pixel;
    return static_cast<Rgb565>((((p & 0xF800) * factor >> 8) & 0xF800) | (((p & 0x07E0) * factor >> 8) & 0x07E0)
                               | (((p & 0x001F) * factor >> 8) & 0x001F));
}

Rgb565 halvePixel(Rgb565 pixel)
{
    return static_cast<Rgb565>(pixel >> 1 & 0x7BEF);
}

struct Sse2 {
    static constexpr int kLanes = 8;
    using Pixels = __m128i;

    static Bytes loadBytes(const uint8_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
    static int laneBits(Bytes mask) { return _mm_movemask_epi8(mask) & 0xFF; }
    static Pixels widen(Bytes b) { return _mm_unpacklo_epi8(b, _mm_setzero_si128()); }
    static Pixels widenMask(Bytes m) { return _mm_unpacklo_epi8(m, m); }
    static Pixels load(const Rgb565* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static void store(Rgb565* p, Pixels v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    static Pixels splat(uint16_t v) { return _mm_set1_epi16(static_cast<short>(v)); }
    static Pixels bitAnd(Pixels a, Pixels b) { return _mm_and_si128(a, b); }
    static Pixels bitOr(Pixels a, Pixels b) { return _mm_or_si128(a, b); }
    static Pixels andNot(Pixels a, Pixels b) { return _mm_andnot_si128(a, b); }
    static Pixels isZero(Pixels a) { return _mm_cmpeq_epi16(a, _mm_setzero_si128()); }
    static Pixels add(Pixels a, Pixels b) { return _mm_add_epi16(a, b); }
    static Pixels sub(Pixels a, Pixels b) { return _mm_sub_epi16(a, b); }
    static Pixels subSaturated(Pixels a, Pixels b) { return _mm_subs_epu16(a, b); }
    static Pixels multiplyLow(Pixels a, Pixels b) { return _mm_mullo_epi16(a, b); }
    static Pixels multiplyHigh(Pixels a, Pixels b) { return _mm_mulhi_epu16(a, b); }
    template <int n>
    static Pixels shiftRight(Pixels a)
    {
        return _mm_srli_epi16(a, n);
    }
    template <int n>
    static Pixels shiftLeft(Pixels a)
    {
        return _mm_slli_epi16(a, n);
    }
};

namespace sse2 {

using Isa = Sse2;

// Rows narrower than a block go a pixel at a time.
template <class Source, class Factor>
void blendNarrowRow(Rgb565* out, const uint8_t* bytes, const Source& source, int width, const Factor& factor)
{
    for (int j = 0; j < width; ++j) {
        if (bytes[j] != 0)
            out[j] = blendPixel(source.at(j), out[j], factor.of(bytes[j]));
    }
}

#include "gfx/BlendKernel.inc"

}  // namespace sse2

// Clang takes the target through an attribute on every function, GCC through its pragma.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

namespace avx2 {

struct Avx2 {
    static constexpr int kLanes = 16;
    using Pixels = __m256i;

    static Bytes loadBytes(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static int laneBits(Bytes mask) { return _mm_movemask_epi8(mask); }
    static Pixels widen(Bytes b) { return _mm256_cvtepu8_epi16(b); }
    static Pixels widenMask(Bytes m) { return _mm256_cvtepi8_epi16(m); }
    static Pixels load(const Rgb565* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    static void store(Rgb565* p, Pixels v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
    static Pixels splat(uint16_t v) { return _mm256_set1_epi16(static_cast<short>(v)); }
    static Pixels bitAnd(Pixels a, Pixels b) { return _mm256_and_si256(a, b); }
    static Pixels bitOr(Pixels a, Pixels b) { return _mm256_or_si256(a, b); }
    static Pixels andNot(Pixels a, Pixels b) { return _mm256_andnot_si256(a, b); }
    static Pixels isZero(Pixels a) { return _mm256_cmpeq_epi16(a, _mm256_setzero_si256()); }
    static Pixels add(Pixels a, Pixels b) { return _mm256_add_epi16(a, b); }
    static Pixels sub(Pixels a, Pixels b) { return _mm256_sub_epi16(a, b); }
    static Pixels subSaturated(Pixels a, Pixels b) { return _mm256_subs_epu16(a, b); }
    static Pixels multiplyLow(Pixels a, Pixels b) { return _mm256_mullo_epi16(a, b); }
    static Pixels multiplyHigh(Pixels a, Pixels b) { return _mm256_mulhi_epu16(a, b); }
    template <int n>
    static Pixels shiftRight(Pixels a)
    {
        return _mm256_srli_epi16(a, n);
    }
    template <int n>
    static Pixels shiftLeft(Pixels a)
    {
        return _mm256_slli_epi16(a, n);
    }
};

using Isa = Avx2;

// Rows narrower than a block go eight pixels at a time.
template <class Source, class Factor>
void blendNarrowRow(Rgb565* out, const uint8_t* bytes, const Source& source, int width, const Factor& factor)
{
    sse2::blendRow(out, bytes, source, width, factor);
}

#include "gfx/BlendKernel.inc"

}  // namespace avx2

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f,avx512bw,avx512vl"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw,avx512vl")
#endif

// 32 pixels a block, the lanes of a row's last block switched off by a mask instead of overlapping the
// block before; byte-0 lanes are left out of the store, so the buffer is read only where a byte lies
// strictly between 0 and 255.
namespace avx512 {

using Pixels = __m512i;
using Lanes = __mmask32;
constexpr int kLanes = 32;

inline Pixels splat(uint16_t v)
{
    return _mm512_set1_epi16(static_cast<short>(v));
}

// vpternlog selectors over operands (a, b, c): c ? a : b, (a ^ b) | c, and a | b | c.
constexpr int kSelect = 0xE4;
constexpr int kXorOr = 0xBE;
constexpr int kOr = 0xFE;

template <int op>
inline Pixels logic(Pixels a, Pixels b, Pixels c)
{
    return _mm512_ternarylogic_epi32(a, b, c, op);
}

inline __m256i factorBytes(const ByteFactor&, __m256i bytes)
{
    return bytes;
}

inline __m256i factorBytes(const ThresholdFactor& f, __m256i bytes)
{
    if (f.threshold >= 255)
        return _mm256_setzero_si256();
    auto factor = _mm256_set1_epi8(static_cast<char>(f.factor));
    if (f.threshold < 0)
        return factor;
    auto above = _mm256_cmpgt_epu8_mask(bytes, _mm256_set1_epi8(static_cast<char>(f.threshold)));
    return _mm256_maskz_mov_epi8(above, factor);
}

inline Pixels loadSource(const PixelRow& source, int j, Lanes lanes)
{
    return _mm512_maskz_loadu_epi16(lanes, source.row + j);
}

inline Pixels loadSource(const Colour& source, int, Lanes)
{
    return splat(source.value);
}

inline Pixels loadSource(const PreparedRow& source, int j, Lanes lanes)
{
    return _mm512_maskz_loadu_epi16(lanes, source.row + j);
}

// The blend at factor 255: one step down in every non-zero channel.
inline Pixels opaqueBlend(Pixels s)
{
    auto r = _mm512_subs_epu16(_mm512_and_si512(s, splat(0xF800)), splat(0x0800));
    auto g = _mm512_subs_epu16(_mm512_and_si512(s, splat(0x07E0)), splat(0x0020));
    auto b = _mm512_subs_epu16(_mm512_and_si512(s, splat(0x001F)), splat(0x0001));
    return logic<kOr>(r, g, b);
}

template <class Source>
inline Pixels opaqueSource(const Source& source, int j, Lanes lanes)
{
    return opaqueBlend(loadSource(source, j, lanes));
}

inline Pixels opaqueSource(const PreparedRow& source, int j, Lanes lanes)
{
    return _mm512_maskz_loadu_epi16(lanes, source.opaque + j);
}

// Per channel s * a + d * (255 - a) in one multiply-add of byte pairs: the weights word holds a in its
// low byte and 255 - a in its high byte, the channel word s in its low byte and d in its high byte.
// Channels are at most 63, so the bytes read as signed are the channels and the sum stays below 2^14.
inline Pixels blend(Pixels s, Pixels d, __m256i factors)
{
    auto a = _mm512_cvtepu8_epi16(factors);
    auto weights = logic<kXorOr>(_mm512_slli_epi16(a, 8), splat(0xFF00), a);
    auto high = splat(0xFF00);
    auto red = logic<kSelect>(_mm512_srli_epi16(d, 3), _mm512_srli_epi16(s, 11), high);
    auto green =
        _mm512_and_si512(logic<kSelect>(_mm512_slli_epi16(d, 3), _mm512_srli_epi16(s, 5), high), splat(0x3F3F));
    auto blue = _mm512_and_si512(logic<kSelect>(_mm512_slli_epi16(d, 8), s, high), splat(0x1F1F));
    // Each sum >> 8 is the channel; shifted into place, the bits below each channel are cut off.
    auto r = _mm512_slli_epi16(_mm512_maddubs_epi16(weights, red), 3);
    auto g = _mm512_srli_epi16(_mm512_maddubs_epi16(weights, green), 3);
    auto b = _mm512_srli_epi16(_mm512_maddubs_epi16(weights, blue), 8);
    return logic<kSelect>(logic<kSelect>(r, g, splat(0xF800)), b, splat(0xFFE0));
}

template <class Source, class Factor>
inline void blendBlock(Rgb565* out, const uint8_t* bytes, const Source& source, int j, const Factor& factor,
                       Lanes lanes)
{
    auto plane = _mm256_maskz_loadu_epi8(lanes, bytes);
    Lanes drawn = _mm256_test_epi8_mask(plane, plane);
    auto factors = factorBytes(factor, plane);
    Lanes opaque = _mm256_cmpeq_epi8_mask(factors, _mm256_set1_epi8(-1));
    if ((drawn & ~opaque) == 0) {
        _mm512_mask_storeu_epi16(out, drawn, opaqueSource(source, j, lanes));
        return;
    }
    auto d = _mm512_maskz_loadu_epi16(lanes, out);
    _mm512_mask_storeu_epi16(out, drawn, blend(loadSource(source, j, lanes), d, factors));
}

template <class Source, class Factor>
void blendRect(const BlendTarget& t, Source source, const Factor& factor)
{
    Rgb565* out = t.area.first;
    const uint8_t* bytes = t.factors;
    const int whole = t.area.width & ~(kLanes - 1);
    const Lanes last = static_cast<Lanes>((uint64_t{1} << (t.area.width - whole)) - 1);
    for (int i = 0; i < t.area.height; ++i, out += kBufferWidth, bytes += t.factorStride, source.next()) {
        for (int j = 0; j < whole; j += kLanes)
            blendBlock(out + j, bytes + j, source, j, factor, ~Lanes{0});
        if (last != 0)
            blendBlock(out + whole, bytes + whole, source, whole, factor, last);
    }
}

inline void halveRun(Rgb565* pixels, int count)
{
    const int whole = count & ~(kLanes - 1);
    for (int j = 0; j < whole; j += kLanes) {
        auto p = _mm512_loadu_si512(pixels + j);
        _mm512_storeu_si512(pixels + j, _mm512_and_si512(_mm512_srli_epi16(p, 1), splat(0x7BEF)));
    }
    for (int j = whole; j < count; ++j)
        pixels[j] = halvePixel(pixels[j]);
}

}  // namespace avx512

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

template <class Source, class Factor>
void blendAtLevel(const BlendTarget& t, Source source, const Factor& factor)
{
    if (vectorLevel == VectorLevel::Avx512)
        avx512::blendRect(t, source, factor);
    else if (vectorLevel == VectorLevel::Avx2)
        avx2::blendRect(t, source, factor);
    else
        sse2::blendRect(t, source, factor);
}

}  // namespace

void blendPixelsFast(const BlendTarget& target, SourceRows source)
{
    blendAtLevel(target, PixelRow{source.first, source.stride}, ByteFactor{});
}

void blendThresholdFast(const BlendTarget& target, SourceRows source, int threshold, uint8_t factor)
{
    blendAtLevel(target, PixelRow{source.first, source.stride}, ThresholdFactor{threshold, factor});
}

void blendColourFast(const BlendTarget& target, Rgb565 colour)
{
    blendAtLevel(target, Colour{colour}, ByteFactor{});
}

void blendPreparedFast(const BlendTarget& target, SourceRows source, const Rgb565* opaque)
{
    blendAtLevel(target, PreparedRow{source.first, opaque, source.stride}, ByteFactor{});
}

void shadeFast(BufferArea area, SourceRows source, uint32_t factor)
{
    if (factor > 255) {
        // 256 copies as it is; no screen asks for more. Neither fits the vector form.
        for (int i = 0; i < area.height; ++i) {
            for (int j = 0; j < area.width; ++j)
                area.first[i * kBufferWidth + j] = shadePixel(source.first[i * source.stride + j], factor);
        }
    } else if (vectorLevel != VectorLevel::Sse2) {
        avx2::shadeRect(area, source, factor);
    } else {
        sse2::shadeRect(area, source, factor);
    }
}

void copyKeyedFast(BufferArea area, SourceRows source)
{
    // AVX-512 adds nothing to a select this simple, so its processors take the AVX2 rows.
    const bool wide = vectorLevel != VectorLevel::Sse2;
    Rgb565* out = area.first;
    const Rgb565* in = source.first;
    for (int i = 0; i < area.height; ++i, out += kBufferWidth, in += source.stride) {
        if (wide)
            avx2::keyedRow(out, in, area.width);
        else
            sse2::keyedRow(out, in, area.width);
    }
}

void halvePixelsFast(Rgb565* pixels, int count)
{
    if (vectorLevel == VectorLevel::Avx512)
        avx512::halveRun(pixels, count);
    else if (vectorLevel == VectorLevel::Avx2)
        avx2::halveRun(pixels, count);
    else
        sse2::halveRun(pixels, count);
}
