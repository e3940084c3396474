#pragma once

#include "server/TMemProxyBasic.h"

#include <QEvent>
#include <QObject>
#include <QPointer>

// A request, posted to the server, to call a bound object's process on the Qt thread. The
// guard notices when the object was deleted while the event waited.
class TObserverEvent : public QEvent
{
public:
    static constexpr int kEventType = 1000;

    explicit TObserverEvent(TMemProxyBasic* proxy);

    // The bound object, or null when it no longer exists.
    TMemProxyBasic* proxy() const { return m_object ? m_proxy : nullptr; }

private:
    TMemProxyBasic* m_proxy;
    QPointer<QObject> m_object;
};
