#pragma once

class ChannelGroup;
class MainMixerLayerWindow;
class QContextMenuEvent;
class QMenu;
class QMenuBar;
class QDialog;
class QObject;
class QRect;
class QWidget;
enum EEditorIdentifier : int;

// What the memory server needs of the editor window management: opening the editor windows,
// closing them, the menus in the host window's menu bar and the setup dialog. The server
// declares it so that it never sees a window class; the window management implements it and
// the shell installs that implementation when it builds an editor
// (TMemAPIBasic::setEditorWindows). The server's window members forward here. Every call is
// made on the Qt thread, except activateEffectUnitEditor, which takes itself there.
class IEditorWindows
{
public:
    virtual ~IEditorWindows() = default;

    // Builds one channel strip ahead, through the application server, so that its pictures are
    // loaded before the first mixer layer window opens.
    virtual void preloadResources() = 0;

    // --- the registered windows ---

    // What the server's registration does to a window the factory made, after naming it.
    virtual void baptise(QWidget* editor, QObject* workspace, bool additional) = 0;
    // Closes every registered window but the library window when keepLibrary; alsoDelete
    // deletes them.
    virtual void closeAllEditors(bool keepLibrary, bool alsoDelete) = 0;
    // Closes the window in front of the workspace.
    virtual void closeActiveEditor() = 0;
    // Deletes a registered window, its frame with it; for the server's end.
    virtual void deleteEditor(QWidget* editor) = 0;
    // Resets the pages of the open patch editor.
    virtual void updatePatchEditor() = 0;

    // --- opening ---

    // The window of an identifier, for an explicit request (action -1) or a host window
    // command (its value); unit is the effect unit of an effect editor (below 0 the selected
    // one) and ignored by the others. Answers the window shown or raised, or null.
    virtual QWidget* openEditor(EEditorIdentifier identifier, int action, int unit) = 0;
    // The primary mixer layer window (id as the dispatch takes it, or none), and an additional
    // view of a layer (the console's current one when none is given).
    virtual MainMixerLayerWindow* openMixer(int action, int* id) = 0;
    virtual MainMixerLayerWindow* openMixerView(int action, int* layer) = 0;
    // A locked view of a channel (the current one when none is given), and the selected
    // channel editor switched to a channel.
    virtual QWidget* openSelectedChannelView(int action, int* channel) = 0;
    virtual QWidget* openSelectedChannel(int channel) = 0;
    // Reopens a window of a saved layout with its unit and frame.
    virtual QWidget* reopenEditor(EEditorIdentifier identifier, const QRect* frame, int unit) = 0;
    // The editor of the effect loaded in a unit; the generic editor unless dedicatedOnly.
    virtual void activateEffectUnitEditor(bool dedicatedOnly, int unit) = 0;

    // --- menus ---

    virtual void insertMenuBarElements(QWidget* workspace, QMenuBar* menuBar) = 0;
    virtual void updateUndoMenuItems() = 0;
    virtual void syncMenuActivated() = 0;
    virtual void effectMenuActivated() = 0;
    virtual void viewMenuActivated() = 0;
    virtual void populateViewMenu(ChannelGroup* group, QMenu& menu) = 0;
    virtual void changeLayer(int section) = 0;
    // Opens the help document over the window in front.
    virtual void showHelp() = 0;
    // Runs the context menu of a right click on object (a bound widget or an editor window):
    // the channel's and the mixer layer window's entries, none when the object belongs to
    // neither. True when the event was consumed.
    virtual bool contextMenu(QObject* object, QContextMenuEvent* event)
    {
        (void)object;
        (void)event;
        return false;
    }

    // --- dialogs ---

    // Runs the system setup dialog modally over the editor's windows.
    virtual void systemSetup() = 0;
    // Runs the console setup dialog modally over the editor's windows.
    virtual void runConsoleSetup() {}
    // Asks the direction and scope of a whole synchronisation: false when the user declined;
    // else toConsole (the console takes the editor's data) and libraries (include them).
    virtual bool askSynchronization(bool* toConsole, bool* libraries)
    {
        (void)toConsole;
        (void)libraries;
        return false;
    }
    // Runs the about box modally over the editor's windows.
    virtual void about() = 0;
    // A new pairing choice dialog over parent (the caller owns it and runs it): its copy
    // buttons' texts hold "%1" and "%2" for the two channels' names, and its property
    // "actionKind" answers the choice that accepted it. Null where there is none.
    virtual QDialog* createPairingDialog(QWidget* parent)
    {
        (void)parent;
        return nullptr;
    }
};
