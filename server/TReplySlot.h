#pragma once

#include <QMutex>
#include <QWaitCondition>

#include <memory>

class QThread;
class TMemAPIBasic;
class TParamChangeResponeHandler;

// The one place per server where a waiting request sits. The reader answers through it, and
// a second request waits here until the first has finished waiting, so that no request ever
// deletes or replaces a handler another thread still waits in.
class TReplySlot
{
public:
    // The slot of a server, made on first use; forget() drops it when the server goes.
    static std::shared_ptr<TReplySlot> of(const TMemAPIBasic* server);
    static void forget(const TMemAPIBasic* server);

    // Makes handler the current one, waiting while a handler of another thread is current.
    // A handler of the same thread cannot be waiting any more, so it is simply displaced.
    void acquire(TParamChangeResponeHandler* handler);
    // Clears the slot when handler is still the current one and lets the next request in.
    void release(TParamChangeResponeHandler* handler);
    // Answers the current handler with code when it waits for this reply; true when it did.
    bool answer(int kind, int a, int b, int c, long code);
    // Ends the current handler's wait with code, whatever it waits for; true when one was there.
    bool interrupt(long code);
    bool busy() const;

private:
    mutable QMutex m_mutex;
    QWaitCondition m_free;
    TParamChangeResponeHandler* m_current = nullptr;
    QThread* m_owner = nullptr;
};
