// Console input through the server, and the alerts every write gives its observers: a value
// from the console reaches the observers of its parameter whatever planes its element
// carries, a window command repeats, the key selection announces the channel change, and a
// write of the editor alerts each observer exactly once.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "server/NS_SysExMessages.h"
#include "server/TMemAPI.h"
#include "server/TObserverProxy.h"
#include "server/tests/ServerTestSupport.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <thread>

namespace {

constexpr int kHlvrdWinLayer = 8;
constexpr int kKeySelectSelCh = 24;
constexpr int kMemSceneEditFlag = 2;

} // namespace

class tst_ConsoleInput : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;
    SentMessages m_sent;

    // A relay for one parameter, as a bound object's registration makes it.
    TObserverProxy* relayOf(int e, int index, int channel)
    {
        return registeredRelay(*m_server, std::uint32_t(e), index, channel);
    }
    // A message from the console, read on a thread of its own as the host's MIDI input does.
    void readFromConsole(const Bytes& message)
    {
        std::thread([&] { m_server->read(int(message.size()), message.data()); }).join();
    }
    static Bytes change(int kind, int inKind, int index, int channel, std::int32_t value)
    {
        return NS_SysExMessages::parameterChange(
            0, kind, std::uint32_t(inKind), std::uint32_t(index), std::uint32_t(channel), value);
    }

private slots:
    void init()
    {
        m_sent.clear();
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        m_server->assignTransport(m_sent.newTransport());
        runHostLoopFor(20);
    }
    void cleanup() { m_server.reset(); }

    // The window element has no display plane: its commands reach the observers all the same,
    // and the same command twice is two commands.
    void windowCommandFromConsoleRepeats()
    {
        QSignalSpy commands(relayOf(kHlvrdWindow, kHlvrdWinLayer, 0), &TObserverProxy::trigger);
        const Bytes open = change(5, 0, kHlvrdWinLayer, 0, 1);
        readFromConsole(open);
        QVERIFY(runHostLoopUntil([&] { return commands.count() == 1; }));
        readFromConsole(open);
        QVERIFY(runHostLoopUntil([&] { return commands.count() == 2; }));
        runHostLoopFor(100);
        QCOMPARE(commands.count(), 2);
        QCOMPARE(m_server->getIndParam(kHlvrdWindow, kHlvrdWinLayer, 0), 1);
        // A window command changes what is shown, not the document.
        QVERIFY(!m_server->documentDirty());
    }

    void windowCommandsFollowThePreference()
    {
        m_server->preferences().setProperty(TSystemPreferences::kRemoteWindowControl, 0);
        QSignalSpy commands(relayOf(kHlvrdWindow, kHlvrdWinLayer, 0), &TObserverProxy::trigger);
        readFromConsole(change(5, 0, kHlvrdWinLayer, 0, 1));
        runHostLoopFor(100);
        QCOMPARE(commands.count(), 0);
        QCOMPARE(m_server->getIndParam(kHlvrdWindow, kHlvrdWinLayer, 0), 0);
    }

    // While a window shows a question, the console's window commands are not taken; once it
    // is answered they are again.
    void windowCommandsWaitForAQuestion()
    {
        QSignalSpy commands(relayOf(kHlvrdWindow, kHlvrdWinLayer, 0), &TObserverProxy::trigger);
        {
            const TMemAPIBasic::ModalScope outer(m_server.get());
            const TMemAPIBasic::ModalScope inner(m_server.get());
            QCOMPARE(m_server->modalCounter(), 2);
            readFromConsole(change(5, 0, kHlvrdWinLayer, 0, 1));
            runHostLoopFor(100);
            QCOMPARE(commands.count(), 0);
        }
        QCOMPARE(m_server->modalCounter(), 0);
        readFromConsole(change(5, 0, kHlvrdWinLayer, 0, 1));
        QVERIFY(runHostLoopUntil([&] { return commands.count() == 1; }));
        QCOMPARE(m_server->getIndParam(kHlvrdWindow, kHlvrdWinLayer, 0), 1);
    }

    // A console change of a scene parameter marks the scene edited, and the flag's observers
    // hear of it though the console's linked changes are off.
    void consoleChangeMarksTheSceneEdited()
    {
        QCOMPARE(m_server->getIndParam(kBackupMemoryScene, kMemSceneEditFlag, 0), 0);
        QSignalSpy edited(relayOf(kBackupMemoryScene, kMemSceneEditFlag, 0),
                          &TObserverProxy::trigger);
        QSignalSpy fader(relayOf(kInputFader, 0, 6), &TObserverProxy::trigger);
        readFromConsole(change(1, kInputFader, 0, 6, 640));
        QVERIFY(runHostLoopUntil([&] { return edited.count() == 1 && fader.count() == 1; }));
        QCOMPARE(m_server->getIndParam(kBackupMemoryScene, kMemSceneEditFlag, 0), 1);
        QCOMPARE(m_server->getIndParam(kInputFader, 0, 6), 640);
        QVERIFY(m_server->documentDirty());
        // Nothing goes back to the console.
        runHostLoopFor(100);
        QCOMPARE(m_sent.size(), std::size_t(0));
    }

    // The console telling the editor a value the model already holds (its answers to the
    // editor's own requests) leaves an untouched session untouched; a new value marks it.
    void consoleValueMarksTheDocumentOnlyWhenItChanges_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("dirty");
        QTest::newRow("the value held") << 0 << false;
        QTest::newRow("another value") << 7 << true;
    }
    void consoleValueMarksTheDocumentOnlyWhenItChanges()
    {
        QFETCH(int, offset);
        QFETCH(bool, dirty);
        const int held = m_server->getIndParam(kInputFader, 0, 9);
        m_server->setDocumentDirty(false);
        QSignalSpy fader(relayOf(kInputFader, 0, 9), &TObserverProxy::trigger);
        readFromConsole(change(1, kInputFader, 0, 9, held + offset));
        runHostLoopFor(100);
        QCOMPARE(m_server->getIndParam(kInputFader, 0, 9), held + offset);
        QCOMPARE(m_server->documentDirty(), dirty);
    }

    // With the preference to follow the console's channel, its selection is announced.
    void consoleChannelSelectionIsAnnounced_data()
    {
        QTest::addColumn<int>("follow");
        QTest::addColumn<int>("announced");
        QTest::newRow("followed") << 1 << 1;
        QTest::newRow("not followed") << 0 << 0;
    }
    void consoleChannelSelectionIsAnnounced()
    {
        QFETCH(int, follow);
        QFETCH(int, announced);
        m_server->preferences().setProperty(TSystemPreferences::kFollowSelectedChannel, follow);
        QSignalSpy channels(m_server.get(), &TMemAPIBasic::channelChanged);
        readFromConsole(change(4, kBackupKeySelect - 258, kKeySelectSelCh, 0, 5));
        runHostLoopUntil([&] { return channels.count() > 0; }, 500);
        QCOMPARE(channels.count(), announced);
        if (announced) {
            QCOMPARE(channels.last().at(0).toInt(), 5);
            QCOMPARE(m_server->currentChannel(), 5);
        }
    }

    // Each observer hears of an editor write once: the write's own alert and the scan of its
    // element's marks must not both reach it, from the Qt thread or from another.
    void editorWriteAlertsOnce_data()
    {
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("otherThread");
        QTest::newRow("window command") << int(kHlvrdWindow) << kHlvrdWinLayer << 0 << false;
        QTest::newRow("fader") << int(kInputFader) << 0 << 3 << false;
        QTest::newRow("effect parameter") << int(kEffect) << 20 << 2 << false;
        QTest::newRow("window command, other thread")
            << int(kHlvrdWindow) << kHlvrdWinLayer << 0 << true;
        QTest::newRow("fader, other thread") << int(kInputFader) << 0 << 3 << true;
    }
    void editorWriteAlertsOnce()
    {
        QFETCH(int, element);
        QFETCH(int, index);
        QFETCH(int, channel);
        QFETCH(bool, otherThread);
        QSignalSpy alerts(relayOf(element, index, channel), &TObserverProxy::trigger);
        const std::int32_t now = m_server->getIndParam(element, index, channel);
        const std::int32_t value =
            now < m_server->getIndParamMax(element, index, channel) ? now + 1 : now - 1;
        const auto write = [&] {
            m_server->setIndParam(element, index, channel, value, TMemAPI::dirtyAllFlags(),
                                  TMemAPI::kPost);
        };
        if (otherThread)
            std::thread(write).join();
        else
            write();
        runHostLoopFor(150);
        QCOMPARE(m_server->getIndParam(element, index, channel), value);
        QCOMPARE(alerts.count(), 1);
    }

    // A queued alert that an alert on the Qt thread overtook tells nobody again.
    void overtakenRelayEventIsDropped()
    {
        TObserverProxy relay(false);
        QSignalSpy triggered(&relay, &TObserverProxy::trigger);
        std::thread([&] { relay.activate(nullptr); }).join();
        QVERIFY(relay.eventPending());
        relay.activate(nullptr);
        QCOMPARE(triggered.count(), 1);
        runHostLoopFor(50);
        QCOMPARE(triggered.count(), 1);
        // A later alert from another thread is delivered as usual.
        std::thread([&] { relay.activate(nullptr); }).join();
        QVERIFY(runHostLoopUntil([&] { return triggered.count() == 2; }));
    }

    // The console-input write takes a console channel as -1 - channel.
    void consoleChannelIsTheOneAddressed()
    {
        QCOMPARE(m_server->setIndParamAndDirty(kInputFader, 0, -1 - 7, 555,
                                               TMemAPI::dirtyAllWOhvFlags()),
                 0);
        QCOMPARE(m_server->getIndParam(kInputFader, 0, 7), 555);
        QVERIFY(m_server->getIndParam(kInputFader, 0, 8) != 555);
        // The same value again is the model's "same parameter" answer.
        QCOMPARE(m_server->setIndParamAndDirty(kInputFader, 0, -1 - 7, 555,
                                               TMemAPI::dirtyAllWOhvFlags()),
                 -4);
        QCOMPARE(
            m_server->setIndParamAndDirty(kInputFader, 0, -1 - 40, 1, TMemAPI::dirtyAllWOhvFlags()),
            -1);
    }

    // A value for an effect parameter from the editor's own side goes through the effect
    // display, and the address it lands on is alerted.
    void effectParameterThroughTheDisplay()
    {
        QSignalSpy alerts(relayOf(kEffect, 20, 1), &TObserverProxy::trigger);
        const std::int32_t now = m_server->getIndParam(kEffect, 20, 1);
        QCOMPARE(
            m_server->setIndParamAndDirty(kEffect, 20, 1, now + 1, TMemAPI::dirtyAllWOhvFlags()),
            0);
        QCOMPARE(m_server->memory()->GetElements()[kEffect]->GetIndParam(1, 20), now + 1);
        QCOMPARE(alerts.count(), 1);
    }
};

APPSERVER_TEST_MAIN(tst_ConsoleInput)
#include "tst_consoleinput.moc"
