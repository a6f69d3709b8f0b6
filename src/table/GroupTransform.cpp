// Where a group's picture pixels lie on the table.
#include "table/GroupTransform.h"

namespace {

// Pixel (x, y) turned `turns` quarter turns counter-clockwise about the corner (0, 0).
PixelPoint turnPixel(int32_t x, int32_t y, uint8_t turns)
{
    // Only the low two bits count, so 4 turns act as none and 5 as one. For one turn, pixel (2, 0)
    // goes to (0, -3), so the square spanning x 2..3 lands spanning y -3..-2.
    switch (turns & 3) {
    case 1:
        return {y, -x - 1};
    case 2:
        return {-x - 1, -y - 1};
    case 3:
        return {-y - 1, x};
    default:
        return {x, y};
    }
}

}  // namespace

PixelPoint tablePixelOf(const TableGroup& group, int32_t x, int32_t y)
{
    // The picture pixel is turned about the picture's corner first, then shifted so that corner
    // sits at the group's origin.
    const PixelPoint turned = turnPixel(x, y, group.rotation);
    return {group.originX + turned.x, group.originY + turned.y};
}

PixelPoint picturePixelOf(const TableGroup& group, int32_t x, int32_t y)
{
    // Turning back is turning on to a whole turn.
    return turnPixel(x - group.originX, y - group.originY, static_cast<uint8_t>(4 - (group.rotation & 3)));
}

PixelRect tableRectOf(const TableGroup& group, PixelRect pictureRect)
{
    const PixelPoint a = tablePixelOf(group, pictureRect.x, pictureRect.y);
    // The bottom-right pixel is the corner opposite (x, y). After any turn the two stay opposite,
    // so the smaller of each pair of coordinates gives the new top-left.
    const PixelPoint b =
        tablePixelOf(group, pictureRect.x + pictureRect.width - 1, pictureRect.y + pictureRect.height - 1);
    const int32_t left = a.x < b.x ? a.x : b.x;
    const int32_t top = a.y < b.y ? a.y : b.y;
    // An odd number of quarter turns stands the rectangle on its side, so its width and height
    // swap.
    const bool sideways = (group.rotation & 1) != 0;
    return {left, top, sideways ? pictureRect.height : pictureRect.width,
            sideways ? pictureRect.width : pictureRect.height};
}

void turnAbout(TableGroup& group, int32_t x, int32_t y)
{
    // The origin's offset (u, v) from the pivot becomes (v, -u), the same turn that turnPixel
    // gives a corner point. For example, pivot (0, 0) and origin (10, 0) give origin (0, -10).
    const int32_t u = group.originX - x;
    const int32_t v = group.originY - y;
    group.originX = x + v;
    group.originY = y - u;
    group.rotation = static_cast<uint8_t>((group.rotation + 1) & 3);
}
