// The look's palette: deep menu blue, warm menu yellow and the tones drawn around them.
#pragma once

#include <cairo.h>

#include "Canvas.h"

namespace palette {
const Colour kBlue = colourFrom565(kMenuBackground);
const Colour kGold = colourFrom565(kMenuText);
const Colour kGoldLight = rgb(255, 248, 196);
const Colour kGoldDeep = rgb(206, 142, 22);
const Colour kOrange = rgb(238, 120, 28);
const Colour kNavy = rgb(5, 10, 54);
const Colour kPanel = rgb(24, 44, 150);
const Colour kPanelDeep = rgb(10, 22, 96);
const Colour kSlateLight = rgb(150, 160, 196);
const Colour kSlate = rgb(98, 110, 160);
const Colour kSlateDeep = rgb(58, 68, 118);
}  // namespace palette

enum class Tone { Gold, Slate, Orange };

// Fills the current path with the tone's top-to-bottom gradient between rows y0 and y1, then outlines
// it in navy when outline > 0. The path is consumed.
void bevelFill(cairo_t* cr, double y0, double y1, Tone tone, double outline);
// The stylised kestrel in flight, wingspan `span`, centred on (cx, cy), added to the current path.
void kestrelPath(cairo_t* cr, double cx, double cy, double span, double angle);
