// The menus' artwork, the progress square and the desktop icon, drawn upright as seen and stored turned.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Assets.h"
#include "Palette.h"
#include "Shapes.h"

using namespace palette;

namespace {

using Draw = std::function<void(cairo_t*)>;

bool keyed(const OutputFolder& folder, const char* name, int w, int h, const Draw& draw)
{
    // Renders `draw` on a fresh w by h canvas, stores it keyed against kMenuBackground and returns
    // whether writeBmp succeeded; opaque and blended below follow the same three steps and differ
    // only in the store and write calls.
    Canvas c(w, h);
    draw(c.cr);
    return writeBmp(folder, name, storeKeyed(c, kMenuBackground));
}

bool opaque(const OutputFolder& folder, const char* name, int w, int h, const Draw& draw)
{
    Canvas c(w, h);
    draw(c.cr);
    // Same as keyed, but the canvas goes through storeOpaque with kMenuBackground.
    return writeBmp(folder, name, storeOpaque(c, kMenuBackground));
}

bool blended(const OutputFolder& folder, const char* name, int w, int h, const Draw& draw)
{
    Canvas c(w, h);
    draw(c.cr);
    // Stores the canvas with its alpha and writes it with writeBmpa instead of writeBmp.
    return writeBmpa(folder, name, storeWithAlpha(c));
}

// A horizontal line glowing in the middle and fading into the menu blue at both ends.
void gradientLine(cairo_t* cr)
{
    // Peak opacity of each of the six rows, brightest in row 2, so the line is also soft from top
    // to bottom.
    const double profile[6] = {0.22, 0.65, 1.0, 0.9, 0.55, 0.18};
    for (int row = 0; row < 6; ++row) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 640, 0);
        for (int k = 0; k <= 16; ++k) {
            // bell = sin(pi t) is 0 at both ends and 1 in the middle. At t = 0.25 it is about
            // 0.707, which gives a colour weight of 0.707^3 ≈ 0.35 towards kGoldLight and an alpha
            // of 0.707^1.4 ≈ 0.62 times the row's profile.
            double t = k / 16.0, bell = std::sin(M_PI * t);
            Colour c = mix(kGoldDeep, kGoldLight, std::pow(bell, 3));
            c.a = std::pow(bell, 1.4) * profile[row];
            addStop(g, t, c);
        }
        cairo_set_source(cr, g);
        cairo_rectangle(cr, 0, row, 640, 1);
        cairo_fill(cr);
        // cairo_set_source holds its own reference, so the pattern can be released here once the
        // row is filled.
        cairo_pattern_destroy(g);
    }
}

void imageBorder(cairo_t* cr)
{
    cairo_set_line_width(cr, 1);
    // The half-pixel offsets put each 1-pixel stroke on pixel centres. The outer rectangle reaches
    // 0.5 + 203 = 203.5, so its stroke just fills the 204 by 152 canvas, and the second rectangle
    // sits one pixel further in.
    roundedRect(cr, 0.5, 0.5, 203, 151, 4);
    setColour(cr, kGoldDeep);
    cairo_stroke(cr);
    roundedRect(cr, 1.5, 1.5, 201, 149, 3);
    setColour(cr, kGold);
    cairo_stroke(cr);
}

// An arrow pointing left across a 50 x 28 box; mirrored for the right one.
void arrow(cairo_t* cr, bool right)
{
    if (right) {
        // Translating by the box width and then scaling x by -1 maps x to 50 - x, so the same path
        // points right and stays inside the 50 x 28 box.
        cairo_translate(cr, 50, 0);
        cairo_scale(cr, -1, 1);
    }
    // The tip is at x 3; the head returns to x 22, and the shaft runs from y 8.5 to 19.5 with a
    // curved end reaching x 48.5.
    cairo_move_to(cr, 3, 14);
    cairo_line_to(cr, 22, 2.5);
    cairo_line_to(cr, 22, 8.5);
    cairo_line_to(cr, 45, 8.5);
    cairo_curve_to(cr, 48.5, 8.5, 48.5, 19.5, 45, 19.5);
    cairo_line_to(cr, 22, 19.5);
    cairo_line_to(cr, 22, 25.5);
    cairo_close_path(cr);
    // The band 2 to 26 brackets the path's vertical span of 2.5 to 25.5.
    bevelFill(cr, 2, 26, Tone::Gold, 1.6);
    // A highlight along the upper edge of the shaft.
    cairo_move_to(cr, 24, 10.5);
    cairo_line_to(cr, 43, 10.5);
    setColour(cr, rgb(255, 255, 230, 0.7));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void plusSign(cairo_t* cr, Tone tone)
{
    // Four coordinates give a cross whose arms are 9 units wide (11.5 - 2.5) and which spans 2.5
    // to 29.5. bevelFill's band of 2 to 30 brackets that span.
    const double a = 2.5, b = 11.5, c = 20.5, d = 29.5;
    const double pts[][2] = {{b, a}, {c, a}, {c, b}, {d, b}, {d, c}, {c, c},
                             {c, d}, {b, d}, {b, c}, {a, c}, {a, b}, {b, b}};
    cairo_move_to(cr, pts[0][0], pts[0][1]);
    for (const auto& p : pts)
        cairo_line_to(cr, p[0], p[1]);
    cairo_close_path(cr);
    bevelFill(cr, 2, 30, tone, 2.0);
}

void minusSign(cairo_t* cr, Tone tone)
{
    // A 20 x 6 bar with fully rounded ends (radius 3 = half its height), inside a 22 x 8 canvas.
    roundedRect(cr, 1, 1, 20, 6, 3);
    bevelFill(cr, 1, 7, tone, 1.5);
}

void questionMark(cairo_t* cr)
{
    TextFace face("DejaVuSerif-Bold.ttf");
    // The glyph's measured width centres it in the 28-wide canvas: a width of 20 would start it at
    // x 4. The baseline at 32 leaves room for the dot in the 36-high canvas.
    double w = textWidth(cr, face, 38, "?");
    textPath(cr, face, 38, (28 - w) / 2, 32, "?");
    bevelFill(cr, 4, 33, Tone::Gold, 1.8);
}

// Two by two pieces of the given style in a 46 x 46 box, as outlines or filled.
void stylePieces(cairo_t* cr, EdgeStyle style, bool filled)
{
    // The pieces start 5 in and are 18 wide, so two of them span 5 to 41 and leave a 5-unit margin
    // on each side of the 46 box.
    const double x0 = 5, y0 = 5, s = 18;
    // Bulges per piece: top, right, bottom, left; inner edges interlock.
    const int bulges[4][4] = {{0, 1, -1, 0}, {0, 0, 1, -1}, {1, -1, 0, 0}, {-1, 0, 0, 1}};
    for (int k = 0; k < 4; ++k) {
        // k % 2 picks the column and k / 2 the row, so pieces 0 to 3 sit at (5,5), (23,5), (5,23)
        // and (23,23). In bulges, piece 0's right edge (1) meets piece 1's left edge (-1), and the
        // outer edges are 0.
        jigsawPiece(cr, x0 + (k % 2) * s, y0 + (k / 2) * s, s, s, bulges[k], style);
        if (filled) {
            // The band reaches 4 beyond the piece's row on each side so that it also covers
            // bulges. Pieces 1 and 2 lie on the diagonal, which gives an orange and gold
            // checkerboard.
            bevelFill(cr, y0 + (k / 2) * s - 4, y0 + (k / 2 + 1) * s + 4, k == 1 || k == 2 ? Tone::Orange : Tone::Gold,
                      1.3);
        } else {
            setColour(cr, kPanel);
            cairo_fill_preserve(cr);
            setColour(cr, kGold);
            cairo_set_line_width(cr, 1.6);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        }
    }
}

// The fancy style: a pear-shaped figure in its box, the rest of the box cut into two parts.
void fancyIcon(cairo_t* cr, bool filled)
{
    // The pear spans y 12 to 47 inside a box from 4 to 51, and the two cuts join the box's top and
    // bottom edges to the pear's top and bottom.
    auto pear = [cr] {
        cairo_move_to(cr, 23, 12);
        cairo_curve_to(cr, 29, 12, 29, 20, 30, 25);
        cairo_curve_to(cr, 37, 30, 37, 46, 23, 47);
        cairo_curve_to(cr, 9, 46, 9, 30, 16, 25);
        cairo_curve_to(cr, 17, 20, 17, 12, 23, 12);
        cairo_close_path(cr);
    };
    auto box = [cr] { roundedRect(cr, 4, 4, 38, 47, 3); };
    auto cuts = [cr] {
        cairo_move_to(cr, 23, 4);
        cairo_curve_to(cr, 20, 7, 26, 9, 23, 12);
        cairo_move_to(cr, 23, 47);
        cairo_curve_to(cr, 26, 49, 20, 49, 23, 51);
    };
    // The filled variant paints box, pear, cuts and leaf and returns before the outline drawing
    // below.
    if (filled) {
        box();
        bevelFill(cr, 4, 51, Tone::Orange, 1.3);
        pear();
        bevelFill(cr, 12, 47, Tone::Gold, 1.3);
        cuts();
        setColour(cr, kNavy);
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
        // The pear's leaf.
        cairo_move_to(cr, 24, 12);
        cairo_curve_to(cr, 27, 7, 32, 7, 34, 9);
        cairo_curve_to(cr, 31, 13, 27, 13, 24, 12);
        bevelFill(cr, 7, 13, Tone::Gold, 1.0);
        return;
    }
    box();
    setColour(cr, kPanel);
    cairo_fill_preserve(cr);
    setColour(cr, kGold);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    pear();
    setColour(cr, kPanelDeep);
    cairo_fill_preserve(cr);
    setColour(cr, kGold);
    cairo_stroke(cr);
    // The cuts reuse the gold colour and the 1.6 width still set from the strokes above.
    cuts();
    cairo_stroke(cr);
}

void checkBox(cairo_t* cr, bool set)
{
    // The fill uses a vertical gradient. The wide navy stroke on the preserved path is then
    // overdrawn by a narrower gold stroke on the same path, which leaves a navy border on both
    // sides of the gold.
    roundedRect(cr, 3.5, 3.5, 29, 29, 7);
    setLinearGradient(cr, 0, 3, 0, 33, {{0, kPanelDeep}, {1, kPanel}});
    cairo_fill_preserve(cr);
    setColour(cr, kNavy);
    cairo_set_line_width(cr, 4.5);
    cairo_stroke_preserve(cr);
    setColour(cr, kGold);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    if (!set)
        return;
    // A tick that ends in a curl.
    auto tick = [cr] {
        cairo_move_to(cr, 9, 18);
        cairo_curve_to(cr, 12, 20, 14, 23, 16, 27);
        cairo_curve_to(cr, 20, 18, 24, 11, 30, 7);
        cairo_curve_to(cr, 33, 5, 34, 9, 31, 10);
        cairo_curve_to(cr, 29, 11, 28, 8, 30, 7);
    };
    // The same pattern as the box: a wide navy stroke under a narrower gradient stroke, with round
    // caps and joins so the curl's ends stay smooth.
    tick();
    setColour(cr, kNavy);
    cairo_set_line_width(cr, 6.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    tick();
    setLinearGradient(cr, 0, 6, 0, 28, {{0, kGoldLight}, {0.5, kGold}, {1, kOrange}});
    cairo_set_line_width(cr, 3.6);
    cairo_stroke(cr);
}

// The game menu's body: a panel hanging from the top-right corner of the view, `h` high, with a rim on
// the two sides that face the board.
void menuPanel(cairo_t* cr, double h)
{
    // The width of 60 equals the menu canvases' width, and left and bottom are inset by 1.5 so the
    // 3-wide navy rim stays inside the canvas.
    const double w = 60, r = 10, left = 1.5, bottom = h - 1.5;
    // The rim runs along the bottom edge from right to left, turns through the bottom-left corner
    // and goes up the left side. The arc starts exactly at the current point (left + r, bottom),
    // so cairo adds no extra segment before it.
    auto rim = [&] {
        cairo_move_to(cr, w, bottom);
        cairo_line_to(cr, left + r, bottom);
        cairo_arc(cr, left + r, bottom - r, r, M_PI / 2, M_PI);
        cairo_line_to(cr, left, 0);
    };
    rim();
    // Closing through the top-right corner only for the fill leaves the top and right edges
    // without a rim.
    cairo_line_to(cr, w, 0);
    cairo_close_path(cr);
    setLinearGradient(cr, 0, 0, w, 0, {{0, kPanelDeep}, {1, kPanel}});
    cairo_fill(cr);
    // The rim is built twice more because each stroke clears the path: first a navy 3-wide stroke,
    // then a 1.4-wide gold line over its centre.
    rim();
    setColour(cr, kNavy);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    rim();
    setColour(cr, kGold);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

// Three bars: the button that opens and closes the menu; in orange while it is open.
void menuBars(cairo_t* cr, bool open)
{
    for (int k = 0; k < 3; ++k) {
        // Bars 3 high sit 5 apart at y 5.5, 10.5 and 15.5. Each bevelFill band, for example 5 to 9
        // for the first bar, brackets its bar.
        roundedRect(cr, 19, 5.5 + 5 * k, 24, 3, 1.5);
        bevelFill(cr, 5 + 5 * k, 9 + 5 * k, open ? Tone::Orange : Tone::Gold, 1.0);
    }
}

void paletteIcon(cairo_t* cr, double cy)
{
    cairo_move_to(cr, 30, cy - 10);
    cairo_curve_to(cr, 42, cy - 10, 44, cy + 2, 39, cy + 4);
    cairo_curve_to(cr, 35, cy + 5, 37, cy + 10, 31, cy + 10);
    cairo_curve_to(cr, 18, cy + 10, 16, cy - 10, 30, cy - 10);
    cairo_close_path(cr);
    // The thumb hole is traced with cairo_arc_negative, the opposite turning direction to the arcs
    // of the dots.
    cairo_arc_negative(cr, 34.5, cy + 4.5, 2.2, 0, 2 * M_PI);
    bevelFill(cr, cy - 10, cy + 10, Tone::Gold, 1.2);
    const Colour dots[4] = {rgb(226, 40, 40), rgb(40, 170, 60), rgb(40, 90, 235), rgb(250, 250, 250)};
    const double at[4][2] = {{24, cy - 3}, {29, cy - 6}, {35, cy - 5}, {25, cy + 4}};
    for (int k = 0; k < 4; ++k) {
        // Each dot is stroked before the next arc is added. Stroking empties the path, so there is
        // no current point and cairo_arc does not draw a joining line from the previous dot.
        cairo_arc(cr, at[k][0], at[k][1], 2.4, 0, 2 * M_PI);
        setColour(cr, dots[k]);
        cairo_fill_preserve(cr);
        setColour(cr, kNavy);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
}

void pictureIcon(cairo_t* cr, double cy)
{
    // The frame is 23 x 18 and centred on x 30 around cy. Inside it come a 18 x 13 sky gradient, a
    // sun at (35, cy - 3) and a green ridge whose points run from the bottom left to the bottom
    // right.
    cairo_rectangle(cr, 18.5, cy - 9.5, 23, 18);
    bevelFill(cr, cy - 10, cy + 9, Tone::Gold, 1.2);
    cairo_rectangle(cr, 21, cy - 7, 18, 13);
    setLinearGradient(cr, 0, cy - 7, 0, cy + 6, {{0, rgb(120, 180, 250)}, {1, rgb(200, 230, 255)}});
    cairo_fill(cr);
    cairo_arc(cr, 35, cy - 3, 2.2, 0, 2 * M_PI);
    setColour(cr, kOrange);
    cairo_fill(cr);
    cairo_move_to(cr, 21, cy + 6);
    cairo_line_to(cr, 27, cy - 2);
    cairo_line_to(cr, 31, cy + 2);
    cairo_line_to(cr, 34, cy);
    cairo_line_to(cr, 39, cy + 6);
    cairo_close_path(cr);
    setColour(cr, rgb(40, 140, 60));
    cairo_fill(cr);
}

void houseIcon(cairo_t* cr, double cy)
{
    // An 11-corner outline: the roof apex at (30, cy - 10), eaves at x 18 and 42, walls at 21 and
    // 39, and a door gap from x 27 to 33 cut up to cy + 3.
    cairo_move_to(cr, 30, cy - 10);
    cairo_line_to(cr, 42, cy);
    cairo_line_to(cr, 39, cy);
    cairo_line_to(cr, 39, cy + 9);
    cairo_line_to(cr, 33, cy + 9);
    cairo_line_to(cr, 33, cy + 3);
    cairo_line_to(cr, 27, cy + 3);
    cairo_line_to(cr, 27, cy + 9);
    cairo_line_to(cr, 21, cy + 9);
    cairo_line_to(cr, 21, cy);
    cairo_line_to(cr, 18, cy);
    cairo_close_path(cr);
    bevelFill(cr, cy - 10, cy + 9, Tone::Gold, 1.2);
}

void minimiseIcon(cairo_t* cr, double cy)
{
    // The window outline uses the same navy-under-gold double stroke as the other buttons.
    roundedRect(cr, 18.5, cy - 9.5, 23, 17, 2);
    setColour(cr, kNavy);
    cairo_set_line_width(cr, 3.4);
    cairo_stroke_preserve(cr);
    setColour(cr, kGold);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // The vertical shaft and the chevron are two subpaths that are stroked together with round
    // caps.
    cairo_move_to(cr, 30, cy - 6);
    cairo_line_to(cr, 30, cy + 1);
    cairo_move_to(cr, 26, cy - 2);
    cairo_line_to(cr, 30, cy + 2);
    cairo_line_to(cr, 34, cy - 2);
    setColour(cr, kGold);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    roundedRect(cr, 22, cy + 4, 16, 2.6, 1.3);
    bevelFill(cr, cy + 4, cy + 7, Tone::Orange, 0.8);
}

void exitIcon(cairo_t* cr, double cy)
{
    auto power = [cr, cy] {
        cairo_new_sub_path(cr);
        // The arc leaves a gap of 0.75 radians on each side of straight up, which is 1.5 radians
        // in total. The cairo_new_sub_path before it stops the arc being joined to any earlier
        // point, and the separate stroke from (30, cy - 10) to (30, cy) forms the power bar.
        cairo_arc(cr, 30, cy + 1, 8, -M_PI / 2 + 0.75, 3 * M_PI / 2 - 0.75);
        cairo_move_to(cr, 30, cy - 10);
        cairo_line_to(cr, 30, cy);
    };
    // Both strokes use round caps: a 5.2-wide navy pass, then a 3-wide orange pass on the rebuilt
    // path.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    power();
    setColour(cr, kNavy);
    cairo_set_line_width(cr, 5.2);
    cairo_stroke(cr);
    power();
    setColour(cr, kOrange);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void openMenu(cairo_t* cr)
{
    // The panel fills the whole 162-high canvas. The first separator at y 24 matches the height of
    // the closed menu, so the bars sit in the same place open or shut.
    menuPanel(cr, 162);
    menuBars(cr, true);
    // Separators between the buttons, at the rows where the buttons meet.
    for (double y : {24.0, 53.0, 79.0, 105.0, 131.0}) {
        cairo_move_to(cr, 10, y + 0.5);
        cairo_line_to(cr, 56, y + 0.5);
        setColour(cr, kGoldDeep);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // Each icon's centre is the midpoint between the separators around it: (24 + 53) / 2 = 38.5,
    // then 66, 92 and 118. The last one, 146, sits between 131 and the canvas bottom at 162.
    paletteIcon(cr, 38.5);
    pictureIcon(cr, 66);
    houseIcon(cr, 92);
    minimiseIcon(cr, 118);
    exitIcon(cr, 146);
}

void sliderPanel(cairo_t* cr)
{
    // The groove between the two end buttons widens towards the loud end.
    cairo_move_to(cr, 30, 22);
    // The groove narrows to the single point (30, 22) at the left and is 18 high (11 to 29) at x
    // 310.
    cairo_line_to(cr, 310, 11);
    cairo_line_to(cr, 310, 29);
    cairo_close_path(cr);
    setLinearGradient(cr, 30, 0, 310, 0, {{0, kGoldDeep}, {1, kGold}});
    cairo_fill_preserve(cr);
    setColour(cr, kNavy);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int k = 1; k < 10; ++k) {
        // Nine ticks run from x 66 to 274, 26 apart. They are collected into one path and stroked
        // once after the loop.
        double x = 40 + k * 26;
        cairo_move_to(cr, x, 33);
        cairo_line_to(cr, x, 37);
    }
    setColour(cr, kGoldDeep);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int end = 0; end < 2; ++end) {
        double cx = end == 0 ? 20 : 320;
        // The buttons have radius 18.5 around y 20, so they span 1.5 to 38.5, inside the bevelFill
        // band of 1 to 39 and the 40-high canvas.
        cairo_arc(cr, cx, 20, 18.5, 0, 2 * M_PI);
        bevelFill(cr, 1, 39, Tone::Gold, 1.8);
        cairo_rectangle(cr, cx - 8, 18, 16, 4);
        // Only the right-hand button adds a vertical bar, which turns its minus into a plus. Both
        // rectangles are filled in one call, so the overlap stays navy.
        if (end == 1)
            cairo_rectangle(cr, cx - 2, 12, 4, 16);
        setColour(cr, kNavy);
        cairo_fill(cr);
    }
}

void sliderBall(cairo_t* cr)
{
    // The shadow ring is centred one unit below the ball. cairo's default pad extend keeps alpha
    // 0.8 inside radius 12 and 0 beyond 16, and cairo_paint applies that over the whole canvas.
    cairo_pattern_t* glow = cairo_pattern_create_radial(16, 17, 12, 16, 17, 16);
    cairo_pattern_add_color_stop_rgba(glow, 0, kNavy.r, kNavy.g, kNavy.b, 0.8);
    cairo_pattern_add_color_stop_rgba(glow, 1, kNavy.r, kNavy.g, kNavy.b, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    cairo_arc(cr, 16, 16, 12.5, 0, 2 * M_PI);
    // The gradient's inner circle is offset up and left to (12, 11), which puts the light spot on
    // the upper left of the 12.5-radius ball.
    cairo_pattern_t* g = cairo_pattern_create_radial(12, 11, 1, 16, 16, 13);
    addStop(g, 0, kGoldLight);
    addStop(g, 0.45, kGold);
    addStop(g, 1, kOrange);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, kNavy);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void scrollButton(cairo_t* cr, bool up)
{
    roundedRect(cr, 2, 2, 28, 28, 7);
    setLinearGradient(cr, 0, 2, 0, 30, {{0, kPanel}, {1, kPanelDeep}});
    cairo_fill_preserve(cr);
    setColour(cr, kNavy);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke_preserve(cr);
    setColour(cr, kGold);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    // The arrow is flipped by swapping tip and base rows: up gives tip 8 and base 22, down gives
    // tip 24 and base 10. Either way the triangle lies within bevelFill's 8 to 24 band.
    double tip = up ? 8 : 24, base = up ? 22 : 10;
    cairo_move_to(cr, 16, tip);
    cairo_line_to(cr, 24, base);
    cairo_line_to(cr, 8, base);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    bevelFill(cr, 8, 24, Tone::Gold, 1.2);
}

void scrollLine(cairo_t* cr)
{
    // Two 1-pixel columns the full 394 height, each a blend of kBlue with a different gold.
    cairo_rectangle(cr, 0, 0, 1, 394);
    setColour(cr, mix(kBlue, kGold, 0.8));
    cairo_fill(cr);
    cairo_rectangle(cr, 1, 0, 1, 394);
    setColour(cr, mix(kBlue, kGoldDeep, 0.55));
    cairo_fill(cr);
}

void scroller(cairo_t* cr)
{
    // A smaller version of the slider ball for the 16 x 16 canvas, with no shadow.
    cairo_arc(cr, 8, 8, 7.2, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_radial(6, 5.5, 0.5, 8, 8, 7.5);
    addStop(g, 0, kGoldLight);
    addStop(g, 0.5, kGold);
    addStop(g, 1, kOrange);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, kNavy);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// A box blur of the canvas's alpha, used for soft shadows.
void blurAlpha(Canvas& canvas, int radius)
{
    uint32_t* p = beginPixels(canvas);
    // The stride is in bytes, so dividing by 4 gives it in 32-bit pixels. Alpha is the top byte of
    // each pixel.
    int w = canvas.width, h = canvas.height, stride = cairo_image_surface_get_stride(canvas.surface) / 4;
    std::vector<double> a(static_cast<size_t>(w) * h), b(a.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            a[y * w + x] = (p[y * stride + x] >> 24) / 255.0;
    // Pass 0 averages along rows and pass 1 along columns, which together make a (2r+1) x (2r+1)
    // box blur. After each pass a.swap(b) makes the result the input of the next pass.
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                double s = 0;
                for (int k = -radius; k <= radius; ++k) {
                    int xx = pass == 0 ? x + k : x, yy = pass == 0 ? y : y + k;
                    // Samples outside the canvas add nothing while the divisor stays at 2r+1, so
                    // the edges fade towards transparent. With radius 2, a lone opaque pixel
                    // becomes 1/25 = 0.04 across a 5 x 5 square.
                    if (xx >= 0 && xx < w && yy >= 0 && yy < h)
                        s += a[yy * w + xx];
                }
                b[y * w + x] = s / (2 * radius + 1);
            }
        a.swap(b);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p[y * stride + x] = static_cast<uint32_t>(std::lround(a[y * w + x] * 255)) << 24;
    endPixels(canvas);
}

bool logo(const OutputFolder& folder)
{
    const int w = 388, h = 52;
    TextFace face("DejaVuSerif-BoldItalic.ttf");
    const double size = 46, baseline = 40;
    // The 1 x 1 canvas exists only to give textWidth a cairo context before the real canvases are
    // made.
    Canvas probe(1, 1);
    double textW = textWidth(probe.cr, face, size, "kestrelon");
    // The text is centred in the space to the right of the 56 units kept for the kestrel. A text
    // width of 300 would give x = 56 + (388 - 56 - 300) / 2 = 72.
    double x = 56 + (w - 56 - textW) / 2;
    auto word = [&](cairo_t* cr, double dx, double dy) {
        textPath(cr, face, size, x + dx, baseline + dy, "kestrelon");
        kestrelPath(cr, 30 + dx, 25 + dy, 50, -0.35);
    };
    Canvas shadow(w, h);
    // The shadow copy is offset (2, 3), filled and also stroked 4 wide to thicken it, then blurred
    // and painted at 0.75 opacity under everything else.
    word(shadow.cr, 2, 3);
    cairo_set_source_rgba(shadow.cr, 0, 0, 0, 1);
    cairo_set_line_width(shadow.cr, 4);
    cairo_fill_preserve(shadow.cr);
    cairo_stroke(shadow.cr);
    blurAlpha(shadow, 2);
    Canvas c(w, h);
    cairo_set_source_surface(c.cr, shadow.surface, 0, 0);
    cairo_paint_with_alpha(c.cr, 0.75);
    word(c.cr, 0, 0);
    setColour(c.cr, kNavy);
    cairo_set_line_width(c.cr, 4);
    cairo_set_line_join(c.cr, CAIRO_LINE_JOIN_ROUND);
    // The navy stroke comes before the fill, so the fill covers the inner half of it and leaves a
    // 2-unit outline outside the letters.
    cairo_stroke(c.cr);
    word(c.cr, 0, 0);
    setLinearGradient(c.cr, 0, 6, 0, 42, {{0, kGoldLight}, {0.45, kGold}, {1, kOrange}});
    cairo_fill(c.cr);
    // A fine highlight along the top of the letters.
    cairo_save(c.cr);
    word(c.cr, 0, 0);
    // With the clip set to the letters, the even-odd fill of the whole canvas rectangle plus the
    // letters shifted down 1.6 paints only the strip of each letter that the shifted copy leaves
    // uncovered, which is its top 1.6 units. save and restore drop the clip and the fill rule
    // afterwards.
    cairo_clip(c.cr);
    word(c.cr, 0, 1.6);
    cairo_rectangle(c.cr, 0, 0, w, h);
    cairo_set_fill_rule(c.cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source_rgba(c.cr, 1, 1, 0.9, 0.55);
    cairo_fill(c.cr);
    cairo_restore(c.cr);
    return writeBmpa(folder, "kestrelon_logo.bmpa", storeWithAlpha(c));
}

// A frame of four by four pieces; the pieces appear one after another in reading order as the alpha
// threshold falls from 200 to 80, the frame itself (alpha 255) at once.
bool progressSquare(const OutputFolder& folder)
{
    const int n = 128, grid = 4;
    // With 25-unit cells the 4 x 4 grid is 100 wide, so origin = (128 - 100) / 2 = 14.
    const double cell = 25, origin = (n - grid * cell) / 2;
    Canvas c(n, n);
    cairo_t* cr = c.cr;
    // The frame is drawn on the main canvas first. The pieces are then drawn on top of it.
    roundedRect(cr, 1.5, 1.5, n - 3, n - 3, 12);
    setLinearGradient(cr, 0, 0, 0, n, {{0, kPanel}, {1, kPanelDeep}});
    cairo_fill_preserve(cr);
    setColour(cr, kNavy);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    setColour(cr, kGold);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // Edge bulges alternate so that neighbours interlock.
    auto bulgesOf = [&](int col, int row, int out[4]) {
        // Parity gives each shared edge a single direction. A top or left edge takes the negated
        // bottom or right edge of its neighbour, and outer edges stay flat. For piece (1,0): top
        // 0, right h(1,0) = -1, bottom v(1,0) = 1, left -h(0,0) = -1.
        auto h = [&](int c2, int r2) { return (c2 + r2) % 2 == 0 ? 1 : -1; };  // right edge of (c2, r2)
        auto v = [&](int c2, int r2) { return (c2 + r2) % 2 == 0 ? -1 : 1; };  // bottom edge of (c2, r2)
        out[0] = row == 0 ? 0 : -v(col, row - 1);
        out[1] = col == grid - 1 ? 0 : h(col, row);
        out[2] = row == grid - 1 ? 0 : v(col, row);
        out[3] = col == 0 ? 0 : -h(col - 1, row);
    };
    // Every pixel starts at 255. Pixels that no piece covers keep that value.
    std::vector<uint8_t> order(static_cast<size_t>(n) * n, 255);
    for (int k = 0; k < grid * grid; ++k) {
        int col = k % grid, row = k / grid;
        int b[4];
        bulgesOf(col, row, b);
        double x = origin + col * cell, y = origin + row * cell;
        // Each piece is also filled alone in black on its own canvas, to serve as a mask of its
        // pixels. Where masks overlap on bulges, the later piece's value overwrites the earlier
        // one.
        Canvas piece(n, n);
        jigsawPiece(piece.cr, x, y, cell, cell, b, EdgeStyle::Classic);
        cairo_set_source_rgba(piece.cr, 0, 0, 0, 1);
        cairo_fill(piece.cr);
        jigsawPiece(cr, x, y, cell, cell, b, EdgeStyle::Classic);
        // t runs from 0 for the first piece to 1 for the last, so the pieces shift from light gold
        // towards orange in reading order.
        double t = k / double(grid * grid - 1);
        setLinearGradient(cr, x, y, x + cell, y + cell,
                          {{0, mix(kGoldLight, kGold, t)}, {1, mix(kGold, kOrange, 0.4 + 0.6 * t)}});
        cairo_fill_preserve(cr);
        setColour(cr, kNavy);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        // Integer division sets the thresholds: k = 0 gives 200, k = 1 gives 200 - 126/15 = 192,
        // and k = 15 gives 200 - 1792/15 = 81.
        uint8_t alpha = static_cast<uint8_t>(200 - (k * 119 + 7) / 15);
        for (int y2 = 0; y2 < n; ++y2)
            for (int x2 = 0; x2 < n; ++x2)
                if (pixelAt(piece, x2, y2).a >= 0.5)
                    order[static_cast<size_t>(y2) * n + x2] = alpha;
    }
    StoredImage image = storeWithAlpha(c);
    // Outside the rounded frame nothing is drawn; inside, the alpha is the piece's place in the order.
    std::vector<uint8_t> view(static_cast<size_t>(n) * n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            view[static_cast<size_t>(y) * n + x] = pixelAt(c, x, y).a < 0.5 ? 0 : order[static_cast<size_t>(y) * n + x];
    // The computed plane replaces the alpha that storeWithAlpha produced, after turnPlane has
    // applied the same turn used for stored images.
    image.alpha = turnPlane(view, n, n);
    return writeBmpa(folder, "progress_bar.bmpa", image);
}

// The desktop window's icon: a golden piece with the kestrel on the menu blue, 64 x 64, upright.
void drawIcon(Canvas& c)
{
    cairo_t* cr = c.cr;
    // The radial background is brightest a little up and left of centre, and cairo_paint fills the
    // whole 64 x 64 canvas with it.
    cairo_pattern_t* back = cairo_pattern_create_radial(26, 22, 4, 32, 32, 46);
    addStop(back, 0, kPanel);
    addStop(back, 1, kPanelDeep);
    cairo_set_source(cr, back);
    cairo_paint(cr);
    cairo_pattern_destroy(back);
    const int bulges[4] = {1, 1, -1, -1};
    // The piece's top and right edges bulge out and the others go in. bevelFill's band starts at 5
    // to cover the top bulge above y 15.
    jigsawPiece(cr, 12, 15, 38, 38, bulges, EdgeStyle::Classic);
    bevelFill(cr, 5, 53, Tone::Gold, 2.4);
    kestrelPath(cr, 31, 35, 40, -0.25);
    setColour(cr, kNavy);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // A navy stroke and then an orange fill on the same preserved path, so the fill covers the
    // stroke's inner half.
    cairo_stroke_preserve(cr);
    setColour(cr, kOrange);
    cairo_fill(cr);
}

bool icon(const OutputFolder& folder)
{
    // The same drawing as writeIconPng, written as a 24-bit picture into the output folder.
    Canvas c(64, 64);
    drawIcon(c);
    return writePicture24(folder, "icon.bmp", pictureFromCanvas(c));
}

}  // namespace

bool writeIconPng(const std::string& pngPath)
{
    Canvas c(64, 64);
    drawIcon(c);
    // The surface is flushed before cairo reads its pixels to encode the PNG. The function returns
    // true only when cairo reports success.
    cairo_surface_flush(c.surface);
    return cairo_surface_write_to_png(c.surface, pngPath.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool writeArtwork(const OutputFolder& f)
{
    // Writes the outline variant and then the filled variant of one edge style at 46 x 46. If the
    // outline fails, the filled one is not written.
    auto style = [&](const char* plain, const char* filled, EdgeStyle s) {
        return keyed(f, plain, 46, 46, [s](cairo_t* cr) { stylePieces(cr, s, false); })
               && keyed(f, filled, 46, 46, [s](cairo_t* cr) { stylePieces(cr, s, true); });
    };
    // The && chain stops at the first write that fails, so later assets are not produced and false
    // is returned. Each canvas size matches the box its drawing function assumes.
    return opaque(f, "gradient_line.bmp", 640, 6, gradientLine) && keyed(f, "image_border.bmp", 204, 152, imageBorder)
           && keyed(f, "left_arrow.bmp", 50, 28, [](cairo_t* cr) { arrow(cr, false); })
           && keyed(f, "right_arrow.bmp", 50, 28, [](cairo_t* cr) { arrow(cr, true); })
           && keyed(f, "plus.bmp", 32, 32, [](cairo_t* cr) { plusSign(cr, Tone::Gold); })
           && keyed(f, "disabled_plus.bmp", 32, 32, [](cairo_t* cr) { plusSign(cr, Tone::Slate); })
           && keyed(f, "minus.bmp", 22, 8, [](cairo_t* cr) { minusSign(cr, Tone::Gold); })
           && keyed(f, "disabled_minus.bmp", 22, 8, [](cairo_t* cr) { minusSign(cr, Tone::Slate); })
           && keyed(f, "question.bmp", 28, 36, questionMark)
           && style("rect_style.bmp", "filled_rect_style.bmp", EdgeStyle::Straight)
           && style("classic_style.bmp", "filled_classic_style.bmp", EdgeStyle::Classic)
           && style("curl_style.bmp", "filled_curl_style.bmp", EdgeStyle::Curly)
           && keyed(f, "fancy_style.bmp", 46, 54, [](cairo_t* cr) { fancyIcon(cr, false); })
           && keyed(f, "filled_fancy_style.bmp", 46, 54, [](cairo_t* cr) { fancyIcon(cr, true); })
           && keyed(f, "curl.bmp", 36, 36, [](cairo_t* cr) { checkBox(cr, false); })
           && keyed(f, "filled_curl.bmp", 36, 36, [](cairo_t* cr) { checkBox(cr, true); })
           && keyed(f, "popup_menu_closed.bmp", 60, 24,
                    [](cairo_t* cr) {
                        menuPanel(cr, 24);
                        menuBars(cr, false);
                    })
           && keyed(f, "popup_menu.bmp", 60, 162, openMenu) && keyed(f, "slider_panel.bmp", 340, 40, sliderPanel)
           && keyed(f, "scroll_up.bmp", 32, 32, [](cairo_t* cr) { scrollButton(cr, true); })
           && keyed(f, "scroll_down.bmp", 32, 32, [](cairo_t* cr) { scrollButton(cr, false); })
           && opaque(f, "scroll_line.bmp", 2, 394, scrollLine) && keyed(f, "scroller.bmp", 16, 16, scroller)
           && blended(f, "slider_ball.bmpa", 32, 32, sliderBall) && logo(f) && progressSquare(f) && icon(f);
}
