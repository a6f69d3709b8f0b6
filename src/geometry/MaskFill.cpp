// Filling a piece mask's drawn outline: the game's interior rule, plainly and in one quick pass.
#include "geometry/MaskFill.h"

#include <algorithm>
#include <vector>

#include "game/Piece.h"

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

void fillMaskInteriorReference(Piece& piece)
{
    const int w = piece.width;
    const int h = piece.height;
    uint8_t* mask = piece.mask.get();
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
// Rows below the current one are still as drawn.
void fillMaskInterior(Piece& piece)
{
    const int w = piece.width;
    const int h = piece.height;
    if (w < 3 || h < 3)
        return;
    uint8_t* mask = piece.mask.get();

    // First and last drawn column of every row; first = w and last = -1 in an empty row.
    std::vector<int> first(h, w);
    std::vector<int> last(h, -1);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = mask + y * w;
        const uint8_t* found = std::find_if(row, row + w, [](uint8_t byte) { return byte != 0; });
        if (found == row + w)
            continue;
        first[y] = static_cast<int>(found - row);
        int x = w - 1;
        while (!row[x])
            --x;
        last[y] = x;
    }

    // above[x]: row of the last set byte met so far in column x, or -1.
    // below[x]: row of the first drawn byte under the current row in column x (h: none), once searched.
    std::vector<int> above(w, -1);
    std::vector<int> below(w, 0);
    for (int x = 0; x < w; ++x) {
        if (mask[x])
            above[x] = 0;
    }
    for (int y = 1; y <= h - 2; ++y) {
        uint8_t* row = mask + y * w;
        const int from = std::max(1, first[y]);
        const int to = std::min(w - 2, last[y]);
        for (int x = from; x <= to; ++x) {
            if (row[x]) {
                above[x] = y;
                continue;
            }
            // Here first[y] < x < last[y]: drawn bytes lie left and right in this row.
            const int ya = above[x];
            if (ya < 0)
                continue;
            if (below[x] <= y) {
                int yb = y + 1;
                while (yb < h && !mask[yb * w + x])
                    ++yb;
                below[x] = yb;
            }
            const int yb = below[x];
            if (yb >= h)
                continue;
            const int middle = (ya + yb) / 2;
            if (first[middle] < x && last[middle] > x) {
                row[x] = 255;
                above[x] = y;
            }
        }
    }
}
