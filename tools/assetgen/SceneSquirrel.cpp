// "squirrel.bmp": a red squirrel holding a hazelnut on an oak branch, autumn leaves and a blurred forest.
#include <cmath>

#include "Scenes.h"

namespace {

// Builds the leaf in a frame moved to (x, y), turned by angle and scaled by size, so the leaf runs
// from the origin along +y to 1.02 × size. Each pass (side −1, then +1) starts at the base and
// adds four lobes at t = 0.15, 0.37, 0.59 and 0.81 before curving to the shared tip (0, 1.02).
void oakLeaf(cairo_t* cr, double x, double y, double size, double angle, Colour c)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, size, size);
    cairo_move_to(cr, 0, 0);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 0, 0);
        for (int k = 0; k < 4; ++k) {
            double t = 0.15 + k * 0.22;
            cairo_curve_to(cr, side * 0.34, t - 0.1, side * 0.4, t + 0.05, side * 0.16, t + 0.1);
        }
        cairo_curve_to(cr, side * 0.2, 0.98, side * 0.05, 1.04, 0, 1.02);
    }
    // cairo keeps the path as it was built, so restoring the matrix here leaves the leaf's shape
    // intact while the fill runs in the caller's coordinates.
    cairo_restore(cr);
    setColour(cr, c);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    // The vein is built without the scale, so its ends are multiplied by size by hand, from 0.1 ×
    // size behind the base to 0.95 × size along the leaf. The stroke then uses the caller's
    // matrix, so the line width of 1 does not grow with size.
    cairo_move_to(cr, 0, -size * 0.1);
    cairo_line_to(cr, 0, size * 0.95);
    cairo_restore(cr);
    // The vein is the leaf colour at 60% brightness; scaled clamps each channel.
    setColour(cr, scaled(c, 0.6));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// Fills the current path with base brightened near (lightX, lightY) and darker with distance: the
// factor is 1.25 − 0.6 × distance / reach, so 1.25 at the light, 0.65 at one reach and 0.05 at
// two. The first noise has low x and high y frequency, which draws streaks along x. seed and seed
// + 1 keep the two noise layers apart.
void furFill(Canvas& canvas, Colour base, double lightX, double lightY, double reach, uint32_t seed)
{
    fillTexture(canvas, [=](double px, double py) {
        double strands =
            valueNoise(px * 0.25, py * 1.1, seed) * 0.12 + fractalNoise(px * 0.08, py * 0.08, 3, seed + 1) * 0.12;
        double d = std::hypot(px - lightX, py - lightY) / reach;
        return scaled(base, 1.25 - 0.6 * d + strands);
    });
}

}  // namespace

void drawSquirrel(Canvas& canvas)
{
    cairo_t* cr = canvas.cr;
    // Every random choice in the scene comes from this one generator in call order, so adding or
    // removing a draw shifts every placement after it.
    Random random(6006);
    // The forest behind, out of focus.
    verticalGradient(cr, 0, 0, 640, 480, rgb(190, 150, 70), rgb(90, 70, 40));
    // Ninety soft discs of out-of-focus foliage; the colour cycles through the five tones by k % 5
    // and the opacity is drawn between 0.2 and 0.5.
    for (int k = 0; k < 90; ++k) {
        double x = random.range(0, 640), y = random.range(0, 480), r = random.range(10, 46);
        const Colour tones[] = {rgb(250, 190, 60), rgb(230, 110, 40), rgb(120, 150, 60), rgb(250, 230, 160),
                                rgb(170, 60, 30)};
        Colour c = tones[k % 5];
        cairo_pattern_t* g = cairo_pattern_create_radial(x, y, r * 0.2, x, y, r);
        c.a = random.range(0.2, 0.5);
        // Stops 0 and 0.85 hold the same colour, so each disc is flat until 85% of its radius and
        // then fades.
        addStop(g, 0, c);
        addStop(g, 0.85, c);
        // The outer stop reuses the disc's own hue at alpha 0, so the edge fades to transparent
        // rather than towards black.
        c.a = 0;
        addStop(g, 1, c);
        cairo_set_source(cr, g);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // Distant trunks.
    for (int k = 0; k < 5; ++k) {
        // Five half-transparent trunks spaced 130 apart from x = 40 (40, 170, 300, 430, 560), each
        // moved by up to ±20.
        double x = 40 + k * 130 + random.range(-20, 20), w = random.range(16, 30);
        cairo_rectangle(cr, x, 0, w, 480);
        setColour(cr, rgb(80, 60, 40, 0.45));
        cairo_fill(cr);
    }
    // The big trunk on the right with its bark.
    cairo_move_to(cr, 520, 0);
    // The big trunk's left edge curves from (520, 0) down to (490, 480); the path then runs along
    // the right edge and closes.
    cairo_curve_to(cr, 510, 160, 500, 320, 490, 480);
    cairo_line_to(cr, 640, 480);
    cairo_line_to(cr, 640, 0);
    cairo_close_path(cr);
    // The bark is |sin(x × 0.35 + noise × 6)|, which gives vertical ridges bent by noise. (x −
    // 500) / 600 brightens towards the right: it adds 0 at x = 500 and about 0.23 at x = 640.
    fillTexture(canvas, [](double x, double y) {
        double ridges = std::fabs(std::sin(x * 0.35 + fractalNoise(x * 0.02, y * 0.01, 3, 4) * 6));
        double n = fractalNoise(x * 0.08, y * 0.03, 4, 5);
        return scaled(rgb(110, 84, 60), 0.55 + 0.45 * ridges + 0.2 * n + (x - 500) / 600);
    });
    // The branch across the picture.
    cairo_move_to(cr, 0, 372);
    // The branch's upper edge rises from (0, 372) to (520, 330); its lower edge comes back from
    // (530, 372) to (0, 420).
    cairo_curve_to(cr, 200, 350, 380, 360, 520, 330);
    cairo_line_to(cr, 530, 372);
    cairo_curve_to(cr, 380, 402, 200, 400, 0, 420);
    cairo_close_path(cr);
    fillTexture(canvas, [](double x, double y) {
        // y × 0.5 + x × 0.05 gives grain lines that run nearly along the branch, slightly tilted.
        double ridges = std::fabs(std::sin(y * 0.5 + x * 0.05 + fractalNoise(x * 0.01, y * 0.04, 3, 8) * 5));
        return scaled(rgb(120, 90, 62), 0.6 + 0.35 * ridges + 0.15 * fractalNoise(x * 0.1, y * 0.1, 3, 9));
    });
    for (int k = 0; k < 40; ++k) {
        // x × 0.05 follows the branch's rise to the right. At x = 400 the base is 340, before the
        // −18 to 30 jitter.
        double x = random.range(0, 500), y = 360 + random.range(-18, 30) - x * 0.05;
        const Colour autumn[] = {rgb(230, 120, 30), rgb(200, 60, 30), rgb(240, 190, 50), rgb(160, 110, 40)};
        oakLeaf(cr, x, y, random.range(22, 40), random.range(-2.5, 2.5), autumn[k % 4]);
    }
    // The squirrel, sitting up on the branch, its tail curling behind.
    const double sx = 300, sy = 356;
    // Every part of the squirrel is placed relative to (sx, sy), so changing those two values
    // moves the whole animal. The tail loops from the body up and left to about sy − 280 and comes
    // back down beside the body.
    cairo_move_to(cr, sx - 30, sy - 10);
    cairo_curve_to(cr, sx - 130, sy - 20, sx - 150, sy - 150, sx - 90, sy - 230);
    cairo_curve_to(cr, sx - 50, sy - 280, sx + 30, sy - 260, sx + 10, sy - 210);
    cairo_curve_to(cr, sx - 30, sy - 240, sx - 80, sy - 200, sx - 70, sy - 140);
    cairo_curve_to(cr, sx - 60, sy - 80, sx - 10, sy - 60, sx - 10, sy - 20);
    cairo_close_path(cr);
    fillTexture(canvas, [sx, sy](double px, double py) {
        double strands = std::sin((px - sx) * 0.5 + (py - sy) * 0.8 + fractalNoise(px * 0.05, py * 0.05, 3, 11) * 8);
        double edge = fractalNoise(px * 0.2, py * 0.2, 2, 12);
        // Light is 1.1 at (sx − 110, sy − 230), near the top of the tail's loop, and falls by 0.2
        // for every 100 units away from it.
        double light = 1.1 - std::hypot(px - sx + 110, py - sy + 230) / 500;
        return scaled(rgb(204, 96, 34), light + 0.1 * strands + 0.15 * edge);
    });
    // A unit circle scaled 44 by 62 gives the body ellipse. Restoring before the fill keeps the
    // stretched shape, and the same pattern repeats for the belly, head, paws and feet.
    cairo_save(cr);
    cairo_translate(cr, sx, sy - 60);
    cairo_scale(cr, 44, 62);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    furFill(canvas, rgb(190, 84, 30), sx - 20, sy - 110, 110, 21);
    cairo_save(cr);
    cairo_translate(cr, sx + 12, sy - 56);
    cairo_scale(cr, 22, 44);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    furFill(canvas, rgb(245, 225, 190), sx + 4, sy - 90, 70, 22);
    // The rotated head ellipse and the snout triangle (137–140) are both in the path when the one
    // furFill at 141 runs, so they share a single texture.
    cairo_save(cr);
    cairo_translate(cr, sx + 14, sy - 140);
    cairo_rotate(cr, 0.2);
    cairo_scale(cr, 36, 30);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_move_to(cr, sx + 30, sy - 150);
    cairo_line_to(cr, sx + 56, sy - 134);
    cairo_line_to(cr, sx + 40, sy - 122);
    cairo_close_path(cr);
    furFill(canvas, rgb(196, 88, 32), sx, sy - 160, 70, 23);
    // Tufted ears.
    for (int e = 0; e < 2; ++e) {
        // The two ears sit at sx − 6 and sx + 14, each a triangle with its tip at sy − 196, and
        // are seeded 24 and 25.
        double ex = sx + (e == 0 ? -6 : 14);
        cairo_move_to(cr, ex - 8, sy - 160);
        cairo_line_to(cr, ex + 2, sy - 196);
        cairo_line_to(cr, ex + 10, sy - 158);
        cairo_close_path(cr);
        furFill(canvas, rgb(170, 70, 26), ex, sy - 190, 40, 24 + e);
    }
    cairo_arc(cr, sx + 26, sy - 146, 5.5, 0, 2 * M_PI);
    setColour(cr, rgb(15, 10, 8));
    cairo_fill(cr);
    // The white highlight sits up and to the left inside the eye disc; the nose at 157 caps the
    // snout's point at (sx + 56, sy − 134).
    cairo_arc(cr, sx + 24, sy - 148, 1.8, 0, 2 * M_PI);
    setColour(cr, rgb(255, 255, 255));
    cairo_fill(cr);
    cairo_arc(cr, sx + 55, sy - 134, 3, 0, 2 * M_PI);
    setColour(cr, rgb(40, 20, 20));
    cairo_fill(cr);
    // Paws holding a hazelnut.
    cairo_arc(cr, sx + 36, sy - 96, 13, 0, 2 * M_PI);
    fillTexture(canvas, [sx, sy](double px, double py) {
        // Brightness is 1.2 at (sx + 32, sy − 100) and falls to 0.7 at 18 units from it. sin(py ×
        // 2) adds fine horizontal bands of ±0.05.
        double d = std::hypot(px - sx - 32, py - sy + 100) / 18;
        return scaled(rgb(170, 110, 50), 1.2 - 0.5 * d + 0.05 * std::sin(py * 2));
    });
    // Angles π to 2π give the upper half circle in cairo's downward y, which forms the nut's cap.
    cairo_arc(cr, sx + 36, sy - 106, 8, M_PI, 2 * M_PI);
    setColour(cr, rgb(120, 80, 40));
    cairo_fill(cr);
    for (int p = 0; p < 2; ++p) {
        cairo_save(cr);
        // The two paws are centred at (sx + 24, sy − 92) and (sx + 44, sy − 88).
        cairo_translate(cr, sx + 24 + p * 20, sy - 92 + p * 4);
        cairo_scale(cr, 8, 6);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setColour(cr, rgb(180, 80, 30));
        cairo_fill(cr);
    }
    // Hind feet on the branch.
    cairo_save(cr);
    // The hind foot is centred at sy − 2, just above the branch's upper edge near x = 300.
    cairo_translate(cr, sx + 12, sy - 2);
    cairo_scale(cr, 26, 9);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    furFill(canvas, rgb(180, 80, 30), sx, sy - 8, 40, 31);
    // A few leaves drifting down.
    for (int k = 0; k < 14; ++k) {
        const Colour autumn[] = {rgb(240, 150, 40), rgb(210, 70, 30), rgb(250, 200, 60)};
        // These leaves are drawn after the squirrel, so they may cross it. An angle of 0 to 6.3
        // covers about a full turn.
        oakLeaf(cr, random.range(0, 640), random.range(20, 300), random.range(16, 26), random.range(0, 6.3),
                autumn[k % 3]);
    }
    // Forest floor.
    cairo_rectangle(cr, 0, 430, 640, 50);
    fillTexture(canvas, [](double x, double y) {
        double n = fractalNoise(x * 0.06, y * 0.06, 4, 77);
        // 0.5 + 0.5 × n is used as the mix weight between the dark and light browns.
        return mix(rgb(120, 70, 30), rgb(210, 130, 40), 0.5 + 0.5 * n);
    });
    // Fallen leaves and two toadstools on the forest floor.
    for (int k = 0; k < 70; ++k) {
        const Colour fallen[] = {rgb(190, 90, 30), rgb(230, 160, 50), rgb(150, 60, 30), rgb(120, 90, 40)};
        // x starts at −10, so some leaves hang over the left edge; each leaf's colour is dimmed or
        // brightened by 0.8 to 1.15.
        oakLeaf(cr, random.range(-10, 500), random.range(426, 486), random.range(12, 22), random.range(0, 6.3),
                scaled(fallen[k % 4], random.range(0.8, 1.15)));
    }
    for (int k = 0; k < 2; ++k) {
        // The toadstools stand at x = 80 and 380 with their base at y = 470. Each stem is 8 by 18,
        // and the cap is the upper half disc of radius 16 on the stem top, closed across its flat
        // side.
        double mx = 80 + k * 300, my = 470;
        cairo_rectangle(cr, mx - 4, my - 18, 8, 18);
        setColour(cr, rgb(240, 230, 210));
        cairo_fill(cr);
        cairo_arc(cr, mx, my - 18, 16, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        fillTexture(canvas, [mx, my](double x, double y) {
            bool dot = valueNoise(x * 0.4, y * 0.5, 90) > 0.55;
            // Where the noise exceeds 0.55 the pixel is a pale spot. Elsewhere the red is 1.2
            // bright at (mx − 6, my − 30), on the cap's upper left, and loses 0.1 every 3 units
            // away.
            return dot ? rgb(250, 245, 235) : scaled(rgb(210, 40, 30), 1.2 - std::hypot(x - mx + 6, y - my + 30) / 30);
        });
    }
    // Grain goes last so that it covers every element drawn above.
    grain(canvas, 0.07, 333);
}
