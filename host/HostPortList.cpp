/*
 * Answers direction 0 or 1 from the port table and refuses higher numbers.
 */
#include "host/HostPortList.h"

#include "host/HostStatus.h"

HRESULT HostPortList::MPGetPorts(ULONG direction, tagMPPORTDATA* ports)
{
    if (!ports)
        return E_POINTER;
    if (direction > 1)
        return E_INVALIDARG;
    *ports = m_ports.listFor(direction == 1);
    return S_OK;
}
