// Golden files: what a run wrote against its golden, byte for byte, and the rewrite of a golden on purpose.
#include "support/Golden.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>

#include "support/PngEncoder.h"
#include "support/TempDir.h"
#include "support/WholeDecode.h"

namespace {

using FileBytes = std::vector<unsigned char>;

// The golden picture's chunk that keeps the BMP's header: ancillary, private and safe to copy, so every PNG
// reader passes over it.
constexpr unsigned char kHeaderChunk[4] = {'b', 'm', 'H', 'd'};
// The PNG signature and the IHDR chunk, which come first.
constexpr std::size_t kPngStartBytes = 8 + 12 + 13;
constexpr uint32_t kLargestSide = 8192;

bool rewriting()
{
    const char* value = std::getenv("KESTRELON_REWRITE_GOLDEN");
    return value != nullptr && std::string(value) == "1";
}

std::string goldenPath(const std::string& name)
{
    return std::string(KESTRELON_GOLDEN_DIR) + "/" + name;
}

std::string lookPath(const std::string& name)
{
    return std::string(KESTRELON_BUILD_DIR) + "/golden/" + name;
}

void writeFile(const std::string& path, const FileBytes& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

uint32_t le16(const FileBytes& bytes, std::size_t at)
{
    return bytes[at] | bytes[at + 1] << 8;
}

uint32_t le32(const FileBytes& bytes, std::size_t at)
{
    return le16(bytes, at) | le16(bytes, at + 2) << 16;
}

uint32_t be32(const FileBytes& bytes, std::size_t at)
{
    return static_cast<uint32_t>(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
}

void putBe32(FileBytes& bytes, uint32_t value)
{
    const unsigned char big[4] = {static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
                                  static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    bytes.insert(bytes.end(), std::begin(big), std::end(big));
}

std::string hexByte(unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02x", value);
    return text;
}

// Where a BMP keeps its pixels, as its header says: rows of 24-bit BGR or 16-bit RGB565 pixels, each row padded
// to whole 4 bytes, the bottom row first unless the height is negative.
struct BmpLayout {
    uint32_t pixelsAt = 0;  // the bytes of the headers before the pixels
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t pixelBytes = 0;
    bool bottomUp = true;

    uint32_t rowBytes() const { return (width * pixelBytes + 3) & ~3u; }
    std::size_t fileBytes() const { return pixelsAt + static_cast<std::size_t>(rowBytes()) * height; }
    // The file offset of the row shown `y`th from the top.
    std::size_t rowAt(uint32_t y) const
    {
        return pixelsAt + static_cast<std::size_t>(rowBytes()) * (bottomUp ? height - 1 - y : y);
    }
};

// False for a header that is not one the game writes: "BM", 24 or 16 bits a pixel, headers of 54 bytes or more.
bool readLayout(const FileBytes& bmp, BmpLayout& layout)
{
    if (bmp.size() < 54 || bmp[0] != 'B' || bmp[1] != 'M')
        return false;
    const auto width = static_cast<int32_t>(le32(bmp, 18));
    const auto height = static_cast<int32_t>(le32(bmp, 22));
    const uint32_t bitCount = le16(bmp, 28);
    const int64_t side = kLargestSide;
    if ((bitCount != 24 && bitCount != 16) || width <= 0 || width > side || height == 0 || height > side
        || height < -side)
        return false;
    layout.pixelsAt = le32(bmp, 10);
    layout.width = static_cast<uint32_t>(width);
    layout.height = static_cast<uint32_t>(height < 0 ? -height : height);
    layout.pixelBytes = bitCount / 8;
    layout.bottomUp = height > 0;
    return layout.pixelsAt >= 54 && layout.pixelsAt <= bmp.size();
}

// The pixels of a BMP that holds them all, top row first, as 8-bit RGB; a 16-bit pixel is RGB565 with each
// channel widened by repeating its top bits, which keeps every bit of it.
FileBytes rgbOf(const FileBytes& bmp, const BmpLayout& layout)
{
    FileBytes rgb;
    rgb.reserve(static_cast<std::size_t>(layout.width) * layout.height * 3);
    for (uint32_t y = 0; y < layout.height; ++y) {
        const unsigned char* pixel = bmp.data() + layout.rowAt(y);
        for (uint32_t x = 0; x < layout.width; ++x, pixel += layout.pixelBytes) {
            if (layout.pixelBytes == 3) {
                rgb.insert(rgb.end(), {pixel[2], pixel[1], pixel[0]});
            } else {
                const uint32_t value = pixel[0] | pixel[1] << 8;
                const uint32_t red = value >> 11, green = value >> 5 & 0x3F, blue = value & 0x1F;
                rgb.push_back(static_cast<unsigned char>(red << 3 | red >> 2));
                rgb.push_back(static_cast<unsigned char>(green << 2 | green >> 4));
                rgb.push_back(static_cast<unsigned char>(blue << 3 | blue >> 2));
            }
        }
    }
    return rgb;
}

// The BMP of the header and the RGB pixels that `rgbOf` gives, its row padding zero.
FileBytes bmpOf(const FileBytes& header, const BmpLayout& layout, const FileBytes& rgb)
{
    FileBytes bmp = header;
    bmp.resize(layout.fileBytes(), 0);
    for (uint32_t y = 0; y < layout.height; ++y) {
        unsigned char* pixel = bmp.data() + layout.rowAt(y);
        const unsigned char* colour = rgb.data() + static_cast<std::size_t>(y) * layout.width * 3;
        for (uint32_t x = 0; x < layout.width; ++x, pixel += layout.pixelBytes, colour += 3) {
            if (layout.pixelBytes == 3) {
                pixel[0] = colour[2];
                pixel[1] = colour[1];
                pixel[2] = colour[0];
            } else {
                const uint32_t value = (colour[0] >> 3) << 11 | (colour[1] >> 2) << 5 | colour[2] >> 3;
                pixel[0] = static_cast<unsigned char>(value);
                pixel[1] = static_cast<unsigned char>(value >> 8);
            }
        }
    }
    return bmp;
}

// The golden picture of a BMP: its pixels as an RGB PNG, its header in a chunk right after the PNG's own header.
// Empty when the BMP is not made again exactly from the two.
FileBytes goldenPictureOf(const FileBytes& bmp)
{
    BmpLayout layout;
    if (!readLayout(bmp, layout) || bmp.size() < layout.fileBytes())
        return {};
    const FileBytes rgb = rgbOf(bmp, layout);
    const FileBytes header(bmp.begin(), bmp.begin() + layout.pixelsAt);
    if (bmpOf(header, layout, rgb) != bmp)
        return {};
    FileBytes png = encodePng(rgb.data(), layout.width, layout.height, PngFormat{});
    if (png.size() < kPngStartBytes)
        return {};
    FileBytes chunk;
    putBe32(chunk, static_cast<uint32_t>(header.size()));
    chunk.insert(chunk.end(), std::begin(kHeaderChunk), std::end(kHeaderChunk));
    chunk.insert(chunk.end(), header.begin(), header.end());
    putBe32(chunk, static_cast<uint32_t>(crc32(0, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4))));
    png.insert(png.begin() + kPngStartBytes, chunk.begin(), chunk.end());
    return png;
}

struct GoldenPicture {
    FileBytes header;
    BmpLayout layout;
    FileBytes rgb;
};

// False for a golden picture that is damaged or keeps no BMP header that fits its pixels.
bool readGoldenPicture(const FileBytes& png, GoldenPicture& golden)
{
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = be32(png, at);
        if (length > png.size() - at - 12)
            return false;
        if (std::equal(std::begin(kHeaderChunk), std::end(kHeaderChunk), png.begin() + at + 4)) {
            golden.header.assign(png.begin() + at + 8, png.begin() + at + 8 + length);
            break;
        }
        at += 12 + length;
    }
    if (!readLayout(golden.header, golden.layout) || golden.layout.pixelsAt != golden.header.size())
        return false;
    std::size_t at = 0;
    ByteSource source = [&png, &at](uint8_t* buffer, uint32_t capacity) {
        const auto count = static_cast<uint32_t>(std::min<std::size_t>(capacity, png.size() - at));
        std::copy_n(png.begin() + at, count, buffer);
        at += count;
        return count;
    };
    RgbPicture picture;
    if (!decodeWholePng(source, kLargestSide, picture) || picture.width != golden.layout.width
        || picture.height != golden.layout.height)
        return false;
    const std::size_t samples = static_cast<std::size_t>(picture.width) * picture.height * 3;
    golden.rgb.assign(picture.rgb.begin(), picture.rgb.begin() + samples);
    return true;
}

std::string sizes(std::size_t actual, std::size_t golden)
{
    return "it is " + std::to_string(actual) + " bytes, its golden " + std::to_string(golden);
}

std::string colourAt(const FileBytes& rgb, std::size_t pixel)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb[pixel * 3], rgb[pixel * 3 + 1], rgb[pixel * 3 + 2]);
    return text;
}

// Where a BMP first differs from the one its golden makes: its size, a header byte, the first pixel in reading
// order, or a byte of row padding.
std::string firstDifference(const FileBytes& bmp, const GoldenPicture& golden, const FileBytes& expected)
{
    if (bmp.size() < golden.header.size())
        return sizes(bmp.size(), expected.size());
    for (std::size_t k = 0; k < golden.header.size(); ++k) {
        if (bmp[k] != golden.header[k]) {
            return "header byte " + std::to_string(k) + " is " + hexByte(bmp[k]) + ", golden "
                   + hexByte(golden.header[k]);
        }
    }
    if (bmp.size() != expected.size())
        return sizes(bmp.size(), expected.size());
    const FileBytes rgb = rgbOf(bmp, golden.layout);
    std::size_t first = 0, count = 0;
    for (std::size_t pixel = 0; pixel < rgb.size() / 3; ++pixel) {
        if (!std::equal(&rgb[pixel * 3], &rgb[pixel * 3] + 3, &golden.rgb[pixel * 3]) && count++ == 0)
            first = pixel;
    }
    if (count > 0) {
        return "first differing pixel (" + std::to_string(first % golden.layout.width) + ", "
               + std::to_string(first / golden.layout.width) + ") is " + colourAt(rgb, first) + ", golden "
               + colourAt(golden.rgb, first) + "; " + std::to_string(count) + " pixel(s) differ";
    }
    const std::size_t k = std::mismatch(bmp.begin(), bmp.end(), expected.begin()).first - bmp.begin();
    return "row padding byte " + std::to_string(k) + " is " + hexByte(bmp[k]) + ", golden " + hexByte(expected[k]);
}

// A file that is its golden: what an earlier run left in the build folder for a look is gone.
::testing::AssertionResult matches(const std::string& name)
{
    std::error_code error;
    std::filesystem::remove(lookPath(name), error);
    return ::testing::AssertionSuccess();
}

// A file that differs from its golden: the golden rewritten as `asGolden` when asked, else a failure that says
// where, with `asGolden` left in the build folder for a look.
::testing::AssertionResult differs(const std::string& name, const FileBytes& asGolden, const std::string& where)
{
    const std::string path = goldenPath(name);
    if (rewriting()) {
        writeFile(path, asGolden);
        std::cout << "Rewritten " << path << ": " << where << std::endl;
        return matches(name);
    }
    writeFile(lookPath(name), asGolden);
    return ::testing::AssertionFailure() << path << " differs: " << where << "; what the run wrote: " << lookPath(name);
}

// A BMP that differs from its golden picture, which a golden picture of it replaces when asked.
::testing::AssertionResult bmpDiffers(const std::string& name, const FileBytes& bmp, const std::string& where)
{
    const FileBytes picture = goldenPictureOf(bmp);
    if (picture.empty())
        return ::testing::AssertionFailure() << goldenPath(name) << " differs: " << where
                                             << "; what the run wrote is no BMP of 24 or 16 bits a pixel that a "
                                             << "golden picture could keep";
    return differs(name, picture, where);
}

}  // namespace

::testing::AssertionResult matchesGoldenBmp(const std::vector<unsigned char>& bmp, const std::string& name)
{
    const FileBytes png = readFileBytes(goldenPath(name));
    GoldenPicture golden;
    if (png.empty())
        return bmpDiffers(name, bmp, "it has no golden");
    if (!readGoldenPicture(png, golden))
        return bmpDiffers(name, bmp, "its golden is damaged");
    const FileBytes expected = bmpOf(golden.header, golden.layout, golden.rgb);
    if (bmp == expected)
        return matches(name);
    return bmpDiffers(name, bmp, firstDifference(bmp, golden, expected));
}

::testing::AssertionResult matchesGoldenBytes(const std::vector<unsigned char>& bytes, const std::string& name)
{
    if (!std::filesystem::exists(goldenPath(name)))
        return differs(name, bytes, "it has no golden");
    const FileBytes golden = readFileBytes(goldenPath(name));
    if (bytes == golden)
        return matches(name);
    const auto [at, goldenAt] = std::mismatch(bytes.begin(), bytes.end(), golden.begin(), golden.end());
    if (at == bytes.end() || goldenAt == golden.end())
        return differs(name, bytes, sizes(bytes.size(), golden.size()));
    const std::size_t k = at - bytes.begin();
    return differs(name, bytes, "byte " + std::to_string(k) + " is " + hexByte(*at) + ", golden " + hexByte(*goldenAt));
}

::testing::AssertionResult matchesGoldenFolder(const std::string& folder, const std::string& goldenFolder)
{
    std::set<std::string> written, kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".bmp")
            written.insert(entry.path().stem().string());
    }
    if (written.empty())
        return ::testing::AssertionFailure() << "the run wrote no BMP into " << folder;
    if (std::filesystem::is_directory(goldenPath(goldenFolder))) {
        for (const auto& entry : std::filesystem::directory_iterator(goldenPath(goldenFolder))) {
            if (entry.path().extension() == ".png")
                kept.insert(entry.path().stem().string());
        }
    }
    std::string failures;
    const auto fail = [&failures](const std::string& line) { failures += (failures.empty() ? "" : "\n") + line; };
    for (const std::string& stem : written) {
        ::testing::AssertionResult match =
            matchesGoldenBmp(readFileBytes(folder + "/" + stem + ".bmp"), goldenFolder + "/" + stem + ".png");
        if (!match)
            fail(match.message());
    }
    for (const std::string& stem : kept) {
        if (written.count(stem) != 0)
            continue;
        const std::string path = goldenPath(goldenFolder + "/" + stem + ".png");
        if (rewriting()) {
            std::filesystem::remove(path);
            std::cout << "Removed " << path << ": the run wrote no " << stem << ".bmp" << std::endl;
        } else {
            fail(path + ": the run wrote no " + stem + ".bmp");
        }
    }
    if (failures.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << failures;
}
