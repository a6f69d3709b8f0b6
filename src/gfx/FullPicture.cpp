// Pictures for large puzzles: any picture the game reads, in full 8-bit colour, up to 8,192 pixels on its
// long side.
#include "gfx/FullPicture.h"

#include <algorithm>

#include "gfx/BmpFile.h"
#include "gfx/BmpPicture.h"
#include "gfx/FilePicture.h"
#include "gfx/Picture.h"
#include "gfx/PictureKind.h"
#include "gfx/PngPicture.h"
#include "gfx/Reduce.h"
#include "platform/FileStream.h"
#include "platform/JpegDecoder.h"
#include "platform/PngDecoder.h"

namespace {

// The largest BMP or PNG read, on either side, before it is reduced; a JPEG is decoded smaller instead.
constexpr uint32_t kLargestFileSide = 16384;
// The smallest picture a large puzzle is cut from, on either side.
constexpr uint32_t kSmallestSide = 64;

std::string sizeText(uint32_t width, uint32_t height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}

// The picture's size as its headers give it; false when they cannot be read.
bool readFileSize(const std::string& path, bool absolute, PictureKind kind, uint32_t& width, uint32_t& height)
{
    FileStream s;
    if (!openRead(s, path, absolute))
        return false;
    ByteSource source = [&s](uint8_t* buffer, uint32_t capacity) { return readChunk(s, buffer, capacity); };
    switch (kind) {
    case PictureKind::Bmp: {
        BmpHeader header;
        return readBmpHeader(s, header) && header.typeBM && bmpPictureSize(header, width, height);
    }
    case PictureKind::Jpeg:
        return readJpegSize(source, s.bytesLeft, width, height);
    case PictureKind::Png:
        return readPngSize(source, width, height);
    case PictureKind::Unknown:
        break;
    }
    return false;
}

struct Size {
    uint32_t width;
    uint32_t height;
};

// The size a picture of the given size is kept at: its long side at most `maxSide`, the short one in
// proportion, rounded to nearest and at least 1.
Size keptSize(uint32_t width, uint32_t height, uint32_t maxSide)
{
    const uint32_t longer = std::max(width, height);
    if (longer <= maxSide)
        return {width, height};
    auto scaled = [&](uint32_t side) {
        return std::max<uint32_t>(static_cast<uint32_t>((static_cast<uint64_t>(side) * maxSide + longer / 2) / longer),
                                  1);
    };
    return {scaled(width), scaled(height)};
}

// A JPEG larger than `maxSide` is decoded at the smallest eighth that still reaches it.
bool readJpegPicture(FileStream& s, uint32_t maxSide, FilePicture& out)
{
    JpegScale scale = [&](uint32_t width, uint32_t height) -> uint32_t {
        out.fullWidth = width;
        out.fullHeight = height;
        const uint64_t longer = std::max(width, height);
        if (longer <= maxSide)
            return 100;
        return static_cast<uint32_t>((uint64_t{maxSide} * 100 + longer - 1) / longer);
    };
    RgbPicture decoded;
    ByteSource source = [&s](uint8_t* buffer, uint32_t capacity) { return readChunk(s, buffer, capacity); };
    if (!decodeJpeg(source, s.bytesLeft, scale, decoded))
        return false;
    out.rgb = std::move(decoded.rgb);
    out.width = decoded.width;
    out.height = decoded.height;
    return true;
}

bool readPicture(const std::string& path, bool absolute, PictureKind kind, uint32_t maxSide, FilePicture& out)
{
    FileStream s;
    if (!openRead(s, path, absolute))
        return false;
    switch (kind) {
    case PictureKind::Bmp:
        return readBmpPicture(s, path, absolute, out);
    case PictureKind::Jpeg:
        return readJpegPicture(s, maxSide, out);
    case PictureKind::Png:
        return readPngPicture(s, path, absolute, kLargestFileSide, out);
    case PictureKind::Unknown:
        break;
    }
    return false;
}

}  // namespace

bool loadFullPicture(FullPicture& picture, const std::string& path, bool absolute, uint32_t maxSide,
                     std::string& problem)
{
    picture = FullPicture();
    problem.clear();
    maxSide = std::max<uint32_t>(maxSide, 1);
    const PictureKind kind = pictureKindOf(path, absolute);
    uint32_t width = 0;
    uint32_t height = 0;
    if (kind == PictureKind::Unknown || !readFileSize(path, absolute, kind, width, height)) {
        problem = kUnreadablePicture;
        return false;
    }
    if (width < kSmallestSide || height < kSmallestSide) {
        problem = "The picture is too small for a large puzzle (" + sizeText(width, height) + ").";
        return false;
    }
    if (kind != PictureKind::Jpeg && (width > kLargestFileSide || height > kLargestFileSide)) {
        problem = "The picture is too large for a large puzzle (" + sizeText(width, height) + "); it may be at most "
                  + sizeText(kLargestFileSide, kLargestFileSide) + ".";
        return false;
    }
    FilePicture file;
    if (!readPicture(path, absolute, kind, maxSide, file)) {
        problem = kUnreadablePicture;
        return false;
    }
    if (file.rgb565)
        widenRgb565(file);
    // The kept size follows from the full size, so a JPEG decoded at an eighth keeps the proportions its
    // file gives; that eighth is never smaller than it.
    Size size = keptSize(file.fullWidth, file.fullHeight, maxSide);
    size = {std::min(size.width, file.width), std::min(size.height, file.height)};
    const uint8_t* rgb = file.rgb.get();
    std::unique_ptr<uint8_t[]> reduced;
    if (size.width != file.width || size.height != file.height) {
        reduced = std::make_unique_for_overwrite<uint8_t[]>(static_cast<std::size_t>(size.width) * size.height * 3);
        reduceByArea(rgb, file.width, file.height, reduced.get(), size.width, size.height);
        rgb = reduced.get();
    }
    const std::size_t count = static_cast<std::size_t>(size.width) * size.height;
    picture.pixels = std::make_unique_for_overwrite<uint32_t[]>(count);
    for (std::size_t i = 0; i < count; ++i)
        picture.pixels[i] = 0xFF000000u | uint32_t{rgb[i * 3]} << 16 | uint32_t{rgb[i * 3 + 1]} << 8 | rgb[i * 3 + 2];
    picture.width = size.width;
    picture.height = size.height;
    return true;
}
