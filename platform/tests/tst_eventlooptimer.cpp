/*
 * Drives the event loop timers by hand through their public calls and checks when and how often a
 * callback runs. Each test installs timers whose user data is a Recorder on its own stack, runs
 * due timers on the main loop, and reads the Recorder back. Timers must therefore be removed
 * before a test returns, which cleanup checks after every test.
 */
#include "platform/EventLoopTimer.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <vector>

namespace {

struct Recorder
{
    int count = 0;
    EventLoopTimerRef self = nullptr;
    bool removeSelf = false;
    EventLoopTimerRef other = nullptr; // removed from inside the callback
};

void record(EventLoopTimerRef timer, void* userData)
{
    auto* r = static_cast<Recorder*>(userData);
    ++r->count;
    // Counting comes first, so a timer that removes itself still leaves a trace of its one call.
    if (r->removeSelf)
        RemoveEventLoopTimer(timer);
    if (r->other) {
        RemoveEventLoopTimer(r->other);
        r->other = nullptr;
    }
}

// Runs the loop for about `ms` milliseconds, as the host's loop would.
void runLoopFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        RunDueEventLoopTimers(GetMainEventLoop());
        // A fifth of the 1 ms interval used here, so a tick is not missed by sleeping.
        QThread::usleep(200);
    }
}

} // namespace

class tst_EventLoopTimer : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(EventLoopTimerCount(GetMainEventLoop()), 0); }

    void repeatingTimerFiresEveryInterval()
    {
        Recorder r;
        EventLoopTimerRef t = nullptr;
        QCOMPARE(InstallEventLoopTimer(GetMainEventLoop(), 0, 0.001, record, &r, &t), noErr);
        QVERIFY(t);
        QCOMPARE(RunDueEventLoopTimers(GetMainEventLoop()), 1); // a delay of 0 is due at once
        // One tick is counted already, so 60 ms should bring the total to about 61.
        runLoopFor(60);
        // Removed before the check, because a failing QVERIFY2 returns at once and would leave the
        // timer pointing at a dead r.
        RemoveEventLoopTimer(t);
        // About 60 ticks of 1 ms; a busy machine may give fewer, never a burst of more.
        QVERIFY2(r.count > 10 && r.count <= 62, qPrintable(QString::number(r.count)));
    }

    void delayedTimerWaitsAndOneShotFiresOnce()
    {
        Recorder r;
        EventLoopTimerRef t = nullptr;
        // Delays are in seconds: due after 20 ms, and the interval of 0 means no repeat.
        InstallEventLoopTimer(GetMainEventLoop(), 0.02, 0, record, &r, &t);
        QCOMPARE(RunDueEventLoopTimers(GetMainEventLoop()), 0);
        QVERIFY(NextEventLoopTimerDelay(GetMainEventLoop()) > 0);
        runLoopFor(50);
        QCOMPARE(r.count, 1);
        // A negative delay says that no timer is waiting to fire.
        QVERIFY(NextEventLoopTimerDelay(GetMainEventLoop()) < 0);
        QCOMPARE(EventLoopTimerCount(GetMainEventLoop()), 1); // fired, still installed
        QCOMPARE(RemoveEventLoopTimer(t), noErr);
        QCOMPARE(RemoveEventLoopTimer(t), paramErr);
    }

    void callbackMayRemoveItselfAndOthers()
    {
        Recorder a, b;
        EventLoopTimerRef ta = nullptr, tb = nullptr;
        // The expected counts rely on a, installed first, being called before b.
        InstallEventLoopTimer(GetMainEventLoop(), 0, 0.001, record, &a, &ta);
        InstallEventLoopTimer(GetMainEventLoop(), 0, 0.001, record, &b, &tb);
        a.removeSelf = true;
        a.other = tb; // b is due in the same pass but removed before its turn
        QCOMPARE(RunDueEventLoopTimers(GetMainEventLoop()), 1);
        QCOMPARE(a.count, 1);
        QCOMPARE(b.count, 0);
        QCOMPARE(EventLoopTimerCount(GetMainEventLoop()), 0);
    }

    void badArgumentsAreRefused()
    {
        Recorder r;
        EventLoopTimerRef t = nullptr;
        QCOMPARE(InstallEventLoopTimer(nullptr, 0, 0.001, record, &r, &t), paramErr);
        QCOMPARE(InstallEventLoopTimer(GetMainEventLoop(), 0, 0.001, nullptr, &r, &t), paramErr);
        QCOMPARE(InstallEventLoopTimer(GetMainEventLoop(), -1, 0.001, record, &r, &t), paramErr);
        QCOMPARE(RemoveEventLoopTimer(nullptr), paramErr);
        QVERIFY(!t);
    }
};

QTEST_GUILESS_MAIN(tst_EventLoopTimer)
#include "tst_eventlooptimer.moc"
