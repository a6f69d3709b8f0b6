// Opening the game's files so that nothing but a regular file is ever read or written, and no open blocks.
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <string_view>

std::FILE* openRegularFile(const std::string& path, FileAccess access)
{
    // Without O_NONBLOCK, opening a named pipe waits for the other end, which may never come.
    const bool writing = access == FileAccess::Write;
    // O_CLOEXEC keeps the descriptor out of processes started later. O_NOCTTY stops a terminal
    // from becoming the controlling one. Write access creates and empties the file.
    const int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (writing ? O_WRONLY | O_CREAT | O_TRUNC : O_RDONLY);
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0)
        return nullptr;
    struct stat info {};
    // The check runs on the descriptor already opened, so the entry checked is the one that gets
    // used.
    const int status = ::fcntl(fd, F_GETFL);
    // Once the entry is known to be a regular file, O_NONBLOCK is cleared so later reads and
    // writes behave as blocking ones.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || status < 0
        || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    // On success the FILE owns the descriptor. On failure the descriptor is still this function's
    // to close.
    std::FILE* file = ::fdopen(fd, writing ? "wb" : "rb");
    if (file == nullptr)
        ::close(fd);
    return file;
}

namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";

bool allDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::FILE* createTemporaryFile(const std::string& target, std::string& path)
{
    static unsigned count = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Example: target "save.dat", process 1234 and count 0 give "save.dat.tmp-1234-0". The
        // static count keeps later calls in this process from reusing a name.
        path = target + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(count++);
        // O_EXCL fails on an existing name, so an existing file is never reused; that name is
        // skipped and the next count is tried.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            break;
        std::FILE* file = ::fdopen(fd, "wb");
        if (file != nullptr)
            return file;
        ::close(fd);
        ::unlink(path.c_str());
        break;
    }
    // On failure `path` is empty, so the caller holds no name for a file that does not exist.
    path.clear();
    return nullptr;
}

bool isTemporaryName(const std::string& name)
{
    const std::size_t mark = name.rfind(kTemporaryMark);
    // The last ".tmp-" is used. One at the start means there is no target name before it, so it is
    // rejected.
    if (mark == std::string::npos || mark == 0)
        return false;
    const std::string_view numbers = std::string_view(name).substr(mark + kTemporaryMark.size());
    const std::size_t dash = numbers.find('-');
    // Example: "save.dat.tmp-1234-0" leaves "1234-0", which is digits on both sides of the dash,
    // so the result is true. "a.tmp-12" has no dash, so it is false.
    return dash != std::string_view::npos && allDigits(numbers.substr(0, dash)) && allDigits(numbers.substr(dash + 1));
}

PathKind pathKind(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? PathKind::Nothing : PathKind::Other;
    return S_ISREG(info.st_mode) ? PathKind::RegularFile : PathKind::Other;
}
