#pragma once

#include "platform/MacTypes.h"
#include "platform/PlatformExport.h"

// Timers of the host's main event loop. Anyone may install a timer; the host's
// loop (the stand-in host, or a test) fires the due ones by calling
// RunDueEventLoopTimers() from the thread that owns the loop.

using EventLoopRef = struct OpaqueEventLoopRef*;
using EventLoopTimerRef = struct OpaqueEventLoopTimerRef*;
using EventLoopTimerProcPtr = void (*)(EventLoopTimerRef timer, void* userData);
using EventLoopTimerUPP = EventLoopTimerProcPtr;
using EventTimerInterval = double; // seconds

constexpr EventTimerInterval kEventDurationSecond = 1.0;
constexpr EventTimerInterval kEventDurationMillisecond = 0.001;

MACPLATFORM_EXPORT EventLoopRef GetMainEventLoop();

// Installs a timer that first fires fireDelay seconds from now, then every interval
// seconds (an interval of 0 fires once). The timer stays installed until removed.
MACPLATFORM_EXPORT OSStatus InstallEventLoopTimer(EventLoopRef loop, EventTimerInterval fireDelay,
                                                  EventTimerInterval interval,
                                                  EventLoopTimerUPP callback, void* userData,
                                                  EventLoopTimerRef* outTimer);
MACPLATFORM_EXPORT OSStatus RemoveEventLoopTimer(EventLoopTimerRef timer);

// --- the loop owner's side ---

// Fires every timer of the loop that is due now, each at most once; answers how many fired.
// Callbacks may install and remove timers, their own included.
MACPLATFORM_EXPORT int RunDueEventLoopTimers(EventLoopRef loop);
// Seconds until the next timer of the loop is due (0 when one is due, negative when none waits).
MACPLATFORM_EXPORT EventTimerInterval NextEventLoopTimerDelay(EventLoopRef loop);
// Number of timers installed on the loop.
MACPLATFORM_EXPORT int EventLoopTimerCount(EventLoopRef loop);
