// JPEG decoding for the picture loader: the file's bytes in, top-down 8-bit RGB rows out, one at a time.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/DecodedPicture.h"

// Given the picture's full width and height, the percent (1..100) it is wanted at; 0 refuses the picture.
using JpegScale = std::function<uint32_t(uint32_t width, uint32_t height)>;

// Decodes at the smallest of the decoder's eighths (1/8 .. 8/8) that is not below the wanted percent, so
// the picture is at least the wanted percent of its full size. `sourceBytes` is the file's size. CMYK and
// YCCK pictures are turned into RGB. A picture that must be held whole (`PictureHeader::wholeBytes`) in more
// than `maxWholeBytes` is refused before any memory is taken for it. A damaged, truncated or unsupported file
// returns false; rows it delivered before the damage showed are to be dropped.
bool decodeJpeg(const ByteSource& source, uint32_t sourceBytes, const JpegScale& scale, uint64_t maxWholeBytes,
                const RgbRows& rows);
// Reads only the headers: false where `decodeJpeg` refuses the file before decoding, whatever its limits.
bool readJpegHeader(const ByteSource& source, uint32_t sourceBytes, PictureHeader& header);
