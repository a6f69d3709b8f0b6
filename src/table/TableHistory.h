// Undo and redo on the table: each step keeps the arrangement before and after it.
#pragma once

#include <cstdint>
#include <vector>

#include "table/TablePuzzle.h"

// The parts of a puzzle that play changes.
struct TableArrangement {
    std::vector<uint32_t> groupOf;
    std::vector<TableGroup> groups;
    std::vector<uint32_t> stack;
};

struct TableHistory {
    std::vector<TableArrangement> steps;  // steps[0] is the oldest arrangement kept
    uint32_t current = 0;                 // the arrangement on the table
};

constexpr uint32_t kTableHistorySteps = 500;

TableArrangement arrangementOf(const TablePuzzle& puzzle);
void beginHistory(TableHistory& history, const TablePuzzle& puzzle);
// After a move, turn or join: forgets the steps undone, keeps at most kTableHistorySteps. When only the
// stack changed (a group picked and let go in place) no step is made: the current one takes the new order.
void noteStep(TableHistory& history, const TablePuzzle& puzzle);
bool undoStep(TableHistory& history, TablePuzzle& puzzle);
bool redoStep(TableHistory& history, TablePuzzle& puzzle);
