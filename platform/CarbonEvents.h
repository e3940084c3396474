#pragma once

#include "platform/MacTypes.h"
#include "platform/PlatformExport.h"

// System events as the host hands them to an application's event filter: a class and a
// kind, and a handler chain the filter may pass them on to.

using EventRef = struct OpaqueEventRef*;
using EventHandlerCallRef = struct OpaqueEventHandlerCallRef*;

// The next handler of a chain: answers noErr when it handled the event,
// eventNotHandledErr when it did not.
using EventHandlerProcPtr = OSStatus (*)(EventRef event, void* userData);

enum : OSType
{
    kEventClassMouse = FourCharCode("mous"),
    kEventClassKeyboard = FourCharCode("keyb"),
    kEventClassApplication = FourCharCode("appl"),
    kEventClassAppleEvent = FourCharCode("eppc"),
    kEventClassMenu = FourCharCode("menu"),
    kEventClassWindow = FourCharCode("wind"),
    kEventClassCommand = FourCharCode("cmds"),
    kEventClassAppearance = FourCharCode("appr"),
};

MACPLATFORM_EXPORT EventRef CreatePlatformEvent(OSType eventClass, UInt32 kind);
MACPLATFORM_EXPORT void ReleasePlatformEvent(EventRef event);
MACPLATFORM_EXPORT OSType GetEventClass(EventRef event);
MACPLATFORM_EXPORT UInt32 GetEventKind(EventRef event);

// A handler chain position whose next handler is `next` (null: nobody handles it).
MACPLATFORM_EXPORT EventHandlerCallRef CreateEventHandlerCall(EventHandlerProcPtr next,
                                                              void* userData);
MACPLATFORM_EXPORT void ReleaseEventHandlerCall(EventHandlerCallRef call);
MACPLATFORM_EXPORT OSStatus CallNextEventHandler(EventHandlerCallRef call, EventRef event);
