// PNG decoding for the picture loader: the file's bytes in, top-down 8-bit RGB rows out, one at a time.
#include "platform/PngDecoder.h"

#include <algorithm>
#include <climits>
#include <memory>

#include <png.h>

namespace {

// Chunks of words and metadata the picture does not need; some are compressed, and a few bytes of one could
// make libpng reserve tens of megabytes to unpack them.
constexpr png_byte kIgnoredChunks[] = {
    'i', 'C', 'C', 'P', '\0', 'i', 'T', 'X', 't', '\0', 't', 'E', 'X', 't', '\0',
    'z', 'T', 'X', 't', '\0', 'e', 'X', 'I', 'f', '\0', 's', 'P', 'L', 'T', '\0',
};

// libpng's errors jump back to the decoder's caller, silently; its warnings are about data the game does
// not use (colour profiles, text) and are dropped.
[[noreturn]] void jumpBack(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// The end of the file before the end of the picture is a truncated file.
void readBytes(png_structp png, png_bytep data, std::size_t length)
{
    const auto* source = static_cast<const ByteSource*>(png_get_io_ptr(png));
    while (length > 0) {
        uint32_t n = (*source)(data, static_cast<uint32_t>(std::min<std::size_t>(length, UINT32_MAX)));
        if (n == 0)
            png_error(png, "file ends inside the picture");
        data += n;
        length -= n;
    }
}

// Whether the picture has any transparency: an alpha channel, or transparent colours (tRNS).
bool hasAlpha(png_structp png, png_infop info)
{
    return (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
}

uint32_t bytesPerPixel(png_structp png, png_infop info)
{
    return hasAlpha(png, info) ? 4 : 3;
}

// Every kind of pixel is brought to 8-bit red, green, blue, and alpha when the picture has any.
void expandToRgb(png_structp png)
{
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
}

// Alpha composited on black, in place: pixel i's three bytes go where its four began, never past them. An
// opaque picture's pixels would stay as they are, so it is read without alpha instead.
void compositeOnBlack(uint8_t* pixels, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const uint8_t* in = pixels + i * 4;
        uint32_t alpha = in[3];
        uint32_t red = in[0], green = in[1], blue = in[2];
        uint8_t* out = pixels + i * 3;
        out[0] = static_cast<uint8_t>((red * alpha + 127) / 255);
        out[1] = static_cast<uint8_t>((green * alpha + 127) / 255);
        out[2] = static_cast<uint8_t>((blue * alpha + 127) / 255);
    }
}

// An interlaced picture's rows are filled in over seven passes, so it is held whole until the last one.
uint64_t wholeBytesOf(png_structp png, png_infop info)
{
    if (png_get_interlace_type(png, info) == PNG_INTERLACE_NONE)
        return 0;
    return static_cast<uint64_t>(png_get_image_width(png, info)) * png_get_image_height(png, info)
           * bytesPerPixel(png, info);
}

// Holds only plain locals: libpng's errors longjmp back into it. `pixels`, the caller's, holds one row, or the
// whole of an interlaced picture.
bool runDecoder(png_structp png, png_infop info, uint32_t maxSide, uint64_t maxWholeBytes, const RgbRows& rows,
                std::unique_ptr<uint8_t[]>& pixels)
{
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    png_read_info(png, info);
    uint32_t width = png_get_image_width(png, info);
    uint32_t height = png_get_image_height(png, info);
    uint64_t wholeBytes = wholeBytesOf(png, info);
    if (width > maxSide || height > maxSide || wholeBytes > maxWholeBytes)
        return false;
    const bool alpha = hasAlpha(png, info);
    expandToRgb(png);
    int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    std::size_t stride = static_cast<std::size_t>(width) * (alpha ? 4 : 3);
    if (png_get_rowbytes(png, info) != stride || !rows.start(width, height))
        return false;
    auto deliver = [&](uint8_t* row) {
        if (alpha)
            compositeOnBlack(row, width);
        rows.row(row);
    };
    if (wholeBytes == 0) {
        pixels = std::make_unique_for_overwrite<uint8_t[]>(stride);
        for (uint32_t y = 0; y < height; ++y) {
            png_read_row(png, pixels.get(), nullptr);
            deliver(pixels.get());
        }
        png_read_end(png, nullptr);
        return true;
    }
    // Zeroed: the passes fill in the rows a few pixels at a time.
    pixels = std::make_unique<uint8_t[]>(wholeBytes);
    for (int pass = 0; pass < passes; ++pass)
        for (uint32_t y = 0; y < height; ++y)
            png_read_row(png, pixels.get() + stride * y, nullptr);
    png_read_end(png, nullptr);
    for (uint32_t y = 0; y < height; ++y)
        deliver(pixels.get() + stride * y);
    return true;
}

// Holds only plain locals: libpng's errors longjmp back into it.
bool runHeader(png_structp png, png_infop info, PictureHeader& header)
{
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    png_read_info(png, info);
    header.width = png_get_image_width(png, info);
    header.height = png_get_image_height(png, info);
    header.wholeBytes = wholeBytesOf(png, info);
    return true;
}

// Runs `run` on a reader taking its bytes from `source`, and destroys it afterwards.
template <typename Run>
bool withReader(const ByteSource& source, Run run)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, jumpBack, ignoreWarning);
    if (png == nullptr)
        return false;
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kIgnoredChunks, 6);
    png_infop info = png_create_info_struct(png);
    bool done = false;
    if (info != nullptr) {
        png_set_read_fn(png, const_cast<ByteSource*>(&source), readBytes);
        done = run(png, info);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return done;
}

}  // namespace

bool decodePng(const ByteSource& source, uint32_t maxSide, uint64_t maxWholeBytes, const RgbRows& rows)
{
    std::unique_ptr<uint8_t[]> pixels;
    return withReader(source, [&](png_structp png, png_infop info) {
        return runDecoder(png, info, maxSide, maxWholeBytes, rows, pixels);
    });
}

bool readPngHeader(const ByteSource& source, PictureHeader& header)
{
    return withReader(source, [&](png_structp png, png_infop info) { return runHeader(png, info, header); });
}
