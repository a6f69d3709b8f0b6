// Labels: the texts a screen always draws in the same place, kept in tables the tests can read.
#include "screens/Label.h"

#include <algorithm>

#include "gfx/Display.h"
#include "gfx/Font.h"

namespace {

constexpr Rgb565 kPlateColour = 0x1111;
constexpr Rgb565 kPlateTextColour = 0xEF07;

// View rectangle [left, right) x [top, bottom), cut to the view.
void fillViewRect(Display& d, int left, int top, int right, int bottom, Rgb565 colour)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, kBufferHeight);
    bottom = std::min(bottom, kBufferWidth);
    // View point (X, Y) is buffer pixel (Y, 639 - X).
    for (int x = left; x < right; ++x) {
        Rgb565* row = d.backBuffer.get() + static_cast<size_t>(kBufferHeight - 1 - x) * kBufferWidth;
        for (int y = top; y < bottom; ++y)
            row[y] = colour;
    }
}

}  // namespace

void drawLabel(const Label& label, Rgb565 colour, Display& d)
{
    drawText(gameFont, label.text, label.x, label.y, colour, d);
}

void drawLabels(std::span<const Label> labels, Rgb565 colour, Display& d)
{
    for (const Label& label : labels)
        drawLabel(label, colour, d);
}

void drawPlatedText(const char* text, int x, int y, Display& d)
{
    const int left = x - kPlateMargin;
    const int top = y - kPlateMargin;
    const int right = x + static_cast<int>(measureText(gameFont, text)) + kPlateMargin;
    const int bottom = y + gameFont.lineHeight + kPlateMargin;
    fillViewRect(d, left, top, right, bottom, kPlateTextColour);
    fillViewRect(d, left + 1, top + 1, right - 1, bottom - 1, kPlateColour);
    drawText(gameFont, text, x, y, kPlateTextColour, d);
}
