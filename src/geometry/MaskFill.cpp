// Filling a piece mask's drawn outline: the game's interior rule, plainly and in one quick pass.
#include "geometry/MaskFill.h"

#include <algorithm>
#include <vector>

namespace {

bool anySet(const uint8_t* from, const uint8_t* to)
{
    for (; from < to; ++from) {
        if (*from)
            return true;
    }
    return false;
}

}  // namespace

void fillMaskInteriorReference(PieceShape& shape)
{
    const int w = shape.width;
    const int h = shape.height;
    uint8_t* mask = shape.mask.get();
    for (int y = 1; y <= h - 2; ++y) {
        uint8_t* row = mask + y * w;
        for (int x = 1; x <= w - 2; ++x) {
            if (row[x])
                continue;
            if (!anySet(row + x + 1, row + w) || !anySet(row, row + x))
                continue;
            int ya = y - 1;
            while (ya >= 0 && !mask[ya * w + x])
                --ya;
            if (ya < 0)
                continue;
            int yb = y + 1;
            while (yb < h && !mask[yb * w + x])
                ++yb;
            if (yb >= h)
                continue;
            const uint8_t* middle = mask + (ya + yb) / 2 * w;
            if (anySet(middle, middle + x) && anySet(middle + x + 1, middle + w))
                row[x] = 255;
        }
    }
}

// Why one pass suffices: a byte the pass sets had a drawn byte to its left and one to its right in its
// row, so every left or right test gives the same answer on the drawn mask as on the filling one; only
// the first set byte above depends on the pass, and that is remembered per column as the rows go down.
// Rows below the current one are still as drawn. So within a row no byte depends on another, and each
// row is one branch-free sweep.
void fillMaskInterior(PieceShape& shape)
{
    const int w = shape.width;
    const int h = shape.height;
    if (w < 3 || h < 3)
        return;
    uint8_t* mask = shape.mask.get();

    // First and last drawn column of every row; first = w and last = -1 in an empty row.
    std::vector<int> first(h, w);
    std::vector<int> last(h, -1);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = mask + y * w;
        int x = 0;
        while (x < w && !row[x])
            ++x;
        if (x == w)
            continue;
        first[y] = x;
        x = w - 1;
        while (!row[x])
            --x;
        last[y] = x;
    }

    // below[y * w + x]: the first drawn row at or under row y in column x, or h when there is none.
    std::vector<int16_t> below(static_cast<size_t>(h + 1) * w);
    std::fill_n(&below[static_cast<size_t>(h) * w], w, static_cast<int16_t>(h));
    for (int y = h - 1; y >= 0; --y) {
        const uint8_t* row = mask + y * w;
        const int16_t* under = &below[static_cast<size_t>(y + 1) * w];
        int16_t* here = &below[static_cast<size_t>(y) * w];
        const int16_t top = static_cast<int16_t>(y);
        for (int x = 0; x < w; ++x) {
            const int16_t drawn = static_cast<int16_t>(-static_cast<int16_t>(row[x] != 0));
            here[x] = static_cast<int16_t>((top & drawn) | (under[x] & ~drawn));
        }
    }

    // above[x]: the row of the last set byte met so far in column x, or -1.
    std::vector<int> above(w, -1);
    for (int x = 0; x < w; ++x) {
        if (mask[x])
            above[x] = 0;
    }
    for (int y = 1; y <= h - 2; ++y) {
        uint8_t* row = mask + y * w;
        const int16_t* under = &below[static_cast<size_t>(y + 1) * w];
        // Only bytes between the row's first and last drawn bytes can be inside, or update a column.
        const int from = std::max(1, first[y]);
        const int to = std::min(w - 2, last[y]);
        for (int x = from; x <= to; ++x) {
            const int ya = above[x];
            const int yb = under[x];
            // Branch-free on purpose: every operand is cheap and in range, so all are evaluated.
            const int bounded = int(ya >= 0) & int(yb < h);
            const int middle = (std::max(ya, 0) + std::min(yb, h - 1)) / 2;
            const int inside = int(row[x] == 0) & bounded & int(first[middle] < x) & int(last[middle] > x);
            const uint8_t value = static_cast<uint8_t>(row[x] | -inside);
            row[x] = value;
            above[x] = value ? y : ya;
        }
    }
}
