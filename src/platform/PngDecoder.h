// PNG decoding for the picture loader: the file's bytes in, top-down 8-bit RGB rows out.
#pragma once

#include <cstdint>

#include "platform/DecodedPicture.h"

// Decodes a PNG picture of any colour type and depth, interlaced or not: palette and grey become RGB,
// 16-bit samples are rounded to 8 bits and alpha is composited on black. A picture wider or taller than
// `maxSide` is refused before any memory is taken for it. A damaged or truncated file returns false and
// leaves `out` empty.
bool decodePng(const ByteSource& source, uint32_t maxSide, RgbPicture& out);
// Reads only the header: the picture's size.
bool readPngSize(const ByteSource& source, uint32_t& width, uint32_t& height);
// Reads the whole picture as `decodePng` does but keeps none of it, taking no memory for its pixels:
// whether its data is whole and sound.
bool checkPngData(const ByteSource& source, uint32_t maxSide);
