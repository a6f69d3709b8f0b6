// JPEG encoding of 8-bit pixels, for making picture files (the tests' fixtures among them).
#include "support/JpegEncoder.h"

#include <algorithm>

#include "platform/JpegError.h"

namespace {

// Collects the encoder's output into the caller's vector through a fixed 4096-byte buffer that
// libjpeg fills and the three callbacks below drain.
struct ByteSink {
    jpeg_destination_mgr base;  // first, so libjpeg's pointer to it is a pointer to the whole
    std::vector<uint8_t>* bytes;
    JOCTET buffer[4096];
};

// Points libjpeg at the start of the buffer with all of it free; libjpeg calls this once at start,
// and flushSink calls it again after each drain.
void startSink(j_compress_ptr cinfo)
{
    auto* sink = reinterpret_cast<ByteSink*>(cinfo->dest);
    sink->base.next_output_byte = sink->buffer;
    sink->base.free_in_buffer = sizeof sink->buffer;
}

// libjpeg calls this only when the buffer is full, so the whole buffer is appended whatever
// free_in_buffer says; returning TRUE means the space is ready again and the encoder never
// suspends.
boolean flushSink(j_compress_ptr cinfo)
{
    auto* sink = reinterpret_cast<ByteSink*>(cinfo->dest);
    sink->bytes->insert(sink->bytes->end(), sink->buffer, sink->buffer + sizeof sink->buffer);
    startSink(cinfo);
    return TRUE;
}

// Appends only the filled part of the last buffer: with 1000 bytes still free, 3096 are added.
void endSink(j_compress_ptr cinfo)
{
    auto* sink = reinterpret_cast<ByteSink*>(cinfo->dest);
    std::size_t used = sizeof sink->buffer - sink->base.free_in_buffer;
    sink->bytes->insert(sink->bytes->end(), sink->buffer, sink->buffer + used);
}

struct ColourLayout {
    int components;
    J_COLOR_SPACE space;
};

// Cmyk and Ycck both take four CMYK input bytes per pixel; they differ only in the stored colour
// space, which runEncoder sets.
ColourLayout layoutOf(JpegColour colour)
{
    switch (colour) {
    case JpegColour::Grey:
        return {1, JCS_GRAYSCALE};
    case JpegColour::Rgb:
        return {3, JCS_RGB};
    case JpegColour::Cmyk:
    case JpegColour::Ycck:
        return {4, JCS_CMYK};
    }
    return {3, JCS_RGB};
}

// Holds only plain locals: libjpeg's errors longjmp back into it.
bool runEncoder(jpeg_compress_struct& cinfo, JpegErrorManager& errors, ByteSink& sink, uint32_t width, uint32_t height,
                JpegColour colour, int quality, bool progressive, const JpegRowSource& rowAt)
{
    // A libjpeg error longjmps here with a nonzero value, so the run reports failure and the
    // caller still destroys the encoder.
    if (setjmp(errors.jump) != 0)
        return false;
    jpeg_create_compress(&cinfo);
    // Set after jpeg_create_compress, which clears the struct apart from its error manager.
    cinfo.dest = &sink.base;
    ColourLayout layout = layoutOf(colour);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = layout.components;
    cinfo.in_color_space = layout.space;
    // The defaults are chosen from the input colour space, so they must come after it is set, and
    // before the YCCK override.
    jpeg_set_defaults(&cinfo);
    if (colour == JpegColour::Ycck)
        jpeg_set_colorspace(&cinfo, JCS_YCCK);
    // TRUE keeps the quantisation tables within baseline's 8-bit limit.
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    // Taken from libjpeg's pool, which goes with the encoder whichever way it ends.
    JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                width * static_cast<uint32_t>(layout.components), 1);
    // jpeg_write_scanlines advances next_scanline, so each pass asks rowAt for exactly one row.
    while (cinfo.next_scanline < cinfo.image_height) {
        rowAt(cinfo.next_scanline, row[0]);
        jpeg_write_scanlines(&cinfo, row, 1);
    }
    jpeg_finish_compress(&cinfo);
    return true;
}

}  // namespace

std::vector<uint8_t> encodeJpeg(const uint8_t* pixels, uint32_t width, uint32_t height, JpegColour colour, int quality,
                                bool progressive)
{
    // One packed row's bytes: a 16-pixel-wide CMYK picture gives 64.
    const std::size_t stride = static_cast<std::size_t>(width) * layoutOf(colour).components;
    return encodeJpegRows(width, height, colour, quality, progressive, [pixels, stride](uint32_t y, uint8_t* row) {
        std::copy_n(pixels + stride * y, stride, row);
    });
}

std::vector<uint8_t> encodeJpegRows(uint32_t width, uint32_t height, JpegColour colour, int quality, bool progressive,
                                    const JpegRowSource& rowAt)
{
    std::vector<uint8_t> bytes;
    jpeg_compress_struct cinfo{};
    JpegErrorManager errors;
    cinfo.err = installJpegErrors(errors);
    ByteSink sink{};
    sink.base.init_destination = startSink;
    sink.base.empty_output_buffer = flushSink;
    sink.base.term_destination = endSink;
    sink.bytes = &bytes;
    bool encoded = runEncoder(cinfo, errors, sink, width, height, colour, quality, progressive, rowAt);
    // Runs on success and failure alike, freeing libjpeg's pools along with the row taken from
    // them.
    jpeg_destroy_compress(&cinfo);
    // Output from a run cut short is dropped, so a failure always gives an empty result.
    if (!encoded)
        bytes.clear();
    return bytes;
}
