// The view of the table: mapping window pixels to table pixels and back, fitting, zooming and panning.
#include "table/Camera.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMaxScale = 4.0;

double tableWidth(const TableBounds& table)
{
    return table.right - table.left;
}

double tableHeight(const TableBounds& table)
{
    return table.bottom - table.top;
}

// The scale that shows the whole table in the window; never above the closest zoom.
double fitScale(const Camera& camera, const TableBounds& table)
{
    if (camera.windowWidth <= 0 || camera.windowHeight <= 0 || tableWidth(table) <= 0.0 || tableHeight(table) <= 0.0)
        return 1.0;
    const double fit = std::min(camera.windowWidth / tableWidth(table), camera.windowHeight / tableHeight(table));
    return std::min(fit, kMaxScale);
}

// On one axis: the window's span of the table overlaps the table by a quarter of the window, or the whole
// table when it is narrower than that.
double keepOnAxis(double start, double windowSpan, double tableStart, double tableEnd)
{
    const double showing = std::min(windowSpan / 4.0, tableEnd - tableStart);
    const double lowest = tableStart + showing - windowSpan;
    const double highest = tableEnd - showing;
    return std::clamp(start, lowest, std::max(lowest, highest));
}

void keepTableShowing(Camera& camera, const TableBounds& table)
{
    camera.left = keepOnAxis(camera.left, camera.windowWidth / camera.scale, table.left, table.right);
    camera.top = keepOnAxis(camera.top, camera.windowHeight / camera.scale, table.top, table.bottom);
}

}  // namespace

TablePoint tableFromWindow(const Camera& camera, double windowX, double windowY)
{
    return {camera.left + windowX / camera.scale, camera.top + windowY / camera.scale};
}

TablePoint windowFromTable(const Camera& camera, double tableX, double tableY)
{
    return {(tableX - camera.left) * camera.scale, (tableY - camera.top) * camera.scale};
}

void fitTable(Camera& camera, const TableBounds& table)
{
    camera.scale = fitScale(camera, table);
    camera.left = (table.left + table.right) / 2.0 - camera.windowWidth / (2.0 * camera.scale);
    camera.top = (table.top + table.bottom) / 2.0 - camera.windowHeight / (2.0 * camera.scale);
}

void zoomAt(Camera& camera, const TableBounds& table, int32_t notches, double windowX, double windowY)
{
    const double scale = std::clamp(camera.scale * std::exp2(notches / 4.0), fitScale(camera, table), kMaxScale);
    const TablePoint pointer = tableFromWindow(camera, windowX, windowY);
    camera.scale = scale;
    camera.left = pointer.x - windowX / scale;
    camera.top = pointer.y - windowY / scale;
    keepTableShowing(camera, table);
}

void panBy(Camera& camera, const TableBounds& table, double dx, double dy)
{
    camera.left += dx / camera.scale;
    camera.top += dy / camera.scale;
    keepTableShowing(camera, table);
}

void resizeWindow(Camera& camera, const TableBounds& table, int32_t width, int32_t height)
{
    const TablePoint centre = tableFromWindow(camera, camera.windowWidth / 2.0, camera.windowHeight / 2.0);
    camera.windowWidth = width;
    camera.windowHeight = height;
    camera.scale = std::clamp(camera.scale, fitScale(camera, table), kMaxScale);
    camera.left = centre.x - width / (2.0 * camera.scale);
    camera.top = centre.y - height / (2.0 * camera.scale);
    keepTableShowing(camera, table);
}
