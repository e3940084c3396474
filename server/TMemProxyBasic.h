#pragma once

#include "platform/MacTypes.h"

#include <QAtomicInt>

class QObject;
class TMemAPIBasic;

using UINT8 = std::uint8_t;

// An object bound to parameters of the server: it reloads them in process, always on the
// Qt thread. The event-pending count keeps a burst of direct requests to one queued call.
class TMemProxyBasic
{
public:
    // Bits of the flag word.
    enum EFlag : UInt32
    {
        kRegistered = 1u << 0,
        kEventFilterInstalled = 1u << 1,
        kUIDisabled = 1u << 8
    };

    virtual ~TMemProxyBasic() = default;

    virtual void assignServer(TMemAPIBasic* server, int windowChannel) = 0;
    // command: 0 reload, 1 default, 2 paste from a QDataStream in data, 3 copy into one,
    // 4 alternative default.
    virtual void process(const UINT8* data, int command, UInt32 flags) = 0;
    virtual bool autoUndoDisabled() const { return false; }
    // The QObject that carries the binding's connections; deleting it ends the binding.
    virtual QObject* proxyObject() = 0;

    TMemAPIBasic* server() const { return m_server; }

    // The count is set by the notification thread and cleared by the Qt thread.
    void setEventPending() { m_eventPending.fetchAndAddOrdered(1); }
    void clrEventPending() { m_eventPending.fetchAndAddOrdered(-1); }
    QAtomicInt& eventPending() { return m_eventPending; }

    UInt32 flags() const { return m_flags; }
    bool testFlag(EFlag f) const { return (m_flags & f) != 0; }
    void setFlag(EFlag f, bool on) { m_flags = on ? (m_flags | f) : (m_flags & ~UInt32(f)); }

protected:
    TMemAPIBasic* m_server = nullptr;

private:
    QAtomicInt m_eventPending{0};
    UInt32 m_flags = 0;
};
