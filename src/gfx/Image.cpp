// Images: the game's own 16-bit artwork, with or without an alpha plane, read from the program folder.
#include "gfx/Image.h"

#include "gfx/BmpFile.h"
#include "platform/FileStream.h"

void releaseImage(Image& image)
{
    image.pixels.reset();
    image.thumbnail.reset();
    image.alpha.reset();
}

// Opens an asset and moves to its pixel data. Fails on any header the file cannot back, so that a damaged
// file leaves the image empty instead of being read out of bounds.
static bool openAsset(FileStream& s, const std::string& name, BmpHeader& header)
{
    return openRead(s, name, false) && readBmpHeader(s, header) && header.bitCount == 16
           && static_cast<uint16_t>(header.biWidth) != 0 && static_cast<uint16_t>(header.biHeight) != 0
           && header.offBits >= header.headerBytes && skipBytes(s, header.offBits - header.headerBytes);
}

static void setLoaded(Image& image, std::unique_ptr<Rgb565[]> pixels, uint16_t width, uint16_t height)
{
    image.pixels = std::move(pixels);
    image.width = width;
    image.height = height;
    image.halfWidth = static_cast<int16_t>(width >> 1);
    image.halfHeight = static_cast<int16_t>(height >> 1);
    // The last row lies on the buffer's last row: the image sits at the top left of the landscape view.
    image.originX = 0;
    image.originY = static_cast<int16_t>(640 - height);
}

bool loadBmp(Image& image, const std::string& name)
{
    FileStream s;
    BmpHeader header;
    if (!openAsset(s, name, header))
        return false;
    uint16_t width = static_cast<uint16_t>(header.biWidth);
    uint16_t height = static_cast<uint16_t>(header.biHeight);
    // Rows of an odd width carry 2 pad bytes, as in any 16-bit BMP.
    uint32_t pad = (width & 1) != 0 ? 2 : 0;
    if (bmpRowsBytes(width * 2u, pad, height) > s.bytesLeft)
        return false;
    auto pixels = std::make_unique_for_overwrite<Rgb565[]>(static_cast<std::size_t>(width) * height);
    readRgb565Rows(s, pixels.get(), width, height, pad, false);
    setLoaded(image, std::move(pixels), width, height);
    return true;
}

bool loadBmpa(Image& image, const std::string& name)
{
    FileStream s;
    BmpHeader header;
    if (!openAsset(s, name, header))
        return false;
    uint16_t width = static_cast<uint16_t>(header.biWidth);
    uint16_t height = static_cast<uint16_t>(header.biHeight);
    uint64_t count = static_cast<uint64_t>(width) * height;
    // The alpha plane starts at the next file offset that is a multiple of 4.
    uint32_t pad = (header.offBits + count * 2) % 4 != 0 ? 2 : 0;
    if (count * 2 + pad + count > s.bytesLeft)
        return false;
    auto pixels = std::make_unique_for_overwrite<Rgb565[]>(count);
    readRgb565Rows(s, pixels.get(), width, height, 0, false);
    skipBytes(s, pad);
    auto alpha = std::make_unique_for_overwrite<uint8_t[]>(count);
    readBytes(s, alpha.get(), static_cast<uint32_t>(count));
    setLoaded(image, std::move(pixels), width, height);
    image.alpha = std::move(alpha);
    return true;
}
