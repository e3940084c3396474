#pragma once

#include "shell/HostInterfaces.h"

#include <QByteArray>

#include <vector>

// One batch of incoming MIDI events, handed to the editor's event filter. An event that
// the filter takes out of the queue is the filter's, data included (the filter frees the
// data of owning types); the batch frees what was never taken.
class HostEventQueue final : public IMPEventQueue
{
public:
    HostEventQueue() = default;
    HostEventQueue(const HostEventQueue&) = delete;
    HostEventQueue& operator=(const HostEventQueue&) = delete;
    ~HostEventQueue();

    // A System Exclusive message (first byte 0xF0) arriving on port.
    void addSystemExclusive(std::uint32_t port, const QByteArray& message, std::uint64_t timeStamp);
    // An event as it is; data (from malloc for owning types) becomes the queue's.
    void addEvent(const tagMPEVENT& event);

    int size() const { return int(m_events.size()); }
    bool taken(int index) const { return m_taken[size_t(index)]; }
    // References the filter still holds; it lives on the caller's stack, so it must be 1
    // when the batch ends.
    ULONG references() const { return m_refCount; }

    HRESULT QueryInterface(REFIID iid, void** out) override;
    ULONG AddRef() override { return ++m_refCount; }
    ULONG Release() override { return --m_refCount; }

    HRESULT MPEventCount(ULONG* count) override;
    HRESULT MPGetFirstEvent(ULONG* found, tagMPEVENT* event, ULONG* more, ULONG mask) override;
    HRESULT MPGetNextEvent(ULONG* found, tagMPEVENT* event, ULONG* more, ULONG mask) override;

private:
    HRESULT deliverFrom(size_t start, ULONG* found, tagMPEVENT* event, ULONG* more, ULONG mask);
    bool wanted(size_t index, ULONG mask) const;

    std::vector<tagMPEVENT> m_events;
    std::vector<bool> m_taken;
    size_t m_next = 0;
    ULONG m_refCount = 1;
};
