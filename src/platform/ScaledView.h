// The landscape view drawn over its place in the window: each view pixel repeated the whole factor of the scale,
// and only the rest of the scale smoothed, so every part of the window can be drawn on its own and comes out
// the same as when the whole is drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/LandscapeView.h"
#include "platform/PixelRect.h"

// The two view pixels (along one axis) one window pixel mixes, and how much of the second it takes.
struct ScaleSample {
    uint16_t first = 0;
    uint16_t second = 0;
    uint16_t weight = 0;  // of `second`, in 256ths
};

struct ViewScale {
    ViewPlace place;
    std::vector<ScaleSample> columns;  // one per window column of the place
    std::vector<ScaleSample> rows;     // one per window row of the place
};

// The samples of every window pixel of `place`.
ViewScale viewScaleOf(const ViewPlace& place);

// The window pixels that show any of the view pixels of `viewArea`, in window coordinates; empty when none do.
PixelRect windowAreaOf(const ViewScale& scale, const PixelRect& viewArea);

// Draws the window pixels of `windowArea` (inside the place) as 0x00RRGGBB into `out`, which holds the area's
// first pixel and whose rows are `outPitch` pixels apart.
void drawScaledView(const ViewScale& scale, const uint16_t* view, const PixelRect& windowArea, uint32_t* out,
                    int outPitch);
