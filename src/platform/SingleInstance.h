// One running game per player: a lock held for the process's life and a socket that later starts knock on.
#pragma once

#include <string>

struct SingleInstance {
    int lockFd = -1;    // the held lock file; the kernel lets go of it when the process ends
    int listenFd = -1;  // where a later start asks this one to come forward
    std::string socketPath;

    SingleInstance() = default;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
    ~SingleInstance();
};

// The player's runtime folder ($XDG_RUNTIME_DIR, else /tmp) and the names of the lock and socket
// in it; the uid keeps players apart in the shared /tmp.
std::string singleInstanceBase();

// True when no other instance holds the lock `base`.lock: this one now holds it and listens on
// `base`.socket. False when another instance runs: it has been asked to come forward.
// An unusable lock file does not keep the game from starting.
bool claimSingleInstance(SingleInstance& instance, const std::string& base);
// True when a later start has asked this instance to come forward since the last call.
bool takeRaiseRequest(SingleInstance& instance);
void releaseSingleInstance(SingleInstance& instance);
