// Blend speed: the plain and fast blitAlpha against pixman and a frame copy, and the keyed copy of a whole
// screen.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "gfx/Blit.h"
#include "gfx/Display.h"

namespace {

// A piece shape: a body with a round tab or blank on each side, its edges sampled 4 x 4 times, so the
// rim holds values between 0 and 255 as a figure mask's does.
std::vector<uint8_t> pieceMask(int width, int height, uint32_t seed)
{
    std::vector<uint8_t> mask(width * height);
    float marginX = width * 0.16f;
    float marginY = height * 0.16f;
    // The knob centres sit one margin in from each edge, and the radius is 0.95 of the smaller
    // margin, so every circle stays inside the block. For 40 x 50 the margins are 6.4 and 8 and
    // the radius is 6.08, so the top knob at y = 8 reaches down to y = 1.92.
    float radius = std::min(marginX, marginY) * 0.95f;
    struct Knob {
        float x, y;
        bool tab;
    };
    // Each bit of the seed makes one side a tab (set) or a blank (clear). Seed 5 gives tabs on the
    // top and left sides and blanks on the bottom and right.
    const Knob knobs[4] = {
        {width * 0.5f, marginY, (seed & 1) != 0},
        {width * 0.5f, height - marginY, (seed & 2) != 0},
        {marginX, height * 0.5f, (seed & 4) != 0},
        {width - marginX, height * 0.5f, (seed & 8) != 0},
    };
    for (int i = 0; i < height; ++i) {
        for (int j = 0; j < width; ++j) {
            const int samples = 4;
            int inside = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    float px = j + (sx + 0.5f) / samples;
                    float py = i + (sy + 0.5f) / samples;
                    // A sample starts out inside when it falls in the body rectangle. A knob
                    // circle then overrides that: a tab turns the sample on, and a blank cuts it
                    // out.
                    bool in = px >= marginX && px < width - marginX && py >= marginY && py < height - marginY;
                    for (const Knob& k : knobs) {
                        float dx = px - k.x;
                        float dy = py - k.y;
                        if (dx * dx + dy * dy < radius * radius)
                            in = k.tab;
                    }
                    inside += in;
                }
            }
            // The 16 samples scale to 0..255. For example, 8 samples inside gives 8 * 255 / 16 =
            // 127, and all 16 give 255.
            mask[i * width + j] = static_cast<uint8_t>(inside * 255 / (samples * samples));
        }
    }
    return mask;
}

struct Size {
    int width, height;
};

const Size kSizes[] = {{40, 50}, {120, 160}, {480, 640}};

std::string sizeName(Size s)
{
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// Where a piece of this size is drawn: in the middle of the buffer, whole.
int placeX(Size s)
{
    // Integer halving puts the piece in the middle; for an odd difference it sits one pixel nearer
    // the left or top.
    return (kBufferWidth - s.width) / 2;
}

int placeY(Size s)
{
    return (kBufferHeight - s.height) / 2;
}

void frameCopy(benchmark::State& state)
{
    std::vector<Rgb565> from = randomPixels(kBufferPixels, 1);
    std::vector<Rgb565> to(kBufferPixels);
    for (auto _ : state) {
        // ClobberMemory makes the copy count as observed, so the loop cannot be dropped as dead
        // work.
        std::memcpy(to.data(), from.data(), kBufferBytes);
        benchmark::ClobberMemory();
    }
    // Bytes rather than items, so this entry reports bandwidth, a ceiling against which the blends
    // can be read.
    state.SetBytesProcessed(state.iterations() * kBufferBytes);
}

using BlitAlphaFunction = void (*)(Display&, Rect, SourcePixels, const uint8_t*);

void blitAlphaOnce(benchmark::State& state, Size s, BlitAlphaFunction blit)
{
    Canvas canvas;
    std::vector<Rgb565> pixels = randomPixels(s.width * s.height, 2);
    std::vector<uint8_t> mask = pieceMask(s.width, s.height, 5);
    for (auto _ : state) {
        // The same source is blended onto the same spot on every iteration. The canvas keeps
        // piling up results, and nothing checks them.
        blit(canvas.display, {placeX(s), placeY(s), s.width, s.height}, {pixels.data(), s.width}, mask.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * s.width * s.height);
}

using BlitKeyedFunction = void (*)(Display&, Rect, SourcePixels);

// A whole-screen picture with the key colour in a quarter of it, as the menus draw their backgrounds.
void blitKeyedScreen(benchmark::State& state, BlitKeyedFunction blit)
{
    Canvas canvas;
    std::vector<Rgb565> pixels = randomPixels(kBufferPixels, 3);
    // Every fourth pixel is set to 0, the key colour by this function's comment, so the keyed copy
    // meets a mix of skipped and copied pixels.
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        pixels[i] = 0;
    for (auto _ : state) {
        blit(canvas.display, {0, 0, kBufferWidth, kBufferHeight}, {pixels.data(), kBufferWidth});
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBufferPixels);
}

// As the game draws a piece: opaque pixels made once, beside the pixels.
void blitAlphaPreparedOnce(benchmark::State& state, Size s)
{
    Canvas canvas;
    std::vector<Rgb565> pixels = randomPixels(s.width * s.height, 2);
    std::vector<Rgb565> opaque(pixels.size());
    // The opaque pixels are made before the loop, so only the blend itself is timed, as in the
    // game.
    prepareOpaquePixels(pixels.data(), opaque.data(), pixels.size());
    std::vector<uint8_t> mask = pieceMask(s.width, s.height, 5);
    for (auto _ : state) {
        blitAlphaPrepared(canvas.display, {placeX(s), placeY(s), s.width, s.height}, {pixels.data(), s.width},
                          opaque.data(), mask.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * s.width * s.height);
}

void pixmanOver(benchmark::State& state, Size s)
{
    Canvas canvas;
    std::vector<Rgb565> pixels = randomPixels(s.width * s.height, 2);
    std::vector<uint8_t> mask = pieceMask(s.width, s.height, 5);
    // Strides are in bytes: 2 per Rgb565 pixel, and 1 per pixel of the a8 mask. The images wrap
    // the vectors' memory without copying it.
    pixman_image_t* source = pixman_image_create_bits(PIXMAN_r5g6b5, s.width, s.height,
                                                      reinterpret_cast<uint32_t*>(pixels.data()), s.width * 2);
    pixman_image_t* alpha =
        pixman_image_create_bits(PIXMAN_a8, s.width, s.height, reinterpret_cast<uint32_t*>(mask.data()), s.width);
    pixman_image_t* target =
        pixman_image_create_bits(PIXMAN_r5g6b5, kBufferWidth, kBufferHeight,
                                 reinterpret_cast<uint32_t*>(canvas.display.backBuffer.get()), kBufferWidth * 2);
    for (auto _ : state) {
        // The source and mask origins are 0, 0, and the destination is the same centred spot the
        // other variants use. Every size in kSizes fits the int16 and uint16 casts.
        pixman_image_composite(PIXMAN_OP_OVER, source, alpha, target, 0, 0, 0, 0, static_cast<int16_t>(placeX(s)),
                               static_cast<int16_t>(placeY(s)), static_cast<uint16_t>(s.width),
                               static_cast<uint16_t>(s.height));
        benchmark::ClobberMemory();
    }
    // The images are released before the vectors and canvas they point into go out of scope.
    pixman_image_unref(target);
    pixman_image_unref(alpha);
    pixman_image_unref(source);
    state.SetItemsProcessed(state.iterations() * s.width * s.height);
}

// Names pair as Operation/variant/size.
const bool kRegistered = [] {
    // The lambda runs during static initialisation, so all benchmarks are registered before the
    // benchmark main runs.
    registerLeast("FrameCopy/memcpy/480x640", frameCopy);
    for (Size s : kSizes) {
        // All four variants use the same seeds (2 for the pixels, 5 for the mask), so they draw
        // identical input and their figures compare directly.
        registerLeast("BlitAlpha/reference/" + sizeName(s), blitAlphaOnce, s, blitAlphaReference);
        registerLeast("BlitAlpha/fast/" + sizeName(s), blitAlphaOnce, s, blitAlpha);
        registerLeast("BlitAlpha/prepared/" + sizeName(s), blitAlphaPreparedOnce, s);
        registerLeast("BlitAlpha/pixman/" + sizeName(s), pixmanOver, s);
    }
    registerLeast("BlitKeyed/reference/480x640", blitKeyedScreen, blitKeyedReference);
    registerLeast("BlitKeyed/fast/480x640", blitKeyedScreen, blitKeyed);
    return true;
}();

}  // namespace
