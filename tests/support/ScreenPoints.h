// Buffer points on what a screen shows, for taps in the screens' tests.
#pragma once

#include "gfx/Image.h"
#include "screens/Button.h"

struct Point {
    int x;
    int y;
};

// The middle of an image where it was last drawn.
inline Point centreOf(const Image& image)
{
    return {image.originX + image.width / 2, image.originY + image.height / 2};
}

inline Point centreOf(const Button& button)
{
    return {button.x + button.width / 2, button.y + button.height / 2};
}
