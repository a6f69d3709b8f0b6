// Pictures to cut a puzzle from: BMP, JPEG and PNG files turned into upright Rgb565 pixels, and their
// thumbnails.
#include "gfx/Picture.h"

#include <algorithm>
#include <vector>

#include "gfx/BmpFile.h"
#include "gfx/FilePicture.h"
#include "gfx/PictureKind.h"
#include "platform/FileStream.h"
#include "platform/Platform.h"

namespace {

std::unique_ptr<Rgb565[]> allocatePixels(uint32_t width, uint32_t height)
{
    return std::make_unique_for_overwrite<Rgb565[]>(static_cast<std::size_t>(width) * height);
}

// The largest picture read, on either axis; beyond it a picture is too large.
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

// A JPEG beyond kMaxSide is refused, as BMP and PNG pictures are.
JpegScale upToMaxSide(const JpegScale& percent)
{
    return [percent](uint32_t width, uint32_t height) -> uint32_t {
        return width > kMaxSide || height > kMaxSide ? 0 : percent(width, height);
    };
}

// Reads the file by its kind, told by its first bytes; `jpegPercent` chooses the scale a JPEG is decoded at.
bool readPictureRows(const std::string& path, bool absolute, const JpegScale& jpegPercent, const FileRows& rows)
{
    PictureKind kind = pictureKindOf(path, absolute);
    return kind != PictureKind::Unknown
           && readFileRows(path, absolute, kind, {kMaxSide, upToMaxSide(jpegPercent)}, rows);
}

Rgb565 pixelOf(const FileRow& row, uint32_t x)
{
    if (row.rgb565 != nullptr)
        return row.rgb565[x];
    return packRgb565(row.rgb[x * 3], row.rgb[x * 3 + 1], row.rgb[x * 3 + 2]);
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

// The thumbnail samples the turned picture's first rows and columns with one single-precision step on both
// axes, the smaller of the two ratios, so it is never squeezed and every sample lies inside the picture. The
// samples are taken from the rows as they are read, wherever the turn puts them.
struct ThumbnailSamples {
    bool turned = false;
    uint32_t width = 0;  // of the rows read
    uint16_t thumbWidth = 0;
    uint16_t thumbHeight = 0;
    std::vector<uint32_t> rows;     // the turned picture's row of each thumbnail row, in rising order
    std::vector<uint32_t> columns;  // and its column of each thumbnail column
    std::unique_ptr<Rgb565[]> thumbnail;
};

void startThumbnail(ThumbnailSamples& samples, const FileSize& file, uint16_t maxRows, uint16_t maxColumns)
{
    // Turned as the whole picture is: a JPEG decoded smaller may have lost the difference of its sides.
    samples.turned = file.fullWidth > file.fullHeight;
    samples.width = file.width;
    uint32_t width = samples.turned ? file.height : file.width;
    uint32_t height = samples.turned ? file.width : file.height;
    samples.thumbWidth = static_cast<uint16_t>(std::min<uint32_t>(width, maxColumns));
    samples.thumbHeight = static_cast<uint16_t>(std::min<uint32_t>(height, maxRows));
    float sx = static_cast<float>(width) / static_cast<float>(samples.thumbWidth);
    float sy = static_cast<float>(height) / static_cast<float>(samples.thumbHeight);
    float step = std::min(sx, sy);
    float r = 0.0f;
    for (uint32_t i = 0; i < samples.thumbHeight; ++i) {
        samples.rows.push_back(static_cast<uint32_t>(r));
        r += step;
    }
    float t = 0.0f;
    for (uint32_t j = 0; j < samples.thumbWidth; ++j) {
        samples.columns.push_back(static_cast<uint32_t>(t));
        t += step;
    }
    samples.thumbnail = allocatePixels(samples.thumbWidth, samples.thumbHeight);
}

// A quarter turn counter-clockwise puts the file's row y into the turned picture's column y, read from the
// bottom up.
void sampleRow(ThumbnailSamples& samples, const FileRow& row)
{
    const std::vector<uint32_t>& across = samples.turned ? samples.columns : samples.rows;
    auto [first, last] = std::equal_range(across.begin(), across.end(), row.y);
    for (auto at = first; at != last; ++at) {
        const auto k = static_cast<uint32_t>(at - across.begin());
        if (samples.turned) {
            for (uint32_t i = 0; i < samples.thumbHeight; ++i)
                samples.thumbnail[i * samples.thumbWidth + k] = pixelOf(row, samples.width - 1 - samples.rows[i]);
        } else {
            for (uint32_t j = 0; j < samples.thumbWidth; ++j)
                samples.thumbnail[k * samples.thumbWidth + j] = pixelOf(row, samples.columns[j]);
        }
    }
}

// Beyond kMaxSide, or held whole in more memory than allowed.
bool tooLargeToRead(int64_t width, int64_t height, uint64_t wholeBytes)
{
    return width > kMaxSide || height > kMaxSide || wholeBytes > kMaxWholeBytes;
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

// The size an added picture's headers give, and whether it is too large to read; JPEG pictures have no size
// rule and `sized` is false for them.
bool readAddedSize(const std::string& path, PictureKind kind, int64_t& width, int64_t& height, bool& sized,
                   bool& tooLarge)
{
    sized = kind != PictureKind::Jpeg;
    PictureHeader header;
    if (kind == PictureKind::Bmp) {
        // The size rule takes the sizes as stored, all their bits.
        FileStream s;
        BmpHeader bmp;
        if (!openRead(s, path, true) || !readBmpHeader(s, bmp))
            return false;
        width = bmp.biWidth;
        // Rows stored top-down give a negative height.
        height = bmp.biHeight >= 0 ? bmp.biHeight : -static_cast<int64_t>(bmp.biHeight);
    } else if (kind != PictureKind::Unknown && readPictureHeader(path, true, kind, header)) {
        width = header.width;
        height = header.height;
    } else {
        return false;
    }
    tooLarge = tooLargeToRead(width, height, header.wholeBytes);
    return true;
}

}  // namespace

bool loadPicture(Picture& picture, const std::string& path, bool absolute)
{
    // The size follows from the full size: a JPEG is decoded at the nearest larger eighth and brought to
    // scale percent by averaging, as is every other picture beyond 640 x 480.
    Size size{};
    std::unique_ptr<Rgb565[]> pixels;
    FileRows rows = keptRows(
        [&](const FileSize& file, uint32_t& width, uint32_t& height) {
            size = loadedSize(file.fullWidth, file.fullHeight);
            pixels = allocatePixels(size.width, size.height);
            width = size.width;
            height = size.height;
            return true;
        },
        [&](const FileRow& row) {
            Rgb565* out = pixels.get() + static_cast<std::size_t>(row.y) * size.width;
            for (uint32_t x = 0; x < size.width; ++x)
                out[x] = pixelOf(row, x);
        });
    if (!readPictureRows(path, absolute, picturePercent, rows))
        return false;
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
    const bool thumbnail = maxRows != 0 && maxColumns != 0;
    FileSize size;
    ThumbnailSamples samples;
    FileRows rows = {
        [&](const FileSize& file) {
            size = file;
            if (thumbnail)
                startThumbnail(samples, file, maxRows, maxColumns);
            return true;
        },
        [&](const FileRow& row) {
            if (thumbnail)
                sampleRow(samples, row);
        },
    };
    if (!readPictureRows(path, absolute, thumbnailPercent(maxRows, maxColumns), rows))
        return false;
    uint32_t width = size.fullWidth;
    uint32_t height = size.fullHeight;
    if (width > height)
        std::swap(width, height);
    image.width = static_cast<uint16_t>(width);
    image.height = static_cast<uint16_t>(height);
    image.halfWidth = static_cast<int16_t>(image.width >> 1);
    image.halfHeight = static_cast<int16_t>(image.height >> 1);
    if (thumbnail) {
        image.thumbnail = std::move(samples.thumbnail);
        image.thumbWidth = samples.thumbWidth;
        image.thumbHeight = samples.thumbHeight;
    }
    return true;
}

std::string tooLargePicture(uint64_t width, uint64_t height)
{
    return "The picture is too large: " + std::to_string(width) + " x " + std::to_string(height) + " pixels.";
}

std::string pictureProblem(const std::string& path, bool absolute)
{
    PictureHeader header;
    PictureKind kind = pictureKindOf(path, absolute);
    if (kind == PictureKind::Unknown || !readPictureHeader(path, absolute, kind, header))
        return {};
    if (tooLargeToRead(header.width, header.height, header.wholeBytes))
        return tooLargePicture(header.width, header.height);
    return {};
}

bool checkPictureSize(const std::string& path)
{
    PictureKind kind = pictureKindOf(path, true);
    int64_t width = 0;
    int64_t height = 0;
    bool sized = false;
    bool tooLarge = false;
    if (!readAddedSize(path, kind, width, height, sized, tooLarge)) {
        refuseAdded(kUnreadablePicture);
        return false;
    }
    if (tooLarge) {
        refuseAdded(tooLargePicture(static_cast<uint64_t>(width), static_cast<uint64_t>(height)).c_str());
        return false;
    }
    if (sized && !sizeAccepted(width, height)) {
        refuseAdded("Puzzle file should be no more than 640x480 and no less than 200x148");
        return false;
    }
    return true;
}
