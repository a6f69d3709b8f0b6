// Cutting a large puzzle: every piece's coverage, bevelled art and zoom levels from a photo-sized picture,
// with the process's peak resident memory as a counter.
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "table/LargeCut.h"

namespace {

// A picture with a photo's mix of smooth shading and fine grain.
FullPicture photoLike(uint32_t width, uint32_t height)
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

// VmHWM of /proc/self/status: the most memory the process has held at once, in megabytes.
double peakResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes / 1024;
        }
    }
    return 0;
}

void largeCutBench(benchmark::State& state, LargeStyle style, uint32_t pieces, uint32_t width, uint32_t height)
{
    const FullPicture picture = photoLike(width, height);
    const LargeGrid grid = chooseLargeGrid(pieces, width, height);
    for (auto _ : state) {
        std::vector<PieceArt> art = cutLargePieces(picture, grid, style, 2024);
        benchmark::DoNotOptimize(art.data());
    }
    state.counters["pieces"] = grid.columns * grid.rows;
    state.counters["peakMB"] = peakResidentMegabytes();
}

const bool registered = [] {
    struct Case {
        const char* name;
        LargeStyle style;
        uint32_t pieces, width, height;
    };
    const Case cases[] = {
        {"LargeCut/classic/1000", LargeStyle::Classic, 1000, 4000, 3000},
        {"LargeCut/curly/2000", LargeStyle::Curly, 2000, 4000, 3000},
        {"LargeCut/rectangular/300", LargeStyle::Rectangular, 300, 4000, 3000},
        // The largest picture at the most pieces, for the memory it takes.
        {"LargeCut/classic/2000/6000x4000", LargeStyle::Classic, 2000, 6000, 4000},
        {"LargeCut/curly/2000/6000x4000", LargeStyle::Curly, 2000, 6000, 4000},
    };
    for (const Case& c : cases) {
        // The cut runs on two threads: the CPU time is both threads'.
        benchmark::RegisterBenchmark(c.name, largeCutBench, c.style, c.pieces, c.width, c.height)
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime()
            ->UseRealTime();
    }
    return true;
}();

}  // namespace
