// The vectorised blends and shading behind the blitters, over a rectangle already clipped to the buffer.
#pragma once

#include <cstdint>

#include "gfx/Rgb565.h"

// The instruction sets the kernels are built for: SSE2 is part of every x86-64 processor, AVX2 and
// AVX-512 (its F, BW and VL parts) are used where the processor has them.
enum class VectorLevel { Sse2, Avx2, Avx512 };

// The level the blitters use: the widest this processor runs. Tests may lower it.
extern VectorLevel vectorLevel;
bool processorRuns(VectorLevel level);

// A rectangle already clipped to the back buffer: its top-left pixel and its size. Its rows lie a buffer
// row apart.
struct BufferArea {
    Rgb565* first;
    int width;
    int height;
};

// The rows an area is drawn from: the pixel that goes to its top-left pixel, and the pixels from one row to
// the next.
struct SourceRows {
    const Rgb565* first;
    int stride;
};

// An area with the plane of bytes that blend its pixels.
struct BlendTarget {
    BufferArea area;
    const uint8_t* factors;  // the area's alpha or coverage bytes; a byte of 0 leaves the pixel alone
    int factorStride;
};

// Each pixel blended with its own byte as the factor.
void blendPixelsFast(const BlendTarget& target, SourceRows source);
// Factor `factor` where the byte exceeds `threshold`, 0 where it does not.
void blendThresholdFast(const BlendTarget& target, SourceRows source, int threshold, uint8_t factor);
// As blendPixelsFast, with `opaque` holding each source pixel's blend at factor 255, laid out as the source.
void blendPreparedFast(const BlendTarget& target, SourceRows source, const Rgb565* opaque);
// One colour blended with each byte as the factor.
void blendColourFast(const BlendTarget& target, Rgb565 colour);
// Each channel of the source scaled by factor / 256. The source may be the destination itself.
void shadeFast(BufferArea area, SourceRows source, uint32_t factor);
// Source pixels other than 0 copied onto the area.
void copyKeyedFast(BufferArea area, SourceRows source);
// Every channel of `count` pixels halved in place, rounding down: (p >> 1) & 0x7BEF.
void halvePixelsFast(Rgb565* pixels, int count);
