// Opening the game's files so that nothing but a regular file is ever read or written, and no open blocks.
#pragma once

#include <cstdio>
#include <string>

enum class FileAccess : unsigned char { Read, Write };

// Null unless `path` is a regular file (created and emptied for Write). A named pipe, a folder or a device
// is refused as a missing file would be, without waiting for a writer or reader at its other end.
std::FILE* openRegularFile(const std::string& path, FileAccess access);
// A new, empty regular file beside `target`, named after it with this copy's process id and a count, so that
// no two copies or writes ever share one; its name goes to `path`. Null when none can be made there.
std::FILE* createTemporaryFile(const std::string& target, std::string& path);
// Whether a file's name (without its folder) is one createTemporaryFile gives.
bool isTemporaryName(const std::string& name);

enum class PathKind : unsigned char { Nothing, RegularFile, Other };
// What is at `path` (links followed): nothing, a regular file, or anything else, including an entry that
// cannot be looked at.
PathKind pathKind(const std::string& path);
