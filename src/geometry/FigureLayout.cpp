// The fancy style's layout: figures placed shelf by shelf over the picture, each place labelled.
#include "geometry/FigureLayout.h"

#include <algorithm>
#include <utility>

#include "geometry/GameRandom.h"
#include "gfx/Blit.h"

// Stops at the first figure mask that is empty or has a zero size, and at the first part without
// coverage or with a size other than its figure's.
bool figuresFit(const FigureTable& table, uint32_t width, uint32_t height)
{
    bool lowerFigure = false;
    for (int f = 0; f < kFigureCount; ++f) {
        const Mask& figure = table.entries[f];
        if (!figure.coverage || figure.width == 0 || figure.height == 0)
            return false;
        for (int n = 0; n < table.partCounts[f]; ++n) {
            const Mask& part = table.entries[kFigureCount + table.parts[f][n]];
            if (!part.coverage || part.width != figure.width || part.height != figure.height)
                return false;
        }
        // At least one figure must be lower than the picture: placeFigures skips every figure
        // whose height is at least the picture's, so with none lower its skipping loop could not
        // end.
        lowerFigure = lowerFigure || figure.height < height;
    }
    // Rows of a shelf are filled while x < W - 1, so a width of 2 is the least that lets a shelf
    // place anything.
    return lowerFigure && width >= 2;
}

// No clipping: the caller keeps the rectangle inside the plane, whose rows are pictureWidth bytes
// apart.
void fillLabelRect(uint8_t* labels, uint32_t pictureWidth, int x, int y, int w, int h, uint8_t label)
{
    for (int row = y; row < y + h; ++row)
        std::fill_n(labels + static_cast<size_t>(row) * pictureWidth + x, w, label);
}

namespace {

// The figure order: three of the four draws shuffle a few neighbouring places; 6, 10 and 11 never move.
void drawFigureOrder(uint8_t (&order)[kFigureCount])
{
    // Starts from the identity order; the four draws then run in a fixed sequence, so one seed
    // always gives the same order.
    for (int n = 0; n < kFigureCount; ++n)
        order[n] = static_cast<uint8_t>(n);
    if (gameRand() % 2 != 0)
        std::swap(order[8], order[9]);
    switch (gameRand() % 3) {
    case 0:
        std::swap(order[0], order[1]);
        break;
    case 1:
        std::swap(order[1], order[2]);
        break;
    default:
        std::swap(order[0], order[2]);
        break;
    }
    if (gameRand() % 2 != 0)
        std::swap(order[5], order[7]);
    if (gameRand() % 2 != 0)
        std::swap(order[3], order[4]);
}

}  // namespace

// Fills the picture shelf by shelf: each shelf runs left to right from x = 0, columnTops records
// how far each column has grown, and the next shelf starts at the highest column top. Boxes always
// end before the last column and row, which keep label 0. Labels count up by one per placement, so
// a figure's parts take the labels right after its own.
std::vector<FigurePlacement> placeFigures(const FigureTable& table, uint32_t width, uint32_t height, uint8_t* labels)
{
    const int W = static_cast<int>(width);
    const int H = static_cast<int>(height);
    auto fig = [&](int n) -> const Mask& { return table.entries[n]; };
    std::vector<FigurePlacement> placements;
    std::vector<uint16_t> columnTops(width, 0);
    uint8_t order[kFigureCount];
    drawFigureOrder(order);
    int shelfTop = 0;
    // d indexes the drawn order and carries over from shelf to shelf.
    int d = 0;
    uint8_t label = 0;

    for (;;) {
        while (fig(order[d]).height >= H)
            d = (d + 1) % kFigureCount;
        int f = order[d];
        // The picture is covered once a shelf would start on the last row or below.
        if (shelfTop >= H - 1)
            break;
        int x = 0;
        while (x < W - 1) {
            const int e = shelfTop;
            // A figure that runs past the bottom or right edge is swapped for the next one in the
            // order that fits; a substitute is looked for only at the start of a shelf or next to
            // a figure of matching height.
            if (e + fig(f).height >= H || x + fig(f).width >= W) {
                // kept: a substitute beside others must match the height of table entry d, not of order[d].
                for (int step = 1; step < kFigureCount; ++step) {
                    const int g = order[(d + step) % kFigureCount];
                    if (e + fig(g).height < H && x + fig(g).width < W && (x == 0 || fig(g).height == fig(d).height)) {
                        f = g;
                        break;
                    }
                }
            }
            int w = fig(f).width;
            int h = fig(f).height;
            // Clipping leaves the last column and row out, so a clipped box is never a whole
            // figure and goes down the rectangle branch.
            if (x + w >= W)
                w = W - x - 1;
            if (e + h >= H)
                h = H - e - 1;

            FigurePlacement placement;
            placement.kind = static_cast<uint32_t>(f);
            placement.x = static_cast<int16_t>(x);
            placement.y = static_cast<int16_t>(e);
            // Example with W = 640: at x = 600 a figure 60 wide ends at 660, w becomes 39, and a
            // rectangle of kind f fills the strip.
            if (w != fig(f).width || h != fig(f).height) {
                // Where no whole figure fits, a rectangle fills the rest of the shelf.
                if (e + h > H - 10)
                    h = H - e - 1;
                if (x + w > W - 10)
                    w = W - x - 1;
                placement.w = static_cast<uint16_t>(w);
                placement.h = static_cast<uint16_t>(h);
                fillLabelRect(labels, width, x, e, w, h, ++label);
                placements.push_back(placement);
            } else {
                placement.w = static_cast<uint16_t>(w);
                placement.h = static_cast<uint16_t>(h);
                // A figure that ends within 10 pixels of the far edges is stretched to them.
                placement.padHeight = static_cast<uint16_t>(e + h > H - 10 ? H - e - 1 : 0);
                placement.padWidth = static_cast<uint16_t>(x + w > W - 10 ? W - x - 1 : 0);
                // Parts are stamped over the same box after the figure, so their labels replace
                // the figure's wherever a part has coverage.
                stampMask(fig(f), labels, W, {x, e, w, h}, ++label);
                placements.push_back(placement);
                for (int n = 0; n < table.partCounts[f]; ++n) {
                    const int q = table.parts[f][n];
                    // Each part copies the figure's box and pads, so every placement of one figure
                    // shares a single box.
                    FigurePlacement part = placement;
                    part.kind = static_cast<uint32_t>(kFigureCount + q);
                    placements.push_back(part);
                    stampMask(fig(kFigureCount + q), labels, W, {x, e, w, h}, ++label);
                }
            }
            // The last placement pushed carries the figure's pads, since parts copy them.
            const FigurePlacement& placed = placements.back();
            // A padded figure grows its columns to the padded height, otherwise by the box height.
            const int grow = placed.padHeight ? placed.padHeight : h;
            for (int column = x; column < x + w; ++column)
                columnTops[column] = static_cast<uint16_t>(columnTops[column] + grow);
            x += placed.padWidth ? placed.padWidth : w;
            // The order moves on only when the next figure has the same height, which keeps the
            // shelf level; otherwise the same figure repeats along the shelf.
            if (fig(order[(d + 1) % kFigureCount]).height == fig(f).height) {
                d = (d + 1) % kFigureCount;
                f = order[d];
            }
        }
        // Every column is reset to the new shelf top, so the next shelf starts flat below the
        // tallest box of this one.
        shelfTop = std::max<int>(shelfTop, *std::max_element(columnTops.begin(), columnTops.end()));
        std::fill(columnTops.begin(), columnTops.end(), static_cast<uint16_t>(shelfTop));
        // Each new shelf starts one place further along the order.
        d = (d + 1) % kFigureCount;
    }
    return placements;
}
