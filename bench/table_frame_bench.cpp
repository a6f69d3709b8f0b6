// Table frames at the window's own resolution: a drag step, a whole frame and a wheel notch's frame of 1,000
// pieces of a 4000 x 3000 picture in a 2560 x 1440 window showing the whole table, against a frame copy.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "BenchSupport.h"
#include "support/TableFixture.h"
#include "table/TableDraw.h"

namespace {

constexpr int32_t kWindowWidth = 2560;
constexpr int32_t kWindowHeight = 1440;

struct Table {
    TableFixture fixture = makeTableFixture(4000, 3000, 37, 27, -1, 1);
    TablePictures pictures = makeTablePictures(fixture.picture);
    Camera fit;
    Table()
    {
        const TableBounds& t = fixture.puzzle.table;
        fit.windowWidth = kWindowWidth;
        fit.windowHeight = kWindowHeight;
        fit.scale = std::min(kWindowWidth / (t.right - t.left), kWindowHeight / (t.bottom - t.top));
        fit.left = (t.left + t.right) / 2 - kWindowWidth / 2.0 / fit.scale;
        fit.top = (t.top + t.bottom) / 2 - kWindowHeight / 2.0 / fit.scale;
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
        drawTable(canvas, t.fixture.puzzle, t.fixture.art, t.pictures, t.fit, TableLook{});
        benchmark::DoNotOptimize(canvas.frame.pixels.get());
    }
}

// The top piece moves back and forth a few window pixels, as under the player's mouse.
void dragStep(benchmark::State& state)
{
    Table& t = table();
    TablePuzzle puzzle = t.fixture.puzzle;
    TableCanvas canvas;
    drawTable(canvas, puzzle, t.fixture.art, t.pictures, t.fit, TableLook{});
    const uint32_t held = puzzle.stack.back();
    drawHeldGroup(canvas, puzzle, t.fixture.art, t.fit, held);
    int32_t step = 12;
    for (auto _ : state) {
        puzzle.groups[held].originX += step;
        puzzle.groups[held].originY += step / 2;
        step = -step;
        drawHeldGroup(canvas, puzzle, t.fixture.art, t.fit, held);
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
        drawTable(canvas, t.fixture.puzzle, t.fixture.art, t.pictures, zoomed, TableLook{});
        benchmark::DoNotOptimize(canvas.frame.pixels.get());
    }
}

const bool kRegistered = [] {
    registerLeast("FrameCopy/memcpy/2560x1440", frameCopy);
    registerLeast("TableFrame/drag/1000@2560x1440", dragStep);
    registerLeast("TableFrame/full/1000@2560x1440", fullFrame);
    registerLeast("TableFrame/zoom/1000@2560x1440", zoomFrame);
    return true;
}();

}  // namespace
