#include "jackmidi/OutputPump.h"

#include <algorithm>
#include <limits>

std::size_t OutputPump::run(MidiEventBuffer& buffer, std::size_t budget)
{
    if (m_discard.exchange(false, std::memory_order_acq_rel))
        discardAll();

    const std::size_t limit = budget ? budget : std::numeric_limits<std::size_t>::max();
    std::size_t written = 0;
    std::uint32_t length = 0;
    while (written < limit && m_ring.front(nullptr, &length)) {
        std::uint32_t offset = m_offset.load(std::memory_order_relaxed);
        if (offset < length) {
            const std::size_t piece = std::min(
                {buffer.room(), limit - written, std::size_t(length - offset), m_scratch.size()});
            if (piece == 0)
                break;
            const std::uint32_t copied =
                m_ring.copyFront(offset, m_scratch.data(), std::uint32_t(piece));
            // Every event at the period's first frame: JACK wants the frames of a period in
            // order, and a message waiting in the ring is late already.
            if (!buffer.write(0, m_scratch.data(), copied))
                break;
            written += copied;
            offset += copied;
        }
        if (offset < length) {
            m_offset.store(offset, std::memory_order_relaxed);
            continue;
        }
        m_ring.pop();
        m_offset.store(0, std::memory_order_relaxed);
        m_sent.fetch_add(1, std::memory_order_relaxed);
    }
    return written;
}

void OutputPump::discardAll()
{
    std::uint32_t offset = m_offset.load(std::memory_order_relaxed);
    std::uint32_t length = 0;
    while (m_ring.front(nullptr, &length)) {
        m_droppedMessages.fetch_add(1, std::memory_order_relaxed);
        m_droppedBytes.fetch_add(length - std::min(offset, length), std::memory_order_relaxed);
        offset = 0;
        m_ring.pop();
    }
    m_offset.store(0, std::memory_order_relaxed);
}
