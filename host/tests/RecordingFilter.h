#pragma once

#include "host/HexBytes.h"
#include "host/HostStatus.h"
#include "shell/HostInterfaces.h"

#include <QByteArray>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

// Plays the editor's event filter: takes every event of the queue's mask, keeps the System
// Exclusive ones with their port and their 0xF0 put back, and frees the data it owns.
class RecordingFilter final : public IMPEventFilter
{
public:
    HRESULT QueryInterface(REFIID iid, void** out) override
    {
        if (sameIdentifier(iid, IID_IUnknown) || sameIdentifier(iid, IID_IMPEventFilter)) {
            AddRef();
            *out = this;
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ULONG(++refs); }
    ULONG Release() override { return ULONG(--refs); }

    HRESULT MPOnEvents(IMPEventQueue* queue, const tagMPQSTATUS& status) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++batches;
        if (!(status.flags & MPQSTATUS_Events))
            return S_OK;
        tagMPEVENT event{};
        ULONG found = 0;
        ULONG more = 0;
        queue->MPGetFirstEvent(&found, &event, &more, MPEVENT_QueueMask);
        while (found) {
            if (event.type == MPEVENT_SystemExclusive) {
                QByteArray message(1, char(0xF0));
                message.append(reinterpret_cast<const char*>(event.data), int(event.length));
                received.push_back({event.port, message});
                // Like the editor's filter, it reads only its one input port.
                if (event.port == readPort)
                    ++read;
            }
            if (event.type & MPEVENT_OwnsDataMask)
                std::free(const_cast<std::uint8_t*>(event.data));
            if (!more)
                break;
            queue->MPGetNextEvent(&found, &event, &more, MPEVENT_QueueMask);
        }
        return S_OK;
    }
    HRESULT MPGetSupportedTimeFormats(_MPTIME_FORMAT*, _MPTIME_FORMAT*, ULONG*) override
    {
        return S_OK;
    }
    HRESULT MPSetTimeFormat(_MPTIME_FORMAT) override { return S_OK; }

    // "2: F0 7E F7" for each message so far.
    QStringList receivedNow()
    {
        std::lock_guard<std::mutex> lock(mutex);
        QStringList texts;
        for (const auto& [port, message] : received)
            texts << QStringLiteral("%1: %2").arg(port).arg(HexBytes::format(message));
        return texts;
    }

    std::mutex mutex;
    std::vector<std::pair<std::uint32_t, QByteArray>> received;
    int batches = 0;
    std::atomic<int> refs{1};
    std::uint32_t readPort = 0;
    std::atomic<std::uint32_t> read{0};
};
