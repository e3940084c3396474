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
    kEventClassTextInput = FourCharCode("text"),
};

// Kinds of the keyboard and text-input classes.
enum : UInt32
{
    kEventRawKeyDown = 1,
    kEventRawKeyRepeat = 2,
    kEventRawKeyUp = 3,
    kEventTextInputUnicodeForKeyEvent = 2,
};

// Parameters of keyboard events, and the types they are read as.
enum : OSType
{
    kEventParamKeyMacCharCodes = FourCharCode("kchr"),            // typeChar: one byte
    kEventParamKeyCode = FourCharCode("kcod"),                    // typeUInt32
    kEventParamKeyModifiers = FourCharCode("kmod"),               // typeUInt32
    kEventParamTextInputSendKeyboardEvent = FourCharCode("tske"), // typeEventRef
    typeChar = FourCharCode("TEXT"),
    typeUInt32 = FourCharCode("magn"),
    typeEventRef = FourCharCode("evrf"),
};

enum : OSStatus
{
    eventParameterNotFoundErr = -9870,
};

// Modifier key bits of kEventParamKeyModifiers and GetCurrentKeyModifiers().
enum : UInt32
{
    cmdKey = 0x0100,
    shiftKey = 0x0200,
    alphaLock = 0x0400,
    optionKey = 0x0800,
    controlKey = 0x1000,
    rightShiftKey = 0x2000,
    rightOptionKey = 0x4000,
    rightControlKey = 0x8000,
    kEventKeyModifierNumLockMask = 0x10000,
};

MACPLATFORM_EXPORT EventRef CreatePlatformEvent(OSType eventClass, UInt32 kind);
MACPLATFORM_EXPORT void ReleasePlatformEvent(EventRef event);
MACPLATFORM_EXPORT OSType GetEventClass(EventRef event);
MACPLATFORM_EXPORT UInt32 GetEventKind(EventRef event);

// Event parameters: a typed byte value per name. Reading with another type than the one
// stored, or into a smaller buffer, fails. An EventRef stored as a parameter is not
// owned by the event that carries it.
MACPLATFORM_EXPORT OSStatus SetEventParameter(EventRef event, OSType name, OSType type, UInt32 size,
                                              const void* data);
MACPLATFORM_EXPORT OSStatus GetEventParameter(EventRef event, OSType name, OSType desiredType,
                                              OSType* actualType, UInt32 bufferSize,
                                              UInt32* actualSize, void* data);

// The keyboard's modifier keys and the mouse buttons as they are now (bit 0: the primary
// button). The host, which sees the real devices, keeps them up to date.
MACPLATFORM_EXPORT UInt32 GetCurrentKeyModifiers();
MACPLATFORM_EXPORT UInt32 GetCurrentButtonState();
MACPLATFORM_EXPORT void SetCurrentKeyModifiers(UInt32 modifiers);
MACPLATFORM_EXPORT void SetCurrentButtonState(UInt32 buttons);

// A handler chain position whose next handler is `next` (null: nobody handles it).
MACPLATFORM_EXPORT EventHandlerCallRef CreateEventHandlerCall(EventHandlerProcPtr next,
                                                              void* userData);
MACPLATFORM_EXPORT void ReleaseEventHandlerCall(EventHandlerCallRef call);
MACPLATFORM_EXPORT OSStatus CallNextEventHandler(EventHandlerCallRef call, EventRef event);
