// Cutting speed: new puzzles of every style and the intro's cut of the screen, with the fast and the
// reference interior fill.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchSupport.h"
#include "game/Board.h"
#include "game/NewPuzzle.h"
#include "game/Piece.h"
#include "game/PieceCut.h"
#include "geometry/CutLayout.h"
#include "gfx/Display.h"

namespace {

// A preset picture of 480 x 640 after its turn.
const char* const kPreset = "house1.bmp";

// The display and the figure table, as the game has them when PLAY is tapped, and a heap that has held
// puzzles before, so no benchmark pays for growing it first.
void setUpGame()
{
    static BenchPlatform headless;
    static bool ready = false;
    if (ready)
        return;
    setPlatform(&headless);
    openDisplay(display);
    loadFigureTable(figureTable);
    Board board;
    initBoard(board);
    for (uint8_t style : {kStyleRectangular, kStyleClassic, kStyleCurly, kStyleFancy}) {
        for (uint32_t grid : {3u, 16u})
            newPuzzle(board, kPreset, style, 0, 0, grid, grid);
    }
    destroyBoard(board);
    ready = true;
}

struct Fill {
    const char* name;
    InteriorFill fill;
};
const Fill kFills[] = {{"fast", fillMaskInterior}, {"reference", fillMaskInteriorReference}};

void newPuzzleBench(benchmark::State& state, uint8_t style, uint32_t columns, uint32_t rows, InteriorFill fill)
{
    setUpGame();
    Board board;
    initBoard(board);
    SetupHooks hooks;
    hooks.fill = fill;
    for (auto _ : state) {
        if (!newPuzzle(board, kPreset, style, 0, 0, columns, rows, hooks))
            state.SkipWithError("the preset picture or the figure masks are missing");
        benchmark::DoNotOptimize(board.pieces.get());
    }
    state.counters["pieces"] = board.pieceCount;
    destroyBoard(board);
}

// prepareIntro's cut: a curly 3 x 4 layout of the back buffer, twelve masks and clipped pixel blocks.
void introCutBench(benchmark::State& state, InteriorFill fill)
{
    setUpGame();
    CutLayout layout;
    initCutLayout(layout);
    layout.pictureWidth = kBufferWidth;
    layout.pictureHeight = kBufferHeight;
    Piece pieces[12];
    for (auto _ : state) {
        generateCurlyCut(layout, 3, 4);
        for (uint32_t p = 0; p < 12; ++p) {
            shapePiece(pieces[p], layout.pointsPerPiece, pieceOutline(layout, p), fill);
            cutPiecePixelsClipped(pieces[p], display.backBuffer.get(), 2 * kBufferWidth, kBufferHeight);
        }
        benchmark::DoNotOptimize(pieces[11].mask.get());
        for (Piece& piece : pieces)
            destroyPiece(piece);
    }
}

const bool registered = [] {
    struct Style {
        const char* name;
        uint8_t code;
    };
    const Style styles[] = {{"rectangular", kStyleRectangular}, {"classic", kStyleClassic}, {"curly", kStyleCurly}};
    const uint32_t grids[] = {3, 10, 16};
    for (const Fill& fill : kFills) {
        for (const Style& style : styles) {
            for (uint32_t grid : grids) {
                const std::string name = std::string("NewPuzzle/") + fill.name + "/" + style.name + "-"
                                         + std::to_string(grid) + "x" + std::to_string(grid);
                benchmark::RegisterBenchmark(name.c_str(), newPuzzleBench, style.code, grid, grid, fill.fill)
                    ->Unit(benchmark::kMillisecond);
            }
        }
        // The figures have masks of their own: both variants run the same code.
        benchmark::RegisterBenchmark((std::string("NewPuzzle/") + fill.name + "/fancy").c_str(), newPuzzleBench,
                                     kStyleFancy, 0, 0, fill.fill)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("IntroCut/") + fill.name + "/3x4").c_str(), introCutBench, fill.fill)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
