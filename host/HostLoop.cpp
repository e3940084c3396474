#include "host/HostLoop.h"

#include "platform/EventLoopTimer.h"

#include <chrono>
#include <thread>

void HostLoop::post(std::function<void()> task)
{
    std::lock_guard<std::mutex> lock(m_postedMutex);
    m_posted.push_back(std::move(task));
}

void HostLoop::runOnce()
{
    std::deque<std::function<void()>> posted;
    {
        std::lock_guard<std::mutex> lock(m_postedMutex);
        posted.swap(m_posted);
    }
    // Outside the lock: a task may post again, for the next pass.
    for (std::function<void()>& task : posted)
        task();
    EventLoopRef loop = GetMainEventLoop();
    RunDueEventLoopTimers(loop);
    EventTimerInterval delay = NextEventLoopTimerDelay(loop);
    // No timer waiting, or one far off: wake every millisecond anyway, so that script
    // commands and window closing are noticed promptly.
    if (delay < 0 || delay > kEventDurationMillisecond)
        delay = kEventDurationMillisecond;
    if (delay > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(delay));
}

bool HostLoop::runFor(int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
        if (interruption())
            return false;
        runOnce();
    } while (std::chrono::steady_clock::now() < end);
    return true;
}

bool HostLoop::runUntil(const std::function<bool()>& done, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (interruption() || std::chrono::steady_clock::now() >= end)
            return false;
        runOnce();
    }
    return true;
}
