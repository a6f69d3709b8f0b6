// Fuzz target: a saved large puzzle's bytes. A file that parses writes back to the same bytes, and a short
// play on cell blocks (every group let go where it lies, then at home) keeps it whole and writable.
#include <cstdlib>
#include <string_view>

#include "support/TableBlocks.h"
#include "table/GroupTransform.h"
#include "table/LargeSave.h"

namespace {

bool coversBlock(const void*, uint32_t, int32_t, int32_t)
{
    return true;
}

void expectParses(const TablePuzzle& puzzle)
{
    if (!parseLargeSave(encodeLargeSave({puzzle})))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::optional<LargeSave> parsed = parseLargeSave(bytes);
    if (!parsed)
        return 0;
    if (encodeLargeSave(*parsed) != bytes)
        std::abort();
    TablePuzzle& puzzle = parsed->puzzle;
    // Cells narrower than a pixel have no blocks to play with.
    if (puzzle.pictureWidth < puzzle.grid.columns || puzzle.pictureHeight < puzzle.grid.rows)
        return 0;
    const TableBlocks blocks = cellBlocks(puzzle.grid, puzzle.pictureWidth, puzzle.pictureHeight, 2);
    puzzle.homeX = blocks.homeX;
    puzzle.homeY = blocks.homeY;
    puzzle.blockWidth = blocks.blockWidth;
    puzzle.blockHeight = blocks.blockHeight;
    const uint32_t groups = groupsLeft(puzzle);
    for (uint32_t g = 0; g < groupsLeft(puzzle); ++g) {
        // Some group lies over the corner of any block.
        const uint32_t piece = puzzle.groups[g].pieces.front();
        const PixelRect block = tableRectOf(
            puzzle.groups[g], {puzzle.homeX[piece], puzzle.homeY[piece], static_cast<int32_t>(puzzle.blockWidth[piece]),
                               static_cast<int32_t>(puzzle.blockHeight[piece])});
        if (groupAt(puzzle, block.x, block.y, coversBlock, nullptr, nullptr) < 0)
            std::abort();
        dropGroup(puzzle, g);
    }
    if (groupsLeft(puzzle) > groups)
        std::abort();
    expectParses(puzzle);
    while (!puzzleSolved(puzzle)) {
        const uint32_t g = puzzle.stack.front();
        const uint32_t before = groupsLeft(puzzle);
        while (puzzle.groups[g].rotation != 0)
            turnGroup(puzzle, g, 0, 0);
        moveGroup(puzzle, g, -puzzle.groups[g].originX, -puzzle.groups[g].originY);
        raiseGroup(puzzle, g);
        // Every group at home joins a neighbour at home, so each drop but the first leaves fewer groups.
        const DropResult result = dropGroup(puzzle, g);
        if (result.joins != before - groupsLeft(puzzle))
            std::abort();
    }
    expectParses(puzzle);
    return 0;
}
