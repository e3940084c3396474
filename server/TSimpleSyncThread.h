#pragma once

#include "qt3compat/qguardedptr.h"

#include <QChar>
#include <QMap>
#include <QThread>

#include <atomic>
#include <memory>

class PrivateIMPClientProgressHandler;
class TMemAPIBasic;

// The worker of a synchronisation job: runs the server's synchronisation in its direction and
// keeps the result.
class TSimpleSyncThread : public QThread
{
    Q_OBJECT

public:
    TSimpleSyncThread(TMemAPIBasic* server, PrivateIMPClientProgressHandler* progress,
                      const QMap<QChar, QMap<int, bool>>* selection, bool toConsole,
                      bool libraries);
    ~TSimpleSyncThread() override;

    long result() const { return m_result.load(); }

protected:
    void run() override;

private:
    TMemAPIBasic* m_server;
    QGuardedPtr<PrivateIMPClientProgressHandler> m_progress;
    // The handler's progress face; the dialog outlives the thread.
    class ISyncProgress* m_progressInterface;
    std::unique_ptr<QMap<QChar, QMap<int, bool>>> m_selection;
    bool m_toConsole;
    bool m_libraries;
    std::atomic<long> m_result{0};
};
