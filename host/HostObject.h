#pragma once

#include "host/HostAsyncOutput.h"
#include "host/HostConnectionPoint.h"
#include "host/HostConnectionPointContainer.h"
#include "host/HostOption.h"
#include "host/HostPortList.h"
#include "host/HostPortReservation.h"
#include "host/MidiPortTable.h"

#include <atomic>

class HostOutput;
class MidiInputThread;

// The host as the editor sees it: the object given to MPConnect. It answers queries for
// the host option, port list, port reservation and connection points; its MIDI output is
// handed over directly. It lives as long as the host program, so
// its count only tells whether the editor gave back what it took.
class HostObject final : public IUnknown
{
public:
    HostObject(MidiInputThread& input, HostOutput& output);
    HostObject(const HostObject&) = delete;
    HostObject& operator=(const HostObject&) = delete;
    ~HostObject() = default;

    HRESULT QueryInterface(REFIID iid, void** out) override;
    ULONG AddRef() override { return ULONG(++m_refCount); }
    ULONG Release() override { return ULONG(--m_refCount); }

    // 1 when nobody but the host program holds the host.
    int references() const { return m_refCount.load(); }

    const MidiPortTable& ports() const { return m_ports; }
    MidiPortTable& ports() { return m_ports; }
    HostAsyncOutput& asyncOutput() { return m_asyncOutput; }
    HostPortReservation& reservation() { return m_reservation; }
    HostConnectionPoint& sinkPoint() { return m_sinkPoint; }

private:
    std::atomic<int> m_refCount{1};
    MidiPortTable m_ports;
    HostPortList m_portList;
    HostPortReservation m_reservation;
    HostOption m_option;
    HostConnectionPoint m_sinkPoint;
    HostConnectionPointContainer m_connectionPoints;
    HostAsyncOutput m_asyncOutput;
};
