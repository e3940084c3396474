/*
 * Hands out the host's one connection point, for the notification sink's identifier only, with a
 * reference added for the caller.
 */
#include "host/HostConnectionPointContainer.h"

#include "host/HostStatus.h"

HRESULT HostConnectionPointContainer::FindConnectionPoint(REFIID iid, IConnectionPoint** point)
{
    if (!point)
        return E_POINTER;
    *point = nullptr;
    if (!sameIdentifier(iid, IID_IMPNotificationSink))
        return CONNECT_E_NOCONNECTION;
    m_sinkPoint.AddRef();
    *point = &m_sinkPoint;
    return S_OK;
}
