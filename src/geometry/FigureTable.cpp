// The fancy style's figures: twelve silhouettes, each cut into two to four parts, as masks.
#include "geometry/FigureTable.h"

#include "geometry/FigureFiles.h"

FigureTable figureTable;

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
        complete = loadMask(figure, kFigureFiles[f].mask) && complete;
        for (int n = 0; n < table.partCounts[f]; ++n) {
            Mask& part = table.entries[kFigureCount + table.parts[f][n]];
            complete = loadMask(part, kFigureFiles[f].parts[n]) && complete;
            // A part is read over its figure's box.
            complete = complete && part.width == figure.width && part.height == figure.height;
        }
    }
    return complete;
}
