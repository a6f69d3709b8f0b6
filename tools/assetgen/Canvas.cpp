// Drawing surfaces of the generator and their conversion into the game's stored 16-bit layout.
#include "Canvas.h"

#include <algorithm>
#include <cmath>

// Each 5-6-5 field is scaled by its own maximum, so 0xF800 gives red 1, green 0, blue 0; alpha is
// passed through unchanged.
Colour colourFrom565(uint16_t pixel, double alpha)
{
    return {((pixel >> 11) & 31) / 31.0, ((pixel >> 5) & 63) / 63.0, (pixel & 31) / 31.0, alpha};
}

Colour rgb(int r, int g, int b, double alpha)
{
    return {r / 255.0, g / 255.0, b / 255.0, alpha};
}

Colour mix(Colour a, Colour b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Clamps to 0..1 and rounds to the nearest of `levels` steps: 0.5 with 31 levels gives
// lround(15.5) = 16.
static int channel(double v, int levels)
{
    return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * levels));
}

// Red takes the top 5 bits, green the middle 6 and blue the low 5; the clamp in channel keeps each
// field from spilling into its neighbour.
uint16_t pack565(double r, double g, double b)
{
    return static_cast<uint16_t>(channel(r, 31) << 11 | channel(g, 63) << 5 | channel(b, 31));
}

// The context is scaled once here, so all later drawing on it uses the smaller scene coordinates;
// the canvas owns both cairo objects and releases them in the destructor, which is why copying is
// deleted.
Canvas::Canvas(int w, int h, double s)
    : width(w),
      height(h),
      scale(s),
      surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)),
      cr(cairo_create(surface))
{
    cairo_scale(cr, scale, scale);
}

Canvas::~Canvas()
{
    // The context holds the surface, so it is destroyed first.
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void setColour(cairo_t* cr, Colour c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void addStop(cairo_pattern_t* pattern, double offset, Colour c)
{
    cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, c.a);
}

// cairo_set_source keeps its own reference to the pattern, so dropping ours right away leaves the
// source in place.
void setLinearGradient(cairo_t* cr, double x0, double y0, double x1, double y1,
                       std::initializer_list<GradientStop> stops)
{
    cairo_pattern_t* gradient = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (const GradientStop& stop : stops)
        addStop(gradient, stop.offset, stop.colour);
    cairo_set_source(cr, gradient);
    cairo_pattern_destroy(gradient);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    // A new sub-path keeps a line from joining the previous current point; the four quarter arcs
    // then go clockwise from the top-right corner.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Flushes first so pending drawing is in memory. ARGB32 keeps premultiplied channels in a native
// 32-bit word; dividing by alpha undoes that, e.g. stored red 64 at alpha 128 gives 64 / 128 =
// 0.5. A fully transparent pixel returns all zeros instead of dividing by zero.
Colour pixelAt(const Canvas& canvas, int x, int y)
{
    cairo_surface_flush(canvas.surface);
    const unsigned char* data = cairo_image_surface_get_data(canvas.surface);
    int stride = cairo_image_surface_get_stride(canvas.surface);
    uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x);
    double a = (p >> 24) / 255.0;
    if (a == 0)
        return {0, 0, 0, 0};
    return {((p >> 16) & 255) / 255.0 / a, ((p >> 8) & 255) / 255.0 / a, (p & 255) / 255.0 / a, a};
}

// Flush before writing and endPixels afterwards, so cairo neither overwrites nor ignores the
// direct changes.
uint32_t* beginPixels(Canvas& canvas)
{
    cairo_surface_flush(canvas.surface);
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(canvas.surface));
}

void endPixels(Canvas& canvas)
{
    cairo_surface_mark_dirty(canvas.surface);
}

// The stored picture swaps width and height, and each view pixel lands at storedIndex: in a 3 x 2
// view, pixel (0, 0) goes to (3 - 1 - 0) * 2 + 0 = 4.
template <typename Convert>
static StoredImage store(const Canvas& canvas, Convert convert)
{
    StoredImage image;
    image.width = canvas.height;
    image.height = canvas.width;
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    for (int vy = 0; vy < canvas.height; ++vy)
        for (int vx = 0; vx < canvas.width; ++vx)
            image.pixels[storedIndex(canvas.width, canvas.height, vx, vy)] = convert(pixelAt(canvas, vx, vy));
    return image;
}

// Blends from `under` towards `c` by c's coverage, so the result is opaque whatever the underlying
// colour's alpha.
static uint16_t over(Colour c, Colour under)
{
    Colour m = mix(under, c, c.a);
    return pack565(m.r, m.g, m.b);
}

// A covered pixel whose composed colour lands exactly on 0x0000 would read as transparent, so it
// is stored as kOpaqueBlack.
StoredImage storeKeyed(const Canvas& canvas, uint16_t matte)
{
    Colour under = colourFrom565(matte);
    return store(canvas, [&](Colour c) -> uint16_t {
        if (c.a < 0.5)
            return 0;
        uint16_t p = over(c, under);
        return p == 0 ? kOpaqueBlack : p;
    });
}

StoredImage storeOpaque(const Canvas& canvas, uint16_t background)
{
    Colour under = colourFrom565(background);
    // Every pixel is composed; fully transparent ones become exactly `background`.
    return store(canvas, [&](Colour c) { return over(c, under); });
}

// Colours are kept straight rather than composed. The alpha plane is gathered row-major in the
// view and turned with the same mapping as the pixels, so alpha[i] belongs to pixels[i].
StoredImage storeWithAlpha(const Canvas& canvas)
{
    StoredImage image = store(canvas, [](Colour c) { return c.a == 0 ? uint16_t{0} : pack565(c.r, c.g, c.b); });
    std::vector<uint8_t> view(static_cast<size_t>(canvas.width) * canvas.height);
    for (int vy = 0; vy < canvas.height; ++vy)
        for (int vx = 0; vx < canvas.width; ++vx)
            view[vy * canvas.width + vx] = static_cast<uint8_t>(channel(pixelAt(canvas, vx, vy).a, 255));
    image.alpha = turnPlane(view, canvas.width, canvas.height);
    return image;
}

// `view` must hold viewWidth x viewHeight bytes; the result has the same size in the stored order.
std::vector<uint8_t> turnPlane(const std::vector<uint8_t>& view, int viewWidth, int viewHeight)
{
    std::vector<uint8_t> stored(view.size());
    for (int vy = 0; vy < viewHeight; ++vy)
        for (int vx = 0; vx < viewWidth; ++vx)
            stored[storedIndex(viewWidth, viewHeight, vx, vy)] = view[vy * viewWidth + vx];
    return stored;
}
