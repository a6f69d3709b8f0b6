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

// A rectangle already clipped to the back buffer: destination rows lie a buffer row apart.
struct BlendTarget {
    Rgb565* destination;     // the rectangle's first pixel
    const uint8_t* factors;  // its alpha or coverage byte; a byte of 0 leaves the pixel alone
    int factorStride;
    int width;
    int height;
};

// Each pixel blended with its own byte as the factor.
void blendPixelsFast(const BlendTarget& target, const Rgb565* source, int sourceStride);
// Factor `factor` where the byte exceeds `threshold`, 0 where it does not.
void blendThresholdFast(const BlendTarget& target, const Rgb565* source, int sourceStride, int threshold,
                        uint8_t factor);
// As blendPixelsFast, with `opaque` holding each source pixel's blend at factor 255, same layout.
void blendPreparedFast(const BlendTarget& target, const Rgb565* source, const Rgb565* opaque, int sourceStride);
// One colour blended with each byte as the factor.
void blendColourFast(const BlendTarget& target, Rgb565 colour);
// Each channel of the source scaled by factor / 256, rows of `width` pixels `sourceStride` apart.
// The source may be the destination itself.
void shadeFast(Rgb565* destination, const Rgb565* source, int sourceStride, int width, int height,
               uint32_t factor);
// Source pixels other than 0 copied onto a rectangle of the buffer, rows of `width` pixels `sourceStride` apart.
void copyKeyedFast(Rgb565* destination, const Rgb565* source, int sourceStride, int width, int height);
// Every channel of `count` pixels halved in place, rounding down: (p >> 1) & 0x7BEF.
void halvePixelsFast(Rgb565* pixels, int count);
