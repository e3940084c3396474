// The window side of the server: the editor context, the registry of editor windows, the
// page size, the sound mode and the services the host shell calls. What needs the windows
// themselves is asked of the window services.
#include "server/TMemAPIBasic.h"

#include "appserver/CAppServer.h"
#include "appserver/CMarshallDispatcher.h"
#include "appserver/TMarshallEvent.h"
#include "server/ESoundSelector.h"
#include "server/IEditorWindows.h"

#include <QApplication>
#include <QMetaObject>
#include <QMutexLocker>
#include <QPointer>

namespace {

// The sound mode's bit in the preferences' flag word.
constexpr std::uint32_t kSurroundModeBit = 1u << 5;
constexpr int kSoundModePreference = 12;

QWidget* firstInheriting(const QWidgetList& list, const char* className)
{
    for (QWidget* w : list)
        if (w && w->inherits(className))
            return w;
    return nullptr;
}

} // namespace

bool TMemAPIBasic::postToAppServer(TMarshallEvent* event)
{
    // Each dispatcher lives for its one event, so one is made only to carry one.
    if (QObject* target = CAppServer::MS()) {
        QApplication::postEvent(target, event);
        return true;
    }
    delete event;
    return false;
}

void TMemAPIBasic::setEditorWindows(std::unique_ptr<IEditorWindows> windows)
{
    m_editorWindows = std::move(windows);
}

void TMemAPIBasic::preloadResources() const
{
    if (m_editorWindows)
        m_editorWindows->preloadResources();
}

void TMemAPIBasic::assignContext(QWorkspace* workspace)
{
    QMutexLocker guard(&m_lock);
    if (workspace == m_workspace)
        return;
    m_workspace = workspace;
    m_automixRunning = false;
    m_activeEditorName.clear();
}

QWorkspace* TMemAPIBasic::editorContext() const
{
    QMutexLocker guard(&m_lock);
    return m_workspace;
}

bool TMemAPIBasic::triggerSavedUILoading()
{
    if (m_uiState.isEmpty())
        return false;
    postToAppServer(new TMarshallEvent(this, &reopenSavedEditorWindows_bridge));
    return true;
}

bool TMemAPIBasic::reopenSavedEditorWindows()
{
    if (!editorContext())
        return false;
    closeAllEditors();
    m_uiState.openEditorWindows();
    return true;
}

void reopenSavedEditorWindows_bridge(QObject* object)
{
    if (auto* server = qobject_cast<TMemAPIBasic*>(object))
        server->reopenSavedEditorWindows();
}

MainMixerLayerWindow* TMemAPIBasic::editor_defaultWindow()
{
    return editor_mixer_helper(-1, nullptr);
}

int TMemAPIBasic::updateUIState()
{
    if (editorContext())
        m_uiState.updateUIState();
    return 0;
}

void TMemAPIBasic::justBornHelper(QWidget* editor, bool additional)
{
    if (!editor)
        return;
    QMutexLocker guard(&m_lock);
    baptise(editor, m_workspace, additional);
    (additional ? m_additionalEditors : m_primaryEditors).append(editor);
    connect(editor, &QObject::destroyed, this, &TMemAPIBasic::removeEditor);
    if (additional)
        editor->setWindowTitle(editor->windowTitle() + tr(" [Locked]"));
}

void TMemAPIBasic::baptise(QWidget* editor, QObject* workspace, bool additional) const
{
    if (m_editorWindows)
        m_editorWindows->baptise(editor, workspace, additional);
}

void TMemAPIBasic::removeEditor(QObject* object)
{
    QMutexLocker guard(&m_lock);
    // The object is being destroyed: compare addresses only.
    for (QWidgetList* list : {&m_primaryEditors, &m_additionalEditors}) {
        for (int i = 0; i < list->size(); ++i) {
            if (static_cast<QObject*>(list->at(i)) == object) {
                list->removeAt(i);
                return;
            }
        }
    }
}

void TMemAPIBasic::setUnitUnderConstruction(int unit)
{
    QMutexLocker guard(&m_lock);
    m_effectUnitOverride = unit;
}

void TMemAPIBasic::blockHalvnCommands() const
{
    QMutexLocker guard(&m_lock);
    ++m_halvrdBlockCount;
}

void TMemAPIBasic::unblockHalvnCommands() const
{
    QMutexLocker guard(&m_lock);
    --m_halvrdBlockCount;
}

bool TMemAPIBasic::halvrdCommandsBlocked() const
{
    QMutexLocker guard(&m_lock);
    return m_halvrdBlockCount != 0;
}

void TMemAPIBasic::closeAllEditors()
{
    window_closeAllAlsoDelete(false, true);
}

void TMemAPIBasic::window_closeAllAlsoDelete(bool keepLibrary, bool alsoDelete)
{
    if (m_editorWindows)
        m_editorWindows->closeAllEditors(keepLibrary, alsoDelete);
}

void TMemAPIBasic::deleteEditorsForTermination()
{
    // The editors' bound widgets unregister from this server as they go, so they go while it
    // is whole; a pop-up that is open does not hold them back, as it does a user's close.
    QList<QPointer<QWidget>> windows;
    {
        QMutexLocker guard(&m_lock);
        for (QWidget* w : std::as_const(m_additionalEditors))
            windows.append(w);
        for (QWidget* w : std::as_const(m_primaryEditors))
            windows.append(w);
        m_additionalEditors.clear();
        m_primaryEditors.clear();
    }
    // Without window services no frame was made around them.
    for (const QPointer<QWidget>& w : std::as_const(windows)) {
        if (!w)
            continue;
        if (m_editorWindows)
            m_editorWindows->deleteEditor(w);
        else
            delete w.data();
    }
}

void TMemAPIBasic::window_close(int)
{
    if (m_editorWindows)
        m_editorWindows->closeActiveEditor();
}

void TMemAPIBasic::window_closeAll(int)
{
    window_closeAllAlsoDelete(false, true);
}

void TMemAPIBasic::window_closeWithoutLib()
{
    window_closeAllAlsoDelete(true, true);
}

void TMemAPIBasic::change_editor_mixer_size(const QSize& size)
{
    QMutexLocker guard(&m_lock);
    m_pageSize = size;
}

QSize TMemAPIBasic::editor_mixer_size()
{
    QMutexLocker guard(&m_lock);
    if (m_pageSize.width() < 0 || m_pageSize.height() < 0)
        m_pageSize = QSize(996, 716);
    return m_pageSize;
}

void TMemAPIBasic::resetScrollPos()
{
    // Switching the scroll bars off and on again takes the view back to its origin.
    QWorkspace* workspace = editorContext();
    if (workspace && workspace->scrollBarsEnabled()) {
        workspace->setScrollBarsEnabled(false);
        workspace->setScrollBarsEnabled(true);
    }
}

void TMemAPIBasic::redrawLibList()
{
    QWidget* library = firstInheriting(m_primaryEditors, "Library");
    if (library)
        QMetaObject::invokeMethod(library, "updateList", Qt::DirectConnection);
}

bool TMemAPIBasic::checkForPageDeactivate()
{
    // A running library file operation gets the chance to stop before the page goes.
    QWidget* library = firstInheriting(m_primaryEditors, "Library");
    if (library)
        QMetaObject::invokeMethod(library, "checkForFileAbort", Qt::DirectConnection,
                                  Q_ARG(bool, true));
    return true;
}

void TMemAPIBasic::updatePatchEditor()
{
    if (m_patchEditor && m_editorWindows)
        m_editorWindows->updatePatchEditor();
}

void TMemAPIBasic::setSoundMode(ESoundSelector mode)
{
    const bool surround = preferenceFlags() & kSurroundModeBit;
    if (surround == (mode == kSurroundSound))
        return;
    m_preferences.setProperty(kSoundModePreference, QVariant(int(mode)));
    forceSurroundModeChange();
}

void TMemAPIBasic::forceSurroundModeChange()
{
    const ESoundSelector mode =
        (preferenceFlags() & kSurroundModeBit) ? kSurroundSound : kStereoSound;
    emit surroundModeChanged(mode);
    if (mode == kStereoSound)
        emit stereoModeActivated();
    else
        emit surroundModeActivated();
}

void TMemAPIBasic::emitChannelChanged()
{
    QMutexLocker guard(&m_lock);
    if (m_channelChangePending)
        return;
    // Without the application server nothing would ever deliver the emission.
    m_channelChangePending =
        postToAppServer(new TMarshallEvent(this, &TMemAPIBasic::emitChannelChanged_bridge));
}

void TMemAPIBasic::emitChannelChanged_bridge(QObject* object)
{
    auto* server = qobject_cast<TMemAPIBasic*>(object);
    if (!server)
        return;
    {
        QMutexLocker guard(&server->m_lock);
        server->m_channelChangePending = false;
    }
    emit server->channelChanged(server->currentChannel());
}
