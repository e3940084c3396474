#pragma once

#include "appserver/appserver_export.h"
#include "platform/CarbonEvents.h"
#include "platform/EventLoopTimer.h"

#include <QApplication>

// The Qt application the server creates inside the host. Qt never enters its own
// event loop here: a 1 ms timer of the host's main event loop delivers Qt's events.
class APPSERVER_EXPORT CApplication : public QApplication
{
    Q_OBJECT

public:
    CApplication(int& argc, char** argv);
    ~CApplication() override;

    // Events of the host's loop offered to Qt first: true when the host handled it
    // (Qt must not), false when Qt is to handle it.
    virtual bool macEventFilter(EventHandlerCallRef handlerCall, EventRef event);

    bool hasHostTimer() const { return m_timer != nullptr; }

    // Qt wants an argument vector that outlives the application; the host gives none.
    static int& hostArgc();
    static char** hostArgv();

private:
    EventLoopTimerUPP m_timerAction;
    EventLoopTimerRef m_timer = nullptr;
};

// The host timer's callback: delivers every posted event and fires every due Qt timer.
APPSERVER_EXPORT void TimerAction(EventLoopTimerRef timer, void* userData);
