#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

// The host's main event loop. It fires the platform's event-loop timers (among them the
// application server's 1 ms timer, which delivers Qt's events) and never enters Qt's own
// loop: Qt runs as a guest of this loop, as it does inside the real host.
class HostLoop
{
public:
    // A signal number that, once not 0, cuts runFor() and runUntil() short, so that a
    // command waiting in the loop ends; null: they always run in full (the teardown's waits).
    void setInterruption(const std::atomic<int>* signal) { m_interruption = signal; }
    // The signal that interrupts the loop; 0 for none.
    int interruption() const { return m_interruption ? m_interruption->load() : 0; }

    // Runs task on the main thread in the loop's next pass; any thread may post.
    void post(std::function<void()> task);

    // Runs what was posted and fires the timers that are due, then sleeps until the next one
    // is due, at most 1 ms.
    void runOnce();
    // Runs for ms milliseconds; false when interrupted before.
    bool runFor(int ms);
    // Runs until done() holds (true) or timeoutMs have passed or the loop is interrupted
    // (false).
    bool runUntil(const std::function<bool()>& done, int timeoutMs);

private:
    const std::atomic<int>* m_interruption = nullptr;
    std::mutex m_postedMutex;
    std::deque<std::function<void()>> m_posted;
};
