/*
 * Keeps a list of timers on one process-wide loop and fires those that are due when the loop's
 * owner asks. Installing appends a timer under the loop's lock. A pass notes which timers are due,
 * then calls each callback with the lock released, so callbacks and other threads can change the
 * list meanwhile. The loop owns its timers: removal frees one at once, or leaves that to the
 * running pass when its callback is active.
 */
#include "platform/EventLoopTimer.h"

#include <chrono>
#include <list>
#include <mutex>

using Clock = std::chrono::steady_clock;

struct OpaqueEventLoopTimerRef
{
    EventLoopTimerUPP callback = nullptr;
    void* userData = nullptr;
    Clock::duration interval{};
    Clock::time_point due{};
    // Cleared once a one-shot timer has fired; it stays on the list until removed.
    bool armed = true;
    bool removed = false;
    bool firing = false;
    // Unique within its loop, so it still tells timers apart when an address is reused.
    unsigned long long serial = 0;
};

struct OpaqueEventLoopRef
{
    std::recursive_mutex lock;
    std::list<OpaqueEventLoopTimerRef*> timers;
    unsigned long long nextSerial = 1;
};

namespace {

// The cast truncates to whole clock ticks, so an interval below one tick becomes zero and the
// timer fires once.
Clock::duration toDuration(EventTimerInterval seconds)
{
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

OpaqueEventLoopRef& mainLoop()
{
    static OpaqueEventLoopRef loop;
    return loop;
}

} // namespace

EventLoopRef GetMainEventLoop()
{
    return &mainLoop();
}

OSStatus InstallEventLoopTimer(EventLoopRef loop, EventTimerInterval fireDelay,
                               EventTimerInterval interval, EventLoopTimerUPP callback,
                               void* userData, EventLoopTimerRef* outTimer)
{
    if (!loop || !callback || fireDelay < 0 || interval < 0)
        return paramErr;
    auto* timer = new OpaqueEventLoopTimerRef;
    timer->callback = callback;
    timer->userData = userData;
    timer->interval = toDuration(interval);
    timer->due = Clock::now() + toDuration(fireDelay);
    {
        std::lock_guard<std::recursive_mutex> guard(loop->lock);
        timer->serial = loop->nextSerial++;
        loop->timers.push_back(timer);
    }
    if (outTimer)
        *outTimer = timer;
    return noErr;
}

// Searches the main loop only. The handle is compared before it is dereferenced, so one that is no
// longer listed answers paramErr.
OSStatus RemoveEventLoopTimer(EventLoopTimerRef timer)
{
    if (!timer)
        return paramErr;
    OpaqueEventLoopRef& loop = mainLoop();
    std::lock_guard<std::recursive_mutex> guard(loop.lock);
    for (auto it = loop.timers.begin(); it != loop.timers.end(); ++it) {
        if (*it != timer)
            continue;
        loop.timers.erase(it);
        // A timer removed from inside its own callback is freed once the callback returns.
        if (timer->firing)
            timer->removed = true;
        else
            delete timer;
        return noErr;
    }
    return paramErr;
}

int RunDueEventLoopTimers(EventLoopRef loop)
{
    if (!loop)
        return 0;
    std::unique_lock<std::recursive_mutex> guard(loop->lock);
    const Clock::time_point now = Clock::now();
    // Collect first: callbacks may change the list, and a timer they install now waits
    // for the next pass.
    // Serials, not pointers, identify them: a callback may free one timer and install
    // another at the same address.
    std::list<unsigned long long> due;
    for (OpaqueEventLoopTimerRef* t : loop->timers) {
        if (t->armed && t->due <= now)
            due.push_back(t->serial);
    }
    int fired = 0;
    for (unsigned long long serial : due) {
        OpaqueEventLoopTimerRef* t = nullptr;
        for (OpaqueEventLoopTimerRef* u : loop->timers) {
            if (u->serial == serial)
                t = u;
        }
        // An earlier callback of this pass removed the timer.
        if (!t)
            continue;
        // The next due time is set before the callback runs. With an interval of 10 ms, due at 100
        // and now at 135, 110 has passed already, so the next firing is at 145.
        if (t->interval.count() > 0) {
            t->due += t->interval;
            // A loop that fell behind does not fire a burst to catch up.
            if (t->due <= now)
                t->due = now + t->interval;
        } else {
            t->armed = false;
        }
        // Marks the timer while the lock is open, so that a removal leaves the object for this
        // pass to delete; t is still read after the callback.
        t->firing = true;
        guard.unlock();
        t->callback(t, t->userData);
        guard.lock();
        t->firing = false;
        ++fired;
        if (t->removed)
            delete t;
    }
    return fired;
}

EventTimerInterval NextEventLoopTimerDelay(EventLoopRef loop)
{
    if (!loop)
        return -1;
    std::lock_guard<std::recursive_mutex> guard(loop->lock);
    const Clock::time_point now = Clock::now();
    bool any = false;
    Clock::time_point next{};
    for (OpaqueEventLoopTimerRef* t : loop->timers) {
        // Fired one-shot timers are still listed but wait for nothing.
        if (!t->armed)
            continue;
        if (!any || t->due < next)
            next = t->due;
        any = true;
    }
    if (!any)
        return -1;
    if (next <= now)
        return 0;
    return std::chrono::duration<double>(next - now).count();
}

int EventLoopTimerCount(EventLoopRef loop)
{
    if (!loop)
        return 0;
    std::lock_guard<std::recursive_mutex> guard(loop->lock);
    return int(loop->timers.size());
}
