// "field.bmp": patchwork fields, a red barn and trees under a summer sky, poppies in the foreground.
#include <cmath>

#include "Scenes.h"

void drawField(Canvas& canvas)
{
    cairo_t* cr = canvas.cr;
    // The fixed seed makes the fields, hedges, trees and flowers repeatable as long as the order
    // of the draws stays the same.
    Random random(4004);
    verticalGradient(cr, 0, 0, 640, 220, rgb(40, 110, 200), rgb(170, 210, 240));
    // The sun's glow at the upper right, then scattered fair-weather clouds.
    cairo_pattern_t* glow = cairo_pattern_create_radial(560, 30, 10, 560, 30, 200);
    // The alpha goes from 0.9 at radius 10 to 0 at radius 200. cairo_paint covers the whole
    // surface, but only the area near (560, 30) changes. Cairo holds its own reference to the
    // source, so the pattern can be destroyed right after.
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.98, 0.85, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.98, 0.85, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    cloud(cr, random, 10, 24, 170, 56, rgb(255, 255, 255));
    cloud(cr, random, 250, 64, 130, 42, rgb(248, 248, 255));
    cloud(cr, random, 390, 100, 110, 30, rgb(240, 244, 252, 0.9));
    cloud(cr, random, 110, 128, 90, 26, rgb(240, 244, 252, 0.85));
    cloud(cr, random, 500, 130, 120, 28, rgb(240, 244, 252, 0.85));
    // Five birds, about 22 px apart. Each bird is two curves that meet at (bx, by), making an "m"
    // that is stroked.
    for (int k = 0; k < 5; ++k) {
        double bx = 300 + k * 22 + random.range(-6, 6), by = 30 + random.range(0, 30), w = random.range(4, 7);
        cairo_move_to(cr, bx - w, by);
        cairo_curve_to(cr, bx - w / 2, by - w / 2, bx, by - w / 3, bx, by);
        cairo_curve_to(cr, bx, by - w / 3, bx + w / 2, by - w / 2, bx + w, by);
        setColour(cr, rgb(40, 50, 70));
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
    }
    // Far blue hills.
    cairo_move_to(cr, 0, 200);
    // The ridge is sampled every 10 px around y = 178, with up to ±23 px of sine swing, and is
    // closed down to y = 230.
    for (int x = 0; x <= 640; x += 10)
        cairo_line_to(cr, x, 178 + 14 * std::sin(x * 0.015) + 9 * std::sin(x * 0.043 + 1));
    cairo_line_to(cr, 640, 230);
    cairo_line_to(cr, 0, 230);
    cairo_close_path(cr);
    fillTexture(canvas, [](double x, double y) {
        return scaled(rgb(100, 130, 170), 0.95 + 0.12 * fractalNoise(x * 0.04, y * 0.04, 3, 1));
    });
    // Patchwork: bands that widen towards the viewer, split by boundaries that meet at the vanishing point;
    // crop rows run towards it too.
    const double vx = 320, vy = 120;
    // Eight edges make seven bands, and the gaps widen (7, 10, 14, 20, 28, 39, 54) to fake
    // perspective. The last edge, 372, becomes the top of the meadow.
    const double bands[] = {200, 207, 217, 231, 251, 279, 318, 372};
    for (int band = 0; band + 1 < 8; ++band) {
        // The extra pixel makes each band overlap the next so no sky shows along the seams.
        double y0 = bands[band], y1 = bands[band + 1] + 1;
        // Each slope is dx/dy from the vanishing point. The outer ±30 put the side edges off the
        // canvas: at y = 200, x = 320 ∓ 2400. The three random slopes are one negative, one near
        // zero and one positive, giving four fields per band. For example, a slope of −3 at y =
        // 200 gives x = 80.
        double slopes[5] = {-30, random.range(-4.5, -1.2), random.range(-1.0, 1.0), random.range(1.2, 4.5), 30};
        for (int k = 0; k < 4; ++k) {
            auto xAt = [&](double slope, double y) { return vx + slope * (y - vy); };
            cairo_move_to(cr, xAt(slopes[k], y0), y0);
            cairo_line_to(cr, xAt(slopes[k + 1], y0), y0);
            cairo_line_to(cr, xAt(slopes[k + 1], y1), y1);
            cairo_line_to(cr, xAt(slopes[k], y1), y1);
            cairo_close_path(cr);
            // Values 0 to 4 pick the named cases and 5 falls to the default.
            int crop = static_cast<int>(random.next() % 6);
            double rows = random.range(90, 160);
            // A seed per field makes two fields of the same crop look different.
            uint32_t seed = random.next();
            // Copying crop, rows and seed gives each field's colour function its own values.
            fillTexture(canvas, [=](double px, double py) {
                double n = fractalNoise(px * 0.05, py * 0.1, 4, seed);
                // atan2(px − vx, py − vy) is the angle about the vanishing point, and multiplying
                // it by rows (90 to 160) gives stripes that all converge there.
                double ray = std::sin(std::atan2(px - vx, py - vy) * rows);
                // near is 0 at y = 200 and 1 at y = 380.
                double near = (py - 200) / 180;
                switch (crop) {
                case 0:  // rapeseed in flower
                    return scaled(rgb(246, 214, 40), 0.9 + 0.2 * n + 0.08 * valueNoise(px * 0.5, py * 0.8, seed));
                case 1:  // ripe wheat in rows
                    return scaled(rgb(222, 180, 90), 0.86 + 0.16 * n + 0.1 * ray);
                case 2:  // pasture with a few sheep
                    // The sheep threshold drops from 0.8 far away to 0.7 when near = 1, so nearer
                    // pasture shows more white spots.
                    return valueNoise(px * 0.35, py * 0.6, seed) > 0.8 - near * 0.1
                               ? rgb(245, 245, 235)
                               : scaled(rgb(100, 170, 70), 0.85 + 0.25 * n);
                case 3:  // ploughed earth
                    return scaled(rgb(150, 100, 66), 0.8 + 0.15 * n + 0.18 * ray);
                case 4:  // lavender
                    // Stripe peaks above 0.1 are purple rows, and the rest is the green ground
                    // between them.
                    return ray > 0.1 ? scaled(rgb(150, 110, 200), 0.9 + 0.2 * n)
                                     : scaled(rgb(90, 130, 70), 0.9 + 0.2 * n);
                default:  // young green crop
                    return scaled(rgb(140, 196, 80), 0.85 + 0.15 * n + 0.12 * ray);
                }
            });
        }
        // A hedgerow along the band's far edge.
        for (double x = 0; x < 640; x += 4 + band) {
            cairo_arc(cr, x + random.range(-2, 2), y0 + random.range(-2, 1), random.range(1.5, 2.5 + band * 0.6), 0,
                      2 * M_PI);
            setColour(cr, scaled(rgb(50, 90, 40), random.range(0.7, 1.2)));
            cairo_fill(cr);
        }
    }
    // The meadow starts at the near edge of the last band.
    const double y = bands[7];
    // A barn and trees on the middle distance.
    leafyTree(canvas, random, 80, 220, 50, rgb(60, 110, 45));
    leafyTree(canvas, random, 110, 224, 60, rgb(70, 120, 40));
    leafyTree(canvas, random, 520, 218, 46, rgb(60, 110, 45));
    leafyTree(canvas, random, 560, 226, 64, rgb(80, 125, 45));
    leafyTree(canvas, random, 30, 300, 110, rgb(70, 120, 40));
    leafyTree(canvas, random, 620, 310, 120, rgb(60, 115, 45));
    // The barn's walls have a darker 1-px board line every 6 px. The roof triangle overhangs them
    // by 6 px on each side.
    cairo_rectangle(cr, 380, 196, 60, 40);
    fillTexture(canvas, [](double x, double) { return scaled(rgb(170, 40, 30), std::fmod(x, 6.0) < 1 ? 0.75 : 1.0); });
    cairo_move_to(cr, 374, 198);
    cairo_line_to(cr, 410, 176);
    cairo_line_to(cr, 446, 198);
    cairo_close_path(cr);
    setColour(cr, rgb(80, 70, 70));
    cairo_fill(cr);
    cairo_rectangle(cr, 400, 212, 20, 24);
    setColour(cr, rgb(240, 230, 210));
    cairo_fill(cr);
    // The X brace is two separate strokes across the 20 × 24 door.
    cairo_move_to(cr, 400, 212);
    cairo_line_to(cr, 420, 236);
    cairo_move_to(cr, 420, 212);
    cairo_line_to(cr, 400, 236);
    setColour(cr, rgb(170, 40, 30));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Foreground meadow with poppies, cornflowers and daisies.
    cairo_rectangle(cr, 0, y, 640, 480 - y);
    fillTexture(canvas, [](double px, double py) {
        return scaled(rgb(80, 140, 50), 0.8 + 0.3 * fractalNoise(px * 0.03, py * 0.06, 5, 44));
    });
    // Grass blades fill the meadow before the flowers so the flowers stay on top.
    grass(cr, random, 0, 640, y, 480, 3200, rgb(90, 150, 50));
    for (int k = 0; k < 260; ++k) {
        double fx = random.range(0, 640), fy = random.range(y + 6, 482);
        // depth runs from 0 at the meadow top to just over 1 at the bottom, since fy reaches 482.
        // This makes r grow from 2 to about 11.
        double depth = (fy - y) / (480 - y);
        double r = 2 + depth * 9;
        // k % 5 makes three of every five flowers poppies, one a cornflower and one a daisy.
        int kind = k % 5;
        cairo_move_to(cr, fx, fy);
        // The stem runs down from the flower head for 3r, with a random lean.
        cairo_line_to(cr, fx + random.range(-4, 4), fy + r * 3);
        setColour(cr, rgb(60, 110, 40));
        cairo_set_line_width(cr, 1 + depth);
        cairo_stroke(cr);
        if (kind < 3) {
            for (int p = 0; p < 4; ++p) {
                // Adding k rotates each poppy's four overlapping petals differently.
                double a = p * M_PI / 2 + k;
                cairo_arc(cr, fx + std::cos(a) * r * 0.5, fy + std::sin(a) * r * 0.5, r * 0.62, 0, 2 * M_PI);
            }
            setColour(cr, scaled(rgb(220, 30, 30), random.range(0.85, 1.15)));
            cairo_fill(cr);
            cairo_arc(cr, fx, fy, r * 0.25, 0, 2 * M_PI);
            setColour(cr, rgb(30, 20, 20));
            cairo_fill(cr);
        } else {
            Colour petal = kind == 3 ? rgb(70, 110, 230) : rgb(250, 250, 245);
            for (int p = 0; p < 8; ++p) {
                double a = p * M_PI / 4;
                cairo_arc(cr, fx + std::cos(a) * r * 0.6, fy + std::sin(a) * r * 0.6, r * 0.3, 0, 2 * M_PI);
            }
            setColour(cr, petal);
            cairo_fill(cr);
            cairo_arc(cr, fx, fy, r * 0.28, 0, 2 * M_PI);
            setColour(cr, rgb(250, 200, 40));
            cairo_fill(cr);
        }
    }
    grain(canvas, 0.06, 111);
}
