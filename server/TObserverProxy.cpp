#include "server/TObserverProxy.h"

#include "server/TMemAPIBasic.h"

#include <QCoreApplication>
#include <QMutexLocker>

namespace {

// Carries the first two bytes of the alert's data; the data itself may be gone by the time
// the Qt thread handles the event.
class TRelayEvent : public QEvent
{
public:
    explicit TRelayEvent(const unsigned char* data)
        : QEvent(static_cast<QEvent::Type>(TObserverProxy::kEventType))
    {
        if (data) {
            m_value[0] = data[0];
            m_value[1] = data[1];
        }
    }
    unsigned char m_value[2] = {0, 0};
};

} // namespace

TObserverProxy::TObserverProxy(bool direct) : m_direct(direct) {}

void TObserverProxy::activate(const unsigned char* data)
{
    if (!m_direct && !mainThreadRunning()) {
        QMutexLocker guard(&m_mutex);
        // One queued event stands for every alert until the Qt thread handles it.
        if (m_eventPending)
            return;
        m_eventPending = true;
        QCoreApplication::postEvent(this, new TRelayEvent(data));
        return;
    }
    {
        QMutexLocker guard(&m_mutex);
        m_eventPending = false;
    }
    emit trigger(data, 0, 0);
}

bool TObserverProxy::event(QEvent* e)
{
    // Everything else is QObject's: the calls marshalled to the Qt thread among them.
    if (e->type() != static_cast<QEvent::Type>(kEventType))
        return QObject::event(e);
    unsigned char copy[2];
    {
        QMutexLocker guard(&m_mutex);
        // An alert on the Qt thread since this event was posted has told the observers already;
        // telling them again would repeat a window command.
        if (!m_eventPending)
            return true;
        m_eventPending = false;
        const auto* relayEvent = static_cast<TRelayEvent*>(e);
        copy[0] = relayEvent->m_value[0];
        copy[1] = relayEvent->m_value[1];
    }
    emit trigger(copy, 0, 0);
    return true;
}
