// The channel-following widget: following the console's selection or keeping a fixed
// channel, the channel limits, stepping in pairs, calls from other threads, the surround
// editor's rebinding, names and online reports.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "server/CSimpleNotifier.h"
#include "server/TMemAPI.h"
#include "widgets/CHardwareWidget.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <thread>

namespace {

// The scene's pair mode: global element 4, parameter 0, channel 0.

// Remembers the channel each binding gave it.
class BindingProbe : public CSimpleNotifier
{
public:
    explicit BindingProbe(QObject* parent) : CSimpleNotifier(parent) {}
    // Records the channel before handing on to the base class, which still does the real binding.
    void assignServer(TMemAPIBasic* server, int channel) override
    {
        lastChannel = channel;
        CSimpleNotifier::assignServer(server, channel);
    }
    // Stays -1 until the first binding, a value no test binds to.
    int lastChannel = -1;
};

} // namespace

// Stands for the surround editor, which the widget finds by its class name.
class SurroundEditor : public QWidget
{
    Q_OBJECT

public:
    // Q_OBJECT gives the class its own name in the meta-object; without it className() would
    // report QWidget and the follower could not recognise its editor. Both children get the editor
    // as parent, which lets a binding of the editor reach them.
    SurroundEditor() : follower(new CHardwareWidget(this)), probe(new BindingProbe(this)) {}
    CHardwareWidget* follower;
    BindingProbe* probe;
};

// The widgets are locals of the tests and die before cleanup deletes the server. Checks made
// without running the host loop cover what happens at once; those behind runHostLoopUntil cover
// what is delivered later, and runHostLoopFor gives an unwanted reaction time to show up.
class tst_HardwareWidget : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;

    // Binding an object also binds the notifiers below it, which the surround editor test relies
    // on.
    void bind(QObject* o, int channel) { m_server->assignServerChannel(o, channel); }

private slots:
    void init()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        m_server->notifyTaskObject(-1, true);
    }
    void cleanup() { m_server.reset(); }

    // The name passed to the constructor is not taken over as the object name. Until it is bound
    // the widget has no channel, shown as -1, and no connection.
    void unnamedAndInvisible()
    {
        CHardwareWidget w(nullptr, "form name");
        QVERIFY(w.objectName().isEmpty());
        QVERIFY(w.isHidden());
        QCOMPARE(w.currentChannel(), -1);
        QVERIFY(!w.connectionOn());
    }

    void followsTheConsoleSelection()
    {
        CHardwareWidget w;
        bind(&w, 0);
        QVERIFY(w.connectionOn());
        QSignalSpy changed(&w, &CHardwareWidget::channelChanged);
        QSignalSpy romName(&w, &CHardwareWidget::channelRomName);
        m_server->setCurrentChannel(7);
        QVERIFY(runHostLoopUntil([&] { return changed.count() > 0; }));
        // takeFirst also empties the spy, so the later count of 0 means that no further signal
        // came.
        QCOMPARE(changed.takeFirst().at(0).toInt(), 7);
        QCOMPARE(romName.count(), 1);
        QCOMPARE(w.currentChannel(), 7);
        // The channel already shown emits nothing.
        w.changeChannel(7);
        runHostLoopFor(20);
        QCOMPARE(changed.count(), 0);
        // A choice made in the window goes to the console while connected.
        w.changeChannel(12);
        // No loop runs in between: the server must know the new selection as soon as changeChannel
        // returns.
        QCOMPARE(m_server->currentChannel(), 12);
    }

    void fixedChannelIgnoresTheConsole()
    {
        // The console starts on 9 so that the 5 seen after binding can only come from the binding
        // itself.
        m_server->setCurrentChannel(9);
        CHardwareWidget w;
        w.setFixedChannel(true);
        bind(&w, 5);
        QCOMPARE(w.currentChannel(), 5);
        QVERIFY(!w.connectionOn());
        QVERIFY(!w.registered());
        m_server->setCurrentChannel(14);
        runHostLoopFor(30);
        QCOMPARE(w.currentChannel(), 5);
        // The widget must not push its fixed channel back to the console either, so 14 stays
        // selected there.
        QCOMPARE(m_server->currentChannel(), 14);
    }

    void onlyInputsRefusesOutputChannels()
    {
        CHardwareWidget w;
        w.setOnlyInputs(true);
        bind(&w, 0);
        // 39 is the last channel accepted with only inputs allowed: it is taken here, while
        // stepping on to 40 below is refused without a signal.
        w.changeChannel(39);
        QCOMPARE(w.ownChannel(), 39);
        // A bus selected on the console leaves the widget where it is.
        m_server->setCurrentChannel(48);
        runHostLoopFor(20);
        QCOMPARE(w.ownChannel(), 39);
        QSignalSpy changed(&w, &CHardwareWidget::channelChanged);
        w.nextChannel();
        QCOMPARE(changed.count(), 0);
        QCOMPARE(w.ownChannel(), 39);
        // The remote layers lie beyond every channel the widget takes.
        w.setOnlyInputs(false);
        // The input limit is off again by now, so 58 is refused by the upper end of the range,
        // which is 57 as the last row of the stepping table shows.
        w.bridge_rmt1(0);
        w.changeChannel(58);
        QCOMPARE(changed.count(), 0);
    }

    // With pairs on, channels 0 to 31 are walked in steps of two, first the even ones and then the
    // odd ones: 0, 2, ... 30, 1, 3, ... 31, then 32. From 32 upwards the steps are single again.
    // At both ends, 0 and 57, the channel stays where it is.
    void stepping_data()
    {
        QTest::addColumn<bool>("paired");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("previous");
        QTest::newRow("single") << false << 5 << 6 << 4;
        QTest::newRow("single first") << false << 0 << 1 << 0;
        QTest::newRow("pair first") << true << 0 << 2 << 0;
        QTest::newRow("pair 30 to 1") << true << 30 << 1 << 28;
        QTest::newRow("pair 1 back to 30") << true << 1 << 3 << 30;
        QTest::newRow("pair 29") << true << 29 << 31 << 27;
        QTest::newRow("pair 31") << true << 31 << 32 << 29;
        QTest::newRow("pair 32 back to 31") << true << 32 << 33 << 31;
        QTest::newRow("beyond pairs") << true << 40 << 41 << 39;
        QTest::newRow("last") << false << 57 << 57 << 56;
    }

    void stepping()
    {
        QFETCH(bool, paired);
        QFETCH(int, start);
        QFETCH(int, next);
        QFETCH(int, previous);
        // Written for both cases, so the single-step rows do not depend on the default of a new
        // server.
        m_server->setIndParam(kScenePairMode, 0, 0, paired ? 1 : 0, TMemAPIBasic::dirtyAllFlags(),
                              TMemAPIBasic::kPost);
        CHardwareWidget forward;
        // Keeping the channel fixed separates the two widgets from the console's selection. Each
        // starts from the same channel, so the forward step cannot shift the start of the backward
        // one.
        forward.setFixedChannel(true);
        bind(&forward, start);
        forward.nextChannel();
        QCOMPARE(forward.currentChannel(), next);
        CHardwareWidget back;
        back.setFixedChannel(true);
        bind(&back, start);
        back.prevChannel();
        QCOMPARE(back.currentChannel(), previous);
    }

    void changeFromAnotherThreadArrivesLaterInOrder()
    {
        CHardwareWidget w;
        w.setFixedChannel(true);
        bind(&w, 0);
        QSignalSpy changed(&w, &CHardwareWidget::channelChanged);
        std::thread([&] {
            w.changeChannel(3);
            w.changeChannel(4);
        }).join();
        // The thread has ended but the host loop has not run, so neither call may have taken
        // effect yet. Afterwards both must arrive, 3 before 4, and not be merged into the last
        // one.
        QCOMPARE(w.currentChannel(), 0);
        QVERIFY(runHostLoopUntil([&] { return changed.count() == 2; }));
        QCOMPARE(changed.at(0).at(0).toInt(), 3);
        QCOMPARE(changed.at(1).at(0).toInt(), 4);
    }

    void surroundEditorIsRebound()
    {
        SurroundEditor editor;
        bind(&editor, 0);
        QCOMPARE(editor.probe->lastChannel, 0);
        editor.follower->changeChannel(6);
        // The rebinding runs after the event in which the channel changed.
        QCOMPARE(editor.probe->lastChannel, 0);
        QVERIFY(runHostLoopUntil([&] { return editor.probe->lastChannel == 6; }));

        // The same arrangement under an ordinary parent: the follower changes its channel, but
        // nothing is rebound, and the probe keeps the 0 from the first binding even after the loop
        // has run.
        QWidget plain;
        auto* follower = new CHardwareWidget(&plain);
        auto* probe = new BindingProbe(&plain);
        bind(&plain, 0);
        follower->changeChannel(8);
        runHostLoopFor(50);
        QCOMPARE(probe->lastChannel, 0);
    }

    void namesAreTrimmed()
    {
        CHardwareWidget w;
        QSignalSpy shortName(&w, &CHardwareWidget::channelCustomNameShort);
        QSignalSpy longName(&w, &CHardwareWidget::channelCustomName);
        // The flag picks the signal: true reports the short name, false the long one. Blanks go
        // from both ends, as " Kik " shows, and so does the padding behind the long name.
        w.handle_nameChange(true, QStringLiteral(" Kik "));
        w.handle_nameChange(false, QStringLiteral("Kick Drum       "));
        QCOMPARE(shortName.value(0).at(0).toString(), QStringLiteral("Kik"));
        QCOMPARE(longName.value(0).at(0).toString(), QStringLiteral("Kick Drum"));
    }

    void onlineReportFromTheServer()
    {
        CHardwareWidget w;
        bind(&w, 0);
        QSignalSpy online(&w, &CHardwareWidget::connectionChanged);
        emit m_server->mixerOnline();
        // The report arrives inside the emit, without the host loop, so the count can be checked
        // directly.
        QCOMPARE(online.count(), 1);
        QCOMPARE(online.at(0).at(0).toInt(), 1);
        QVERIFY(w.online());
        // Switched off, the widget no longer hears the server.
        w.setConnectionState(false);
        emit m_server->mixerOnline();
        QCOMPARE(online.count(), 1);
    }

    // Switching on without a server must be remembered and take effect at binding. Emitting the
    // server's signal directly avoids the host loop, and the single report shows that the widget
    // was not connected twice.
    void connectionSwitchedOnBeforeBindingFollowsOnceBound()
    {
        CHardwareWidget w;
        w.setConnectionState(true);
        bind(&w, 0);
        QSignalSpy changed(&w, &CHardwareWidget::channelChanged);
        emit m_server->channelChanged(21);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(w.ownChannel(), 21);
    }
};

APPSERVER_TEST_MAIN(tst_HardwareWidget)
#include "tst_hardwarewidget.moc"
