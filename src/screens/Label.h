// Labels: the texts a screen always draws in the same place, kept in tables the tests can read.
#pragma once

#include <span>

#include "gfx/Rgb565.h"

struct Display;

// A text with its left end at view X `x` and the top of its line at view Y `y`.
struct Label {
    const char* text;
    int x;
    int y;
};

void drawLabel(const Label& label, Rgb565 colour, Display& d);
void drawLabels(std::span<const Label> labels, Rgb565 colour, Display& d);
// The text on a dark plate with a light rim, so it reads over pieces and pictures alike; its left end at view X `x`,
// the top of its line at view Y `y`. The plate reaches kPlateMargin beyond the line on every side.
void drawPlatedText(const char* text, int x, int y, Display& d);
constexpr int kPlateMargin = 6;
