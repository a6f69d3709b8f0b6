// Drawing whole images at their origin, and thumbnails at a place in the landscape view.
#include "gfx/ImageDraw.h"

#include "gfx/Blit.h"
#include "gfx/Display.h"

namespace {

// The rectangles an image and its thumbnail cover at the image's origin.
Rect imageArea(const Image& image)
{
    return {image.originX, image.originY, image.width, image.height};
}

Rect thumbnailArea(const Image& image)
{
    return {image.originX, image.originY, image.thumbWidth, image.thumbHeight};
}

}  // namespace

void drawOpaque(Display& d, const Image& image)
{
    if (!image.pixels)
        return;
    // kept: a 640 x 480 image is copied unconverted as well, rows of 480 taken from rows of 640.
    if ((image.width == 640 && image.height == 480) || (image.width == 480 && image.height == 640)) {
        copyFullScreen(d, image.pixels.get());
        return;
    }
    blitOpaque(d, imageArea(image), {image.pixels.get(), image.width});
}

void drawKeyed(Display& d, const Image& image)
{
    if (!image.pixels)
        return;
    blitKeyed(d, imageArea(image), {image.pixels.get(), image.width});
}

void drawBlended(Display& d, const Image& image)
{
    if (!image.pixels || !image.alpha)
        return;
    blitAlpha(d, imageArea(image), {image.pixels.get(), image.width}, image.alpha.get());
}

void drawThresholded(Display& d, const Image& image, int threshold, uint8_t factor)
{
    if (!image.pixels || !image.alpha)
        return;
    blitAlphaThreshold(d, imageArea(image), {image.pixels.get(), image.width}, image.alpha.get(), threshold, factor);
}

static void placeThumbnail(Image& image, int a, int b)
{
    image.originX = static_cast<int16_t>(b);
    image.originY = static_cast<int16_t>(640 - a - image.thumbHeight);
}

void drawThumbnail(Display& d, Image& image, int a, int b)
{
    placeThumbnail(image, a, b);
    if (image.thumbnail)
        blitOpaque(d, thumbnailArea(image), {image.thumbnail.get(), image.thumbWidth});
}

void drawThumbnailShaded(Display& d, Image& image, int a, int b, uint32_t factor)
{
    placeThumbnail(image, a, b);
    if (image.thumbnail)
        blitShaded(d, thumbnailArea(image), image.thumbnail.get(), factor);
}
