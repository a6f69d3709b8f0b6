// Grid cut layouts: the outlines of every piece of a rectangular, classic or curly grid.
#include "geometry/CutLayout.h"

#include <algorithm>

#include "geometry/GameRandom.h"
#include "platform/Platform.h"

// Seeds the shared generator from the clock, so later cuts differ from run to run.
void initCutLayout(CutLayout& layout)
{
    layout = CutLayout{};
    gameSrand(platform().ticks());
}

void allocateCutPoints(CutLayout& layout, uint32_t columns, uint32_t rows, uint32_t pointsPerPiece)
{
    layout.columns = columns;
    layout.rows = rows;
    layout.pointsPerPiece = pointsPerPiece;
    // For example, 4 columns, 3 rows and 4 points per piece give 48 points. The product is taken
    // in 32 bits.
    layout.totalPoints = columns * rows * pointsPerPiece;
    layout.points = std::make_unique<OutlinePoint[]>(layout.totalPoints);
}

const OutlinePoint* pieceOutline(const CutLayout& layout, uint32_t index)
{
    // Outlines are stored row by row, so the piece in row i, column k is index i × columns + k.
    return layout.points.get() + index * layout.pointsPerPiece;
}

namespace {

OutlinePoint point(int32_t x, int32_t y)
{
    return {static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

// The cell of the piece in row i, column k, and the thirds the edges are built from.
struct Cell {
    // Cell sizes use integer division, so the remainder is left outside every cell. For example,
    // width 1000 with 7 columns gives cw 142, and the last 6 pixels are not in any cell. Here cw3
    // is 47, cw23 is 94, and mn (the smaller side) sets the depth of classic bumps.
    int32_t cw, ch, cw3, cw23, ch3, ch23, mn;
    int32_t x0, x1, y0, y1;
    bool firstRow, lastRow, firstColumn, lastColumn;
};

Cell cellOf(const CutLayout& layout, uint32_t i, uint32_t k)
{
    Cell c;
    c.cw = static_cast<int32_t>(layout.pictureWidth / layout.columns);
    c.ch = static_cast<int32_t>(layout.pictureHeight / layout.rows);
    c.cw3 = c.cw / 3;
    c.cw23 = 2 * c.cw / 3;
    c.ch3 = c.ch / 3;
    c.ch23 = 2 * c.ch / 3;
    c.mn = std::min(c.cw, c.ch);
    c.x0 = static_cast<int32_t>(k) * c.cw;
    c.x1 = c.x0 + c.cw;
    c.y0 = static_cast<int32_t>(i) * c.ch;
    c.y1 = c.y0 + c.ch;
    c.firstRow = i == 0;
    c.lastRow = i == layout.rows - 1;
    c.firstColumn = k == 0;
    c.lastColumn = k == layout.columns - 1;
    return c;
}

// +1 or -1 by one draw.
int32_t drawSign()
{
    // An odd draw gives +1, an even one -1.
    return gameRand() % 2 != 0 ? 1 : -1;
}

// The edge a piece shares with an earlier one: its points from `first` down to `last`, in that order.
void copyReversed(OutlinePoint* to, const OutlinePoint* from, int first, int last)
{
    // Both ends are inclusive, so 27 down to 18 copies 10 points. The direction is reversed
    // because two neighbours run their shared edge in opposite directions.
    for (int n = first; n >= last; --n)
        *to++ = from[n];
}

}  // namespace

// Each cell gets its corners in the order top-left, top-right, bottom-right, bottom-left.
void generateRectangularCut(CutLayout& layout, uint32_t columns, uint32_t rows)
{
    allocateCutPoints(layout, columns, rows, kRectanglePoints);
    OutlinePoint* out = layout.points.get();
    for (uint32_t i = 0; i < rows; ++i) {
        for (uint32_t k = 0; k < columns; ++k) {
            const Cell c = cellOf(layout, i, k);
            *out++ = point(c.x0, c.y0);
            *out++ = point(c.x1, c.y0);
            *out++ = point(c.x1, c.y1);
            *out++ = point(c.x0, c.y1);
        }
    }
}

// Each outline is filled in slots: top 0–9, right 10–18, bottom 19–27 and left 28–36. The bottom
// runs from right to left and the left edge runs upward.
void generateClassicCut(CutLayout& layout, uint32_t columns, uint32_t rows)
{
    allocateCutPoints(layout, columns, rows, kCurvePoints);
    int32_t h = drawSign();
    int32_t v = drawSign();
    for (uint32_t i = 0; i < rows; ++i) {
        for (uint32_t k = 0; k < columns; ++k) {
            const Cell c = cellOf(layout, i, k);
            const uint32_t p = i * columns + k;
            OutlinePoint* q = layout.points.get() + p * kCurvePoints;
            // h flips every piece without being reset per row. With 3 columns, one row's right
            // bumps go -s, s, -s and the next row's go s, -s, s; with an even count every row
            // starts alike.
            h = -h;

            if (c.firstRow) {
                const OutlinePoint top[] = {point(c.x0, 0),          point(c.x0, 0),          point(c.x0 + c.cw3, 0),
                                            point(c.x0 + c.cw3, 0),  point(c.x0 + c.cw3, 0),  point(c.x0 + c.cw23, 0),
                                            point(c.x0 + c.cw23, 0), point(c.x0 + c.cw23, 0), point(c.x1, 0),
                                            point(c.x1, 0)};
                std::copy(std::begin(top), std::end(top), q);
            } else {
                // The top is the above piece's bottom edge, copied backward with that piece's
                // bottom-right corner at the end.
                copyReversed(q, pieceOutline(layout, p - columns), 27, 18);
            }

            // A bump in the middle third of the right edge: right when h = 1, left when h = -1.
            const int32_t a = c.lastColumn ? c.x1 : c.x1 + h * c.mn / 4;
            const OutlinePoint right[] = {
                point(c.x1, c.y0),          point(c.x1, c.y0 + c.ch3), point(c.x1, c.y0 + c.ch3),
                point(a, c.y0 + c.ch3),     point(a, c.y0 + c.ch23),   point(c.x1, c.y0 + c.ch23),
                point(c.x1, c.y0 + c.ch23), point(c.x1, c.y1),         point(c.x1, c.y1)};
            std::copy(std::begin(right), std::end(right), q + 10);

            // A bump in the middle third of the bottom edge: down when v = 1, up when v = -1.
            const int32_t b = c.lastRow ? c.y1 : c.y1 + v * c.mn / 3;
            const OutlinePoint bottom[] = {
                point(c.x1, c.y1),          point(c.x1 - c.cw3, c.y1), point(c.x1 - c.cw3, c.y1),
                point(c.x1 - c.cw3, b),     point(c.x1 - c.cw23, b),   point(c.x1 - c.cw23, c.y1),
                point(c.x1 - c.cw23, c.y1), point(c.x0, c.y1),         point(c.x0, c.y1)};
            std::copy(std::begin(bottom), std::end(bottom), q + 19);

            if (c.firstColumn) {
                const OutlinePoint left[] = {point(0, c.y1),         point(0, c.y1 - c.ch3), point(0, c.y1 - c.ch3),
                                             point(0, c.y1 - c.ch3), point(0, c.y0 + c.ch3), point(0, c.y0 + c.ch3),
                                             point(0, c.y0 + c.ch3), point(0, c.y0),         point(0, c.y0)};
                std::copy(std::begin(left), std::end(left), q + 28);
            } else {
                // The left edge is the left piece's right edge from slot 17 up to its top-right
                // corner at slot 9.
                copyReversed(q + 28, pieceOutline(layout, p - 1), 17, 9);
            }
        }
        // v flips once per row, so all bottom bumps in a row point the same way and alternate from
        // row to row.
        v = -v;
    }
}

namespace {

// One draw of a curly tab's size; small draws are replaced by a quarter of the cell's width or a fifth
// of its height.
void drawTabSize(const Cell& c, int32_t& tx, int32_t& ty)
{
    // Needs cells at least 3 pixels on each side, since cw3 and ch3 are divisors. For cw 120, cw3
    // is 40; a draw of 10 is below 13, so tx becomes 30.
    tx = gameRand() % c.cw3;
    ty = gameRand() % c.ch3;
    if (tx < c.cw3 / 3)
        tx = c.cw / 4;
    if (ty < c.ch3 / 3)
        ty = c.ch / 5;
}

}  // namespace

void generateCurlyCut(CutLayout& layout, uint32_t columns, uint32_t rows)
{
    allocateCutPoints(layout, columns, rows, kCurvePoints);
    int32_t f = drawSign();
    int32_t v = drawSign();
    // kept: the corner shift is drawn in the first row only; later rows use the last piece's value.
    int32_t shift = 0;
    for (uint32_t i = 0; i < rows; ++i) {
        for (uint32_t k = 0; k < columns; ++k) {
            const Cell c = cellOf(layout, i, k);
            const uint32_t p = i * columns + k;
            OutlinePoint* q = layout.points.get() + p * kCurvePoints;
            const OutlinePoint* leftPiece = c.firstColumn ? nullptr : pieceOutline(layout, p - 1);
            // As with h in the classic cut, f alternates every piece across row ends.
            f = -f;

            if (c.firstRow) {
                // A first-row top starts at the left piece's shifted top-right corner, so the two
                // pieces share it.
                const int32_t xs = c.firstColumn ? 0 : leftPiece[8].x;
                const OutlinePoint top[] = {point(xs, 0),
                                            point(xs, 0),
                                            point(c.x0 + c.cw3, 0),
                                            point(c.x0 + c.cw3, 0),
                                            point(c.x0 + c.cw3, 0),
                                            point(c.x0 + c.cw23, 0),
                                            point(c.x0 + c.cw23, 0),
                                            point(c.x0 + c.cw23, 0)};
                std::copy(std::begin(top), std::end(top), q);
                // The shift is the remainder, halved, so it stays below cw3 / 2. For cw3 47 it
                // lies in 0 to 23.
                shift = gameRand() % c.cw3 / 2;
                const int32_t xe = c.lastColumn ? c.x1 : c.x1 + shift;
                q[8] = q[9] = point(xe, 0);
            } else {
                copyReversed(q, pieceOutline(layout, p - columns), 27, 18);
            }

            int32_t tx;
            int32_t ty;
            drawTabSize(c, tx, ty);
            if (c.lastColumn) {
                // The last column's right edge starts from wherever its top edge ended and steps
                // down 2 and 4 pixels. It ends at e, a third of the cell height below or above the
                // bottom unless this is the last row.
                const int32_t xc = q[9].x;
                const int32_t yc = q[9].y;
                const int32_t e = c.lastRow ? c.y1 : c.y1 + v * c.ch / 3;
                const OutlinePoint right[] = {point(xc, yc),
                                              point(xc, yc + 2),
                                              point(xc, yc + 4),
                                              point(c.x1, c.y0 + c.ch3),
                                              point(c.x1, c.y0 + c.ch23),
                                              point(c.x1, c.y0 + c.ch23),
                                              point(c.x1, c.y0 + c.ch23),
                                              point(c.x1, e),
                                              point(c.x1, e)};
                std::copy(std::begin(right), std::end(right), q + 10);
            } else {
                // A knob on a neck: right when f = 1, left when f = -1.
                const OutlinePoint right[] = {point(c.x1, c.y0),
                                              point(c.x1, c.y0 + c.ch3),
                                              point(c.x1, c.y0 + c.ch3),
                                              point(c.x1 + f * tx, c.y0 + c.ch3 - ty),
                                              point(c.x1 + f * tx, c.y0 + c.ch23 + ty),
                                              point(c.x1, c.y0 + c.ch23),
                                              point(c.x1 - f * shift, c.y0 + c.ch23 + shift),
                                              point(c.x1 + shift, c.y1),
                                              point(c.x1 + shift, c.y1)};
                std::copy(std::begin(right), std::end(right), q + 10);
            }

            // A fresh draw, so the bottom tab's size is independent of the right knob's.
            drawTabSize(c, tx, ty);
            if (c.lastRow) {
                // In the curly cut the bottom takes slots 19–26 and the left takes 27–36. Slot 19
                // repeats the right edge's last point.
                const OutlinePoint bottom[] = {q[18],
                                               point(c.x1 - c.cw3, c.y1),
                                               point(c.x1 - c.cw3, c.y1),
                                               point(c.x1 - c.cw3, c.y1),
                                               point(c.x1 - c.cw23, c.y1),
                                               point(c.x1 - c.cw23, c.y1),
                                               point(c.x1 - c.cw23, c.y1),
                                               point(c.x0, c.y1)};
                std::copy(std::begin(bottom), std::end(bottom), q + 19);
            } else {
                // A tab down when v = 1, up when v = -1.
                const OutlinePoint bottom[] = {
                    c.lastColumn ? point(c.x1 - c.cw / 4, c.y1 + v * c.ch / 3) : point(c.x1, c.y1),
                    point(c.lastColumn ? c.x1 - c.cw3 + c.cw / 4 : c.x1 - c.cw3, c.y1),
                    point(c.x1 - c.cw3, c.y1),
                    point(c.x1 - c.cw3, c.y1 + v * ty),
                    point(c.x1 - c.cw23, c.y1 + v * ty),
                    point(c.x1 - c.cw23, c.y1),
                    c.firstColumn ? point(c.x1 - c.cw23 - tx, c.y1) : point(c.x1 - c.cw23 + tx / 3, c.y1 - ty * v / 3),
                    c.firstColumn ? point(c.x1 - c.cw23, c.y1) : leftPiece[18]};
                std::copy(std::begin(bottom), std::end(bottom), q + 19);
            }

            if (c.firstColumn) {
                // g uses ty from the bottom draw, so the first column's bottom-left corner follows
                // that tab's size.
                const int32_t g = c.lastRow ? c.y1 : c.y1 + ty * v / 3;
                // Below the first row the top end is wherever the copied top edge began.
                const int32_t top = c.firstRow ? 0 : q[0].y;
                const OutlinePoint left[] = {point(0, g),
                                             point(0, g),
                                             point(0, c.y1 - c.ch3),
                                             point(0, c.y1 - c.ch3),
                                             point(0, c.y1 - c.ch3),
                                             point(0, c.y0 + c.ch3),
                                             point(0, c.y0 + c.ch3),
                                             point(0, c.y0 + c.ch3),
                                             point(0, top),
                                             point(0, top)};
                std::copy(std::begin(left), std::end(left), q + 27);
            } else {
                // The left edge is the left piece's slots 18 down to 9 (10 points): its right
                // edge, bottom corner first.
                copyReversed(q + 27, leftPiece, 18, 9);
            }
        }
        // As in the classic cut, v flips per row while f keeps running.
        v = -v;
    }
}
