// "classic_car.bmp": a red fifties car with chrome and whitewall tyres on a seaside road at sunset.
#include <cmath>

#include "Scenes.h"

namespace {

// Draws one palm: the trunk is 31 overlapping circles along the curve x + lean·t², ground − h·t
// for t from 0 to 1, with the radius shrinking from 7 to 3.5. Nine fronds then spread from the
// top. For h = 190, lean = 30 and t = 0.5, a circle sits at (x + 7.5, ground − 95) with radius
// 5.25.
void palm(Canvas& canvas, Random& random, double x, double ground, double h, double lean)
{
    cairo_t* cr = canvas.cr;
    // The frond origin equals the trunk curve at t = 1, so the fronds grow out of the topmost
    // circle.
    double tx = x + lean, ty = ground - h;
    for (int k = 0; k <= 30; ++k) {
        double t = k / 30.0;
        double px = x + lean * t * t, py = ground - h * t;
        // Without a new sub-path each arc would be joined to the previous circle by a straight
        // line. All 31 circles stay in one path and are textured together by the next call.
        cairo_new_sub_path(cr);
        cairo_arc(cr, px, py, 7 - 3.5 * t, 0, 2 * M_PI);
    }
    // fmod(py, 9) < 2 gives a darker 0.86 band, 2 px tall, in every 9 px of height. sin(px) adds a
    // ±0.1 sideways ripple.
    fillTexture(canvas, [](double px, double py) {
        // Rings of the trunk every 9 pixels.
        return scaled(rgb(70, 36, 40), (std::fmod(py, 9.0) < 2 ? 0.86 : 0.95) + 0.1 * std::sin(px));
    });
    for (int f = 0; f < 9; ++f) {
        // f − 4 runs from −4 to 4, so fronds fan ±1.68 rad around straight up (−π/2), with ±0.1
        // jitter. For f = 0 the angle is about −3.25 rad, pointing left.
        double a = -M_PI / 2 + (f - 4) * 0.42 + random.range(-0.1, 0.1);
        double len = h * random.range(0.35, 0.5);
        // The vertical reach is halved and then pushed down by 0.45·len so the tips droop. A frond
        // pointing straight up ends at ty − 0.05·len, almost level with the crown.
        double ex = tx + std::cos(a) * len, ey = ty + std::sin(a) * len * 0.5 + len * 0.45;
        cairo_move_to(cr, tx, ty);
        // The upper edge curves out to the tip and the second curve returns along a lower edge to
        // ty + 3. This gives each frond some thickness at its base.
        cairo_curve_to(cr, tx + std::cos(a) * len * 0.5, ty - len * 0.2, ex - std::cos(a) * 4, ey - 12, ex, ey);
        cairo_curve_to(cr, ex - std::cos(a) * 6, ey - 14, tx + std::cos(a) * len * 0.4, ty - len * 0.02, tx, ty + 3);
        cairo_close_path(cr);
        setColour(cr, rgb(40, 30, 50));
        cairo_fill(cr);
    }
}

}  // namespace

void drawClassicCar(Canvas& canvas)
{
    cairo_t* cr = canvas.cr;
    // The fixed seed keeps the picture repeatable as long as the order of the random draws below
    // stays the same.
    Random random(3003);
    cairo_rectangle(cr, 0, 0, 640, 260);
    setLinearGradient(
        cr, 0, 0, 0, 260,
        {{0, rgb(60, 40, 120)}, {0.45, rgb(220, 90, 110)}, {0.8, rgb(250, 170, 80)}, {1, rgb(255, 220, 130)}});
    cairo_fill(cr);
    // The sun's centre is at y = 230 with radius 60, so it spans y 170 to 290. The sea drawn next
    // from y = 240 covers its lower part. The gradient parameter (y − 170)/120 therefore only
    // reaches about 0.58 where the sun stays visible.
    cairo_arc(cr, 470, 230, 60, 0, 2 * M_PI);
    fillTexture(canvas, [](double, double y) { return mix(rgb(255, 240, 170), rgb(255, 150, 70), (y - 170) / 120); });
    // Seven cloud streaks sit in rows near y = 70 + 24k (±8), spanning roughly y 62 to 222.
    for (int k = 0; k < 7; ++k) {
        double y = 70 + k * 24 + random.range(-8, 8), x = random.range(-50, 500);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // A unit circle under this scale becomes an ellipse 160 to 340 px wide and 10 to 18 px
        // tall.
        cairo_scale(cr, random.range(80, 170), random.range(5, 9));
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // Cairo keeps the path in device space, so restoring the transform here leaves the ellipse
        // intact for the fill.
        cairo_restore(cr);
        // The three upper streaks are purple and the lower four are peach.
        setColour(cr, k < 3 ? rgb(150, 80, 140, 0.55) : rgb(255, 190, 140, 0.6));
        cairo_fill(cr);
    }
    // The sea with the sun's reflection.
    cairo_rectangle(cr, 0, 240, 640, 50);
    fillTexture(canvas, [](double x, double y) {
        double wave = std::sin(x * 0.2 + std::sin(y * 1.3) * 3) * 0.5 + 0.5;
        // A Gaussian of width 50 centred on the sun's x (470) makes the reflection column. At x =
        // 520 the glow is e⁻¹ ≈ 0.37, and the wave term breaks the column into ripples.
        double glow = std::exp(-std::pow((x - 470) / 50, 2));
        return mix(mix(rgb(70, 60, 130), rgb(200, 110, 130), (y - 240) / 60), rgb(255, 220, 150), glow * wave * 0.9);
    });
    // Headland, palms, then the promenade wall.
    cairo_move_to(cr, 0, 250);
    cairo_curve_to(cr, 60, 200, 130, 210, 200, 244);
    cairo_line_to(cr, 200, 290);
    cairo_line_to(cr, 0, 290);
    cairo_close_path(cr);
    fillTexture(canvas, [](double x, double y) {
        return scaled(rgb(80, 50, 90), 0.85 + 0.3 * fractalNoise(x * 0.05, y * 0.05, 4, 2));
    });
    // A ground of 300 lies below the wall top at 282, so the wall drawn afterwards hides the foot
    // of each trunk.
    palm(canvas, random, 90, 300, 190, 30);
    palm(canvas, random, 160, 300, 150, -20);
    palm(canvas, random, 600, 300, 210, -40);
    cairo_rectangle(cr, 0, 282, 640, 28);
    fillTexture(canvas, [](double x, double y) {
        // Rows 7 px tall alternate with fmod(y, 14). Every other row shifts 12 px, half the 24-px
        // brick, so the bricks are staggered. Vertical joints are 1.5 px wide and horizontal
        // joints 1 px.
        bool joint = std::fmod(x + (std::fmod(y, 14.0) < 7 ? 0 : 12), 24.0) < 1.5 || std::fmod(y - 282, 7.0) < 1;
        return joint ? rgb(120, 90, 90) : scaled(rgb(220, 170, 140), 0.85 + 0.2 * valueNoise(x * 0.4, y * 0.4, 3));
    });
    // Road with lane marks.
    cairo_rectangle(cr, 0, 310, 640, 170);
    fillTexture(canvas, [](double x, double y) {
        double n = valueNoise(x * 1.3, y * 1.3, 4) * 0.5 + fractalNoise(x * 0.02, y * 0.05, 3, 5) * 0.5;
        // The dashes are 50 px on and 40 px off in each 90-px period, inside the band y 452 to
        // 460.
        bool lane = y > 452 && y < 460 && std::fmod(x, 90.0) < 50;
        // The top 8 px of the road (y 310 to 318) form the kerb. It is given darker seams every 40
        // px.
        bool kerb = y < 318;
        // The road shines with the sunset towards the sun's side, and has a few dark patches.
        double shine = std::exp(-std::pow((x - 470) / 180, 2)) * std::max(0.0, 1 - (y - 318) / 120);
        double patch = fractalNoise(x * 0.015, y * 0.04, 3, 6) > 0.25 ? 0.85 : 1.0;
        Colour road = mix(rgb(90, 70, 90), rgb(60, 56, 70), (y - 310) / 170);
        road = mix(road, rgb(230, 140, 110), shine * 0.6);
        if (kerb)
            return scaled(rgb(200, 180, 170), 0.85 + 0.2 * n - (std::fmod(x, 40.0) < 2 ? 0.3 : 0));
        return lane ? rgb(240, 230, 200) : scaled(road, (0.92 + 0.18 * n) * patch);
    });
    // The car: body, fins, windows, chrome, wheels.
    const double g = 430;
    // All car coordinates are relative to the line g. The outline runs from the rear at x = 70,
    // over the roof at g − 148, to the front near x = 588.
    cairo_move_to(cr, 70, g - 30);
    cairo_curve_to(cr, 66, g - 60, 80, g - 78, 120, g - 84);
    cairo_line_to(cr, 200, g - 88);
    cairo_curve_to(cr, 226, g - 136, 250, g - 146, 300, g - 148);
    cairo_line_to(cr, 390, g - 148);
    cairo_curve_to(cr, 420, g - 146, 440, g - 120, 460, g - 94);
    cairo_curve_to(cr, 520, g - 92, 570, g - 88, 582, g - 64);
    cairo_curve_to(cr, 590, g - 50, 588, g - 36, 582, g - 26);
    cairo_line_to(cr, 76, g - 24);
    cairo_close_path(cr);
    fillTexture(canvas, [g](double x, double y) {
        // t maps the roof top (g − 148) to 0 and the sill g − 24 to 1. The highlight is a Gaussian
        // at t = 0.42, width 0.05, which puts a thin light band near y = g − 96.
        double t = (y - (g - 148)) / 124;
        double reflection = std::exp(-std::pow((t - 0.42) / 0.05, 2)) * 0.5;
        // The clamp keeps the red gradient inside its two end colours for pixels just outside the
        // 124-px span.
        Colour c = mix(rgb(250, 90, 80), rgb(150, 10, 20), std::clamp(t, 0.0, 1.0));
        c = mix(c, rgb(255, 210, 190), reflection);
        return scaled(c, 0.96 + 0.06 * std::sin(x * 0.03));
    });
    // Windows reflect the sunset.
    cairo_move_to(cr, 234, g - 92);
    cairo_curve_to(cr, 248, g - 126, 262, g - 138, 300, g - 139);
    cairo_line_to(cr, 330, g - 139);
    cairo_line_to(cr, 330, g - 92);
    cairo_close_path(cr);
    // The second window starts with a fresh move_to. This leaves the 12-px pillar between x = 330
    // and 342 in body colour, and both panes share the next texture.
    cairo_move_to(cr, 342, g - 92);
    cairo_line_to(cr, 342, g - 139);
    cairo_line_to(cr, 386, g - 139);
    cairo_curve_to(cr, 410, g - 136, 424, g - 116, 438, g - 92);
    cairo_close_path(cr);
    fillTexture(canvas, [g](double x, double y) {
        double streak = std::sin((x + y) * 0.06) * 0.5 + 0.5;
        // The sky colour is blended over the 50 px below the window tops, and the sine of x + y
        // adds diagonal glare streaks.
        return mix(mix(rgb(60, 50, 110), rgb(240, 150, 120), (y - (g - 139)) / 50), rgb(255, 230, 210), streak * 0.35);
    });
    // Door seams, handle and mirror.
    cairo_move_to(cr, 336, g - 90);
    // The seam at x = 336 falls in the pillar gap between the windows. Both seams are stroked as
    // one path.
    cairo_line_to(cr, 336, g - 30);
    cairo_move_to(cr, 226, g - 90);
    cairo_curve_to(cr, 222, g - 70, 224, g - 46, 230, g - 30);
    setColour(cr, rgb(110, 10, 20));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    roundedRect(cr, 312, g - 80, 16, 4, 2);
    setColour(cr, rgb(230, 230, 240));
    cairo_fill(cr);
    cairo_move_to(cr, 440, g - 96);
    cairo_line_to(cr, 448, g - 110);
    cairo_line_to(cr, 458, g - 108);
    cairo_line_to(cr, 452, g - 96);
    cairo_close_path(cr);
    setColour(cr, rgb(210, 200, 210));
    cairo_fill(cr);
    // Chrome trim, bumpers, lights and the fin.
    auto chrome = [&](double x0, double y0, double x1, double y1) {
        // The radius is capped at half the height so thin strips get fully round ends. A 6-px
        // strip gets radius 3, and a 14-px bumper gets 4.
        roundedRect(cr, x0, y0, x1 - x0, y1 - y0, std::min(4.0, (y1 - y0) / 2));
        // The gradient runs over each strip's own y range, so every strip gets its own highlight
        // and dark band.
        setLinearGradient(
            cr, 0, y0, 0, y1,
            {{0, rgb(255, 255, 255)}, {0.4, rgb(170, 170, 190)}, {0.6, rgb(90, 80, 110)}, {1, rgb(230, 210, 220)}});
        cairo_fill(cr);
    };
    // The side strip comes first, then the rear and front bumpers, then the trim under the
    // windows.
    chrome(90, g - 62, 570, g - 56);
    chrome(56, g - 36, 110, g - 22);
    chrome(548, g - 36, 600, g - 22);
    chrome(226, g - 94, 446, g - 89);
    cairo_arc(cr, 578, g - 58, 9, 0, 2 * M_PI);
    setColour(cr, rgb(255, 250, 210));
    cairo_fill(cr);
    cairo_move_to(cr, 72, g - 66);
    // The fin is a triangle rising behind the rear wheel to a point at (60, g − 98), with the tail
    // light placed on it next.
    cairo_line_to(cr, 60, g - 98);
    cairo_line_to(cr, 120, g - 84);
    cairo_close_path(cr);
    setColour(cr, rgb(200, 30, 40));
    cairo_fill(cr);
    cairo_arc(cr, 72, g - 56, 6, 0, 2 * M_PI);
    setColour(cr, rgb(255, 60, 40));
    cairo_fill(cr);
    for (double wx : {170.0, 480.0}) {
        // The angles π to 2π draw the upper half-circle (y grows downward), which makes a dark
        // arch of radius 44. The tyre sits 8 px lower, so its bottom is at g + 22.
        cairo_arc(cr, wx, g - 24, 44, M_PI, 2 * M_PI);
        setColour(cr, rgb(40, 10, 20));
        cairo_fill(cr);
        cairo_arc(cr, wx, g - 16, 38, 0, 2 * M_PI);
        fillTexture(canvas, [wx, g](double x, double y) {
            double r = std::hypot(x - wx, y - (g - 16));
            double tread = std::sin(std::atan2(y - (g - 16), x - wx) * 24) * 0.08;
            double spokes = std::sin(std::atan2(y - (g - 16), x - wx) * 8);
            // Radii below 16 form the hubcap, with eight spokes from r > 5. Radii 16 to 27 form
            // the whitewall, which dims with r: r = 20 gives 0.9. Beyond that lies the tread, with
            // 24 ridges of ±8%.
            if (r < 16)
                return mix(rgb(250, 250, 255), rgb(120, 120, 140), r / 16 + 0.25 * spokes * (r > 5 ? 1 : 0));
            if (r < 27)
                return scaled(rgb(245, 245, 240), 0.95 - (r - 16) / 80);
            return scaled(rgb(30, 28, 34), 1 + tread);
        });
    }
    // Long shadow under the car.
    cairo_save(cr);
    // The ellipse is 580 px wide and 20 px tall, centred on g + 24. It is drawn after the wheels
    // so it also darkens the bottoms of the tyres.
    cairo_translate(cr, 330, g + 24);
    cairo_scale(cr, 290, 10);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    setColour(cr, rgb(20, 10, 30, 0.45));
    cairo_fill(cr);
    // Called last, after every shape in the scene.
    grain(canvas, 0.06, 99);
}
