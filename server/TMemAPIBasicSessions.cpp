// The session commands of the File menu: new, open, save and save as, and the erasing of the
// document they lean on.
#include "server/TMemAPIBasic.h"

#include "appserver/CAppServer.h"

#include <QMdiSubWindow>
#include <QMetaObject>
#include <QMutexLocker>
#include <QTimer>

int TMemAPIBasic::s_documentCounter = 0;

namespace {

// Raised around a user's command.
class BusyCount
{
public:
    explicit BusyCount(int& count) : m_count(count) { ++m_count; }
    ~BusyCount() { --m_count; }

private:
    int& m_count;
};

// The sampling frequency the model takes for a new or opened session is no change of the
// user's: the document keeps the state it had.
void setupSampleFreqKeepingDocument(TMemAPIBasic& server)
{
    const bool dirty = server.documentDirty();
    server.setupSampleFreq();
    server.setDocumentDirty(dirty);
}

} // namespace

QWidget* TMemAPIBasic::dialogParent() const
{
    QWorkspace* workspace = editorContext();
    if (!workspace)
        return nullptr;
    if (QMdiSubWindow* active = workspace->activeSubWindow())
        return active->widget() ? active->widget() : active;
    return workspace;
}

bool TMemAPIBasic::actionPossible()
{
    if (!(automixRunning() && online()))
        return true;
    const BusyCount busy(m_busyCount);
    dialogs().message(dialogParent(), NS_Utilities::IDocuDialogs::kWarning, componentName(),
                      tr("This operation is not allowed during Automix Playback.\n\nPlease wait "
                         "until the Automix is done."));
    return false;
}

bool TMemAPIBasic::performNewSession()
{
    // A changed library file is offered for saving first; the library window of a file the
    // user keeps (Cancel) stays open through the new session.
    m_libraryAbort = false;
    for (QWidget* w : std::as_const(m_primaryEditors))
        if (w && w->inherits("Library")) {
            QMetaObject::invokeMethod(w, "checkForFileAbort", Qt::DirectConnection,
                                      Q_RETURN_ARG(bool, m_libraryAbort), Q_ARG(bool, false));
            break;
        }
    QWidget* parent = dialogParent();
    discardCurrentDocument(parent, 0, false);
    if (documentDirty())
        return false;
    eraseCurrentDocument();
    QMutexLocker guard(&m_lock);
    ++s_documentCounter;
    QString name = tr("Untitled ") + QString::number(s_documentCounter);
    updateDocumentStatus(name);
    setDocumentStatus(documentStatus() & ~kSavedBit);
    return true;
}

void TMemAPIBasic::eraseCurrentDocument()
{
    CAppServer::PrepareForBusyAction(nullptr);
    const bool wasOnline = online();
    setOnline(false);
    window_closeAllAlsoDelete(m_libraryAbort, true);
    CAppServer::PrepareForBusyAction(nullptr);
    terminateMemApiTaskObject();
    {
        QMutexLocker guard(&m_lock);
        setDocumentStatus(documentStatus() & ~(kDirtyBit | kSavedBit));
        m_spareValues[0] = QVariant();
        m_spareValues[1] = QVariant();
        killClipboard();
        killUndo();
        reset2defaults();
    }
    setOnline(wasOnline);
}

void TMemAPIBasic::newSession()
{
    if (actionPossible())
        performNewSession();
}

int TMemAPIBasic::runNewSession()
{
    const BusyCount busy(m_busyCount);
    int r = kNotDone;
    if (actionPossible() && performNewSession()) {
        r = kDone;
        resetScrollPos();
        setupSampleFreqKeepingDocument(*this);
        QTimer::singleShot(50, this, qOverload<>(&TMemAPIBasic::editor_mixer));
    }
    QTimer::singleShot(50, this, &TMemAPIBasic::redrawLibList);
    return r;
}

int TMemAPIBasic::runOpenSession()
{
    int r = kNotDone;
    {
        const BusyCount busy(m_busyCount);
        if (actionPossible()) {
            r = load(dialogParent(), 0);
            if (r == kDone)
                resetScrollPos();
            QTimer::singleShot(50, this, &TMemAPIBasic::redrawLibList);
        }
    }
    setupSampleFreqKeepingDocument(*this);
    return r;
}

int TMemAPIBasic::runSaveSession(bool saveAs)
{
    const BusyCount busy(m_busyCount);
    if (!actionPossible())
        return kNotDone;
    return saveAs ? TDocuSaveLoad::saveAs(dialogParent(), 0) : save(dialogParent(), 0);
}

void TMemAPIBasic::doNewSession()
{
    runNewSession();
}

void TMemAPIBasic::openSession()
{
    runOpenSession();
}

void TMemAPIBasic::saveSession()
{
    runSaveSession(false);
}

void TMemAPIBasic::saveSessionAs()
{
    runSaveSession(true);
}
