#include "appserver/CApplication.h"

#include <QWidget>

CApplication::CApplication(int& argc, char** argv)
    : QApplication(argc, argv), m_timerAction(TimerAction)
{
    if (InstallEventLoopTimer(GetMainEventLoop(), 0, kEventDurationMillisecond, m_timerAction,
                              nullptr, &m_timer) != noErr)
        m_timer = nullptr;
}

CApplication::~CApplication()
{
    if (m_timer)
        RemoveEventLoopTimer(m_timer);
}

int& CApplication::hostArgc()
{
    static int argc = 1;
    return argc;
}

char** CApplication::hostArgv()
{
    static char name[] = "consoleditor";
    static char* argv[] = {name, nullptr};
    return argv;
}

bool CApplication::macEventFilter(EventHandlerCallRef handlerCall, EventRef event)
{
    const OSType eventClass = GetEventClass(event);
    switch (eventClass) {
    case kEventClassMenu: {
        // The host's menu is about to track: Qt's popups must not stay open under it.
        QWidget* last = nullptr;
        while (QWidget* popup = QApplication::activePopupWidget()) {
            if (popup == last)
                break; // it refused to close
            last = popup;
            popup->close();
        }
        [[fallthrough]];
    }
    case kEventClassAppearance:
    case kEventClassApplication:
    case kEventClassAppleEvent:
    case kEventClassCommand:
    case 1:
        return CallNextEventHandler(handlerCall, event) != eventNotHandledErr;
    default:
        return false;
    }
}

void TimerAction(EventLoopTimerRef, void*)
{
    // An event handler that runs the host's timers itself must not bring Qt back in here.
    static bool running = false;
    if (running || !qApp || QCoreApplication::closingDown())
        return;
    running = true;
    QCoreApplication::sendPostedEvents();
    // Window-system events, and every Qt timer that is due.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Nobody else delivers deferred deletions when Qt's own loop never runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    running = false;
}
