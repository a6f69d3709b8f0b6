// Undo: the time one undo takes on a 16 x 16 puzzle, and what 500 steps of one hold on the heap.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "BenchSupport.h"
#include "game/Board.h"
#include "game/BoardHistory.h"
#include "game/NewPuzzle.h"
#include "game/Play.h"

namespace {

// A classic 16 x 16 puzzle of a preset picture with its pieces turned, as PLAY makes it.
bool setUpBoard(Board& board)
{
    static BenchPlatform headless;
    setPlatform(&headless);
    initBoard(board);
    return newPuzzle(board, "house1.bmp", kStyleClassic, 1, 0, 16, 16);
}

// A point where the group's first member has its mask set.
void pointOn(const Piece& head, int32_t& x, int32_t& y)
{
    for (uint32_t k = 0; k < static_cast<uint32_t>(head.width) * head.height; ++k) {
        if (head.mask[k]) {
            x = static_cast<int32_t>(head.place.x) + static_cast<int32_t>(k % head.width);
            y = static_cast<int32_t>(head.place.y) + static_cast<int32_t>(k / head.width);
            return;
        }
    }
}

// One hold of the topmost group: picked, turned when asked, moved by (dx, dy) and let go.
void hold(Board& board, BoardHistory& history, bool turn, int32_t dx, int32_t dy)
{
    int32_t x = 0;
    int32_t y = 0;
    pointOn(*board.drawOrder[board.pieceCount - 1], x, y);
    beginHold(history, board);
    pickGroup(board, x, y);
    if (turn)
        turnHeldGroup(board);
    dragGroup(board, x + dx, y + dy);
    releaseGroup(board);
    endHold(history, board);
}

// One undo of a hold that turned and moved a piece: its blocks turned back, its fields and the draw order put
// back. Only the undo is timed; a redo makes the step again between undos.
void undoBench(benchmark::State& state)
{
    Board board;
    if (!setUpBoard(board)) {
        state.SkipWithError("the preset picture is missing");
        return;
    }
    BoardHistory history;
    hold(board, history, true, 40, 30);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        undoStep(history, board);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        redoStep(history, board);
    }
    destroyBoard(board);
}

// 500 holds, each turning and moving one piece, or moving the whole board joined into one group; the
// counter is the heap the history holds.
void historyBench(benchmark::State& state, bool wholeBoard)
{
    Board board;
    if (!setUpBoard(board)) {
        state.SkipWithError("the preset picture is missing");
        return;
    }
    if (wholeBoard) {
        for (uint32_t i = 1; i < board.pieceCount; ++i)
            joinGroups(board.pieces[0], board.pieces[i], board.pieces.get(), board.pieceCount);
        for (uint32_t place = 0; place < board.pieceCount; ++place)
            board.drawOrder[place] = &board.pieces[place];
    }
    BoardHistory history;
    for (auto _ : state) {
        clearHistory(history);
        // Back and forth, so that the board stays where it is from one round to the next.
        for (int step = 0; step < 500; ++step)
            hold(board, history, !wholeBoard, step % 2 ? 6 : -6, step % 2 ? 6 : -6);
    }
    state.counters["steps"] = static_cast<double>(history.undo.size());
    state.counters["bytes"] = static_cast<double>(historyBytes(history));
    destroyBoard(board);
}

const bool registered = [] {
    benchmark::RegisterBenchmark("Undo/16x16", undoBench)->UseManualTime()->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("UndoHistory/16x16/500-piece-turns", historyBench, false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("UndoHistory/16x16/500-whole-board-moves", historyBench, true)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
