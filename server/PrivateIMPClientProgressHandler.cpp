/*
 * Takes the job's reports on whichever thread they arrive and shows them in the dialog on the Qt
 * thread. MPProgress parks the newest report in m_pending under m_mutex and queues one
 * doMPProgress, which takes it out and passes it to showProgress; a report made on the Qt thread
 * goes there directly. Cancelling travels the other way: showProgress finds the dialog cancelled
 * and tells the server to end the job with 1223.
 */
#include "server/PrivateIMPClientProgressHandler.h"

#include "server/TMemAPIBasic.h"

#include <QMutexLocker>
#include <QPushButton>

PrivateIMPClientProgressHandler::PrivateIMPClientProgressHandler(TMemAPIBasic* server,
                                                                 QWidget* parent)
    : QProgressDialog(parent), m_server(server)
{
    setObjectName(QStringLiteral("synchronizationProgress"));
    setModal(true);
    setWindowTitle(server->componentName() + tr(" - Synchronization..."));
    setMinimumWidth(360);
    setMinimumHeight(height());
}

PrivateIMPClientProgressHandler::~PrivateIMPClientProgressHandler()
{
    QMutexLocker guard(&m_mutex);
    m_pending.reset();
}

void PrivateIMPClientProgressHandler::MPProgress(int current, int total, const unsigned short* text)
{
    if (!mainThreadRunning()) {
        QMutexLocker guard(&m_mutex);
        auto next = std::make_unique<TProgressParams>();
        if (text)
            for (const unsigned short* c = text;; ++c) {
                // The zero is copied too, so "AB" gives three units and an empty text one; a
                // vector left empty thus stands for no text.
                next->text.push_back(*c);
                if (*c == 0)
                    break;
            }
        next->current = current;
        next->total = total;
        // A report not yet shown is replaced, so a fast job can't fill the event queue.
        m_pending = std::move(next);
        if (!m_updatePosted) {
            m_updatePosted = true;
            QMetaObject::invokeMethod(this, &PrivateIMPClientProgressHandler::doMPProgress,
                                      Qt::QueuedConnection);
        }
        return;
    }
    showProgress(current, total, text);
}

void PrivateIMPClientProgressHandler::showProgress(int current, int total,
                                                   const unsigned short* text)
{
    if (text) {
        const QString label = QString::fromUtf16(reinterpret_cast<const char16_t*>(text));
        if (label != m_label) {
            m_label = label;
            setLabelText(label);
        }
    }
    if (current <= total && current != m_lastProgress) {
        m_lastProgress = current;
        m_lastTotal = total;
        setMaximum(total);
        setValue(current);
    }
    // Looked at after setValue, which runs events in a modal dialog and so may have taken in a
    // Cancel click.
    if (wasCanceled())
        m_server->terminateBulkTask(1223);
    else if (current == total)
        setCancelButtonText(tr("Done"));
}

void PrivateIMPClientProgressHandler::doMPProgress()
{
    std::unique_ptr<TProgressParams> progress;
    {
        // Not held while the dialog shows it: showing runs events, and the job's thread must
        // never wait for them to report.
        QMutexLocker guard(&m_mutex);
        // Cleared under the same lock that takes the report, so a later report queues its own
        // call.
        m_updatePosted = false;
        progress = std::move(m_pending);
    }
    if (!progress)
        return;
    showProgress(progress->current, progress->total,
                 progress->text.empty() ? nullptr : progress->text.data());
}

void PrivateIMPClientProgressHandler::doMPProgress_bridge(QObject* handler)
{
    if (auto* self = qobject_cast<PrivateIMPClientProgressHandler*>(handler))
        self->doMPProgress();
}

void PrivateIMPClientProgressHandler::MPProgressFailed(long status)
{
    QMutexLocker guard(&m_mutex);
    m_failure = status;
}

void PrivateIMPClientProgressHandler::reject()
{
    // cancel() sets the flag that showProgress acts on at the next report.
    if (!wasCanceled())
        cancel();
    QProgressDialog::reject();
}

void PrivateIMPClientProgressHandler::MPAbort(long code)
{
    m_server->terminateBulkTask(code);
}
