#pragma once

#include <atomic>

// SIGINT (Ctrl-C) and SIGTERM end a run the way closing the window does. The handler only
// records which signal came; the host's loop looks at it on every pass, so the command under
// way ends and the teardown runs in its normal order on the main thread. Should the teardown
// itself hang, a second signal of the same kind ends the host at once.
class HostInterrupt
{
public:
    static void install();
    // The first signal that came; 0 while none did.
    static const std::atomic<int>& signal();
    // "SIGINT", "SIGTERM", else "a signal".
    static const char* name(int signal);
};
