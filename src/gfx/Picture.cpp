// Pictures to cut a puzzle from: BMP and JPEG files turned into upright Rgb565 pixels, and their thumbnails.
#include "gfx/Picture.h"

#include <algorithm>
#include <vector>

#include "gfx/BmpFile.h"
#include "gfx/FileStream.h"
#include "gfx/Reduce.h"
#include "platform/JpegDecoder.h"
#include "platform/Platform.h"

namespace {

std::unique_ptr<Rgb565[]> allocatePixels(uint32_t width, uint32_t height)
{
    return std::make_unique_for_overwrite<Rgb565[]>(static_cast<std::size_t>(width) * height);
}

// Rows of 8 and 24 bits: padded to a multiple of 4 bytes, stored bottom-up. `convert` turns one file row
// into one picture row.
template <typename Convert>
bool readPaddedRows(FileStream& s, uint16_t width, uint16_t height, uint32_t rowBytes, Convert convert,
                    Picture& out)
{
    uint32_t stride = (rowBytes + 3) & ~3u;
    if (bmpRowsBytes(rowBytes, stride - rowBytes, height) > s.bytesLeft)
        return false;
    auto pixels = allocatePixels(width, height);
    std::vector<uint8_t> row(stride);
    for (uint32_t k = 0; k < height; ++k) {
        // The last row's padding may be missing from the file; it reads as zeros.
        read(s, row.data(), stride);
        convert(row.data(), pixels.get() + static_cast<std::size_t>(height - 1 - k) * width);
    }
    out.pixels = std::move(pixels);
    out.width = width;
    out.height = height;
    return true;
}

// 8-bit pictures reopen the file to go back to their pixel data, which may start inside the 1024 bytes
// read as the palette.
bool readBmp(FileStream& s, const std::string& path, bool absolute, Picture& out)
{
    BmpHeader header;
    if (!readBmpHeader(s, header) || !header.typeBM || header.offBits < kBmpHeaderBytes)
        return false;
    uint16_t width = static_cast<uint16_t>(header.biWidth);
    uint16_t height = static_cast<uint16_t>(header.biHeight);
    if (width == 0 || height == 0)
        return false;
    switch (header.bitCount) {
    case 8: {
        // Always 256 entries of blue, green, red, reserved from the end of the headers, whatever the header's
        // colour count says. Entries past the end of a tiny file are black.
        uint8_t entries[1024];
        read(s, entries, sizeof entries);
        Rgb565 palette[256];
        for (int i = 0; i < 256; ++i)
            palette[i] = packRgb565(entries[i * 4 + 2], entries[i * 4 + 1], entries[i * 4]);
        close(s);
        if (!openRead(s, path, absolute) || !skip(s, header.offBits))
            return false;
        return readPaddedRows(
            s, width, height, width,
            [&palette, width](const uint8_t* row, Rgb565* pixels) {
                for (uint32_t x = 0; x < width; ++x)
                    pixels[x] = palette[row[x]];
            },
            out);
    }
    case 16: {
        uint32_t pad = (width & 1) != 0 ? 2 : 0;
        if (!skip(s, header.offBits - kBmpHeaderBytes) || bmpRowsBytes(width * 2u, pad, height) > s.bytesLeft)
            return false;
        out.pixels = allocatePixels(width, height);
        readRgb565Rows(s, out.pixels.get(), width, height, pad, true);
        out.width = width;
        out.height = height;
        return true;
    }
    case 24:
        if (!skip(s, header.offBits - kBmpHeaderBytes))
            return false;
        return readPaddedRows(
            s, width, height, width * 3u,
            [width](const uint8_t* row, Rgb565* pixels) {
                for (uint32_t x = 0; x < width; ++x)
                    pixels[x] = packRgb565(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
            },
            out);
    default:
        return false;
    }
}

// The largest picture the JPEG decoder is asked to take, on either axis.
constexpr uint32_t kMaxJpegSide = 10000;

// The percent at which a JPEG picture beyond 640 x 480 is decoded, computed in single precision as the
// game does (1/640 and 1/480 rounded to floats).
uint32_t reducedScale(uint32_t width, uint32_t height)
{
    float longer = static_cast<float>(std::max(width, height));
    float shorter = static_cast<float>(std::min(width, height));
    float ratio = std::max(longer * 0.0015625f, shorter * 0.0020833334f);
    return static_cast<uint32_t>(100.0f / (ratio + 0.5f));
}

bool readJpeg(FileStream& s, bool reduceLarge, Picture& out)
{
    uint32_t fullWidth = 0;
    uint32_t fullHeight = 0;
    uint32_t scale = 100;
    JpegScale chooseScale = [&](uint32_t width, uint32_t height) -> uint32_t {
        if (width > kMaxJpegSide || height > kMaxJpegSide)
            return 0;
        fullWidth = width;
        fullHeight = height;
        if (reduceLarge && (width + height > 1120 || width > 640 || height > 640))
            scale = reducedScale(width, height);
        return scale;
    };
    JpegPicture decoded;
    JpegSource source = [&s](uint8_t* buffer, uint32_t capacity) { return readChunk(s, buffer, capacity); };
    if (!decodeJpeg(source, s.bytesLeft, chooseScale, decoded))
        return false;
    // The decoder works in eighths; the picture is brought to scale percent by averaging. A sliver of a
    // picture keeps at least one pixel on each axis.
    uint32_t width = std::max(fullWidth * scale / 100, 1u);
    uint32_t height = std::max(fullHeight * scale / 100, 1u);
    const uint8_t* rgb = decoded.rgb.get();
    std::unique_ptr<uint8_t[]> reduced;
    if (width != decoded.width || height != decoded.height) {
        reduced = std::make_unique_for_overwrite<uint8_t[]>(static_cast<std::size_t>(width) * height * 3);
        reduceByArea(rgb, decoded.width, decoded.height, reduced.get(), width, height);
        rgb = reduced.get();
    }
    std::size_t count = static_cast<std::size_t>(width) * height;
    out.pixels = allocatePixels(width, height);
    for (std::size_t i = 0; i < count; ++i)
        out.pixels[i] = packRgb565(rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]);
    out.width = static_cast<uint16_t>(width);
    out.height = static_cast<uint16_t>(height);
    return true;
}

// A quarter turn counter-clockwise, without mirroring: the old top row becomes the new left column, read
// from the bottom up, so a landscape picture is seen upright in the landscape view.
void turnWide(Picture& picture)
{
    std::size_t width = picture.width;
    std::size_t height = picture.height;
    if (width <= height)
        return;
    auto turned = allocatePixels(width, height);
    for (std::size_t y = 0; y < height; ++y)
        for (std::size_t x = 0; x < width; ++x)
            turned[(width - 1 - x) * height + y] = picture.pixels[y * width + x];
    picture.pixels = std::move(turned);
    std::swap(picture.width, picture.height);
}

// Fills the picture's pixels and size; the faint copy is left to the caller.
bool readPicture(const std::string& path, bool absolute, bool reduceLarge, Picture& out)
{
    FileStream s;
    if (!openRead(s, path, absolute))
        return false;
    // kept: the reader is chosen by a case-sensitive ".bmp" anywhere in the path.
    bool loaded = path.find(".bmp") != std::string::npos ? readBmp(s, path, absolute, out)
                                                           : readJpeg(s, reduceLarge, out);
    if (loaded)
        turnWide(out);
    return loaded;
}

// Samples the picture's first rows and columns with one single-precision step on both axes, the smaller
// of the two ratios, so the thumbnail is never squeezed and every sample lies inside the picture.
void makeThumbnail(Image& image, const Rgb565* pixels, uint16_t maxRows, uint16_t maxColumns)
{
    uint16_t thumbWidth = std::min(image.width, maxColumns);
    uint16_t thumbHeight = std::min(image.height, maxRows);
    float sx = static_cast<float>(image.width) / static_cast<float>(thumbWidth);
    float sy = static_cast<float>(image.height) / static_cast<float>(thumbHeight);
    float step = std::min(sx, sy);
    auto thumbnail = allocatePixels(thumbWidth, thumbHeight);
    float r = 0.0f;
    for (uint32_t i = 0; i < thumbHeight; ++i) {
        const Rgb565* row = pixels + static_cast<std::size_t>(r) * image.width;
        float t = 0.0f;
        for (uint32_t j = 0; j < thumbWidth; ++j) {
            thumbnail[i * thumbWidth + j] = row[static_cast<uint32_t>(t)];
            t += step;
        }
        r += step;
    }
    image.thumbnail = std::move(thumbnail);
    image.thumbWidth = thumbWidth;
    image.thumbHeight = thumbHeight;
}

}  // namespace

bool loadPicture(Picture& picture, const std::string& path, bool absolute)
{
    if (!readPicture(path, absolute, true, picture))
        return false;
    std::size_t count = static_cast<std::size_t>(picture.width) * picture.height;
    picture.faint = allocatePixels(picture.width, picture.height);
    for (std::size_t i = 0; i < count; ++i)
        picture.faint[i] = (picture.pixels[i] >> 2) & 0x39E7;
    return true;
}

bool loadThumbnail(Image& image, const std::string& path, bool absolute, uint16_t maxRows, uint16_t maxColumns)
{
    Picture picture;
    if (!readPicture(path, absolute, false, picture))
        return false;
    image.width = picture.width;
    image.height = picture.height;
    image.halfWidth = static_cast<int16_t>(picture.width >> 1);
    image.halfHeight = static_cast<int16_t>(picture.height >> 1);
    if (maxRows != 0 && maxColumns != 0)
        makeThumbnail(image, picture.pixels.get(), maxRows, maxColumns);
    return true;
}

bool checkPictureSize(const std::string& path)
{
    FileStream s;
    BmpHeader header;
    // A file whose headers cannot be read has no acceptable size either.
    bool readable = openRead(s, path, true) && readBmpHeader(s, header);
    close(s);
    int64_t width = header.biWidth;
    int64_t height = header.biHeight;
    if (readable && width + height <= 1120 && width + height >= 348 && width >= 148 && height >= 148
        && width <= 640 && height <= 640)
        return true;
    platform().messageBox("Puzzle file should be no more than 640x480 and no less than 200x148", "Error");
    return false;
}
