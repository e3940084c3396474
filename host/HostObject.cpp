/*
 * Gives out the host's interfaces by identifier: each known one maps to a part held as a member,
 * and IUnknown to the host itself.
 */
#include "host/HostObject.h"

#include "host/HostStatus.h"

// The parts keep to the members' declaration order, in which the port table precedes those that
// are given it.
HostObject::HostObject(MidiInputThread& input, HostOutput& output)
    : m_portList(*this, m_ports), m_reservation(*this, m_ports), m_option(*this),
      m_sinkPoint(*this), m_connectionPoints(*this, m_sinkPoint),
      m_asyncOutput(*this, m_ports, input, output)
{
}

HRESULT HostObject::QueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    IUnknown* answer = nullptr;
    if (sameIdentifier(iid, IID_IUnknown))
        answer = this;
    else if (sameIdentifier(iid, IID_IMPPortList))
        answer = &m_portList;
    else if (sameIdentifier(iid, IID_IMPPortReservation))
        answer = &m_reservation;
    else if (sameIdentifier(iid, IID_IMPHostOption))
        answer = &m_option;
    else if (sameIdentifier(iid, IID_IConnectionPointContainer))
        answer = &m_connectionPoints;
    if (!answer) {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The reference is taken on the part handed out, through its own AddRef, and the caller owes
    // the matching Release.
    answer->AddRef();
    *out = answer;
    return S_OK;
}
