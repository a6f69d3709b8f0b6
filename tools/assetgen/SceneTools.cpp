// Painting helpers shared by the preset pictures: per-pixel textures inside paths, clouds, trees, grass.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Scenes.h"

namespace {

// Coverage of the context's current path (consumed) over the canvas, with the path's bounding box in canvas
// pixels.
struct Coverage {
    // An A8 surface the size of the canvas that holds the path's coverage; it is destroyed by
    // fillTexture when the fill is done.
    cairo_surface_t* mask;
    // Pixel bounds clamped to the canvas: x0 and y0 are inclusive, x1 and y1 exclusive.
    int x0, y0, x1, y1;
};

// Converts the path's fill extents to device corners and copies the path. It then clears the path
// from the context, the way cairo_fill would, so the caller can build the next shape at once. The
// path is replayed on the mask with the same matrix and fill rule, so the mask covers the same
// pixels a direct fill would. Example: extents 10.4 to 20.2 give x0 = 10 and x1 = 22.
Coverage takePath(Canvas& canvas)
{
    cairo_t* cr = canvas.cr;
    double ex0, ey0, ex1, ey1;
    cairo_fill_extents(cr, &ex0, &ey0, &ex1, &ey1);
    cairo_user_to_device(cr, &ex0, &ey0);
    cairo_user_to_device(cr, &ex1, &ey1);
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_new_path(cr);
    Coverage c{cairo_image_surface_create(CAIRO_FORMAT_A8, canvas.width, canvas.height),
               std::max(0, static_cast<int>(std::floor(ex0))), std::max(0, static_cast<int>(std::floor(ey0))),
               std::min(canvas.width, static_cast<int>(std::ceil(ex1)) + 1),
               std::min(canvas.height, static_cast<int>(std::ceil(ey1)) + 1)};
    cairo_t* m = cairo_create(c.mask);
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    cairo_set_matrix(m, &matrix);
    cairo_set_fill_rule(m, cairo_get_fill_rule(cr));
    cairo_append_path(m, path);
    cairo_fill(m);
    cairo_destroy(m);
    cairo_path_destroy(path);
    // The mask is flushed before fillTexture reads its raw bytes.
    cairo_surface_flush(c.mask);
    return c;
}

// Packs a colour into cairo's premultiplied ARGB32: alpha in the top byte and each channel
// multiplied by alpha, clamped and rounded. Example: r = 1, a = 0.5 gives 128 for both the alpha
// byte and the red byte.
uint32_t packPixel(Colour c)
{
    auto v = [](double t) { return static_cast<uint32_t>(std::lround(std::clamp(t, 0.0, 1.0) * 255)); };
    double a = std::clamp(c.a, 0.0, 1.0);
    return v(a) << 24 | v(c.r * a) << 16 | v(c.g * a) << 8 | v(c.b * a);
}

// Undoes the premultiplication by dividing by alpha. A fully transparent pixel returns all zeros,
// which avoids a division by zero.
Colour unpackPixel(uint32_t p)
{
    double a = (p >> 24) / 255.0;
    if (a == 0)
        return {0, 0, 0, 0};
    return {((p >> 16) & 255) / 255.0 / a, ((p >> 8) & 255) / 255.0 / a, (p & 255) / 255.0 / a, a};
}

}  // namespace

// The texture receives each pixel centre divided by canvas.scale, not the context's user space. A
// path built under cairo_translate or cairo_scale is therefore still textured in plain canvas
// units. The mask's coverage multiplies the texture's alpha, which antialiases the edges.
void fillTexture(Canvas& canvas, const std::function<Colour(double, double)>& texture)
{
    Coverage cov = takePath(canvas);
    const unsigned char* m = cairo_image_surface_get_data(cov.mask);
    int ms = cairo_image_surface_get_stride(cov.mask);
    uint32_t* p = beginPixels(canvas);
    // The stride is in bytes, so dividing by 4 gives 32-bit pixels per row.
    int stride = cairo_image_surface_get_stride(canvas.surface) / 4;
    for (int y = cov.y0; y < cov.y1; ++y)
        for (int x = cov.x0; x < cov.x1; ++x) {
            double k = m[y * ms + x] / 255.0;
            // Pixels outside the path are skipped before the texture runs, so the texture is only
            // evaluated inside the shape.
            if (k == 0)
                continue;
            uint32_t& d = p[y * stride + x];
            Colour under = unpackPixel(d);
            Colour top = texture((x + 0.5) / canvas.scale, (y + 0.5) / canvas.scale);
            // This is source-over compositing in premultiplied terms, followed by
            // un-premultiplying. Example: opaque white under opaque red at coverage 0.5 gives a =
            // 0.5, colour (1, 0.5, 0.5) and alpha 1.
            double a = top.a * k;
            Colour out{under.r * under.a * (1 - a) + top.r * a, under.g * under.a * (1 - a) + top.g * a,
                       under.b * under.a * (1 - a) + top.b * a, under.a * (1 - a) + a};
            if (out.a > 0) {
                out.r /= out.a;
                out.g /= out.a;
                out.b /= out.a;
            }
            d = packPixel(out);
        }
    endPixels(canvas);
    cairo_surface_destroy(cov.mask);
}

void verticalGradient(cairo_t* cr, double x, double y, double w, double h, Colour top, Colour bottom)
{
    cairo_rectangle(cr, x, y, w, h);
    setLinearGradient(cr, 0, y, 0, y + h, {{0, top}, {1, bottom}});
    cairo_fill(cr);
}

Colour scaled(Colour c, double f)
{
    return {std::clamp(c.r * f, 0.0, 1.0), std::clamp(c.g * f, 0.0, 1.0), std::clamp(c.b * f, 0.0, 1.0), c.a};
}

// Fourteen puffs land inside the box, their centres at 10–90% of the width and 35–80% of the
// height. Each radius is 0.18–0.34 × min(w, 2.2h), so flat boxes get smaller puffs. The gradient's
// inner circle is shifted up and left, so each puff is brightest there and fades to a transparent,
// darker rim.
void cloud(cairo_t* cr, Random& random, double x, double y, double w, double h, Colour colour)
{
    for (int k = 0; k < 14; ++k) {
        double cx = x + random.range(0.1, 0.9) * w, cy = y + random.range(0.35, 0.8) * h;
        double r = random.range(0.18, 0.34) * std::min(w, h * 2.2);
        cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.4, r * 0.1, cx, cy, r);
        addStop(g, 0, colour);
        addStop(g, 0.7, scaled(colour, 0.93));
        Colour edge = scaled(colour, 0.86);
        edge.a = 0;
        addStop(g, 1, edge);
        cairo_set_source(cr, g);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

void leafyTree(Canvas& canvas, Random& random, double x, double groundY, double height, Colour leaves)
{
    cairo_t* cr = canvas.cr;
    // The trunk narrows from 2 × trunkW wide at the ground to 0.6 × trunkW at 60% of the height.
    double trunkW = height * 0.09;
    cairo_move_to(cr, x - trunkW, groundY);
    cairo_curve_to(cr, x - trunkW * 0.5, groundY - height * 0.3, x - trunkW * 0.4, groundY - height * 0.5,
                   x - trunkW * 0.3, groundY - height * 0.6);
    cairo_line_to(cr, x + trunkW * 0.3, groundY - height * 0.6);
    cairo_curve_to(cr, x + trunkW * 0.4, groundY - height * 0.5, x + trunkW * 0.5, groundY - height * 0.3, x + trunkW,
                   groundY);
    cairo_close_path(cr);
    uint32_t seed = random.next();
    // Capturing by reference is enough here, because fillTexture calls the texture only before it
    // returns. At px = x + trunkW the bark gains 1/6 in brightness.
    fillTexture(canvas, [&](double px, double py) {
        double n = fractalNoise(px * 0.5, py * 0.08, 3, seed);
        return scaled(rgb(96, 66, 42), 0.8 + 0.35 * n + (px - x) / (trunkW * 6));
    });
    double cx = x, cy = groundY - height * 0.64, rx = height * 0.36, ry = height * 0.36;
    for (int k = 0; k < 34; ++k) {
        // Taking the square root of the distance pushes blob centres outwards, so they do not
        // bunch at the crown's middle.
        double a = random.range(0, 2 * M_PI), d = std::sqrt(random.uniform());
        double bx = cx + std::cos(a) * rx * d * 0.8, by = cy + std::sin(a) * ry * d * 0.8;
        double r = random.range(0.28, 0.45) * rx;
        // Blobs to the upper left of the crown centre are brighter. Example: at (cx − rx, cy),
        // light is 1.05 + 1/3 ≈ 1.38.
        double light = 1.05 - ((bx - cx) + (by - cy)) / (rx * 3);
        cairo_arc(cr, bx, by, r, 0, 2 * M_PI);
        uint32_t s = random.next();
        fillTexture(canvas, [&, bx, by, r, light, s](double px, double py) {
            double n = fractalNoise(px * 0.22, py * 0.22, 3, s);
            double edge = std::hypot(px - (bx - r * 0.3), py - (by - r * 0.35)) / (r * 1.4);
            return scaled(leaves, light * (1.15 - 0.45 * edge) + 0.28 * n);
        });
    }
}

void grass(cairo_t* cr, Random& random, double x0, double x1, double y0, double y1, int count, Colour base)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < count; ++k) {
        double x = random.range(x0, x1), y = random.range(y0, y1);
        // Blades lower down are longer: the length factor runs from 0.6 at y0 to 1.6 at y1. The
        // max with 1 keeps the divisor positive when y1 ≤ y0.
        double len = random.range(5, 14) * (0.6 + (y - y0) / std::max(1.0, y1 - y0));
        double lean = random.range(-0.5, 0.5) * len;
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x, y - len * 0.5, x + lean * 0.5, y - len * 0.8, x + lean, y - len);
        setColour(cr, scaled(base, random.range(0.7, 1.35)));
        cairo_set_line_width(cr, random.range(0.8, 1.8));
        cairo_stroke(cr);
    }
}

// Reworks every pixel in place: the colour is unpacked, each channel becomes v × 0.96 × drift +
// fine + 0.01, clamped, and alpha is kept. Each pixel draws one random number in row-major order,
// so a seed always yields the same grain. Dividing by canvas.scale keeps the drift's size the same
// at any resolution. Example: v = 1, drift = 1 and fine = 0 give 0.97.
void grain(Canvas& canvas, double strength, uint32_t seed)
{
    Random random(seed);
    uint32_t* p = beginPixels(canvas);
    int stride = cairo_image_surface_get_stride(canvas.surface) / 4;
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            Colour c = unpackPixel(p[y * stride + x]);
            // Brightness drifting over a few pieces' width, and a fine grain that also shows in dark and
            // bright areas; highlights are kept off pure white so that the grain is not lost there.
            double drift = 1 + strength * 1.2 * fractalNoise(x / canvas.scale * 0.03, y / canvas.scale * 0.03, 4, seed);
            double fine = strength * 0.5 * (random.uniform() - 0.5);
            auto channel = [&](double v) { return std::clamp(v * 0.96 * drift + fine + 0.01, 0.0, 1.0); };
            p[y * stride + x] = packPixel({channel(c.r), channel(c.g), channel(c.b), c.a});
        }
    endPixels(canvas);
}
