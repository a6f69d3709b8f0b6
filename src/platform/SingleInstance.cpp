// One running game per player: a lock held for the process's life and a socket that later starts knock on.
#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// The request a later start sends; its length leaves out the terminating null, so six bytes go
// over the socket.
constexpr char kRaiseRequest[] = "raise\n";
constexpr size_t kRaiseLength = sizeof kRaiseRequest - 1;

// False when the path with its terminating null does not fit in sun_path; no socket is then used.
bool socketAddress(const std::string& path, sockaddr_un& address)
{
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// The running instance may hold the lock a moment before it listens, so a refused knock is retried
// for about half a second.
void askToComeForward(const std::string& path)
{
    sockaddr_un address;
    if (!socketAddress(path, address))
        return;
    // 25 tries 20 ms apart make the half second; a failed socket() gives up at once, and a
    // connection ends the loop whatever the send returns.
    for (int attempt = 0; attempt < 25; ++attempt) {
        int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            ::send(fd, kRaiseRequest, kRaiseLength, MSG_NOSIGNAL);
            ::close(fd);
            return;
        }
        ::close(fd);
        timespec pause{0, 20 * 1000 * 1000};
        ::nanosleep(&pause, nullptr);
    }
}

int listenAt(const std::string& path)
{
    sockaddr_un address;
    if (!socketAddress(path, address))
        return -1;
    // Whoever holds the lock owns the socket name, so a socket left there is from a finished run.
    ::unlink(path.c_str());
    // Non-blocking, so the accept loop in takeRaiseRequest ends when no knock waits.
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

SingleInstance::~SingleInstance()
{
    // After an explicit release both descriptors are -1, so nothing is closed twice.
    releaseSingleInstance(*this);
}

std::string singleInstanceBase()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/')
        return std::string(runtime) + "/kestrelon";
    return "/tmp/kestrelon-" + std::to_string(::getuid());
}

bool claimSingleInstance(SingleInstance& instance, const std::string& base)
{
    // A second claim first lets go of what the instance held.
    releaseSingleInstance(instance);
    std::string socketPath = base + ".socket";
    // O_NOFOLLOW refuses a symlink at the lock path and the owner check refuses a file of another
    // user; either way the game runs without the lock.
    int fd = ::open((base + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return true;
    struct stat status;
    if (::fstat(fd, &status) != 0 || status.st_uid != ::getuid()) {
        ::close(fd);
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        ::close(fd);
        // Only a lock held elsewhere means another instance runs; any other flock error lets this
        // one start unlocked.
        if (error != EWOULDBLOCK)
            return true;
        askToComeForward(socketPath);
        return false;
    }
    instance.lockFd = fd;
    // When listening fails the lock is still kept: no later start can knock, and socketPath stays
    // empty.
    instance.listenFd = listenAt(socketPath);
    if (instance.listenFd >= 0)
        instance.socketPath = socketPath;
    return true;
}

bool takeRaiseRequest(SingleInstance& instance)
{
    if (instance.listenFd < 0)
        return false;
    bool raise = false;
    for (;;) {
        // Every waiting knock is drained; accept4 fails once none is left, ending the loop.
        int connection = ::accept4(instance.listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            break;
        // The knocking start writes at once; the wait only guards against one that stalls.
        timeval limit{0, 200 * 1000};
        ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        char request[16];
        ssize_t length = ::recv(connection, request, sizeof request, 0);
        // A read of at least six bytes that starts with the request counts; a short, timed-out or
        // failed read does not.
        if (length >= static_cast<ssize_t>(kRaiseLength) && std::memcmp(request, kRaiseRequest, kRaiseLength) == 0)
            raise = true;
        ::close(connection);
    }
    return raise;
}

void releaseSingleInstance(SingleInstance& instance)
{
    // The socket name is unlinked only while this instance listens on it, so a name it never bound
    // is left alone.
    if (instance.listenFd >= 0) {
        ::close(instance.listenFd);
        ::unlink(instance.socketPath.c_str());
        instance.listenFd = -1;
        instance.socketPath.clear();
    }
    if (instance.lockFd >= 0) {
        ::close(instance.lockFd);
        instance.lockFd = -1;
    }
}
