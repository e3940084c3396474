// The editor factory and the dispatch: opening, finding, raising, hiding and closing editor
// windows by identifier, primary and additional editors, host window commands, and the
// openers' answers for identifiers without a window.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "editors/effects/EffectEditorFrame.h"
#include "editors/effects/HaloReverbForm.h"
#include "qt3compat/qwidgetstack.h"
#include "server/CSimpleNotifier.h"
#include "server/EEditorIdentifier.h"
#include "server/ESoundSelector.h"
#include "server/TMemAPI.h"
#include "spatialviews/tests/SurroundUnitLoad.h"
#include "widgets/CHVTabWidget.h"
#include "widgets/CHardwareWidget.h"
#include "widgets/CMeter.h"
#include "widgets/CMovieWidget.h"
#include "widgets/CPatchMatrix.h"
#include "widgets/CPullDownMenu.h"
#include "windows/EditorDispatch.h"
#include "windows/EditorWindows.h"
#include "windows/LibraryHelper.h"
#include "windows/MainMixerLayerWindow.h"
#include "windows/MeterWindowHelper.h"
#include "windows/PatchMatrixHelper.h"
#include "windows/VeqHelper.h"
#include "windows/WorkspaceWindows.h"

#include <QDialog>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMovie>
#include <QPointer>
#include <QStackedWidget>
#include <QtTest>

#include <memory>
#include <thread>

// A window class as the forms of the editors are made: (parent, name, flags), a channel-
// following widget, postInitialize.
class TestEditor : public QWidget
{
    Q_OBJECT

public:
    // The name and the Qt 3 flags are applied by hand, because QWidget's constructor takes only
    // the parent here. The follower is made in the constructor so that it exists when the factory
    // decides whether the window follows the console or is locked to a channel. OtherEditor
    // inherits this constructor, so its windows count in made too.
    TestEditor(QWidget* parent, const char* name, Qt3::WFlags f) : QWidget(parent)
    {
        Qt3::setName(this, name);
        Qt3::applyWidgetFlags(this, f);
        follower = new CHardwareWidget(this);
        setWindowTitle(QStringLiteral("Test"));
        ++made;
    }
    void postInitialize(TMemAPIBasic& server) { unitSeen = server.selectedEffectUnit(); }

    CHardwareWidget* follower = nullptr;
    int unitSeen = -1;
    static int made;
};
// Shared by TestEditor and OtherEditor and set back to 0 in init, so a test can compare it with
// the number of windows it has constructed itself.
int TestEditor::made = 0;

// A second class, so that two windows can be open at once.
class OtherEditor : public TestEditor
{
    Q_OBJECT

public:
    using TestEditor::TestEditor;
};

// An effect editor: it takes the server's selected unit as its own and answers it.
class UnitEditor : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int effectUnitId READ effectUnitId)

public:
    UnitEditor(QWidget* parent, const char* name, Qt3::WFlags f) : QWidget(parent)
    {
        Qt3::applyWidgetFlags(this, f);
        setWindowTitle(QStringLiteral("Hall"));
    }
    // Takes its unit from the server's selected unit, which during the factory's call is the
    // requested unit and not the console's. perUnitEditorsAreFoundByTheirUnit relies on this: the
    // two windows answer 0 and 1 while the console's selection stays as it was.
    void postInitialize(TMemAPIBasic& server) { m_unit = server.selectedEffectUnit(); }
    // Readable through the effectUnitId property as well, so code that holds a plain QWidget can
    // ask for the unit without knowing this class. TestEditor has no such property, and a repeated
    // request for one of its additional views makes a new window.
    int effectUnitId() const { return m_unit; }

private:
    // Stays -1, no unit, until postInitialize has run.
    int m_unit = -1;
};

class TestDialog : public QDialog
{
    Q_OBJECT

public:
    // Has the extra modal argument that the dialog form of the dispatch passes. The name is
    // deliberately left unapplied here: when setupDialogIsNamedButNotShown finds an object name,
    // it was given after construction.
    TestDialog(QWidget* parent, const char* name, bool modal, Qt3::WFlags f) : QDialog(parent)
    {
        setModal(modal);
    }
    void postInitialize(TMemAPIBasic&) {}
};

class tst_EditorFactory : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;
    std::unique_ptr<QMainWindow> m_host;
    // Owned by m_host. noWorkspaceOrAnotherThreadRefuses deletes it early, so cleanup must not use
    // this pointer.
    QWorkspace* m_workspace = nullptr;

    template <class T>
    T* open(EEditorIdentifier identifier, int action = -1, int* id = nullptr)
    {
        // With id null the request is for the primary editor. Otherwise id points to the
        // complement of a unit or view number, ~5 being -6, and an additional, locked window is
        // meant. Action -1 is an explicit request, which shows the window; 0, 1 and 2 are host
        // commands, which toggle a primary one. The answer is null when the command closed the
        // window or was refused.
        return handleGenericHlvrdActions<T>(id, identifier, action, *m_server, nullptr, nullptr,
                                            nullptr, false);
    }
    QWidget* active() const { return WorkspaceWindows::activeWindow(m_workspace); }
    static void flushDeletes()
    {
        // Closing a destructive-close window only schedules its deletion. This runs the scheduled
        // deletions without handling other events, so a test can look at the state before and
        // after.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void init()
    {
        // The server gets its window services and notification task before the workspace is
        // assigned, so that a request made by a test finds everything it needs. The host window is
        // shown as well; otherwise the editors inside it could not report themselves visible.
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        m_server->setEditorWindows(std::make_unique<EditorWindows>(*m_server));
        // The notification task carries the host's writes to the notifiers.
        m_server->notifyTaskObject(-1, true);
        m_host = std::make_unique<QMainWindow>();
        m_workspace = new QWorkspace(m_host.get(), "Briscai");
        m_host->setCentralWidget(m_workspace);
        m_host->resize(1000, 800);
        m_host->show();
        m_server->assignContext(m_workspace);
        TestEditor::made = 0;
    }

    void cleanup()
    {
        // Destroys the editors with the host while the server still exists. A test that has
        // already reset the server, such as serverEndTakesItsEditorsWithIt, leaves an empty
        // pointer, and resetting that again does nothing.
        m_host.reset();
        flushDeletes();
        m_server.reset();
    }

    void serverEndTakesItsEditorsWithIt()
    {
        // The host's window outlives the editor's server: the editors' bound widgets must not
        // reach a server that is gone.
        QPointer<QWidget> mixer = m_server->editor_defaultWindow();
        QVERIFY(mixer);
        QPointer<QWidget> frame = WorkspaceWindows::frame(mixer);
        QVERIFY(frame);
        // The window and its frame must both be gone when this returns, before deferred deletions
        // run. The flushDeletes at the end then checks that no scheduled deletion still refers to
        // the destroyed server.
        m_server.reset();
        QVERIFY(mixer.isNull());
        QVERIFY(frame.isNull());
        flushDeletes();
    }

    void primaryEditorIsNamedRegisteredAndShownInAFrame()
    {
        TestEditor* editor = open<TestEditor>(kSurroundEditor);
        QVERIFY(editor);
        // The name is the workspace's object name, a semicolon and the editor's identifier number,
        // here 26.
        QCOMPARE(editor->objectName(), QStringLiteral("Briscai;26"));
        QCOMPARE(m_server->primaryEditors(), QWidgetList{editor});
        QVERIFY(m_server->additionalEditors().isEmpty());
        QVERIFY(WorkspaceWindows::frame(editor));
        QVERIFY(editor->isVisible());
        QCOMPARE(active(), editor);
        // A primary editor follows the console and is not locked.
        QVERIFY(editor->follower->connectionOn());
        QVERIFY(!editor->follower->fixedChannel());
        QCOMPARE(editor->windowTitle(), QStringLiteral("Test"));
        QVERIFY(!editor->testAttribute(Qt::WA_DeleteOnClose));
    }

    void explicitRequestRaisesTheOpenEditor()
    {
        TestEditor* first = open<TestEditor>(kSurroundEditor);
        OtherEditor* other = open<OtherEditor>(kMeterEditor);
        QCOMPARE(active(), other);
        QCOMPARE(open<TestEditor>(kSurroundEditor), first);
        QCOMPARE(active(), first);
        // And again while it is in front: an explicit request never closes.
        QCOMPARE(open<TestEditor>(kSurroundEditor), first);
        QVERIFY(first->isVisible());
        // One TestEditor and one OtherEditor, counted together through the inherited constructor.
        // The two repeated requests for the first window have therefore constructed nothing.
        QCOMPARE(TestEditor::made, 2);
    }

    // Walks one primary editor through absent, in front and hidden with the actions 1, 2 and 0.
    // The window's state decides what a command does, not the number it carries.
    void hostCommandsToggleThroughTheWindowStates()
    {
        // No window: open.
        TestEditor* editor = open<TestEditor>(kMixerLayerEditor, 1);
        QVERIFY(editor);
        QCOMPARE(active(), editor);
        // In front: close, which only hides a primary editor.
        QVERIFY(!open<TestEditor>(kMixerLayerEditor, 2));
        QVERIFY(editor->isHidden());
        QVERIFY(WorkspaceWindows::frame(editor)->isHidden());
        QCOMPARE(m_server->primaryEditors(), QWidgetList{editor});
        // Hidden: shown again, the same window.
        QCOMPARE(open<TestEditor>(kMixerLayerEditor, 0), editor);
        QVERIFY(editor->isVisible());
        QCOMPARE(TestEditor::made, 1);
    }

    void hostCommandRaisesAWindowBehindAnother()
    {
        TestEditor* behind = open<TestEditor>(kSurroundEditor);
        OtherEditor* front = open<OtherEditor>(kMeterEditor);
        // The same command has two effects in turn: behind another window it raises the editor,
        // and once the editor is in front it hides it. The second call below therefore answers
        // null.
        QCOMPARE(open<TestEditor>(kSurroundEditor, 1), behind);
        QVERIFY(behind->isVisible());
        QCOMPARE(active(), behind);
        // Closing the window in front makes the one before it active again.
        QVERIFY(!open<TestEditor>(kSurroundEditor, 1));
        QCOMPARE(active(), front);
        QVERIFY(!open<OtherEditor>(kMeterEditor, 1));
        QVERIFY(front->isHidden());
    }

    void hostWindowParameterOpensAndClosesTheMixerWindow()
    {
        // The host writes the editor-window element; a notifier carries it to the slot. Its
        // binding reloads the value, which is no command.
        m_server->blockHalvnCommands();
        CSimpleNotifier* host = CSimpleNotifier::Create(
            *m_server, m_server.get(), QStringLiteral("00kHlvrdWindow/kHlvrdWinLayer"), 0,
            SLOT(editor_mixer(int)));
        m_server->unblockHalvnCommands();
        QVERIFY(m_server->primaryEditors().isEmpty());
        QVERIFY(host->memAPIReady());
        const auto write = [&](int value) {
            // Posted, so the change reaches the slot by way of the notifier while the host loop
            // runs. That is why each write below is followed by runHostLoopUntil and not by an
            // immediate check.
            m_server->setIndParam(host->globalElement(), host->index(), 0, value,
                                  TMemAPIBasic::dirtyAllFlags(), TMemAPIBasic::kPost);
        };
        const auto mixer = [&] {
            // Searched anew at each call, since the window does not exist until the first write
            // has been delivered.
            return EditorFactory::findEditor<MainMixerLayerWindow>(m_server->primaryEditors());
        };

        write(1);
        QVERIFY(runHostLoopUntil([&] { return mixer() && mixer()->isVisible(); }));
        MainMixerLayerWindow* window = mixer();
        QCOMPARE(window->objectName(), QStringLiteral("Briscai;23"));
        QCOMPARE(active(), window);
        // The window carries a notifier of its host parameter, for reporting its state.
        QVERIFY(window->findChild<CSimpleNotifier*>(QStringLiteral("Hlvrd Notifier Object")));

        // The parameter holds 0 and 1: the host alternates them.
        write(0);
        QVERIFY(runHostLoopUntil([&] { return window->isHidden(); }));
        write(1);
        QVERIFY(runHostLoopUntil([&] { return window->isVisible(); }));
        QCOMPARE(mixer(), window);
    }

    void blockedCommandsRefuseExplicitRequestsToo()
    {
        // Blocks are counted: after two blocks and one unblock a block remains and the request is
        // refused. The second unblock brings the count to zero, and the same request succeeds.
        m_server->blockHalvnCommands();
        m_server->blockHalvnCommands();
        m_server->unblockHalvnCommands();
        QVERIFY(!open<TestEditor>(kSurroundEditor));
        m_server->unblockHalvnCommands();
        QCOMPARE(TestEditor::made, 0);
        QVERIFY(open<TestEditor>(kSurroundEditor));
    }

    void noWorkspaceOrAnotherThreadRefuses()
    {
        // Starts as a non-null value that is never dereferenced, so that the null found after join
        // must have come from the refused request and not from the initial value.
        TestEditor* fromThread = reinterpret_cast<TestEditor*>(1);
        std::thread([&] { fromThread = open<TestEditor>(kSurroundEditor); }).join();
        QVERIFY(!fromThread);
        // With the workspace deleted, the server still has to recognise that there is no place for
        // a window, answer null and construct nothing.
        delete m_workspace;
        QVERIFY(!open<TestEditor>(kSurroundEditor));
        QCOMPARE(TestEditor::made, 0);
    }

    void perUnitEditorsAreFoundByTheirUnit()
    {
        m_server->setIndParam(266, 5, 0, 3, TMemAPIBasic::dirtyAllFlags(), TMemAPIBasic::kPost);
        // Read back after the write, so the later comparison is with the selection the server
        // really holds. Constructing editors for units 0 and 1 overrides the selection for a time
        // and must restore it.
        const int console = m_server->selectedEffectUnit();
        // Units are passed as complements: ~0 is -1 and ~1 is -2. A plain 0 or 1 would not have
        // this form.
        int unit0 = ~0;
        int unit1 = ~1;
        UnitEditor* first = open<UnitEditor>(kReverbHallEditor, -1, &unit0);
        UnitEditor* second = open<UnitEditor>(kReverbHallEditor, -1, &unit1);
        QVERIFY(first && second && first != second);
        // During postInitialize the editor's own unit was the selected one.
        QCOMPARE(first->effectUnitId(), 0);
        QCOMPARE(second->effectUnitId(), 1);
        QCOMPARE(m_server->selectedEffectUnit(), console);
        // Back at -1 once the requests have returned; a unit left here would make later reads of
        // the selected unit answer the wrong one.
        QCOMPARE(m_server->unitUnderConstruction(), -1);
        QCOMPARE(first->windowTitle(), QStringLiteral("Hall [Unit 1] [Locked]"));
        QCOMPARE(second->windowTitle(), QStringLiteral("Hall [Unit 2] [Locked]"));
        QCOMPARE(m_server->additionalEditors().size(), 2);

        // A request for an open unit raises it, whatever the action.
        int again = ~1;
        // The second window was opened last and is already in front, where action 2 would hide a
        // primary editor. A unit's editor is raised instead and stays open.
        QCOMPARE(open<UnitEditor>(kReverbHallEditor, 2, &again), second);
        QCOMPARE(active(), second);
        QCOMPARE(m_server->additionalEditors().size(), 2);
    }

    void unitEditorReopenedRightAfterClosingIsANewWindow()
    {
        int unit = ~2;
        QPointer<UnitEditor> first = open<UnitEditor>(kReverbHallEditor, -1, &unit);
        QVERIFY(first);
        // Leaves the object alive but on its way out until flushDeletes. Finding it again would
        // hand out a window that vanishes a moment later, so the lookup has to pass over closing
        // windows.
        first->close();
        // Its deletion has not run yet: the request must not show the window that is going.
        int again = ~2;
        QPointer<UnitEditor> second = open<UnitEditor>(kReverbHallEditor, -1, &again);
        QVERIFY(second);
        // Both objects are alive here, so different addresses really mean different windows.
        QVERIFY(second != first);
        flushDeletes();
        QVERIFY(first.isNull());
        QVERIFY(second);
        QVERIFY(second->isVisible());
    }

    void additionalEditorIsLockedAndDeletedOnClose()
    {
        // ~5 asks for an additional view of channel 5, and the follower is fixed there: it reports
        // channel 5 and is cut off from the console's selection.
        int view = ~5;
        TestEditor* locked = open<TestEditor>(kSelectedChannelEditor, -1, &view);
        QVERIFY(locked);
        QCOMPARE(locked->windowTitle(), QStringLiteral("Test [Locked]"));
        QVERIFY(locked->follower->fixedChannel());
        QVERIFY(!locked->follower->connectionOn());
        QCOMPARE(locked->follower->currentChannel(), 5);
        QCOMPARE(m_server->additionalEditors(), QWidgetList{locked});

        // Every request for a view that answers no unit makes a new one.
        int same = ~5;
        TestEditor* another = open<TestEditor>(kSelectedChannelEditor, -1, &same);
        QVERIFY(another && another != locked);

        QPointer<TestEditor> gone(locked);
        // Both are guarded because closing destroys them in two steps. After the first flush the
        // editor is gone and its frame is out of the workspace's list; the frame object itself is
        // certain to be gone only after the second flush.
        QPointer<QMdiSubWindow> frame(WorkspaceWindows::frame(locked));
        locked->close();
        flushDeletes();
        QVERIFY(!gone);
        QVERIFY(!m_workspace->subWindowList().contains(frame.data()));
        flushDeletes();
        QVERIFY(!frame);
        QCOMPARE(m_server->additionalEditors(), QWidgetList{another});
    }

    void closingCommandsOfTheServer()
    {
        TestEditor* primary = open<TestEditor>(kSurroundEditor);
        int view = ~1;
        QPointer<TestEditor> locked = open<TestEditor>(kSelectedChannelEditor, -1, &view);
        QCOMPARE(active(), locked.data());
        // Closes the active window, which is the locked one because it was opened last. Being an
        // additional editor it is deleted by this, and the primary editor behind it stays visible.
        m_server->window_close(-1);
        flushDeletes();
        QVERIFY(!locked);
        QVERIFY(primary->isVisible());

        QPointer<TestEditor> kept(primary);
        // Unlike closing a single primary editor, which hides it, this destroys the primary window
        // as well, and at once: kept is null without a flush, and no frame remains in the
        // workspace.
        m_server->window_closeAll(-1);
        QVERIFY(!kept);
        QVERIFY(m_server->primaryEditors().isEmpty());
        QVERIFY(m_server->additionalEditors().isEmpty());
        QVERIFY(m_workspace->subWindowList().isEmpty());
    }

    void destroyingAnUnregisteredWindowChangesNothing()
    {
        TestEditor* registered = open<TestEditor>(kSurroundEditor);
        // The widget is a child of the workspace but was not opened through the factory, so it is
        // in neither list. Its destruction must not disturb the entry of the registered editor.
        delete new QWidget(m_workspace);
        QCOMPARE(m_server->primaryEditors(), QWidgetList{registered});
    }

    void setupDialogIsNamedButNotShown()
    {
        // The QDialog template argument selects the form for dialogs, whose constructor takes the
        // modal flag. The dialog gets its name but no frame, and it is left hidden for the caller
        // to show. The test deletes it itself so that it does not live on as a child of the host.
        TestDialog* dialog = handleGenericHlvrdActions<TestDialog, QDialog>(
            nullptr, kSetupDialogEditor, -1, *m_server, m_host.get(), nullptr, nullptr, false);
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), QStringLiteral("Briscai;0"));
        QVERIFY(dialog->isModal());
        QVERIFY(!dialog->isVisible());
        QVERIFY(!WorkspaceWindows::frame(dialog));
        delete dialog;
    }

    void mixerViewsByIdentifier()
    {
        const QRect place(40, 30, 500, 400);
        // A unit from 0 up asks for an additional view, here of layer 2, and the rectangle is for
        // the frame. That is why the geometry is compared on the view's parent widget and not on
        // the view.
        QWidget* view = m_server->open_any_editor(kMixerLayerEditor, &place, 2);
        QVERIFY(view);
        auto* mixer = qobject_cast<MainMixerLayerWindow*>(view);
        QVERIFY(mixer && mixer->isSlaveWindow());
        QCOMPARE(mixer->layer(), 2);
        QCOMPARE(m_server->additionalEditors(), QWidgetList{view});
        QCOMPARE(view->parentWidget()->geometry(), place);
        // A second view of the same layer is another window.
        int layer = 2;
        // Here the layer is passed as a plain 2 and not as a complement, unlike the ids given to
        // open().
        QVERIFY(m_server->editor_mixer_additionalView_helper(-1, &layer) != mixer);

        // There is no layer 7: the answer is null and the number of additional editors stays at
        // two. With -1 instead of a layer, the next request opens the primary mixer window, which
        // is also the default window.
        QVERIFY(!m_server->open_any_editor(kMixerLayerEditor, &place, 7));
        QCOMPARE(m_server->additionalEditors().size(), 2);
        QVERIFY(m_server->open_any_editor(kMixerLayerEditor, nullptr, -1));
        QCOMPARE(m_server->primaryEditors().size(), 1);
        QCOMPARE(m_server->editor_defaultWindow(),
                 static_cast<MainMixerLayerWindow*>(m_server->primaryEditors().front()));
    }

    void identifiersWithoutAWindowOpenNothing_data()
    {
        QTest::addColumn<int>("identifier");
        QTest::addColumn<int>("unit");
        QTest::newRow("setup dialogs") << 0 << -1;
        QTest::newRow("21") << 21 << 0;
        QTest::newRow("27") << 27 << -1;
        QTest::newRow("28") << 28 << -1;
        QTest::newRow("above 35") << 36 << -1;
        QTest::newRow("negative") << -3 << -1;
    }

    void identifiersWithoutAWindowOpenNothing()
    {
        QFETCH(int, identifier);
        QFETCH(int, unit);
        const QRect place(0, 0, 10, 10);
        // The cast lets numbers through that name no editor, so the opener has to refuse them
        // itself. A refusal must leave no trace: no list entry and no empty frame.
        QVERIFY(!m_server->open_any_editor(EEditorIdentifier(identifier), &place, unit));
        QVERIFY(m_server->primaryEditors().isEmpty());
        QVERIFY(m_server->additionalEditors().isEmpty());
        QVERIFY(m_workspace->subWindowList().isEmpty());
    }

    void libraryCommandsShowOneWindowOnTheirTab()
    {
        using Opener = QWidget* (TMemAPIBasic::*)(int);
        // Member function pointers let one loop run the eight commands. The first chooses tab 4
        // and the second tab 0, so even the tab with index 0 has to be chosen by an actual change.
        const struct
        {
            Opener open;
            int tab;
        } commands[] = {
            {&TMemAPIBasic::editor_EqLibrary_helper, 4},
            {&TMemAPIBasic::editor_SceneLibrary_helper, 0},
            {&TMemAPIBasic::editor_ChannelLibrary_helper, 1},
            {&TMemAPIBasic::editor_GateLibrary_helper, 2},
            {&TMemAPIBasic::editor_CompLibrary_helper, 3},
            {&TMemAPIBasic::editor_InPatchLibrary_helper, 5},
            {&TMemAPIBasic::editor_OutPatchLibrary_helper, 6},
            {&TMemAPIBasic::editor_EffectLibrary_helper, 7},
        };
        QPointer<LibraryHelper> library;
        for (const auto& command : commands) {
            auto* shown = qobject_cast<LibraryHelper*>((m_server.get()->*command.open)(-1));
            QVERIFY(shown);
            if (!library)
                library = shown;
            QCOMPARE(shown, library.data());
            QCOMPARE(shown->currentTab(), command.tab);
            QCOMPARE(active(), shown);
        }
        // The first command named the window.
        QCOMPARE(library->objectName(), QStringLiteral("Briscai;5"));
        QCOMPARE(m_server->primaryEditors(), QWidgetList{library.data()});
        // The GEQ and automix commands show the window on the tab it has.
        for (Opener open : {&TMemAPIBasic::editor_GEQLibrary_helper,
                            &TMemAPIBasic::editor_AutomixLibrary_helper}) {
            // The loop above ended with the effect library, so the tab is still 7 here.
            QCOMPARE((m_server.get()->*open)(-1), library.data());
            QCOMPARE(library->currentTab(), 7);
        }
        // Its tab in the saved window layout, and back.
        QVariant saved;
        QCOMPARE(library->ppd_save(saved), 0);
        QCOMPARE(saved, QVariant(7));
        QCOMPARE(library->ppd_load(QVariant(3)), 0);
        QCOMPARE(library->currentTab(), 3);
        // A layout saved before any tab was chosen leaves it.
        library->ppd_load(QVariant(-1));
        QCOMPARE(library->currentTab(), 3);
    }

    void meterWindowOpensAndKeepsItsTab()
    {
        auto* meters = qobject_cast<MeterWindowHelper*>(m_server->editor_meterWindow_helper(-1));
        QVERIFY(meters);
        QCOMPARE(meters->objectName(), QStringLiteral("Briscai;29"));
        QCOMPARE(m_server->primaryEditors(), QWidgetList{meters});
        QCOMPARE(active(), meters);
        // Initialised once: its meters copied into rows, none made again by another request.
        const qsizetype count = meters->findChildren<CMeter*>().size();
        QCOMPARE(count, qsizetype(76));
        QCOMPARE(m_server->editor_meterWindow_helper(-1), meters);
        QCOMPARE(meters->findChildren<CMeter*>().size(), count);
        // Its tab in the saved window layout, and back; a tab it does not have changes nothing.
        QVariant saved;
        QCOMPARE(meters->ppd_save(saved), 0);
        QCOMPARE(saved, QVariant(-1));
        QCOMPARE(meters->ppd_load(QVariant(2)), 0);
        QCOMPARE(meters->currentTab(), 2);
        QCOMPARE(meters->meterWidgetStack->currentWidget(), meters->WPageMaster);
        QCOMPARE(meters->ppd_save(saved), 0);
        QCOMPARE(saved, QVariant(2));
        // Three kinds of data without a matching tab: below the range, above it, and text.
        // QVariant converts "x" to the integer 0, so a reader that skipped the conversion check
        // would jump to tab 0 instead of staying on 2.
        for (const QVariant& bad : {QVariant(-1), QVariant(5), QVariant(QStringLiteral("x"))}) {
            QCOMPARE(meters->ppd_load(bad), 0);
            QCOMPARE(meters->currentTab(), 2);
        }
    }

    void ferruleKeepsTheFoldOfItsGraphPanel()
    {
        const int unit = 1;
        // The add-on has to be enabled before its type is written to the unit; in the opposite
        // order the model would not take type 56, and no editor of this kind would open.
        m_server->setIndParam(kEffectAddOnEnable, 0, 56, 1, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        m_server->setIndParam(kEffect, 49, unit, 56, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        m_server->activateEffectUnitEditor(true, unit);
        QCOMPARE(m_workspace->subWindowList().size(), 1);
        auto* ferrule = qobject_cast<VeqHelper*>(m_workspace->subWindowList().first()->widget());
        QVERIFY(ferrule);
        QVariant saved;
        QCOMPARE(ferrule->ppd_save(saved), 0);
        QCOMPARE(saved, QVariant(0));
        // A layout's fold folds the panel: the window its short height.
        QCOMPARE(ferrule->ppd_load(QVariant(1)), 0);
        QVERIFY(ferrule->barStatus());
        QCOMPARE(ferrule->height(), 208);
        QCOMPARE(ferrule->ppd_save(saved), 0);
        QCOMPARE(saved, QVariant(1));
        // Data that is no fold leaves it as it is.
        QCOMPARE(ferrule->ppd_load(QVariant(QStringLiteral("x"))), 0);
        QVERIFY(ferrule->barStatus());
        QCOMPARE(ferrule->ppd_load(QVariant(0)), 0);
        QCOMPARE(ferrule->height(), 400);
        m_workspace->closeAllSubWindows();
        flushDeletes();
    }

    void maximisedLibraryWindowKeepsItsWidth()
    {
        auto* library = qobject_cast<LibraryHelper*>(m_server->editor_GateLibrary_helper(-1));
        QVERIFY(library);
        QMdiSubWindow* frame = WorkspaceWindows::frame(library);
        QVERIFY(frame);
        frame->move(40, 30);
        const QRect before = frame->geometry();
        frame->showMaximized();
        // Maximising does not last: the window returns to the normal state with a geometry of its
        // own, and this happens after showMaximized has returned, hence the wait. Left edge and
        // width stay, while top and height take the workspace's: a frame moved to (40, 30) ends at
        // (40, 0).
        QTRY_VERIFY(!frame->isMaximized());
        QCOMPARE(frame->geometry(),
                 QRect(before.x(), 0, before.width(), m_workspace->viewport()->height()));
    }

    void maximisedPatchEditorFillsTheWorkspace()
    {
        auto* patch = qobject_cast<PatchMatrixHelper*>(m_server->editor_patch_helper(-1));
        QVERIFY(patch);
        QMdiSubWindow* frame = WorkspaceWindows::frame(patch);
        QVERIFY(frame);
        frame->move(40, 30);
        frame->showMaximized();
        QTRY_VERIFY(!frame->isMaximized());
        // Unlike the library window, the patch editor takes the full visible area, width included,
        // and gives up its position (40, 30). The size is waited for as well, since it may settle
        // after the state has changed.
        QTRY_COMPARE(frame->geometry(), QRect(QPoint(0, 0), m_workspace->viewport()->size()));
    }

    void channelChangeRequestsMergeIntoOneSignal()
    {
        QSignalSpy changed(m_server.get(), &TMemAPIBasic::channelChanged);
        m_server->emitChannelChanged();
        m_server->emitChannelChanged();
        m_server->emitChannelChanged();
        // Nothing may be sent while the requests are being made; the three are merged and
        // delivered later from the host loop.
        QCOMPARE(changed.count(), 0);
        // The signal carries the channel current at delivery.
        m_server->setIndParam(266, 24, 0, 11, TMemAPIBasic::dirtyAllFlags(), TMemAPIBasic::kPost);
        QVERIFY(runHostLoopUntil([&] { return changed.count() > 0; }));
        // Runs on after the first signal, so that a second or third one still on its way would be
        // counted by the next line.
        runHostLoopFor(30);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), m_server->currentChannel());
        QCOMPARE(m_server->currentChannel(), 11);
    }

    void soundModeIsStoredOnceAndAnnounced()
    {
        QSignalSpy mode(m_server.get(), &TMemAPIBasic::surroundModeChanged);
        QSignalSpy stereo(m_server.get(), &TMemAPIBasic::stereoModeActivated);
        QSignalSpy surround(m_server.get(), &TMemAPIBasic::surroundModeActivated);
        m_server->setSoundMode(kSurroundSound);
        // Setting the mode that is already set stores and announces nothing, which keeps both
        // counts at 1 below.
        m_server->setSoundMode(kSurroundSound);
        QCOMPARE(mode.count(), 1);
        QCOMPARE(surround.count(), 1);
        QCOMPARE(m_server->preferences().getProperty(12).toInt(), 1);
        QVERIFY(m_server->documentDirty());
        // Announces the current mode again without changing it, so the surround signal comes a
        // second time.
        m_server->forceSurroundModeChange();
        QCOMPARE(surround.count(), 2);
        m_server->setSoundMode(kStereoSound);
        QCOMPARE(stereo.count(), 1);
        QCOMPARE(mode.last().at(0).value<ESoundSelector>(), kStereoSound);
    }

    void resetReturnsToStereo()
    {
        m_server->setSoundMode(kSurroundSound);
        // Created after the mode was set to surround, so the single signal it records belongs to
        // the reset.
        QSignalSpy stereo(m_server.get(), &TMemAPIBasic::stereoModeActivated);
        m_server->reset2defaults();
        QCOMPARE(m_server->preferences().getProperty(12).toInt(), 0);
        QCOMPARE(stereo.count(), 1);
    }

    void pageSizeAndContext()
    {
        std::unique_ptr<TMemAPI> fresh(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        QCOMPARE(fresh->editor_mixer_size(), QSize(996, 716));
        fresh->change_editor_mixer_size(QSize(800, 600));
        QCOMPARE(fresh->editor_mixer_size(), QSize(800, 600));

        // The same workspace again keeps the automix state; another one resets it.
        m_server->setAutomixRunning(true);
        // Assigning the workspace that is already the context must not count as a change of
        // context: the automix state set just before survives. A different workspace clears it.
        m_server->assignContext(m_workspace);
        QVERIFY(m_server->automixRunning());
        QWorkspace other;
        m_server->assignContext(&other);
        QVERIFY(!m_server->automixRunning());
        QCOMPARE(m_server->editorContext(), &other);
        QVERIFY(!TMemAPIBasic::Server(nullptr));
    }

    // A synchronisation posts the open patch editor again: the pair mode is read again, and
    // its notifiers are not made again.
    void patchEditorKeepsItsNotifiersThroughSynchronisations()
    {
        auto* patch = qobject_cast<PatchMatrixHelper*>(m_server->editor_patch_helper(-1));
        QVERIFY(patch);
        QCOMPARE(patch->objectName(), QStringLiteral("Briscai;25"));
        QCOMPARE(m_server->patchEditor(), patch);
        QVERIFY(!(patch->windowFlags() & Qt::WindowStaysOnTopHint));
        // The number itself is not fixed, only that there are at least two; what matters is that
        // it is the same after two synchronisations. Notifiers made again would pile up and react
        // several times to one change.
        const int notifiers = patch->findChildren<CSimpleNotifier*>().count();
        QVERIFY(notifiers >= 2);
        m_server->updatePatchEditor();
        m_server->updatePatchEditor();
        QCOMPARE(patch->findChildren<CSimpleNotifier*>().count(), notifiers);
        // A pair mode the synchronisation brought.
        m_server->setIndParam(kScenePairMode, 0, 0, 1, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        // The pair mode was written with kNoPost, so the window is brought up to date by this
        // call, which has to read the value from the model again.
        m_server->updatePatchEditor();
        QCOMPARE(patch->cPatchMatrix4->patchCommon()->pairModeA, 1);
        // The same window comes back from the menu.
        QCOMPARE(m_server->editor_patch_helper(-1), patch);
    }

    void patchEditorKeepsItsPageInTheLayout()
    {
        auto* patch = qobject_cast<PatchMatrixHelper*>(m_server->editor_patch_helper(-1));
        QVERIFY(patch);
        QVariant saved;
        QCOMPARE(patch->ppd_save(saved), 0);
        // Until a tab is chosen the window saves -1, and loading -1 changes nothing, so a layout
        // saved in that state can be restored without moving the page.
        QCOMPARE(saved, QVariant(-1));
        patch->cHVTabWidget1->changeTab(4);
        QCOMPARE(patch->ppd_save(saved), 0);
        QCOMPARE(saved, QVariant(4));
        QCOMPARE(patch->ppd_load(QVariant(2)), 0);
        QCOMPARE(patch->cHVTabWidget1->currentTab(), 2);
        // Tabs count from 0 and the page names from 1, so tab 2 shows page_3.
        QCOMPARE(patch->widgetStack1->visibleWidget(), patch->page_3);
        // A page the window does not have, or none, leaves it as it is.
        for (const QVariant& data : {QVariant(9), QVariant(-1), QVariant(QStringLiteral("x"))}) {
            QCOMPARE(patch->ppd_load(data), 0);
            QCOMPARE(patch->cHVTabWidget1->currentTab(), 2);
        }
    }

    // The patch editor asked for again, from the menu or by a layout that
    // restores the page it shows: the keyboard stays on the matrix the user sees, and keys
    // re-patch nothing on a hidden page.
    void patchEditorAskedAgainKeepsTheKeyboardOnItsPage()
    {
        auto* patch = qobject_cast<PatchMatrixHelper*>(m_server->editor_patch_helper(-1));
        QVERIFY(patch);
        // Qt reports a focus widget only while one of the application's windows is active, so the
        // host must be active before focus can be compared.
        QApplication::setActiveWindow(m_host.get());
        QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
        QTRY_COMPARE(QApplication::focusWidget(), patch->cPatchMatrix1);
        patch->cHVTabWidget1->changeTab(1);
        QTRY_COMPARE(QApplication::focusWidget(), patch->cPatchMatrix2);
        // Channel index 1 is the second channel. Its input patch is what the key presses below
        // would alter if they reached the matrix on the hidden first page.
        const int ch2Input = m_server->getIndParam(kChannelInput, 0, 1);
        // The three ways of asking again are tried in a row: the menu's helper, the opener by
        // identifier, and a layout that loads tab 1, which is already showing. None of them may
        // move the focus back to the first matrix.
        QCOMPARE(m_server->editor_patch_helper(-1), patch);
        QCOMPARE(m_server->open_any_editor(kPatchEditor, nullptr, -1), patch);
        QCOMPARE(patch->ppd_load(QVariant(1)), 0);
        runHostLoopFor(20);
        QWidget* focused = QApplication::focusWidget();
        QCOMPARE(focused, patch->cPatchMatrix2);
        QVERIFY(focused->isVisible());
        QTest::keyClick(focused, Qt::Key_Right);
        QTest::keyClick(focused, Qt::Key_Right);
        QTest::keyClick(focused, Qt::Key_Space);
        runHostLoopFor(20);
        QCOMPARE(m_server->getIndParam(kChannelInput, 0, 1), ch2Input);
    }

    void timecodeHostCommandOpensNothing()
    {
        m_server->editor_timecode(1);
        QVERIFY(m_workspace->subWindowList().isEmpty());
        QVERIFY(!m_server->patchEditor());
    }

    void effectOfTheUnitChoosesItsEditor_data()
    {
        QTest::addColumn<int>("type");
        // The class of the window the unit's Effect Editor item opens.
        QTest::addColumn<QString>("editorClass");
        // Whether a recall into the unit, which asks only for an editor of the type's own,
        // opens it too.
        QTest::addColumn<bool>("ownEditor");
        QTest::newRow("reverb hall") << 0 << "genericEditor" << false;
        QTest::newRow("mono delay") << 7 << "genericEditor" << false;
        QTest::newRow("chorus") << 12 << "genericEditor" << false;
        QTest::newRow("multi-band dynamics") << 49 << "genericEditor" << false;
        QTest::newRow("Osprey") << 52 << "SSComp" << true;
        QTest::newRow("Ospreys") << 53 << "SSCompSingle" << true;
        QTest::newRow("Kestrel") << 54 << "DBX160" << true;
        QTest::newRow("Kestrels") << 55 << "DBX160s" << true;
        QTest::newRow("Reelhaus") << 57 << "Reelhaus" << true;
        QTest::newRow("Tamber") << 65 << "Tamber" << true;
        QTest::newRow("vintage phaser") << 66 << "VintagePhaser" << true;
        QTest::newRow("dual phaser") << 67 << "DualPhaser" << true;
        QTest::newRow("Halo hall") << 58 << "reverbEffect" << true;
        QTest::newRow("Halo room") << 59 << "reverbRoomEffect" << true;
        QTest::newRow("Halo plate") << 60 << "reverbPlateEffect" << true;
        QTest::newRow("Ferrule EQ") << 56 << "VeqHelper" << true;
    }
    // Opens the unit's editor twice, first as the Effect Editor item does and then as a recall
    // does. Types without a window of their own give the generic editor the first time and no
    // window the second time; the others give their own window both times.
    void effectOfTheUnitChoosesItsEditor()
    {
        QFETCH(int, type);
        QFETCH(QString, editorClass);
        QFETCH(bool, ownEditor);
        // The first unit takes every type; an add-on goes in only while it is enabled.
        const int unit = 0;
        m_server->setIndParam(kEffectAddOnEnable, 0, type, 1, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        m_server->setIndParam(kEffect, 49, unit, type, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        // Reads the type back, since the model can refuse it; otherwise a refused type would show
        // up below as a wrong editor class.
        QCOMPARE(m_server->getIndParam(kEffect, 49, unit), type);
        m_server->activateEffectUnitEditor(false, unit);
        QCOMPARE(m_workspace->subWindowList().size(), 1);
        QWidget* editor = m_workspace->subWindowList().first()->widget();
        QCOMPARE(QString::fromLatin1(editor->metaObject()->className()), editorClass);
        QCOMPARE(EditorFactory::effectUnitOf(editor), unit);
        // Closed and flushed before the second request, so that a window counted afterwards was
        // opened by that request and is not left over from the first.
        m_workspace->closeAllSubWindows();
        flushDeletes();
        m_server->activateEffectUnitEditor(true, unit);
        QCOMPARE(m_workspace->subWindowList().size(), ownEditor ? 1 : 0);
        m_workspace->closeAllSubWindows();
        flushDeletes();
    }

    void unitRunningASurroundEffectOpensItsEditor_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("editorClass");
        QTest::newRow("field rotation") << int(SurroundUnitLoad::kFieldRotation) << "FieldRotation";
        QTest::newRow("auto doppler") << int(SurroundUnitLoad::kAutoDoppler) << "AutoDoppler";
    }
    void unitRunningASurroundEffectOpensItsEditor()
    {
        QFETCH(int, type);
        QFETCH(QString, editorClass);
        // The model takes the type only as an opened file gives it.
        const int unit = 1;
        std::vector<std::uint8_t> record;
        {
            // Direct access to the model's memory needs the server's lock, which this guard takes
            // on the server object itself. The inner scope releases it before the editor is
            // opened.
            QMutexLocker<TMemAPI> guard(m_server.get());
            QVERIFY(
                SurroundUnitLoad::sceneRecordWithType(*m_server->memory(), unit, type, &record));
            QVERIFY(SurroundUnitLoad::loadAsFileDoes(*m_server->memory(), record));
        }
        QCOMPARE(m_server->getIndParam(kEffect, 49, unit), type);
        // From the Effect Editor menu, and from a recall that asks for an editor of its own.
        for (const bool dedicatedOnly : {false, true}) {
            m_server->activateEffectUnitEditor(dedicatedOnly, unit);
            QCOMPARE(m_workspace->subWindowList().size(), 1);
            auto* editor =
                static_cast<EffectEditorFrame*>(m_workspace->subWindowList().first()->widget());
            QCOMPARE(QString::fromLatin1(editor->metaObject()->className()), editorClass);
            QCOMPARE(EditorFactory::effectUnitOf(editor), unit);
            QCOMPARE(editor->state(), EffectEditorFrame::Enabled);
            m_workspace->closeAllSubWindows();
            flushDeletes();
        }
    }

    // The console refuses the early reflections as a change; a unit holds them from an opened
    // file, and both the unit's effect and the identifier a saved layout names open their own
    // window.
    void earlyReflectionsOpenTheirOwnWindow()
    {
        const int unit = 2;
        m_server->setIndParam(kEffectAddOnEnable, 0, 62, 1, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        // Loaded as from a file, because an ordinary parameter write of this type is refused. Unit
        // index 2 then appears as Unit 3 in the caption.
        QVERIFY(SurroundUnitLoad::intoModel(*m_server, unit, SurroundUnitLoad::kEarlyReflection));
        m_server->activateEffectUnitEditor(true, unit);
        QCOMPARE(m_workspace->subWindowList().size(), 1);
        QWidget* editor = m_workspace->subWindowList().first()->widget();
        QCOMPARE(QString::fromLatin1(editor->metaObject()->className()), QStringLiteral("RoomER"));
        QCOMPARE(EditorFactory::effectUnitOf(editor), unit);
        QVERIFY(editor->windowTitle().startsWith(QStringLiteral("RoomER [Unit 3]")));
        // The way by identifier must find the window that the unit's effect has already opened, so
        // the workspace still holds a single frame.
        QCOMPARE(m_server->open_any_editor(kRoomEREditor, nullptr, unit), editor);
        QCOMPARE(m_workspace->subWindowList().size(), 1);
        m_workspace->closeAllSubWindows();
        flushDeletes();
    }

    void surroundEditorFromALayoutWaitsForItsEffect_data()
    {
        QTest::addColumn<int>("identifier");
        QTest::addColumn<QString>("editorClass");
        QTest::newRow("field rotation") << int(kFieldRotationEditor) << "FieldRotation";
        QTest::newRow("auto doppler") << int(kAutoDopplerEditor) << "AutoDoppler";
        QTest::newRow("early reflection") << int(kRoomEREditor) << "RoomER";
    }
    void surroundEditorFromALayoutWaitsForItsEffect()
    {
        QFETCH(int, identifier);
        QFETCH(QString, editorClass);
        // A saved layout names the surround effect's window on a unit that does not hold it:
        // the window opens and says so rather than closing unseen.
        QWidget* editor = m_server->open_any_editor(EEditorIdentifier(identifier), nullptr, 2);
        QVERIFY(editor);
        QCOMPARE(QString::fromLatin1(editor->metaObject()->className()), editorClass);
        // Gives a window that has decided to close the chance to disappear, so that the checks
        // after it prove the window really stays open. The editors of other effect types do close
        // on a unit that does not fit them.
        flushDeletes();
        QCoreApplication::processEvents();
        QCOMPARE(m_workspace->subWindowList().size(), 1);
        QCOMPARE(m_workspace->subWindowList().first()->widget(), editor);
        auto* frame = static_cast<EffectEditorFrame*>(editor);
        QCOMPARE(frame->state(), EffectEditorFrame::NotLoaded);
        QCOMPARE(EditorFactory::effectUnitOf(editor), 2);
        QVERIFY(editor->findChild<QWidget*>(QLatin1String(EffectEditorFrame::kNotLoadedNoticeName))
                    ->isVisible());
        // Asked again, the same window comes back, still waiting.
        QCOMPARE(m_server->open_any_editor(EEditorIdentifier(identifier), nullptr, 2), editor);
        QCOMPARE(frame->state(), EffectEditorFrame::NotLoaded);
        m_workspace->closeAllSubWindows();
        flushDeletes();
        QCOMPARE(m_workspace->subWindowList().size(), 0);
    }

    void reverbWindowOpensZoomedToTheReverb_data()
    {
        QTest::addColumn<int>("identifier");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("editorClass");
        QTest::addColumn<int>("roomSize");
        QTest::addColumn<int>("zoom");
        // The longest reverb time, 30 s, without initial delay: 0.965^2 of it in a hall at room
        // size 28 (27.9 s), 0.965^19 in a room at 0 (15.2 s), all of it in a plate at its own
        // 15; the first zoom whose 95 % is longer: 50 s, 25 s, 50 s.
        QTest::newRow("hall") << int(kReverbHallEditor) << 58 << "reverbEffect" << 28 << 8;
        QTest::newRow("room") << int(kReverbRoomEditor) << 59 << "reverbRoomEffect" << 0 << 7;
        QTest::newRow("plate") << int(kReverbPlateEditor) << 60 << "reverbPlateEffect" << 15 << 8;
    }
    void reverbWindowOpensZoomedToTheReverb()
    {
        QFETCH(int, identifier);
        QFETCH(int, type);
        QFETCH(QString, editorClass);
        QFETCH(int, roomSize);
        QFETCH(int, zoom);
        const int unit = 2;
        m_server->setIndParam(kEffectAddOnEnable, 0, type, 1, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        m_server->setIndParam(kEffect, 49, unit, type, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        // The longest reverb time: the window opens at a longer zoom than any it starts at.
        m_server->setIndParam(kEffect, 16, unit, 69, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        m_server->setIndParam(kEffect, 17, unit, 0, TMemAPI::dirtyAllWOhvFlags(), TMemAPI::kNoPost);
        m_server->setIndParam(kEffect, 21, unit, roomSize, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        QWidget* editor = m_server->open_any_editor(EEditorIdentifier(identifier), nullptr, unit);
        QVERIFY(editor);
        QCOMPARE(QString::fromLatin1(editor->metaObject()->className()), editorClass);
        QCOMPARE(EditorFactory::effectUnitOf(editor), unit);
        auto* form = qobject_cast<HaloReverbForm*>(editor);
        QVERIFY(form);
        QCOMPARE(form->zoomMenu->current(), zoom);
        // The menu and the graph each hold a zoom of their own; the window must set both, or the
        // menu would name a scale that the graph does not draw.
        QCOMPARE(form->graph->zoom(), zoom);
        // Handed back again it fits the zoom anew.
        form->zoomMenu->indexChanged(0);
        QCOMPARE(m_server->open_any_editor(EEditorIdentifier(identifier), nullptr, unit), editor);
        QCOMPARE(form->zoomMenu->current(), zoom);
        QCOMPARE(m_workspace->subWindowList().size(), 1);
        m_workspace->closeAllSubWindows();
        flushDeletes();
    }

    void tapeDeckPlaysFromTheResourceFolder_data()
    {
        QTest::addColumn<QString>("resources");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("bundle's resources") << "/bundle/Contents/Resources/"
                                            << "/bundle/Contents/Resources/";
        QTest::newRow("none known") << "" << "images/";
    }
    void tapeDeckPlaysFromTheResourceFolder()
    {
        // The tape machine's running tapes are files: the factory points its movie widget at the
        // bundle's resource folder when there is one, at every hand-back.
        QFETCH(QString, resources);
        QFETCH(QString, prefix);
        // Set before the editor is opened, because the factory passes the folder on when it hands
        // the window back.
        m_server->setResourcePath(resources);
        const int unit = 2;
        m_server->setIndParam(kEffectAddOnEnable, 0, 57, 1, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        m_server->setIndParam(kEffect, 49, unit, 57, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        m_server->activateEffectUnitEditor(true, unit);
        QCOMPARE(m_workspace->subWindowList().size(), 1);
        QWidget* editor = m_workspace->subWindowList().first()->widget();
        QVERIFY(editor->inherits("Reelhaus"));
        QCOMPARE(EditorFactory::effectUnitOf(editor), unit);
        auto* tape = editor->findChild<CMovieWidget*>(QStringLiteral("tapeMovie"));
        QVERIFY(tape);
        QCOMPARE(tape->pathPrefix(), prefix);
        // Checks the file the movie really uses and not just the stored prefix: the prefix has to
        // be applied to the movie itself, or the tape would still look for its file in the old
        // place.
        QCOMPARE(tape->movies().value(0)->fileName(),
                 prefix + QStringLiteral("tapeAnimOld.mng"));
        // Handed back, the window keeps its tape.
        QCOMPARE(m_server->editor_reelhaus_helper(-1, unit), editor);
        QCOMPARE(tape->pathPrefix(), prefix);
    }

    void unitBeyondTheFourthOpensTheFourth()
    {
        // The console has four effect units; its generic-edited effect opens there.
        m_server->editor_open_unit7();
        QCOMPARE(m_workspace->subWindowList().size(), 1);
        QWidget* editor = m_workspace->subWindowList().first()->widget();
        QVERIFY(editor->inherits("genericEditor"));
        // The unit is limited to the last of the four, index 3, and the window opened there is the
        // generic one.
        QCOMPARE(EditorFactory::effectUnitOf(editor), 3);
    }
};

APPSERVER_TEST_MAIN(tst_EditorFactory)
#include "tst_editorfactory.moc"
