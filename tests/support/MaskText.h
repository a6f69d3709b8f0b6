// Masks written as text in tests: '#' a set byte, '.' a clear one. Works on any record with x, y (a piece
// has them in its place), width, height and a mask: a piece or a piece's shape.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The record holding the box's top-left corner: a piece's place, or the shape itself.
template <typename Shape>
auto& boxCorner(Shape& shape)
{
    if constexpr (requires { shape.place; })
        return shape.place;
    else
        return shape;
}

// A clear mask over the given box, for drawing outlines into.
template <typename Shape>
void makeBox(Shape& shape, int x, int y, uint16_t width, uint16_t height)
{
    boxCorner(shape).x = static_cast<float>(x);
    boxCorner(shape).y = static_cast<float>(y);
    shape.width = width;
    shape.height = height;
    shape.mask = std::make_unique<uint8_t[]>(width * height);
}

// A box at (0, 0) with the mask drawn as text: '#' set, anything else clear.
template <typename Shape>
void setMask(Shape& shape, const std::vector<std::string>& rows)
{
    makeBox(shape, 0, 0, static_cast<uint16_t>(rows[0].size()), static_cast<uint16_t>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c)
            shape.mask[r * shape.width + c] = rows[r][c] == '#' ? 255 : 0;
    }
}

template <typename Shape>
std::vector<std::string> maskText(const Shape& shape)
{
    std::vector<std::string> rows;
    for (int r = 0; r < shape.height; ++r) {
        std::string row;
        for (int c = 0; c < shape.width; ++c)
            row += shape.mask[r * shape.width + c] ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

template <typename Shape>
std::vector<uint8_t> maskBytes(const Shape& shape)
{
    return {shape.mask.get(), shape.mask.get() + shape.width * shape.height};
}
