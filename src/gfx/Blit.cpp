// The software blitters that compose every frame in the back buffer, and the byte-plane stamp of masks.
#include "gfx/Blit.h"

#include <cstring>

#include "gfx/BlitFast.h"
#include "gfx/Display.h"

namespace {

// A blit rectangle cut to the part that lies inside the buffer.
struct Clip {
    int x, y, width, height, srcX, srcY;
};

// False when nothing of the rectangle is inside the buffer. A rectangle that sticks out on
// both sides of an axis is cut on both.
bool clipToBuffer(Clip& c)
{
    if (c.x < 0) {
        c.width += c.x;
        c.srcX -= c.x;
        c.x = 0;
    }
    if (c.x + c.width > kBufferWidth)
        c.width = kBufferWidth - c.x;
    if (c.y < 0) {
        c.height += c.y;
        c.srcY -= c.y;
        c.y = 0;
    }
    if (c.y + c.height > kBufferHeight)
        c.height = kBufferHeight - c.y;
    return c.width > 0 && c.height > 0;
}

Rgb565* target(Display& d, const Clip& c)
{
    return d.backBuffer.get() + c.y * kBufferWidth + c.x;
}

int sourceOffset(const Clip& c, int srcStride)
{
    return c.srcY * srcStride + c.srcX;
}

// fillCoverage's own rule: the start is read as unsigned 16-bit, so a start left of or above
// the buffer lies far past its end and the whole rectangle is dropped.
bool clipCoverage(Clip& c)
{
    c.x = static_cast<uint16_t>(c.x);
    c.y = static_cast<uint16_t>(c.y);
    if (c.x >= kBufferWidth || c.y >= kBufferHeight)
        return false;
    if (c.x + c.width > kBufferWidth)
        c.width = kBufferWidth - c.x;
    if (c.y + c.height > kBufferHeight)
        c.height = kBufferHeight - c.y;
    return c.width > 0 && c.height > 0;
}

constexpr int kChannelMasks[3] = {0xF800, 0x07E0, 0x001F};

}  // namespace

Rgb565 blendPixel(Rgb565 source, Rgb565 destination, int factor)
{
    int result = 0;
    for (int m : kChannelMasks) {
        int d = destination & m;
        int s = source & m;
        int t = (s - d) * factor - d;
        result |= (d + (t >> 8)) & m;
    }
    return static_cast<Rgb565>(result);
}

void blitOpaque(Display& d, int x, int y, int srcStride, int height, int width, int srcX, int srcY,
                const Rgb565* pixels)
{
    Clip c{x, y, width, height, srcX, srcY};
    if (!clipToBuffer(c))
        return;
    Rgb565* out = target(d, c);
    const Rgb565* in = pixels + sourceOffset(c, srcStride);
    for (int i = 0; i < c.height; ++i, out += kBufferWidth, in += srcStride)
        std::memcpy(out, in, c.width * sizeof(Rgb565));
}

void blitKeyed(Display& d, int x, int y, int srcStride, int height, int width, int srcX, int srcY,
               const Rgb565* pixels)
{
    Clip c{x, y, width, height, srcX, srcY};
    if (!clipToBuffer(c))
        return;
    copyKeyedFast(target(d, c), pixels + sourceOffset(c, srcStride), srcStride, c.width, c.height);
}

void blitKeyedReference(Display& d, int x, int y, int srcStride, int height, int width, int srcX, int srcY,
                        const Rgb565* pixels)
{
    Clip c{x, y, width, height, srcX, srcY};
    if (!clipToBuffer(c))
        return;
    Rgb565* out = target(d, c);
    const Rgb565* in = pixels + sourceOffset(c, srcStride);
    for (int i = 0; i < c.height; ++i, out += kBufferWidth, in += srcStride) {
        for (int j = 0; j < c.width; ++j) {
            if (in[j] != 0)
                out[j] = in[j];
        }
    }
}

void blitAlpha(Display& d, int x, int y, int srcStride, int height, int width, int srcX, int srcY,
               const Rgb565* pixels, const uint8_t* alpha)
{
    Clip c{x, y, width, height, srcX, srcY};
    if (!clipToBuffer(c))
        return;
    int offset = sourceOffset(c, srcStride);
    blendPixelsFast({target(d, c), alpha + offset, srcStride, c.width, c.height}, pixels + offset, srcStride);
}

void blitAlphaPrepared(Display& d, int x, int y, int srcStride, int height, int width, int srcX, int srcY,
                       const Rgb565* pixels, const Rgb565* opaque, const uint8_t* alpha)
{
    Clip c{x, y, width, height, srcX, srcY};
    if (!clipToBuffer(c))
        return;
    int offset = sourceOffset(c, srcStride);
    blendPreparedFast({target(d, c), alpha + offset, srcStride, c.width, c.height}, pixels + offset,
                      opaque + offset, srcStride);
}

void prepareOpaquePixels(const Rgb565* pixels, Rgb565* opaque, size_t count)
{
    // At factor 255 every non-zero channel loses one step: no borrow crosses into the next channel.
    for (size_t i = 0; i < count; ++i) {
        const int p = pixels[i];
        opaque[i] = static_cast<Rgb565>(p - ((p & 0xF800) ? 0x0800 : 0) - ((p & 0x07E0) ? 0x0020 : 0) -
                                        ((p & 0x001F) ? 0x0001 : 0));
    }
}

void blitAlphaThreshold(Display& d, int x, int y, int srcStride, int height, int width, int srcX, int srcY,
                        const Rgb565* pixels, const uint8_t* alpha, int threshold, uint8_t factor)
{
    Clip c{x, y, width, height, srcX, srcY};
    if (!clipToBuffer(c))
        return;
    int offset = sourceOffset(c, srcStride);
    blendThresholdFast({target(d, c), alpha + offset, srcStride, c.width, c.height}, pixels + offset,
                       srcStride, threshold, factor);
}

void blitShaded(Display& d, int x, int y, int width, int height, const Rgb565* pixels, uint32_t factor)
{
    Clip c{x, y, width, height, 0, 0};
    if (!clipToBuffer(c))
        return;
    shadeFast(target(d, c), pixels + sourceOffset(c, width), width, c.width, c.height, factor);
}

void fillCoverage(Display& d, int x, int y, int width, int height, const uint8_t* coverage, Rgb565 colour)
{
    Clip c{x, y, width, height, 0, 0};
    if (!clipCoverage(c))
        return;
    blendColourFast({target(d, c), coverage, width, c.width, c.height}, colour);
}

void copyFullScreen(Display& d, const Rgb565* pixels)
{
    std::memcpy(d.backBuffer.get(), pixels, kBufferBytes);
}

void stampMask(const Mask& mask, uint8_t* plane, int planeStride, int x, int y, int width, int height,
               uint8_t value)
{
    for (int i = 0; i < height; ++i) {
        const uint8_t* in = mask.coverage.get() + i * mask.width;
        uint8_t* out = plane + (y + i) * planeStride + x;
        for (int j = 0; j < width; ++j) {
            if (in[j] != 0)
                out[j] = value;
        }
    }
}

void blitAlphaReference(Display& d, int x, int y, int srcStride, int height, int width, int srcX, int srcY,
                        const Rgb565* pixels, const uint8_t* alpha)
{
    Clip c{x, y, width, height, srcX, srcY};
    if (!clipToBuffer(c))
        return;
    Rgb565* out = target(d, c);
    int offset = sourceOffset(c, srcStride);
    const Rgb565* in = pixels + offset;
    const uint8_t* a = alpha + offset;
    for (int i = 0; i < c.height; ++i, out += kBufferWidth, in += srcStride, a += srcStride) {
        for (int j = c.width - 1; j >= 0; --j) {
            if (a[j] != 0)
                out[j] = blendPixel(in[j], out[j], a[j]);
        }
    }
}

void blitAlphaThresholdReference(Display& d, int x, int y, int srcStride, int height, int width, int srcX,
                                 int srcY, const Rgb565* pixels, const uint8_t* alpha, int threshold,
                                 uint8_t factor)
{
    Clip c{x, y, width, height, srcX, srcY};
    if (!clipToBuffer(c))
        return;
    Rgb565* out = target(d, c);
    int offset = sourceOffset(c, srcStride);
    const Rgb565* in = pixels + offset;
    const uint8_t* a = alpha + offset;
    for (int i = 0; i < c.height; ++i, out += kBufferWidth, in += srcStride, a += srcStride) {
        for (int j = c.width - 1; j >= 0; --j) {
            if (a[j] != 0)
                out[j] = blendPixel(in[j], out[j], a[j] > threshold ? factor : 0);
        }
    }
}

void fillCoverageReference(Display& d, int x, int y, int width, int height, const uint8_t* coverage,
                           Rgb565 colour)
{
    Clip c{x, y, width, height, 0, 0};
    if (!clipCoverage(c))
        return;
    Rgb565* out = target(d, c);
    const uint8_t* a = coverage;
    for (int i = 0; i < c.height; ++i, out += kBufferWidth, a += width) {
        for (int j = c.width - 1; j >= 0; --j) {
            if (a[j] != 0)
                out[j] = blendPixel(colour, out[j], a[j]);
        }
    }
}
