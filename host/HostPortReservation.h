#pragma once

#include "host/HostPart.h"
#include "host/MidiPortTable.h"

#include <QString>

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

private:
    struct Reservation
    {
        std::uint32_t port;
        CFUUIDBytes client;
    };

    Reservation* find(std::uint32_t port);
    // The table's port of an identity the editor names: E_POINTER when the identity or
    // the call's other pointer is null, E_INVALIDARG when the host knows no such port.
    HRESULT knownPort(const CFUUIDBytes* port, const void* other, const MidiPort** known) const;

    const MidiPortTable& m_ports;
    mutable std::mutex m_mutex;
    std::vector<Reservation> m_reservations;
};
