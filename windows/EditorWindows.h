#pragma once

#include "server/IEditorWindows.h"

#include <QPointer>

class QAction;
class QDialog;
class QMenu;
class TMemAPIBasic;

// The window management's services to the memory server: the openers of every kind of editor
// window, the closing and deleting of the registered windows, the editor's menus in the host
// window's menu bar and the system setup dialog. One per server, which owns it:
//
//     server->setEditorWindows(std::make_unique<EditorWindows>(*server));
//
// The windows are still the server's: it registers them, and the openers' slots, the menu
// items and the host window commands reach the server's members, which come here.
class EditorWindows : public IEditorWindows
{
public:
    explicit EditorWindows(TMemAPIBasic& server);
    ~EditorWindows() override;

    EditorWindows(const EditorWindows&) = delete;
    EditorWindows& operator=(const EditorWindows&) = delete;

    void preloadResources() override;

    void baptise(QWidget* editor, QObject* workspace, bool additional) override;
    void closeAllEditors(bool keepLibrary, bool alsoDelete) override;
    void closeActiveEditor() override;
    void deleteEditor(QWidget* editor) override;
    void updatePatchEditor() override;

    QWidget* openEditor(EEditorIdentifier identifier, int action, int unit) override;
    MainMixerLayerWindow* openMixer(int action, int* id) override;
    MainMixerLayerWindow* openMixerView(int action, int* layer) override;
    QWidget* openSelectedChannelView(int action, int* channel) override;
    QWidget* openSelectedChannel(int channel) override;
    QWidget* reopenEditor(EEditorIdentifier identifier, const QRect* frame, int unit) override;
    void activateEffectUnitEditor(bool dedicatedOnly, int unit) override;

    void insertMenuBarElements(QWidget* workspace, QMenuBar* menuBar) override;
    void updateUndoMenuItems() override;
    void syncMenuActivated() override;
    void effectMenuActivated() override;
    void viewMenuActivated() override;
    void populateViewMenu(ChannelGroup* group, QMenu& menu) override;
    void changeLayer(int section) override;
    void showHelp() override;
    bool contextMenu(QObject* object, QContextMenuEvent* event) override;

    void systemSetup() override;
    void runConsoleSetup() override;
    bool askSynchronization(bool* toConsole, bool* libraries) override;
    void about() override;
    QDialog* createPairingDialog(QWidget* parent) override;

private:
    // A setup dialog of the server's command (named in the debug line when there is no
    // workspace), made through the editors' dispatch; null when it refuses.
    template <class Dialog>
    Dialog* openSetupDialog(const char* command);
    // The effect editors' part of openEditor: the generic editor and the dedicated ones.
    QWidget* openEffectEditor(EEditorIdentifier identifier, int action, int unit);

    TMemAPIBasic& m_server;

    // The host window commands' notifiers are made once, however often the page is shown.
    bool m_menuBarElementsInserted = false;
    // The menus that rebuild themselves, and the items they update; they belong to the
    // workspace the menus were made for.
    QPointer<QMenu> m_viewMenu;
    QPointer<QMenu> m_syncMenu;
    QPointer<QMenu> m_effectMenu;
    QPointer<QAction> m_resyncItem;
    QPointer<QAction> m_offlineEditItem;
    QPointer<QAction> m_undoItem;
    QPointer<QAction> m_redoItem;
};
