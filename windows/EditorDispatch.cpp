// The dispatch of editor requests and host window commands.
#include "windows/EditorDispatch.h"

#include "server/CHalvrdNotifier.h"
#include "server/CSimpleNotifier.h"
#include "server/NS_Utilities.h"
#include "windows/WorkspaceWindows.h"

#include <QMetaObject>

int hlvrdCommandFromEditorState(int action, QWidget* editor, QWidget* workspace)
{
    if (action == -1)
        return -1;
    if (!editor)
        return 0;
    bool active = false;
    auto* area = dynamic_cast<QWorkspace*>(workspace);
    // The stereo master panel lives in a dock window, outside the workspace.
    if (!editor->inherits("BriscaStereoPanel") && area)
        active = WorkspaceWindows::activeWindow(area) == editor;
    else
        active = editor->isActiveWindow();
    return active ? 2 : 1;
}

int nextHlvrdState(int state)
{
    switch (state) {
    case 0:
        return 1;
    case 1:
        return 2;
    case 2:
        return 0;
    default:
        return -1;
    }
}

namespace EditorDispatch {

bool dispatchPossible(TMemAPIBasic& server)
{
    if (server.halvrdCommandsBlocked() || !mainThreadRunning())
        return false;
    return server.editorContext() != nullptr;
}

bool closeEditor(QWidget* editor)
{
    if (!editor || !NS_Utilities::cancelPopupWidgets())
        return false;
    QObject* holder = editor->parent();
    if (editor->inherits("BriscaStereoPanel") && holder && holder->inherits("QDockWidget"))
        static_cast<QWidget*>(holder)->close();
    else
        editor->close();
    return true;
}

void showEditor(QWidget* editor, TMemAPIBasic& server, const int* id, bool noShow)
{
    if (id) {
        if (editor->inherits("SelectedChannel") && *id >= 0) {
            server.setCurrentChannel(*id);
        }
        if (editor->inherits("MainMixerLayerWindow") && server.additionalEditors().contains(editor))
            QMetaObject::invokeMethod(editor, "setLayer", Qt::DirectConnection, Q_ARG(int, ~*id));
    }
    if (noShow)
        return;
    // The stereo master panel shows in its dock window.
    QWidget* holder = editor->parentWidget();
    if (editor->inherits("BriscaStereoPanel") && holder && holder->inherits("QDockWidget")) {
        holder->show();
        holder->raise();
    }
    editor->show();
    editor->showNormal();
    editor->setFocus();
    // Qt 3's workspace made the window that took the focus its active one.
    WorkspaceWindows::activate(editor);
}

void bindHostCommand(QWidget* editor, TMemAPIBasic& server, const QString* address,
                     const char* slot)
{
    Q_UNUSED(slot);
    if (!editor || !address || address->isEmpty())
        return;
    const QList<CSimpleNotifier*> own = editor->findChildren<CSimpleNotifier*>(
        QString::fromLatin1(CHalvrdNotifier::objectNameText()));
    if (!own.isEmpty())
        return;
    auto* notifier = new CHalvrdNotifier(editor);
    notifier->setNamedAddress(*address);
    // Binding reads the parameter; nothing of that is a command.
    server.blockHalvnCommands();
    server.assignServerChannel(notifier, 0);
    // The window was shown before it had a notifier: the host learns that it is open now.
    if (editor->isVisible())
        notifier->setValue(1);
    server.unblockHalvnCommands();
}

} // namespace EditorDispatch
