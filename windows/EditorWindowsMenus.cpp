// The editor's menus in the host window's menu bar, and the host's window commands.
#include "windows/EditorWindows.h"

#include "diagnostics/ConsoleAssert.h"
#include "server/CHalvrdNotifier.h"
#include "server/NS_Utilities.h"
#include "server/TMemAPIBasic.h"
#include "windows/ChannelGroup.h"
#include "windows/ChannelStripAdaptor.h"
#include "windows/EffectMenuHelper.h"
#include "windows/MainMixerLayerWindow.h"
#include "windows/WindowsLog.h"
#include "windows/WorkspaceWindows.h"

#include <QAction>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QMutexLocker>

namespace {

// The help document in the editor bundle's resources.
constexpr char kHelpDocument[] = "HV_Briscai.html";
constexpr char kBundleIdentifier[] = "com.briscai.consoleditor";

// The host's window commands: the parameter of the editor-window element that carries one,
// and the server slot that answers it.
struct HostWindowCommand
{
    const char* address;
    const char* slot;
};

constexpr HostWindowCommand kHostWindowCommands[] = {
    {"00kHlvrdWindow/kHlvrdWinLayer", "1editor_mixer( int )"},
    {"00kHlvrdWindow/kHlvrdWinMasterSection", "1editor_stereo( int )"},
    {"00kHlvrdWindow/kHlvrdWinSelCh", "1editor_selectedChannel( int )"},
    {"00kHlvrdWindow/kHlvrdWinLibrary", "1editor_SceneLibrary( int )"},
    {"00kHlvrdWindow/kHlvrdWinPatch", "1editor_patch( int )"},
    {"00kHlvrdWindow/kHlvrdWinSurround", "1editor_surround( int )"},
    {"00kHlvrdWindow/kHlvrdWinTime", "1editor_timecode( int )"},
    {"00kHlvrdWindow/kHlvrdWinEffect", "1editor_generic( int )"},
    {"00kHlvrdWindow/kHlvrdWinMeter", "1editor_meterWindow( int )"},
    {"00kHlvrdWindow/kHlvrdWinClose", "1window_close( int )"},
    {"00kHlvrdWindow/kHlvrdWinCloseAll", "1window_closeAll( int )"},
};

// The sections the View menu lists while no mixer layer window is active.
constexpr const char* kPlaceholderSections[] = {
    "Show Source in Layer", "Show Phase in Layer",  "Show Insert in Layer",
    "Show Gate in Layer",   "Show Comp in Layer",   "Show Eq in Layer",
    "Show Delay in Layer",  "Show AUX1-4 in Layer", "Show AUX5-8 in Layer",
};

// The openers of the units' editors, in the SLOT() form.
constexpr const char* kEffectUnitSlots[] = {
    "1editor_open_unit1()",
    "1editor_open_unit2()",
    "1editor_open_unit3()",
    "1editor_open_unit4()",
};

// Whether the server answers the slot (in its SLOT() form).
bool serverHasSlot(const QObject* server, const char* slot)
{
    const QByteArray signature = QMetaObject::normalizedSignature(slot + 1);
    return server->metaObject()->indexOfSlot(signature.constData()) >= 0;
}

// One menu item whose action is a server slot. A command the server cannot carry out would
// be an item that does nothing; it stays disabled instead, which says all there is to say
// (Console Setup... until its dialog comes), so a start leaves the log quiet.
QAction* insertItem(QMenu* menu, const QString& text, QObject* server, const char* slot,
                    const QKeySequence& key = QKeySequence())
{
    QAction* item = menu->addAction(text);
    item->setShortcut(key);
    if (!serverHasSlot(server, slot)) {
        item->setEnabled(false);
        return item;
    }
    QObject::connect(item, SIGNAL(triggered()), server, slot);
    return item;
}

// A popup of the editor's menus: it lives as long as the workspace it was made for.
QMenu* newPopup(QWidget* workspace, const QString& title)
{
    auto* popup = new QMenu(workspace);
    popup->setTitle(title);
    return popup;
}

QKeySequence ctrl(Qt::Key key)
{
    return QKeySequence(Qt::CTRL | key);
}

QKeySequence ctrlAlt(Qt::Key key)
{
    return QKeySequence(Qt::CTRL | Qt::ALT | key);
}

// The editor window in front in the workspace, or null: the same one the dispatch sees,
// also while the host window is not the application's active window.
QWidget* activeEditor(QWorkspace* workspace)
{
    return workspace ? WorkspaceWindows::activeWindow(workspace) : nullptr;
}

// The channel group of the active window when that is a mixer layer window.
ChannelGroup* activeMixerGroup(QWorkspace* workspace)
{
    auto* mixer = qobject_cast<MainMixerLayerWindow*>(activeEditor(workspace));
    return mixer ? mixer->findChild<ChannelGroup*>(QStringLiteral("ChGroup Unique Name")) : nullptr;
}

} // namespace

void EditorWindows::insertMenuBarElements(QWidget* workspace, QMenuBar* menuBar)
{
    // The host's window commands reach the server through notifiers made once per server,
    // however often the page is shown.
    if (!m_menuBarElementsInserted) {
        m_menuBarElementsInserted = true;
        for (const HostWindowCommand& command : kHostWindowCommands) {
            auto* notifier = new CHalvrdNotifier(&m_server);
            notifier->setNamedAddress(QString::fromLatin1(command.address));
            m_server.assignServerChannel(notifier, 0);
            if (serverHasSlot(&m_server, command.slot))
                QObject::connect(notifier, "2valueChanged( int )", &m_server, command.slot);
            else
                qCDebug(lcWindows, "TMemAPIBasic: no command %s for the host's %s",
                        command.slot + 1, command.address);
        }
        TMemAPIBasic* server = &m_server;
        QObject::connect(server, &TMemAPIBasic::undoStackChange, server,
                         &TMemAPIBasic::updateUndoMenuItems);
        QObject::connect(server, &TMemAPIBasic::undoStackRebuild, server,
                         &TMemAPIBasic::updateUndoMenuItems);
        QObject::connect(server, &TMemAPIBasic::undoStackFlushRedo, server,
                         &TMemAPIBasic::updateUndoMenuItems);
    }
    // The page that calls this has made both just before.
    CONSOLE_ASSERT(workspace && menuBar, return);

    QMenu* file = newPopup(workspace, QStringLiteral("&File"));
    insertItem(file, QStringLiteral("&New Session"), &m_server, SLOT(doNewSession()),
               ctrl(Qt::Key_N));
    insertItem(file, QStringLiteral("&Open Session..."), &m_server, SLOT(openSession()),
               ctrl(Qt::Key_O));
    insertItem(file, QStringLiteral("&Save Session"), &m_server, SLOT(saveSession()),
               ctrl(Qt::Key_S));
    insertItem(file, QStringLiteral("Save Session As..."), &m_server, SLOT(saveSessionAs()));
    file->addSeparator();
    insertItem(file, QStringLiteral("System Setup..."), &m_server, SLOT(askUser2systemSetup()));
    insertItem(file, QStringLiteral("Console Setup..."), &m_server, SLOT(askUser2consoleSetup()));
    menuBar->addMenu(file);

    QMenu* edit = newPopup(workspace, QStringLiteral("&Edit"));
    m_undoItem =
        insertItem(edit, QStringLiteral("Undo"), &m_server, SLOT(doUndo()), ctrl(Qt::Key_Z));
    m_redoItem =
        insertItem(edit, QStringLiteral("Redo"), &m_server, SLOT(doRedo()), ctrl(Qt::Key_Y));
    updateUndoMenuItems();
    menuBar->addMenu(edit);

    QMenu* windows = newPopup(workspace, QStringLiteral("&Windows"));
    insertItem(windows, QStringLiteral("Close"), &m_server, SLOT(doCloseWindow()), ctrl(Qt::Key_W));
    insertItem(windows, QStringLiteral("Close All"), &m_server, SLOT(doCloseAllWindows()),
               ctrlAlt(Qt::Key_W));
    windows->addSeparator();
    insertItem(windows, QStringLiteral("Tile"), &m_server, SLOT(doTile()), ctrl(Qt::Key_T));
    insertItem(windows, QStringLiteral("Cascade"), &m_server, SLOT(doCascade()),
               ctrlAlt(Qt::Key_T));
    windows->addSeparator();

    QMenu* library = newPopup(workspace, TMemAPIBasic::tr("Library"));
    insertItem(library, QStringLiteral("Scene"), &m_server, SLOT(editor_SceneLibrary()),
               ctrl(Qt::Key_4));
    insertItem(library, QStringLiteral("Channel"), &m_server, SLOT(editor_ChannelLibrary()));
    insertItem(library, QStringLiteral("Gate"), &m_server, SLOT(editor_GateLibrary()));
    insertItem(library, QStringLiteral("Compressor"), &m_server, SLOT(editor_CompLibrary()));
    insertItem(library, QStringLiteral("Equalizer"), &m_server, SLOT(editor_EqLibrary()));
    insertItem(library, QStringLiteral("Input Patch"), &m_server, SLOT(editor_InPatchLibrary()));
    insertItem(library, QStringLiteral("Output Patch"), &m_server, SLOT(editor_OutPatchLibrary()));
    insertItem(library, QStringLiteral("Effect"), &m_server, SLOT(editor_EffectLibrary()));

    insertItem(windows, TMemAPIBasic::tr("Master"), &m_server, SLOT(editor_stereo()),
               ctrl(Qt::Key_1));
    QMenu* layer = newPopup(workspace, TMemAPIBasic::tr("Layer"));
    insertItem(layer, TMemAPIBasic::tr("Main View"), &m_server, SLOT(editor_mixer()),
               ctrl(Qt::Key_2));
    layer->addSeparator();
    insertItem(layer, TMemAPIBasic::tr("Additional View"), &m_server,
               SLOT(editor_mixer_additionalView()));
    windows->addMenu(layer);
    QMenu* selected = newPopup(workspace, TMemAPIBasic::tr("Selected Channel"));
    insertItem(selected, TMemAPIBasic::tr("Main View"), &m_server, SLOT(editor_selectedChannel()),
               ctrl(Qt::Key_3));
    selected->addSeparator();
    insertItem(selected, TMemAPIBasic::tr("Additional View"), &m_server,
               SLOT(editor_selectedChannel_additionalView()));
    windows->addMenu(selected);
    windows->addMenu(library);
    insertItem(windows, TMemAPIBasic::tr("Patch Editor"), &m_server, SLOT(editor_patch()),
               ctrl(Qt::Key_5));
    insertItem(windows, TMemAPIBasic::tr("Surround Editor"), &m_server, SLOT(editor_surround()),
               ctrl(Qt::Key_6));
    m_effectMenu = newPopup(workspace, TMemAPIBasic::tr("Effect Editor"));
    effectMenuActivated();
    QObject::connect(m_effectMenu.data(), &QMenu::aboutToShow, &m_server,
                     &TMemAPIBasic::effectMenuActivated);
    windows->addMenu(m_effectMenu);
    insertItem(windows, TMemAPIBasic::tr("Meter"), &m_server, SLOT(editor_meterWindow()),
               ctrl(Qt::Key_9));
    menuBar->addMenu(windows);

    m_syncMenu = newPopup(workspace, QStringLiteral("&Synchronization"));
    m_resyncItem = insertItem(m_syncMenu, QStringLiteral("Re-Synchronize..."), &m_server,
                              SLOT(askUser2sync()));
    m_offlineEditItem = insertItem(m_syncMenu, QStringLiteral("Offline Edit"), &m_server,
                                   SLOT(toggleOnlineState()));
    m_offlineEditItem->setCheckable(true);
    menuBar->addMenu(m_syncMenu);
    QObject::connect(m_syncMenu.data(), &QMenu::aboutToShow, &m_server,
                     &TMemAPIBasic::syncMenuActivated);

    m_viewMenu = newPopup(workspace, QStringLiteral("&View"));
    menuBar->addMenu(m_viewMenu);
    QObject::connect(m_viewMenu.data(), &QMenu::aboutToShow, &m_server,
                     &TMemAPIBasic::viewMenuActivated);

    QMenu* help = newPopup(workspace, QStringLiteral("Help"));
    insertItem(help, QStringLiteral("Manual"), &m_server, SLOT(doHelp()), QKeySequence(Qt::Key_F1));
    help->addSeparator();
    insertItem(help, QStringLiteral("Info for Briscai Editor"), &m_server, SLOT(doAbout()));
    menuBar->addMenu(help);
}

void EditorWindows::updateUndoMenuItems()
{
    if (m_undoItem)
        m_undoItem->setEnabled(!m_server.undoData().isEmpty());
    if (m_redoItem)
        m_redoItem->setEnabled(!m_server.redoData().isEmpty());
}

void EditorWindows::syncMenuActivated()
{
    // A synchronisation needs the console online; the command itself refuses while one runs.
    if (m_resyncItem)
        m_resyncItem->setEnabled(serverHasSlot(&m_server, SLOT(askUser2sync())) &&
                                 m_server.online());
    if (m_offlineEditItem)
        m_offlineEditItem->setChecked(!m_server.online());
}

void EditorWindows::effectMenuActivated()
{
    if (!m_effectMenu)
        return;
    // The units' effects change at the console: the names are read anew each time.
    m_effectMenu->clear();
    insertItem(m_effectMenu, QStringLiteral("Generic Editor"), &m_server, SLOT(editor_generic()),
               ctrl(Qt::Key_8));
    m_effectMenu->addSeparator();
    for (int unit = 0; unit < 4; ++unit)
        insertItem(m_effectMenu, effectMenuHelper(&m_server, unit), &m_server,
                   kEffectUnitSlots[unit]);
}

void EditorWindows::viewMenuActivated()
{
    if (m_viewMenu)
        populateViewMenu(activeMixerGroup(m_server.editorContext()), *m_viewMenu);
}

void EditorWindows::populateViewMenu(ChannelGroup* group, QMenu& menu)
{
    QMutexLocker<TMemAPIBasic> guard(&m_server);
    menu.clear();
    if (!group) {
        for (const char* text : kPlaceholderSections)
            menu.addAction(QString::fromLatin1(text))->setEnabled(false);
        return;
    }
    const int sections = group->GetNumLayers();
    for (int section = 0; section < sections; ++section) {
        QString text = QStringLiteral("Show %1 in Layer")
                           .arg(QString::fromLatin1(group->GetLayerName(unsigned(section))));
        text.replace(QLatin1Char('_'), QLatin1Char('-'));
        QAction* item = menu.addAction(text);
        item->setCheckable(true);
        item->setChecked(group->getLayerVisible(section));
        TMemAPIBasic* server = &m_server;
        QObject::connect(item, &QAction::triggered, server,
                         [server, section] { server->changeLayer(section); });
    }
}

void EditorWindows::changeLayer(int section)
{
    if (section < 0 || section >= 32)
        return;
    ChannelGroup* group = activeMixerGroup(m_server.editorContext());
    if (!group)
        return;
    // The reference strip's state is the truth: the choice flips the section in every
    // strip together, so strips that disagreed agree afterwards.
    const bool hide = group->getLayerVisible(section);
    const ChannelStripAdaptor& strips = group->adaptor();
    const unsigned int bit = 1u << section;
    for (QWidget* strip : group->strips()) {
        const unsigned int state = strips.getState(strip);
        strips.setState(strip, hide ? (state | bit) : (state & ~bit));
    }
    group->updateLayers();
}

void EditorWindows::showHelp()
{
    QString bundle = QString::fromLatin1(kBundleIdentifier);
    NS_Utilities::ShowHelpDocumentation(activeEditor(m_server.editorContext()),
                                        QString::fromLatin1(kHelpDocument), &bundle);
}
