// A piece mask read once into runs of opaque pixels and windows of edge pixels, and the blit that draws through them.
#include "gfx/MaskRuns.h"

#include <algorithm>

#include "gfx/BlitFast.h"
#include "shell/Display.h"

namespace {

constexpr int kEdgeLanes = 8;

bool isEdge(uint8_t byte)
{
    return byte != 0 && byte != 255;
}

// Windows cover the edge bytes from the left; a window that would pass the row's end ends on it
// instead, its lanes before the first uncovered byte left at 0.
void addEdges(MaskRuns& runs, const uint8_t* row, int width)
{
    int from = 0;
    for (;;) {
        while (from < width && !isEdge(row[from]))
            ++from;
        if (from == width)
            return;
        MaskEdge edge{static_cast<uint16_t>(std::max(0, std::min(from, width - kEdgeLanes))), {}};
        int end = std::min(edge.start + kEdgeLanes, width);
        for (int j = from; j < end; ++j)
            edge.factors[j - edge.start] = isEdge(row[j]) ? row[j] : 0;
        runs.edges.push_back(edge);
        from = end;
    }
}

void addRuns(MaskRuns& runs, const uint8_t* row, int width)
{
    for (int j = 0; j < width;) {
        if (row[j] != 255) {
            ++j;
            continue;
        }
        int start = j;
        while (j < width && row[j] == 255)
            ++j;
        runs.runs.push_back({static_cast<uint16_t>(start), static_cast<uint16_t>(j - start)});
    }
}

}  // namespace

MaskRuns buildMaskRuns(const uint8_t* mask, int width, int height)
{
    MaskRuns runs;
    runs.width = width;
    runs.height = height;
    runs.runRows.reserve(height + 1);
    runs.edgeRows.reserve(height + 1);
    for (int i = 0; i < height; ++i) {
        runs.runRows.push_back(static_cast<uint32_t>(runs.runs.size()));
        runs.edgeRows.push_back(static_cast<uint32_t>(runs.edges.size()));
        addRuns(runs, mask + i * width, width);
        addEdges(runs, mask + i * width, width);
    }
    runs.runRows.push_back(static_cast<uint32_t>(runs.runs.size()));
    runs.edgeRows.push_back(static_cast<uint32_t>(runs.edges.size()));
    return runs;
}

void blitAlphaRuns(Display& d, int x, int y, const Rgb565* pixels, const MaskRuns& runs)
{
    RunTarget t{nullptr, x, pixels, &runs, std::max(0, -y), std::min(runs.height, kBufferHeight - y),
                std::max(0, -x), std::min(runs.width, kBufferWidth - x)};
    if (t.top >= t.bottom || t.left >= t.right)
        return;
    t.row = d.backBuffer.get() + (y + t.top) * kBufferWidth;
    blendRunsFast(t);
}
