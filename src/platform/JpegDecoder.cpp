// JPEG decoding for the picture loader: the file's bytes in, top-down 8-bit RGB rows out.
#include "platform/JpegDecoder.h"

#include <jerror.h>

#include "platform/JpegError.h"

namespace {

struct ByteSource {
    jpeg_source_mgr base;  // first, so libjpeg's pointer to it is a pointer to the whole
    const JpegSource* read;
    JOCTET buffer[4096];
};

void startSource(j_decompress_ptr) {}

// The end of the file before the end of the picture is a truncated file, never padded out.
boolean fillSource(j_decompress_ptr cinfo)
{
    auto* source = reinterpret_cast<ByteSource*>(cinfo->src);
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

// Holds only plain locals: libjpeg's errors longjmp back into it.
bool runDecoder(jpeg_decompress_struct& cinfo, JpegErrorManager& errors, ByteSource& source, uint32_t sourceBytes,
                const JpegScale& scale, JpegPicture& out)
{
    if (setjmp(errors.jump) != 0)
        return false;
    jpeg_create_decompress(&cinfo);
    cinfo.src = &source.base;
    jpeg_read_header(&cinfo, TRUE);
    uint64_t pixels = static_cast<uint64_t>(cinfo.image_width) * cinfo.image_height;
    if (pixels > sourceBytes * kMaxPixelsPerByte)
        return false;
    uint32_t percent = scale(cinfo.image_width, cinfo.image_height);
    if (percent == 0 || percent > 100)
        return false;
    cinfo.out_color_space = JCS_RGB;
    cinfo.scale_num = (percent * 8 + 99) / 100;
    cinfo.scale_denom = 8;
    jpeg_start_decompress(&cinfo);
    out.width = cinfo.output_width;
    out.height = cinfo.output_height;
    std::size_t stride = static_cast<std::size_t>(out.width) * 3;
    out.rgb = std::make_unique_for_overwrite<uint8_t[]>(stride * out.height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.rgb.get() + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}

}  // namespace

bool decodeJpeg(const JpegSource& source, uint32_t sourceBytes, const JpegScale& scale, JpegPicture& out)
{
    jpeg_decompress_struct cinfo{};
    JpegErrorManager errors;
    cinfo.err = installJpegErrors(errors);
    ByteSource bytes{};
    bytes.base.init_source = startSource;
    bytes.base.fill_input_buffer = fillSource;
    bytes.base.skip_input_data = skipSource;
    bytes.base.resync_to_restart = jpeg_resync_to_restart;
    bytes.base.term_source = endSource;
    bytes.read = &source;
    bool decoded = runDecoder(cinfo, errors, bytes, sourceBytes, scale, out);
    jpeg_destroy_decompress(&cinfo);
    if (!decoded)
        out = JpegPicture();
    return decoded;
}
