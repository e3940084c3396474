#include "host/HostConnectionPoint.h"

#include "host/HostStatus.h"

HostConnectionPoint::~HostConnectionPoint()
{
    // A sink left behind is the editor's fault; the host still gives back its references.
    for (const Connection& c : m_connections)
        c.sink->Release();
}

HRESULT HostConnectionPoint::GetConnectionInterface(CFUUIDBytes* iid)
{
    if (!iid)
        return E_POINTER;
    *iid = IID_IMPNotificationSink;
    return S_OK;
}

HRESULT HostConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container)
{
    if (!container)
        return E_POINTER;
    return outer().QueryInterface(IID_IConnectionPointContainer,
                                  reinterpret_cast<void**>(container));
}

HRESULT HostConnectionPoint::Advise(IUnknown* sink, ULONG* cookie)
{
    if (!sink || !cookie)
        return E_POINTER;
    *cookie = 0;
    // As a component-model connection point does: the sink must offer the point's
    // interface, and the point keeps that interface, not the object it was given.
    IMPNotificationSink* notification = nullptr;
    if (FAILED(sink->QueryInterface(IID_IMPNotificationSink,
                                    reinterpret_cast<void**>(&notification))) ||
        !notification)
        return CONNECT_E_CANNOTCONNECT;
    std::lock_guard<std::mutex> lock(m_mutex);
    *cookie = m_nextCookie++;
    m_connections.push_back({*cookie, notification});
    return S_OK;
}

HRESULT HostConnectionPoint::Unadvise(ULONG cookie)
{
    IMPNotificationSink* sink = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_connections.begin(); it != m_connections.end(); ++it) {
            if (it->cookie == cookie) {
                sink = it->sink;
                m_connections.erase(it);
                break;
            }
        }
    }
    if (!sink)
        return CONNECT_E_NOCONNECTION;
    sink->Release(); // outside the lock: the last release may run the editor's teardown
    return S_OK;
}

HRESULT HostConnectionPoint::EnumConnections(IEnumConnections** connections)
{
    if (connections)
        *connections = nullptr;
    return E_NOTIMPL;
}

int HostConnectionPoint::sinkCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_connections.size());
}

int HostConnectionPoint::notifyAll(const tagMPMSG& message)
{
    std::vector<IMPNotificationSink*> sinks;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const Connection& c : m_connections) {
            c.sink->AddRef();
            sinks.push_back(c.sink);
        }
    }
    int answered = 0;
    for (IMPNotificationSink* sink : sinks) {
        if (SUCCEEDED(sink->MPNotify(message)))
            ++answered;
        sink->Release();
    }
    return answered;
}
