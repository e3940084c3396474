#include "platform/CarbonEvents.h"

#include <atomic>
#include <cstring>
#include <map>
#include <vector>

struct OpaqueEventRef
{
    struct Parameter
    {
        OSType type = 0;
        std::vector<unsigned char> bytes;
    };

    OSType eventClass = 0;
    UInt32 kind = 0;
    std::map<OSType, Parameter> parameters;
};

namespace {

std::atomic<UInt32> s_keyModifiers{0};
std::atomic<UInt32> s_buttonState{0};

} // namespace

struct OpaqueEventHandlerCallRef
{
    EventHandlerProcPtr next = nullptr;
    void* userData = nullptr;
};

EventRef CreatePlatformEvent(OSType eventClass, UInt32 kind)
{
    auto* event = new OpaqueEventRef;
    event->eventClass = eventClass;
    event->kind = kind;
    return event;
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

OSStatus SetEventParameter(EventRef event, OSType name, OSType type, UInt32 size, const void* data)
{
    if (!event || (!data && size > 0))
        return paramErr;
    OpaqueEventRef::Parameter& p = event->parameters[name];
    p.type = type;
    const auto* bytes = static_cast<const unsigned char*>(data);
    p.bytes.assign(bytes, bytes + size);
    return noErr;
}

OSStatus GetEventParameter(EventRef event, OSType name, OSType desiredType, OSType* actualType,
                           UInt32 bufferSize, UInt32* actualSize, void* data)
{
    if (!event)
        return paramErr;
    const auto it = event->parameters.find(name);
    if (it == event->parameters.end())
        return eventParameterNotFoundErr;
    const OpaqueEventRef::Parameter& p = it->second;
    if (p.type != desiredType)
        return paramErr;
    if (actualType)
        *actualType = p.type;
    if (actualSize)
        *actualSize = UInt32(p.bytes.size());
    if (data) {
        if (bufferSize < p.bytes.size())
            return paramErr;
        if (!p.bytes.empty())
            std::memcpy(data, p.bytes.data(), p.bytes.size());
    }
    return noErr;
}

UInt32 GetCurrentKeyModifiers()
{
    return s_keyModifiers.load();
}

UInt32 GetCurrentButtonState()
{
    return s_buttonState.load();
}

void SetCurrentKeyModifiers(UInt32 modifiers)
{
    s_keyModifiers.store(modifiers);
}

void SetCurrentButtonState(UInt32 buttons)
{
    s_buttonState.store(buttons);
}
