// "cats.bmp": three cats on a patterned rug in a room with striped wallpaper, a window and balls of wool.
#include <cmath>
#include <vector>

#include "Scenes.h"

namespace {

// Describes one coat: the base fur colour, an optional stripe colour with a stripe count, the eye
// colour, and whether the chin and paws are white.
struct CatLook {
    Colour fur;
    Colour stripe;
    double stripes;  // 0 for a plain coat
    Colour eyes;
    bool whiteChest;
};

// A path of overlapping circles along a cubic curve, for tails.
void tube(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3,
          double r0, double r1)
{
    // Places 41 circles at t = 0, 0.025, ..., 1 on the Bézier, with the radius going linearly from
    // r0 to r1. Each circle starts its own sub-path, so no connecting lines are drawn. Under
    // cairo's default winding rule, circles drawn in the same direction fill as one solid tube.
    for (int k = 0; k <= 40; ++k) {
        double t = k / 40.0, u = 1 - t;
        double x = u * u * u * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x3;
        double y = u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y3;
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, r0 + (r1 - r0) * t, 0, 2 * M_PI);
    }
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    // The unit circle is drawn under a scale of (rx, ry), so it becomes an ellipse. It stays that
    // shape after the restore because cairo stores path points in device space.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

std::function<Colour(double, double)> furTexture(const CatLook& look, double x, double top, double s, uint32_t seed)
{
    // The lambda captures look, x, top and s by value, so it stays valid after sittingCat returns.
    // The noise at 0.06 gives broad patches. The second noise runs at 0.9 across and 0.18 down, so
    // its streaks are stretched vertically like hairs.
    return [=](double px, double py) {
        double n = fractalNoise(px * 0.06, py * 0.06, 3, seed);
        double fine = valueNoise(px * 0.9, py * 0.18, seed + 7);
        Colour c = look.fur;
        if (look.stripes > 0) {
            // The phase grows with depth below the ear tips (top), at stripes × 6.3 radians per s,
            // so look.stripes is roughly the number of cycles per s of height. The |px - x| term
            // bends the bands into chevrons that are symmetric about the cat's centre line, and n
            // makes them wobble.
            double band = std::sin((py - top) / s * look.stripes * 6.3 + n * 3.2 + std::abs(px - x) / s * 2.0);
            // band × 1.6 - 0.2, clamped, is 0 for band ≤ 0.125 and 1 for band ≥ 0.75. The blend is
            // capped at 0.85, so the stripe colour never fully replaces the fur. A plain coat
            // (stripes 0) skips the whole step.
            c = mix(c, look.stripe, std::clamp(band * 1.6 - 0.2, 0.0, 1.0) * 0.85);
        }
        // A white bib from the chin down, and white paws.
        double bx = (px - x) / (s * 0.15), by = (py - (top + s * 0.74)) / (s * 0.26);
        // The bib is an ellipse centred 0.74 s below the ear tips, 0.15 s half-wide and 0.26 s
        // half-tall, and its edge is roughened by 0.35 n. The paws are everything below top + 1.03
        // s, which is the last 0.05 s above the ground, since top = ground - 1.08 s.
        if (look.whiteChest && (bx * bx + by * by < 1 + 0.35 * n || py > top + s * 1.03))
            c = rgb(246, 242, 232);
        // Brightness falls toward the right and downward, which lights the cat from the upper
        // left. At (x, top) the factor is 1.08; at px = x + 0.9 s on the same row it drops to
        // 0.58.
        double light = 1.08 - (px - x) / (s * 1.8) - (py - top) / (s * 5);
        return scaled(c, light + 0.12 * fine + 0.1 * n);
    };
}

void sittingCat(Canvas& canvas, double x, double ground, double s, const CatLook& look, bool tailRight, uint32_t seed)
{
    cairo_t* cr = canvas.cr;
    // top is the height of the ear tips, which the ear triangles reach at ground - 1.08 s.
    // furTexture measures its stripes and shading from this height.
    double top = ground - 1.08 * s;
    // side mirrors every tail offset: +1 curls the tail to the right, -1 to the left. The body
    // circle below is also nudged 0.05 s toward the same side.
    double side = tailRight ? 1 : -1;
    // The tail runs from near the haunch out along the ground and curls up to 0.42 s high,
    // tapering from radius 0.055 s to 0.04 s. It is filled first, with seed + 1 so its texture
    // differs from the body's, and the body is painted over its root.
    tube(cr, x + side * 0.22 * s, ground - 0.06 * s, x + side * 0.55 * s, ground, x + side * 0.62 * s, ground - 0.2 * s,
         x + side * 0.5 * s, ground - 0.42 * s, 0.055 * s, 0.04 * s);
    fillTexture(canvas, furTexture(look, x, top, s, seed + 1));
    // The body, chest, both legs, head, cheeks and ears are all added to one path and filled once
    // at the end. This gives the whole cat one continuous texture with no seams between the parts.
    ellipse(cr, x + side * 0.05 * s, ground - 0.3 * s, 0.3 * s, 0.3 * s);
    ellipse(cr, x, ground - 0.48 * s, 0.2 * s, 0.3 * s);
    cairo_new_sub_path(cr);
    roundedRect(cr, x - 0.17 * s, ground - 0.4 * s, 0.12 * s, 0.4 * s, 0.05 * s);
    roundedRect(cr, x + 0.05 * s, ground - 0.4 * s, 0.12 * s, 0.4 * s, 0.05 * s);
    ellipse(cr, x, ground - 0.8 * s, 0.21 * s, 0.19 * s);
    ellipse(cr, x, ground - 0.74 * s, 0.24 * s, 0.15 * s);
    // e = -1 builds the left ear and e = +1 the right. Each ear is a triangle from the side of the
    // head, up to the ear tip, then in toward the crown.
    for (int e = -1; e <= 1; e += 2) {
        cairo_move_to(cr, x + e * 0.2 * s, ground - 0.82 * s);
        cairo_line_to(cr, x + e * 0.17 * s, ground - 1.08 * s);
        cairo_line_to(cr, x + e * 0.03 * s, ground - 0.97 * s);
        cairo_close_path(cr);
    }
    fillTexture(canvas, furTexture(look, x, top, s, seed));
    // Inner ears, paws' toes, eyes, nose, mouth and whiskers.
    for (int e = -1; e <= 1; e += 2) {
        // Each pass of this loop draws one side of the face: a pink inner ear inset inside the
        // outer triangle, then the iris (filled and then outlined), a narrow upright pupil, and a
        // white catch-light up and to the left.
        cairo_move_to(cr, x + e * 0.17 * s, ground - 0.86 * s);
        cairo_line_to(cr, x + e * 0.16 * s, ground - 1.02 * s);
        cairo_line_to(cr, x + e * 0.07 * s, ground - 0.95 * s);
        cairo_close_path(cr);
        setColour(cr, rgb(232, 150, 150, 0.85));
        cairo_fill(cr);
        ellipse(cr, x + e * 0.085 * s, ground - 0.82 * s, 0.05 * s, 0.038 * s);
        setColour(cr, look.eyes);
        cairo_fill_preserve(cr);
        setColour(cr, rgb(20, 20, 10));
        cairo_set_line_width(cr, 0.012 * s);
        cairo_stroke(cr);
        ellipse(cr, x + e * 0.085 * s, ground - 0.82 * s, 0.014 * s, 0.034 * s);
        setColour(cr, rgb(10, 10, 8));
        cairo_fill(cr);
        cairo_arc(cr, x + e * 0.085 * s - 0.015 * s, ground - 0.835 * s, 0.01 * s, 0, 2 * M_PI);
        setColour(cr, rgb(255, 255, 255));
        cairo_fill(cr);
        // The three whiskers on each side start 0.02 s apart at the muzzle and end 0.05 s apart,
        // so they fan out. All three are stroked together.
        for (int w = 0; w < 3; ++w) {
            cairo_move_to(cr, x + e * 0.08 * s, ground - 0.73 * s + w * 0.02 * s);
            cairo_line_to(cr, x + e * 0.36 * s, ground - 0.78 * s + w * 0.05 * s);
        }
        setColour(cr, rgb(250, 250, 240, 0.8));
        cairo_set_line_width(cr, 0.006 * s);
        cairo_stroke(cr);
        // Three toe lines are drawn at 0.06, 0.09 and 0.12 s from the centre, over the bottom 0.04
        // s of each front paw.
        for (int t = 0; t < 3; ++t) {
            cairo_move_to(cr, x + e * (0.06 + t * 0.03) * s, ground - 0.04 * s);
            cairo_line_to(cr, x + e * (0.06 + t * 0.03) * s, ground);
        }
        setColour(cr, rgb(40, 30, 20, 0.5));
        cairo_set_line_width(cr, 0.008 * s);
        cairo_stroke(cr);
    }
    // The nose is a small downward triangle. Its tip at ground - 0.725 s is where both halves of
    // the mouth begin, and the two curves are stroked in one call.
    cairo_move_to(cr, x - 0.03 * s, ground - 0.755 * s);
    cairo_line_to(cr, x + 0.03 * s, ground - 0.755 * s);
    cairo_line_to(cr, x, ground - 0.725 * s);
    cairo_close_path(cr);
    setColour(cr, rgb(226, 120, 130));
    cairo_fill(cr);
    cairo_move_to(cr, x, ground - 0.725 * s);
    cairo_curve_to(cr, x, ground - 0.7 * s, x - 0.03 * s, ground - 0.69 * s, x - 0.05 * s, ground - 0.7 * s);
    cairo_move_to(cr, x, ground - 0.725 * s);
    cairo_curve_to(cr, x, ground - 0.7 * s, x + 0.03 * s, ground - 0.69 * s, x + 0.05 * s, ground - 0.7 * s);
    setColour(cr, rgb(40, 25, 20));
    cairo_set_line_width(cr, 0.008 * s);
    cairo_stroke(cr);
}

void woolBall(Canvas& canvas, Random& random, double x, double y, double r, Colour colour)
{
    cairo_t* cr = canvas.cr;
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    // Each ball takes one value from the shared generator for its strand noise, and then more
    // values for its seven arcs. Reordering or adding calls therefore changes every later random
    // shape in the picture.
    uint32_t seed = random.next();
    fillTexture(canvas, [=](double px, double py) {
        // d is the distance from a highlight point up and to the left of centre, normalised by 1.6
        // r. The ball is brightest (1.2) there and darkens with distance; the noisy diagonal sine
        // adds ±0.12 of strand texture.
        double d = std::hypot(px - (x - r * 0.35), py - (y - r * 0.4)) / (r * 1.6);
        double strands = std::sin((px * 0.8 + py * 0.5) * 0.9 + fractalNoise(px * 0.1, py * 0.1, 2, seed) * 4);
        return scaled(colour, 1.2 - 0.6 * d + 0.12 * strands);
    });
    cairo_set_line_width(cr, 1.2);
    for (int k = 0; k < 7; ++k) {
        double a = random.range(0, M_PI);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        // Each wrap is the unit circle scaled to a random squash and rotated by a random angle.
        // The line width is set outside the save/scale and the stroke happens after the restore,
        // so the 1.2-wide line is not stretched by the squash.
        cairo_scale(cr, r * 0.96, r * random.range(0.3, 0.9));
        // The arc from 0.2 to π - 0.2 is a little short of a half ellipse, so the wraps end inside
        // the ball's outline.
        cairo_arc(cr, 0, 0, 1, 0.2, M_PI - 0.2);
        cairo_restore(cr);
        setColour(cr, scaled(colour, 0.7));
        cairo_stroke(cr);
    }
}

}  // namespace

void drawCats(Canvas& canvas)
{
    cairo_t* cr = canvas.cr;
    // The fixed seed makes the picture repeat exactly from run to run. The generator is drawn from
    // in call order, so inserting a draw anywhere shifts every later book, flower, tree and wool
    // ball.
    Random random(1001);
    // Wallpaper: warm stripes with small flowers.
    cairo_rectangle(cr, 0, 0, 640, 300);
    fillTexture(canvas, [](double x, double y) {
        // Stripes are 20 wide and repeat every 40. The -y/2400 term darkens the wall toward the
        // floor, by 0.125 at y = 300.
        double stripe = std::fmod(x, 40.0) < 20 ? 1.0 : 0.93;
        double n = fractalNoise(x * 0.02, y * 0.02, 4, 3);
        return scaled(rgb(214, 178, 122), stripe * (0.95 + 0.1 * n) - y / 2400);
    });
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 17; ++col) {
            // Flowers sit on a 40-unit grid of 8 rows by 17 columns. Odd columns are dropped by
            // 20, which staggers the pattern. Each flower has five petals at radius 3.5 around a
            // yellow centre.
            double fx = col * 40 + 30, fy = row * 40 + 18 + (col % 2) * 20;
            for (int p = 0; p < 5; ++p) {
                double a = p * 2 * M_PI / 5;
                cairo_arc(cr, fx + std::cos(a) * 3.5, fy + std::sin(a) * 3.5, 2.8, 0, 2 * M_PI);
                setColour(cr, rgb(176, 74, 66, 0.8));
                cairo_fill(cr);
            }
            cairo_arc(cr, fx, fy, 1.8, 0, 2 * M_PI);
            setColour(cr, rgb(250, 220, 120));
            cairo_fill(cr);
        }
    // Sunlight from the window falling across the wall.
    cairo_move_to(cr, 225, 40);
    cairo_line_to(cr, 320, 40);
    cairo_line_to(cr, 470, 300);
    cairo_line_to(cr, 330, 300);
    cairo_close_path(cr);
    // The beam fades from alpha 0.3 near the window to 0.05 at the floor. cairo_set_source takes
    // its own reference, so the pattern can be destroyed right after the fill.
    cairo_pattern_t* sun = cairo_pattern_create_linear(225, 40, 420, 300);
    cairo_pattern_add_color_stop_rgba(sun, 0, 1, 0.95, 0.8, 0.3);
    cairo_pattern_add_color_stop_rgba(sun, 1, 1, 0.95, 0.8, 0.05);
    cairo_set_source(cr, sun);
    cairo_fill(cr);
    cairo_pattern_destroy(sun);
    // A framed painting of a lighthouse by the sea.
    cairo_rectangle(cr, 300, 46, 150, 108);
    fillTexture(canvas, [](double x, double y) {
        // inset is the distance to the nearest outer edge of the frame. The frame brightens from
        // 0.75 at its outside to 1.3 where it meets the canvas, 11 units in.
        double inset = std::min({x - 300, 450 - x, y - 46, 154 - y});
        return scaled(rgb(176, 126, 50), 0.75 + inset / 20 + 0.1 * std::sin((x + y) * 0.8));
    });
    cairo_rectangle(cr, 311, 57, 128, 86);
    fillTexture(canvas, [](double x, double y) {
        double brush = 0.08 * fractalNoise(x * 0.2, y * 0.2, 3, 71);
        // The horizon is a gentle wave around y = 110. The sky blend weight (110 - y)/50 is 0 at
        // the horizon and 1 at y = 60. The sea's weight (y - 104)/40 grows toward the bottom of
        // the canvas.
        if (y < 110 - 6 * std::sin(x * 0.05))
            return scaled(mix(rgb(250, 190, 120), rgb(110, 150, 210), (110 - y) / 50), 1 + brush);
        return scaled(mix(rgb(40, 90, 150), rgb(20, 50, 100), (y - 104) / 40),
                      1 + brush + 0.1 * std::sin(y * 2 + x * 0.2));
    });
    cairo_move_to(cr, 400, 112);
    cairo_line_to(cr, 404, 74);
    cairo_line_to(cr, 412, 74);
    cairo_line_to(cr, 416, 112);
    cairo_close_path(cr);
    setColour(cr, rgb(240, 236, 226));
    cairo_fill(cr);
    for (int band = 0; band < 3; ++band)
        cairo_rectangle(cr, 402 + band * 0.6, 82 + band * 10, 12 - band * 1.2, 4);
    setColour(cr, rgb(200, 40, 40));
    cairo_fill(cr);
    cairo_move_to(cr, 311, 126);
    cairo_curve_to(cr, 360, 112, 420, 118, 439, 124);
    cairo_line_to(cr, 439, 143);
    cairo_line_to(cr, 311, 143);
    cairo_close_path(cr);
    setColour(cr, rgb(226, 210, 160));
    cairo_fill(cr);
    // A shelf with books and a vase.
    cairo_rectangle(cr, 470, 176, 160, 9);
    setColour(cr, rgb(120, 76, 40));
    cairo_fill(cr);
    // bx advances by each book's random width plus a one-unit gap.
    double bx = 478;
    const Colour spines[] = {rgb(160, 40, 40),  rgb(40, 80, 140), rgb(60, 120, 60), rgb(200, 150, 50),
                             rgb(100, 50, 110), rgb(30, 90, 100), rgb(180, 90, 40)};
    for (int k = 0; k < 7; ++k) {
        double w = random.range(9, 15), h = random.range(34, 52);
        cairo_rectangle(cr, bx, 176 - h, w, h);
        Colour spine = spines[k];
        // bx and w are captured by value, so each book's shading keeps its own left edge even
        // though bx changes afterwards.
        fillTexture(canvas, [spine, bx, w](double x, double y) {
            double band = std::fmod(y, 14.0) < 2 ? 1.35 : 1.0;
            return scaled(spine, band * (1.15 - (x - bx) / (w * 2.5)));
        });
        bx += w + 1;
    }
    cairo_move_to(cr, 586, 176);
    cairo_curve_to(cr, 570, 160, 580, 140, 592, 136);
    cairo_line_to(cr, 604, 136);
    cairo_curve_to(cr, 616, 140, 626, 160, 610, 176);
    cairo_close_path(cr);
    fillTexture(canvas, [](double x, double) { return scaled(rgb(70, 130, 170), 1.3 - (x - 570) / 60); });
    for (int k = 0; k < 9; ++k) {
        // Each stem runs from the vase mouth at (598, 138) to a random head. The flower colours
        // cycle white, orange and red with k % 3.
        double fx = 598 + random.range(-24, 24), fy = random.range(96, 132);
        cairo_move_to(cr, 598, 138);
        cairo_line_to(cr, fx, fy);
        setColour(cr, rgb(60, 110, 40));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_arc(cr, fx, fy, 4.5, 0, 2 * M_PI);
        setColour(cr, k % 3 == 0 ? rgb(250, 250, 240) : k % 3 == 1 ? rgb(250, 160, 60) : rgb(210, 60, 90));
        cairo_fill(cr);
    }
    // Window with a garden view, curtains and a sill.
    cairo_rectangle(cr, 40, 40, 180, 200);
    verticalGradient(cr, 40, 40, 180, 200, rgb(120, 170, 230), rgb(210, 230, 250));
    cloud(cr, random, 50, 60, 100, 40, rgb(255, 255, 255, 0.9));
    // The trees are clipped to the window opening so they cannot spill onto the wallpaper. The
    // restore removes the clip before the frame is stroked.
    cairo_save(cr);
    cairo_rectangle(cr, 40, 40, 180, 200);
    cairo_clip(cr);
    leafyTree(canvas, random, 90, 260, 150, rgb(70, 140, 60));
    leafyTree(canvas, random, 190, 270, 120, rgb(96, 150, 50));
    cairo_restore(cr);
    // The frame outline and both glazing bars are stroked in one call, with a width of 8 that
    // straddles the pane edges.
    cairo_set_line_width(cr, 8);
    setColour(cr, rgb(246, 240, 226));
    cairo_rectangle(cr, 40, 40, 180, 200);
    cairo_move_to(cr, 130, 40);
    cairo_line_to(cr, 130, 240);
    cairo_move_to(cr, 40, 140);
    cairo_line_to(cr, 220, 140);
    cairo_stroke(cr);
    // side 0 is the left curtain at x0 = 18 and side 1 the right one at x0 = 196. Each has a
    // straight outer edge and a curved inner edge, with the offsets swapped so the pair mirror
    // each other.
    for (int side = 0; side < 2; ++side) {
        double x0 = side == 0 ? 18 : 196;
        cairo_move_to(cr, x0, 24);
        cairo_curve_to(cr, x0 + 30, 100, x0 + 8, 180, x0 + (side == 0 ? 24 : 34), 262);
        cairo_line_to(cr, x0 + (side == 0 ? -4 : 56), 262);
        cairo_line_to(cr, x0 + (side == 0 ? -4 : 56), 24);
        cairo_close_path(cr);
        fillTexture(canvas, [](double x, double y) {
            double fold = std::sin(x * 0.45) * 0.12;
            return scaled(rgb(150, 40, 60), 0.95 + fold + 0.06 * fractalNoise(x * 0.1, y * 0.04, 2, 9));
        });
    }
    cairo_rectangle(cr, 30, 240, 200, 12);
    verticalGradient(cr, 30, 240, 200, 12, rgb(250, 246, 236), rgb(200, 190, 170));
    // A flower pot on the sill.
    cairo_move_to(cr, 160, 212);
    cairo_line_to(cr, 194, 212);
    cairo_line_to(cr, 188, 240);
    cairo_line_to(cr, 166, 240);
    cairo_close_path(cr);
    fillTexture(canvas,
                [](double x, double y) { return scaled(rgb(196, 96, 56), 1.1 - (x - 160) / 60 + 0.05 * std::sin(y)); });
    for (int k = 0; k < 7; ++k) {
        double fx = 177 + random.range(-18, 18), fy = 212 - random.range(10, 34);
        cairo_move_to(cr, 177, 212);
        cairo_line_to(cr, fx, fy);
        setColour(cr, rgb(60, 120, 40));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        for (int p = 0; p < 5; ++p) {
            double a = p * 2 * M_PI / 5;
            cairo_arc(cr, fx + std::cos(a) * 3.6, fy + std::sin(a) * 3.6, 3, 0, 2 * M_PI);
        }
        setColour(cr, k % 2 ? rgb(240, 90, 140) : rgb(250, 200, 60));
        cairo_fill(cr);
    }
    // Skirting board and wooden floor.
    cairo_rectangle(cr, 0, 290, 640, 16);
    verticalGradient(cr, 0, 290, 640, 16, rgb(250, 244, 230), rgb(190, 176, 150));
    cairo_rectangle(cr, 0, 306, 640, 174);
    fillTexture(canvas, [](double x, double y) {
        // Planks are 90 wide. Each 60-unit row is shifted a further 37 so the seams stagger. The
        // plank index also offsets the grain noise and sets a per-plank brightness through
        // sin(plank × 2.3).
        double plank = std::floor((x + std::floor(y / 60) * 37) / 90);
        double grainV = fractalNoise(x * 0.01 + plank * 3, y * 0.2, 3, 21);
        // The first 1.5 units of each plank, using the same shifted coordinate, are darkened to
        // 0.7 to draw the seam.
        double seam = std::fmod(x + std::floor(y / 60) * 37, 90.0) < 1.5 ? 0.7 : 1.0;
        return scaled(rgb(150, 96, 52), (0.9 + 0.12 * std::sin(plank * 2.3) + 0.15 * grainV) * seam);
    });
    // An oval rug with a border pattern.
    cairo_save(cr);
    cairo_translate(cr, 330, 420);
    cairo_scale(cr, 300, 70);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    fillTexture(canvas, [](double x, double y) {
        // r is the elliptical radius: 0 at the rug's centre and 1 at its edge. Above 0.86 is the
        // ringed border, from 0.7 to 0.86 a plain red band, and inside that a field with diamonds
        // where |sin + sin| is small.
        double dx = (x - 330) / 300, dy = (y - 420) / 70;
        double r = std::sqrt(dx * dx + dy * dy);
        double rings = std::sin(r * 28) > 0.4 ? 1 : 0;
        double diamonds = std::fabs(std::sin(x * 0.15) + std::sin(y * 0.3)) < 0.35 ? 1 : 0;
        Colour c = r > 0.86  ? (rings ? rgb(230, 200, 110) : rgb(40, 70, 120))
                   : r > 0.7 ? rgb(150, 40, 50)
                             : (diamonds ? rgb(236, 210, 150) : rgb(70, 110, 150));
        return scaled(c, 0.92 + 0.12 * fractalNoise(x * 0.3, y * 0.3, 2, 31));
    });
    // The cats: a ginger tabby, a grey one and a black and white one.
    sittingCat(canvas, 150, 430, 190, {rgb(230, 140, 60), rgb(170, 82, 30), 3.5, rgb(120, 200, 80), true}, false, 40);
    sittingCat(canvas, 330, 446, 220, {rgb(150, 150, 158), rgb(96, 96, 106), 2.6, rgb(240, 200, 60), false}, true, 50);
    sittingCat(canvas, 510, 428, 180, {rgb(36, 34, 38), rgb(20, 20, 24), 0, rgb(110, 190, 220), true}, true, 60);
    woolBall(canvas, random, 250, 455, 20, rgb(200, 40, 60));
    woolBall(canvas, random, 600, 452, 18, rgb(60, 110, 210));
    woolBall(canvas, random, 420, 466, 13, rgb(240, 200, 40));
    cairo_move_to(cr, 262, 470);
    cairo_curve_to(cr, 300, 480, 340, 470, 380, 476);
    setColour(cr, rgb(200, 40, 60));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // Grain is applied last, so it lies over every element of the scene.
    grain(canvas, 0.08, 77);
}
