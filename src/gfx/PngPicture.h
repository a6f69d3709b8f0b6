// PNG pictures of the player's own, read into a FilePicture without letting a damaged file take much memory.
#pragma once

#include <cstdint>
#include <string>

#include "gfx/FilePicture.h"
#include "platform/FileStream.h"

// Reads the PNG open in `s` from its start; `path` and `absolute` open it again. A picture wider or taller
// than `maxSide` is refused. False, with `out` untouched, for a damaged file.
bool readPngPicture(FileStream& s, const std::string& path, bool absolute, uint32_t maxSide, FilePicture& out);
