// The server's window members against its window services: without them nothing opens and the
// commands do nothing; with them every opener asks for its own kind, and what the server keeps
// itself (the patch editor pointer, the registered windows) follows the answers.
#include "server/EEditorIdentifier.h"
#include "server/IEditorWindows.h"
#include "server/TMemAPIBasic.h"

#include <QMenuBar>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Records what the server asked for and answers the window it is given.
class RecordingWindows : public IEditorWindows
{
public:
    // Only some members write here. The openers and reopenEditor() record into identifier, action
    // and unit instead, so an exact comparison of this list does not show that a window was asked
    // for.
    QStringList calls;
    // Stays at -1 until openEditor() or reopenEditor() is called, which is how a test proves that
    // no window was requested.
    int identifier = -1;
    int action = 0;
    int unit = 0;
    // Not owned. Null stands for a refused request; a test that sets it keeps the widget alive and
    // deletes it itself, unless deleteEditor() is handed the same widget.
    QWidget* answer = nullptr;

    void preloadResources() override { calls << "preloadResources"; }
    void baptise(QWidget*, QObject*, bool) override { calls << "baptise"; }
    // Only the departures from a plain close are spelled out in the log: (false, true) gives
    // "closeAllEditors", (true, true) gives "closeAllEditors keeping the library", and alsoDelete
    // false would append " without deleting". A changed flag therefore breaks the string
    // comparison in closeAllVariants().
    void closeAllEditors(bool keepLibrary, bool alsoDelete) override
    {
        calls << QStringLiteral("closeAllEditors") +
                     (keepLibrary ? QStringLiteral(" keeping the library") : QString()) +
                     (alsoDelete ? QString() : QStringLiteral(" without deleting"));
    }
    void closeActiveEditor() override { calls << "closeActiveEditor"; }
    // Really deletes the widget, because the termination test watches its windows through QPointer
    // and expects them to become null on this path too.
    void deleteEditor(QWidget* editor) override
    {
        calls << "deleteEditor";
        delete editor;
    }
    void updatePatchEditor() override { calls << "updatePatchEditor"; }
    QWidget* openEditor(EEditorIdentifier id, int a, int u) override
    {
        identifier = id;
        action = a;
        unit = u;
        return answer;
    }
    // The answer is a plain QWidget pointer, which does not convert to the mixer window type, so
    // both mixer openers refuse. The rows of the opener test reach the mixer kind through
    // reopenEditor() instead.
    MainMixerLayerWindow* openMixer(int, int*) override { return nullptr; }
    MainMixerLayerWindow* openMixerView(int, int*) override { return nullptr; }
    QWidget* openSelectedChannelView(int, int*) override { return answer; }
    QWidget* openSelectedChannel(int) override { return answer; }
    // The frame is not recorded and action is left as it was. That is why the saved layout row
    // expects action 0, the value set before the call.
    QWidget* reopenEditor(EEditorIdentifier id, const QRect*, int u) override
    {
        identifier = id;
        unit = u;
        return answer;
    }
    void activateEffectUnitEditor(bool, int u) override
    {
        calls << "activateEffectUnitEditor";
        unit = u;
    }
    void insertMenuBarElements(QWidget*, QMenuBar*) override { calls << "insertMenuBarElements"; }
    void updateUndoMenuItems() override {}
    void syncMenuActivated() override {}
    void effectMenuActivated() override {}
    void viewMenuActivated() override {}
    void populateViewMenu(ChannelGroup*, QMenu&) override {}
    void changeLayer(int) override {}
    void showHelp() override { calls << "showHelp"; }
    void systemSetup() override { calls << "systemSetup"; }
    void runConsoleSetup() override { calls << "consoleSetup"; }
    void about() override { calls << "about"; }
};

// The basic server, with no console behind it: the window members are all the basic server's.
class BareServer : public TMemAPIBasic
{
public:
    // The null argument leaves the server without a console, and read() takes any input and
    // reports 0, so nothing but the test's own calls reaches the window members.
    BareServer() : TMemAPIBasic("test", nullptr) {}
    int read(int, const void*) override { return 0; }
};

using Opener = std::function<QWidget*(TMemAPIBasic&)>;

} // namespace

// Lets a std::function travel through a QTest data column and QFETCH. The macro has to stand at
// global scope, hence after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Opener)

class tst_EditorWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPIBasic> m_server;
    // A view of the recorder that the server holds. It is null until install() and dangles once
    // the server is gone, so init() clears it together with making a new server.
    RecordingWindows* m_windows = nullptr;

    void install()
    {
        // The raw pointer must be taken before the move, since the unique_ptr is empty afterwards
        // and the tests still need to read the recorder.
        auto windows = std::make_unique<RecordingWindows>();
        m_windows = windows.get();
        m_server->setEditorWindows(std::move(windows));
    }

private slots:
    // Runs before each test function and again before each data row, so every row starts with a
    // server that has no window services. Tests that need them call install() themselves.
    void init()
    {
        m_server = std::make_unique<BareServer>();
        m_windows = nullptr;
    }
    void cleanup() { m_server.reset(); }

    void openersAskForTheirKind_data()
    {
        QTest::addColumn<Opener>("opener");
        QTest::addColumn<int>("identifier");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("unit");
        // The helper's argument arrives as the action, here 2, and a kind that has no effect unit
        // is asked for with unit -1.
        QTest::newRow("surround, host command")
            << Opener([](TMemAPIBasic& s) { return s.editor_surround_helper(2); })
            << int(kSurroundEditor) << 2 << -1;
        QTest::newRow("selected channel")
            << Opener([](TMemAPIBasic& s) { return s.editor_selectedChannel_helper(-1); })
            << int(kSelectedChannelEditor) << -1 << -1;
        QTest::newRow("effect library")
            << Opener([](TMemAPIBasic& s) { return s.editor_EffectLibrary_helper(-1); })
            << int(kEffectLibraryEditor) << -1 << -1;
        // The second argument of an effect helper is the unit, so (-1, 3) must arrive as action -1
        // and unit 3.
        QTest::newRow("hall reverb of unit 3")
            << Opener([](TMemAPIBasic& s) { return s.editor_reverb_hall_helper(-1, 3); })
            << int(kReverbHallEditor) << -1 << 3;
        QTest::newRow("dual phaser, host command")
            << Opener([](TMemAPIBasic& s) { return s.editor_dual_phaser_helper(1, 0); })
            << int(kDualPhaserEditor) << 1 << 0;
        // The slot gives no window back, so the lambda answers null. The check without services
        // then holds trivially for this row, and the pointer comparison at the end of the test is
        // skipped; the recorded request is what counts.
        QTest::newRow("generic editor slot") << Opener([](TMemAPIBasic& s) {
            s.editor_generic(2);
            return nullptr;
        }) << int(kGenericEffectEditor) << 2 << -1;
        QTest::newRow("meter slot") << Opener([](TMemAPIBasic& s) {
            s.editor_meterWindow();
            return nullptr;
        }) << int(kMeterEditor) << -1
                                    << -1;
        // This row goes through reopenEditor(), where the last argument, layer 2, is recorded as
        // the unit.
        QTest::newRow("saved layout, mixer view of layer 2") << Opener([](TMemAPIBasic& s) {
            const QRect frame(10, 20, 300, 200);
            return s.open_any_editor(kMixerLayerEditor, &frame, 2);
        }) << int(kMixerLayerEditor) << 0 << 2;
    }
    void openersAskForTheirKind()
    {
        QFETCH(Opener, opener);
        QFETCH(int, identifier);
        QFETCH(int, action);
        QFETCH(int, unit);

        // Without window services nothing opens.
        QVERIFY(!opener(*m_server));

        // Installed only after the refusal was checked, so one row covers the same opener both
        // without and with window services.
        install();
        QWidget window;
        m_windows->answer = &window;
        m_windows->action = 0;
        QWidget* answered = opener(*m_server);
        QCOMPARE(m_windows->identifier, identifier);
        QCOMPARE(m_windows->action, action);
        QCOMPARE(m_windows->unit, unit);
        if (answered)
            QCOMPARE(answered, &window);
    }

    // The recorder would answer a window if it were asked, so a null result together with an
    // identifier still at -1 shows that the server itself turned the request down.
    void kindsWithoutAWindowAskForNothing()
    {
        install();
        QWidget window;
        m_windows->answer = &window;
        QVERIFY(!m_server->editor_timecode_helper(1));
        QVERIFY(!m_server->editor_geq_helper(-1));
        QVERIFY(!m_server->editor_history_helper(-1));
        QCOMPARE(m_windows->identifier, -1);
    }

    // The server's patch editor pointer takes on whatever the last request answered, null
    // included, and updatePatchEditor() is passed on only while that pointer is set.
    void patchEditorPointerFollowsEveryAnswer()
    {
        install();
        auto* window = new QWidget;
        m_windows->answer = window;
        QCOMPARE(m_server->editor_patch_helper(-1), window);
        QCOMPARE(m_server->patchEditor(), window);
        m_server->updatePatchEditor();
        QCOMPARE(m_windows->calls, QStringList{"updatePatchEditor"});

        // A refused request leaves no pointer to a window it did not answer.
        m_windows->answer = nullptr;
        // The first window still exists here. The pointer is dropped because the second request
        // was refused, and the update after it must leave the count at 1.
        QVERIFY(!m_server->editor_patch_helper(-1));
        QVERIFY(!m_server->patchEditor());
        m_server->updatePatchEditor();
        QCOMPARE(m_windows->calls.count("updatePatchEditor"), 1);
        // The recorder only handed this window out, so the test that created it has to delete it.
        delete window;
    }

    void commandsDoNothingWithoutWindowServices()
    {
        QMenuBar bar;
        QWidget workspace;
        m_server->insertMenuBarElements(&workspace, &bar);
        QVERIFY(bar.actions().isEmpty());
        QVERIFY(!m_server->triggerSavedUILoading());
        QCOMPARE(m_server->updateUIState(), 0);
        // The expected message has to be announced before the call that prints it. QTest also
        // fails the test if it never appears, so these lines check the debug output and do not
        // merely silence it.
        QTest::ignoreMessage(QtDebugMsg, "TMemAPIBasic::askUser2systemSetup: no window services");
        m_server->askUser2systemSetup();
        QTest::ignoreMessage(QtDebugMsg, "TMemAPIBasic::askUser2consoleSetup: no window services");
        m_server->askUser2consoleSetup();
    }

    void commandsReachTheWindowServices()
    {
        install();
        QMenuBar bar;
        QWidget workspace;
        m_server->preloadResources();
        m_server->insertMenuBarElements(&workspace, &bar);
        m_server->doCloseWindow();
        m_server->doCloseAllWindows();
        m_server->editor_open_unit7();
        m_server->doHelp();
        m_server->askUser2systemSetup();
        m_server->askUser2consoleSetup();
        m_server->doAbout();
        // The whole list is compared, so the order of the calls above matters and one extra or
        // lost call fails the test.
        QCOMPARE(m_windows->calls,
                 (QStringList{"preloadResources", "insertMenuBarElements", "closeActiveEditor",
                              "closeAllEditors", "activateEffectUnitEditor", "showHelp",
                              "systemSetup", "consoleSetup", "about"}));
        // The menu's eighth unit is passed on as it is; the window management limits it.
        QCOMPARE(m_windows->unit, 6);
    }

    // Every close of all windows deletes them; one keeps the library window.
    void closeAllVariants()
    {
        install();
        m_server->window_closeAll(0);
        m_server->window_closeWithoutLib();
        m_server->closeAllEditors();
        QCOMPARE(m_windows->calls,
                 (QStringList{"closeAllEditors", "closeAllEditors keeping the library",
                              "closeAllEditors"}));
    }

    void serverEndDeletesItsRegisteredWindows_data()
    {
        QTest::addColumn<bool>("withWindowServices");
        QTest::newRow("without window services") << false;
        QTest::newRow("through the window services") << true;
    }
    // Without window services the server has to delete the windows itself; with them it goes
    // through deleteEditor() once for each window. Both ways must end with the two widgets
    // destroyed and the primary list empty.
    void serverEndDeletesItsRegisteredWindows()
    {
        QFETCH(bool, withWindowServices);
        if (withWindowServices)
            install();
        QPointer<QWidget> primary = new QWidget;
        QPointer<QWidget> locked = new QWidget;
        // The flag decides the list: false registers the window among the primary editors, true
        // among the additional ones.
        m_server->justBornHelper(primary, false);
        m_server->justBornHelper(locked, true);
        QCOMPARE(m_server->primaryEditors(), QWidgetList{primary.data()});
        QCOMPARE(m_server->additionalEditors(), QWidgetList{locked.data()});
        if (withWindowServices)
            QCOMPARE(m_windows->calls, (QStringList{"baptise", "baptise"}));

        m_server->deleteEditorsForTermination();
        QVERIFY(primary.isNull());
        QVERIFY(locked.isNull());
        QVERIFY(m_server->primaryEditors().isEmpty());
        if (withWindowServices)
            QCOMPARE(m_windows->calls.count("deleteEditor"), 2);
    }
};

// The tests create widgets, which need the application object that this macro sets up before it
// runs the class.
QTEST_MAIN(tst_EditorWindows)
#include "tst_editorwindows.moc"
