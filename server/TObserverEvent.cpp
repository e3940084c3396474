/*
 * Builds the event; a null proxy leaves the guard null too.
 */
#include "server/TObserverEvent.h"

TObserverEvent::TObserverEvent(TMemProxyBasic* proxy)
    : QEvent(static_cast<QEvent::Type>(kEventType)), m_proxy(proxy),
      m_object(proxy ? proxy->proxyObject() : nullptr)
{
}
