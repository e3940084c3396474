#pragma once

#include "platform/MacTypes.h"

#include <QAtomicInt>

class QObject;

using UINT8 = std::uint8_t;

// An object bound to parameters of the server: it reloads them in process, always on the
// Qt thread. The event-pending count keeps a burst of direct requests to one queued call.
class TMemProxyBasic
{
public:
    virtual ~TMemProxyBasic() = default;

    virtual void process(const UINT8* data, int length, UInt32 flags) = 0;
    // The QObject that carries the binding's connections; deleting it ends the binding.
    virtual QObject* proxyObject() = 0;

    QAtomicInt& eventPending() { return m_eventPending; }

private:
    QAtomicInt m_eventPending{0};
};
