// A rectangle of pixels of a frame or a window.
#pragma once

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

inline bool isEmpty(const PixelRect& rect)
{
    return rect.width <= 0 || rect.height <= 0;
}
