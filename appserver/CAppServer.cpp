#include "appserver/CAppServer.h"

#include "appserver/CApplication.h"
#include "appserver/CMarshallDispatcher.h"
#include "appserver/TMarshallEvent.h"

#include <QApplication>
#include <QCursor>
#include <QThread>

CAppServer* CAppServer::s_singleton = nullptr;
QRecursiveMutex CAppServer::s_m;

namespace {

void handle_busyCursorPop(QObject*)
{
    QApplication::restoreOverrideCursor();
}

} // namespace

CAppServer::CAppServer()
{
    if (!qApp) {
        // Qt is a guest in the host's process: it must leave the host's menu bar and
        // desktop settings alone.
        QCoreApplication::setAttribute(Qt::AA_PluginApplication);
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
        QGuiApplication::setDesktopSettingsAware(false);
        m_application = new CApplication(CApplication::hostArgc(), CApplication::hostArgv());
    }
    m_guiThread = QThread::currentThread();
    m_mutex = new QRecursiveMutex;
}

CAppServer::~CAppServer()
{
    // Wait for anyone still inside use() or usageCount().
    m_mutex->lock();
    m_mutex->unlock();
    delete m_mutex;
    delete m_application;
}

CAppServer* CAppServer::Instance()
{
    QMutexLocker guard(&s_m);
    if (s_singleton)
        s_singleton->use();
    else
        s_singleton = new CAppServer;
    return s_singleton;
}

void CAppServer::use()
{
    QMutexLocker guard(m_mutex);
    ++m_useCount;
}

void CAppServer::release()
{
    QMutexLocker guard(&s_m);
    bool last = false;
    {
        QMutexLocker own(m_mutex);
        last = m_useCount-- == 1;
    }
    if (last) {
        s_singleton = nullptr;
        delete this;
    }
}

int CAppServer::usageCount() const
{
    QMutexLocker guard(m_mutex);
    return m_useCount;
}

QApplication* CAppServer::app() const
{
    return qApp;
}

CMarshallDispatcher* CAppServer::ms() const
{
    auto* dispatcher = new CMarshallDispatcher(nullptr);
    // Posted events reach only objects of the thread that delivers them, and only the
    // Qt thread does. A dispatcher made elsewhere is handed over before it is used.
    if (QThread::currentThread() != m_guiThread)
        dispatcher->moveToThread(m_guiThread);
    return dispatcher;
}

CMarshallDispatcher* CAppServer::MS()
{
    CAppServer* server = s_singleton;
    return server ? server->ms() : nullptr;
}

void CAppServer::PrepareForBusyAction(QObject* receiver)
{
    // A cursor pushed while Qt closes down would never be popped.
    if (!qApp || QCoreApplication::closingDown())
        return;
    if (!receiver)
        receiver = MS();
    if (!receiver)
        return;
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QCoreApplication::postEvent(receiver, new TMarshallEvent(nullptr, handle_busyCursorPop));
}
