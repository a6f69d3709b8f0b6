// Cutting a large puzzle: every piece's coverage, bevelled art and zoom levels from a photo-sized picture,
// with the process's peak resident memory as a counter.
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "table/LargeCut.h"

namespace {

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
