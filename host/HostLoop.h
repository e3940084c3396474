#pragma once

#include <functional>

class HostConsole;

// The host's main event loop. It fires the platform's event-loop timers (among them the
// application server's 1 ms timer, which delivers Qt's events) and never enters Qt's own
// loop: Qt runs as a guest of this loop, as it does inside the real host.
class HostLoop
{
public:
    // The emulated console whose clock every pass advances, as time passes for a real one;
    // null for none.
    void setConsole(HostConsole* console) { m_console = console; }

    // Fires the timers that are due, then sleeps until the next one is due, at most 1 ms.
    void runOnce();
    void runFor(int ms);
    // Runs until done() holds (true) or timeoutMs have passed (false).
    bool runUntil(const std::function<bool()>& done, int timeoutMs);

private:
    HostConsole* m_console = nullptr;
};
