// The editor's menus in the host window's menu bar, and the host's window commands.
#include "server/TMemAPIBasic.h"

#include "windows/WorkspaceWindows.h"

#include "appserver/CAppServer.h"
#include "server/CHalvrdNotifier.h"
#include "server/NS_Utilities.h"
#include "windows/ChannelGroup.h"
#include "windows/ChannelStripAdaptor.h"
#include "windows/EffectMenuHelper.h"
#include "windows/MainMixerLayerWindow.h"

#include <QAction>
#include <QDebug>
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
    // Kept in the form the SLOT() macro yields: a leading 1 for the string-based connect, then the
    // signature. Code that wants the bare signature skips that first character.
    const char* slot;
};

// Adding a row is enough to answer one more host command, because insertMenuBarElements makes one
// notifier per row. The slot has to take an int to match valueChanged( int ). The blanks inside
// the brackets do no harm, since both the lookup and connect work on the normalized signature.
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
    // The meta-object stores signatures without optional blanks and compares them as text. For
    // "1editor_mixer( int )" the offset drops the 1 and normalizing gives "editor_mixer(int)"; the
    // raw text would not be found.
    const QByteArray signature = QMetaObject::normalizedSignature(slot + 1);
    return server->metaObject()->indexOfSlot(signature.constData()) >= 0;
}

// One menu item whose action is a server slot. A command the server cannot carry out would
// be an item that does nothing; it stays disabled instead.
QAction* insertItem(QMenu* menu, const QString& text, QObject* server, const char* slot,
                    const QKeySequence& key = QKeySequence())
{
    QAction* item = menu->addAction(text);
    item->setShortcut(key);
    if (!serverHasSlot(server, slot)) {
        qDebug("TMemAPIBasic: no command %s behind the menu item \"%s\"", slot + 1,
               qPrintable(text));
        item->setEnabled(false);
        return item;
    }
    // The string form of connect is needed because the slot arrives as text. The signal is named
    // without its checked flag, so it fits slots that take no parameter; the menus therefore use
    // the argument-free form of the openers.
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
    // qobject_cast answers null for a null pointer as well as for another kind of window, so the
    // single test below covers no workspace, no window and a window that is not a mixer layer.
    auto* mixer = qobject_cast<MainMixerLayerWindow*>(activeEditor(workspace));
    return mixer ? mixer->findChild<ChannelGroup*>(QStringLiteral("ChGroup Unique Name")) : nullptr;
}

} // namespace

// Does its work in two parts. The wiring of notifiers and undo signals happens on the first call
// alone; the menus are built anew on each call that has a workspace and a menu bar, and the item
// and menu members then point to the newest ones.
void TMemAPIBasic::insertMenuBarElements(QWidget* workspace, QMenuBar* menuBar)
{
    // The host's window commands reach the server through notifiers made once per server,
    // however often the page is shown.
    if (!m_menuBarElementsInserted) {
        // Set before the workspace check, so a first call without a workspace still counts as the
        // wiring. A second set of notifiers would run a slot twice for one host command.
        m_menuBarElementsInserted = true;
        for (const HostWindowCommand& command : kHostWindowCommands) {
            auto* notifier = new CHalvrdNotifier(this);
            notifier->setNamedAddress(QString::fromLatin1(command.address));
            assignServerChannel(notifier, 0);
            // The host's value travels on as the slot's argument: valueChanged(1) from the
            // kHlvrdWinLayer notifier calls editor_mixer(1), whereas the menu item calls
            // editor_mixer(), which passes -1. A missing slot is only logged, and the notifier
            // stays without a receiver.
            if (serverHasSlot(this, command.slot))
                connect(notifier, "2valueChanged( int )", this, command.slot);
            else
                qDebug("TMemAPIBasic: no command %s for the host's %s", command.slot + 1,
                       command.address);
        }
        // These connections are made once and name the server, not the items, so they stay right
        // when a later call replaces m_undoItem and m_redoItem.
        connect(this, &TMemAPIBasic::undoStackChange, this, &TMemAPIBasic::updateUndoMenuItems);
        connect(this, &TMemAPIBasic::undoStackRebuild, this, &TMemAPIBasic::updateUndoMenuItems);
        connect(this, &TMemAPIBasic::undoStackFlushRedo, this, &TMemAPIBasic::updateUndoMenuItems);
    }
    if (!workspace || !menuBar) {
        qDebug("TMemAPIBasic::insertMenuBarElements: no workspace or no menu bar");
        return;
    }

    QMenu* file = newPopup(workspace, QStringLiteral("&File"));
    insertItem(file, QStringLiteral("&New Session"), this, SLOT(doNewSession()), ctrl(Qt::Key_N));
    insertItem(file, QStringLiteral("&Open Session..."), this, SLOT(openSession()),
               ctrl(Qt::Key_O));
    insertItem(file, QStringLiteral("&Save Session"), this, SLOT(saveSession()), ctrl(Qt::Key_S));
    insertItem(file, QStringLiteral("Save Session As..."), this, SLOT(saveSessionAs()));
    file->addSeparator();
    insertItem(file, QStringLiteral("System Setup..."), this, SLOT(askUser2systemSetup()));
    insertItem(file, QStringLiteral("Console Setup..."), this, SLOT(askUser2consoleSetup()));
    menuBar->addMenu(file);

    QMenu* edit = newPopup(workspace, QStringLiteral("&Edit"));
    m_undoItem = insertItem(edit, QStringLiteral("Undo"), this, SLOT(doUndo()), ctrl(Qt::Key_Z));
    m_redoItem = insertItem(edit, QStringLiteral("Redo"), this, SLOT(doRedo()), ctrl(Qt::Key_Y));
    // The stacks may already hold steps when the menus are built, and no signal comes for those,
    // so the items take their state here.
    updateUndoMenuItems();
    menuBar->addMenu(edit);

    QMenu* windows = newPopup(workspace, QStringLiteral("&Windows"));
    insertItem(windows, QStringLiteral("Close"), this, SLOT(doCloseWindow()), ctrl(Qt::Key_W));
    insertItem(windows, QStringLiteral("Close All"), this, SLOT(doCloseAllWindows()),
               ctrlAlt(Qt::Key_W));
    windows->addSeparator();
    insertItem(windows, QStringLiteral("Tile"), this, SLOT(doTile()), ctrl(Qt::Key_T));
    insertItem(windows, QStringLiteral("Cascade"), this, SLOT(doCascade()), ctrlAlt(Qt::Key_T));
    windows->addSeparator();

    QMenu* library = newPopup(workspace, tr("Library"));
    insertItem(library, QStringLiteral("Scene"), this, SLOT(editor_SceneLibrary()),
               ctrl(Qt::Key_4));
    insertItem(library, QStringLiteral("Channel"), this, SLOT(editor_ChannelLibrary()));
    insertItem(library, QStringLiteral("Gate"), this, SLOT(editor_GateLibrary()));
    insertItem(library, QStringLiteral("Compressor"), this, SLOT(editor_CompLibrary()));
    insertItem(library, QStringLiteral("Equalizer"), this, SLOT(editor_EqLibrary()));
    insertItem(library, QStringLiteral("Input Patch"), this, SLOT(editor_InPatchLibrary()));
    insertItem(library, QStringLiteral("Output Patch"), this, SLOT(editor_OutPatchLibrary()));
    insertItem(library, QStringLiteral("Effect"), this, SLOT(editor_EffectLibrary()));

    insertItem(windows, tr("Master"), this, SLOT(editor_stereo()), ctrl(Qt::Key_1));
    QMenu* layer = newPopup(workspace, tr("Layer"));
    insertItem(layer, tr("Main View"), this, SLOT(editor_mixer()), ctrl(Qt::Key_2));
    layer->addSeparator();
    insertItem(layer, tr("Additional View"), this, SLOT(editor_mixer_additionalView()));
    windows->addMenu(layer);
    QMenu* selected = newPopup(workspace, tr("Selected Channel"));
    insertItem(selected, tr("Main View"), this, SLOT(editor_selectedChannel()), ctrl(Qt::Key_3));
    selected->addSeparator();
    insertItem(selected, tr("Additional View"), this,
               SLOT(editor_selectedChannel_additionalView()));
    windows->addMenu(selected);
    windows->addMenu(library);
    insertItem(windows, tr("Patch Editor"), this, SLOT(editor_patch()), ctrl(Qt::Key_5));
    insertItem(windows, tr("Surround Editor"), this, SLOT(editor_surround()), ctrl(Qt::Key_6));
    m_effectMenu = newPopup(workspace, tr("Effect Editor"));
    // A first filling before the menu is opened, so the Ctrl+8 shortcut of the generic editor
    // exists from the start; aboutToShow refills it later.
    effectMenuActivated();
    connect(m_effectMenu.data(), &QMenu::aboutToShow, this, &TMemAPIBasic::effectMenuActivated);
    windows->addMenu(m_effectMenu);
    insertItem(windows, tr("Meter"), this, SLOT(editor_meterWindow()), ctrl(Qt::Key_9));
    menuBar->addMenu(windows);

    m_syncMenu = newPopup(workspace, QStringLiteral("&Synchronization"));
    m_resyncItem =
        insertItem(m_syncMenu, QStringLiteral("Re-Synchronize..."), this, SLOT(askUser2sync()));
    // A check mark here means offline. Qt flips the mark by itself on a click while the slot flips
    // the online state; syncMenuActivated sets the mark from that state before the menu is next
    // seen.
    m_offlineEditItem =
        insertItem(m_syncMenu, QStringLiteral("Offline Edit"), this, SLOT(toggleOnlineState()));
    m_offlineEditItem->setCheckable(true);
    menuBar->addMenu(m_syncMenu);
    connect(m_syncMenu.data(), &QMenu::aboutToShow, this, &TMemAPIBasic::syncMenuActivated);

    m_viewMenu = newPopup(workspace, QStringLiteral("&View"));
    menuBar->addMenu(m_viewMenu);
    connect(m_viewMenu.data(), &QMenu::aboutToShow, this, &TMemAPIBasic::viewMenuActivated);

    QMenu* help = newPopup(workspace, QStringLiteral("Help"));
    insertItem(help, QStringLiteral("Manual"), this, SLOT(doHelp()), QKeySequence(Qt::Key_F1));
    help->addSeparator();
    insertItem(help, QStringLiteral("Info for Briscai Editor"), this, SLOT(doAbout()));
    menuBar->addMenu(help);
}

void TMemAPIBasic::updateUndoMenuItems()
{
    if (m_undoItem)
        m_undoItem->setEnabled(!m_undoStack.isEmpty());
    if (m_redoItem)
        m_redoItem->setEnabled(!m_redoStack.isEmpty());
}

void TMemAPIBasic::connectOnlineOfflineMenuItem(QObject* receiver, const char* slot) const
{
    if (!receiver || !slot) {
        qDebug("TMemAPIBasic::connectOnlineOfflineMenuItem: no receiver or no slot");
        return;
    }
    connect(this, SIGNAL(onlineChanged(bool)), receiver, slot);
}

// Runs each time the Synchronization menu is about to show. The slot lookup is repeated because
// setEnabled with online() alone would switch on an item that insertItem had disabled for want of
// a slot.
void TMemAPIBasic::syncMenuActivated()
{
    // A synchronisation needs the console online; the command itself refuses while one runs.
    if (m_resyncItem)
        m_resyncItem->setEnabled(serverHasSlot(this, SLOT(askUser2sync())) && online());
    // setChecked does not emit triggered, so setting the mark cannot toggle the online state
    // again.
    if (m_offlineEditItem)
        m_offlineEditItem->setChecked(!online());
}

void TMemAPIBasic::effectMenuActivated()
{
    if (!m_effectMenu)
        return;
    // The units' effects change at the console: the names are read anew each time.
    m_effectMenu->clear();
    insertItem(m_effectMenu, QStringLiteral("Generic Editor"), this, SLOT(editor_generic()),
               ctrl(Qt::Key_8));
    m_effectMenu->addSeparator();
    // The unit number counts from 0 and the slot names from 1: unit 0 opens through
    // editor_open_unit1. The bound has to match the length of kEffectUnitSlots.
    for (int unit = 0; unit < 4; ++unit)
        insertItem(m_effectMenu, effectMenuHelper(this, unit), this, kEffectUnitSlots[unit]);
}

void TMemAPIBasic::viewMenuActivated()
{
    if (m_viewMenu)
        populateViewMenu(activeMixerGroup(editorContext()), *m_viewMenu);
}

// Builds one checkable item per section of the group. Without a group it lists the placeholders,
// disabled, so the user still sees what the menu offers once a mixer layer window is in front.
void TMemAPIBasic::populateViewMenu(ChannelGroup* group, QMenu& menu)
{
    QMutexLocker guard(&m_lock);
    menu.clear();
    if (!group) {
        for (const char* text : kPlaceholderSections)
            menu.addAction(QString::fromLatin1(text))->setEnabled(false);
        return;
    }
    const int sections = group->GetNumLayers();
    for (int section = 0; section < sections; ++section) {
        // The name goes in first and underscores turn to hyphens afterwards: a section named
        // AUX1_4 would read "Show AUX1-4 in Layer", as in the placeholder list.
        QString text = QStringLiteral("Show %1 in Layer")
                           .arg(QString::fromLatin1(group->GetLayerName(unsigned(section))));
        text.replace(QLatin1Char('_'), QLatin1Char('-'));
        QAction* item = menu.addAction(text);
        item->setCheckable(true);
        item->setChecked(group->getLayerVisible(section));
        // The lambda keeps the section number and not the group pointer, which could dangle by the
        // time of the click; changeLayer looks the active group up again.
        connect(item, &QAction::triggered, this, [this, section] { changeLayer(section); });
    }
}

void TMemAPIBasic::changeLayer(int section)
{
    // The section becomes a bit position in a 32-bit word, and a shift by 32 or more or by a
    // negative count is undefined.
    if (section < 0 || section >= 32)
        return;
    ChannelGroup* group = activeMixerGroup(editorContext());
    if (!group)
        return;
    // The reference strip's state is the truth: the choice flips the section in every
    // strip together, so strips that disagreed agree afterwards.
    const bool hide = group->getLayerVisible(section);
    const ChannelStripAdaptor& strips = group->adaptor();
    const unsigned int bit = 1u << section;
    // A set bit hides the section. For section 3 the bit is 8: hiding turns a state of 1 into 9,
    // showing turns 9 back into 1, and the other sections' bits stay as they are.
    for (QWidget* strip : group->strips()) {
        const unsigned int state = strips.getState(strip);
        strips.setState(strip, hide ? (state | bit) : (state & ~bit));
    }
    group->updateLayers();
}

void TMemAPIBasic::doCloseWindow()
{
    // The menu's close runs through the slot the host's kHlvrdWinClose command uses, with -1 in
    // place of the host's value.
    window_close(-1);
}

void TMemAPIBasic::doCloseAllWindows()
{
    window_closeAll(-1);
}

void TMemAPIBasic::doTile()
{
    QWorkspace* workspace = editorContext();
    // cancelPopupWidgets can refuse, and then nothing is rearranged. It comes before
    // PrepareForBusyAction so that a refusal leaves no preparation behind.
    if (!workspace || !NS_Utilities::cancelPopupWidgets())
        return;
    CAppServer::PrepareForBusyAction(nullptr);
    workspace->tileSubWindows();
}

void TMemAPIBasic::doCascade()
{
    QWorkspace* workspace = editorContext();
    if (!workspace || !NS_Utilities::cancelPopupWidgets())
        return;
    CAppServer::PrepareForBusyAction(nullptr);
    workspace->cascadeSubWindows();
}

void TMemAPIBasic::doHelp()
{
    QString bundle = QString::fromLatin1(kBundleIdentifier);
    NS_Utilities::ShowHelpDocumentation(activeEditor(editorContext()),
                                        QString::fromLatin1(kHelpDocument), &bundle);
}
