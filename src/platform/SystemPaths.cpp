// Where the game's files live on a Linux desktop; shared by both platforms.
#include "platform/SystemPaths.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

std::string executablePathFromProc()
{
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    // An empty string when the link cannot be read.
    return error ? std::string() : path.string();
}

static std::string homeFolder()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return home;
    // Without HOME the account's own entry names it, as GLib and SDL find it.
    long bufferSize = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf may give -1 when it sets no limit, so 16 KiB is the first guess.
    std::vector<char> buffer(bufferSize > 0 ? static_cast<std::size_t>(bufferSize) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    // getpwuid_r returns ERANGE when the buffer is short; the buffer is doubled up to 1 MiB, then
    // the lookup stands as it is.
    while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE
           && buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    if (found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/')
        return found->pw_dir;
    // Neither HOME nor an absolute home in the password entry: the current folder.
    return ".";
}

std::string userDataFolderPath()
{
    std::filesystem::path base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/')
        base = dataHome;
    else
        base = std::filesystem::path(homeFolder()) / ".local" / "share";
    std::string result = (base / "kestrelon").string();
    // Callers append file names straight to the result, so it must end with '/'.
    if (result.back() != '/')
        result += '/';
    return result;
}

std::string userDataFolderFromEnvironment()
{
    std::string folder = userDataFolderPath();
    std::error_code error;
    // A failure to create it is ignored; the path comes back either way.
    std::filesystem::create_directories(folder, error);
    return folder;
}

bool replaceFileDurably(const std::string& temporary, const std::string& target)
{
    int fd = ::open(temporary.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    // The data reaches disk before the rename, so the target never names a file whose contents are
    // still only in memory.
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || std::rename(temporary.c_str(), target.c_str()) != 0)
        return false;
    std::string folder = std::filesystem::path(target).parent_path().string();
    // Syncing the folder makes the rename itself last; a bare file name has an empty parent,
    // meaning the current folder, and a failure here still returns true.
    int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}
