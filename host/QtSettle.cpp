#include "host/QtSettle.h"

#include "host/HostLoop.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>

#include <chrono>

namespace {

// Counts what Qt delivers on the main thread between two of its own marker events. Timer events
// do not count: a timer that keeps running is no delivery left over, and what its slot posts is
// counted as it is delivered.
class DeliveryCounter final : public QObject
{
public:
    static QEvent::Type markerType()
    {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == this || event->type() == markerType())
            return false;
        if (event->type() != QEvent::Timer && !event->spontaneous())
            ++delivered;
        return false;
    }

    bool event(QEvent* event) override
    {
        if (event->type() != markerType())
            return QObject::event(event);
        markerSeen = true;
        return true;
    }

    int delivered = 0;
    bool markerSeen = false;
};

} // namespace

bool QtSettle::run(HostLoop& loop, int boundMs)
{
    QPointer<QCoreApplication> app = QCoreApplication::instance();
    if (!app)
        return true;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    DeliveryCounter counter;
    app->installEventFilter(&counter);
    bool settled = false;
    while (!settled && app && std::chrono::steady_clock::now() < end) {
        counter.delivered = 0;
        counter.markerSeen = false;
        // The marker goes behind everything posted so far. The pass that delivers it also
        // delivers the deferred deletions, last: once it is over and counted nothing, nothing
        // was left.
        QCoreApplication::postEvent(&counter, new QEvent(DeliveryCounter::markerType()),
                                    Qt::LowEventPriority);
        while (app && !counter.markerSeen && std::chrono::steady_clock::now() < end)
            loop.runOnce();
        settled = !app || (counter.markerSeen && counter.delivered == 0);
    }
    if (app)
        app->removeEventFilter(&counter);
    else
        settled = true;
    return settled;
}
