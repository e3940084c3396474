#pragma once

#include "appserver/CAppServer.h"
#include "windows/EditorFactory.h"

#include <QDialog>
#include <QString>
#include <QWidget>

#include <type_traits>

class TMemAPIBasic;

// The window states of host window commands: -1 an explicit request, 0 no editor, 1 the
// editor is there but not in front (or closed and hidden), 2 the editor is the active window.
int hlvrdCommandFromEditorState(int action, QWidget* editor, QWidget* workspace);
// A host command moves a window on to its next state: 0 to 1, 1 to 2, 2 to 0.
int nextHlvrdState(int state);

namespace EditorDispatch {

// The window the host's command closes: the stereo master panel's dock window, else the
// editor. False when a pop-up widget could not be closed.
bool closeEditor(QWidget* editor);
// Shows, normalises and focuses the editor and brings it to the front of the workspace;
// selects the console channel of a selected-channel request, the layer of a layer view.
void showEditor(QWidget* editor, TMemAPIBasic& server, const int* id, bool noShow);
// Gives the editor its own notifier of its host-command parameter, bound with host commands
// blocked, for reporting the window's state. It is connected to nothing: the menu bar's
// notifiers already carry every host command to its slot, once.
void bindHostCommand(QWidget* editor, TMemAPIBasic& server, const QString* address,
                     const char* slot);

// The server lock for the whole of a dispatch.
class ServerLock
{
public:
    explicit ServerLock(TMemAPIBasic& server) : m_server(server) { m_server.lock(); }
    ~ServerLock() { m_server.unlock(); }
    ServerLock(const ServerLock&) = delete;
    ServerLock& operator=(const ServerLock&) = delete;

private:
    TMemAPIBasic& m_server;
};

// Whether the dispatch may run at all: host commands not blocked, the Qt thread, a workspace.
bool dispatchPossible(TMemAPIBasic& server);

} // namespace EditorDispatch

// Answers every request to show an editor window of class T: opens, raises or (for a host
// command on the window in front) closes it. id follows the unit convention: null the
// primary editor, 0 or more the primary editor with that channel or unit, negative the
// complement of the unit of an additional editor. Answers the window shown, or null.
template <class T, class Tag = int>
T* handleGenericHlvrdActions(int* id, EEditorIdentifier identifier, int action,
                             TMemAPIBasic& server, QWidget* parent, const QString* address,
                             const char* slot, bool noShow)
{
    EditorDispatch::ServerLock guard(server);
    if (!EditorDispatch::dispatchPossible(server))
        return nullptr;

    const bool forUnit = id && *id < 0;
    T* editor = forUnit ? nullptr : EditorFactory::findEditor<T>(server.primaryEditors());
    const int next =
        nextHlvrdState(hlvrdCommandFromEditorState(action, editor, server.editorContext()));

    const bool stereoPanel = editor && editor->inherits("BriscaStereoPanel");
    if ((stereoPanel && next == 2) || next == 0) {
        EditorDispatch::closeEditor(editor);
        return nullptr;
    }

    if (!editor) {
        const int unit = forUnit ? ~*id : (id ? *id : -1);
        if (forUnit)
            editor = EditorFactory::findUnitEditor<T>(server, unit);
        if (!editor) {
            if (!NS_Utilities::checkSystemResources())
                return nullptr;
            CAppServer::PrepareForBusyAction(nullptr);
            // An id with a primary editor open never gets here: that editor is shown.
            const bool additional =
                forUnit || (id && EditorFactory::findEditor<T>(server.primaryEditors()) != nullptr);
            editor = EditorFactory::createEditor<T, Tag>(nullptr, server, parent, additional);
            if (!editor)
                return nullptr;
            EditorFactory::initialiseEditor<T>(editor, server, id, identifier, additional, unit);
        }
    }

    if constexpr (std::is_base_of_v<QDialog, T>)
        EditorDispatch::showEditor(editor, server, id, true);
    else
        EditorDispatch::showEditor(editor, server, id, noShow);
    if (address)
        EditorDispatch::bindHostCommand(editor, server, address, slot);
    return editor;
}
