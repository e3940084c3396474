// Synchronisation jobs: the re-synchronise command, its progress dialog and its worker.
#include "server/TMemAPIBasic.h"

#include "appserver/TMarshallEvent.h"
#include "server/IEditorWindows.h"
#include "server/NS_SysExLibraryCodes.h"
#include "server/PrivateIMPClientProgressHandler.h"
#include "server/ServerLog.h"
#include "server/TSimpleSyncThread.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>

namespace {

// Not only the answer for a running bulk task: syncCurrentData returns it for a library without a
// category, and runSyncCommand when offline.
constexpr long kBusy = 0x80000008L;
constexpr long kUserCancel = 1223;
constexpr long kNoAutomixMemory = -15;

// Plain function for TMarshallEvent to carry; an object of another class is ignored.
void askUser2sync_bridge(QObject* server)
{
    if (auto* self = qobject_cast<TMemAPIBasic*>(server))
        self->askUser2sync();
}

} // namespace

// Runs one synchronisation and returns only when it has ended, except when a bulk task is already
// running. 0 is success. Since the worker is waited for, a selection on the caller's stack
// outlives it.
long TMemAPIBasic::spawnSyncJob(bool toConsole, bool libraries,
                                const QMap<QChar, QMap<int, bool>>* selection)
{
    lock();
    // Test and hand-over happen under one lock; the caller gets kBusy at once instead of waiting.
    if (bulkTaskRunning()) {
        pushSelectiveDesc(toConsole, selection);
        unlock();
        return kBusy;
    }
    if (!mainThreadRunning() || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // No dialog can run here (another thread, or a process without widgets): the job runs
        // on this thread, without one.
        unlock();
        return runSync(toConsole, libraries, nullptr, selection);
    }
    QWidget* parent = m_workspace ? m_workspace->parentWidget() : nullptr;
    auto* dialog = new PrivateIMPClientProgressHandler(this, parent);
    // Both settings are needed: reaching the maximum resets the dialog, and the reset hides it,
    // which ends exec() below.
    dialog->setAutoClose(true);
    dialog->setAutoReset(true);
    dialog->setMinimumDuration(666);
    dialog->setValue(0);
    auto* thread = new TSimpleSyncThread(this, dialog, selection, toConsole, libraries);
    // A job that ends short of its total, by a failure, closes the dialog too: the user must
    // not have to cancel a job that has already stopped.
    QPointer<PrivateIMPClientProgressHandler> guard(dialog);
    // With the dialog as context the lambda is queued to the dialog's thread. A worker that
    // finishes just before exec() is therefore still noticed inside its event loop, when the
    // dialog is visible.
    QObject::connect(thread, &QThread::finished, dialog, [guard] {
        if (guard && guard->isVisible())
            guard->done(QDialog::Accepted);
    });
    thread->start(QThread::NormalPriority);
    // Released before the dialog's event loop, or the lock would be held for the whole job.
    unlock();
    if (!thread->isFinished())
        dialog->exec();
    const bool cancelled = dialog->wasCanceled();
    // Must come before wait(), which would otherwise last until the job ended by itself.
    if (cancelled)
        terminateBulkTask(kUserCancel);
    thread->wait();
    long result = thread->result();
    // A cancel replaces only a success: worker result 0 becomes 1223, while -15 stays -15 and is
    // still reported by runSyncCommand.
    if (cancelled && result == 0)
        result = kUserCancel;
    delete thread;
    // Delivers what is still posted, while the dialog exists to receive it.
    QCoreApplication::sendPostedEvents();
    dialog->deleteLater();
    return result;
}

long TMemAPIBasic::selectiveSync(bool toConsole, const QMap<QChar, QMap<int, bool>>* selection)
{
    return spawnSyncJob(toConsole, true, selection);
}

// Synchronises a single entry by building a selection of one.
long TMemAPIBasic::syncCurrentData(bool toConsole, int library, unsigned short channelKind,
                                   unsigned short channel, bool plus8192)
{
    const int number = getIndexForCurrentDataBulk(library, channelKind, channel, plus8192);
    const std::uint8_t category = NS_SysExLibraryCodes::getBulkCategoryID(library);
    if (category == 0)
        return kBusy;
    QMap<QChar, QMap<int, bool>> selection;
    // Only the low 16 bits of the index are the key: 0x10003 selects entry 3.
    selection[QChar(category)][number & 0xFFFF] = true;
    return selectiveSync(toConsole, &selection);
}

void TMemAPIBasic::askUser2sync()
{
    if (!mainThreadRunning()) {
        // The dialog needs the main thread, so the call is posted and comes back through the
        // bridge.
        postToAppServer(new TMarshallEvent(this, &askUser2sync_bridge));
        return;
    }
    // The count is tested first, so a repeated request during an open dialog ends silently,
    // without the Automix warning.
    if (m_syncDialogCount >= 1 || !actionPossible())
        return;
    // Stays raised through the job as well as the question, because both run event loops that
    // could deliver the command again.
    ++m_syncDialogCount;
    bool toConsole = false;
    bool libraries = true;
    if (m_editorWindows && m_editorWindows->askSynchronization(&toConsole, &libraries))
        runSyncCommand(toConsole, libraries);
    else if (!m_editorWindows)
        qCDebug(lcServer, "TMemAPIBasic::askUser2sync: no window services");
    --m_syncDialogCount;
}

long TMemAPIBasic::runSyncCommand(bool toConsole, bool libraries)
{
    QWidget* parent = m_workspace ? m_workspace->parentWidget() : nullptr;
    const QString caption = componentName() + QStringLiteral(" - Synchronization");
    if (!online()) {
        // Offline Edit sends nothing: waiting for answers to requests that never left would
        // only end in blaming the cables.
        m_lastSyncResult = kBusy;
        m_lastSyncMessage = tr("This does not work when offline.");
        QMessageBox::warning(parent, caption, m_lastSyncMessage);
        return kBusy;
    }
    const long result = spawnSyncJob(toConsole, libraries, nullptr);
    m_lastSyncResult = result;
    // A success or a cancel leaves the message empty; only failures fill it.
    m_lastSyncMessage.clear();
    if (result == 0) {
        updatePatchEditor();
    } else if (result != kUserCancel) {
        m_lastSyncMessage =
            result == kNoAutomixMemory
                ? tr("Synchronization failed.\n\nNot enough Automix memory is available on the "
                     "console.\nPlease clear some Automix data in the Library window and try "
                     "again.")
                : tr("Synchronization failed.\n\nPlease ensure that your cables are connected.");
        QMessageBox::warning(parent, caption, m_lastSyncMessage);
    }
    // The synchronisation may have brought another peak hold setting.
    reapplyPeakHold();
    return result;
}
