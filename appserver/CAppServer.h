#pragma once

#include "appserver/appserver_export.h"

#include <QRecursiveMutex>

class CMarshallDispatcher;
class QApplication;
class QObject;
class QThread;

// The one application server of the process. It owns the Qt application when it had
// to create one, and lives from the first Instance() to the release() of its last use.
class APPSERVER_EXPORT CAppServer
{
public:
    // One use of the server, created on the calling thread when there is none; end it
    // with one release().
    static CAppServer* Instance();

    void use();
    void release();
    int usageCount() const;

    // The thread that created the server: the one Qt runs on.
    QThread* guiThread() const { return m_guiThread; }
    QApplication* app() const;

    // A new dispatcher, living on the Qt thread, for one marshalling event.
    CMarshallDispatcher* ms() const;
    static CMarshallDispatcher* MS();

    void waitForTermination() {}

    // Shows the wait cursor until the host's loop next lets Qt deliver its events.
    static void PrepareForBusyAction(QObject* receiver);

private:
    CAppServer();
    ~CAppServer();

    int m_useCount = 1;
    QApplication* m_application = nullptr;
    QThread* m_guiThread = nullptr;
    QRecursiveMutex* m_mutex = nullptr;

    static CAppServer* s_singleton;
    static QRecursiveMutex s_m;
};
