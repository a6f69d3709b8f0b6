// The player's data folder shared by every copy of the game: one copy at a time writes there.
#include "platform/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/RegularFile.h"

namespace {

// The folder whose lock this copy keeps, and the descriptor the flock lives on; fd is -1 when none
// is held.
struct HeldFolder {
    std::string folder;
    int fd = -1;
};

HeldFolder held;

// Only the copy holding the folder writes temporaries there, so any left over are a killed copy's.
void removeLeftTemporaries(const std::string& folder)
{
    std::error_code error;
    for (const std::filesystem::path& dir : {std::filesystem::path(folder), std::filesystem::path(folder) / "large"}) {
        for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
            if (isTemporaryName(entry.path().filename().string()) && entry.is_regular_file(error))
                std::filesystem::remove(entry.path(), error);
        }
    }
}

}  // namespace

FolderHold holdDataFolder(const std::string& folder)
{
    // A second open of the same lock file would count to flock as a separate holder and be
    // refused, so an already held folder is kept as it is.
    if (held.fd >= 0 && held.folder == folder)
        return FolderHold::Held;
    releaseDataFolder();
    const std::string path = folder + "lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    // flock needs no write access, so a lock file that cannot be opened for writing is still
    // locked through a read-only descriptor.
    if (fd < 0)
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return FolderHold::Unwritable;
    int locked = 0;
    while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
        // Only EWOULDBLOCK means another holder; any other failure counts as a folder whose lock
        // cannot be kept.
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? FolderHold::HeldElsewhere : FolderHold::Unwritable;
    }
    held = {folder, fd};
    removeLeftTemporaries(folder);
    return FolderHold::Held;
}

void releaseDataFolder()
{
    if (held.fd >= 0)
        ::close(held.fd);
    held = {};
}

bool folderTakesFile(const std::string& folder, uint64_t bytes)
{
    std::string path;
    std::FILE* file = createTemporaryFile(folder + "probe", path);
    if (file == nullptr)
        return false;
    const std::vector<char> block(64 * 1024, 0);
    bool written = true;
    // Written in 64 KiB blocks: 150000 bytes go as 65536, 65536 and 18928; 0 bytes writes nothing
    // but is still flushed.
    for (uint64_t left = bytes; written && left > 0; left -= std::min<uint64_t>(left, block.size()))
        written = std::fwrite(block.data(), std::min<uint64_t>(left, block.size()), 1, file) == 1;
    // fflush and fclose run even after a failed write, so the file is always closed before it is
    // removed.
    written = std::fflush(file) == 0 && written && ::fsync(::fileno(file)) == 0;
    written = std::fclose(file) == 0 && written;
    std::remove(path.c_str());
    return written;
}
