#pragma once

#include "server/ISyncProgress.h"

#include <QProgressDialog>
#include <QRecursiveMutex>
#include <QString>

#include <memory>
#include <vector>

class TMemAPIBasic;

// The progress the synchronisation's thread reported last and the Qt thread has not shown yet.
struct TProgressParams
{
    std::vector<unsigned short> text; // UTF-16 with its terminating zero; empty for none
    int current = 0;
    int total = 0;
};

// The modal progress dialog of a synchronisation job. The job's thread reports through
// MPProgress; the dialog shows the newest report on the Qt thread, at most one update
// waiting at a time. Cancel stops the job.
class PrivateIMPClientProgressHandler : public QProgressDialog, public ISyncProgress
{
    Q_OBJECT

public:
    PrivateIMPClientProgressHandler(TMemAPIBasic* server, QWidget* parent);
    ~PrivateIMPClientProgressHandler() override;

    // ISyncProgress; from any thread.
    void MPProgress(int current, int total, const unsigned short* text) override;
    void MPProgressFailed(long status) override;
    // Stops the job with code.
    void MPAbort(long code);

    QString currentLabel() const { return m_label; }
    // The failure the job reported, 0 for none.
    long failure() const { return m_failure; }

public slots:
    void stillProcessing() {}
    void doMPProgress();
    // Escape, or the dialog closed other than by its Cancel button, cancels the job as well:
    // the dialog gone while its job runs on would leave the user nothing to stop it with.
    void reject() override;

private:
    static void doMPProgress_bridge(QObject* handler);
    void showProgress(int current, int total, const unsigned short* text);

    TMemAPIBasic* m_server;
    mutable QRecursiveMutex m_mutex;
    QString m_label;
    bool m_stillProcessing = true;
    bool m_updatePosted = false;
    std::unique_ptr<TProgressParams> m_pending;
    int m_lastProgress = int(0xDEADBEEF);
    int m_lastTotal = 0;
    long m_failure = 0;
};
