// PNG decoding for the picture loader: the file's bytes in, top-down 8-bit RGB rows out, one at a time.
#pragma once

#include <cstdint>

#include "platform/DecodedPicture.h"

// Decodes a PNG picture of any colour type and depth, interlaced or not: palette and grey become RGB,
// 16-bit samples are rounded to 8 bits and alpha is composited on black. A picture wider or taller than
// `maxSide`, or one that must be held whole (`PictureHeader::wholeBytes`) in more than `maxWholeBytes`, is
// refused before any memory is taken for it. A damaged or truncated file returns false; rows it delivered
// before the damage showed are to be dropped.
bool decodePng(const ByteSource& source, uint32_t maxSide, uint64_t maxWholeBytes, const RgbRows& rows);
// Reads only the header.
bool readPngHeader(const ByteSource& source, PictureHeader& header);
