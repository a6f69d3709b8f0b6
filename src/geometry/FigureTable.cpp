// The fancy style's figures: twelve silhouettes, each cut into two to four parts, as masks.
#include "geometry/FigureTable.h"

FigureTable figureTable;

namespace {

struct FigureFiles {
    const char* figure;
    uint8_t partCount;
    const char* parts[4];
};

constexpr FigureFiles kFigureFiles[kFigureCount] = {
    {"mask_dolphin.bmpa", 3, {"d0.bmpa", "d1.bmpa", "d2.bmpa"}},
    {"mask_car.bmpa", 3, {"car0.bmpa", "car1.bmpa", "car2.bmpa"}},
    {"mask_cat.bmpa", 2, {"cat0.bmpa", "cat1.bmpa"}},
    {"mask_leaf.bmpa", 4, {"leaf0.bmpa", "leaf1.bmpa", "leaf2.bmpa", "leaf3.bmpa"}},
    {"mask_pear.bmpa", 2, {"pear0.bmpa", "pear1.bmpa"}},
    {"mask_woman.bmpa", 2, {"w0.bmpa", "w1.bmpa"}},
    {"mask_moon.bmpa", 2, {"moon0.bmpa", "moon1.bmpa"}},
    {"mask_hat.bmpa", 2, {"hat0.bmpa", "hat1.bmpa"}},
    {"mask_pawn.bmpa", 2, {"pawn0.bmpa", "pawn1.bmpa"}},
    {"mask_jar.bmpa", 2, {"jar0.bmpa", "jar1.bmpa"}},
    {"mask_plane.bmpa", 3, {"p0.bmpa", "p1.bmpa", "p2.bmpa"}},
    {"mask_bottle.bmpa", 2, {"b0.bmpa", "b1.bmpa"}},
};

}  // namespace

void assignFigureParts(FigureTable& table)
{
    uint8_t next = 0;
    for (int f = 0; f < kFigureCount; ++f) {
        table.partCounts[f] = kFigureFiles[f].partCount;
        for (int n = 0; n < 4; ++n)
            table.parts[f][n] = n < kFigureFiles[f].partCount ? next++ : 0;
    }
}

bool loadFigureTable(FigureTable& table)
{
    assignFigureParts(table);
    bool complete = true;
    for (int f = 0; f < kFigureCount; ++f) {
        Mask& figure = table.entries[f];
        complete = loadMask(figure, kFigureFiles[f].figure) && complete;
        for (int n = 0; n < table.partCounts[f]; ++n) {
            Mask& part = table.entries[kFigureCount + table.parts[f][n]];
            complete = loadMask(part, kFigureFiles[f].parts[n]) && complete;
            // A part is read over its figure's box.
            complete = complete && part.width == figure.width && part.height == figure.height;
        }
    }
    return complete;
}
