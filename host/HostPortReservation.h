#pragma once

#include "host/HostPart.h"
#include "host/MidiPortTable.h"

#include <QString>

#include <functional>
#include <mutex>
#include <vector>

// Which client holds which port. The editor reserves the ports it selects, so this is
// also where the host learns the editor's input port.
class HostPortReservation final : public HostPart<IMPPortReservation>
{
public:
    HostPortReservation(IUnknown& outer, const MidiPortTable& ports)
        : HostPart(outer), m_ports(ports)
    {
    }

    HRESULT MPReservationState(const CFUUIDBytes* port, ULONG* state) override;
    HRESULT MPReservationOwner(const CFUUIDBytes* port, CFUUIDBytes* client) override;
    HRESULT MPReservationCount(ULONG* count) override;
    HRESULT MPReleaseAll(const CFUUIDBytes* client) override;
    HRESULT MPReservePort(ULONG code, const CFUUIDBytes* port, ULONG reserved1,
                          const CFUUIDBytes* client, IUnknown* clientObject,
                          ULONG reserved2) override;

    // The reserved port of a direction with the lowest number; 0 when none.
    std::uint32_t reservedPort(bool output) const;
    // Forgets every reservation of a port that went away.
    void dropPort(std::uint32_t port);
    // "1 3": the reserved port numbers in ascending order, or "none".
    QString describe() const;
    // The reserved ports of a direction in the order they were reserved.
    std::vector<std::uint32_t> reservedPorts(bool output) const;

    // Called after every change of the reservations, on the thread that made it, outside the
    // reservations' lock (it may read them, never change them); empty for none. Setting it
    // waits for a call under way, so that nothing calls an observer that has gone.
    void setObserver(std::function<void()> observer);

private:
    struct Reservation
    {
        std::uint32_t port;
        CFUUIDBytes client;
    };

    Reservation* find(std::uint32_t port);
    HRESULT reserve(ULONG code, const CFUUIDBytes* port, ULONG reserved1, const CFUUIDBytes* client,
                    IUnknown* clientObject, ULONG reserved2);
    // The table's port of an identity the editor names: E_POINTER when the identity or
    // the call's other pointer is null, E_INVALIDARG when the host knows no such port.
    HRESULT knownPort(const CFUUIDBytes* port, const void* other, const MidiPort** known) const;

    void changed();

    const MidiPortTable& m_ports;
    std::mutex m_observerMutex;
    std::function<void()> m_observer;
    mutable std::mutex m_mutex;
    std::vector<Reservation> m_reservations;
};
