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

uint64_t roundUp(uint64_t value, uint64_t step)
{
    return (value + step - 1) / step * step;
}

// A picture stored in several scans (progressive, or one scan per colour) is decoded from every coefficient
// of the whole picture at once, held as libjpeg holds them: 64 of 2 bytes for each 8 x 8 block of every
// component, at whatever scale it is decoded.
uint64_t wholeBytesOf(jpeg_decompress_struct& cinfo)
{
    if (!jpeg_has_multiple_scans(&cinfo))
        return 0;
    uint64_t bytes = 0;
    for (int c = 0; c < cinfo.num_components; ++c) {
        const jpeg_component_info& component = cinfo.comp_info[c];
        bytes += roundUp(component.width_in_blocks, static_cast<uint64_t>(component.h_samp_factor))
                 * roundUp(component.height_in_blocks, static_cast<uint64_t>(component.v_samp_factor)) * sizeof(JBLOCK);
    }
    return bytes;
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
                const JpegScale& scale, uint64_t maxWholeBytes, const RgbRows& rows)
{
    if (setjmp(errors.jump) != 0)
        return false;
    if (!readHeader(cinfo, source, sourceBytes) || wholeBytesOf(cinfo) > maxWholeBytes)
        return false;
    uint32_t percent = scale(cinfo.image_width, cinfo.image_height);
    if (percent == 0 || percent > 100)
        return false;
    bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    cinfo.scale_num = (percent * 8 + 99) / 100;
    cinfo.scale_denom = 8;
    jpeg_start_decompress(&cinfo);
    if (!rows.start(cinfo.output_width, cinfo.output_height))
        return false;
    // Taken from libjpeg's pool, which goes with the decoder whichever way it ends.
    auto* pool = reinterpret_cast<j_common_ptr>(&cinfo);
    JSAMPARRAY rgbRow = (*cinfo.mem->alloc_sarray)(pool, JPOOL_IMAGE, cinfo.output_width * 3, 1);
    JSAMPARRAY cmykRow = cmyk ? (*cinfo.mem->alloc_sarray)(pool, JPOOL_IMAGE, cinfo.output_width * 4, 1) : nullptr;
    while (cinfo.output_scanline < cinfo.output_height) {
        if (cmyk) {
            jpeg_read_scanlines(&cinfo, cmykRow, 1);
            cmykToRgb(cmykRow[0], rgbRow[0], cinfo.output_width, cinfo.saw_Adobe_marker);
        } else {
            jpeg_read_scanlines(&cinfo, rgbRow, 1);
        }
        rows.row(rgbRow[0]);
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}

// Holds only plain locals: libjpeg's errors longjmp back into it.
bool runHeader(jpeg_decompress_struct& cinfo, JpegErrorManager& errors, SourceManager& source, uint32_t sourceBytes,
               PictureHeader& header)
{
    if (setjmp(errors.jump) != 0)
        return false;
    if (!readHeader(cinfo, source, sourceBytes))
        return false;
    header.width = cinfo.image_width;
    header.height = cinfo.image_height;
    header.wholeBytes = wholeBytesOf(cinfo);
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

bool decodeJpeg(const ByteSource& source, uint32_t sourceBytes, const JpegScale& scale, uint64_t maxWholeBytes,
                const RgbRows& rows)
{
    return withDecompressor(source, [&](jpeg_decompress_struct& cinfo, JpegErrorManager& errors, SourceManager& bytes) {
        return runDecoder(cinfo, errors, bytes, sourceBytes, scale, maxWholeBytes, rows);
    });
}

bool readJpegHeader(const ByteSource& source, uint32_t sourceBytes, PictureHeader& header)
{
    return withDecompressor(source, [&](jpeg_decompress_struct& cinfo, JpegErrorManager& errors, SourceManager& bytes) {
        return runHeader(cinfo, errors, bytes, sourceBytes, header);
    });
}
