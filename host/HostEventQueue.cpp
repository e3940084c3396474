/*
 * Holds one batch of MIDI events in the order they were added and hands them out one by one to a
 * caller that picks types with a bit mask. Delivery erases nothing: a flag kept beside each event
 * marks it as taken, which hides it from later searches and leaves its data to the taker. First
 * and next retrieval share one search and differ only in where it starts.
 */
#include "host/HostEventQueue.h"

#include "host/HostStatus.h"

#include <cstdlib>
#include <cstring>

HostEventQueue::~HostEventQueue()
{
    // A taken event's data belongs to the taker, so freeing it here would free it twice; types
    // outside the owning mask keep their pointer untouched.
    for (size_t i = 0; i < m_events.size(); ++i)
        if (!m_taken[i] && (m_events[i].type & MPEVENT_OwnsDataMask))
            std::free(const_cast<std::uint8_t*>(m_events[i].data));
}

void HostEventQueue::addSystemExclusive(std::uint32_t port, const QByteArray& message,
                                        std::uint64_t timeStamp)
{
    tagMPEVENT event{};
    event.type = MPEVENT_SystemExclusive;
    event.port = port;
    event.timeStamp = timeStamp;
    event.one = 1;
    // The host's record leaves the leading 0xF0 out; the editor puts it back.
    const int length = message.size() > 0 ? int(message.size()) - 1 : 0;
    event.length = std::uint32_t(length);
    // Comes from malloc because owning data is released with free. For F0 01 F7 the length is 2
    // and the block holds 01 F7; an empty payload still asks for 1 byte, as malloc(0) may return
    // null.
    auto* data = static_cast<std::uint8_t*>(std::malloc(size_t(length > 0 ? length : 1)));
    if (data && length > 0)
        std::memcpy(data, message.constData() + 1, size_t(length));
    event.data = data;
    addEvent(event);
}

void HostEventQueue::addEvent(const tagMPEVENT& event)
{
    // Both vectors must grow together, since one index addresses an event and its flag.
    m_events.push_back(event);
    m_taken.push_back(false);
}

HRESULT HostEventQueue::QueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    // The queue's own interface has no identifier; it is only ever handed over directly.
    if (sameIdentifier(iid, IID_IUnknown)) {
        AddRef();
        *out = static_cast<IUnknown*>(this);
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

HRESULT HostEventQueue::MPEventCount(ULONG* count)
{
    if (!count)
        return E_POINTER;
    ULONG left = 0;
    for (size_t i = 0; i < m_events.size(); ++i)
        if (!m_taken[i])
            ++left;
    *count = left;
    return S_OK;
}

bool HostEventQueue::wanted(size_t index, ULONG mask) const
{
    return !m_taken[index] && (m_events[index].type & mask) != 0;
}

HRESULT HostEventQueue::deliverFrom(size_t start, ULONG* found, tagMPEVENT* event, ULONG* more,
                                    ULONG mask)
{
    if (!found || !event || !more)
        return E_POINTER;
    *found = 0;
    *more = 0;
    size_t i = start;
    // Events passed over here stay untaken, but the cursor moves beyond them, so only a search
    // from the start reaches them again.
    while (i < m_events.size() && !wanted(i, mask))
        ++i;
    if (i == m_events.size()) {
        m_next = i;
        return S_OK;
    }
    *event = m_events[i];
    m_taken[i] = true;
    m_next = i + 1;
    *found = 1;
    // Looks ahead with the same mask without taking anything. If events 0 and 2 of three match,
    // the first call takes 0 and sets more to 1; the next call skips 1, takes 2 and leaves more at
    // 0.
    for (size_t j = m_next; j < m_events.size(); ++j) {
        if (wanted(j, mask)) {
            *more = 1;
            break;
        }
    }
    return S_OK;
}

HRESULT HostEventQueue::MPGetFirstEvent(ULONG* found, tagMPEVENT* event, ULONG* more, ULONG mask)
{
    return deliverFrom(0, found, event, more, mask);
}

HRESULT HostEventQueue::MPGetNextEvent(ULONG* found, tagMPEVENT* event, ULONG* more, ULONG mask)
{
    return deliverFrom(m_next, found, event, more, mask);
}
