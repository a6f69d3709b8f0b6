// What the benchmarks share: the headless platform on the built program folder, random pixels and a back
// buffer of them to draw into, and the least of several repetitions as a figure.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "gfx/Display.h"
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
