// The view of the table: which table point lies at the window's top-left corner and how many window pixels
// a table pixel takes. Table pixels are the picture's own; the assembled picture lies at (0, 0).
#pragma once

#include <cstdint>

struct TableBounds {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

struct Camera {
    double left = 0.0;  // the table point at the window's top-left corner
    double top = 0.0;
    double scale = 1.0;  // window pixels per table pixel
    int32_t windowWidth = 0;
    int32_t windowHeight = 0;
};

struct TablePoint {
    double x = 0.0;
    double y = 0.0;
};

TablePoint tableFromWindow(const Camera& camera, double windowX, double windowY);
TablePoint windowFromTable(const Camera& camera, double tableX, double tableY);

// The whole table in the window, centred: what Ctrl+0 and a new puzzle show.
void fitTable(Camera& camera, const TableBounds& table);
// Zooms by `notches` steps of the wheel (positive in) keeping the table point under (windowX, windowY)
// where it is; the scale stays between fitting the table and 4 window pixels per table pixel.
void zoomAt(Camera& camera, const TableBounds& table, int32_t notches, double windowX, double windowY);
// Moves the view by window pixels (positive dx shows more of the table's right); at least a quarter of the
// window, or the whole table when narrower, keeps showing table on each axis.
void panBy(Camera& camera, const TableBounds& table, double dx, double dy);
// A new window size keeps the table point at the window's centre where it is.
void resizeWindow(Camera& camera, const TableBounds& table, int32_t width, int32_t height);
