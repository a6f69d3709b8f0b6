// What every fuzz target shares: a platform whose program folder is a private temporary folder, and the
// input written there as a file for a loader to read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "support/FakePlatform.h"
#include "support/TempDir.h"

struct FuzzFolder {
    ScopedFakePlatform platform;
    TempDir dir;  // the program folder and the player's data folder; removed when the target exits
    FuzzFolder();
    // Writes the input as the named file in the folder and returns its full path. Messages and sound outputs
    // of the previous input are forgotten, so a long run does not grow.
    std::string write(const std::string& name, const uint8_t* data, std::size_t size);
};

// The one folder of this fuzzing process, made at the first input.
FuzzFolder& fuzzFolder();
