/*
 * Carries finished messages to a sink, either at once or through a queue that can imitate the
 * speed of a serial wire. Messages marked as faultable first pass the armed faults, which drop,
 * damage, shorten or delay them. The tick method must be called repeatedly while messages wait, as
 * it releases those whose time has come, in order.
 */
#include "console/CConsoleOutput.h"

bool CConsoleOutput::isBulkDump(const std::vector<std::uint8_t>& message)
{
    // The minimum of eight bytes lets the dump faults index size - 2 without a further test.
    return message.size() > 7 && message[0] == 0xF0 && message[1] == 0x43 &&
           (message[2] & 0xF0) == 0x00 && message[3] == 0x7E;
}

void CConsoleOutput::clearFaults()
{
    m_drop = 0;
    m_delayCount = 0;
    m_delayMs = 0;
    m_corrupt = false;
    m_truncate = false;
    m_corruptDumps = 0;
    m_truncateDumps = 0;
}

void CConsoleOutput::send(std::vector<std::uint8_t> message, std::int64_t nowMs, bool faultable,
                          bool ownClock)
{
    // Other messages use up no armed fault, but they still queue behind waiting ones so that the
    // order holds.
    if (!faultable) {
        std::int64_t readyUs = nowMs * 1000;
        if (!m_paced && m_queue.empty()) {
            release(message, readyUs);
            return;
        }
        m_queue.push_back({std::move(message), readyUs, ownClock});
        if (m_paced)
            tick(nowMs);
        return;
    }
    if (m_drop > 0) {
        --m_drop;
        ++m_messagesDropped;
        return;
    }
    if (m_corrupt && !message.empty()) {
        m_corrupt = false;
        const std::size_t at = m_corruptOffset < message.size()
                                   ? m_corruptOffset
                                   : (message.size() >= 2 ? message.size() - 2 : 0);
        message[at] ^= 0x01;
    }
    if (m_truncate) {
        m_truncate = false;
        if (m_truncateKeep < message.size())
            message.resize(m_truncateKeep);
    }
    // The test runs on the message as the faults above left it, so a dump already cut to seven
    // bytes or fewer does not use up a count. The last byte but one is the checksum.
    if (m_corruptDumps > 0 && isBulkDump(message)) {
        --m_corruptDumps;
        message[message.size() - 2] ^= 0x01;
    }
    if (m_truncateDumps > 0 && isBulkDump(message)) {
        --m_truncateDumps;
        // A 100-byte dump has a body of 98 and leaves as 49 bytes plus F7, so its size field no
        // longer fits.
        const std::size_t body = message.size() - 2; // before the checksum and F7
        message.resize(body / 2);
        message.push_back(0xF7);
    }
    std::int64_t readyUs = nowMs * 1000;
    if (m_delayCount > 0) {
        --m_delayCount;
        readyUs += m_delayMs * 1000;
    }
    if (!m_paced && m_queue.empty() && readyUs <= nowMs * 1000) {
        release(message, readyUs);
        return;
    }
    m_queue.push_back({std::move(message), readyUs});
    if (m_paced)
        tick(nowMs);
}

void CConsoleOutput::tick(std::int64_t nowMs)
{
    const std::int64_t nowUs = nowMs * 1000;
    while (!m_ahead.empty() && m_ahead.front().dueUs <= nowUs)
        m_ahead.pop_front();
    while (!m_queue.empty()) {
        Pending& front = m_queue.front();
        std::int64_t dueUs = front.readyUs;
        if (m_paced) {
            // The message starts when both it and the wire are ready and is whole when its last
            // byte has left.
            const std::int64_t start = front.readyUs > m_wireFreeUs ? front.readyUs : m_wireFreeUs;
            const std::int64_t finish =
                start + std::int64_t(front.bytes.size()) * kMicrosecondsPerByte;
            // Stopping leaves m_wireFreeUs unchanged, so the next tick works out the same finish
            // again.
            if (finish - m_leadUs > nowUs)
                break;
            m_wireFreeUs = finish;
            dueUs = finish;
        } else if (front.readyUs > nowUs) {
            break;
        }
        // The entry leaves the queue before the sink runs, so a sink that calls send finds a
        // consistent queue.
        const std::vector<std::uint8_t> bytes = std::move(front.bytes);
        const bool ownClock = front.ownClock;
        m_queue.pop_front();
        release(bytes, dueUs);
        // Bytes handed over before their due time still count as queued until it passes.
        if (m_timedSink && !ownClock && dueUs > nowUs)
            m_ahead.push_back({dueUs, bytes.size()});
    }
}

std::size_t CConsoleOutput::queuedBytes() const
{
    std::size_t total = 0;
    for (const Pending& p : m_queue)
        total += p.bytes.size();
    for (const Ahead& a : m_ahead)
        total += a.bytes;
    return total;
}

std::size_t CConsoleOutput::queuedAnswerBytes() const
{
    std::size_t total = 0;
    // No filter is needed for m_ahead, since tick keeps ownClock messages out of it.
    for (const Pending& p : m_queue)
        total += p.ownClock ? 0 : p.bytes.size();
    for (const Ahead& a : m_ahead)
        total += a.bytes;
    return total;
}

void CConsoleOutput::release(const std::vector<std::uint8_t>& bytes, std::int64_t dueUs)
{
    // Bytes count as released even when no sink is set.
    m_bytesReleased += bytes.size();
    if (m_timedSink)
        m_timedSink(bytes, dueUs);
    else if (m_sink)
        m_sink(bytes);
}
