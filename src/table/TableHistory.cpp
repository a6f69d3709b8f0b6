// Undo and redo on the table: whole arrangements kept before and after every step.
#include "table/TableHistory.h"

#include <utility>

namespace {

bool sameGroups(const std::vector<TableGroup>& a, const std::vector<TableGroup>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t g = 0; g < a.size(); ++g) {
        if (a[g].originX != b[g].originX || a[g].originY != b[g].originY || a[g].rotation != b[g].rotation
            || a[g].pieces != b[g].pieces)
            return false;
    }
    return true;
}

void putBack(TablePuzzle& puzzle, const TableArrangement& arrangement)
{
    puzzle.groupOf = arrangement.groupOf;
    puzzle.groups = arrangement.groups;
    puzzle.stack = arrangement.stack;
}

}  // namespace

TableArrangement arrangementOf(const TablePuzzle& puzzle)
{
    return {puzzle.groupOf, puzzle.groups, puzzle.stack};
}

void beginHistory(TableHistory& history, const TablePuzzle& puzzle)
{
    history.steps.clear();
    history.steps.push_back(arrangementOf(puzzle));
    history.current = 0;
}

void noteStep(TableHistory& history, const TablePuzzle& puzzle)
{
    if (history.steps.empty()) {
        beginHistory(history, puzzle);
        return;
    }
    TableArrangement& now = history.steps[history.current];
    // A pick that moved nothing only raised a group: the arrangement on hand ends with the new order, so
    // undoing and redoing come back to the table as it is.
    if (now.groupOf == puzzle.groupOf && sameGroups(now.groups, puzzle.groups)) {
        now.stack = puzzle.stack;
        return;
    }
    history.steps.resize(history.current + 1);
    history.steps.push_back(arrangementOf(puzzle));
    if (history.steps.size() > kTableHistorySteps + 1)
        history.steps.erase(history.steps.begin());
    history.current = static_cast<uint32_t>(history.steps.size() - 1);
}

bool undoStep(TableHistory& history, TablePuzzle& puzzle)
{
    if (history.current == 0 || history.current >= history.steps.size())
        return false;
    --history.current;
    putBack(puzzle, history.steps[history.current]);
    return true;
}

bool redoStep(TableHistory& history, TablePuzzle& puzzle)
{
    if (history.current + 1 >= history.steps.size())
        return false;
    ++history.current;
    putBack(puzzle, history.steps[history.current]);
    return true;
}
