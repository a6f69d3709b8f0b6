// The signals that ask a desktop program to end (SIGTERM, SIGINT, SIGHUP), taken as a close of the window.
#pragma once

// Replaces the default handlers, which would end the game at once, with ones that only note the request.
void watchCloseSignals();
// True when such a signal arrived since the last call.
bool takeCloseSignal();
