#pragma once

#include "shell/HostInterfaces.h"

#include <QByteArray>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

class HostOutput;

// What became of one incoming message.
struct DeliveryReport
{
    bool delivered = false; // an event filter was there to take the batch
    HRESULT status = S_OK;  // what MPOnEvents answered
    bool taken = false;     // the filter took the event out of the queue
    int batchSize = 0;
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

    // A System Exclusive message (first byte 0xF0) arrives on port.
    std::future<DeliveryReport> post(std::uint32_t port, const QByteArray& message);

    // Nothing waits and no batch is under way.
    bool idle() const;

private:
    struct Pending
    {
        std::uint32_t port;
        QByteArray message;
        std::promise<DeliveryReport> report;
    };

    void run();
    void deliver(std::deque<Pending>& batch);

    HostOutput& m_output;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Pending> m_pending;
    IMPEventFilter* m_filter = nullptr;
    bool m_busy = false;
    bool m_stopping = false;
    std::uint64_t m_timeStamp = 0;
    std::thread m_thread;
};
