// "tower.bmp": a round stone castle tower with a red cone roof and flags on a green hill by a lake.
#include <cmath>

#include "Scenes.h"

namespace {

// Stone blocks in courses, shaded as if on a cylinder between x0 and x1.
std::function<Colour(double, double)> stones(double x0, double x1, Colour stone, uint32_t seed)
{
    // Shades as if on a cylinder. u = asin(2t − 1) / π + 0.5 maps the position across x0..x1 to an
    // angle, so the 18 blocks narrow towards the edges. Example: t = 0.5 gives u = 0.5, and t =
    // 0.9 gives about 0.795. Courses are 16 units tall and every other course is offset by half a
    // block. Mortar is the bottom 1.6 units of each course and the first 6% of each block.
    return [=](double x, double y) {
        double t = std::clamp((x - x0) / (x1 - x0), 0.0, 1.0);
        double course = std::floor(y / 16);
        double u = std::asin(2 * t - 1) / M_PI + 0.5;
        double block = std::floor(u * 18 + std::fmod(course, 2) * 0.5);
        double inY = std::fmod(y, 16.0), inX = std::fmod(u * 18 + std::fmod(course, 2) * 0.5, 1.0);
        bool mortar = inY < 1.6 || inX < 0.06;
        // The block and course indices feed the value noise, so each block gets one steady tone,
        // with finer noise on top.
        double tone = 0.82 + 0.16 * valueNoise(block * 3.1, course * 1.7, seed)
                      + 0.1 * fractalNoise(x * 0.2, y * 0.2, 3, seed + 1);
        // Light falls from 1.15 at the left edge to 0.55 at the right.
        double light = 1.15 - 0.6 * std::pow(t, 1.5);
        return mortar ? scaled(rgb(120, 110, 100), light) : scaled(stone, tone * light);
    };
}

}  // namespace

void drawTower(Canvas& canvas)
{
    cairo_t* cr = canvas.cr;
    Random random(7007);
    verticalGradient(cr, 0, 0, 640, 330, rgb(60, 120, 210), rgb(200, 225, 245));
    cloud(cr, random, 380, 30, 220, 80, rgb(255, 255, 255, 0.95));
    cloud(cr, random, 10, 90, 180, 60, rgb(250, 250, 255, 0.9));
    // Mountains with snow.
    cairo_move_to(cr, 0, 260);
    // The last peak lies at x = 700, beyond the canvas, so the ridge leaves the right edge before
    // dropping to (640, 330).
    const double peaks[][2] = {{60, 170},  {140, 230}, {230, 150}, {330, 240},
                               {420, 180}, {520, 235}, {600, 160}, {700, 250}};
    for (const auto& p : peaks)
        cairo_line_to(cr, p[0], p[1]);
    cairo_line_to(cr, 640, 330);
    cairo_line_to(cr, 0, 330);
    cairo_close_path(cr);
    fillTexture(canvas, [](double x, double y) {
        double n = fractalNoise(x * 0.03, y * 0.03, 5, 3);
        Colour rock = scaled(rgb(110, 120, 150), 0.85 + 0.3 * n + (x - 320) / 3000);
        // The snowline wavers with the same noise n that shades the rock.
        return y < 190 + 20 * n ? rgb(240, 244, 250) : rock;
    });
    // A lake reflecting the sky.
    cairo_rectangle(cr, 0, 290, 640, 60);
    fillTexture(canvas, [](double x, double y) {
        // The mix weight adds (y − 290) / 200, so the lake lightens towards its lower edge, by 0.3
        // at y = 350.
        double ripple = std::sin(y * 1.7 + std::sin(x * 0.05) * 2) * 0.5 + 0.5;
        return mix(rgb(70, 130, 190), rgb(180, 215, 240), ripple * 0.5 + (y - 290) / 200);
    });
    // Green hill with a path.
    cairo_move_to(cr, 0, 330);
    // The hill is drawn after the lake and covers the lake's lower part below the curve.
    cairo_curve_to(cr, 150, 290, 420, 280, 640, 320);
    cairo_line_to(cr, 640, 480);
    cairo_line_to(cr, 0, 480);
    cairo_close_path(cr);
    fillTexture(canvas, [](double x, double y) {
        double n = fractalNoise(x * 0.04, y * 0.06, 5, 9);
        return scaled(rgb(90, 150, 60), 0.8 + 0.3 * n + (y - 300) / 1200);
    });
    cairo_move_to(cr, 290, 330);
    // The path narrows from 120 wide at the bottom (180 to 300) to 30 wide at y = 330 (290 to
    // 320), meeting the door.
    cairo_curve_to(cr, 310, 380, 220, 420, 180, 480);
    cairo_line_to(cr, 300, 480);
    cairo_curve_to(cr, 320, 420, 340, 380, 320, 330);
    cairo_close_path(cr);
    fillTexture(canvas, [](double x, double y) {
        return scaled(rgb(200, 180, 140), 0.85 + 0.25 * valueNoise(x * 0.3, y * 0.3, 14));
    });
    // Curtain wall on both sides with crenellations.
    for (int side = 0; side < 2; ++side) {
        // The walls span 60 to 250 and 370 to 560. The merlons are added to the same path as the
        // wall, so one fill shades both. Widening the stones range by 200 on each side keeps t
        // near the middle, so the walls look almost flat. Example: the left wall spans t ≈ 0.34 to
        // 0.66.
        double x0 = side == 0 ? 60 : 370, x1 = side == 0 ? 250 : 560;
        cairo_rectangle(cr, x0, 250, x1 - x0, 90);
        for (double cx = x0; cx < x1; cx += 24)
            cairo_rectangle(cr, cx, 236, 14, 16);
        fillTexture(canvas, stones(x0 - 200, x1 + 200, rgb(176, 166, 150), 20 + side));
    }
    // The tower itself.
    const double tx0 = 240, tx1 = 380;
    cairo_rectangle(cr, tx0, 120, tx1 - tx0, 230);
    fillTexture(canvas, stones(tx0, tx1, rgb(196, 184, 164), 30));
    // The merlons and the band at 486 share one path and are filled together at 487.
    for (double cx = tx0 - 8; cx < tx1 + 8; cx += 20)
        cairo_rectangle(cr, cx, 104, 12, 20);
    cairo_rectangle(cr, tx0 - 10, 116, tx1 - tx0 + 20, 14);
    fillTexture(canvas, stones(tx0 - 10, tx1 + 10, rgb(190, 178, 158), 31));
    cairo_move_to(cr, tx0 - 6, 106);
    cairo_line_to(cr, 310, 10);
    cairo_line_to(cr, tx1 + 6, 106);
    cairo_close_path(cr);
    // Tiles are in rows 9 tall, each row shifted 6 units and tiles 12 wide. Light is 1.15 at x =
    // 234 and falls to about 0.35 at x = 386.
    fillTexture(canvas, [](double x, double y) {
        double row = std::floor(y / 9);
        bool edge = std::fmod(y, 9.0) < 1.2 || std::fmod(x + row * 6, 12.0) < 1;
        double light = 1.15 - (x - 234) / 190;
        return scaled(edge ? rgb(120, 30, 30) : rgb(200, 50, 40), light);
    });
    cairo_move_to(cr, 310, 12);
    cairo_line_to(cr, 310, -20);
    setColour(cr, rgb(60, 50, 40));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Arched windows and the door.
    auto arch = [&](double x, double y, double w, double h, Colour inside) {
        cairo_move_to(cr, x, y + h);
        cairo_line_to(cr, x, y + w / 2);
        cairo_arc(cr, x + w / 2, y + w / 2, w / 2, M_PI, 2 * M_PI);
        cairo_line_to(cr, x + w, y + h);
        cairo_close_path(cr);
        setColour(cr, inside);
        cairo_fill(cr);
    };
    arch(296, 150, 26, 44, rgb(30, 24, 30));
    arch(262, 220, 20, 34, rgb(40, 30, 36));
    arch(338, 220, 20, 34, rgb(40, 30, 36));
    arch(288, 290, 44, 60, rgb(90, 50, 30));
    for (int k = 0; k < 4; ++k) {
        cairo_move_to(cr, 290 + k * 11, 300);
        cairo_line_to(cr, 290 + k * 11, 350);
    }
    setColour(cr, rgb(60, 34, 20));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Flags on the walls and the roof.
    auto flag = [&](double x, double y, Colour c) {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y - 40);
        setColour(cr, rgb(60, 50, 40));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_move_to(cr, x, y - 40);
        cairo_curve_to(cr, x + 12, y - 46, x + 20, y - 34, x + 34, y - 38);
        cairo_line_to(cr, x + 34, y - 22);
        cairo_curve_to(cr, x + 20, y - 18, x + 12, y - 30, x, y - 24);
        cairo_close_path(cr);
        setColour(cr, c);
        cairo_fill(cr);
    };
    // −6 + 26 puts the roof flag's base at y = 20, so its pole runs up the roof's own pole.
    flag(310, -6 + 26, rgb(250, 210, 40));
    flag(80, 236, rgb(40, 80, 200));
    flag(540, 236, rgb(40, 160, 80));
    // Birds.
    for (int k = 0; k < 6; ++k) {
        double bx = random.range(400, 620), by = random.range(20, 120), s = random.range(5, 9);
        cairo_move_to(cr, bx - s, by);
        // Two curves meet at (bx, by), giving a wingspan of 2s.
        cairo_curve_to(cr, bx - s / 2, by - s / 2, bx, by - s / 3, bx, by);
        cairo_curve_to(cr, bx, by - s / 3, bx + s / 2, by - s / 2, bx + s, by);
        setColour(cr, rgb(40, 40, 60));
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    // Bushes, flowers and grass in the foreground.
    for (int k = 0; k < 7; ++k) {
        double bx = 40 + k * 95 + random.range(-20, 20), by = 452 + random.range(-12, 14);
        // A skipped bush makes none of its inner draws, so which bushes are skipped changes every
        // random position after it.
        if (bx > 170 && bx < 320)
            continue;  // the path runs here
        for (int b = 0; b < 9; ++b) {
            double cx = bx + random.range(-30, 30), cy = by + random.range(-16, 6), r = random.range(9, 17);
            cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
            uint32_t s2 = random.next();
            fillTexture(canvas, [=](double x, double y) {
                // Each blob is lit from its upper left and has its own noise seed, s2.
                double lit = 1.25 - std::hypot(x - cx + r * 0.4, y - cy + r * 0.5) / (r * 1.8);
                return scaled(rgb(70, 140, 50), lit + 0.25 * fractalNoise(x * 0.3, y * 0.3, 2, s2));
            });
        }
        for (int f = 0; f < 10; ++f) {
            cairo_arc(cr, bx + random.range(-34, 34), by + random.range(-22, 8), 2.2, 0, 2 * M_PI);
            setColour(cr, f % 2 ? rgb(250, 120, 160) : rgb(255, 250, 240));
            cairo_fill(cr);
        }
    }
    grass(cr, random, 0, 640, 360, 480, 1600, rgb(80, 140, 50));
    for (int k = 0; k < 140; ++k) {
        double fx = random.range(0, 640), fy = random.range(370, 480);
        cairo_arc(cr, fx, fy, random.range(1.5, 3.5), 0, 2 * M_PI);
        // The flowers cycle through white, yellow and purple by k % 3.
        setColour(cr, k % 3 == 0 ? rgb(250, 250, 240) : k % 3 == 1 ? rgb(250, 220, 40) : rgb(200, 80, 200));
        cairo_fill(cr);
    }
    grain(canvas, 0.06, 444);
}
