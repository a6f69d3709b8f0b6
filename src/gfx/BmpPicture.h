// BMP pictures of the player's own, of every common kind: 1, 4, 8, 16, 24 and 32 bits, run-length coded,
// bit fields, rows stored bottom-up or top-down, and OS/2's older files; read a row at a time.
#pragma once

#include <cstdint>
#include <string>

#include "gfx/BmpFile.h"
#include "gfx/FilePicture.h"
#include "platform/FileStream.h"

// The picture's size by its headers: the low 16 bits of the width, and the height of either row order.
// False when either is 0 or the height does not fit 16 bits.
bool bmpPictureSize(const BmpHeader& header, uint32_t& width, uint32_t& height);
// Reads the BMP open in `s` from its start, delivering its rows in the file's order; `path` and `absolute`
// open it again to go back to its pixel data. A picture wider or taller than `maxSide` is refused. False for
// a damaged file or a kind it does not read.
bool readBmpRows(FileStream& s, const std::string& path, bool absolute, uint32_t maxSide, const FileRows& rows);
