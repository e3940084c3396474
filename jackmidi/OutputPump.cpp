#include "jackmidi/OutputPump.h"

#include <algorithm>
#include <limits>

namespace {

// A timed tag: this bit, and the moment's low 31 bits (a span of 35 minutes).
constexpr std::uint32_t kTimed = 0x80000000u;
constexpr std::uint32_t kMomentMask = 0x7FFFFFFFu;

} // namespace

std::uint32_t OutputPump::tagFor(std::int64_t dueUs)
{
    return dueUs > 0 ? kTimed | (std::uint32_t(dueUs) & kMomentMask) : 0;
}

std::int64_t OutputPump::dueOf(std::uint32_t tag, std::int64_t nearUs)
{
    if (!(tag & kTimed))
        return -1;
    const std::uint32_t ahead = (tag - std::uint32_t(nearUs)) & kMomentMask;
    const std::int64_t delta =
        ahead >= 0x40000000u ? std::int64_t(ahead) - 0x80000000LL : std::int64_t(ahead);
    return nearUs + delta;
}

std::size_t OutputPump::run(MidiEventBuffer& buffer, std::size_t budget)
{
    return run(buffer, budget, Period());
}

std::size_t OutputPump::run(MidiEventBuffer& buffer, std::size_t budget, const Period& period)
{
    if (m_discard.exchange(false, std::memory_order_acq_rel))
        discardAll();

    const std::size_t limit = budget ? budget : std::numeric_limits<std::size_t>::max();
    const bool timed = period.endUs > period.startUs && period.frames > 0;
    std::size_t written = 0;
    std::uint32_t tag = 0;
    std::uint32_t length = 0;
    // JACK wants the frames of a period in order.
    std::uint32_t frame = 0;
    while (written < limit && m_ring.front(&tag, &length)) {
        std::uint32_t offset = m_offset.load(std::memory_order_relaxed);
        if (offset == 0 && timed) {
            const std::int64_t due = dueOf(tag, period.startUs);
            // Not before the period that holds its moment; behind it the others wait too.
            if (due >= period.endUs)
                break;
            if (due > period.startUs) {
                const std::uint64_t at = std::uint64_t(due - period.startUs) * period.frames /
                                         std::uint64_t(period.endUs - period.startUs);
                frame = std::max(frame, std::min(std::uint32_t(at), period.frames - 1));
            }
        }
        if (offset < length) {
            const std::size_t piece = std::min(
                {buffer.room(), limit - written, std::size_t(length - offset), m_scratch.size()});
            if (piece == 0)
                break;
            // A message not yet begun leaves whole, so that a receiver sees it in one event,
            // unless no period could take it whole: one longer than the budget, or one that
            // does not fit even as a period's first event.
            const bool unbegun = offset == 0 && piece < length;
            if (unbegun && written > 0 && !(budget && length > budget))
                break;
            const std::uint32_t copied =
                m_ring.copyFront(offset, m_scratch.data(), std::uint32_t(piece));
            // A message waiting in the ring with no moment of its own, or one passed, is late
            // already: at the first frame, or as soon after the one before as the order allows.
            if (!buffer.write(frame, m_scratch.data(), copied))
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
