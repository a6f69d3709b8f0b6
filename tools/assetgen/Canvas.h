// Cairo canvases drawn upright as the player sees them, and their conversion to the game's stored layout.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

// Colours of the menus; every piece of artwork is drawn around them.
constexpr uint16_t kMenuBackground = 0x1111;
constexpr uint16_t kMenuText = 0xEF07;
// Keyed artwork treats 0x0000 as transparent; opaque black is drawn as this instead.
constexpr uint16_t kOpaqueBlack = 0x0001;

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
};

Colour colourFrom565(uint16_t pixel, double alpha = 1);
Colour rgb(int r, int g, int b, double alpha = 1);
Colour mix(Colour a, Colour b, double t);
uint16_t pack565(double r, double g, double b);

// An ARGB32 cairo surface with its context, sized in view pixels. A canvas with a scale is drawn in the
// coordinates of one `scale` times smaller (a 640 x 480 scene on a 2,560 x 1,920 canvas has scale 4).
struct Canvas {
    int width;
    int height;
    double scale;
    cairo_surface_t* surface;
    cairo_t* cr;

    Canvas(int width, int height, double scale = 1);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
};

void setColour(cairo_t* cr, Colour c);
void addStop(cairo_pattern_t* pattern, double offset, Colour c);
struct GradientStop {
    double offset;
    Colour colour;
};
// Makes a linear gradient from (x0, y0) to (x1, y1) the source; the context keeps it as long as it is used.
void setLinearGradient(cairo_t* cr, double x0, double y0, double x1, double y1,
                       std::initializer_list<GradientStop> stops);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);

// Straight (not premultiplied) channels 0..1 of one canvas pixel.
Colour pixelAt(const Canvas& canvas, int x, int y);
// Lets the canvas's pixels be written directly; call before and after touching the data.
uint32_t* beginPixels(Canvas& canvas);
void endPixels(Canvas& canvas);

// A 16-bit picture in the back buffer's layout: width runs along the view's vertical axis, height along
// its horizontal axis, row 0 being the view's rightmost column.
struct StoredImage {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> pixels;
    std::vector<uint8_t> alpha;  // empty unless the file carries an alpha plane
};

// Index in the stored layout of view pixel (vx, vy) of a picture viewWidth x viewHeight as seen.
inline int storedIndex(int viewWidth, int viewHeight, int vx, int vy)
{
    return (viewWidth - 1 - vx) * viewHeight + vy;
}

// Keyed artwork: pixels less than half covered become the transparent 0x0000; the rest are composed over
// `matte`, the colour the artwork is normally drawn on.
StoredImage storeKeyed(const Canvas& canvas, uint16_t matte);
// Opaque artwork, composed over `background`.
StoredImage storeOpaque(const Canvas& canvas, uint16_t background);
// Artwork with an alpha plane: straight colours and the coverage as blend factor.
StoredImage storeWithAlpha(const Canvas& canvas);
// A coverage plane (one byte per view pixel, row-major in the view) turned into the stored layout.
std::vector<uint8_t> turnPlane(const std::vector<uint8_t>& view, int viewWidth, int viewHeight);
