// The stereo master panel's dock window: opened by its identifier, the Windows menu's item
// and the host's window command, docked at the right edge of the host window, following the
// sound mode, closed and deleted with its dock window, and keeping its place in the saved
// layout's private data, which a damaged block must not lose off screen.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "model/NS_LookupUtility.h"
#include "server/CSimpleNotifier.h"
#include "server/ESoundSelector.h"
#include "server/TMemAPI.h"
#include "windows/CDockWindow.h"
#include "windows/EditorFactory.h"
#include "windows/EditorWindows.h"
#include "windows/StereoDockLayout.h"
#include "windows/StereoTool.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QDataStream>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRandomGenerator>
#include <QScreen>
#include <QtTest>

#include <memory>

namespace {

// Compares the whole text, including the "&" that marks a menu's shortcut letter. Gives the first
// match, or null if there is none.
QAction* itemOf(const QList<QAction*>& items, const QString& text)
{
    for (QAction* item : items)
        if (item->text() == text)
            return item;
    return nullptr;
}

// One shared pixel with a screen's available area is enough, so a panel partly over the edge still
// counts as in sight.
bool onSomeScreen(const QRect& frame)
{
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(frame))
            return true;
    return false;
}

} // namespace

// The panel lives inside a dock window of the host's main window, and closing either deletes both.
// The tests therefore hold them in QPointers wherever a step may delete them.
class tst_StereoTool : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;
    std::unique_ptr<QMainWindow> m_host;
    QWorkspace* m_workspace = nullptr;

    // Searches the server's list on each call and gives null once the panel has gone, so no stale
    // pointer is kept.
    StereoTool* panel() const
    {
        return EditorFactory::findEditor<StereoTool>(m_server->primaryEditors());
    }
    QList<QDockWidget*> docks() const { return m_host->findChildren<QDockWidget*>(); }
    // Opens the panel without a saved place and for no particular unit. Null comes back if nothing
    // opened or if the editor is of another class.
    StereoTool* openByIdentifier()
    {
        QWidget* w = m_server->open_any_editor(kStereoMasterEditor, nullptr, -1);
        runHostLoopFor(20);
        return qobject_cast<StereoTool*>(w);
    }
    // The host's window command for the master section, as the host writes it.
    void hostCommand(int value)
    {
        // Writes 1 to open and 0 to close, to the same parameter that thePanelGoneReadsAsClosed()
        // reads back.
        const int index = NS_LookupUtility::parameterIndex(kHlvrdWindow, "kHlvrdWinMasterSection");
        m_server->setIndParam(kHlvrdWindow, index, 0, value, TMemAPIBasic::dirtyAllFlags(),
                              TMemAPIBasic::kPost);
        // Gives the server time to act on the posted change before the caller looks at the panel.
        runHostLoopFor(50);
    }
    // The checks every opened panel passes.
    void verifyDockedAtTheRight(StereoTool* tool)
    {
        // Stops this helper on a null panel. A failed check returns from here only, so the calling
        // test still runs its next line.
        QVERIFY(tool);
        QCOMPARE(tool->objectName(), QStringLiteral("Briscai;22"));
        CDockWindow* dock = tool->dockWindow();
        QVERIFY(dock);
        // The dock window is the panel's Qt parent, so deleting the dock deletes the panel too.
        QCOMPARE(tool->parentWidget(), static_cast<QWidget*>(dock));
        QCOMPARE(dock->widget(), static_cast<QWidget*>(tool));
        QCOMPARE(dock->objectName(), QStringLiteral("Stereo Dock Window"));
        QCOMPARE(dock->windowTitle(), QStringLiteral("Master"));
        QCOMPARE(m_host->dockWidgetArea(dock), Qt::RightDockWidgetArea);
        QVERIFY(!dock->isFloating());
        QVERIFY(dock->isVisible());
        QVERIFY(tool->isVisible());
        QVERIFY(!dock->isAreaAllowed(Qt::TopDockWidgetArea));
        QVERIFY(!dock->isAreaAllowed(Qt::BottomDockWidgetArea));
        QVERIFY(dock->isAreaAllowed(Qt::LeftDockWidgetArea));
        QVERIFY(dock->features() & QDockWidget::DockWidgetClosable);
        QVERIFY(dock->features() & QDockWidget::DockWidgetFloatable);
        // The panel is no workspace window, and leaves no empty frame there.
        QVERIFY(!WorkspaceWindows::frame(tool));
        for (QMdiSubWindow* frame : m_workspace->subWindowList())
            QVERIFY(frame->widget());
        // Exactly one dock window and one list entry. A repeated request or initialisation that
        // made a second one would be caught here.
        QCOMPARE(docks().size(), 1);
        QCOMPARE(m_server->primaryEditors().count(tool), 1);
    }

private slots:
    void init()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        m_server->setEditorWindows(std::make_unique<EditorWindows>(*m_server));
        runHostLoopFor(20);
        m_host = std::make_unique<QMainWindow>();
        m_workspace = new QWorkspace(m_host.get(), "Briscai");
        // The host is a QMainWindow, whose dock areas the panel needs.
        // withoutAMainWindowThePanelStaysInTheWorkspace() shows what happens in a plain window.
        m_host->setCentralWidget(m_workspace);
        m_host->resize(1000, 750);
        m_host->move(40, 40);
        m_host->show();
        m_server->assignContext(m_workspace);
        // Fills the host's menu bar, from which the "Windows menu" row triggers its item.
        m_server->insertMenuBarElements(m_workspace, m_host->menuBar());
    }
    void cleanup()
    {
        // Deletes the workspace and a docked panel with the window, then lets pending events run
        // while the server still exists.
        m_host.reset();
        runHostLoopFor(20);
        m_server.reset();
    }

    void opensDockedAtTheRight_data()
    {
        // Each row opens the panel by another route, and all of them must end in the same docked
        // state.
        QTest::addColumn<QString>("how");
        QTest::newRow("identifier 22") << "identifier";
        QTest::newRow("Windows menu") << "menu";
        QTest::newRow("host window command") << "host";
    }
    void opensDockedAtTheRight()
    {
        QFETCH(QString, how);
        if (how == QLatin1String("identifier")) {
            QVERIFY(openByIdentifier());
        } else if (how == QLatin1String("menu")) {
            // Both look-ups are checked before use, as itemOf() gives null for a missing entry and
            // an action need not have a menu.
            QAction* windows = itemOf(m_host->menuBar()->actions(), QStringLiteral("&Windows"));
            QVERIFY(windows && windows->menu());
            QAction* master = itemOf(windows->menu()->actions(), QStringLiteral("Master"));
            QVERIFY(master && master->isEnabled());
            master->trigger();
            runHostLoopFor(20);
        } else {
            hostCommand(1);
        }
        verifyDockedAtTheRight(panel());
    }

    void aSecondRequestShowsTheSamePanel()
    {
        StereoTool* first = openByIdentifier();
        verifyDockedAtTheRight(first);
        // The same pointer has to come back: the open panel is shown again, not replaced.
        QCOMPARE(openByIdentifier(), first);
        // And a second initialisation makes no second dock window.
        first->postInitialize(*m_server);
        verifyDockedAtTheRight(first);
    }

    void hostCommandOnTheOpenPanelClosesIt()
    {
        hostCommand(1);
        // Held in a QPointer because the command below deletes the panel, and the wait watches for
        // that.
        QPointer<StereoTool> tool = panel();
        verifyDockedAtTheRight(tool);
        hostCommand(0);
        // The deletion comes through the event loop, so the test waits for it instead of checking
        // straight after the command.
        QVERIFY(runHostLoopUntil([&] { return !tool; }));
        QVERIFY(docks().isEmpty());
    }

    void closingTheDockDeletesThePanel()
    {
        QPointer<StereoTool> tool = openByIdentifier();
        // The dock is watched as well as the panel, for a close that left one of them behind would
        // be half done.
        QPointer<CDockWindow> dock = tool->dockWindow();
        dock->close();
        QVERIFY(runHostLoopUntil([&] { return !tool && !dock; }));
        // The server's list must have dropped the panel; otherwise the next request would find an
        // object that no longer exists.
        QVERIFY(!panel());
        QVERIFY(docks().isEmpty());
        StereoTool* again = openByIdentifier();
        verifyDockedAtTheRight(again);
    }

    void hidingTheHostWindowKeepsThePanel()
    {
        QPointer<StereoTool> tool = openByIdentifier();
        // Hiding the window hides the dock with it. The panel must not take that for a close,
        // which would delete it.
        m_host->hide();
        runHostLoopFor(50);
        QVERIFY(tool);
        m_host->show();
        runHostLoopFor(20);
        verifyDockedAtTheRight(tool);
    }

    void closingAllEditorsDeletesTheDock()
    {
        QPointer<StereoTool> tool = openByIdentifier();
        QVERIFY(tool);
        m_server->closeAllEditors();
        // Runs the loop for a fixed time, after which the panel and its dock must both be gone.
        runHostLoopFor(20);
        QVERIFY(!tool);
        QVERIFY(docks().isEmpty());
    }

    // What the host reads of the master section once the panel went, however it went.
    void thePanelGoneReadsAsClosed_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("close button") << "close";
        QTest::newRow("all editors closed") << "close all";
        QTest::newRow("panel killed") << "kill";
        QTest::newRow("host window command") << "host";
    }
    void thePanelGoneReadsAsClosed()
    {
        QFETCH(QString, how);
        const int index = NS_LookupUtility::parameterIndex(kHlvrdWindow, "kHlvrdWinMasterSection");
        // Reads the host's parameter afresh each time: 1 while the panel is open, 0 once it is
        // gone.
        const auto reported = [&] { return m_server->getIndParam(kHlvrdWindow, index, 0); };
        QPointer<StereoTool> tool = openByIdentifier();
        QVERIFY(tool);
        // Opened by identifier and not by the host's command, the panel must still be reported as
        // open.
        QCOMPARE(reported(), 1);
        // The close goes to the dock window and the kill to the panel itself, so the report must
        // be right whichever of the two starts the teardown.
        if (how == QLatin1String("close"))
            tool->dockWindow()->close();
        else if (how == QLatin1String("close all"))
            m_server->closeAllEditors();
        else if (how == QLatin1String("kill"))
            tool->kill();
        else
            hostCommand(0);
        QVERIFY(runHostLoopUntil([&] { return !tool; }));
        // Were the parameter left at 1, the host would go on showing the section as open.
        QCOMPARE(reported(), 0);
        // The next command opens it again.
        hostCommand(1);
        verifyDockedAtTheRight(panel());
        QCOMPARE(reported(), 1);
    }

    void followsTheSoundMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("button");
        // The second value is the id of the checked button in the panel's group: 1 for surround, 0
        // for stereo.
        QTest::newRow("surround") << int(kSurroundSound) << 1;
        QTest::newRow("stereo") << int(kStereoSound) << 0;
    }
    void followsTheSoundMode()
    {
        QFETCH(int, mode);
        QFETCH(int, button);
        StereoTool* tool = openByIdentifier();
        QVERIFY(tool);
        // Start from the other mode, so that the change is seen.
        tool->setSoundMode(mode == kSurroundSound ? kStereoSound : kSurroundSound);
        // The server is put in the other mode too, so the next call is a real change whatever mode
        // it started in.
        m_server->setSoundMode(mode == kSurroundSound ? kStereoSound : kSurroundSound);
        // Only the server is told of the new mode; the panel has to learn of it from there.
        m_server->setSoundMode(ESoundSelector(mode));
        QCOMPARE(tool->buttonGroup->checkedId(), button);
        // One choice at a time.
        int checked = 0;
        // checkedId() names a single button even if more were checked, so they are counted one by
        // one.
        for (QAbstractButton* b : tool->buttonGroup->buttons())
            checked += b->isChecked() ? 1 : 0;
        QCOMPARE(checked, 1);
    }

    void privateDataRoundTrip_data()
    {
        QTest::addColumn<QString>("place");
        QTest::newRow("floating") << "floating";
        QTest::newRow("left edge") << "left";
        QTest::newRow("right edge") << "right";
    }
    void privateDataRoundTrip()
    {
        QFETCH(QString, place);
        StereoTool* tool = openByIdentifier();
        CDockWindow* dock = tool->dockWindow();
        // Keeps the docked size and changes only the position, so the saved frame differs from the
        // docked one in place.
        const QRect floatingAt(250, 40, dock->width(), dock->height());
        // The right edge needs no branch, as a newly opened panel is docked there.
        if (place == QLatin1String("floating")) {
            dock->setFloating(true);
            dock->setGeometry(floatingAt);
        } else if (place == QLatin1String("left")) {
            m_host->addDockWidget(Qt::LeftDockWidgetArea, dock);
        }
        runHostLoopFor(20);
        // Read after the loop has run, since the window may settle a little off the requested
        // geometry. The restored frame is compared with this one.
        const QRect savedFrame = dock->geometry();
        QVariant data;
        // Zero is the result for success, and the block comes back through the argument.
        QCOMPARE(tool->ppd_save(data), 0);
        QVERIFY(!data.toByteArray().isEmpty());

        // Somewhere else before the layout comes back.
        if (place == QLatin1String("right"))
            m_host->addDockWidget(Qt::LeftDockWidgetArea, dock);
        else {
            dock->setFloating(false);
            m_host->addDockWidget(Qt::RightDockWidgetArea, dock);
        }
        // Lets the move take effect, so that the load below has something to undo.
        runHostLoopFor(20);
        QCOMPARE(tool->ppd_load(data), 0);
        runHostLoopFor(50);
        // Loading moves the existing dock window. A new one would leave the old pointer behind.
        QCOMPARE(tool->dockWindow(), dock);
        if (place == QLatin1String("floating")) {
            QVERIFY(dock->isFloating());
            QCOMPARE(dock->geometry(), savedFrame);
        } else {
            QVERIFY(!dock->isFloating());
            QCOMPARE(m_host->dockWidgetArea(dock), place == QLatin1String("left")
                                                       ? Qt::LeftDockWidgetArea
                                                       : Qt::RightDockWidgetArea);
        }
        QVERIFY(dock->isVisible());
    }

    void layoutText_data()
    {
        // The two docked forms carry no frame, hence the empty QRect in their rows.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("place");
        QTest::addColumn<QRect>("frame");
        QTest::newRow("left") << QByteArray("Master docked left\n") << true
                              << int(StereoDockLayout::DockedLeft) << QRect();
        QTest::newRow("right") << QByteArray("Master docked right\n") << true
                               << int(StereoDockLayout::DockedRight) << QRect();
        // Left, top, width and height follow the word "floating". A negative position is valid, as
        // a screen may lie above or to the left of the main one.
        QTest::newRow("floating") << QByteArray("Master floating 300 -20 77 650\n") << true
                                  << int(StereoDockLayout::Floating) << QRect(300, -20, 77, 650);
        // The limits are inclusive: 100000 either way for a position, 10000 for a size. The
        // refused rows go one past them with 100001 and 10001.
        QTest::newRow("largest") << QByteArray("Master floating -100000 100000 10000 10000\n")
                                 << true << int(StereoDockLayout::Floating)
                                 << QRect(-100000, 100000, 10000, 10000);
        // Each text misses the format by one detail: the final newline, the case, a space, the
        // count of numbers, a size of zero or below, a limit, or a number's spelling. 99999999999
        // does not fit into a 32-bit int, so it must be refused and not wrapped into range.
        const char* const refused[] = {
            "",
            "Master docked left",
            "Master docked top\n",
            "master docked left\n",
            "Master docked left\n\n",
            " Master docked right\n",
            "Master floating 300 200 77\n",
            "Master floating 300 200 77 650 1\n",
            "Master floating 300 200 0 650\n",
            "Master floating 300 200 77 0\n",
            "Master floating 300 200 -77 650\n",
            "Master floating 300 200 10001 650\n",
            "Master floating 100001 200 77 650\n",
            "Master floating 300  200 77 650\n",
            "Master floating 0300 200 77 650\n",
            "Master floating -0 200 77 650\n",
            "Master floating +3 200 77 650\n",
            "Master floating 3x 200 77 650\n",
            "Master floating 99999999999 200 77 650\n",
            "Master floating 300 200 77 650",
        };
        // The newline is spelled out as a backslash and n in the row's name, which keeps the test
        // output on one line.
        for (const char* text : refused)
            QTest::addRow("refused \"%s\"", QByteArray(text).replace('\n', "\\n").constData())
                << QByteArray(text) << false << 0 << QRect();
        QByteArray zero("Master docked left\n");
        // Replaces the space after "Master" and leaves the length at 19. A reader that stopped at
        // the zero byte would see only the first word, so the whole array has to be examined.
        zero[6] = '\0';
        QTest::newRow("refused: a zero byte") << zero << false << 0 << QRect();
    }
    void layoutText()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        QFETCH(int, place);
        QFETCH(QRect, frame);
        // Spellings such as "0300" or "-0" are refused, so an accepted layout has just one text
        // and write() can give it back byte for byte.
        const std::optional<StereoDockLayout> layout = StereoDockLayout::read(text);
        QCOMPARE(layout.has_value(), valid);
        // A refused text leaves the optional empty, and the lines below would read from it.
        if (!valid)
            return;
        QCOMPARE(int(layout->place), place);
        QCOMPARE(layout->frame, frame);
        // Written back as it was read.
        QCOMPARE(layout->write(), text);
    }

    void damagedPrivateDataKeepsThePanelInSight_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("not a layout") << "garbage";
        QTest::newRow("no bytes") << "empty";
        QTest::newRow("not bytes") << "number";
        QTest::newRow("cut short") << "truncated";
        QTest::newRow("random bytes after the first word") << "random";
        QTest::newRow("every byte flipped in turn") << "flips";
        QTest::newRow("floating off every screen") << "offscreen";
        QTest::newRow("floating of no size") << "nosize";
    }
    void damagedPrivateDataKeepsThePanelInSight()
    {
        QFETCH(QString, damage);
        // Held in QPointers so that the loop below can tell if loading a block deleted the panel
        // or its dock.
        QPointer<StereoTool> tool = openByIdentifier();
        QPointer<CDockWindow> dock = tool->dockWindow();
        // A floating layout saved, then the panel docked at the left: a refused block leaves it
        // there.
        dock->setFloating(true);
        dock->setGeometry(QRect(250, 40, dock->width(), dock->height()));
        QVariant good;
        tool->ppd_save(good);
        const QByteArray bytes = good.toByteArray();
        // The damage is only meaningful if the undamaged block is readable; otherwise each variant
        // would be refused for the wrong reason.
        QVERIFY(StereoDockLayout::read(bytes));
        dock->setFloating(false);
        // The left edge is not where a new panel goes, so a panel still there shows that the
        // refused block was ignored and no default was applied.
        m_host->addDockWidget(Qt::LeftDockWidgetArea, dock);
        runHostLoopFor(20);

        QList<QVariant> blocks;
        // True for blocks that must be refused. Only the off-screen one is readable yet cannot be
        // used as it stands, and it sends the panel to the right edge.
        bool staysLeft = true;
        if (damage == QLatin1String("garbage")) {
            blocks << QVariant(QByteArray("this is no dock layout at all"));
        } else if (damage == QLatin1String("empty")) {
            // An empty byte array and a QVariant holding nothing at all are two different inputs.
            blocks << QVariant(QByteArray()) << QVariant();
        } else if (damage == QLatin1String("number")) {
            // Types other than bytes. QVariant turns the number into the text "7" and the
            // rectangle into no bytes, and neither is a layout.
            blocks << QVariant(7) << QVariant(QRect(1, 2, 3, 4));
        } else if (damage == QLatin1String("truncated")) {
            // Takes each shorter beginning of the block, from one byte up to all but the last.
            // Even a block that lacks just its final newline must be refused.
            for (int n = 1; n < bytes.size(); ++n)
                blocks << QVariant(bytes.left(n));
        } else if (damage == QLatin1String("random")) {
            // The fixed seed yields the same 200 blocks on each run, so a failure can be repeated.
            QRandomGenerator random(22);
            for (int i = 0; i < 200; ++i) {
                QByteArray b = bytes;
                // Starts at index 7, behind "Master " with its space, so the reader gets past the
                // first word before it meets the damage.
                for (int k = 7; k < b.size(); ++k)
                    b[k] = char(random.bounded(256));
                blocks << QVariant(b);
            }
        } else if (damage == QLatin1String("flips")) {
            for (int k = 0; k < bytes.size(); ++k) {
                QByteArray b = bytes;
                // Inverts all eight bits of one byte. The layout is plain ASCII, so the result is
                // above 127 and fits nowhere in it: "M", 0x4D, becomes 0xB2.
                b[k] = char(~b[k]);
                blocks << QVariant(b);
            }
        } else if (damage == QLatin1String("offscreen")) {
            // Within the limit of 100000, so the text itself is valid, but a frame at -30000,
            // -30000 touches no ordinary screen.
            blocks << QVariant(QByteArray("Master floating -30000 -30000 77 650\n"));
            staysLeft = false;
        } else {
            blocks << QVariant(QByteArray("Master floating 100 100 0 0\n"));
        }

        // The blocks are loaded one after another into the same panel, so each starts from the
        // state that the one before it left.
        for (const QVariant& block : std::as_const(blocks)) {
            // Loading reports success for a damaged block as well; what counts is where the panel
            // ends up.
            QCOMPARE(tool->ppd_load(block), 0);
            runHostLoopFor(5);
            QVERIFY(tool);
            QVERIFY(dock);
            QCOMPARE(tool->dockWindow(), dock.data());
            QVERIFY(dock->isVisible());
            // A dock of no width or height would pass for visible and yet could not be seen or
            // grasped.
            QVERIFY(dock->width() > 0 && dock->height() > 0);
            // A floating panel has to touch a screen, and a docked one must be at the edge that
            // its block calls for.
            if (dock->isFloating())
                QVERIFY(onSomeScreen(dock->frameGeometry()));
            else if (staysLeft)
                QCOMPARE(m_host->dockWidgetArea(dock), Qt::LeftDockWidgetArea);
            else
                QCOMPARE(m_host->dockWidgetArea(dock), Qt::RightDockWidgetArea);
        }
        QCOMPARE(docks().size(), 1);
    }

    void openingThePanelKeepsTheWorkspaceOrder_data()
    {
        QTest::addColumn<bool>("viewInFront");
        QTest::newRow("layer view in front") << true;
        QTest::newRow("mixer window in front") << false;
    }
    void openingThePanelKeepsTheWorkspaceOrder()
    {
        QFETCH(bool, viewInFront);
        // Unit -1 gives the mixer window and 1 a layer view, two separate windows whose order can
        // be compared.
        QWidget* mixer = m_server->open_any_editor(kMixerLayerEditor, nullptr, -1);
        QWidget* view = m_server->open_any_editor(kMixerLayerEditor, nullptr, 1);
        QVERIFY(mixer && view && mixer != view);
        // The view was opened last and is in front. Asking for the mixer again brings that window
        // forward instead.
        if (!viewInFront)
            m_server->open_any_editor(kMixerLayerEditor, nullptr, -1);
        runHostLoopFor(20);
        // The stacking order runs from the bottom to the top, so the last entry is the window in
        // front.
        const QList<QMdiSubWindow*> before = m_workspace->subWindowList(QMdiArea::StackingOrder);
        QWidget* front = viewInFront ? view : mixer;
        QCOMPARE(before.last()->widget(), front);
        QCOMPARE(WorkspaceWindows::activeWindow(m_workspace), front);

        verifyDockedAtTheRight(openByIdentifier());
        // The whole list is compared, not just its last entry, so a change further down would be
        // noticed too.
        QCOMPARE(m_workspace->subWindowList(QMdiArea::StackingOrder), before);
        QCOMPARE(WorkspaceWindows::activeWindow(m_workspace), front);
    }

    void withoutAMainWindowThePanelStaysInTheWorkspace()
    {
        // A workspace in a plain window: nowhere to dock.
        m_host.reset();
        // The server outlives its first host window here and is given another workspace below.
        runHostLoopFor(20);
        // A plain QWidget has no dock areas, unlike the QMainWindow from init().
        auto plain = std::make_unique<QWidget>();
        auto* workspace = new QWorkspace(plain.get(), "Briscai");
        workspace->resize(800, 700);
        plain->show();
        m_server->assignContext(workspace);
        auto* tool =
            qobject_cast<StereoTool*>(m_server->open_any_editor(kStereoMasterEditor, nullptr, -1));
        QVERIFY(tool);
        // With nowhere to dock, the panel gets an ordinary workspace frame, and dockWindow() stays
        // null for callers to check.
        QVERIFY(!tool->dockWindow());
        QVERIFY(WorkspaceWindows::frame(tool));
        // Filled beforehand, so the test sees that saving clears the value and does not just leave
        // it alone.
        QVariant data = QByteArray("unchanged");
        QCOMPARE(tool->ppd_save(data), 0);
        QVERIFY(data.toByteArray().isEmpty());
        // Without a dock window there is nothing to move. The panel must survive the load and keep
        // its frame.
        tool->ppd_load(QVariant(QByteArray("anything")));
        runHostLoopFor(20);
        QVERIFY(WorkspaceWindows::frame(tool));
        // Takes the workspace and the panel with it while the server still exists. cleanup() then
        // finds m_host already empty and only deletes the server.
        plain.reset();
        runHostLoopFor(20);
    }
};

APPSERVER_TEST_MAIN(tst_StereoTool)
#include "tst_stereotool.moc"
