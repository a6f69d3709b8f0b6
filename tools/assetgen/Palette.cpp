// The look's palette and the bevelled fill every control is drawn with.
#include "Palette.h"

#include <cmath>

void bevelFill(cairo_t* cr, double y0, double y1, Tone tone, double outline)
{
    using namespace palette;
    // Orange has no light shade of its own, so it shares kGoldLight at the top of its gradient.
    // Its deep stop is the literal orange-brown below.
    Colour light = tone == Tone::Slate ? kSlateLight : kGoldLight;
    Colour mid = tone == Tone::Slate ? kSlate : tone == Tone::Orange ? kOrange : kGold;
    Colour deep = tone == Tone::Slate ? kSlateDeep : tone == Tone::Orange ? rgb(170, 66, 16) : kGoldDeep;
    // The stops put the light shade at y0, reach the mid shade 38% of the way down, then darken to
    // the deep shade at y1.
    setLinearGradient(cr, 0, y0, 0, y1, {{0.0, light}, {0.38, mid}, {1.0, deep}});
    // The preserve variants keep the path alive for the optional outline. The closing
    // cairo_new_path then clears it, so the next shape the caller adds starts from an empty path.
    cairo_fill_preserve(cr);
    if (outline > 0) {
        setColour(cr, kNavy);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
}

void kestrelPath(cairo_t* cr, double cx, double cy, double span, double angle)
{
    // The path points are fixed in device space as they are added. The kestrel therefore keeps
    // this translation, rotation and scale after cairo_restore, while the caller's matrix comes
    // back unchanged.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, span, span);
    // The outline is mirror-symmetric: every point at x has a partner at -x. The wingtips sit at x
    // = ±0.52, so the tip-to-tip width is about 1.04 × span.
    cairo_move_to(cr, 0, -0.34);
    cairo_curve_to(cr, 0.06, -0.30, 0.07, -0.2, 0.06, -0.14);
    cairo_curve_to(cr, 0.2, -0.17, 0.4, -0.1, 0.52, 0.05);
    cairo_curve_to(cr, 0.36, 0.0, 0.2, 0.05, 0.07, 0.1);
    cairo_line_to(cr, 0.12, 0.40);
    cairo_curve_to(cr, 0.04, 0.44, -0.04, 0.44, -0.12, 0.40);
    cairo_line_to(cr, -0.07, 0.1);
    cairo_curve_to(cr, -0.2, 0.05, -0.36, 0.0, -0.52, 0.05);
    cairo_curve_to(cr, -0.4, -0.1, -0.2, -0.17, -0.06, -0.14);
    cairo_curve_to(cr, -0.07, -0.2, -0.06, -0.30, 0, -0.34);
    cairo_close_path(cr);
    cairo_restore(cr);
}
