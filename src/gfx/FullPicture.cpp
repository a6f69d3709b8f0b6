// Pictures for large puzzles: any picture the game reads, in full 8-bit colour, up to 8,192 pixels on its
// long side.
#include "gfx/FullPicture.h"

#include <algorithm>
#include <vector>

#include "gfx/FilePicture.h"
#include "gfx/Picture.h"
#include "gfx/PictureKind.h"

namespace {

// The largest BMP or PNG read, on either side, before it is reduced; a JPEG is decoded smaller instead.
constexpr uint32_t kLargestFileSide = 16384;
// The smallest picture a large puzzle is cut from, on either side.
constexpr uint32_t kSmallestSide = 64;

std::string sizeText(uint32_t width, uint32_t height)
{
    return std::to_string(width) + " x " + std::to_string(height);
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
JpegScale reaching(uint32_t maxSide)
{
    return [maxSide](uint32_t width, uint32_t height) -> uint32_t {
        const uint64_t longer = std::max(width, height);
        if (longer <= maxSide)
            return 100;
        return static_cast<uint32_t>((uint64_t{maxSide} * 100 + longer - 1) / longer);
    };
}

uint32_t opaque(const uint8_t* rgb)
{
    return 0xFF000000u | uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2];
}

}  // namespace

bool loadFullPicture(FullPicture& picture, const std::string& path, bool absolute, uint32_t maxSide,
                     std::string& problem)
{
    picture = FullPicture();
    problem.clear();
    maxSide = std::max<uint32_t>(maxSide, 1);
    const PictureKind kind = pictureKindOf(path, absolute);
    PictureHeader header;
    if (kind == PictureKind::Unknown || !readPictureHeader(path, absolute, kind, header)) {
        problem = kUnreadablePicture;
        return false;
    }
    const uint32_t width = header.width;
    const uint32_t height = header.height;
    if (width < kSmallestSide || height < kSmallestSide) {
        problem = "The picture is too small for a large puzzle (" + sizeText(width, height) + ").";
        return false;
    }
    if (kind != PictureKind::Jpeg && (width > kLargestFileSide || height > kLargestFileSide)) {
        problem = "The picture is too large for a large puzzle (" + sizeText(width, height) + "); it may be at most "
                  + sizeText(kLargestFileSide, kLargestFileSide) + ".";
        return false;
    }
    if (header.wholeBytes > kMaxWholeBytes) {
        problem = tooLargePicture(width, height);
        return false;
    }
    Size size{};
    std::vector<uint8_t> widened;
    FileRows rows = keptRows(
        // The kept size follows from the full size, so a JPEG decoded at an eighth keeps the proportions its
        // file gives; that eighth is never smaller than it.
        [&](const FileSize& file, uint32_t& keptWidth, uint32_t& keptHeight) {
            size = keptSize(file.fullWidth, file.fullHeight, maxSide);
            size = {std::min(size.width, file.width), std::min(size.height, file.height)};
            picture.pixels =
                std::make_unique_for_overwrite<uint32_t[]>(static_cast<std::size_t>(size.width) * size.height);
            keptWidth = size.width;
            keptHeight = size.height;
            return true;
        },
        [&](const FileRow& row) {
            const uint32_t width = size.width;
            const uint8_t* rgb = rgbOf(row, width, widened);
            uint32_t* out = picture.pixels.get() + static_cast<std::size_t>(row.y) * width;
            for (uint32_t x = 0; x < width; ++x)
                out[x] = opaque(rgb + x * 3);
        });
    if (!readFileRows(path, absolute, kind, {kLargestFileSide, reaching(maxSide)}, rows)) {
        picture = FullPicture();
        problem = kUnreadablePicture;
        return false;
    }
    picture.width = size.width;
    picture.height = size.height;
    return true;
}
