// The progress square shown while a new puzzle is cut, outside the main loop's frames.
#include "screens/Progress.h"

#include "gfx/Display.h"
#include "gfx/ImageDraw.h"

Image progressImage;

void centreProgress(Image& image)
{
    image.originX = static_cast<int16_t>((480 - image.height) / 2);
    image.originY = static_cast<int16_t>(640 - (640 - image.width) / 2 - image.height);
}

bool loadProgress()
{
    bool loaded = loadBmpa(progressImage, "progress_bar.bmpa");
    centreProgress(progressImage);
    return loaded;
}

void showProgress(int value)
{
    // No main-loop frame runs while a puzzle is cut, so the frame pointer is fetched here.
    refreshFramePointer(display);
    setBand(display, static_cast<int16_t>(320 - progressImage.halfWidth),
            static_cast<int16_t>(240 - progressImage.halfHeight), static_cast<uint16_t>(2 * progressImage.width),
            progressImage.height);
    drawThresholded(display, progressImage, value, 255);
    presentDisplay(display);
}
