// Small files of the player's own beside the saved game: read whole, written through a temporary file.
#pragma once

#include <cstdint>
#include <string>

enum class SmallRead : uint8_t {
    Missing,     // nothing there
    Unreadable,  // something that is no regular file, or one this account may not read
    TooLarge,    // more than the bytes asked for at most; nothing read
    Read,        // a file that failed mid-read reads as zeros from there
};

// The file's bytes, when it holds at most `maxBytes`.
SmallRead readSmallFile(const std::string& path, uint32_t maxBytes, std::string& bytes);
// Whether this copy of the game may write in the player's data folder: it holds the folder's lock (taken
// now when free). Another copy running keeps this one from writing there at all.
bool dataFolderOurs();
// Writes a temporary file of its own beside `path` that then replaces it, so a failed write keeps the old
// file and two writers never mix their bytes. Only the copy that holds the data folder writes.
bool writeFileSafely(const std::string& path, const std::string& bytes);
