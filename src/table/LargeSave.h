// The saved large puzzle: one file per unfinished puzzle in the data folder's "large" folder, in a
// versioned format of its own, written whole through a temporary file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/TablePuzzle.h"

// What a saved file keeps. The blocks (homeX ... blockHeight) are not kept: cutting the same picture with
// the same seed gives them again, and the picture's size is checked against the one kept.
struct LargeSave {
    TablePuzzle puzzle;
    uint64_t playedMs = 0;
    uint32_t hints = 0;
};

std::string encodeLargeSave(const LargeSave& save);
// The file's bytes read back, validated whole (counts, indexes, every piece in exactly one group, the
// stack a permutation of the groups); none for anything else. Never reads past the bytes.
std::optional<LargeSave> parseLargeSave(std::string_view bytes);

// The folder of saved large puzzles, ending with '/', and the file of one puzzle there: its name comes from
// the picture path, count, style and rotation, so the same puzzle always lands in the same file.
std::string largeSaveFolder();
std::string largeSavePath(const std::string& picturePath, uint32_t pieceCount, LargeStyle style, bool rotation);

// Written whole and atomically; false when not written (the old file, if any, is kept).
bool writeLargeSave(const LargeSave& save);
// What is there for these keys: none when missing; `damaged` set when a file is there but unreadable.
std::optional<LargeSave> readLargeSave(const std::string& path, bool& damaged);

// One line of the list of unfinished large puzzles on the main menu.
struct LargeSaveEntry {
    std::string path;  // the saved file
    std::string picturePath;
    uint32_t pieceCount = 0;
    LargeStyle style = LargeStyle::Classic;
    bool rotation = false;
    uint32_t groupsLeft = 0;
    uint64_t playedMs = 0;
    bool damaged = false;  // shown as such, so it can be deleted
};
std::vector<LargeSaveEntry> listLargeSaves();
bool deleteLargeSave(const std::string& path);
