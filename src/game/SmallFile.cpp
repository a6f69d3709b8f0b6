// Small files of the player's own beside the saved game: read whole, written through a temporary file.
#include "game/SmallFile.h"

#include <cstdio>

#include "platform/DataFolder.h"
#include "platform/FileStream.h"
#include "platform/Platform.h"
#include "platform/RegularFile.h"

SmallRead readSmallFile(const std::string& path, uint32_t maxBytes, std::string& bytes)
{
    FileStream in;
    if (!openRead(in, path, true))
        return pathKind(path) == PathKind::Nothing ? SmallRead::Missing : SmallRead::Unreadable;
    // The size is checked before any read, so a file that is too large leaves bytes untouched.
    if (in.bytesLeft > maxBytes)
        return SmallRead::TooLarge;
    bytes.resize(in.bytesLeft);
    readBytes(in, bytes.data(), static_cast<uint32_t>(bytes.size()));
    return SmallRead::Read;
}

bool dataFolderOurs()
{
    return holdDataFolder(platform().userDataFolder()) == FolderHold::Held;
}

bool writeFileSafely(const std::string& path, const std::string& bytes)
{
    if (!dataFolderOurs())
        return false;
    std::string temporary;
    FileStream out;
    bool written =
        openTemporary(out, path, temporary) && writeBytes(out, bytes.data(), static_cast<uint32_t>(bytes.size()));
    // The stream is closed even after a failed open or write, and a failed close also fails the
    // whole write.
    written = closeStream(out) && written;
    written = written && platform().replaceFile(temporary, path);
    // The temporary is removed whenever the replacement did not happen and a temporary name was
    // made.
    if (!written && !temporary.empty())
        std::remove(temporary.c_str());
    return written;
}
