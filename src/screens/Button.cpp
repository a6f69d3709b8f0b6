// Buttons and the hit tests every screen uses to find what the stylus touched.
#include "screens/Button.h"

void setButton(Button& button, uint16_t x, uint16_t y, uint16_t width, uint16_t height)
{
    button.x = x;
    button.y = y;
    button.width = width;
    button.height = height;
}

// kept: both tests include both edges, so touching buttons share a column and the screen's order of tests
// decides which one acts.
int buttonHit(const Button& button, int, int x, int y)
{
    // Unsigned, as the game compares: a point left of or above the buffer lies on no button.
    uint32_t px = static_cast<uint32_t>(x);
    uint32_t py = static_cast<uint32_t>(y);
    bool inside = px >= button.x && px <= static_cast<uint32_t>(button.x) + button.width && py >= button.y
                  && py <= static_cast<uint32_t>(button.y) + button.height;
    return inside ? button.id : -1;
}

bool imageHit(const Image& image, int x, int y)
{
    return x >= image.originX && x <= image.originX + image.width && y >= image.originY
           && y <= image.originY + image.height;
}
