// "house1.bmp": a cottage with a tiled roof, timber frame and flower boxes in a garden under a summer sky.
#include <cmath>

#include "Scenes.h"

void drawHouse(Canvas& canvas)
{
    cairo_t* cr = canvas.cr;
    // The fixed seed keeps clouds, trees, smoke and flowers repeatable as long as the order of the
    // draws stays the same.
    Random random(2002);
    verticalGradient(cr, 0, 0, 640, 300, rgb(70, 130, 215), rgb(190, 220, 245));
    cloud(cr, random, 20, 20, 200, 70, rgb(255, 255, 255, 0.95));
    cloud(cr, random, 380, 40, 230, 60, rgb(250, 250, 255, 0.9));
    cloud(cr, random, 250, 100, 120, 40, rgb(245, 248, 255, 0.8));
    // Distant hills.
    for (int layer = 0; layer < 2; ++layer) {
        // The second layer sits 22 px lower, is greener and has shifted phases. Both are sampled
        // every 16 px and closed down to y = 300.
        cairo_move_to(cr, 0, 250);
        for (int x = 0; x <= 640; x += 16)
            cairo_line_to(cr, x,
                          215 + layer * 22 + 18 * std::sin(x * 0.012 + layer * 2) + 8 * std::sin(x * 0.05 + layer));
        cairo_line_to(cr, 640, 300);
        cairo_line_to(cr, 0, 300);
        cairo_close_path(cr);
        uint32_t seed = 10 + layer;
        Colour c = layer == 0 ? rgb(110, 150, 150) : rgb(90, 150, 80);
        // Copying c and seed gives each layer's colour function that layer's own values.
        fillTexture(canvas, [=](double x, double y) {
            return scaled(c, 0.9 + 0.2 * fractalNoise(x * 0.03, y * 0.03, 4, seed));
        });
    }
    // Lawn.
    cairo_rectangle(cr, 0, 270, 640, 210);
    fillTexture(canvas, [](double x, double y) {
        double n = fractalNoise(x * 0.04, y * 0.08, 5, 33);
        double stripes = std::sin(x * 0.05 + y * 0.01) * 0.05;
        // sin(x·0.05 + y·0.01) makes diagonal mowing stripes of ±0.05. (y − 270)/900 brightens the
        // lawn downward, by up to about 0.23 at the bottom.
        return scaled(rgb(86, 156, 56), 0.85 + 0.25 * n + stripes + (y - 270) / 900);
    });
    // The trees come before the house so the walls cover any crown that reaches over them.
    leafyTree(canvas, random, 60, 300, 230, rgb(60, 130, 50));
    leafyTree(canvas, random, 585, 310, 250, rgb(80, 140, 40));
    // Walls with a timber frame.
    const double wx = 170, wy = 170, ww = 300, wh = 150;
    cairo_rectangle(cr, wx, wy, ww, wh);
    fillTexture(canvas, [](double x, double y) {
        double n = fractalNoise(x * 0.08, y * 0.08, 4, 41);
        // The wall darkens to the right by (x − 170)/2400, about 0.125 at the right edge.
        return scaled(rgb(240, 226, 196), 0.9 + 0.12 * n - (x - 170) / 2400);
    });
    setColour(cr, rgb(92, 58, 36));
    cairo_set_line_width(cr, 7);
    // The rectangle is inset by half of the 7-px line width, so the frame stroke stays inside the
    // wall.
    cairo_rectangle(cr, wx + 3.5, wy + 3.5, ww - 7, wh - 7);
    // A beam runs across at half height with posts at one and two thirds. Braces run from the top
    // corners to the middle beam. All of them build one path that is stroked once.
    cairo_move_to(cr, wx, wy + 75);
    cairo_line_to(cr, wx + ww, wy + 75);
    for (double bx : {wx + 100.0, wx + 200.0}) {
        cairo_move_to(cr, bx, wy);
        cairo_line_to(cr, bx, wy + wh);
    }
    cairo_move_to(cr, wx, wy);
    cairo_line_to(cr, wx + 50, wy + 75);
    cairo_move_to(cr, wx + ww, wy);
    cairo_line_to(cr, wx + ww - 50, wy + 75);
    cairo_stroke(cr);
    // Roof with rows of tiles, and a chimney.
    cairo_rectangle(cr, 392, 30, 28, 110);
    // Brick rows are 8 px tall, and bricks are 15 px long, shifted 7 px per row. The chimney comes
    // before the roof so the roof covers its lower part.
    fillTexture(canvas, [](double x, double y) {
        double row = std::floor(y / 8);
        bool mortar = std::fmod(y, 8.0) < 1.2 || std::fmod(x + row * 7, 15.0) < 1.2;
        return mortar ? rgb(200, 190, 170) : scaled(rgb(160, 70, 50), 0.85 + 0.2 * valueNoise(x * 0.3, y * 0.3, 5));
    });
    // The eaves at y = 180 overhang the walls by 20 px on each side and sit 10 px below the wall
    // top, so the roof covers the wall's upper edge.
    cairo_move_to(cr, 150, 180);
    cairo_line_to(cr, 250, 60);
    cairo_line_to(cr, 390, 60);
    cairo_line_to(cr, 490, 180);
    cairo_close_path(cr);
    fillTexture(canvas, [](double x, double y) {
        // Tile rows are 12 px tall and each is shifted 9 px, half of the 18-px tile. in/30
        // lightens each row toward its bottom by up to 0.4, tile gaps lose 0.25, and the roof
        // darkens to the right by (x − 150)/1500.
        double row = std::floor((y - 60) / 12);
        double in = std::fmod(y - 60, 12.0);
        double tile = std::fmod(x + row * 9, 18.0);
        double shade = 0.75 + in / 30 - (tile < 1.5 ? 0.25 : 0) + 0.15 * valueNoise(x * 0.2, y * 0.2, 6);
        return scaled(rgb(186, 72, 44), shade - (x - 150) / 1500);
    });
    for (int k = 0; k < 6; ++k) {
        // Smoke puffs rise up and to the right, growing from radius 7 to 19.5 while alpha falls
        // from 0.45 to 0.15. The last one sits partly above the canvas.
        cairo_arc(cr, 408 + k * 9 + random.range(-3, 3), 20 - k * 7, 7 + k * 2.5, 0, 2 * M_PI);
        setColour(cr, rgb(230, 230, 235, 0.45 - k * 0.06));
        cairo_fill(cr);
    }
    // Windows with panes and flower boxes, and the door.
    auto window = [&](double x, double y) {
        // Each window has a 50 × 44 white frame with 42 × 36 glass inset 4 px. The inner function
        // copies x and y so the glints line up with each pane.
        cairo_rectangle(cr, x, y, 50, 44);
        setColour(cr, rgb(250, 248, 240));
        cairo_fill(cr);
        cairo_rectangle(cr, x + 4, y + 4, 42, 36);
        fillTexture(canvas, [=](double px, double py) {
            double glint = (px - x) + (py - y) * 0.6;
            return mix(rgb(60, 100, 150), rgb(190, 220, 245), std::clamp(0.5 + 0.5 * std::sin(glint * 0.09), 0.0, 1.0));
        });
        // The glazing bars cross at the centre of the glass.
        cairo_move_to(cr, x + 25, y + 4);
        cairo_line_to(cr, x + 25, y + 40);
        cairo_move_to(cr, x + 4, y + 22);
        cairo_line_to(cr, x + 46, y + 22);
        setColour(cr, rgb(250, 248, 240));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // The box overhangs the window by 4 px on each side. The flowers sit at y + 42,
        // overlapping the sill, and their colours cycle red, orange and white.
        cairo_rectangle(cr, x - 4, y + 44, 58, 10);
        setColour(cr, rgb(120, 70, 40));
        cairo_fill(cr);
        for (int f = 0; f < 9; ++f) {
            cairo_arc(cr, x + f * 6.5, y + 42 + random.range(-3, 2), 3.4, 0, 2 * M_PI);
            setColour(cr, f % 3 == 0 ? rgb(230, 40, 70) : f % 3 == 1 ? rgb(250, 170, 40) : rgb(240, 240, 250));
            cairo_fill(cr);
        }
    };
    // The window columns at wx + 25 and wx + 225 and the rows at wy + 15 and wy + 90 keep the
    // panes clear of the beams at wx + 100, wx + 200 and the wy + 75 line.
    window(wx + 25, wy + 15);
    window(wx + 225, wy + 15);
    window(wx + 25, wy + 90);
    window(wx + 225, wy + 90);
    // The door spans x 295 to 345 and has an arched top of radius 25 centred at wy + 100.
    cairo_move_to(cr, wx + 125, wy + wh);
    cairo_line_to(cr, wx + 125, wy + 100);
    cairo_arc(cr, wx + 150, wy + 100, 25, M_PI, 2 * M_PI);
    cairo_line_to(cr, wx + 175, wy + wh);
    cairo_close_path(cr);
    fillTexture(canvas, [](double x, double y) {
        // Plank lines are measured from x = 295, the door's left edge, so they fall every 10 px
        // across the door.
        double plank = std::fmod(x - 295, 10.0) < 1 ? 0.7 : 1.0;
        return scaled(rgb(40, 90, 60), plank * (0.9 + 0.15 * fractalNoise(x * 0.3, y * 0.05, 2, 8)));
    });
    cairo_arc(cr, wx + 166, wy + 128, 2.5, 0, 2 * M_PI);
    setColour(cr, rgb(230, 200, 90));
    cairo_fill(cr);
    // Picket fence, open where the path goes through.
    for (int k = 0; k < 40; ++k) {
        double x = k * 16 + 4;
        if (x > 270 && x < 380)
            continue;
        cairo_move_to(cr, x, 420);
        cairo_line_to(cr, x, 355);
        cairo_line_to(cr, x + 5, 348);
        cairo_line_to(cr, x + 10, 355);
        cairo_line_to(cr, x + 10, 420);
        cairo_close_path(cr);
    }
    cairo_rectangle(cr, 0, 365, 276, 6);
    cairo_rectangle(cr, 0, 400, 276, 6);
    cairo_rectangle(cr, 384, 365, 256, 6);
    cairo_rectangle(cr, 384, 400, 256, 6);
    fillTexture(canvas, [](double x, double y) {
        return scaled(rgb(245, 245, 240), 0.88 + 0.12 * std::sin(x * 0.6) - (y - 350) / 800);
    });
    // A stone path and flower beds.
    cairo_move_to(cr, 300, 320);
    // The path widens from 40 px at the door to 180 px at the bottom edge.
    cairo_line_to(cr, 340, 320);
    cairo_line_to(cr, 420, 480);
    cairo_line_to(cr, 240, 480);
    cairo_close_path(cr);
    fillTexture(canvas, [](double x, double y) {
        double cell = valueNoise(x * 0.08, y * 0.12, 12);
        // Where the second noise is within 0.06 of zero, the stone darkens by 40%, which draws
        // thin cracks.
        double crack = std::fabs(valueNoise(x * 0.09, y * 0.14, 13)) < 0.06 ? 0.6 : 1.0;
        return scaled(rgb(190, 180, 165), (0.85 + 0.2 * cell) * crack);
    });
    const Colour flowers[] = {rgb(230, 40, 60), rgb(250, 210, 40), rgb(170, 80, 220), rgb(250, 250, 250),
                              rgb(250, 130, 40)};
    // The grass strips stop at x = 250 and start at x = 420, around the path's foot, which spans
    // 240 to 420.
    grass(cr, random, 0, 250, 420, 480, 600, rgb(70, 140, 45));
    grass(cr, random, 420, 640, 420, 480, 600, rgb(70, 140, 45));
    // The test skips a band around the path's centre line x = 320 + (y − 320)/16. Its half-width
    // grows from 24 at y = 320 to about 94 at y = 480, a little wider than the path itself.
    for (int k = 0; k < 420; ++k) {
        double x = random.range(0, 640), y = random.range(322, 480);
        // Not on the stone path.
        if (std::fabs(x - 320 - (y - 320) / 16) < 24 + (y - 320) * 0.44)
            continue;
        // Flowers grow from radius 2 at y = 320 to about 5.6 at the bottom. Each gets a pale
        // highlight offset up and to the left.
        double r = 2 + (y - 320) / 45;
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        setColour(cr, flowers[k % 5]);
        cairo_fill(cr);
        cairo_arc(cr, x - r * 0.3, y - r * 0.3, r * 0.35, 0, 2 * M_PI);
        setColour(cr, rgb(255, 255, 200, 0.7));
        cairo_fill(cr);
    }
    grain(canvas, 0.07, 88);
}
