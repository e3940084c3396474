/*
 * Runs one synchronisation of the server on its own thread, working from a private copy of the
 * selection, and keeps the returned code for result().
 */
#include "server/TSimpleSyncThread.h"

#include "server/PrivateIMPClientProgressHandler.h"
#include "server/TMemAPIBasic.h"

TSimpleSyncThread::TSimpleSyncThread(TMemAPIBasic* server,
                                     PrivateIMPClientProgressHandler* progress,
                                     const QMap<QChar, QMap<int, bool>>* selection, bool toConsole,
                                     bool libraries)
    : m_server(server), m_progress(progress), m_progressInterface(progress),
      m_selection(selection ? std::make_unique<QMap<QChar, QMap<int, bool>>>(*selection) : nullptr),
      m_toConsole(toConsole), m_libraries(libraries)
{
}

TSimpleSyncThread::~TSimpleSyncThread()
{
    // run() reads m_selection and writes m_result, so it must have ended before those members are
    // destroyed.
    wait();
}

void TSimpleSyncThread::run()
{
    m_result = m_server->runSync(m_toConsole, m_libraries, m_progressInterface, m_selection.get());
}
