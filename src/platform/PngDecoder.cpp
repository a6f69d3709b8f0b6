// PNG decoding for the picture loader: the file's bytes in, top-down 8-bit RGB rows out.
#include "platform/PngDecoder.h"

#include <algorithm>
#include <climits>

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

// Every kind of pixel is brought to 8-bit red, green, blue and alpha.
void expandToRgba(png_structp png)
{
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
}

// Alpha composited on black, in place: pixel i's three bytes go where its four began, never past them.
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

// Holds only plain locals: libpng's errors longjmp back into it. Without `out`, every row goes into
// `scratch`, one row long, and nothing is kept.
bool runDecoder(png_structp png, png_infop info, uint32_t maxSide, RgbPicture* out, uint8_t* scratch)
{
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    png_read_info(png, info);
    uint32_t width = png_get_image_width(png, info);
    uint32_t height = png_get_image_height(png, info);
    if (width > maxSide || height > maxSide)
        return false;
    expandToRgba(png);
    int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    std::size_t stride = static_cast<std::size_t>(width) * 4;
    if (png_get_rowbytes(png, info) != stride)
        return false;
    uint8_t* rows = scratch;
    std::size_t rowStep = 0;
    if (out != nullptr) {
        // Zeroed: an interlaced picture's rows are filled in over several passes.
        out->rgb = std::make_unique<uint8_t[]>(stride * height);
        rows = out->rgb.get();
        rowStep = stride;
    }
    for (int pass = 0; pass < passes; ++pass)
        for (uint32_t y = 0; y < height; ++y)
            png_read_row(png, rows + rowStep * y, nullptr);
    png_read_end(png, nullptr);
    if (out != nullptr) {
        compositeOnBlack(out->rgb.get(), static_cast<std::size_t>(width) * height);
        out->width = width;
        out->height = height;
    }
    return true;
}

// Holds only plain locals: libpng's errors longjmp back into it.
bool runSize(png_structp png, png_infop info, uint32_t& width, uint32_t& height)
{
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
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

bool decodePng(const ByteSource& source, uint32_t maxSide, RgbPicture& out)
{
    bool decoded = withReader(
        source, [&](png_structp png, png_infop info) { return runDecoder(png, info, maxSide, &out, nullptr); });
    if (!decoded)
        out = RgbPicture();
    return decoded;
}

bool readPngSize(const ByteSource& source, uint32_t& width, uint32_t& height)
{
    return withReader(source, [&](png_structp png, png_infop info) { return runSize(png, info, width, height); });
}

bool checkPngData(const ByteSource& source, uint32_t maxSide)
{
    auto scratch = std::make_unique<uint8_t[]>(static_cast<std::size_t>(maxSide) * 4);
    return withReader(source, [&](png_structp png, png_infop info) {
        return runDecoder(png, info, maxSide, nullptr, scratch.get());
    });
}
