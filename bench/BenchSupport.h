// What the benchmarks share: the headless platform on the built program folder, random pixels, a photo-like
// picture, a back buffer to draw into, and the least of several repetitions as a figure.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "gfx/Display.h"
#include "gfx/FullPicture.h"
#include "platform/HeadlessPlatform.h"

// The headless platform, reading the shipped files from the built program folder.
class BenchPlatform : public HeadlessPlatform {
public:
    std::string executablePath() override { return std::string(KESTRELON_GAME_DIR) + "/kestrelon"; }
};

inline std::vector<Rgb565> randomPixels(int count, uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<Rgb565> pixels(count);
    for (Rgb565& p : pixels)
        p = static_cast<Rgb565>(random());
    return pixels;
}

// A picture with a photo's mix of smooth shading and fine grain.
inline FullPicture photoLike(uint32_t width, uint32_t height)
{
    FullPicture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels = std::make_unique<uint32_t[]>(size_t(width) * height);
    std::mt19937 random(17);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const double u = double(x) / width, v = double(y) / height;
            const auto grain = static_cast<int>(random() % 24);
            const auto r = static_cast<uint32_t>(110 + 90 * std::sin(6 * u + 2 * v) + grain);
            const auto g = static_cast<uint32_t>(120 + 80 * std::cos(4 * v - 3 * u) + grain);
            const auto b = static_cast<uint32_t>(100 + 70 * std::sin(9 * u * v) + grain);
            picture.pixels[size_t(y) * width + x] = 0xFF000000u | r << 16 | g << 8 | b;
        }
    }
    return picture;
}

struct Canvas {
    Display display;
    Canvas()
    {
        display.backBuffer.reset(new Rgb565[kBufferPixels]);
        std::vector<Rgb565> background = randomPixels(kBufferPixels, 7);
        std::copy(background.begin(), background.end(), display.backBuffer.get());
    }
};

// On a busy machine the least of several repetitions (--benchmark_repetitions) is the fairest figure.
inline double least(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

// Registers a benchmark that reports the least of its repetitions beside the mean.
template <class... Args>
void registerLeast(const std::string& name, Args&&... args)
{
    benchmark::RegisterBenchmark(name.c_str(), std::forward<Args>(args)...)->ComputeStatistics("min", least);
}
