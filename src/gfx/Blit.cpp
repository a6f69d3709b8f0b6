// The software blitters that compose every frame in the back buffer, and the byte-plane stamp of masks.
#include "gfx/Blit.h"

#include <cstring>

#include "gfx/BlitFast.h"
#include "gfx/Display.h"

namespace {

// False when nothing of the rectangle is inside the buffer. A rectangle that sticks out on
// both sides of an axis is cut on both; the source's corner moves with the cut edges.
bool clipToBuffer(Rect& c, SourcePixels& source)
{
    // Example: x = -5, width 20 gives x = 0, width 15, and the source's corner moves 5 columns to
    // the right.
    if (c.x < 0) {
        c.width += c.x;
        source.x -= c.x;
        c.x = 0;
    }
    if (c.x + c.width > kBufferWidth)
        c.width = kBufferWidth - c.x;
    if (c.y < 0) {
        c.height += c.y;
        source.y -= c.y;
        c.y = 0;
    }
    if (c.y + c.height > kBufferHeight)
        c.height = kBufferHeight - c.y;
    // A rectangle wholly off one side ends with a size of zero or less and is dropped here.
    return c.width > 0 && c.height > 0;
}

// Rows of the back buffer are kBufferWidth pixels apart; c must already be clipped.
Rgb565* target(Display& d, const Rect& c)
{
    return d.backBuffer.get() + c.y * kBufferWidth + c.x;
}

BufferArea bufferArea(Display& d, const Rect& c)
{
    return {target(d, c), c.width, c.height};
}

// After clipping, source.x and source.y include the cut rows and columns.
int sourceOffset(const SourcePixels& source)
{
    return source.y * source.stride + source.x;
}

SourceRows sourceRows(const SourcePixels& source)
{
    return {source.pixels + sourceOffset(source), source.stride};
}

// The area with its alpha plane, which lies as the source pixels do.
BlendTarget alphaTarget(Display& d, const Rect& area, const SourcePixels& source, const uint8_t* alpha)
{
    return {bufferArea(d, area), alpha + sourceOffset(source), source.stride};
}

// fillCoverage's own rule: the start is read as unsigned 16-bit, so a start left of or above
// the buffer lies far past its end and the whole rectangle is dropped.
bool clipCoverage(Rect& c)
{
    // Example: x = -3 becomes 65533, which is not below kBufferWidth, so the rectangle is dropped;
    // the coverage pointer never needs moving because the start is never cut.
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

// RGB565 channels: red in the top 5 bits, green in the middle 6, blue in the low 5.
constexpr int kChannelMasks[3] = {0xF800, 0x07E0, 0x001F};

}  // namespace

// Each channel, left in its bit position, moves from destination towards source by factor/256 of
// the gap, less a 256th of the destination, and the mask drops the fraction. So at factor 0 every
// non-zero destination channel still falls one step, and at factor 255 the result is the source
// with every non-zero channel one step lower, whatever the destination.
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

void blitOpaque(Display& d, Rect area, SourcePixels source)
{
    if (!clipToBuffer(area, source))
        return;
    Rgb565* out = target(d, area);
    const Rgb565* in = source.pixels + sourceOffset(source);
    // Rows are copied whole; source rows are source.stride pixels apart.
    for (int i = 0; i < area.height; ++i, out += kBufferWidth, in += source.stride)
        std::memcpy(out, in, area.width * sizeof(Rgb565));
}

void blitKeyed(Display& d, Rect area, SourcePixels source)
{
    if (!clipToBuffer(area, source))
        return;
    copyKeyedFast(bufferArea(d, area), sourceRows(source));
}

void blitKeyedReference(Display& d, Rect area, SourcePixels source)
{
    if (!clipToBuffer(area, source))
        return;
    Rgb565* out = target(d, area);
    const Rgb565* in = source.pixels + sourceOffset(source);
    for (int i = 0; i < area.height; ++i, out += kBufferWidth, in += source.stride) {
        for (int j = 0; j < area.width; ++j) {
            // Pixel value 0 is the transparent key.
            if (in[j] != 0)
                out[j] = in[j];
        }
    }
}

void blitAlpha(Display& d, Rect area, SourcePixels source, const uint8_t* alpha)
{
    if (!clipToBuffer(area, source))
        return;
    blendPixelsFast(alphaTarget(d, area, source, alpha), sourceRows(source));
}

void blitAlphaPrepared(Display& d, Rect area, SourcePixels source, const Rgb565* opaque, const uint8_t* alpha)
{
    if (!clipToBuffer(area, source))
        return;
    blendPreparedFast(alphaTarget(d, area, source, alpha), sourceRows(source), opaque + sourceOffset(source));
}

// The result of blendPixel at factor 255, computed ahead of the blend.
void prepareOpaquePixels(const Rgb565* pixels, Rgb565* opaque, size_t count)
{
    // At factor 255 every non-zero channel loses one step: no borrow crosses into the next channel.
    for (size_t i = 0; i < count; ++i) {
        const int p = pixels[i];
        opaque[i] = static_cast<Rgb565>(p - ((p & 0xF800) ? 0x0800 : 0) - ((p & 0x07E0) ? 0x0020 : 0)
                                        - ((p & 0x001F) ? 0x0001 : 0));
    }
}

void blitAlphaThreshold(Display& d, Rect area, SourcePixels source, const uint8_t* alpha, int threshold, uint8_t factor)
{
    if (!clipToBuffer(area, source))
        return;
    blendThresholdFast(alphaTarget(d, area, source, alpha), sourceRows(source), threshold, factor);
}

void blitShaded(Display& d, Rect area, const Rgb565* pixels, uint32_t factor)
{
    // The pixels are read as rows of the unclipped width.
    SourcePixels source{pixels, area.width};
    if (!clipToBuffer(area, source))
        return;
    shadeFast(bufferArea(d, area), sourceRows(source), factor);
}

void fillCoverage(Display& d, Rect area, const uint8_t* coverage, Rgb565 colour)
{
    const int stride = area.width;  // coverage rows keep their whole width where the rectangle is cut
    if (!clipCoverage(area))
        return;
    blendColourFast({bufferArea(d, area), coverage, stride}, colour);
}

void copyFullScreen(Display& d, const Rgb565* pixels)
{
    // The source must hold a whole buffer of kBufferBytes.
    std::memcpy(d.backBuffer.get(), pixels, kBufferBytes);
}

// Mask rows are read from the mask's own top-left corner with mask.width as stride, whatever the
// area's position; there is no clipping, and only bytes with coverage are written.
void stampMask(const Mask& mask, uint8_t* plane, int planeStride, Rect area, uint8_t value)
{
    for (int i = 0; i < area.height; ++i) {
        const uint8_t* in = mask.coverage.get() + i * mask.width;
        uint8_t* out = plane + (area.y + i) * planeStride + area.x;
        for (int j = 0; j < area.width; ++j) {
            if (in[j] != 0)
                out[j] = value;
        }
    }
}

void blitAlphaReference(Display& d, Rect area, SourcePixels source, const uint8_t* alpha)
{
    if (!clipToBuffer(area, source))
        return;
    Rgb565* out = target(d, area);
    int offset = sourceOffset(source);
    const Rgb565* in = source.pixels + offset;
    const uint8_t* a = alpha + offset;
    for (int i = 0; i < area.height; ++i, out += kBufferWidth, in += source.stride, a += source.stride) {
        // Each pixel depends only on itself, so going right to left gives the same result; alpha 0
        // leaves the pixel untouched.
        for (int j = area.width - 1; j >= 0; --j) {
            if (a[j] != 0)
                out[j] = blendPixel(in[j], out[j], a[j]);
        }
    }
}

void blitAlphaThresholdReference(Display& d, Rect area, SourcePixels source, const uint8_t* alpha, int threshold,
                                 uint8_t factor)
{
    if (!clipToBuffer(area, source))
        return;
    Rgb565* out = target(d, area);
    int offset = sourceOffset(source);
    const Rgb565* in = source.pixels + offset;
    const uint8_t* a = alpha + offset;
    for (int i = 0; i < area.height; ++i, out += kBufferWidth, in += source.stride, a += source.stride) {
        for (int j = area.width - 1; j >= 0; --j) {
            if (a[j] != 0)
                out[j] = blendPixel(in[j], out[j], a[j] > threshold ? factor : 0);
        }
    }
}

void fillCoverageReference(Display& d, Rect area, const uint8_t* coverage, Rgb565 colour)
{
    const int stride = area.width;
    if (!clipCoverage(area))
        return;
    Rgb565* out = target(d, area);
    const uint8_t* a = coverage;
    // Coverage advances by the unclipped width, so a cut at the right keeps the rows lined up.
    for (int i = 0; i < area.height; ++i, out += kBufferWidth, a += stride) {
        for (int j = area.width - 1; j >= 0; --j) {
            if (a[j] != 0)
                out[j] = blendPixel(colour, out[j], a[j]);
        }
    }
}
