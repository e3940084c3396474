#include "appserver/CMarshallDispatcher.h"

#include "appserver/TMarshallEvent.h"

CMarshallDispatcher::CMarshallDispatcher(QObject* parent) : QObject(parent) {}

bool CMarshallDispatcher::event(QEvent* e)
{
    // Handing the dispatcher over to the Qt thread sends it this event on the way;
    // that is not the one event it exists for.
    if (e->type() == QEvent::ThreadChange)
        return QObject::event(e);
    if (TMarshallEvent::isMarshallType(e->type()))
        static_cast<TMarshallEvent*>(e)->process();
    delete this;
    return true;
}
