// File access for every loader and the saved game, and the program folder that holds the data files.
#include "platform/FileStream.h"

#include <algorithm>
#include <cstring>

#include "platform/Platform.h"
#include "platform/RegularFile.h"

// Closes a file still open so none leaks; a caller that needs the flush result calls closeStream
// first, and this second close then does nothing.
FileStream::~FileStream()
{
    closeStream(*this);
}

std::string programFolder()
{
    // Cut at the last separator, so the executable may carry any name.
    std::string path = platform().executablePath();
    std::size_t cut = path.find_last_of('/');
    // E.g. /opt/game/run gives /opt/game/; a path without a slash gives an empty folder, so
    // programFilePath returns the bare name.
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

std::string programFilePath(const std::string& name)
{
    return programFolder() + name;
}

static bool openMode(FileStream& s, const std::string& name, bool absolute, FileAccess access)
{
    std::string path = absolute ? name : programFilePath(name);
    s.handle = openRegularFile(path, access);
    if (s.handle == nullptr)
        return false;
    std::fseek(s.handle, 0, SEEK_END);
    // The size comes from seeking to the end and back; a failed ftell returns -1, which the next
    // line counts as 0.
    long size = std::ftell(s.handle);
    std::fseek(s.handle, 0, SEEK_SET);
    // Files beyond 4 GiB are no data file of ours; their size saturates.
    s.bytesLeft = size < 0 ? 0 : size > 0xFFFFFFFFL ? 0xFFFFFFFFu : static_cast<uint32_t>(size);
    return true;
}

bool openRead(FileStream& s, const std::string& name, bool absolute)
{
    return openMode(s, name, absolute, FileAccess::Read);
}

bool openWrite(FileStream& s, const std::string& name, bool absolute)
{
    return openMode(s, name, absolute, FileAccess::Write);
}

bool openTemporary(FileStream& s, const std::string& target, std::string& temporary)
{
    s.handle = createTemporaryFile(target, temporary);
    // bytesLeft is 0 since the new file holds nothing to read yet.
    s.bytesLeft = 0;
    return s.handle != nullptr;
}

bool readBytes(FileStream& s, void* destination, uint32_t count)
{
    std::size_t got = s.handle != nullptr ? std::fread(destination, 1, count, s.handle) : 0;
    if (got < count)
        std::memset(static_cast<char*>(destination) + got, 0, count - got);
    // bytesLeft drops by the requested count even on a short read, stopping at 0 instead of
    // wrapping.
    s.bytesLeft = count > s.bytesLeft ? 0 : s.bytesLeft - count;
    return got == count;
}

WriteGate writeGate;

bool writeBytes(FileStream& s, const void* source, uint32_t count)
{
    if (count == 0)
        return true;
    // A gate that passes fewer bytes still lets those reach the file, then fails the call: with
    // count 100 and a gate answer of 40, the file gets 40 bytes and false returns.
    uint32_t passed = writeGate ? std::min(writeGate(count), count) : count;
    if (s.handle == nullptr || (passed != 0 && std::fwrite(source, passed, 1, s.handle) != 1))
        return false;
    return passed == count;
}

bool skipBytes(FileStream& s, uint32_t count)
{
    // Refuses to seek past the known end, so bytesLeft never wraps.
    if (s.handle == nullptr || count > s.bytesLeft)
        return false;
    if (std::fseek(s.handle, static_cast<long>(count), SEEK_CUR) != 0)
        return false;
    s.bytesLeft -= count;
    return true;
}

bool closeStream(FileStream& s)
{
    if (s.handle == nullptr)
        return true;
    bool flushed = std::fclose(s.handle) == 0;
    // Cleared even when fclose fails, so a later close or the destructor never closes the handle
    // twice.
    s.handle = nullptr;
    return flushed;
}

uint32_t readChunk(FileStream& s, void* destination, uint32_t capacity)
{
    if (s.bytesLeft == 0)
        return 0;
    // E.g. 10 bytes left and capacity 64 deliver 10, and the next call returns 0; a short read
    // still reports n, its missing bytes zero-filled.
    uint32_t n = s.bytesLeft < capacity ? s.bytesLeft : capacity;
    readBytes(s, destination, n);
    return n;
}
