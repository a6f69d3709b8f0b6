// The preset pictures' scenes, each drawn in 640 x 480 coordinates on a canvas of any scale, and the painting
// helpers they share.
#pragma once

#include <functional>

#include "Canvas.h"
#include "Noise.h"

void drawCats(Canvas& canvas);
void drawHouse(Canvas& canvas);
void drawClassicCar(Canvas& canvas);
void drawField(Canvas& canvas);
void drawChristmasToys(Canvas& canvas);
void drawSquirrel(Canvas& canvas);
void drawTower(Canvas& canvas);
void drawWaterfall(Canvas& canvas);

// Fills the current path (consumed) with a texture computed per canvas pixel: the colour at the pixel's centre
// (x, y) in scene coordinates, so that a larger canvas shows the texture's finer detail.
void fillTexture(Canvas& canvas, const std::function<Colour(double, double)>& texture);
// Paints a vertical gradient from `top` to `bottom` over the rectangle.
void verticalGradient(cairo_t* cr, double x, double y, double w, double h, Colour top, Colour bottom);
// Lightens or darkens by a factor (1 = unchanged).
Colour scaled(Colour c, double f);
// A soft cloud of overlapping circles.
void cloud(cairo_t* cr, Random& random, double x, double y, double w, double h, Colour colour);
// A rounded tree crown of leafy blobs over a trunk, lit from the upper left.
void leafyTree(Canvas& canvas, Random& random, double x, double groundY, double height, Colour leaves);
// Blades of grass along a band between y0 and y1.
void grass(cairo_t* cr, Random& random, double x0, double x1, double y0, double y1, int count, Colour base);
// Fine grain everywhere so that flat areas still differ from one another: a drift in scene coordinates and a
// grain of the canvas's own pixels.
void grain(Canvas& canvas, double strength, uint32_t seed);
