// Decoded pictures kept whole, for tests that look at their pixels: the decoders' rows gathered in one buffer.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/DecodedPicture.h"
#include "platform/JpegDecoder.h"
#include "platform/PngDecoder.h"

struct RgbPicture {
    std::vector<uint8_t> rgb;  // width * height pixels of red, green, blue; row 0 is the top row
    uint32_t width = 0;
    uint32_t height = 0;
};

// Gathers the decoded rows into `picture`.
inline RgbRows gatherRows(RgbPicture& picture)
{
    return {
        [&picture](uint32_t width, uint32_t height) {
            picture.width = width;
            picture.height = height;
            picture.rgb.reserve(static_cast<std::size_t>(width) * height * 3);
            return true;
        },
        [&picture](const uint8_t* rgb) { picture.rgb.insert(picture.rgb.end(), rgb, rgb + picture.width * 3); },
    };
}

// Both leave the picture empty when the decoder fails; neither limits what is held whole.
inline bool decodeWholePng(const ByteSource& source, uint32_t maxSide, RgbPicture& picture)
{
    const bool decoded = decodePng(source, maxSide, std::numeric_limits<uint64_t>::max(), gatherRows(picture));
    if (!decoded)
        picture = RgbPicture();
    return decoded;
}

inline bool decodeWholeJpeg(const ByteSource& source, uint32_t sourceBytes, const JpegScale& scale, RgbPicture& picture)
{
    const bool decoded =
        decodeJpeg(source, sourceBytes, scale, std::numeric_limits<uint64_t>::max(), gatherRows(picture));
    if (!decoded)
        picture = RgbPicture();
    return decoded;
}
