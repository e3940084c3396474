/*
 * Walks a host batch under one lock, copying each matching message into a buffer of its own for
 * the port object. The lock is held for the whole batch, so a change of target from another thread
 * waits until the batch ends. It is recursive, so code reached from a batch on the same thread can
 * still use the target accessors.
 */
#include "shell/CompIMPEventFilter.h"

#include "shell/CompIMPInitialise.h"
#include "shell/TInputOutput.h"

#include <QMutexLocker>

#include <cstdlib>
#include <cstring>

CompIMPEventFilter::CompIMPEventFilter(IUnknown* outer, CFUUIDBytes factoryID, bool registerFactory)
    : TComponent<IMPEventFilter>(outer, factoryID, registerFactory, IID_IMPEventFilter,
                                 "CompIMPEventFilter")
{
    Init_CompIMPEventFilter();
}

HRESULT CompIMPEventFilter::Init_CompIMPEventFilter()
{
    m_inputTarget = nullptr;
    m_hostOption = false;
    m_lock = new QRecursiveMutex;
    return S_OK;
}

CompIMPEventFilter::~CompIMPEventFilter()
{
    delete m_lock;
}

void CompIMPEventFilter::setInputTarget(TInputOutput* target)
{
    QMutexLocker guard(m_lock);
    m_inputTarget = target;
}

TInputOutput* CompIMPEventFilter::inputTarget() const
{
    QMutexLocker guard(m_lock);
    return m_inputTarget;
}

void CompIMPEventFilter::deliver(const tagMPEVENT& event)
{
    // A record whose length cannot be a message, or that carries no data, is the host's
    // fault; it is skipped rather than read.
    if (!event.data || event.length >= kMaxMessageLength)
        return;
    // The record's data lacks the leading 0xF0, so three data bytes need a buffer of four. The
    // limit above also keeps this sum from overflowing.
    const std::uint32_t total = event.length + 1;
    auto* buffer = static_cast<std::uint8_t*>(std::malloc(total));
    if (!buffer)
        return;
    buffer[0] = 0xF0;
    if (event.length)
        std::memcpy(buffer + 1, event.data, event.length);
    // The port object answers 0 when it has no server to hand the message to.
    if (m_inputTarget->read(int(total), buffer) > 0)
        ++m_received;
    // The buffer lives only as long as the read call, so the port object must not keep the
    // pointer.
    std::free(buffer);
}

HRESULT CompIMPEventFilter::MPOnEvents(IMPEventQueue* queue, const tagMPQSTATUS& status)
{
    QMutexLocker guard(m_lock);
    if (!m_server) {
        if (auto* owner = dynamic_cast<CompIMPInitialise*>(outerUnknown()))
            m_server = owner->memoryServer();
    }
    // A missing server is a failure even when the queue is null; a null queue alone is just an
    // empty batch.
    if (!queue || !m_server)
        return m_server ? S_OK : E_FAIL;
    if (!m_inputTarget || !(status.flags & MPQSTATUS_Events))
        return S_OK;

    const std::uint32_t inputPort = m_inputTarget->selectedPortNumber(false);
    ULONG found = 0;
    ULONG more = 0;
    tagMPEVENT event;
    std::memset(&event, 0, sizeof event);
    HRESULT r = queue->MPGetFirstEvent(&found, &event, &more, MPEVENT_QueueMask);
    while (r == 0 && found) {
        if (event.port == inputPort && event.type == MPEVENT_SystemExclusive)
            deliver(event);
        // Runs for skipped events too, since ownership came with the record. It must follow
        // deliver, which still copies from this data.
        if ((event.type & MPEVENT_OwnsDataMask) && event.data) {
            std::free(const_cast<std::uint8_t*>(event.data));
            event.data = nullptr;
        }
        if (!more)
            break;
        // Cleared so that a call that fills in nothing ends the loop instead of repeating the last
        // event.
        found = 0;
        std::memset(&event, 0, sizeof event);
        r = queue->MPGetNextEvent(&found, &event, &more, MPEVENT_QueueMask);
    }
    return S_OK;
}

HRESULT CompIMPEventFilter::MPGetSupportedTimeFormats(_MPTIME_FORMAT* input, _MPTIME_FORMAT* output,
                                                      ULONG* supported)
{
    if (!input || !output || !supported)
        return E_INVALIDARG;
    *input = 2;
    *output = 2;
    *supported = 7;
    return S_OK;
}

HRESULT CompIMPEventFilter::MPSetTimeFormat(_MPTIME_FORMAT format)
{
    // One bit shared with the supported mask 7 is enough: 2 is accepted, 8 is refused. The format
    // is not stored.
    return (format & 0x7) ? S_OK : E_FAIL;
}
