// The progress square shown while a new puzzle is cut, outside the main loop's frames.
#pragma once

#include "gfx/Image.h"

// The indicator: its alpha plane holds, per pixel, the value below which the pixel shows.
extern Image progressImage;

// Sets the origin that centres the indicator on buffer pixel (240, 320).
void centreProgress(Image& image);
// Loads "progress_bar.bmpa" into progressImage and centres it.
bool loadProgress();
// Draws the indicator for `value` (falling from 200 to 80) over the last frame and presents its square.
void showProgress(int value);
