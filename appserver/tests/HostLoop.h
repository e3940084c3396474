#pragma once

#include "platform/EventLoopTimer.h"

#include <QElapsedTimer>
#include <QThread>

#include <functional>

// Plays the host: runs its event-loop timers, and nothing of Qt's own loop, until done()
// holds or the time runs out. Answers done().
inline bool runHostLoopUntil(const std::function<bool()>& done, int timeoutMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        RunDueEventLoopTimers(GetMainEventLoop());
        QThread::usleep(200);
    }
    return true;
}

inline void runHostLoopFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    runHostLoopUntil([&] { return clock.elapsed() >= ms; }, ms + 1000);
}
