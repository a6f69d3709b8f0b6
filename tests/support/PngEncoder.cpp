// PNG encoding of packed sample rows, for making picture files (the tests' fixtures among them).
#include "support/PngEncoder.h"

#include <algorithm>

#include <png.h>

namespace {

// Error handler given to libpng: png_longjmp returns control to the setjmp in runEncoder, which
// then returns false, so any libpng error ends as an empty result from encodePngRows.
[[noreturn]] void jumpBack(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// Warnings are dropped and encoding goes on; they never change the returned bytes.
void ignoreWarning(png_structp, png_const_charp) {}

// Output callback: the io pointer is the vector that encodePngRows passed to png_set_write_fn, and
// chunks arrive in file order, so appending each one builds the whole file in memory.
void writeBytes(png_structp png, png_bytep data, std::size_t length)
{
    auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + length);
}

// Nothing to flush, since every byte is already in the vector.
void flushBytes(png_structp) {}

// Samples per pixel and the matching libpng colour type, used both for the header and for
// pngRowBytes.
struct ColourLayout {
    int channels;
    int type;
};

ColourLayout layoutOf(PngColour colour)
{
    switch (colour) {
    case PngColour::Grey:
        return {1, PNG_COLOR_TYPE_GRAY};
    case PngColour::Rgb:
        return {3, PNG_COLOR_TYPE_RGB};
    case PngColour::Palette:
        return {1, PNG_COLOR_TYPE_PALETTE};
    case PngColour::GreyAlpha:
        return {2, PNG_COLOR_TYPE_GRAY_ALPHA};
    case PngColour::RgbAlpha:
        return {4, PNG_COLOR_TYPE_RGB_ALPHA};
    }
    // A value outside the enum is treated as RGB, three channels.
    return {3, PNG_COLOR_TYPE_RGB};
}

// Holds only plain locals: libpng's errors longjmp back into it.
bool runEncoder(png_structp png, png_infop info, uint32_t width, uint32_t height, const PngFormat& format,
                const png_color* palette, const PngRowSource& rowAt, uint8_t* row)
{
    // Every libpng call that can fail must come after this point, because a longjmp from jumpBack
    // lands here with a nonzero value.
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    // libpng checks the depth against the colour type here; a pair it rejects, such as a 16-bit
    // palette, is raised as an error and comes back through the setjmp as false.
    png_set_IHDR(png, info, width, height, format.bitDepth, layoutOf(format.colour).type,
                 format.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Only whole triples count, matching the vector encodePngRows built: 7 palette bytes give 2
    // entries.
    if (format.colour == PngColour::Palette)
        png_set_PLTE(png, info, palette, static_cast<int>(format.palette.size() / 3));
    // The tRNS colour is null, so only the alpha list is stored, one value per leading palette
    // entry.
    if (!format.transparency.empty())
        png_set_tRNS(png, info, format.transparency.data(), static_cast<int>(format.transparency.size()), nullptr);
    png_write_info(png, info);
    // This is 7 for Adam7 and 1 otherwise. Each pass asks for every full row again, and libpng
    // picks out that pass's pixels, so rowAt runs height × passes times.
    int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (uint32_t y = 0; y < height; ++y) {
            // The same buffer is reused for every row; rowAt must fill all pngRowBytes bytes of
            // it.
            rowAt(y, row);
            png_write_row(png, row);
        }
    }
    // Writes the closing chunks; bytes is complete only after this.
    png_write_end(png, info);
    return true;
}

}  // namespace

std::size_t pngRowBytes(uint32_t width, const PngFormat& format)
{
    // The product is taken in size_t so a wide row cannot wrap. Grey 1-bit with width 5 gives 5
    // bits, so 1 byte; RGB 16-bit with width 3 gives 144 bits, so 18 bytes.
    std::size_t bits = static_cast<std::size_t>(width) * layoutOf(format.colour).channels * format.bitDepth;
    return (bits + 7) / 8;
}

std::vector<uint8_t> encodePng(const uint8_t* rows, uint32_t width, uint32_t height, const PngFormat& format)
{
    // Rows sit back to back with no padding, each exactly one row's bytes.
    const std::size_t stride = pngRowBytes(width, format);
    return encodePngRows(width, height, format,
                         [rows, stride](uint32_t y, uint8_t* row) { std::copy_n(rows + stride * y, stride, row); });
}

std::vector<uint8_t> encodePngRows(uint32_t width, uint32_t height, const PngFormat& format, const PngRowSource& rowAt)
{
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> row(pngRowBytes(width, format));
    std::vector<png_color> palette;
    // The i + 2 bound drops a trailing partial triple instead of reading past the end.
    for (std::size_t i = 0; i + 2 < format.palette.size(); i += 3)
        palette.push_back({format.palette[i], format.palette[i + 1], format.palette[i + 2]});
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, jumpBack, ignoreWarning);
    // When the write struct cannot be created, the empty vector is returned at once.
    if (png == nullptr)
        return bytes;
    png_infop info = png_create_info_struct(png);
    bool encoded = false;
    // When the info struct is missing, encoded stays false, so the result is empty.
    if (info != nullptr) {
        // bytes outlives png, since png is destroyed below before bytes is returned.
        png_set_write_fn(png, &bytes, writeBytes, flushBytes);
        encoded = runEncoder(png, info, width, height, format, palette.data(), rowAt, row.data());
    }
    png_destroy_write_struct(&png, &info);
    // Output written before an error is thrown away, so callers only ever see a whole file or
    // nothing.
    if (!encoded)
        bytes.clear();
    return bytes;
}
