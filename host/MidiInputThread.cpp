/*
 * Queues messages for the editor's input and hands them to its filter in batches from one worker
 * thread. Each post gives a future, which deliver() fulfils once the filter call has returned, or
 * stop() fulfils for what was still queued. m_mutex guards the queue, the filter pointer and the
 * busy state, and is not held while the filter runs, so posting goes on during a delivery.
 */
#include "host/MidiInputThread.h"

#include "host/HostEventQueue.h"
#include "host/HostOutput.h"

namespace {

// Enough for a bulk transfer's burst, small enough that one batch never holds the
// filter's lock for long.
constexpr size_t MaxBatch = 256;

} // namespace

MidiInputThread::MidiInputThread(HostOutput& output) : m_output(output) {}

MidiInputThread::~MidiInputThread()
{
    stop();
    setFilter(nullptr);
}

void MidiInputThread::start()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_thread.joinable())
        return;
    // Cleared so that the thread can be started again after a stop().
    m_stopping = false;
    m_thread = std::thread([this] { run(); });
}

void MidiInputThread::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_thread.joinable())
            return;
        m_stopping = true;
    }
    m_wake.notify_all();
    // Joined without the lock, because run() must take it again to finish. A batch being delivered
    // is completed first, and a call from the worker itself could not join.
    m_thread.join();
    // What still waits is answered as not delivered, so no caller waits for ever.
    std::deque<Pending> left;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        left.swap(m_pending);
    }
    for (Pending& p : left)
        p.report.set_value(DeliveryReport{});
}

void MidiInputThread::setFilter(IMPEventFilter* filter)
{
    // The new reference is taken before the old one is given up, so setting the same filter again
    // cannot drop its count to zero in between.
    if (filter)
        filter->AddRef();
    IMPEventFilter* old = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        old = m_filter;
        m_filter = filter;
    }
    // Released outside the lock, as the last release may run the filter's own cleanup.
    if (old)
        old->Release();
}

void MidiInputThread::setReaderCount(std::function<bool(std::uint32_t*)> count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_readerCount = std::move(count);
}

std::future<DeliveryReport> MidiInputThread::post(std::uint32_t port, const QByteArray& message)
{
    return enqueue(Pending{port, message, {}, false});
}

std::future<DeliveryReport> MidiInputThread::postAlone(std::uint32_t port,
                                                       const QByteArray& message)
{
    return enqueue(Pending{port, message, {}, true});
}

std::future<DeliveryReport> MidiInputThread::enqueue(Pending p)
{
    // Taken before the message moves into the queue, since from then on the worker may fulfil the
    // promise at any moment.
    std::future<DeliveryReport> report = p.report.get_future();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending.push_back(std::move(p));
    }
    m_wake.notify_one();
    return report;
}

bool MidiInputThread::idle() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // m_busy covers a batch that has left the queue but is not finished. It is cleared after the
    // reports are set, so a caller whose future is ready may still briefly see false here.
    return !m_busy && m_pending.empty();
}

// True when passing accepts every message in delivery or queued. It runs under m_mutex, so it must
// not call back into a method that takes that lock.
bool MidiInputThread::idle(const std::function<bool(const QByteArray&)>& passing) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const QByteArray& m : m_inFlight)
        if (!passing(m))
            return false;
    for (const Pending& p : m_pending)
        if (!passing(p.message))
            return false;
    return true;
}

void MidiInputThread::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_pending.empty(); });
        // Checked before the queue, so a stop leaves the remaining messages to stop().
        if (m_stopping)
            return;
        std::deque<Pending> batch;
        while (!m_pending.empty() && batch.size() < MaxBatch) {
            // A message posted alone ends the batch before it and forms its own: A, B, C alone, D
            // go out as A B, then C, then D.
            if (m_pending.front().alone && !batch.empty())
                break;
            batch.push_back(std::move(m_pending.front()));
            m_pending.pop_front();
            if (batch.back().alone)
                break;
        }
        m_busy = true;
        // Copied because deliver() works on the batch without the lock, while idle() may look at
        // these messages.
        for (const Pending& p : batch)
            m_inFlight.push_back(p.message);
        lock.unlock();
        deliver(batch);
        lock.lock();
        m_busy = false;
        m_inFlight.clear();
    }
}

void MidiInputThread::deliver(std::deque<Pending>& batch)
{
    IMPEventFilter* filter = nullptr;
    std::function<bool(std::uint32_t*)> readerCount;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        filter = m_filter;
        // This delivery's own reference keeps the filter alive if setFilter() replaces it during
        // the call.
        if (filter)
            filter->AddRef();
        readerCount = m_readerCount;
    }
    if (!filter) {
        // No editor connected: the messages go nowhere, as on a port nobody listens to.
        for (Pending& p : batch)
            p.report.set_value(DeliveryReport{});
        return;
    }

    DeliveryReport report;
    report.delivered = true;
    report.batchSize = int(batch.size());
    {
        HostEventQueue queue;
        for (Pending& p : batch) {
            m_output.midi("in", reinterpret_cast<const unsigned char*>(p.message.constData()),
                          int(p.message.size()));
            queue.addSystemExclusive(p.port, p.message, m_timeStamp++);
        }
        tagMPQSTATUS status{};
        status.flags = MPQSTATUS_Events;
        // Batches go one at a time from this thread, so the count grows during this one call
        // only by what the filter handed on from this batch.
        std::uint32_t before = 0;
        // Without a working count, readerReceived keeps its default.
        const bool counted = readerCount && readerCount(&before);
        report.status = filter->MPOnEvents(&queue, status);
        std::uint32_t after = 0;
        if (counted && readerCount(&after))
            report.readerReceived = int(after - before);
        for (size_t i = 0; i < batch.size(); ++i) {
            // Status, batch size and reader count describe the whole batch; only taken belongs to
            // the single message.
            DeliveryReport one = report;
            one.taken = queue.taken(int(i));
            batch[i].report.set_value(one);
        }
    }
    filter->Release();
}
