// Small files of the player's own beside the saved game: read whole, written through a temporary file.
#include "game/SmallFile.h"

#include <cstdio>

#include "platform/FileStream.h"
#include "platform/Platform.h"

SmallRead readSmallFile(const std::string& path, uint32_t maxBytes, std::string& bytes)
{
    FileStream in;
    if (!openRead(in, path, true))
        return SmallRead::Missing;
    if (in.bytesLeft > maxBytes)
        return SmallRead::TooLarge;
    bytes.resize(in.bytesLeft);
    readBytes(in, bytes.data(), static_cast<uint32_t>(bytes.size()));
    return SmallRead::Read;
}

bool writeFileSafely(const std::string& path, const std::string& bytes)
{
    const std::string temporary = path + ".new";
    FileStream out;
    bool written =
        openWrite(out, temporary, true) && writeBytes(out, bytes.data(), static_cast<uint32_t>(bytes.size()));
    written = closeStream(out) && written;
    written = written && platform().replaceFile(temporary, path);
    if (!written)
        std::remove(temporary.c_str());
    return written;
}
