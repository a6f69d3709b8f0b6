// A large puzzle's play: scattering the pieces, picking, moving, turning and joining groups on the table.
#include "table/TablePuzzle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "table/GroupTransform.h"

namespace {

// The scatter's own generator (splitmix64), so the same seed lays out the same table on every machine.
struct TableRandom {
    uint64_t state;
    uint64_t next()
    {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. bound - 1.
    uint32_t below(uint32_t bound) { return static_cast<uint32_t>(next() % bound); }
};

template <typename T>
void shuffle(TableRandom& random, std::vector<T>& items)
{
    for (size_t i = items.size(); i > 1; --i)
        std::swap(items[i - 1], items[random.below(static_cast<uint32_t>(i))]);
}

// The piece's home block as a rectangle in picture pixels at rotation 0; the scatter, the pick and
// the bounds all start from it.
PixelRect blockOf(const TablePuzzle& puzzle, uint32_t piece)
{
    return {puzzle.homeX[piece], puzzle.homeY[piece], static_cast<int32_t>(puzzle.blockWidth[piece]),
            static_cast<int32_t>(puzzle.blockHeight[piece])};
}

// The slots pieces are scattered to: the cells of a band `rings` cells wide around the assembly place, which
// it keeps clear of by `gap` on every side.
struct Scatter {
    // The side of each square slot, in table pixels; every piece's block, turned or not, fits
    // inside one.
    int32_t cell = 0;
    int32_t margin = 0;  // the table reaches this far past the picture on every side
    // Top-left corners of the slots in table coordinates, where the picture's (0, 0) is the
    // assembly place.
    std::vector<PixelPoint> slots;
};

// Cells of `cell` filling `columns` x `rows` from (left, top).
void addCells(std::vector<PixelPoint>& slots, int32_t left, int32_t top, int32_t columns, int32_t rows, int32_t cell)
{
    // Row by row, left to right, so the slots of one band come out in reading order before the
    // shuffle mixes them.
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < columns; ++column)
            slots.push_back({left + column * cell, top + row * cell});
    }
}

// Above and below, the bands run the table's whole width; beside the picture, they fill the height between.
// Each band's cells are centred along it.
std::vector<PixelPoint> ringSlots(int32_t width, int32_t height, int32_t cell, int32_t gap, int32_t rings)
{
    // Example: width 1000, height 800, cell 130, gap 65, one ring: margin 195, across 1390 / 130 =
    // 10 cells starting at -195 + 45 = -150, beside 930 / 130 = 7 cells starting at -65 + 10 =
    // -55, so 10 + 7 + 7 + 10 = 34 slots.
    const int32_t margin = gap + rings * cell;
    const int32_t across = (width + 2 * margin) / cell;
    const int32_t acrossLeft = -margin + (width + 2 * margin - across * cell) / 2;
    // The top band ends at -gap and the bottom band starts at height + gap, so the side bands only
    // fill the height between them and no cell is counted twice.
    const int32_t beside = (height + 2 * gap) / cell;
    const int32_t besideTop = -gap + (height + 2 * gap - beside * cell) / 2;
    std::vector<PixelPoint> slots;
    addCells(slots, acrossLeft, -margin, across, rings, cell);
    addCells(slots, -margin, besideTop, rings, beside, cell);
    // The right band starts `gap` past the picture, as the left band ends `gap` before it.
    addCells(slots, width + gap, besideTop, rings, beside, cell);
    addCells(slots, acrossLeft, height + gap, across, rings, cell);
    return slots;
}

// The narrowest ring of whole cells with room for every piece and an eighth more.
Scatter planScatter(int32_t width, int32_t height, int32_t largestSide, uint32_t pieces)
{
    Scatter scatter;
    // The rounded-up 13/10 of the largest block side, e.g. 100 gives (1300 + 9) / 10 = 130. A
    // quarter turn only swaps width and height, so every turned block fits a cell; the max keeps
    // the cell at least 1.
    scatter.cell = std::max(1, (largestSide * 13 + 9) / 10);
    const int32_t gap = scatter.cell / 2;
    // An eighth more than the pieces, e.g. 1000 pieces want 1125 slots, so the shuffle leaves some
    // cells empty.
    const size_t wanted = pieces + pieces / 8;
    for (int32_t rings = 1;; ++rings) {
        // The margin is set on every round, so the returned margin always matches the ring count
        // the returned slots were laid out with.
        scatter.margin = gap + rings * scatter.cell;
        scatter.slots = ringSlots(width, height, scatter.cell, gap, rings);
        if (scatter.slots.size() >= wanted)
            return scatter;
    }
}

// Grid neighbours of a piece: left, right, above, below.
uint32_t gridNeighbours(const LargeGrid& grid, uint32_t piece, uint32_t (&out)[4])
{
    // Piece indexes run row by row: piece = row * columns + column. The order filled is left,
    // right, above, below, skipping sides off the grid, so a piece gets up to four.
    const uint32_t column = piece % grid.columns;
    const uint32_t row = piece / grid.columns;
    uint32_t count = 0;
    if (column > 0)
        out[count++] = piece - 1;
    if (column + 1 < grid.columns)
        out[count++] = piece + 1;
    if (row > 0)
        out[count++] = piece - grid.columns;
    if (row + 1 < grid.rows)
        out[count++] = piece + grid.columns;
    return count;
}

// A neighbouring group of `group` that may join it when let go where it is, or -1.
int64_t joiningGroup(const TablePuzzle& puzzle, uint32_t group, int32_t distance)
{
    // Every group maps a picture point the same way (origin plus turn), so two groups whose pieces
    // lie correctly beside each other have the same rotation and the same origin; comparing
    // origins is enough. The first match is returned, in the order of the dropped group's pieces,
    // then of their neighbours.
    const TableGroup& dropped = puzzle.groups[group];
    for (uint32_t piece : dropped.pieces) {
        uint32_t neighbours[4];
        const uint32_t count = gridNeighbours(puzzle.grid, piece, neighbours);
        for (uint32_t n = 0; n < count; ++n) {
            const uint32_t other = puzzle.groupOf[neighbours[n]];
            // Neighbours already in the dropped group are not candidates.
            if (other == group)
                continue;
            const TableGroup& candidate = puzzle.groups[other];
            // The origins are widened to 64 bits before subtracting so the difference cannot
            // overflow; the test is strict, per axis.
            if (candidate.rotation == dropped.rotation
                && std::abs(static_cast<int64_t>(candidate.originX) - dropped.originX) < distance
                && std::abs(static_cast<int64_t>(candidate.originY) - dropped.originY) < distance)
                return other;
        }
    }
    return -1;
}

// Drops the emptied groups, renumbering the others in order, and returns the new index of `kept`.
uint32_t dropEmptyGroups(TablePuzzle& puzzle, uint32_t kept)
{
    // Example: five groups with 1 and 3 emptied give renumbered = {0, 1, 1, 2, 2}, so 2 becomes 1
    // and 4 becomes 2. The entries of emptied groups are never read, because the stack and groupOf
    // no longer name them; `kept` must be a group that is not empty.
    const size_t count = puzzle.groups.size();
    std::vector<uint8_t> emptied(count, 0);
    for (uint32_t g = 0; g < count; ++g)
        emptied[g] = puzzle.groups[g].pieces.empty();
    // The stack is filtered while it still holds the old numbers, which is what `emptied` is
    // indexed by.
    std::erase_if(puzzle.stack, [&](uint32_t g) { return emptied[g] != 0; });
    std::vector<uint32_t> renumbered(count, 0);
    uint32_t next = 0;
    for (uint32_t g = 0; g < count; ++g) {
        renumbered[g] = next;
        if (emptied[g])
            continue;
        // `next` never passes `g`, so a group is only moved down onto a slot already emptied or
        // already moved from.
        if (next != g)
            puzzle.groups[next] = std::move(puzzle.groups[g]);
        ++next;
    }
    puzzle.groups.resize(next);
    for (uint32_t& g : puzzle.stack)
        g = renumbered[g];
    for (uint32_t& g : puzzle.groupOf)
        g = renumbered[g];
    return renumbered[kept];
}

}  // namespace

TablePuzzle scatterTablePuzzle(const std::string& picturePath, uint32_t pieceCount, LargeGrid grid, LargeStyle style,
                               bool rotation, uint32_t seed, uint32_t pictureWidth, uint32_t pictureHeight,
                               const std::vector<int32_t>& homeX, const std::vector<int32_t>& homeY,
                               const std::vector<uint32_t>& blockWidth, const std::vector<uint32_t>& blockHeight)
{
    TablePuzzle puzzle;
    puzzle.picturePath = picturePath;
    puzzle.pieceCount = pieceCount;
    puzzle.grid = grid;
    puzzle.style = style;
    puzzle.rotation = rotation ? 1 : 0;
    puzzle.seed = seed;
    puzzle.pictureWidth = pictureWidth;
    puzzle.pictureHeight = pictureHeight;
    puzzle.homeX = homeX;
    puzzle.homeY = homeY;
    puzzle.blockWidth = blockWidth;
    puzzle.blockHeight = blockHeight;

    // The piece count comes from the per-piece vectors, not from `pieceCount`; homeX, homeY,
    // blockWidth and blockHeight must be the same length.
    const uint32_t pieces = static_cast<uint32_t>(homeX.size());
    // Starting at 1 keeps the cell positive even with no pieces.
    uint32_t largestSide = 1;
    for (uint32_t i = 0; i < pieces; ++i)
        largestSide = std::max({largestSide, blockWidth[i], blockHeight[i]});
    const int32_t width = static_cast<int32_t>(pictureWidth);
    const int32_t height = static_cast<int32_t>(pictureHeight);
    Scatter scatter = planScatter(width, height, static_cast<int32_t>(largestSide), pieces);
    // The table is the picture's rectangle grown by the margin on every side: left, top, right,
    // bottom.
    puzzle.table = {static_cast<double>(-scatter.margin), static_cast<double>(-scatter.margin),
                    static_cast<double>(width + scatter.margin), static_cast<double>(height + scatter.margin)};

    // The draws come in a fixed order: the slot shuffle, then per piece its rotation (only when
    // rotation is on) and two jitters, then the stack shuffle. Changing that order, or the
    // rotation setting, changes every later draw and so the whole layout for the same seed.
    TableRandom random{seed};
    shuffle(random, scatter.slots);
    puzzle.groupOf.resize(pieces);
    // Each piece starts as group i holding only piece i, so groupOf starts as the identity.
    puzzle.groups.resize(pieces);
    for (uint32_t i = 0; i < pieces; ++i) {
        TableGroup& group = puzzle.groups[i];
        group.rotation = rotation ? static_cast<uint8_t>(random.below(4)) : 0;
        group.pieces = {i};
        puzzle.groupOf[i] = i;
        // Placed at origin (0, 0) first: the block's turned rectangle then says how far to move it.
        const PixelRect turned = tableRectOf(group, blockOf(puzzle, i));
        // The cell is at least the largest block side, so the slack is never negative and each
        // bound passed to below is at least 1.
        const int32_t slackX = scatter.cell - turned.width;
        const int32_t slackY = scatter.cell - turned.height;
        // The block is offset by a quarter of the slack plus up to half of it, so it lies between
        // a quarter and three quarters of the slack into the cell. Example: cell 130, block 100
        // wide: slack 30, offset 7, jitter 0 to 15, so the block spans from slot.x + 7..22 to at
        // most slot.x + 122.
        const int32_t jitterX = static_cast<int32_t>(random.below(static_cast<uint32_t>(slackX / 2 + 1)));
        const int32_t jitterY = static_cast<int32_t>(random.below(static_cast<uint32_t>(slackY / 2 + 1)));
        // The slots were shuffled, so piece i gets a random slot; there are more slots than
        // pieces, so each piece gets its own.
        const PixelPoint slot = scatter.slots[i];
        group.originX = slot.x + slackX / 4 + jitterX - turned.x;
        group.originY = slot.y + slackY / 4 + jitterY - turned.y;
    }
    puzzle.stack.resize(pieces);
    for (uint32_t i = 0; i < pieces; ++i)
        puzzle.stack[i] = i;
    // The starting draw order is shuffled too.
    shuffle(random, puzzle.stack);
    return puzzle;
}

int32_t joinDistance(const TablePuzzle& puzzle)
{
    // A grid without columns or rows would divide by zero below; the least distance is used
    // instead.
    if (puzzle.grid.columns == 0 || puzzle.grid.rows == 0)
        return 8;
    // The smaller of the two cell sides, in whole pixels. Example: 3000 x 2000 on 40 x 25 gives
    // min(75, 80) = 75 and a join distance of 75 / 4 = 18; a cell of 20 gives 5, raised to 8.
    const uint32_t cell = std::min(puzzle.pictureWidth / puzzle.grid.columns, puzzle.pictureHeight / puzzle.grid.rows);
    return std::max<int32_t>(8, static_cast<int32_t>(cell / 4));
}

int32_t groupAt(const TablePuzzle& puzzle, double tableX, double tableY, CoverageTest covers, const void* context,
                const uint8_t* shown)
{
    // floor rather than truncation, so a point just left of or above the picture, e.g. -0.5, lands
    // on pixel -1 and not on 0.
    const int32_t x = static_cast<int32_t>(std::floor(tableX));
    const int32_t y = static_cast<int32_t>(std::floor(tableY));
    // From the top of the stack down, so the first group found is the one drawn above the others;
    // the post-decrement handles an empty stack.
    for (size_t place = puzzle.stack.size(); place-- > 0;) {
        const uint32_t g = puzzle.stack[place];
        const TableGroup& group = puzzle.groups[g];
        if (shown && std::none_of(group.pieces.begin(), group.pieces.end(), [&](uint32_t i) { return shown[i]; }))
            continue;
        // The table point is taken back into picture pixels once per group, through the group's
        // own transform, so every piece of the group is tested in picture coordinates.
        const PixelPoint p = picturePixelOf(group, x, y);
        for (uint32_t piece : group.pieces) {
            const PixelRect block = blockOf(puzzle, piece);
            // The block test comes first, so `covers` is only asked about pixels inside the
            // piece's block, as its contract says.
            if (p.x >= block.x && p.x < block.x + block.width && p.y >= block.y && p.y < block.y + block.height
                && covers(context, piece, p.x, p.y))
                return static_cast<int32_t>(g);
        }
    }
    return -1;
}

uint32_t raiseGroup(TablePuzzle& puzzle, uint32_t group)
{
    // std::rotate keeps the other groups in their order; a group not on the stack leaves it
    // unchanged.
    const auto place = std::find(puzzle.stack.begin(), puzzle.stack.end(), group);
    if (place != puzzle.stack.end())
        std::rotate(place, place + 1, puzzle.stack.end());
    return static_cast<uint32_t>(puzzle.stack.size() - 1);
}

void moveGroup(TablePuzzle& puzzle, uint32_t group, int32_t dx, int32_t dy)
{
    puzzle.groups[group].originX += dx;
    puzzle.groups[group].originY += dy;
}

void turnGroup(TablePuzzle& puzzle, uint32_t group, int32_t x, int32_t y)
{
    turnAbout(puzzle.groups[group], x, y);
}

DropResult dropGroup(TablePuzzle& puzzle, uint32_t group)
{
    // Computed once: the distance depends only on the picture and the grid, which joining does not
    // change.
    const int32_t distance = joinDistance(puzzle);
    DropResult result{group, 0};
    // After each join the grown group has new neighbours, so the search runs again; each join
    // empties one other group, so the loop ends when no candidate is left.
    for (int64_t other = joiningGroup(puzzle, group, distance); other >= 0;
         other = joiningGroup(puzzle, group, distance)) {
        TableGroup& dropped = puzzle.groups[group];
        TableGroup& joined = puzzle.groups[static_cast<uint32_t>(other)];
        // The snap: the dropped group takes the joined group's origin, and the rotations are
        // already equal, so both sets of pieces now share one transform and lie exactly in place
        // beside each other.
        dropped.originX = joined.originX;
        dropped.originY = joined.originY;
        // The joined pieces take the dropped group's old index; renumbering waits until all joins
        // are done.
        for (uint32_t piece : joined.pieces)
            puzzle.groupOf[piece] = group;
        // Both lists are ascending, so inserting one after the other and merging keeps the
        // ascending order TableGroup requires.
        const size_t middle = dropped.pieces.size();
        dropped.pieces.insert(dropped.pieces.end(), joined.pieces.begin(), joined.pieces.end());
        std::inplace_merge(dropped.pieces.begin(), dropped.pieces.begin() + static_cast<std::ptrdiff_t>(middle),
                           dropped.pieces.end());
        // The emptied group stays in `groups` and on the stack until dropEmptyGroups; no piece
        // maps to it any more, so joiningGroup never finds it again.
        joined.pieces.clear();
        ++result.joins;
    }
    // Only after a join do indexes shift; the dropped group's new index may be lower than the one
    // it was given.
    if (result.joins > 0)
        result.group = dropEmptyGroups(puzzle, group);
    return result;
}

bool puzzleSolved(const TablePuzzle& puzzle)
{
    // One group left means every piece has been joined into it.
    return puzzle.groups.size() == 1;
}

uint32_t groupsLeft(const TablePuzzle& puzzle)
{
    return static_cast<uint32_t>(puzzle.groups.size());
}

std::vector<uint8_t> tableEdgePieces(const TablePuzzle& puzzle)
{
    const LargeGrid& grid = puzzle.grid;
    // Sized from the grid, not from the per-piece vectors; a grid with no columns gives an empty
    // vector, so the modulo below never runs.
    std::vector<uint8_t> edges(static_cast<size_t>(grid.columns) * grid.rows, 0);
    for (uint32_t i = 0; i < edges.size(); ++i) {
        const uint32_t column = i % grid.columns;
        const uint32_t row = i / grid.columns;
        // Example: a 4 x 3 grid marks every piece but 5 and 6.
        edges[i] = column == 0 || row == 0 || column + 1 == grid.columns || row + 1 == grid.rows;
    }
    return edges;
}

TableBounds groupBounds(const TablePuzzle& puzzle, uint32_t group)
{
    const TableGroup& g = puzzle.groups[group];
    TableBounds bounds;
    // The first block sets the bounds, the others widen them; a group with no pieces returns the
    // default bounds.
    bool first = true;
    for (uint32_t piece : g.pieces) {
        // Each block's rectangle after the group's turn and origin, in table pixels.
        const PixelRect r = tableRectOf(g, blockOf(puzzle, piece));
        const TableBounds b{static_cast<double>(r.x), static_cast<double>(r.y), static_cast<double>(r.x) + r.width,
                            static_cast<double>(r.y) + r.height};
        if (first) {
            bounds = b;
            first = false;
            continue;
        }
        bounds.left = std::min(bounds.left, b.left);
        bounds.top = std::min(bounds.top, b.top);
        bounds.right = std::max(bounds.right, b.right);
        bounds.bottom = std::max(bounds.bottom, b.bottom);
    }
    return bounds;
}
