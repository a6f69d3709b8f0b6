// Telling the player early when the data folder will not keep their puzzle, time and best times.
#pragma once

#include <cstdint>

// At the game's start and at each puzzle's start: a message when another copy of the game holds the data
// folder, or when the folder does not take a file of `bytes` bytes (missing and not made, read-only, full).
// Each trouble is told once, until the folder is found well again.
void warnWhenFolderCannotKeep(uint64_t bytes);
