// Buttons and the hit tests every screen uses to find what the stylus touched.
#pragma once

#include <cstdint>

#include "gfx/Image.h"

// A rectangle in buffer coordinates with the id its hit test returns.
struct Button {
    uint16_t x = 0;
    uint16_t y = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t id = 0;
};

// Places the rectangle; the id is set separately by the screen.
void setButton(Button& button, uint16_t x, uint16_t y, uint16_t width, uint16_t height);
// The button's id when (x, y) lies on it, edges included; otherwise -1. `code` is the input code, not looked at.
int buttonHit(const Button& button, int code, int x, int y);
// Whether (x, y) lies on the image at its current origin, edges included.
bool imageHit(const Image& image, int x, int y);
