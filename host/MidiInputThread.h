#pragma once

#include "shell/HostInterfaces.h"

#include <QByteArray>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

class HostOutput;

// What became of one incoming message.
struct DeliveryReport
{
    bool delivered = false; // an event filter was there to take the batch
    HRESULT status = S_OK;  // what MPOnEvents answered
    bool taken = false;     // the filter took the event out of the queue
    int batchSize = 0;
    // How many messages the editor's reader counted while the filter held the batch; -1 when
    // there is no count to ask.
    int readerReceived = -1;
};

// The host's MIDI input thread: messages arriving on the host's input ports are gathered
// into batches and handed to the editor's event filter from this thread, as the real
// host's MIDI thread does, never from the Qt thread.
class MidiInputThread
{
public:
    explicit MidiInputThread(HostOutput& output);
    ~MidiInputThread();
    MidiInputThread(const MidiInputThread&) = delete;
    MidiInputThread& operator=(const MidiInputThread&) = delete;

    void start();
    void stop();

    // The filter that receives the batches (counted while held); null: batches are
    // dropped. A batch under way keeps its own reference until it ends.
    void setFilter(IMPEventFilter* filter);

    // The count of messages the editor's reader has received, asked before and after each
    // batch; false when it cannot tell. Empty: none asked.
    void setReaderCount(std::function<bool(std::uint32_t*)> count);

    // A System Exclusive message (first byte 0xF0) arrives on port.
    std::future<DeliveryReport> post(std::uint32_t port, const QByteArray& message);
    // The same in a batch of its own, so that what the reader counted during the batch is
    // this message's alone.
    std::future<DeliveryReport> postAlone(std::uint32_t port, const QByteArray& message);

    // Nothing waits and no batch is under way.
    bool idle() const;
    // The same, but for messages that passing names: they may wait or be under way (the
    // console's meter levels, which flow for as long as the editor's windows ask for them).
    bool idle(const std::function<bool(const QByteArray&)>& passing) const;

private:
    struct Pending
    {
        std::uint32_t port;
        QByteArray message;
        std::promise<DeliveryReport> report;
        bool alone = false;
    };

    std::future<DeliveryReport> enqueue(Pending pending);
    void run();
    void deliver(std::deque<Pending>& batch);

    HostOutput& m_output;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Pending> m_pending;
    IMPEventFilter* m_filter = nullptr;
    std::function<bool(std::uint32_t*)> m_readerCount;
    bool m_busy = false;
    // The messages of the batch under way.
    std::vector<QByteArray> m_inFlight;
    bool m_stopping = false;
    std::uint64_t m_timeStamp = 0;
    std::thread m_thread;
};
