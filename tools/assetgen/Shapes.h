// Paths shared by several drawings: jigsaw piece outlines and text set in a DejaVu face.
#pragma once

#include <cairo.h>

#include <string>

enum class EdgeStyle { Straight, Classic, Curly };

// Adds to the current path the edge from the current point to (x1, y1). bulge +1 makes a tab on the
// left-hand side of the direction of travel (outwards for a piece traced clockwise on screen), -1 a
// socket, 0 a plain edge.
void jigsawEdge(cairo_t* cr, double x1, double y1, int bulge, EdgeStyle style);
// A whole piece traced clockwise from its top-left corner; bulges for the top, right, bottom, left edges.
void jigsawPiece(cairo_t* cr, double x, double y, double w, double h, const int bulges[4], EdgeStyle style);

// A DejaVu face loaded from its file, usable by cairo.
struct TextFace {
    explicit TextFace(const std::string& fileName);
    ~TextFace();
    TextFace(const TextFace&) = delete;
    TextFace& operator=(const TextFace&) = delete;
    cairo_font_face_t* face = nullptr;

private:
    void* library = nullptr;
    void* ftFace = nullptr;
};

// Adds `text` as a path with its baseline starting at (x, y); returns its advance.
double textPath(cairo_t* cr, const TextFace& face, double size, double x, double y, const std::string& text);
// The advance of `text` without drawing it.
double textWidth(cairo_t* cr, const TextFace& face, double size, const std::string& text);
