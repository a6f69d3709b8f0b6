// A stand-in for the desktop's dialog program, found first on PATH, for the tests that end the game while a
// dialog is open, and a check that a process has gone.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/HeadlessRun.h"
#include "support/TempDir.h"

// Writes `program` into its own folder and puts that folder first on PATH (until it is destroyed). Asked with
// `waitsOn` as its first argument (or with anything, when `waitsOn` is empty) it notes its process id and stays
// open until it is ended; asked otherwise it answers `answer` and exits with 0 (yes, OK). One that `forks` shows
// its window from a process of its own, as some toolkits do, and notes that process's id.
struct StandInDialog {
    TempDir dir;
    std::string savedPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    std::string pidFile = dir.file("dialog.pid");
    std::string folder = dir.file("bin");

    StandInDialog(const std::string& program, const std::string& waitsOn, const std::string& answer = "",
                  bool forks = false)
    {
        std::filesystem::create_directory(folder);
        const std::string file = folder + "/" + program;
        const std::string noted = " > " + shellQuoted(pidFile + ".part") + " && mv " + shellQuoted(pidFile + ".part")
                                  + " " + shellQuoted(pidFile);
        const std::string wait =
            forks ? "{ sleep 600 & echo $!" + noted + " && wait; }\n" : "echo $$" + noted + " && exec sleep 600\n";
        std::ofstream(file) << "#!/bin/sh\n"
                            << (waitsOn.empty() ? wait : "[ \"$1\" = " + shellQuoted(waitsOn) + " ] && " + wait)
                            << "printf '%s' " << shellQuoted(answer) << "\n";
        chmod(file.c_str(), 0755);
        setenv("PATH", (folder + ":" + savedPath).c_str(), 1);
    }
    ~StandInDialog() { setenv("PATH", savedPath.c_str(), 1); }
    StandInDialog(const StandInDialog&) = delete;
    StandInDialog& operator=(const StandInDialog&) = delete;

    // The stand-in's process id once it waits, else 0.
    pid_t pid() const { return std::atoi(readText(pidFile).c_str()); }
};

// Gone, or ended and only waiting to be reaped by a parent that is not the caller.
inline bool processGone(pid_t pid)
{
    const std::string stat = readText("/proc/" + std::to_string(pid) + "/stat");
    const size_t end = stat.rfind(')');
    return end == std::string::npos || stat.compare(end + 1, 3, " Z ") == 0;
}
