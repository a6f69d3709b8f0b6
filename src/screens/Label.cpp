// Labels: the texts a screen always draws in the same place, kept in tables the tests can read.
#include "screens/Label.h"

#include "gfx/Font.h"

void drawLabel(const Label& label, Rgb565 colour, Display& d)
{
    drawText(gameFont, label.text, label.x, label.y, colour, d);
}

void drawLabels(std::span<const Label> labels, Rgb565 colour, Display& d)
{
    for (const Label& label : labels)
        drawLabel(label, colour, d);
}
