// Opening the game's files so that nothing but a regular file is ever read or written, and no open blocks.
#pragma once

#include <cstdio>
#include <string>

enum class FileAccess : unsigned char { Read, Write };

// Null unless `path` is a regular file (created and emptied for Write). A named pipe, a folder or a device
// is refused as a missing file would be, without waiting for a writer or reader at its other end.
std::FILE* openRegularFile(const std::string& path, FileAccess access);
