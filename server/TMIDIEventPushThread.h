#pragma once

#include "server/CircularBuffer.h"
#include "transport/MPEvent.h"

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

class TMIDITransport;

// The transport's pusher: takes the queued event records one at a time and hands them to the
// transport's observers, in arrival order, on a thread of its own.
class TMIDIEventPushThread : public QThread
{
public:
    // 512 records of 56 bytes.
    static constexpr int kQueueBytes = 512 * int(sizeof(tagMPEVENT));

    explicit TMIDIEventPushThread(TMIDITransport* transport);
    ~TMIDIEventPushThread() override;

    // Copies the record into the queue when there is room for it (else drops it and answers
    // false) and wakes the thread.
    bool pushEvent(const tagMPEVENT* event);
    // Sets the stop bit and wakes the thread.
    void requestStop();
    // Takes every record still queued, destroying the long messages' arrays; after the thread
    // ended.
    void dropQueued();

protected:
    void run() override;

private:
    TMIDITransport* m_transport;
    unsigned m_flags = 0; // bit 0: stop
    QMutex m_lock;        // with the condition: the stop bit, the queue's fill and the wait
    QWaitCondition m_wake;
    CircularBuffer m_queue{kQueueBytes};
};
