// A picture as its file holds it, whatever its kind, read a row at a time before it is reduced, packed and
// turned, so that no reader holds more of a large picture than it must.
#include "gfx/FilePicture.h"

#include <memory>

#include "gfx/BmpFile.h"
#include "gfx/BmpPicture.h"
#include "gfx/Reduce.h"
#include "platform/FileStream.h"
#include "platform/PngDecoder.h"

namespace {

ByteSource sourceOf(FileStream& s)
{
    // The lambda holds `s` by reference, so the source must not be used after the stream is gone.
    // Each call reads at most `capacity` bytes.
    return [&s](uint8_t* buffer, uint32_t capacity) { return readChunk(s, buffer, capacity); };
}

// A JPEG's sizes: the decoded ones come with its rows, the full ones with its chosen scale.
bool readJpegRows(FileStream& s, const JpegScale& jpegPercent, const FileRows& rows)
{
    FileSize size;
    JpegScale scale = [&](uint32_t width, uint32_t height) {
        // The file's full size is stored here, before `jpegPercent` chooses the scale or refuses
        // the picture.
        size.fullWidth = width;
        size.fullHeight = height;
        return jpegPercent(width, height);
    };
    uint32_t y = 0;
    RgbRows decoded = {
        [&](uint32_t width, uint32_t height) {
            // The decoded size joins the full size that the scale callback stored. It is set only
            // if `decodeJpeg` calls that callback first.
            size.width = width;
            size.height = height;
            return rows.start(size);
        },
        [&](const uint8_t* rgb) {
            // JPEG rows always arrive as 8-bit RGB, numbered from 0 in decode order.
            rows.row({y++, rgb, nullptr});
        },
    };
    // `s.bytesLeft` tells the decoder how much data follows, and `kMaxWholeBytes` caps a picture
    // that must be decoded whole.
    return decodeJpeg(sourceOf(s), s.bytesLeft, scale, kMaxWholeBytes, decoded);
}

bool readPngRows(FileStream& s, uint32_t maxSide, const FileRows& rows)
{
    uint32_t y = 0;
    RgbRows decoded = {
        [&](uint32_t width, uint32_t height) {
            // PNG rows are decoded at full size, so the full size repeats the row size.
            return rows.start({width, height, width, height});
        },
        [&](const uint8_t* rgb) {
            rows.row({y++, rgb, nullptr});
        },
    };
    return decodePng(sourceOf(s), maxSide, kMaxWholeBytes, decoded);
}

}  // namespace

bool readFileRows(const std::string& path, bool absolute, PictureKind kind, const ReadLimits& limits,
                  const FileRows& rows)
{
    FileStream s;
    if (!openRead(s, path, absolute))
        return false;
    switch (kind) {
    case PictureKind::Bmp:
        // Only the BMP reader gets the path, so that it can reopen the file and seek back to its
        // pixel data.
        return readBmpRows(s, path, absolute, limits.maxSide, rows);
    case PictureKind::Jpeg:
        return readJpegRows(s, limits.jpegPercent, rows);
    case PictureKind::Png:
        return readPngRows(s, limits.maxSide, rows);
    case PictureKind::Unknown:
        break;
    }
    return false;
}

bool readPictureHeader(const std::string& path, bool absolute, PictureKind kind, PictureHeader& header)
{
    FileStream s;
    if (!openRead(s, path, absolute))
        return false;
    switch (kind) {
    case PictureKind::Bmp: {
        BmpHeader bmp;
        // BMP rows are read one at a time, so no memory for a whole picture is reported.
        header.wholeBytes = 0;
        return readBmpHeader(s, bmp) && bmp.typeBM && bmpPictureSize(bmp, header.width, header.height);
    }
    case PictureKind::Jpeg:
        return readJpegHeader(sourceOf(s), s.bytesLeft, header);
    case PictureKind::Png:
        return readPngHeader(sourceOf(s), header);
    case PictureKind::Unknown:
        break;
    }
    return false;
}

FileRows keptRows(const SizeFor& sizeFor, const std::function<void(const FileRow& row)>& keep)
{
    struct Reducing {
        bool reduce = false;
        RowReduction reduction;
        std::vector<uint8_t> widened;
    };
    // Both callbacks and every copy of the returned `FileRows` share this state through one
    // pointer, so the reduce flag and scratch set by `start` reach `row`.
    auto reducing = std::make_shared<Reducing>();
    return {
        [reducing, sizeFor](const FileSize& file) {
            uint32_t width = 0;
            uint32_t height = 0;
            if (!sizeFor(file, width, height))
                return false;
            // Reduction runs only on a change of size. For example, a 1000x800 file kept at
            // 500x400 is averaged down, while 1000x800 kept as is passes through.
            reducing->reduce = width != file.width || height != file.height;
            if (reducing->reduce)
                startRowReduction(reducing->reduction, file.width, file.height, width, height);
            return true;
        },
        [reducing, keep](const FileRow& row) {
            if (!reducing->reduce) {
                // Unreduced rows go on untouched, so 16-bit BMP rows still reach `keep` as
                // `rgb565`.
                keep(row);
                return;
            }
            RowReduction& reduction = reducing->reduction;
            // A 16-bit row is widened into the shared `widened` vector, which is reused for every
            // row. `reduceRow` then reports each finished output row with its own `y`.
            reduceRow(reduction, row.y, rgbOf(row, reduction.sourceWidth, reducing->widened),
                      [&keep](uint32_t y, const uint8_t* rgb) {
                          keep({y, rgb, nullptr});
                      });
        },
    };
}

void widenRgb565(const Rgb565* pixels, uint32_t count, uint8_t* rgb)
{
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t red = pixels[i] >> 11;
        uint32_t green = pixels[i] >> 5 & 0x3F;
        uint32_t blue = pixels[i] & 0x1F;
        // With red 31, 248 | 7 gives 255. With red 16, 128 | 4 gives 132. Green 63 gives 252 | 3 =
        // 255.
        rgb[i * 3] = static_cast<uint8_t>(red << 3 | red >> 2);
        rgb[i * 3 + 1] = static_cast<uint8_t>(green << 2 | green >> 4);
        rgb[i * 3 + 2] = static_cast<uint8_t>(blue << 3 | blue >> 2);
    }
}

const uint8_t* rgbOf(const FileRow& row, uint32_t width, std::vector<uint8_t>& scratch)
{
    // An 8-bit row is returned as it is, with no copy, and `scratch` stays untouched.
    if (row.rgb != nullptr)
        return row.rgb;
    // The `size_t` product avoids 32-bit overflow. The returned pointer stays valid only until
    // `scratch` is next resized.
    scratch.resize(static_cast<std::size_t>(width) * 3);
    widenRgb565(row.rgb565, width, scratch.data());
    return scratch.data();
}
