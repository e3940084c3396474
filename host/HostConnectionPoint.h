#pragma once

#include "host/HostPart.h"
#include "shell/HostInterfaces.h"

#include <mutex>
#include <vector>

// The host's connection point for the editor's notification sink: the editor registers
// itself at connect and unregisters at disconnect; the host tells the registered sinks
// about port changes.
class HostConnectionPoint final : public HostPart<IConnectionPoint>
{
public:
    explicit HostConnectionPoint(IUnknown& outer) : HostPart(outer) {}
    ~HostConnectionPoint();

    HRESULT GetConnectionInterface(CFUUIDBytes* iid) override;
    HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override;
    // Holds the sink's notification interface until Unadvise; cookies start at 1.
    HRESULT Advise(IUnknown* sink, ULONG* cookie) override;
    HRESULT Unadvise(ULONG cookie) override;
    HRESULT EnumConnections(IEnumConnections** connections) override;

    int sinkCount() const;
    // Calls MPNotify on every sink; answers how many answered a success.
    int notifyAll(const tagMPMSG& message);

private:
    struct Connection
    {
        ULONG cookie;
        IMPNotificationSink* sink;
    };

    mutable std::mutex m_mutex;
    std::vector<Connection> m_connections;
    ULONG m_nextCookie = 1;
};
