// Pictures to cut a puzzle from: BMP, JPEG and PNG files turned into upright Rgb565 pixels, and their
// thumbnails.
#include "gfx/Picture.h"

#include <algorithm>

#include "gfx/BmpFile.h"
#include "gfx/BmpPicture.h"
#include "gfx/PictureKind.h"
#include "gfx/PngPicture.h"
#include "gfx/Reduce.h"
#include "platform/FileStream.h"
#include "platform/JpegDecoder.h"
#include "platform/Platform.h"
#include "platform/PngDecoder.h"

namespace {

std::unique_ptr<Rgb565[]> allocatePixels(uint32_t width, uint32_t height)
{
    return std::make_unique_for_overwrite<Rgb565[]>(static_cast<std::size_t>(width) * height);
}

// The largest picture the JPEG and PNG decoders are asked to take, on either axis.
constexpr uint32_t kMaxSide = 10000;

// Whether a picture is within 640 x 480, either way round.
bool fitsView(uint32_t width, uint32_t height)
{
    return width + height <= 1120 && width <= 640 && height <= 640;
}

// The percent at which a picture beyond 640 x 480 is loaded, computed in single precision as the game
// does (1/640 and 1/480 rounded to floats).
uint32_t reducedScale(uint32_t width, uint32_t height)
{
    float longer = static_cast<float>(std::max(width, height));
    float shorter = static_cast<float>(std::min(width, height));
    float ratio = std::max(longer * 0.0015625f, shorter * 0.0020833334f);
    return static_cast<uint32_t>(100.0f / (ratio + 0.5f));
}

struct Size {
    uint32_t width;
    uint32_t height;
};

// The size a picture of the given full size is loaded at. A sliver of a picture keeps at least one pixel
// on each axis.
Size loadedSize(uint32_t width, uint32_t height)
{
    if (fitsView(width, height))
        return {width, height};
    uint32_t scale = reducedScale(width, height);
    return {std::max(width * scale / 100, 1u), std::max(height * scale / 100, 1u)};
}

uint32_t percentCovering(uint32_t wanted, uint32_t full)
{
    return (wanted * 100 + full - 1) / full;
}

// A JPEG beyond 640 x 480 is decoded for its thumbnail at the smallest scale that still gives the
// thumbnail its full size (it only needs the picture's size when no thumbnail is made); one within it is
// decoded whole, as every picture of that size always was.
JpegScale thumbnailPercent(uint16_t maxRows, uint16_t maxColumns)
{
    return [maxRows, maxColumns](uint32_t width, uint32_t height) -> uint32_t {
        if (fitsView(width, height))
            return 100;
        // The thumbnail's columns run across the picture as it is turned.
        uint32_t across = std::min(width, height);
        uint32_t along = width > height ? width : height;
        uint32_t columns = maxRows == 0 || maxColumns == 0 ? 1 : std::min<uint32_t>(across, maxColumns);
        uint32_t rows = maxRows == 0 || maxColumns == 0 ? 1 : std::min<uint32_t>(along, maxRows);
        return std::max(percentCovering(columns, across), percentCovering(rows, along));
    };
}

uint32_t picturePercent(uint32_t width, uint32_t height)
{
    return fitsView(width, height) ? 100 : reducedScale(width, height);
}

bool readJpeg(FileStream& s, const JpegScale& percent, FilePicture& out)
{
    JpegScale chooseScale = [&](uint32_t width, uint32_t height) -> uint32_t {
        if (width > kMaxSide || height > kMaxSide)
            return 0;
        out.fullWidth = width;
        out.fullHeight = height;
        return percent(width, height);
    };
    RgbPicture decoded;
    ByteSource source = [&s](uint8_t* buffer, uint32_t capacity) { return readChunk(s, buffer, capacity); };
    if (!decodeJpeg(source, s.bytesLeft, chooseScale, decoded))
        return false;
    out.rgb = std::move(decoded.rgb);
    out.width = decoded.width;
    out.height = decoded.height;
    return true;
}

// Reads the file by its kind; `jpegPercent` chooses the scale a JPEG is decoded at. Leaves `out` empty on
// failure.
bool readFilePicture(const std::string& path, bool absolute, const JpegScale& jpegPercent, FilePicture& out)
{
    PictureKind kind = pictureKindOf(path, absolute);
    FileStream s;
    if (kind == PictureKind::Unknown || !openRead(s, path, absolute))
        return false;
    bool loaded = kind == PictureKind::Bmp    ? readBmpPicture(s, path, absolute, out)
                  : kind == PictureKind::Jpeg ? readJpeg(s, jpegPercent, out)
                                              : readPngPicture(s, path, absolute, kMaxSide, out);
    if (!loaded)
        out = FilePicture();
    return loaded;
}

// The file's pixels at `size`, brought there by area averaging when it is smaller, packed as Rgb565.
std::unique_ptr<Rgb565[]> pixelsAt(FilePicture& file, Size size)
{
    bool reduce = size.width != file.width || size.height != file.height;
    if (file.rgb565 && !reduce)
        return std::move(file.rgb565);
    if (file.rgb565)
        widenRgb565(file);
    const uint8_t* rgb = file.rgb.get();
    std::unique_ptr<uint8_t[]> reduced;
    if (reduce) {
        reduced = std::make_unique_for_overwrite<uint8_t[]>(static_cast<std::size_t>(size.width) * size.height * 3);
        reduceByArea(rgb, file.width, file.height, reduced.get(), size.width, size.height);
        rgb = reduced.get();
    }
    std::size_t count = static_cast<std::size_t>(size.width) * size.height;
    auto pixels = allocatePixels(size.width, size.height);
    for (std::size_t i = 0; i < count; ++i)
        pixels[i] = packRgb565(rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]);
    return pixels;
}

// A quarter turn counter-clockwise, without mirroring: the old top row becomes the new left column, read
// from the bottom up, so a landscape picture is seen upright in the landscape view.
void turnQuarter(std::unique_ptr<Rgb565[]>& pixels, uint32_t& width, uint32_t& height)
{
    std::size_t w = width;
    std::size_t h = height;
    auto turned = allocatePixels(width, height);
    for (std::size_t y = 0; y < h; ++y)
        for (std::size_t x = 0; x < w; ++x)
            turned[(w - 1 - x) * h + y] = pixels[y * w + x];
    pixels = std::move(turned);
    std::swap(width, height);
}

// Samples the picture's first rows and columns with one single-precision step on both axes, the smaller
// of the two ratios, so the thumbnail is never squeezed and every sample lies inside the picture.
void makeThumbnail(Image& image, const Rgb565* pixels, uint32_t width, uint32_t height, uint16_t maxRows,
                   uint16_t maxColumns)
{
    uint16_t thumbWidth = static_cast<uint16_t>(std::min<uint32_t>(width, maxColumns));
    uint16_t thumbHeight = static_cast<uint16_t>(std::min<uint32_t>(height, maxRows));
    float sx = static_cast<float>(width) / static_cast<float>(thumbWidth);
    float sy = static_cast<float>(height) / static_cast<float>(thumbHeight);
    float step = std::min(sx, sy);
    auto thumbnail = allocatePixels(thumbWidth, thumbHeight);
    float r = 0.0f;
    for (uint32_t i = 0; i < thumbHeight; ++i) {
        const Rgb565* row = pixels + static_cast<std::size_t>(r) * width;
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

void refuseAdded(const char* text)
{
    platform().messageBox(text, "Error");
}

// The size rule, on the size a picture is loaded at: one beyond 640 x 480 is judged as it will be reduced.
bool sizeAccepted(int64_t width, int64_t height)
{
    if (width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide
        && !fitsView(static_cast<uint32_t>(width), static_cast<uint32_t>(height))) {
        Size loaded = loadedSize(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
        width = loaded.width;
        height = loaded.height;
    }
    return width + height <= 1120 && width + height >= 348 && width >= 148 && height >= 148 && width <= 640
           && height <= 640;
}

// The size an added picture's headers give; JPEG pictures have no size rule and `sized` is false for them.
bool readAddedSize(const std::string& path, PictureKind kind, int64_t& width, int64_t& height, bool& sized)
{
    FileStream s;
    if (!openRead(s, path, true))
        return false;
    ByteSource source = [&s](uint8_t* buffer, uint32_t capacity) { return readChunk(s, buffer, capacity); };
    uint32_t w = 0;
    uint32_t h = 0;
    sized = kind != PictureKind::Jpeg;
    switch (kind) {
    case PictureKind::Bmp: {
        BmpHeader header;
        if (!readBmpHeader(s, header))
            return false;
        width = header.biWidth;
        // Rows stored top-down give a negative height.
        height = header.biHeight >= 0 ? header.biHeight : -static_cast<int64_t>(header.biHeight);
        return true;
    }
    case PictureKind::Jpeg:
        return readJpegSize(source, s.bytesLeft, w, h) && w <= kMaxSide && h <= kMaxSide;
    case PictureKind::Png:
        if (!readPngSize(source, w, h))
            return false;
        width = w;
        height = h;
        return true;
    case PictureKind::Unknown:
        break;
    }
    return false;
}

}  // namespace

bool loadPicture(Picture& picture, const std::string& path, bool absolute)
{
    FilePicture file;
    if (!readFilePicture(path, absolute, picturePercent, file))
        return false;
    // The size follows from the full size: a JPEG is decoded at the nearest larger eighth and brought to
    // scale percent by averaging, as is every other picture beyond 640 x 480.
    Size size = loadedSize(file.fullWidth, file.fullHeight);
    auto pixels = pixelsAt(file, size);
    if (size.width > size.height)
        turnQuarter(pixels, size.width, size.height);
    std::size_t count = static_cast<std::size_t>(size.width) * size.height;
    picture.pixels = std::move(pixels);
    picture.width = static_cast<uint16_t>(size.width);
    picture.height = static_cast<uint16_t>(size.height);
    picture.faint = allocatePixels(size.width, size.height);
    for (std::size_t i = 0; i < count; ++i)
        picture.faint[i] = (picture.pixels[i] >> 2) & 0x39E7;
    return true;
}

bool loadThumbnail(Image& image, const std::string& path, bool absolute, uint16_t maxRows, uint16_t maxColumns)
{
    FilePicture file;
    if (!readFilePicture(path, absolute, thumbnailPercent(maxRows, maxColumns), file))
        return false;
    Size size = {file.width, file.height};
    auto pixels = pixelsAt(file, size);
    // Turned as the whole picture is: a JPEG decoded smaller may have lost the difference of its sides.
    uint32_t width = file.fullWidth;
    uint32_t height = file.fullHeight;
    if (width > height) {
        turnQuarter(pixels, size.width, size.height);
        std::swap(width, height);
    }
    image.width = static_cast<uint16_t>(width);
    image.height = static_cast<uint16_t>(height);
    image.halfWidth = static_cast<int16_t>(image.width >> 1);
    image.halfHeight = static_cast<int16_t>(image.height >> 1);
    if (maxRows != 0 && maxColumns != 0)
        makeThumbnail(image, pixels.get(), size.width, size.height, maxRows, maxColumns);
    return true;
}

bool checkPictureSize(const std::string& path)
{
    PictureKind kind = pictureKindOf(path, true);
    int64_t width = 0;
    int64_t height = 0;
    bool sized = false;
    if (!readAddedSize(path, kind, width, height, sized)) {
        refuseAdded(kUnreadablePicture);
        return false;
    }
    if (sized && !sizeAccepted(width, height)) {
        refuseAdded("Puzzle file should be no more than 640x480 and no less than 200x148");
        return false;
    }
    return true;
}
