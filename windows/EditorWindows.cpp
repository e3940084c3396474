// The window services' own state and the registered windows: the preloading, closing and
// deleting of the windows the server registers.
#include "windows/EditorWindows.h"

#include "appserver/CAppServer.h"
#include "appserver/CMarshallDispatcher.h"
#include "appserver/TMarshallEvent.h"
#include "editors/setup/PatchMatrix.h"
#include "server/EEditorIdentifier.h"
#include "server/NS_Utilities.h"
#include "server/TMemAPIBasic.h"
#include "widgets/CHardwareWidget.h"
#include "windows/ChannelGroup.h"
#include "windows/ChannelStripAdaptor.h"
#include "windows/EditorFactory.h"
#include "windows/MainMixerLayerWindow.h"
#include "windows/StereoTool.h"
#include "windows/WindowsLog.h"
#include "windows/WorkspaceWindows.h"

#include <QApplication>
#include <QMutexLocker>
#include <QPointer>

namespace {

// Builds one channel strip ahead so that its pictures are loaded before the first mixer
// layer window opens.
void preloadResources_bridge(QObject* object)
{
    auto* server = qobject_cast<TMemAPIBasic*>(object);
    if (!server)
        return;
    QWidget* strip = nullptr;
    server->lock();
    strip = ChannelGroup::stripAdaptor().create(nullptr, "preload object", 0);
    server->unlock();
    if (strip)
        strip->deleteLater();
    else
        qCDebug(lcWindows, "preloadResources: the channel strip is not built yet");
}

} // namespace

EditorWindows::EditorWindows(TMemAPIBasic& server) : m_server(server) {}

EditorWindows::~EditorWindows() = default;

void EditorWindows::preloadResources()
{
    // Each dispatcher lives for its one event, so one is made only to carry one.
    if (QObject* target = CAppServer::MS())
        QApplication::postEvent(target, new TMarshallEvent(&m_server, &preloadResources_bridge));
}

void EditorWindows::baptise(QWidget* editor, QObject* workspace, bool additional)
{
    Q_UNUSED(workspace);
    // A locked view no longer follows the console's selection.
    if (!additional)
        return;
    if (CHardwareWidget* follower = TMemAPIBasic::Server(editor))
        follower->setConnectionState(false);
}

void EditorWindows::closeAllEditors(bool keepLibrary, bool alsoDelete)
{
    if (!m_server.editorContext() || !NS_Utilities::cancelPopupWidgets())
        return;
    CAppServer::PrepareForBusyAction(nullptr);
    // The stereo dock window goes first, the panel with it.
    QPointer<StereoTool> stereo;
    {
        QMutexLocker<TMemAPIBasic> guard(&m_server);
        stereo = EditorFactory::findEditor<StereoTool>(m_server.primaryEditors());
    }
    if (stereo)
        stereo->kill();
    // Closing may delete windows and so change the lists: work on guarded copies.
    QList<QPointer<QWidget>> windows;
    {
        QMutexLocker<TMemAPIBasic> guard(&m_server);
        for (QWidget* w : std::as_const(m_server.additionalEditors()))
            windows.append(w);
        for (QWidget* w : std::as_const(m_server.primaryEditors()))
            if (!keepLibrary || !w->inherits("Library"))
                windows.append(w);
    }
    for (const QPointer<QWidget>& w : std::as_const(windows))
        if (w)
            WorkspaceWindows::closeWindow(w, alsoDelete);
}

void EditorWindows::closeActiveEditor()
{
    QWorkspace* workspace = m_server.editorContext();
    if (!workspace || !NS_Utilities::cancelPopupWidgets())
        return;
    CAppServer::PrepareForBusyAction(nullptr);
    if (QWidget* active = WorkspaceWindows::activeWindow(workspace))
        active->close();
}

void EditorWindows::deleteEditor(QWidget* editor)
{
    // The stereo panel's dock window would stay behind empty in the host window.
    if (auto* stereo = qobject_cast<StereoTool*>(editor); stereo && stereo->dockWindow()) {
        stereo->kill();
        return;
    }
    if (QWidget* frame = WorkspaceWindows::frame(editor))
        delete frame;
    else
        delete editor;
}

void EditorWindows::updatePatchEditor()
{
    // The synchronised model may pair the channels otherwise than before.
    if (auto* patch = qobject_cast<PatchMatrix*>(m_server.patchEditor())) {
        QMutexLocker<TMemAPIBasic> guard(&m_server);
        patch->postInitialize(m_server);
    }
}
