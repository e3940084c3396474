// The editor's menus in the host window's menu bar: the menus, their items, keys and
// separators, the menus that bring themselves up to date as they open (synchronisation,
// effect units, view sections), the undo items following the undo stack, a window opened
// from the Windows menu, the help document, and the host's window commands bound once.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "editors/setup/About.h"
#include "model/NS_LookupUtility.h"
#include "server/CHalvrdNotifier.h"
#include "server/CSimpleNotifier.h"
#include "server/NS_Utilities.h"
#include "server/TMemAPI.h"
#include "windows/ChannelGroup.h"
#include "windows/ChannelStripAdaptor.h"
#include "windows/EditorWindows.h"
#include "windows/MainMixerLayerWindow.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <dlfcn.h>
#include <memory>

namespace {

// Resolves the parameter's index by its name at run time, so the tests hold no index number that
// would have to follow changes in the element table.
int effectParameter(const char* name)
{
    return NS_LookupUtility::parameterIndex(kEffect, name);
}

// A strip class with three sections, one of them named with an underscore.
class SectionStrip : public QWidget
{
    Q_OBJECT
public:
    // The window flags are accepted and dropped. The members below carry the same names and
    // arguments as those of the strip class in tst_mixerlayerwindow.cpp, because both are plugged
    // in through TChannelStripAdaptor; the empty ones are not looked at by these tests.
    SectionStrip(QWidget* parent, const char* name, Qt3::WFlags) : QWidget(parent)
    {
        setObjectName(QString::fromLatin1(name));
    }
    void setStripType(int) {}
    void postInitialize(TMemAPIBasic&) {}
    void setLayerPosition(int) {}
    int getNumLayers() const { return 3; }
    // Answers null from section 3 on, in step with getNumLayers(). The View menu shows "AUX1_4" as
    // "AUX1-4", which is why one name holds an underscore.
    const char* GetLayerName(unsigned int section) const
    {
        static const char* const names[] = {"Source", "Gate", "AUX1_4"};
        return section < 3 ? names[section] : nullptr;
    }
    // A set bit means hidden, not shown: state 0x2 has bit 1 set, so section 1, "Gate", is hidden
    // and the other two are visible. The View menu's check marks are therefore the inverse of
    // these bits.
    bool isLayerHidden(unsigned int section) const { return (state >> section) & 1u; }
    unsigned int getState() const { return state; }
    void setState(unsigned int s) { state = s; }
    void setSurroundShown(bool) {}
    bool surroundModeActive() const { return false; }

    // Public so that a test can put a single strip out of step with the others without going
    // through the group.
    unsigned int state = 0;

public slots:
    void updateLayers() {}
    void layerChanged(int) {}
};

// Handed to the channel group by address, so it lives at namespace scope and outlasts the windows
// built with it. cleanup() takes the pointer out again.
const TChannelStripAdaptor<SectionStrip> sectionStrips;

// A menu as lines: the item text, " >" for a submenu, a tab and the key when it has one;
// "---" for a separator.
QStringList describe(const QMenu* menu)
{
    QStringList out;
    for (const QAction* item : menu->actions()) {
        // Handled first, so that a separator never reaches the text and key handling below and
        // cannot turn into an empty line.
        if (item->isSeparator()) {
            out << QStringLiteral("---");
            continue;
        }
        QString line = item->text();
        if (item->menu())
            line += QStringLiteral(" >");
        // PortableText writes keys the same way on each platform and in each language, so the
        // expected lines can spell "Ctrl+N" even where the native form uses symbols.
        const QString key = item->shortcut().toString(QKeySequence::PortableText);
        if (!key.isEmpty())
            line += QLatin1Char('\t') + key;
        out << line;
    }
    return out;
}

// Compares the whole text, mnemonic mark included: "&Windows" is found, "Windows" is not. The
// first match wins, and null means there is none. The action stays the property of its menu.
QAction* itemOf(const QList<QAction*>& items, const QString& text)
{
    for (QAction* item : items) {
        if (item->text() == text)
            return item;
    }
    return nullptr;
}

// The menu at a path of titles ("&Windows/Layer").
QMenu* menuAt(QMenuBar* bar, const QString& path)
{
    // Goes down one level per title. For "&Windows/Layer" the bar's actions give the Windows menu,
    // whose own actions then become the list searched for "Layer".
    QList<QAction*> items = bar->actions();
    QMenu* menu = nullptr;
    for (const QString& title : path.split(QLatin1Char('/'))) {
        QAction* item = itemOf(items, title);
        menu = item ? item->menu() : nullptr;
        // Covers both a title that is not there and an item without a submenu. Callers get null in
        // either case and cannot tell which title failed.
        if (!menu)
            return nullptr;
        items = menu->actions();
    }
    return menu;
}

// Lets a menu bring itself up to date as if the user opened it.
void aboutToOpen(QMenu* menu)
{
    // Emits the signal by name without popping anything up. Menu and test share a thread, so
    // directly connected slots have finished when this returns and the items can be read at once.
    QMetaObject::invokeMethod(menu, "aboutToShow");
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, so a test starts
// with its own server, host window and freshly inserted menus. Nothing a test opens or writes to
// its server is meant to carry over to the next.
class tst_MenuBar : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;
    // Declared after the server, so that destruction in reverse order also takes the windows down
    // first, as cleanup() does by hand.
    std::unique_ptr<QMainWindow> m_host;
    // Owned by the host window as its central widget. It must not be deleted here and is valid
    // only between init() and cleanup().
    QWorkspace* m_workspace = nullptr;

    QMenuBar* bar() const { return m_host->menuBar(); }
    QMenu* menu(const QString& path) const { return menuAt(bar(), path); }
    // Null stands for a missing menu as well as a missing item. The path uses the titles exactly
    // as the bar shows them, so it is "&Edit" but "Help".
    QAction* item(const QString& path, const QString& text) const
    {
        QMenu* m = menu(path);
        return m ? itemOf(m->actions(), text) : nullptr;
    }
    // Units count from 0 here while the menu numbers them from 1. In effectEditorMenuNamesTheUnits
    // a unit with value 0 is listed as "Not Work !!", and one with value 1 by its effect's name.
    void setUtility(int unit, int value)
    {
        m_server->setIndParam(kEffect, effectParameter("kEffectUtility"), unit, value,
                              TMemAPI::dirtyAllWOhvFlags(), TMemAPI::kNoPost);
    }
    // Collects the windows afresh on each call, so it can serve as the condition of a waiting
    // loop. Frames that hold another kind of window drop out through the cast; a hidden mixer
    // window still counts as long as its frame is in the workspace's list.
    QList<MainMixerLayerWindow*> mixerWindows() const
    {
        QList<MainMixerLayerWindow*> out;
        for (QMdiSubWindow* frame : m_workspace->subWindowList()) {
            if (auto* w = qobject_cast<MainMixerLayerWindow*>(frame->widget()))
                out << w;
        }
        return out;
    }
    // Qt keeps children in the order they were added, so a position in this list identifies a
    // command. hostNotifiersAreMadeOnce pins that order, and other tests rely on it by asking for
    // positions 0 and 9.
    QList<CHalvrdNotifier*> hostNotifiers() const
    {
        return m_server->findChildren<CHalvrdNotifier*>(QString(), Qt::FindDirectChildrenOnly);
    }

private slots:
    void init()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        m_server->setEditorWindows(std::make_unique<EditorWindows>(*m_server));
        runHostLoopFor(20);
        // The host shell's page: a workspace in the host window, then the menus.
        m_host = std::make_unique<QMainWindow>();
        m_workspace = new QWorkspace(m_host.get(), "Briscai");
        m_host->setCentralWidget(m_workspace);
        m_host->resize(1000, 750);
        // A child widget reports isVisible() only while its window is shown, and shortcuts need an
        // active window, so several tests depend on this call.
        m_host->show();
        m_server->assignContext(m_workspace);
        m_server->insertMenuBarElements(m_workspace, m_host->menuBar());
    }
    void cleanup()
    {
        // The windows go with the host window, before the server they are bound to.
        m_host.reset();
        // Gives events left behind by the windows, deferred deletions among them, their turn while
        // the server still exists.
        runHostLoopFor(20);
        m_server.reset();
        // The adaptor is set through a static call and would otherwise stay in force for the next
        // test. Doing it here rather than in the tests also covers a test that stopped at a failed
        // check.
        ChannelGroup::setStripAdaptor(nullptr);
    }

    void menuBarHoldsTheSixMenusInOrder()
    {
        QStringList titles;
        for (QAction* item : bar()->actions())
            titles << item->text();
        // Compares the list as a whole, so an added, missing or moved menu fails as well as a
        // changed title.
        QCOMPARE(titles,
                 (QStringList{"&File", "&Edit", "&Windows", "&Synchronization", "&View", "Help"}));
    }

    void menuItemsInOrder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("File") << "&File"
                              << QStringList{"&New Session\tCtrl+N",
                                             "&Open Session...\tCtrl+O",
                                             "&Save Session\tCtrl+S",
                                             "Save Session As...",
                                             "---",
                                             "System Setup...",
                                             "Console Setup..."};
        QTest::newRow("Edit") << "&Edit" << QStringList{"Undo\tCtrl+Z", "Redo\tCtrl+Y"};
        // Ctrl+2, Ctrl+3, Ctrl+4 and Ctrl+8 do not appear among these keys because they sit one
        // level down, on the first item of the Layer, Selected Channel, Library and Effect Editor
        // submenus. Anyone adding a key here has to look there too.
        QTest::newRow("Windows") << "&Windows"
                                 << QStringList{"Close\tCtrl+W",
                                                "Close All\tCtrl+Alt+W",
                                                "---",
                                                "Tile\tCtrl+T",
                                                "Cascade\tCtrl+Alt+T",
                                                "---",
                                                "Master\tCtrl+1",
                                                "Layer >",
                                                "Selected Channel >",
                                                "Library >",
                                                "Patch Editor\tCtrl+5",
                                                "Surround Editor\tCtrl+6",
                                                "Effect Editor >",
                                                "Meter\tCtrl+9"};
        QTest::newRow("Layer") << "&Windows/Layer"
                               << QStringList{"Main View\tCtrl+2", "---", "Additional View"};
        QTest::newRow("Selected Channel")
            << "&Windows/Selected Channel"
            << QStringList{"Main View\tCtrl+3", "---", "Additional View"};
        QTest::newRow("Library") << "&Windows/Library"
                                 << QStringList{"Scene\tCtrl+4", "Channel",   "Gate",
                                                "Compressor",    "Equalizer", "Input Patch",
                                                "Output Patch",  "Effect"};
        QTest::newRow("Synchronization")
            << "&Synchronization" << QStringList{"Re-Synchronize...", "Offline Edit"};
        // The menu is there but empty: its sections are filled in only when it is about to show,
        // and this test does not announce an opening.
        QTest::newRow("View before it opens") << "&View" << QStringList{};
        QTest::newRow("Help") << "Help"
                              << QStringList{"Manual\tF1", "---", "Info for Briscai Editor"};
    }
    void menuItemsInOrder()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, items);
        QMenu* m = menu(path);
        // describe() goes straight to the menu's actions, so a wrong path has to stop the test
        // here.
        QVERIFY(m);
        QCOMPARE(describe(m), items);
    }

    void commandsOfTheWindowManagementAreEnabled_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        const char* const windows[] = {"Close",  "Close All",    "Tile",  "Cascade",
                                       "Master", "Patch Editor", "Meter", "Surround Editor"};
        for (const char* text : windows)
            QTest::newRow(text) << "&Windows" << text;
        for (const char* path : {"&Windows/Layer", "&Windows/Selected Channel"}) {
            // The two submenus use the same item texts, so the path goes into the row name to keep
            // the rows apart in the test output.
            QTest::addRow("%s: Main View", path) << path << "Main View";
            QTest::addRow("%s: Additional View", path) << path << "Additional View";
        }
        const char* const libraries[] = {"Scene",     "Channel",     "Gate",         "Compressor",
                                         "Equalizer", "Input Patch", "Output Patch", "Effect"};
        for (const char* text : libraries)
            QTest::addRow("Library: %s", text) << "&Windows/Library" << text;
        // Looked up without opening the submenu first, so this item has to be there and enabled
        // from the start, unlike the unit entries that are checked after an opening.
        QTest::newRow("Generic Editor") << "&Windows/Effect Editor"
                                        << "Generic Editor";
        QTest::newRow("System Setup") << "&File"
                                      << "System Setup...";
        QTest::newRow("Console Setup") << "&File"
                                       << "Console Setup...";
        QTest::newRow("Manual") << "Help"
                                << "Manual";
        QTest::newRow("Info") << "Help"
                              << "Info for Briscai Editor";
    }
    void commandsOfTheWindowManagementAreEnabled()
    {
        QFETCH(QString, path);
        QFETCH(QString, text);
        QAction* a = item(path, text);
        QVERIFY(a);
        QVERIFY(a->isEnabled());
    }

    // The Windows menu's items and their shortcuts open the windows (the patch editor here).
    void shortcutOpensThePatchEditor()
    {
        // The key reaches the menu's action only through an active window. Without this wait the
        // click could be lost and the test would fail for a reason unrelated to the menu.
        QApplication::setActiveWindow(m_host.get());
        QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
        // Shows that the editor does not exist yet, so that the one found after the key press must
        // come from the shortcut. No loop runs in between: the key press itself has to open it.
        QVERIFY(!m_server->patchEditor());
        QTest::keyClick(m_host.get(), Qt::Key_5, Qt::ControlModifier);
        QWidget* patch = m_server->patchEditor();
        QVERIFY(patch);
        QCOMPARE(patch->objectName(), QStringLiteral("Briscai;25"));
        QVERIFY(patch->isVisible());
    }

    void popupsBelongToTheWorkspace()
    {
        // The parent decides the lifetime: the popups are deleted with the workspace they act on,
        // not with the menu bar that displays them.
        for (QAction* item : bar()->actions())
            QCOMPARE(item->menu()->parent(), m_workspace);
    }

    void offlineEditIsCheckedExactlyWhileOffline()
    {
        QMenu* sync = menu("&Synchronization");
        // The actions are fetched once and used after both openings, so the menu has to update
        // these items in place. Rebuilding them on opening would leave the pointers dangling.
        QAction* resync = item("&Synchronization", "Re-Synchronize...");
        QAction* offline = item("&Synchronization", "Offline Edit");
        m_server->setOnline(false);
        aboutToOpen(sync);
        QVERIFY(offline->isCheckable());
        QVERIFY(offline->isChecked());
        QVERIFY(!resync->isEnabled());
        m_server->setOnline(true);
        aboutToOpen(sync);
        QVERIFY(!offline->isChecked());
    }

    // Here no opening is announced: the items must change as soon as the stack does, because their
    // shortcuts work without the menu ever being shown. The states as undo/redo are off/off,
    // on/off after the push, off/on after undo, on/off after redo and off/off after killUndo().
    void undoItemsFollowTheUndoStack()
    {
        QAction* undo = item("&Edit", "Undo");
        QAction* redo = item("&Edit", "Redo");
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());

        // Only supplies a value that can be saved for undo. It has no parent, so the pointer here
        // owns it and keeps it alive through the undo and redo below.
        std::unique_ptr<CSimpleNotifier> fader(CSimpleNotifier::Create(
            *m_server, nullptr, QStringLiteral("00kInputFader"), 0, nullptr));
        m_server->pushUndoObject(m_server->save4undo(fader.get(), 0), true, true, true);
        QVERIFY(undo->isEnabled());
        QVERIFY(!redo->isEnabled());

        undo->trigger();
        QVERIFY(!undo->isEnabled());
        QVERIFY(redo->isEnabled());

        redo->trigger();
        QVERIFY(undo->isEnabled());
        QVERIFY(!redo->isEnabled());

        m_server->killUndo();
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());
    }

    void effectEditorMenuNamesTheUnits()
    {
        setUtility(0, 1);
        setUtility(1, 1);
        setUtility(2, 0);
        // Gives the second unit a known effect, so its full line can be compared. The first unit's
        // type is left alone, which is why only its number and the absence of "Not Work" are
        // checked.
        m_server->setIndParam(kEffect, effectParameter("kEffectType"), 1, 7,
                              TMemAPI::dirtyAllWOhvFlags(), TMemAPI::kNoPost);
        QMenu* effects = menu("&Windows/Effect Editor");
        QVERIFY(effects);
        aboutToOpen(effects);
        QStringList lines = describe(effects);
        // One generic editor, one separator and four units. The fourth unit's line is not
        // compared, since nothing here sets its state.
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines.mid(0, 2), (QStringList{"Generic Editor\tCtrl+8", "---"}));
        QVERIFY(lines.at(2).startsWith(QLatin1String("1 - ")));
        QVERIFY(!lines.at(2).contains(QLatin1String("Not Work")));
        QCOMPARE(lines.at(3), QStringLiteral("2 - MONO DELAY"));
        QCOMPARE(lines.at(4), QStringLiteral("3 - Not Work !!"));

        // The unit's effect changes at the console: the next opening shows it.
        setUtility(0, 0);
        aboutToOpen(effects);
        QCOMPARE(describe(effects).at(2), QStringLiteral("1 - Not Work !!"));
    }

    void viewMenuWithoutMixerWindowListsDisabledSections()
    {
        QMenu* view = menu("&View");
        aboutToOpen(view);
        // With no mixer window to ask, the menu falls back on a fixed list of nine sections. The
        // entries are shown but disabled, as there is no strip they could act on.
        QCOMPARE(
            describe(view),
            (QStringList{"Show Source in Layer", "Show Phase in Layer", "Show Insert in Layer",
                         "Show Gate in Layer", "Show Comp in Layer", "Show Eq in Layer",
                         "Show Delay in Layer", "Show AUX1-4 in Layer", "Show AUX5-8 in Layer"}));
        for (QAction* a : view->actions())
            QVERIFY(!a->isEnabled());
    }

    void viewMenuFlipsASectionInEveryStrip()
    {
        // Has to come before postInitialize(), which builds the channel group with its strips; a
        // window already built would hold strips of another class.
        ChannelGroup::setStripAdaptor(&sectionStrips);
        auto* mixer = new MainMixerLayerWindow(nullptr, nullptr, 0);
        mixer->postInitialize(*m_server);
        // The frame takes over the mixer window, so the bare new above needs no delete; both go
        // with the host window in cleanup().
        QMdiSubWindow* frame = m_workspace->addSubWindow(mixer);
        frame->show();
        m_workspace->setActiveSubWindow(frame);
        QList<SectionStrip*> strips;
        for (QWidget* s : mixer->channelGroup()->strips())
            strips << qobject_cast<SectionStrip*>(s);
        QCOMPARE(strips.size(), 20);
        // One strip disagrees; the first strip's state decides.
        strips.last()->state = 0x2;

        QMenu* view = menu("&View");
        aboutToOpen(view);
        QCOMPARE(describe(view), (QStringList{"Show Source in Layer", "Show Gate in Layer",
                                              "Show AUX1-4 in Layer"}));
        QAction* gate = itemOf(view->actions(), "Show Gate in Layer");
        QVERIFY(gate->isCheckable());
        QVERIFY(gate->isChecked());

        // The new mask is worked out once from the first strip, 0x0 with bit 1 flipped giving 0x2,
        // and then written to all 20. Had each strip flipped its own bit, the last one would have
        // gone from 0x2 to 0x0 and drifted further apart.
        gate->trigger();
        for (SectionStrip* s : strips)
            QCOMPARE(s->state, 0x2u);
        aboutToOpen(view);
        // Fetched again after the opening, because the menu may have replaced its items and the
        // old pointer cannot be relied on.
        gate = itemOf(view->actions(), "Show Gate in Layer");
        QVERIFY(!gate->isChecked());
        QVERIFY(itemOf(view->actions(), "Show Source in Layer")->isChecked());

        gate->trigger();
        for (SectionStrip* s : strips)
            QCOMPARE(s->state, 0x0u);
    }

    void layerMainViewOpensTheMixerWindow()
    {
        QAction* mainView = item("&Windows/Layer", "Main View");
        QVERIFY(mainView);
        QVERIFY(mainView->isEnabled());
        QVERIFY(mixerWindows().isEmpty());
        mainView->trigger();
        // The window need not be there when trigger() returns, so the loop runs until it shows up;
        // the result is false if it never does.
        QVERIFY(runHostLoopUntil([&] { return !mixerWindows().isEmpty(); }));
        QCOMPARE(mixerWindows().size(), 1);
        QVERIFY(!mixerWindows().first()->isSlaveWindow());
    }

    void hostCloseCommandClosesTheActiveWindow()
    {
        item("&Windows/Layer", "Main View")->trigger();
        QVERIFY(runHostLoopUntil([&] { return !mixerWindows().isEmpty(); }));
        MainMixerLayerWindow* mixer = mixerWindows().first();
        // The mixer window was found as the content of a workspace frame, so its parent is that
        // frame. The close command acts on the active frame, hence this step.
        m_workspace->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(mixer->parentWidget()));
        QVERIFY(mixer->isVisible());
        // value() gives null for a position past the end instead of asserting. Position 9 is the
        // close command, which the address check below confirms in case the order changes.
        CHalvrdNotifier* close = hostNotifiers().value(9);
        QVERIFY(close);
        QCOMPARE(close->namedAddress(), QStringLiteral("00kHlvrdWindow/kHlvrdWinClose"));
        // Plays the host's part by emitting the signal directly. The window is looked at without
        // running the loop, so it must be hidden by the time the emit returns.
        emit close->valueChanged(1);
        QVERIFY(!mixer->isVisible());
    }

    void manualOpensTheHelpDocument()
    {
        QString shown;
        QList<QUrl> opened;
        // Both hooks replace the real outcome, a browser or a message box, by something the test
        // can read. Returning true reports the document as opened, so no warning should follow.
        NS_Utilities::setUrlOpener([&](const QUrl& url) {
            opened.append(url);
            return true;
        });
        NS_Utilities::setWarningPresenter(
            [&](QWidget*, const QString&, const QString& text) { shown = text; });
        item("Help", "Manual")->trigger();
        // No bundle holds the document yet: the failure names the document looked for.
        QVERIFY(opened.isEmpty());
        QVERIFY2(shown.contains(QLatin1String("/HV_Briscai.html")), qPrintable(shown));

        // With the editor bundle loaded, as the host loads it, the manual is the one in its
        // resources, not one beside the program. The bundle stays loaded, as in the host.
        shown.clear();
        // RTLD_NOW resolves all symbols at once, so an incomplete bundle fails here with a message
        // from dlerror() and not later in the middle of a call.
        QVERIFY2(dlopen(CONSOLEDITOR_BUNDLE_LIBRARY, RTLD_NOW | RTLD_LOCAL), dlerror());
        item("Help", "Manual")->trigger();
        // Taken out before the last comparisons: the hooks refer to local variables of this
        // function, and a failed check returns immediately.
        NS_Utilities::setUrlOpener({});
        NS_Utilities::setWarningPresenter({});
        // A library in X/bin leads to X/bin/../Resources/HV_Briscai.html. The canonical form used
        // in the comparison turns that into X/Resources/HV_Briscai.html, and is empty if the file
        // does not exist.
        const QString resources =
            QFileInfo(QStringLiteral(CONSOLEDITOR_BUNDLE_LIBRARY)).canonicalPath() +
            "/../Resources/HV_Briscai.html";
        QCOMPARE(opened,
                 QList<QUrl>{QUrl::fromLocalFile(QFileInfo(resources).canonicalFilePath())});
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
    }

    void infoShowsTheAboutBox()
    {
        // The box runs modally; it is looked at while it runs and closed by a click on it.
        QPointer<About> seen;
        QString text;
        QFont font;
        QWidget* parent = nullptr;
        // Must be queued before the item is triggered, since trigger() does not return until the
        // box closes. The box's own event loop then runs this function, which copies what the
        // checks need because the box is gone afterwards.
        QTimer::singleShot(0, [&] {
            seen = qobject_cast<About*>(QApplication::activeModalWidget());
            if (!seen)
                return;
            text = seen->VersionTextLabel->text();
            font = seen->VersionTextLabel->font();
            parent = seen->parentWidget();
            QTest::mouseClick(seen->VersionTextLabel, Qt::RightButton);
        });
        item("Help", "Info for Briscai Editor")->trigger();
        // The guarded pointer is also null if no box was ever found, so it proves nothing alone;
        // the text comparison below would catch that case.
        QVERIFY(seen.isNull()); // destroyed once closed
        QCOMPARE(text, QStringLiteral("Tarnwick Briscai Editor V1.0.0"));
        // QFont reports the family that was asked for, not the substitute drawn, so this holds on
        // a machine without the font.
        QCOMPARE(font.family(), QStringLiteral("Halvard Dot Font 3"));
        QCOMPARE(font.pointSize(), 10);
        QCOMPARE(parent, m_host.get());
    }

    void hostNotifiersAreMadeOnce()
    {
        // The page shown again: a new workspace gets new menus, the notifiers stay.
        QMainWindow second;
        auto* workspace = new QWorkspace(&second, "Briscai");
        second.setCentralWidget(workspace);
        // init() has already inserted the menus once, so this is the second page on the same
        // server. The menu count shows that menus are made per page, while the list below must
        // stay at one notifier per command.
        m_server->insertMenuBarElements(workspace, second.menuBar());
        QCOMPARE(second.menuBar()->actions().size(), 6);

        const QList<CHalvrdNotifier*> notifiers = hostNotifiers();
        QStringList addresses;
        for (CHalvrdNotifier* n : notifiers) {
            addresses << n->namedAddress();
            QCOMPARE(n->objectName(), QStringLiteral("Hlvrd Notifier Object"));
            QVERIFY(n->memAPIReady());
        }
        // The order matters as much as the contents, because the command tests pick notifiers by
        // position: 0 for the layer window, 9 for close.
        QCOMPARE(
            addresses,
            (QStringList{"00kHlvrdWindow/kHlvrdWinLayer", "00kHlvrdWindow/kHlvrdWinMasterSection",
                         "00kHlvrdWindow/kHlvrdWinSelCh", "00kHlvrdWindow/kHlvrdWinLibrary",
                         "00kHlvrdWindow/kHlvrdWinPatch", "00kHlvrdWindow/kHlvrdWinSurround",
                         "00kHlvrdWindow/kHlvrdWinTime", "00kHlvrdWindow/kHlvrdWinEffect",
                         "00kHlvrdWindow/kHlvrdWinMeter", "00kHlvrdWindow/kHlvrdWinClose",
                         "00kHlvrdWindow/kHlvrdWinCloseAll"}));
    }

    void hostLayerCommandOpensTheMixerWindowOnce()
    {
        // Shown twice, the page must not answer one host command twice: a second delivery
        // would close the window the first one opened.
        QMainWindow second;
        auto* workspace = new QWorkspace(&second, "Briscai");
        second.setCentralWidget(workspace);
        m_server->insertMenuBarElements(workspace, second.menuBar());

        CHalvrdNotifier* layer = hostNotifiers().value(0);
        QVERIFY(layer);
        emit layer->valueChanged(1);
        QVERIFY(runHostLoopUntil([&] { return !mixerWindows().isEmpty(); }));
        // The wait above ends as soon as a window exists. This further run gives a second delivery
        // time to take effect, so the checks cannot pass too early.
        runHostLoopFor(20);
        QCOMPARE(mixerWindows().size(), 1);
        QVERIFY(mixerWindows().first()->isVisible());
    }
};

APPSERVER_TEST_MAIN(tst_MenuBar)

#include "tst_menubar.moc"
