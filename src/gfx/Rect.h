// A rectangle of the back buffer or of a byte plane: its top-left corner and its size.
#pragma once

struct Rect {
    int x = 0;  // column of the top-left corner; may lie outside the buffer
    int y = 0;  // row of the top-left corner
    int width = 0;
    int height = 0;
};
