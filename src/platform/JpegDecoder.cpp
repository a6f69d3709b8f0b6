// JPEG decoding for the picture loader: the file's bytes in, top-down 8-bit RGB rows out.
#include "platform/JpegDecoder.h"

#include <jerror.h>

#include "platform/JpegError.h"

namespace {

struct SourceManager {
    jpeg_source_mgr base;  // first, so libjpeg's pointer to it is a pointer to the whole
    const ByteSource* read;
    JOCTET buffer[4096];
};

void startSource(j_decompress_ptr) {}

// The end of the file before the end of the picture is a truncated file, never padded out.
boolean fillSource(j_decompress_ptr cinfo)
{
    auto* source = reinterpret_cast<SourceManager*>(cinfo->src);
    uint32_t n = (*source->read)(source->buffer, sizeof source->buffer);
    if (n == 0)
        ERREXIT(cinfo, JERR_INPUT_EOF);
    source->base.next_input_byte = source->buffer;
    source->base.bytes_in_buffer = n;
    return TRUE;
}

void skipSource(j_decompress_ptr cinfo, long count)
{
    jpeg_source_mgr* source = cinfo->src;
    if (count <= 0)
        return;
    while (count > static_cast<long>(source->bytes_in_buffer)) {
        count -= static_cast<long>(source->bytes_in_buffer);
        fillSource(cinfo);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= static_cast<std::size_t>(count);
}

void endSource(j_decompress_ptr) {}

// A whole picture spends at least one bit on every 8x8 block of its full-resolution channel (the block's
// first DC code), so a file of n bytes holds at most n * 512 pixels. A header claiming more is refused
// before any memory is taken for it: decoding takes several bytes per claimed pixel, and a small damaged
// file must not make the game take hundreds of megabytes.
constexpr uint64_t kMaxPixelsPerByte = 512;

// Called after the error jump is set: a damaged header jumps back from here.
bool readHeader(jpeg_decompress_struct& cinfo, SourceManager& source, uint32_t sourceBytes)
{
    jpeg_create_decompress(&cinfo);
    cinfo.src = &source.base;
    jpeg_read_header(&cinfo, TRUE);
    uint64_t pixels = static_cast<uint64_t>(cinfo.image_width) * cinfo.image_height;
    return pixels <= sourceBytes * kMaxPixelsPerByte;
}

// libjpeg-turbo's conversion: Adobe's CMYK is stored inverted (255 is no ink), and each colour is its
// inverted ink times the inverted black. Files without Adobe's marker store the ink itself.
void cmykToRgb(const uint8_t* cmyk, uint8_t* rgb, uint32_t width, bool inverted)
{
    uint32_t flip = inverted ? 0 : 255;
    for (uint32_t x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
        uint32_t k = cmyk[3] ^ flip;
        for (int c = 0; c < 3; ++c)
            rgb[c] = static_cast<uint8_t>(((cmyk[c] ^ flip) * k + 127) / 255);
    }
}

// Holds only plain locals: libjpeg's errors longjmp back into it.
bool runDecoder(jpeg_decompress_struct& cinfo, JpegErrorManager& errors, SourceManager& source, uint32_t sourceBytes,
                const JpegScale& scale, RgbPicture& out)
{
    if (setjmp(errors.jump) != 0)
        return false;
    if (!readHeader(cinfo, source, sourceBytes))
        return false;
    uint32_t percent = scale(cinfo.image_width, cinfo.image_height);
    if (percent == 0 || percent > 100)
        return false;
    bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    cinfo.scale_num = (percent * 8 + 99) / 100;
    cinfo.scale_denom = 8;
    jpeg_start_decompress(&cinfo);
    out.width = cinfo.output_width;
    out.height = cinfo.output_height;
    std::size_t stride = static_cast<std::size_t>(out.width) * 3;
    out.rgb = std::make_unique_for_overwrite<uint8_t[]>(stride * out.height);
    // Taken from libjpeg's pool, which goes with the decoder whichever way it ends.
    JSAMPARRAY cmykRow =
        cmyk ? (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, out.width * 4, 1)
             : nullptr;
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.rgb.get() + stride * cinfo.output_scanline;
        if (cmyk) {
            jpeg_read_scanlines(&cinfo, cmykRow, 1);
            cmykToRgb(cmykRow[0], row, out.width, cinfo.saw_Adobe_marker);
        } else {
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}

// Holds only plain locals: libjpeg's errors longjmp back into it.
bool runSize(jpeg_decompress_struct& cinfo, JpegErrorManager& errors, SourceManager& source, uint32_t sourceBytes,
             uint32_t& width, uint32_t& height)
{
    if (setjmp(errors.jump) != 0)
        return false;
    if (!readHeader(cinfo, source, sourceBytes))
        return false;
    width = cinfo.image_width;
    height = cinfo.image_height;
    return true;
}

// Runs `run` on a decompressor reading from `source`, and destroys it afterwards.
template <typename Run>
bool withDecompressor(const ByteSource& source, Run run)
{
    jpeg_decompress_struct cinfo{};
    JpegErrorManager errors;
    cinfo.err = installJpegErrors(errors);
    SourceManager bytes{};
    bytes.base.init_source = startSource;
    bytes.base.fill_input_buffer = fillSource;
    bytes.base.skip_input_data = skipSource;
    bytes.base.resync_to_restart = jpeg_resync_to_restart;
    bytes.base.term_source = endSource;
    bytes.read = &source;
    bool done = run(cinfo, errors, bytes);
    jpeg_destroy_decompress(&cinfo);
    return done;
}

}  // namespace

bool decodeJpeg(const ByteSource& source, uint32_t sourceBytes, const JpegScale& scale, RgbPicture& out)
{
    bool decoded =
        withDecompressor(source, [&](jpeg_decompress_struct& cinfo, JpegErrorManager& errors, SourceManager& bytes) {
            return runDecoder(cinfo, errors, bytes, sourceBytes, scale, out);
        });
    if (!decoded)
        out = RgbPicture();
    return decoded;
}

bool readJpegSize(const ByteSource& source, uint32_t sourceBytes, uint32_t& width, uint32_t& height)
{
    return withDecompressor(source, [&](jpeg_decompress_struct& cinfo, JpegErrorManager& errors, SourceManager& bytes) {
        return runSize(cinfo, errors, bytes, sourceBytes, width, height);
    });
}
