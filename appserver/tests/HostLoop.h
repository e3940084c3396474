#pragma once

#include "appserver/CAppServer.h"
#include "platform/EventLoopTimer.h"

#include <QElapsedTimer>
#include <QTest>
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

// A test main for tests that need the Qt application the server makes, as in the host.
#define APPSERVER_TEST_MAIN(TestObject)                                                            \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        CAppServer* server = CAppServer::Instance();                                               \
        TestObject test;                                                                           \
        const int rc = QTest::qExec(&test, argc, argv);                                            \
        server->release();                                                                         \
        return rc;                                                                                 \
    }
