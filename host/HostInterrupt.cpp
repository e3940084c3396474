#include "host/HostInterrupt.h"

#include <csignal>

namespace {

std::atomic<int> s_signal{0};
// A handler may only touch lock-free atomics.
static_assert(std::atomic<int>::is_always_lock_free);

void record(int signal)
{
    int none = 0;
    s_signal.compare_exchange_strong(none, signal);
}

} // namespace

void HostInterrupt::install()
{
    struct sigaction action = {};
    action.sa_handler = record;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND gives the second signal its default action without a call in the handler;
    // SA_RESTART keeps a blocking read (the script from standard input) from failing instead.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

const std::atomic<int>& HostInterrupt::signal()
{
    return s_signal;
}

const char* HostInterrupt::name(int signal)
{
    switch (signal) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    default:
        return "a signal";
    }
}
