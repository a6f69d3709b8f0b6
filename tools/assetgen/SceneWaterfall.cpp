// "waterfall1.bmp": a waterfall dropping between mossy cliffs and fir trees into a pool with rocks and ferns.
#include <cmath>

#include "Scenes.h"

namespace {

void fir(Canvas& canvas, Random& random, double x, double ground, double h, Colour c)
{
    cairo_t* cr = canvas.cr;
    // The trunk is 0.06h wide and 0.2h tall at the ground.
    cairo_rectangle(cr, x - h * 0.03, ground - h * 0.2, h * 0.06, h * 0.2);
    setColour(cr, rgb(70, 50, 36));
    cairo_fill(cr);
    // Tiers of drooping, ragged branches, narrowing to the top.
    for (int tier = 0; tier < 6; ++tier) {
        // Six tiers; each tier's width shrinks from 0.34h to about 0.11h at the top. Each tier is
        // 0.26h tall but starts only 0.15h above the one below, so the tiers overlap. Example: h =
        // 100 gives a bottom tier 34 wide from ground − 38 to ground − 12.
        double t = tier / 6.0, w = h * 0.34 * (1 - t * 0.8), y = ground - h * (0.12 + t * 0.15), top = y - h * 0.26;
        cairo_move_to(cr, x, top);
        // The left side runs down from the top, alternating inner points (0.8w, slightly raised)
        // with outer tips dropped by random amounts; the right side mirrors this back up. All six
        // tiers share one path that is filled at 612.
        for (int k = 1; k <= 5; ++k) {
            double u = k / 5.0;
            cairo_line_to(cr, x - w * u * 0.8, top + (y - top) * u - h * 0.01);
            cairo_line_to(cr, x - w * u, top + (y - top) * u + h * 0.015 * random.range(0.5, 1.5));
        }
        for (int k = 5; k >= 1; --k) {
            double u = k / 5.0;
            cairo_line_to(cr, x + w * u, top + (y - top) * u + h * 0.015 * random.range(0.5, 1.5));
            cairo_line_to(cr, x + w * u * 0.8, top + (y - top) * u - h * 0.01);
        }
        cairo_close_path(cr);
    }
    uint32_t seed = random.next();
    fillTexture(canvas, [=](double px, double py) {
        double needles = valueNoise(px * 0.6, py * 0.6, seed) * 0.15 + fractalNoise(px * 0.1, py * 0.1, 2, seed) * 0.15;
        // The tree darkens to the right: at px = x + 0.34h the factor is about 0.575 before the
        // needles are added.
        return scaled(c, 1.0 + (x - px) / (h * 0.8) + needles);
    });
}

// Layered rock: ledges of strata with darker cracks, moss settling on the ledges above `mossAbove`.
std::function<Colour(double, double)> rock(Colour base, uint32_t seed, double mossAbove)
{
    // Strata rise 0.07 per unit of y plus noise, so bands come about 14 units apart, and ledge is
    // the position within a band. Low y frequency makes the cracks run vertically and darkens them
    // to 55%. Moss gets +0.25 in the upper quarter of each band and −0.1 elsewhere, and grows only
    // above mossAbove. Its blend is (moss − 0.2) × 3, capped at 0.8; for example, moss 0.4 gives
    // 0.6.
    return [=](double x, double y) {
        double n = fractalNoise(x * 0.04, y * 0.04, 5, seed);
        double layer = y * 0.07 + n * 1.5;
        double ledge = layer - std::floor(layer);
        double crack = std::fabs(fractalNoise(x * 0.03, y * 0.006, 3, seed + 5)) < 0.04 ? 0.55 : 1.0;
        Colour c = scaled(base, (0.7 + 0.3 * ledge + 0.25 * n) * crack);
        double moss = fractalNoise(x * 0.06, y * 0.06, 3, seed + 3) + (ledge < 0.25 ? 0.25 : -0.1);
        if (moss > 0.2 && y < mossAbove)
            c = mix(c, scaled(rgb(84, 132, 52), 0.8 + 0.4 * ledge), std::min(0.8, (moss - 0.2) * 3));
        return c;
    };
}

}  // namespace

void drawWaterfall(Canvas& canvas)
{
    cairo_t* cr = canvas.cr;
    Random random(8008);
    verticalGradient(cr, 0, 0, 640, 160, rgb(110, 170, 230), rgb(220, 235, 245));
    cloud(cr, random, 60, 10, 200, 60, rgb(255, 255, 255, 0.95));
    cloud(cr, random, 400, 20, 200, 50, rgb(255, 255, 255, 0.9));
    // Blue hills far behind, then a line of firs.
    cairo_move_to(cr, 0, 120);
    for (int x = 0; x <= 640; x += 16)
        cairo_line_to(cr, x, 84 + 16 * std::sin(x * 0.02 + 1) + 8 * std::sin(x * 0.07));
    cairo_line_to(cr, 640, 160);
    cairo_line_to(cr, 0, 160);
    cairo_close_path(cr);
    fillTexture(canvas, [](double x, double y) {
        return scaled(rgb(110, 140, 170), 0.9 + 0.15 * fractalNoise(x * 0.04, y * 0.04, 3, 7));
    });
    for (int k = 0; k < 12; ++k)
        fir(canvas, random, k * 56 + random.range(-16, 16), 160, random.range(80, 130), rgb(44, 96, 76));
    // The cliff with the notch the river falls through.
    cairo_move_to(cr, 0, 120);
    cairo_curve_to(cr, 120, 110, 220, 130, 260, 110);
    cairo_line_to(cr, 380, 110);
    cairo_curve_to(cr, 430, 130, 540, 100, 640, 120);
    cairo_line_to(cr, 640, 360);
    cairo_line_to(cr, 0, 360);
    cairo_close_path(cr);
    // mossAbove = 360 is the cliff's lower edge, so moss may appear anywhere on the cliff.
    fillTexture(canvas, rock(rgb(130, 118, 104), 40, 360));
    // The falling water: streaks that brighten into foam at the bottom.
    cairo_move_to(cr, 262, 108);
    // The fall widens from 116 at the top (262 to 378) to 168 at the bottom (236 to 404).
    cairo_line_to(cr, 378, 108);
    cairo_curve_to(cr, 384, 200, 392, 300, 404, 372);
    cairo_line_to(cr, 236, 372);
    cairo_curve_to(cr, 248, 300, 256, 200, 262, 108);
    cairo_close_path(cr);
    fillTexture(canvas, [](double x, double y) {
        // The streaks stretch vertically because the y frequency of 0.012 is far below the x
        // frequency of 0.25.
        double streak = fractalNoise(x * 0.25, y * 0.012, 4, 50);
        double fine = valueNoise(x * 0.9, y * 0.05, 51);
        // Foam goes from 0 at y = 300 to full at y = 370.
        double foam = std::clamp((y - 300) / 70, 0.0, 1.0);
        Colour water =
            mix(rgb(90, 150, 190), rgb(240, 250, 255), std::clamp(0.55 + streak * 1.2 + fine * 0.2, 0.0, 1.0));
        return mix(water, rgb(250, 252, 255), foam * (0.6 + 0.4 * fine));
    });
    // The river above the fall.
    cairo_move_to(cr, 240, 120);
    // The river is drawn after the fall, so it covers the fall's upper edge.
    cairo_curve_to(cr, 270, 96, 360, 96, 400, 120);
    cairo_line_to(cr, 378, 112);
    cairo_line_to(cr, 262, 112);
    cairo_close_path(cr);
    setColour(cr, rgb(140, 190, 220));
    cairo_fill(cr);
    // Trees on the cliff tops in front.
    fir(canvas, random, 40, 140, 170, rgb(30, 80, 50));
    fir(canvas, random, 120, 130, 130, rgb(40, 96, 56));
    fir(canvas, random, 200, 124, 110, rgb(36, 86, 50));
    fir(canvas, random, 450, 128, 120, rgb(40, 96, 56));
    fir(canvas, random, 530, 136, 160, rgb(30, 80, 50));
    fir(canvas, random, 612, 140, 150, rgb(36, 90, 54));
    // The pool with ripples and mist.
    cairo_rectangle(cr, 0, 350, 640, 130);
    fillTexture(canvas, [](double x, double y) {
        // Dividing x by 3 turns the rings into flat ellipses around (320, 366). Ripples only show
        // where d < 200; at d = 100 their weight is 0.25.
        double d = std::hypot((x - 320) / 3, y - 366);
        double ripple = std::sin(d * 0.5 + fractalNoise(x * 0.03, y * 0.12, 3, 60) * 3) * 0.5 + 0.5;
        // The sixth power narrows the sine's positive peaks into thin bright sky streaks.
        double sky = std::pow(std::max(0.0, std::sin(y * 0.35 + fractalNoise(x * 0.01, y * 0.2, 3, 61) * 5)), 6);
        Colour deep = mix(rgb(40, 120, 126), rgb(16, 66, 84), (y - 350) / 130);
        deep = mix(deep, rgb(170, 210, 230), sky * 0.45);
        return mix(deep, rgb(210, 235, 240), ripple * std::max(0.0, 0.5 - d / 400));
    });
    for (int k = 0; k < 14; ++k) {
        // Fourteen white glows at alpha 0.55 fading to clear form the mist at the foot of the
        // fall.
        double mx = 320 + random.range(-140, 140), my = 372 + random.range(-20, 16), r = random.range(20, 50);
        cairo_pattern_t* g = cairo_pattern_create_radial(mx, my, 2, mx, my, r);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.55);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_set_source(cr, g);
        cairo_arc(cr, mx, my, r, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // Boulders at the water's edge.
    for (int k = 0; k < 7; ++k) {
        // The first three boulders go on the left (0 to 200), the next three on the right (440 to
        // 640), and the last at x = 320.
        double bx = k < 3 ? random.range(0, 200) : k < 6 ? random.range(440, 640) : 320, by = random.range(400, 460);
        double rx = random.range(40, 80), ry = random.range(24, 40);
        cairo_save(cr);
        cairo_translate(cr, bx, by);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
        // The arc ends at (1, 0) and this curve returns to (−1, 0), dipping to 0.3 below the
        // centre to form the boulder's underside.
        cairo_curve_to(cr, 1, 0.4, -1, 0.4, -1, 0);
        cairo_restore(cr);
        // mossAbove = by − 0.3 × ry, so moss only grows on the top of each boulder.
        fillTexture(canvas, rock(rgb(120, 112, 100), 70 + static_cast<uint32_t>(k), by - ry * 0.3));
    }
    // Ferns in the corners.
    for (int k = 0; k < 8; ++k) {
        double fx = k < 4 ? random.range(0, 110) : random.range(530, 640), fy = random.range(440, 490);
        for (int frond = 0; frond < 5; ++frond) {
            // Five fronds fan 0.45 rad apart around straight up.
            double a = -M_PI / 2 + (frond - 2) * 0.45, len = random.range(50, 80);
            double ex = fx + std::cos(a) * len, ey = fy + std::sin(a) * len;
            for (int leaflet = 1; leaflet < 12; ++leaflet) {
                // Eleven leaflet pairs sit along each frond, shrinking from about 14 near the base
                // to about 4 near the tip.
                double t = leaflet / 12.0, px = fx + (ex - fx) * t, py = fy + (ey - fy) * t, l = (1 - t) * 12 + 3;
                cairo_move_to(cr, px, py);
                cairo_line_to(cr, px - std::sin(a) * l + std::cos(a) * 3, py + std::cos(a) * l * 0.3 - 3);
                cairo_move_to(cr, px, py);
                cairo_line_to(cr, px + std::sin(a) * l + std::cos(a) * 3, py - std::cos(a) * l * 0.3 - 3);
            }
            cairo_move_to(cr, fx, fy);
            cairo_line_to(cr, ex, ey);
            // The leaflets and the rib are stroked in one call, so each frond takes a single
            // colour.
            setColour(cr, scaled(rgb(70, 150, 60), random.range(0.8, 1.2)));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    }
    grain(canvas, 0.06, 555);
}
