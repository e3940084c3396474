#include "platform/CarbonEvents.h"

struct OpaqueEventRef
{
    OSType eventClass = 0;
    UInt32 kind = 0;
};

struct OpaqueEventHandlerCallRef
{
    EventHandlerProcPtr next = nullptr;
    void* userData = nullptr;
};

EventRef CreatePlatformEvent(OSType eventClass, UInt32 kind)
{
    return new OpaqueEventRef{eventClass, kind};
}

void ReleasePlatformEvent(EventRef event)
{
    delete event;
}

OSType GetEventClass(EventRef event)
{
    return event ? event->eventClass : 0;
}

UInt32 GetEventKind(EventRef event)
{
    return event ? event->kind : 0;
}

EventHandlerCallRef CreateEventHandlerCall(EventHandlerProcPtr next, void* userData)
{
    return new OpaqueEventHandlerCallRef{next, userData};
}

void ReleaseEventHandlerCall(EventHandlerCallRef call)
{
    delete call;
}

OSStatus CallNextEventHandler(EventHandlerCallRef call, EventRef event)
{
    if (!call || !call->next)
        return eventNotHandledErr;
    return call->next(event, call->userData);
}
