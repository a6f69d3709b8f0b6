// Small files of the player's own beside the saved game: read whole, written through a temporary file.
#pragma once

#include <cstdint>
#include <string>

enum class SmallRead : uint8_t {
    Missing,   // nothing there, or no regular file
    TooLarge,  // more than the bytes asked for at most; nothing read
    Read,      // a file that failed mid-read reads as zeros from there
};

// The file's bytes, when it holds at most `maxBytes`.
SmallRead readSmallFile(const std::string& path, uint32_t maxBytes, std::string& bytes);
// Writes a temporary file beside `path` that then replaces it, so a failed write keeps the old file.
bool writeFileSafely(const std::string& path, const std::string& bytes);
