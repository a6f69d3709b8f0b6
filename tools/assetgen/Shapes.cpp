// Paths shared by several drawings: jigsaw piece outlines and text set in a DejaVu face.
#include "Shapes.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

void jigsawEdge(cairo_t* cr, double x1, double y1, int bulge, EdgeStyle style)
{
    double x0, y0;
    cairo_get_current_point(cr, &x0, &y0);
    double dx = x1 - x0, dy = y1 - y0;
    // Local frame: u along the edge, v towards the left-hand normal, both in edge lengths.
    double nx = dy * bulge, ny = -dx * bulge;
    // px and py map a point given as u along the edge and v along the normal onto the canvas. For
    // example, with bulge +1 on an edge from (0, 0) to (100, 0), the normal is (0, -100). The
    // Classic tab's tip at (0.5, 0.27) then lands at (50, -27), above the edge, and bulge -1 puts
    // it at (50, 27).
    auto px = [&](double u, double v) { return x0 + dx * u + nx * v; };
    auto py = [&](double u, double v) { return y0 + dy * u + ny * v; };
    auto curve = [&](double u1, double v1, double u2, double v2, double u3, double v3) {
        cairo_curve_to(cr, px(u1, v1), py(u1, v1), px(u2, v2), py(u2, v2), px(u3, v3), py(u3, v3));
    };
    // With bulge 0 the normal is zero and the curves would lie flat on the edge, so a single line
    // gives the same outline.
    if (bulge == 0 || style == EdgeStyle::Straight) {
        cairo_line_to(cr, x1, y1);
        return;
    }
    // The neck pinches in to u 0.40 and 0.60 near the edge, and the round head swells to 0.36 to
    // 0.64 at its widest, so the tab locks. Every style ends at (1, 0), which is exactly (x1, y1).
    if (style == EdgeStyle::Classic) {
        curve(0.2, 0.0, 0.43, -0.02, 0.40, 0.07);
        curve(0.36, 0.16, 0.37, 0.27, 0.5, 0.27);
        curve(0.63, 0.27, 0.64, 0.16, 0.60, 0.07);
        curve(0.57, -0.02, 0.8, 0.0, 1.0, 0.0);
        return;
    }
    // The Curly edge swings to 0.2 on the bulge side and then to -0.12 on the other side before
    // returning to the line.
    curve(0.18, 0.0, 0.22, 0.2, 0.42, 0.2);
    curve(0.56, 0.2, 0.44, -0.12, 0.62, -0.12);
    curve(0.8, -0.12, 0.82, 0.0, 1.0, 0.0);
}

void jigsawPiece(cairo_t* cr, double x, double y, double w, double h, const int bulges[4], EdgeStyle style)
{
    // The move_to sets the current point that the first jigsawEdge reads, and each edge then
    // starts where the previous one ended.
    cairo_move_to(cr, x, y);
    jigsawEdge(cr, x + w, y, bulges[0], style);
    jigsawEdge(cr, x + w, y + h, bulges[1], style);
    jigsawEdge(cr, x, y + h, bulges[2], style);
    jigsawEdge(cr, x, y, bulges[3], style);
    cairo_close_path(cr);
}

TextFace::TextFace(const std::string& fileName)
{
    FT_Library lib = nullptr;
    FT_Face ft = nullptr;
    // On any failure the constructor returns early and leaves face null. The destructor frees only
    // the handles that were actually set.
    if (FT_Init_FreeType(&lib) != 0)
        return;
    library = lib;
    if (FT_New_Face(lib, (std::string(KESTRELON_FONT_DIR) + "/" + fileName).c_str(), 0, &ft) != 0)
        return;
    ftFace = ft;
    // The cairo face uses the FreeType face, so the destructor releases it first, then the face,
    // then the library.
    face = cairo_ft_font_face_create_for_ft_face(ft, 0);
}

TextFace::~TextFace()
{
    if (face != nullptr)
        cairo_font_face_destroy(face);
    if (ftFace != nullptr)
        FT_Done_Face(static_cast<FT_Face>(ftFace));
    if (library != nullptr)
        FT_Done_FreeType(static_cast<FT_Library>(library));
}

static void selectFace(cairo_t* cr, const TextFace& face, double size)
{
    // Hinting and metric rounding are off, so outlines and advances scale in proportion to size on
    // a canvas of any scale.
    cairo_set_font_face(cr, face.face);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

double textPath(cairo_t* cr, const TextFace& face, double size, double x, double y, const std::string& text)
{
    selectFace(cr, face, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    // The returned x_advance is how far the pen moves, which lets a caller place the next run
    // straight after this one.
    return e.x_advance;
}

double textWidth(cairo_t* cr, const TextFace& face, double size, const std::string& text)
{
    selectFace(cr, face, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return e.x_advance;
}
