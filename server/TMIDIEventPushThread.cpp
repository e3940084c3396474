#include "server/TMIDIEventPushThread.h"

#include "server/TMIDITransport.h"

#include <QMutexLocker>

TMIDIEventPushThread::TMIDIEventPushThread(TMIDITransport* transport) : m_transport(transport) {}

TMIDIEventPushThread::~TMIDIEventPushThread() = default;

bool TMIDIEventPushThread::pushEvent(const tagMPEVENT* event)
{
    constexpr int size = int(sizeof(tagMPEVENT));
    QMutexLocker guard(&m_lock);
    if (m_queue.space() < size)
        return false;
    m_queue.write(reinterpret_cast<const unsigned char*>(event), size);
    m_wake.wakeOne();
    return true;
}

void TMIDIEventPushThread::requestStop()
{
    QMutexLocker guard(&m_lock);
    m_flags |= 1u;
    m_wake.wakeOne();
}

void TMIDIEventPushThread::dropQueued()
{
    QMutexLocker guard(&m_lock);
    tagMPEVENT event;
    while (m_queue.read(reinterpret_cast<unsigned char*>(&event), int(sizeof event)) ==
           int(sizeof event)) {
        if (event.type & TMIDITransport::kLongMask)
            delete TMIDITransport::longData(event);
    }
}

void TMIDIEventPushThread::run()
{
    // The stop bit and the queue are looked at under the lock the wait releases, so that
    // neither an event nor a stop request between the look and the wait is missed.
    QMutexLocker guard(&m_lock);
    while (!(m_flags & 1u)) {
        if (m_queue.avail() < int(sizeof(tagMPEVENT))) {
            m_wake.wait(&m_lock);
            continue;
        }
        tagMPEVENT event;
        m_queue.read(reinterpret_cast<unsigned char*>(&event), int(sizeof event));
        guard.unlock();
        m_transport->doEvent(&event, false);
        guard.relock();
    }
}
