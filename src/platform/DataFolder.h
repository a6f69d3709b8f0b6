// The player's data folder shared by every copy of the game: one copy at a time writes there.
#pragma once

#include <cstdint>
#include <string>

enum class FolderHold : uint8_t {
    Held,           // this copy holds the folder and may write there
    HeldElsewhere,  // another copy of the game holds it
    Unwritable,     // the folder cannot be made, or no lock can be kept in it
};

// Takes the advisory lock on "lock" in `folder` without waiting, and keeps it until the game ends; a copy
// that holds it already keeps it. One folder is held at a time: asking for another lets the last one go.
// On taking it, temporaries left by a copy killed while writing are removed.
FolderHold holdDataFolder(const std::string& folder);
// Lets the held folder go, as the game's end does: another copy may write there from now on.
void releaseDataFolder();
// Whether `folder` takes a file of `bytes` bytes now: one is written, flushed to disk and removed again.
bool folderTakesFile(const std::string& folder, uint64_t bytes);
