// "christmas_toys.bmp": a toy soldier, a rocking horse, a teddy bear and presents under baubles.
#include <cmath>

#include "Scenes.h"

namespace {

// The string and gold cap are drawn first, above the ball. The ball itself is then filled with a
// lit texture.
void bauble(Canvas& canvas, double x, double y, double r, Colour c)
{
    cairo_t* cr = canvas.cr;
    cairo_move_to(cr, x, y - r - 14);
    cairo_line_to(cr, x, y - r);
    setColour(cr, rgb(200, 170, 80));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_rectangle(cr, x - 4, y - r - 4, 8, 6);
    setColour(cr, rgb(220, 190, 90));
    cairo_fill(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    fillTexture(canvas, [=](double px, double py) {
        double d = std::hypot(px - (x - r * 0.35), py - (y - r * 0.4)) / (r * 1.7);
        // A gold band runs round the middle, within 0.12 r of the centre line.
        double band = std::fabs(py - y) < r * 0.12 ? 1 : 0;
        Colour base = band ? rgb(250, 220, 120) : c;
        // The white highlight falls off as exp(-40 d²) from a point up and to the left. At d = 0.1
        // it adds 0.9 × 0.67 ≈ 0.6 white; by d = 0.3 it is under 0.03.
        return mix(scaled(base, 1.3 - d), rgb(255, 255, 255), std::exp(-d * d * 40) * 0.9);
    });
}

void present(Canvas& canvas, double x, double y, double w, double h, Colour paper, Colour stripe, Colour ribbon)
{
    cairo_t* cr = canvas.cr;
    cairo_rectangle(cr, x, y, w, h);
    fillTexture(canvas, [=](double px, double py) {
        // px + py mod 16 < 6 gives diagonal stripes 6 units wide in every 16, measured from the
        // box's corner.
        bool s = std::fmod(px - x + py - y, 16.0) < 6;
        return scaled(s ? stripe : paper, 1.05 - (px - x) / (w * 4) - (py - y) / (h * 5));
    });
    // Both ribbon bands go into one path and are filled together with one left-to-right shading.
    cairo_rectangle(cr, x + w / 2 - 5, y, 10, h);
    cairo_rectangle(cr, x, y + h * 0.35 - 5, w, 10);
    fillTexture(canvas, [=](double px, double) { return scaled(ribbon, 1.1 - (px - x) / (w * 3)); });
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, x + w / 2, y);
        // Each bow loop is a closed curve that leaves the top centre and returns to it. side -1
        // draws the left loop and +1 the right.
        cairo_curve_to(cr, x + w / 2 + side * 28, y - 26, x + w / 2 + side * 30, y + 4, x + w / 2, y);
        setColour(cr, scaled(ribbon, 0.9));
        cairo_fill_preserve(cr);
        setColour(cr, scaled(ribbon, 0.6));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

void soldier(Canvas& canvas, double x, double ground)
{
    cairo_t* cr = canvas.cr;
    // part adds a rounded rectangle and fills it lit from the left. The parts are added from the
    // boots upward, so later ones overlap earlier ones: the arms and belt sit over the coat.
    auto part = [&](double px, double py, double w, double h, Colour c, double r) {
        roundedRect(cr, px, py, w, h, r);
        fillTexture(canvas, [=](double qx, double) { return scaled(c, 1.15 - (qx - px) / (w * 1.6)); });
    };
    part(x - 22, ground - 16, 20, 16, rgb(30, 30, 30), 3);
    part(x + 2, ground - 16, 20, 16, rgb(30, 30, 30), 3);
    part(x - 20, ground - 90, 18, 76, rgb(40, 60, 150), 4);
    part(x + 2, ground - 90, 18, 76, rgb(40, 60, 150), 4);
    part(x - 26, ground - 170, 52, 86, rgb(200, 30, 40), 8);
    part(x - 38, ground - 166, 14, 70, rgb(190, 25, 35), 6);
    part(x + 24, ground - 166, 14, 70, rgb(190, 25, 35), 6);
    part(x - 26, ground - 110, 52, 10, rgb(250, 250, 240), 2);
    for (int b = 0; b < 4; ++b) {
        cairo_arc(cr, x, ground - 160 + b * 14, 3, 0, 2 * M_PI);
        setColour(cr, rgb(250, 210, 70));
        cairo_fill(cr);
    }
    // The two white cross-belts run corner to corner over the coat, from the shoulders to the
    // belt.
    cairo_move_to(cr, x - 26, ground - 166);
    cairo_line_to(cr, x + 26, ground - 112);
    cairo_move_to(cr, x + 26, ground - 166);
    cairo_line_to(cr, x - 26, ground - 112);
    setColour(cr, rgb(250, 250, 240));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_arc(cr, x, ground - 188, 20, 0, 2 * M_PI);
    // The face highlight is centred 6 left of and 6 above the head's centre, (x, ground - 188).
    // Brightness falls by 1 over 60 units of distance from it.
    fillTexture(canvas, [=](double px, double py) {
        return scaled(rgb(250, 205, 170), 1.1 - std::hypot(px - x + 6, py - ground + 194) / 60);
    });
    for (int e = -1; e <= 1; e += 2) {
        cairo_arc(cr, x + e * 7, ground - 190, 2.6, 0, 2 * M_PI);
        setColour(cr, rgb(20, 20, 30));
        cairo_fill(cr);
        cairo_arc(cr, x + e * 11, ground - 181, 4, 0, 2 * M_PI);
        setColour(cr, rgb(240, 120, 120, 0.7));
        cairo_fill(cr);
    }
    cairo_arc(cr, x, ground - 184, 6, 0.3, M_PI - 0.3);
    setColour(cr, rgb(160, 50, 50));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The hat spans ground - 252 to ground - 200. That overlaps the top 8 units of the head, whose
    // top is at ground - 208, so the hat sits down over it.
    part(x - 20, ground - 252, 40, 52, rgb(20, 20, 24), 10);
    cairo_arc(cr, x, ground - 236, 5, 0, 2 * M_PI);
    setColour(cr, rgb(250, 210, 70));
    cairo_fill(cr);
    part(x - 22, ground - 204, 44, 6, rgb(250, 210, 70), 2);
}

void teddy(Canvas& canvas, double x, double ground)
{
    cairo_t* cr = canvas.cr;
    // blob fills an ellipse using coordinates normalised by its radii. The highlight sits at -0.35
    // rx, -0.4 ry from the centre, and distance is divided by 2.2. The fur noise uses the fixed
    // seeds 3 and 9 for every blob, so the texture continues across the parts.
    auto blob = [&](double cx, double cy, double rx, double ry, Colour c) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        fillTexture(canvas, [=](double px, double py) {
            double fur = valueNoise(px * 0.9, py * 0.9, 3) * 0.08 + fractalNoise(px * 0.15, py * 0.15, 2, 9) * 0.1;
            double d = std::hypot((px - cx) / rx + 0.35, (py - cy) / ry + 0.4) / 2.2;
            return scaled(c, 1.15 - d + fur);
        });
    };
    const Colour brown = rgb(170, 110, 60), light = rgb(220, 170, 110);
    // The blobs run feet, body, belly, arms, ears, head, muzzle. The head is painted over the
    // lower part of the ears, leaving only their tops showing.
    blob(x - 40, ground - 20, 26, 20, brown);
    blob(x + 40, ground - 20, 26, 20, brown);
    blob(x, ground - 70, 50, 56, brown);
    blob(x, ground - 60, 30, 34, light);
    blob(x - 52, ground - 90, 16, 32, brown);
    blob(x + 52, ground - 90, 16, 32, brown);
    blob(x - 32, ground - 168, 16, 16, brown);
    blob(x + 32, ground - 168, 16, 16, brown);
    blob(x, ground - 140, 40, 36, brown);
    blob(x, ground - 126, 17, 13, light);
    for (int e = -1; e <= 1; e += 2) {
        cairo_arc(cr, x + e * 15, ground - 148, 4.5, 0, 2 * M_PI);
        setColour(cr, rgb(20, 14, 10));
        cairo_fill(cr);
        cairo_arc(cr, x + e * 15 - 1.5, ground - 149.5, 1.4, 0, 2 * M_PI);
        setColour(cr, rgb(255, 255, 255));
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, x, ground - 131);
    cairo_scale(cr, 7, 5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    setColour(cr, rgb(40, 24, 20));
    cairo_fill(cr);
    // A green bow tie.
    cairo_move_to(cr, x, ground - 106);
    cairo_line_to(cr, x - 20, ground - 116);
    cairo_line_to(cr, x - 20, ground - 96);
    cairo_close_path(cr);
    cairo_move_to(cr, x, ground - 106);
    cairo_line_to(cr, x + 20, ground - 116);
    cairo_line_to(cr, x + 20, ground - 96);
    cairo_close_path(cr);
    setColour(cr, rgb(30, 140, 70));
    cairo_fill(cr);
    cairo_arc(cr, x, ground - 106, 5, 0, 2 * M_PI);
    setColour(cr, rgb(20, 110, 50));
    cairo_fill(cr);
}

void rockingHorse(Canvas& canvas, double x, double ground)
{
    cairo_t* cr = canvas.cr;
    cairo_move_to(cr, x - 90, ground - 40);
    cairo_curve_to(cr, x - 40, ground + 4, x + 40, ground + 4, x + 90, ground - 40);
    setColour(cr, rgb(120, 60, 30));
    cairo_set_line_width(cr, 10);
    // The round cap is never reset in this function, so it stays in effect for the legs, mane and
    // tail here and for later strokes in the scene.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Each leg runs from 0.8 × lx under the body out to lx at the rocker, so the legs splay
    // outward.
    for (double lx : {-56.0, -30.0, 30.0, 56.0}) {
        cairo_move_to(cr, x + lx * 0.8, ground - 100);
        cairo_line_to(cr, x + lx, ground - 20);
    }
    setColour(cr, rgb(230, 226, 216));
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    // The body ellipse and the neck-and-head polygon share one path and one dappled fill. Noise
    // above 0.35 marks a darker dapple, and the fill darkens gently downward by (py - (ground -
    // 190))/400.
    cairo_save(cr);
    cairo_translate(cr, x, ground - 112);
    cairo_scale(cr, 58, 26);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_move_to(cr, x + 34, ground - 124);
    cairo_line_to(cr, x + 54, ground - 176);
    cairo_curve_to(cr, x + 66, ground - 190, x + 96, ground - 176, x + 100, ground - 158);
    cairo_line_to(cr, x + 74, ground - 150);
    cairo_line_to(cr, x + 56, ground - 110);
    cairo_close_path(cr);
    fillTexture(canvas, [=](double px, double py) {
        bool dapple = valueNoise(px * 0.25, py * 0.25, 17) > 0.35;
        return scaled(dapple ? rgb(200, 196, 186) : rgb(240, 236, 226), 1.05 - (py - ground + 190) / 400);
    });
    // The eight mane strands step down the neck. They are not stroked here: the tail curve below
    // joins the same path, and all of them are stroked together in brown at width 5.
    for (int k = 0; k < 8; ++k) {
        cairo_move_to(cr, x + 50 - k * 2, ground - 176 + k * 7);
        cairo_curve_to(cr, x + 36 - k * 3, ground - 170 + k * 7, x + 30 - k * 3, ground - 160 + k * 7, x + 26 - k * 3,
                       ground - 150 + k * 8);
    }
    cairo_move_to(cr, x - 56, ground - 118);
    cairo_curve_to(cr, x - 80, ground - 110, x - 90, ground - 80, x - 84, ground - 60);
    setColour(cr, rgb(90, 40, 20));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // The saddle is a red ellipse added after the stroke, so it lies over the body.
    cairo_save(cr);
    cairo_translate(cr, x - 4, ground - 136);
    cairo_scale(cr, 26, 8);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    setColour(cr, rgb(200, 30, 40));
    cairo_fill(cr);
    cairo_arc(cr, x + 78, ground - 170, 3, 0, 2 * M_PI);
    setColour(cr, rgb(20, 20, 20));
    cairo_fill(cr);
    cairo_move_to(cr, x + 96, ground - 160);
    cairo_line_to(cr, x + 20, ground - 132);
    setColour(cr, rgb(220, 30, 40));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

}  // namespace

void drawChristmasToys(Canvas& canvas)
{
    cairo_t* cr = canvas.cr;
    // The fixed seed makes the scene repeat exactly. The stars, needles and their order of draws
    // all come from this one generator.
    Random random(5005);
    // Red wallpaper: a quilted diamond lattice with a soft sheen.
    cairo_rectangle(cr, 0, 0, 640, 480);
    fillTexture(canvas, [](double x, double y) {
        double n = fractalNoise(x * 0.012, y * 0.012, 4, 2);
        // Adding 1000 keeps both fmod arguments positive, since x - y goes as low as -480 and fmod
        // keeps the sign of a negative argument. u and v run 0..1 across each 48-unit diagonal
        // cell, so quilt is 0 at the cell edges and 1 at the cell centres.
        double u = std::fmod(x + y + 1000, 48.0) / 48, v = std::fmod(x - y + 1000, 48.0) / 48;
        double quilt = std::sin(u * M_PI) * std::sin(v * M_PI);
        bool seam = u < 0.04 || v < 0.04;
        // The vignette darkens with distance from (320, 200). At the bottom-left corner, distance
        // ≈ 425, the factor is about 0.575.
        double vignette = 1 - std::hypot(x - 320, y - 200) / 1000;
        Colour c = seam ? rgb(196, 150, 70) : scaled(rgb(160, 26, 38), 0.72 + 0.4 * quilt + 0.18 * n);
        return scaled(c, vignette);
    });
    for (int k = 0; k < 60; ++k) {
        double sx = random.range(0, 640), sy = random.range(0, 380), r = random.range(4, 10);
        cairo_save(cr);
        cairo_translate(cr, sx, sy);
        cairo_rotate(cr, random.range(0, 1));
        for (int p = 0; p < 5; ++p) {
            // The first point is at -π/2, the top. Points alternate between radius r and 0.45 r,
            // giving 10 vertices. The first cairo_line_to has no current point, so it acts as a
            // move_to.
            double a = -M_PI / 2 + p * 2 * M_PI / 5;
            cairo_line_to(cr, std::cos(a) * r, std::sin(a) * r);
            cairo_line_to(cr, std::cos(a + M_PI / 5) * r * 0.45, std::sin(a + M_PI / 5) * r * 0.45);
        }
        cairo_close_path(cr);
        cairo_restore(cr);
        setColour(cr, rgb(240, 200, 90, random.range(0.35, 0.8)));
        cairo_fill(cr);
    }
    // Fir branches across the top, with needles.
    for (int b = 0; b < 3; ++b) {
        // Three branches, each 320 wide, step 230 to the right and 28 down. Each needle lies at a
        // random t along its branch, which sags by up to 20 at the middle plus an 8-unit wiggle.
        double y0 = 20 + b * 28, x0 = -20 + b * 230, x1 = x0 + 320;
        for (int n = 0; n < 420; ++n) {
            double t = random.uniform(), x = x0 + (x1 - x0) * t, y = y0 + 40 * t * (1 - t) * 2 + 8 * std::sin(t * 9);
            // Needles alternate sides by the parity of n, leaning 0.4–1.3 radians off straight
            // down. They shorten to 60% of their length at the branch tip.
            double a = random.range(0.4, 1.3) * (n % 2 ? 1 : -1) + M_PI / 2, len = random.range(10, 22) * (1 - t * 0.4);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + std::cos(a) * len * 0.5 + len * 0.4, y + std::sin(a) * len);
            setColour(cr, scaled(rgb(30, 100, 50), random.range(0.6, 1.4)));
            cairo_set_line_width(cr, random.range(1.2, 2.4));
            cairo_stroke(cr);
        }
    }
    bauble(canvas, 110, 120, 26, rgb(40, 90, 210));
    bauble(canvas, 300, 104, 22, rgb(230, 190, 40));
    bauble(canvas, 420, 140, 30, rgb(30, 150, 80));
    bauble(canvas, 560, 110, 24, rgb(170, 40, 180));
    // A string of lights.
    cairo_move_to(cr, 0, 190);
    cairo_curve_to(cr, 160, 240, 300, 150, 640, 200);
    setColour(cr, rgb(30, 60, 30));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    const Colour lights[] = {rgb(255, 80, 80), rgb(255, 230, 90), rgb(90, 200, 255), rgb(120, 255, 120)};
    for (int k = 0; k < 16; ++k) {
        double t = (k + 0.5) / 16, u = 1 - t;
        // This evaluates the wire's Bézier, which runs from (0, 190) via (160, 240) and (300, 150)
        // to (640, 200), at t = (k + 0.5)/16. The x formula drops the u³ term because the start x
        // is 0. The bulbs are evenly spaced in t, not in distance along the wire.
        double lx = 3 * u * u * t * 160 + 3 * u * t * t * 300 + t * t * t * 640;
        double ly = u * u * u * 190 + 3 * u * u * t * 240 + 3 * u * t * t * 150 + t * t * t * 200;
        cairo_pattern_t* glow = cairo_pattern_create_radial(lx, ly + 6, 1, lx, ly + 6, 16);
        Colour c = lights[k % 4];
        addStop(glow, 0, c);
        // The outer stop reuses the bulb's colour with alpha 0, so the glow fades out in its own
        // hue. It hangs 6 below the wire and reaches radius 16.
        c.a = 0;
        addStop(glow, 1, c);
        cairo_set_source(cr, glow);
        cairo_arc(cr, lx, ly + 6, 16, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
    }
    // A wooden shelf the toys stand on.
    cairo_rectangle(cr, 0, 400, 640, 80);
    fillTexture(canvas, [](double x, double y) {
        double g = fractalNoise(x * 0.01, y * 0.3, 4, 6);
        return scaled(rgb(140, 86, 46), 0.85 + 0.25 * g - (y - 400) / 400);
    });
    // A lighter 4-unit strip marks the shelf's front edge.
    cairo_rectangle(cr, 0, 400, 640, 4);
    setColour(cr, rgb(200, 150, 100));
    cairo_fill(cr);
    // The presents are drawn before the toys, so the teddy at x = 520 covers part of the large
    // present behind it.
    present(canvas, 20, 330, 110, 80, rgb(30, 120, 70), rgb(240, 240, 230), rgb(220, 30, 40));
    present(canvas, 470, 300, 140, 110, rgb(40, 70, 170), rgb(240, 200, 60), rgb(250, 250, 240));
    present(canvas, 560, 370, 70, 46, rgb(220, 180, 40), rgb(200, 40, 50), rgb(30, 110, 60));
    soldier(canvas, 180, 420);
    rockingHorse(canvas, 330, 420);
    teddy(canvas, 520, 430);
    // Candy canes.
    for (int k = 0; k < 2; ++k) {
        // Two canes stand at x = 250 and 440. The hook is the top half of a circle of radius 12
        // centred 12 to the right of the shaft, ending 24 to the right.
        double cx = 250 + k * 190, base = 470;
        cairo_move_to(cr, cx, base);
        cairo_line_to(cr, cx, base - 60);
        cairo_arc(cr, cx + 12, base - 60, 12, M_PI, 2 * M_PI);
        cairo_set_line_width(cr, 8);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColour(cr, rgb(250, 250, 250));
        cairo_stroke(cr);
        for (int s = 0; s < 8; ++s) {
            // Eight short diagonal red strokes, 9 apart, stripe the shaft. They keep the round cap
            // set just above.
            cairo_move_to(cr, cx - 4, base - s * 9);
            cairo_line_to(cr, cx + 4, base - s * 9 - 5);
        }
        setColour(cr, rgb(220, 20, 40));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // Grain is applied last, over the whole scene.
    grain(canvas, 0.07, 222);
}
