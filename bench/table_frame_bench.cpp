// Table frames at the window's own resolution: a drag step, a whole frame and a wheel notch's frame of 1,000
// pieces of a 4000 x 3000 picture in a 2560 x 1440 window showing the whole table, against a frame copy; and the
// time and memory of the faint picture and preview made from the largest picture a large puzzle keeps.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "BenchSupport.h"
#include "ChildCost.h"
#include "table/LargeCut.h"
#include "table/TableDraw.h"
#include "table/TablePuzzle.h"

namespace {

constexpr int32_t kWindowWidth = 2560;
constexpr int32_t kWindowHeight = 1440;

// A new puzzle as the game makes one: the real cut of a photo-sized picture, scattered, the whole table in view.
struct Table {
    FullPicture picture = photoLike(4000, 3000);
    std::vector<PieceArt> art = cutLargePieces(picture, chooseLargeGrid(1000, 4000, 3000), LargeStyle::Classic, 7);
    TablePuzzle puzzle;
    TablePictures pictures = makeTablePictures(picture);
    Camera fit{.windowWidth = kWindowWidth, .windowHeight = kWindowHeight};
    Table()
    {
        std::vector<int32_t> homeX, homeY;
        std::vector<uint32_t> blockWidth, blockHeight;
        for (const PieceArt& a : art) {
            homeX.push_back(a.homeX);
            homeY.push_back(a.homeY);
            blockWidth.push_back(a.levels.front().width);
            blockHeight.push_back(a.levels.front().height);
        }
        puzzle = scatterTablePuzzle("photo.jpg", 1000, chooseLargeGrid(1000, 4000, 3000), LargeStyle::Classic, true, 7,
                                    4000, 3000, homeX, homeY, blockWidth, blockHeight);
        fitTable(fit, puzzle.table);
    }
};

Table& table()
{
    static Table shared;
    return shared;
}

void frameCopy(benchmark::State& state)
{
    const size_t pixels = static_cast<size_t>(kWindowWidth) * kWindowHeight;
    auto from = std::make_unique<uint32_t[]>(pixels);
    auto to = std::make_unique<uint32_t[]>(pixels);
    std::memset(from.get(), 0x5A, pixels * 4);
    std::memset(to.get(), 0, pixels * 4);
    for (auto _ : state) {
        std::memcpy(to.get(), from.get(), pixels * 4);
        benchmark::DoNotOptimize(to.get());
        benchmark::ClobberMemory();
    }
}

void fullFrame(benchmark::State& state)
{
    Table& t = table();
    TableCanvas canvas;
    for (auto _ : state) {
        drawTable(canvas, t.puzzle, t.art, t.pictures, t.fit, TableLook{});
        benchmark::DoNotOptimize(canvas.frame.pixels.get());
    }
}

// The top piece moves back and forth a few window pixels, as under the player's mouse.
void dragStep(benchmark::State& state)
{
    Table& t = table();
    TablePuzzle puzzle = t.puzzle;
    TableCanvas canvas;
    drawTable(canvas, puzzle, t.art, t.pictures, t.fit, TableLook{});
    const uint32_t held = puzzle.stack.back();
    drawHeldGroup(canvas, puzzle, t.art, t.fit, held);
    int32_t step = 12;
    for (auto _ : state) {
        puzzle.groups[held].originX += step;
        puzzle.groups[held].originY += step / 2;
        step = -step;
        drawHeldGroup(canvas, puzzle, t.art, t.fit, held);
        benchmark::DoNotOptimize(canvas.frame.pixels.get());
    }
}

// One notch of the wheel in about the window's centre.
void zoomFrame(benchmark::State& state)
{
    Table& t = table();
    Camera zoomed = t.fit;
    zoomed.scale = t.fit.scale * std::pow(2.0, 0.25);
    zoomed.left = t.fit.left + kWindowWidth / 2.0 * (1 / t.fit.scale - 1 / zoomed.scale);
    zoomed.top = t.fit.top + kWindowHeight / 2.0 * (1 / t.fit.scale - 1 / zoomed.scale);
    TableCanvas canvas;
    for (auto _ : state) {
        drawTable(canvas, t.puzzle, t.art, t.pictures, zoomed, TableLook{});
        benchmark::DoNotOptimize(canvas.frame.pixels.get());
    }
}

// `peakMB` is the memory taken beyond the picture itself, at the most.
void tablePictures(benchmark::State& state)
{
    static const FullPicture picture = photoLike(8192, 6144);
    ChildCost cost;
    for (auto _ : state) {
        cost = costInChild([] { return makeTablePictures(picture).faint.width != 0; });
        state.SetIterationTime(cost.seconds);
    }
    state.counters["peakMB"] = cost.peakMegabytes;
}

const bool kRegistered = [] {
    registerLeast("FrameCopy/memcpy/2560x1440", frameCopy);
    registerLeast("TableFrame/drag/1000@2560x1440", dragStep);
    registerLeast("TableFrame/full/1000@2560x1440", fullFrame);
    registerLeast("TableFrame/zoom/1000@2560x1440", zoomFrame);
    benchmark::RegisterBenchmark("TablePictures/8192x6144", tablePictures)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
