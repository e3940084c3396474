// A whole channel strip copied and pasted through the server, and the refresh of every window
// after a change that came without single parameter notifications.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "server/CSimpleNotifier.h"
#include "server/TMemAPI.h"

#include <QMdiSubWindow>
#include <QtTest>

#include <memory>

namespace {

// Keeps the synchronisations asked for instead of running them.
class SyncRecordingServer : public TMemAPI
{
public:
    // Only runSync is replaced, so copyChannel and pasteChannel run the server's own code and
    // decide by themselves whether to ask for a synchronisation.
    SyncRecordingServer() : TMemAPI(nullptr) {}
    QList<QMap<QChar, QMap<int, bool>>> selections;
    QList<bool> toConsole;

    // Each call adds one entry to both lists, so equal positions belong to the same request. A
    // null selection is stored as an empty map. The 0 returned reports success to the caller
    // although nothing was sent.
    long runSync(bool to, bool, ISyncProgress*,
                 const QMap<QChar, QMap<int, bool>>* selection) override
    {
        toConsole.append(to);
        selections.append(selection ? *selection : QMap<QChar, QMap<int, bool>>());
        return 0;
    }
};

} // namespace

// QtTest calls init and cleanup around each test and each data row, so no copy buffer, dirty flag
// or gate carries over from one to the next.
class tst_ChannelCopy : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;

    int fader(int channel) const { return m_server->getIndParam(kInputFader, 0, channel); }
    void setFader(int channel, int value)
    {
        // copyPaste later expects no pending console sends at all, so this write must not queue
        // one itself.
        m_server->setIndParam(kInputFader, 0, channel, value, TMemAPIBasic::dirtyAllWOhvFlags(),
                              TMemAPIBasic::kNoPost);
    }

private slots:
    void init()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
    }
    void cleanup() { m_server.reset(); }

    void pasteWithoutCopy()
    {
        QVERIFY(!m_server->hasChannelCopyBuffer());
        const int before = fader(5);
        // Refusal is a negative code, -2147483640 as an int, where a successful paste returns 0.
        QCOMPARE(m_server->pasteChannel(5), int(0x80000008u));
        QCOMPARE(fader(5), before);
    }

    // The paste brings the values the channel had when it was copied.
    void copyPaste_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("target");
        QTest::newRow("3 to 5") << 3 << 5;
        QTest::newRow("0 to 31") << 0 << 31;
        // With source and target equal, the paste has to bring back the channel's own earlier
        // value.
        QTest::newRow("onto itself") << 7 << 7;
    }
    void copyPaste()
    {
        QFETCH(int, source);
        QFETCH(int, target);
        setFader(source, 612);
        QCOMPARE(m_server->copyChannel(source), 0);
        QVERIFY(m_server->hasChannelCopyBuffer());
        // Source and target both get other values after the copy, so 612 can come only from the
        // buffer: a paste reading the live source would give 100, and one doing nothing would
        // leave 200.
        setFader(source, 100);
        if (target != source)
            setFader(target, 200);
        // Clears the flag after the setup writes, so that documentDirty below can be due to the
        // paste alone.
        m_server->setDocumentDirty(false);
        QCOMPARE(m_server->pasteChannel(target), 0);
        QCOMPARE(fader(target), 612);
        QVERIFY(m_server->documentDirty());
        // Pasted values are not sent one by one.
        QCOMPARE(m_server->pendingConsoleSends(), 0);
    }

    // Offline a paste changes the model only; online, with the console answering, the pasted
    // channel's current data goes to the console as one channel-library entry.
    void pasteOnline_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("answering");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("number");
        // A number of -1 marks the rows in which no synchronisation may be asked for. In the
        // others it is 256 plus the target channel: 256 + 5 = 261 and 256 + 31 = 287.
        QTest::newRow("offline") << false << true << 5 << -1;
        QTest::newRow("no answer") << true << false << 5 << -1;
        QTest::newRow("input 5") << true << true << 5 << 261;
        QTest::newRow("input 31") << true << true << 31 << 287;
    }
    void pasteOnline()
    {
        QFETCH(bool, online);
        QFETCH(bool, answering);
        QFETCH(int, target);
        QFETCH(int, number);
        SyncRecordingServer server;
        server.setOnline(online);
        if (answering)
            server.setHardOnline();
        QCOMPARE(server.copyChannel(3), 0);
        QCOMPARE(server.pasteChannel(target), 0);
        if (number < 0) {
            QVERIFY(server.selections.isEmpty());
            return;
        }
        // The size is checked before selections[0] is read, because a failing QCOMPARE returns
        // from the test.
        QCOMPARE(server.selections.size(), 1);
        QCOMPARE(server.toConsole, QList<bool>{true});
        QMap<QChar, QMap<int, bool>> expected;
        expected[QChar(u'H')][number] = true;
        QCOMPARE(server.selections[0], expected);
    }

    // A change that reached the model without notifications shows in every window after the
    // refresh.
    void refreshRebindsWindows()
    {
        QWidget host;
        auto* workspace = new QWorkspace(&host);
        // The server keeps working with this workspace until the context is cleared at the end.
        // That has to happen while host still exists, since m_server outlives this function.
        m_server->assignContext(workspace);
        auto* window = new QWidget;
        workspace->addSubWindow(window);
        auto* notifier = new CSimpleNotifier(window);
        notifier->setNamedAddress(QStringLiteral("00kInputFader"));
        m_server->assignServerChannel(window, 0);
        setFader(0, 300);
        // An ordinary write reaches the notifier through the host loop, which shows that the
        // binding works before the silent change is tried.
        runHostLoopFor(50);
        QCOMPARE(notifier->value(), 300);
        // Writing to the element directly goes past the server, so even after another turn of the
        // loop the notifier still holds 300.
        m_server->memory()->GetElements()[kInputFader]->SetIndParam(0, 0, 444, 0);
        runHostLoopFor(50);
        QCOMPARE(notifier->value(), 300);
        // The refresh works within the call: 444 is there without the host loop running again.
        TMemAPI::ForceRecursiveUpdate(*m_server, nullptr);
        QCOMPARE(notifier->value(), 444);
        m_server->assignContext(nullptr);
    }

    void gates()
    {
        QVERIFY(!m_server->suspended());
        QVERIFY(!m_server->prohibited());
        // Suspensions are counted. Two suspends and one resume leave one outstanding, so the
        // second resume is what opens the gate. Prohibiting is a separate state, which suspending
        // does not touch.
        m_server->suspendNotifications();
        m_server->suspendNotifications();
        m_server->resumeNotifications();
        QVERIFY(m_server->suspended());
        QVERIFY(!m_server->prohibited());
        m_server->resumeNotifications();
        QVERIFY(!m_server->suspended());
        m_server->prohibitNotifications();
        QVERIFY(m_server->prohibited());
        m_server->permitNotifications();
        QVERIFY(!m_server->prohibited());
    }
};

QTEST_MAIN(tst_ChannelCopy)
#include "tst_channelcopy.moc"
