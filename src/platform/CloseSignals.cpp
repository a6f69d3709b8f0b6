// The signals that ask a desktop program to end (SIGTERM, SIGINT, SIGHUP), taken as a close of the window.
#include "platform/CloseSignals.h"

#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t closeRequested = 0;

// Runs inside the signal: it may only set the flag, which the event loop reads.
void noteCloseRequest(int)
{
    closeRequested = 1;
}

}  // namespace

void watchCloseSignals()
{
    struct sigaction action {};
    action.sa_handler = noteCloseRequest;
    sigemptyset(&action.sa_mask);
    // Restarted calls keep a save that is being written from failing when a second request comes.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

bool takeCloseSignal()
{
    if (closeRequested == 0)
        return false;
    closeRequested = 0;
    return true;
}
