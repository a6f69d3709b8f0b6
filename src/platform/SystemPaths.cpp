// Where the game's files live on a Linux desktop; shared by both platforms.
#include "platform/SystemPaths.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

std::string executablePathFromProc()
{
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

std::string userDataFolderFromEnvironment()
{
    std::filesystem::path base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') {
        base = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home != nullptr ? home : ".") / ".local" / "share";
    }
    std::filesystem::path folder = base / "kestrelon";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::string result = folder.string();
    if (result.empty() || result.back() != '/')
        result += '/';
    return result;
}

bool replaceFileDurably(const std::string& temporary, const std::string& target)
{
    int fd = ::open(temporary.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || std::rename(temporary.c_str(), target.c_str()) != 0)
        return false;
    std::string folder = std::filesystem::path(target).parent_path().string();
    int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}
