// File access for every loader and the saved game, and the program folder that holds the data files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

struct FileStream {
    std::FILE* handle = nullptr;
    uint32_t bytesLeft = 0;  // set to the file's size on open, lowered by every read

    FileStream() = default;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;
    ~FileStream();
};

// The folder of the running executable, with its trailing separator.
std::string programFolder();
// A data file's full path: the program folder followed by the name.
std::string programFilePath(const std::string& name);

// `absolute` false opens the name in the program folder. Only a regular file opens: anything else at the
// path (a named pipe, a folder, a device) fails as a missing file does, at once.
bool openRead(FileStream& s, const std::string& name, bool absolute);
bool openWrite(FileStream& s, const std::string& name, bool absolute);
// Opens a new temporary file of its own beside the full path `target`, its path in `temporary`.
bool openTemporary(FileStream& s, const std::string& target, std::string& temporary);
// Counts `count` bytes as consumed. Returns whether all of them arrived; a short read zero-fills the rest.
bool readBytes(FileStream& s, void* destination, uint32_t count);
// Returns whether every byte was written.
bool writeBytes(FileStream& s, const void* source, uint32_t count);
// Tests stand in for a disk that fills, or a run killed, in the middle of writing: while set, every write
// asks the gate how many of its `count` bytes reach the file, and a write cut short fails.
using WriteGate = std::function<uint32_t(uint32_t count)>;
extern WriteGate writeGate;
// Skips `count` bytes; false when the file holds fewer.
bool skipBytes(FileStream& s, uint32_t count);
// False when buffered bytes could not be flushed (a full disk shows here).
bool closeStream(FileStream& s);
// Delivers up to `capacity` bytes; 0 at the end of the file.
uint32_t readChunk(FileStream& s, void* destination, uint32_t capacity);
