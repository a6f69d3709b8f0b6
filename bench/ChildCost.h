// The time and peak memory of one piece of work, done in a child process of its own.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>

// What one piece of work cost, as the child process that did it reports it.
struct ChildCost {
    double seconds = 0;
    double peakMegabytes = 0;  // the most resident memory held at once, above what the process held before
    bool done = false;         // the work said it succeeded
};

// Runs `work` in a child process: a child's peak resident memory starts at what it held when it was forked,
// so every piece of work is measured on its own, never hidden under an earlier one's peak.
inline ChildCost costInChild(const std::function<bool()>& work)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        const auto start = std::chrono::steady_clock::now();
        ChildCost cost;
        cost.done = work();
        cost.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        cost.peakMegabytes = static_cast<double>(after.ru_maxrss - before.ru_maxrss) / 1024;
        const bool sent = write(pipeEnds[1], &cost, sizeof cost) == static_cast<ssize_t>(sizeof cost);
        _exit(sent ? 0 : 1);
    }
    close(pipeEnds[1]);
    ChildCost cost;
    if (child < 0 || ::read(pipeEnds[0], &cost, sizeof cost) != static_cast<ssize_t>(sizeof cost))
        cost = {};
    close(pipeEnds[0]);
    if (child > 0)
        waitpid(child, nullptr, 0);
    return cost;
}
