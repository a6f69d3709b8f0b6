// A picture as its file holds it, whatever its kind, before it is reduced, packed and turned.
#include "gfx/FilePicture.h"

void widenRgb565(FilePicture& file)
{
    const std::size_t count = static_cast<std::size_t>(file.width) * file.height;
    const Rgb565* pixels = file.rgb565.get();
    auto rgb = std::make_unique_for_overwrite<uint8_t[]>(count * 3);
    for (std::size_t i = 0; i < count; ++i) {
        uint32_t red = pixels[i] >> 11;
        uint32_t green = pixels[i] >> 5 & 0x3F;
        uint32_t blue = pixels[i] & 0x1F;
        rgb[i * 3] = static_cast<uint8_t>(red << 3 | red >> 2);
        rgb[i * 3 + 1] = static_cast<uint8_t>(green << 2 | green >> 4);
        rgb[i * 3 + 2] = static_cast<uint8_t>(blue << 3 | blue >> 2);
    }
    file.rgb = std::move(rgb);
}
