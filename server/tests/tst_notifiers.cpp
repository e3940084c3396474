// The notifiers: write-back and reload rules of the simple notifier, copy, paste and default
// resets through it, the range notifier's keys, the name observer's character writes and
// reloads, the current-time notifier and the server's own notifiers.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "server/CCurrentTime.h"
#include "server/CHalvrdNotifier.h"
#include "server/CProxyNotifier.h"
#include "server/CSimpleNotifier.h"
#include "server/CSimpleNotifierRange.h"
#include "server/TMemAPI.h"
#include "server/TNameObserver.h"
#include "server/TParamInfo.h"
#include "server/tests/ServerTestSupport.h"

#include <QDataStream>
#include <QMutex>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Global element numbers and parameter indexes, from the console's element table.
constexpr int kBusModuleNameInKind = 119 - 105;

// A range notifier over channels 2 to 5 that counts its reloads.
class CountingProxy : public CProxyNotifier
{
public:
    // The channel count is 4 and the first channel comes from the address assigned later: "02" in
    // front gives channels 2 to 5.
    CountingProxy() : CProxyNotifier(nullptr, 4) {}
    std::atomic<int> calls{0};
    void process(const UINT8* data, int command, UInt32 flags) override
    {
        // Counts the call before passing it to the base class, so the count covers calls that end
        // in no signal.
        ++calls;
        CProxyNotifier::process(data, command, flags);
    }
};

} // namespace

// Each test gets a fresh server and talks to its model directly, through a notifier, or both.
// Signals and messages that depend on the Qt thread appear only while the host loop runs, so
// expected effects are awaited with runHostLoopUntil, and absent ones are checked after a fixed
// stretch of loop.
class tst_Notifiers : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;
    // Outlives the server, which cleanup destroys after each test while this member still exists.
    SentMessages m_sent;

    std::size_t sentCount() { return m_sent.size(); }
    // Called after the notifier is set up, so that messages caused by the setup are not counted.
    void attachTransport() { m_server->assignTransport(m_sent.newTransport()); }
    // The server takes index before channel, while the element's own SetIndParam takes channel
    // before index.
    std::int32_t fader(int channel) const { return m_server->getIndParam(kInputFader, 0, channel); }
    void setFaderQuietly(int channel, std::int32_t v)
    {
        // Straight into the element: no marks, no alerts, so that the binding hears nothing.
        m_server->memory()->GetElements()[kInputFader]->SetIndParam(std::uint32_t(channel), 0, v, 0);
    }
    // A notifier on the fader of channel 0, bound and reloaded by the server.
    std::unique_ptr<CSimpleNotifier> faderNotifier()
    {
        // The two leading digits of an address are the channel, and the name after them selects
        // the parameter.
        return std::unique_ptr<CSimpleNotifier>(CSimpleNotifier::Create(
            *m_server, nullptr, QStringLiteral("00kInputFader"), 0, nullptr));
    }

private slots:
    void init()
    {
        // Messages of the previous test are forgotten before the new server exists. The short run
        // of the loop then lets work posted during construction finish.
        m_sent.clear();
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
    }
    void cleanup() { m_server.reset(); }

    void createdNotifierHoldsTheModelValue()
    {
        // The model is changed before the notifier exists, so 345 can only come from the reload
        // during creation.
        setFaderQuietly(0, 345);
        auto n = faderNotifier();
        QVERIFY(n->registered());
        QCOMPARE(n->value(), 345);
        QCOMPARE(n->getValue(), 345);
        // The key is built from element, index and channel, and finding it shows that the server
        // knows the notifier as an observer.
        QVERIFY(m_server->findObserver(TMemAPIBasic::buildUniqueKey(kInputFader, 0, 0)));
    }

    void setValueWritesOnceAndEmits()
    {
        auto n = faderNotifier();
        // Guards the test itself: if the fader already stood at 600, the write below would be no
        // change and give no signal.
        QVERIFY(fader(0) != 600);
        attachTransport();
        QSignalSpy changed(n.get(), &CSimpleNotifier::valueChanged);
        QSignalSpy changedObj(n.get(), &CSimpleNotifier::valueChangedObj);
        n->setValue(600);
        QCOMPARE(fader(0), 600);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 600);
        QCOMPARE(changedObj.count(), 1);
        QCOMPARE(changedObj.at(0).at(1).value<CSimpleNotifier*>(), n.get());
        // The signals come within setValue, but the message goes out later, from the loop.
        QVERIFY(runHostLoopUntil([&] { return sentCount() > 0; }));

        // Equal to the held value, so there is neither a write nor a signal. The 100 ms give a
        // wrongly sent second message time to show up.
        n->setValue(600);
        runHostLoopFor(100);
        QCOMPARE(sentCount(), std::size_t(1));
        QCOMPARE(changed.count(), 1);
    }

    void firstSetValueAlwaysWrites()
    {
        // Bound but never read: whatever it is given differs from what it holds.
        auto* n = new CSimpleNotifier;
        // Takes ownership at once; the notifier has no parent that would delete it.
        std::unique_ptr<CSimpleNotifier> owner(n);
        n->setNamedAddress(QStringLiteral("00kInputFader"));
        n->assignServer(m_server.get(), 0);
        // Binding alone does not load a value. The held kUnset is what makes the first setValue
        // count as a change.
        QCOMPARE(n->value(), CSimpleNotifier::kUnset);
        QSignalSpy changed(n, &CSimpleNotifier::valueChanged);
        n->setValue(fader(0) + 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(fader(0), n->value());
    }

    void reloadEmitsButDoesNotWrite()
    {
        auto n = faderNotifier();
        attachTransport();
        QSignalSpy changed(n.get(), &CSimpleNotifier::valueChanged);
        // The notifier does not hear this write and still holds the old value, so the explicit
        // reload must find 700.
        setFaderQuietly(0, 700);
        n->reloadMemoryAPIValues();
        QVERIFY(changed.count() >= 1);
        QCOMPARE(changed.last().at(0).toInt(), 700);
        QCOMPARE(n->value(), 700);
        runHostLoopFor(100);
        // A reload that wrote its value back would send a message here.
        QCOMPARE(sentCount(), std::size_t(0));
    }

    void changeInTheModelReachesTheNotifier()
    {
        auto n = faderNotifier();
        QSignalSpy changed(n.get(), &CSimpleNotifier::valueChanged);
        // The write comes from another thread. After join the model is changed, but the notifier
        // may still hold its old value until the loop delivers the alert.
        std::thread writer([&] {
            m_server->setIndParam(kInputFader, 0, 0, 812, TMemAPI::dirtyAllFlags(), TMemAPI::kPost);
        });
        writer.join();
        QVERIFY(runHostLoopUntil([&] { return n->value() == 812; }));
        QCOMPARE(changed.last().at(0).toInt(), 812);
    }

    void processOffTheQtThreadOnlyPosts()
    {
        auto n = faderNotifier();
        setFaderQuietly(0, 444);
        QSignalSpy changed(n.get(), &CSimpleNotifier::valueChanged);
        std::thread other([&] { n->process(nullptr, 0, 0); });
        other.join();
        // Checked before the loop runs: a signal sent directly from the other thread would already
        // be counted.
        QCOMPARE(changed.count(), 0);
        QVERIFY(runHostLoopUntil([&] { return changed.count() > 0; }));
        QCOMPARE(n->value(), 444);
    }

    void pasteWritesTheRecordOfThisParameter_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("expected");
        // The notifier sits on index 0. A record for index 0 replaces 100 by 321, and one for
        // index 1 leaves both the model and the notifier at 100.
        QTest::newRow("same parameter") << 0 << 321;
        QTest::newRow("other parameter") << 1 << 100;
    }
    void pasteWritesTheRecordOfThisParameter()
    {
        QFETCH(int, index);
        QFETCH(int, expected);
        setFaderQuietly(0, 100);
        auto n = faderNotifier();
        QByteArray bytes;
        {
            // The inner block ends the writing stream before the bytes are read back.
            QDataStream out(&bytes, QIODevice::WriteOnly);
            TParamInfo record;
            record.element = kInputFader;
            record.index = static_cast<std::int8_t>(index);
            record.kind = 1;
            record.channel = 0;
            record.value = 321;
            // Constructing the temporary is what writes the record; nothing else is called on it.
            TParamInfoWriter(record, &out);
        }
        QDataStream in(bytes);
        n->pasteParameters(in, 0);
        QCOMPARE(fader(0), expected);
        QCOMPARE(n->value(), expected);
    }

    void copyWritesARecordOfTheModelValue()
    {
        setFaderQuietly(0, 512);
        auto n = faderNotifier();
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        n->copyParameters(out, 0);
        // One notifier adds exactly one record of fixed size, which lets a reader step from record
        // to record.
        QCOMPARE(bytes.size(), TParamInfo::kStreamSize);
        QDataStream in(bytes);
        TParamInfoReader record(&in);
        QVERIFY(record.ok());
        QCOMPARE(int(record.element), kInputFader);
        QCOMPARE(int(record.index), 0);
        QCOMPARE(int(record.kind), 1);
        QCOMPARE(record.channel, 0);
        QCOMPARE(record.value, 512);
    }

    void defaultResetWritesTheDefault()
    {
        const std::int32_t def = m_server->getIndParamDefault(kInputFader, 0, 0);
        // One above the default, so the reset has something to change and a message to send.
        setFaderQuietly(0, def + 1);
        auto n = faderNotifier();
        attachTransport();
        n->reset2defaults(0);
        QCOMPARE(fader(0), def);
        QVERIFY(runHostLoopUntil([&] { return sentCount() > 0; }));
        // The alternative default keeps the value.
        setFaderQuietly(0, def + 2);
        // The quiet write is not heard, so without this reload the notifier would hold the plain
        // default while the model holds def + 2.
        n->reloadMemoryAPIValues();
        n->reset2AltDefaults(0);
        QCOMPARE(fader(0), def + 2);
    }

    void unboundNotifierDoesNothing()
    {
        CSimpleNotifier n;
        // An address without a server is not a binding, so process has nothing to read and
        // setValue nothing to write.
        n.setNamedAddress(QStringLiteral("00kInputFader"));
        QSignalSpy changed(&n, &CSimpleNotifier::valueChanged);
        n.process(nullptr, 0, 0);
        QCOMPARE(changed.count(), 0);
        const std::int32_t before = fader(0);
        n.setValue(before + 5);
        QCOMPARE(fader(0), before);
    }

    void rangeNotifierRegistersItsChannels()
    {
        CSimpleNotifierRange n(nullptr, 4);
        n.setNamedAddress(QStringLiteral("02kInputFader"));
        m_server->assignServerChannel(&n, 0);
        // Four channels from channel 2 give 2, 3, 4 and 5, and the two checks after the loop cover
        // the neighbours 1 and 6.
        for (int ch = 2; ch <= 5; ++ch)
            QVERIFY2(m_server->findObserver(TMemAPIBasic::buildUniqueKey(kInputFader, 0, ch)),
                     qPrintable(QString::number(ch)));
        QVERIFY(!m_server->findObserver(TMemAPIBasic::buildUniqueKey(kInputFader, 0, 1)));
        QVERIFY(!m_server->findObserver(TMemAPIBasic::buildUniqueKey(kInputFader, 0, 6)));
        QCOMPARE(n.property("chCount").toInt(), 4);
        n.disconnectMemAPI();
        QVERIFY(!n.registered());
    }

    void rangeNotifierHearsEveryChannel()
    {
        CountingProxy n;
        n.setNamedAddress(QStringLiteral("02kInputFader"));
        m_server->assignServerChannel(&n, 0);
        // Drops calls made by the binding itself, so the next ones must come from the write to the
        // model.
        n.calls = 0;
        // Channel 5 is the last of the range and 6 the first beyond it, so the pair of writes
        // tests the upper edge.
        m_server->setIndParam(kInputFader, 0, 5, 33, TMemAPI::dirtyAllFlags(), TMemAPI::kPost);
        QVERIFY(runHostLoopUntil([&] { return n.calls > 0; }));
        n.calls = 0;
        m_server->setIndParam(kInputFader, 0, 6, 33, TMemAPI::dirtyAllFlags(), TMemAPI::kPost);
        runHostLoopFor(100);
        QCOMPARE(n.calls.load(), 0);
    }

    void halvrdNotifierWritesEveryValueSilently()
    {
        CHalvrdNotifier n;
        QCOMPARE(n.objectName(), QStringLiteral("Hlvrd Notifier Object"));
        n.setNamedAddress(QStringLiteral("00kInputFader"));
        m_server->assignServerChannel(&n, 0);
        // Without its relay only setValue itself could emit.
        n.disconnectMemAPI();
        QSignalSpy changed(&n, &CSimpleNotifier::valueChanged);
        // The notifier is off the alerts but keeps its server, so it can still write.
        n.setValue(250);
        QCOMPARE(fader(0), 250);
        // The model is changed behind its back; the same value is written again.
        setFaderQuietly(0, 10);
        // The notifier was given 250 before, and a simple notifier would skip the repeat. This one
        // writes again, which brings the model back from 10.
        n.setValue(250);
        QCOMPARE(fader(0), 250);
        QCOMPARE(changed.count(), 0);
        // Command 0 rereads the model and emits 99 at once on this thread, while command 1 below
        // gives no signal.
        setFaderQuietly(0, 99);
        n.process(nullptr, 0, 0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 99);
        n.process(nullptr, 1, 0);
        QCOMPARE(changed.count(), 1);
    }

    void nameObserverWritesLettersAndSpaces()
    {
        TNameObserver names(nullptr, QStringLiteral("03kBusModuleName/kBusModuleNameShort1"), 0,
                            19);
        m_server->assignServerChannel(&names, 0);
        // The observer reports the element's number within its kind, here 119 - 105 = 14, not the
        // global number used in the server calls.
        QCOMPARE(int(names.element()), kBusModuleNameInKind);
        QSignalSpy changed(&names, &TNameObserver::nameChange);
        names.setLongName(QStringLiteral("Kick"));
        // The long name starts after the 4 characters of the short name.
        const QString kick = QStringLiteral("Kick");
        // "Kick" fills indexes 4 to 7, and the other twelve places, 8 to 19, are overwritten with
        // spaces (32) so that nothing of a longer old name remains.
        for (int i = 0; i < 16; ++i)
            QCOMPARE(m_server->getIndParam(kBusModuleName, 4 + i, 3),
                     i < 4 ? kick.at(i).unicode() : 32);
        // Sixteen characters are written but one signal is sent. Its first argument is false for
        // the long name and true for the short one.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toBool(), false);
        QCOMPARE(changed.at(0).at(1).toString(), kick);
        QCOMPARE(names.getName(false), kick);
        names.setLongName(kick);
        QCOMPARE(changed.count(), 1);
    }

    void nameObserverWritesWideCharactersAsZero()
    {
        TNameObserver names(nullptr, QStringLiteral("03kBusModuleName/kBusModuleNameShort1"), 0,
                            19);
        m_server->assignServerChannel(&names, 0);
        // The character 0x100 does not fit in eight bits and is stored as 0. It still takes up its
        // place, so B lands at index 6 and the padding starts at 7.
        names.setLongName(QStringLiteral("A") + QChar(0x100) + QStringLiteral("B"));
        QCOMPARE(m_server->getIndParam(kBusModuleName, 4, 3), std::int32_t('A'));
        QCOMPARE(m_server->getIndParam(kBusModuleName, 5, 3), 0);
        QCOMPARE(m_server->getIndParam(kBusModuleName, 6, 3), std::int32_t('B'));
        QCOMPARE(m_server->getIndParam(kBusModuleName, 7, 3), 32);
    }

    void nameObserverReloadsBothNames()
    {
        TNameObserver names(nullptr, QStringLiteral("03kBusModuleName/kBusModuleNameShort1"), 0,
                            19);
        m_server->assignServerChannel(&names, 0);
        // The name is spread over 20 parameters, and the observer must be registered for each of
        // them: 0 to 3 for the short name, 4 to 19 for the long one.
        for (int i = 0; i <= 19; ++i)
            QVERIFY(m_server->findObserver(TMemAPIBasic::buildUniqueKey(kBusModuleName, i, 3)));
        // Two names that do not follow each other: the automatic copy of output names is off.
        m_server->setIndParam(kSetupNameAutoCopy, 3, 0, 0, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        // The test indexes into both strings without a check, so they need at least 4 and 16
        // characters. The trailing space makes the long one exactly 16.
        const QString shortName = QStringLiteral("BUS1");
        const QString longName = QStringLiteral("Drums Sub Group ");
        for (int i = 0; i < 4; ++i)
            m_server->setIndParam(kBusModuleName, i, 3, shortName.at(i).unicode(),
                                  TMemAPI::dirtyAllWOhvFlags(), TMemAPI::kNoPost);
        for (int i = 0; i < 16; ++i)
            m_server->setIndParam(kBusModuleName, 4 + i, 3, longName.at(i).unicode(),
                                  TMemAPI::dirtyAllWOhvFlags(), TMemAPI::kNoPost);
        // The reloads that the writes cause are over before the test's own.
        runHostLoopFor(100);
        // Created after the loop has run, so the spy does not count reloads caused by the twenty
        // writes.
        QSignalSpy changed(&names, &TNameObserver::nameChange);
        // Several alerts before the Qt thread runs give one reload.
        names.process(nullptr, 0, 0);
        names.process(nullptr, 0, 0);
        // One reload gives two signals, the short name first and then the long one. The extra 50
        // ms would reveal a second reload as a count of 4.
        QVERIFY(runHostLoopUntil([&] { return changed.count() >= 2; }));
        runHostLoopFor(50);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(0).at(0).toBool(), true);
        QCOMPARE(changed.at(0).at(1).toString(), shortName);
        QCOMPARE(changed.at(1).at(0).toBool(), false);
        QCOMPARE(changed.at(1).at(1).toString(), longName);
        QCOMPARE(names.getName(true), shortName);
        // Without an argument getName gives the long name, and the reloaded text keeps its
        // trailing space.
        QCOMPARE(names.getName(), longName);
    }

    void nameWithoutShortPartIgnoresShortNames()
    {
        // This observer starts at index 4 and its last character is 15 places further, at 19, so
        // it has no room for a short name.
        TNameObserver names(nullptr, QStringLiteral("03kBusModuleName/kBusModuleNameLong1"), 4, 15);
        m_server->assignServerChannel(&names, 0);
        QSignalSpy changed(&names, &TNameObserver::nameChange);
        names.setShortName(QStringLiteral("XY"));
        QCOMPARE(changed.count(), 0);
        names.setLongName(QStringLiteral("Vox"));
        QCOMPARE(m_server->getIndParam(kBusModuleName, 4, 3), std::int32_t('V'));
        QCOMPARE(m_server->getIndParam(kBusModuleName, 19, 3), 32);
        // Asking for the short name falls back to the long one when there is no short part.
        QCOMPARE(names.getName(true), QStringLiteral("Vox"));
    }

    void currentTimeReportsChangedTimeCode()
    {
        std::unique_ptr<CCurrentTime> time(CCurrentTime::Create(*m_server, nullptr, nullptr));
        QSignalSpy changed(time.get(), &CSimpleNotifier::valueChanged);
        // Bytes 7 to 10 are joined with the highest first: 1, 2, 3, 4 become 0x01020304. Byte 6
        // decides whether they count.
        std::uint8_t message[12] = {0xF0, 0x43, 0x10, 0x3E, 0x7F, 0x00, 0, 1, 2, 3, 4, 0xF7};
        time->process(message, 0, 0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 0x01020304);
        QVERIFY(time->received());
        // The same time again is no change and gives no signal.
        time->process(message, 0, 0);
        QCOMPARE(changed.count(), 1);
        // With 1 in byte 6 the digits are disregarded and the value becomes 0, which differs from
        // the last one and is therefore reported.
        message[6] = 1;
        time->process(message, 0, 0);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(1).at(0).toInt(), 0);
    }

    void layerNotifierIsMadeOnce()
    {
        CSimpleNotifier* layer = m_server->layerNotifier();
        QVERIFY(layer);
        QCOMPARE(layer->namedAddress(), QStringLiteral("00kBackupKeySelect/kKeySelectLayer"));
        QVERIFY(layer->registered());
        // The second request returns the same object, so callers share one notifier and must not
        // delete it.
        QCOMPARE(m_server->layerNotifier(), layer);
        QPointer<CSimpleNotifier> guard(layer);
        // The qualified call runs the base class version. It destroys the notifier at once, so a
        // pointer kept from before is invalid afterwards and has to be fetched again.
        m_server->TMemAPIBasic::reset2defaults();
        QVERIFY(guard.isNull());
        QVERIFY(m_server->layerNotifier());
    }

    void fsNotifierAndTheUndoKillers()
    {
        CSimpleNotifier* fs = m_server->fsNotifier();
        QVERIFY(fs);
        QCOMPARE(fs->namedAddress(), QStringLiteral("00kBackupCurrentFs/kCurrentFs"));
        QCOMPARE(fs->value(), m_server->getIndParam(kBackupCurrentFs, 0, 0));
        QCOMPARE(m_server->fsNotifier(), fs);

        // Asking for the frequency notifier also created ten others as children of the server.
        // They are gathered in the order in which they were made, so the list checks order as well
        // as addresses.
        QStringList addresses;
        // The loop walks a list taken beforehand, so the call to layerNotifier may add a child
        // without disturbing it.
        for (CSimpleNotifier* n :
             m_server->findChildren<CSimpleNotifier*>(QString(), Qt::FindDirectChildrenOnly))
            if (n != fs && n != m_server->layerNotifier())
                addresses << n->namedAddress();
        QCOMPARE(addresses, (QStringList{
                                "00kSceneSurroundMode/kSurroundMode",
                                "00kScenePairMode/kPairMode",
                                "00kScenePanMode/kPanModeAUX0102",
                                "00kScenePanMode/kPanModeAUX0304",
                                "00kScenePanMode/kPanModeAUX0506",
                                "00kScenePanMode/kPanModeAUX0708",
                                "00kScenePanMode/kPanModeAUX0910",
                                "00kScenePanMode/kPanModeAUX1112",
                                "00kScenePanMode/kPanModeChannel",
                                "00kSceneDelayMode/kDelayMode",
                            }));

        // A change of the sampling frequency reaches the notifier that kills the undo stack.
        QSignalSpy changed(fs, &CSimpleNotifier::valueChanged);
        // Picks a value that surely differs from the present one: 3 if it is 2, otherwise 2. An
        // equal value would be no change to report.
        const std::int32_t other = fs->value() == 2 ? 3 : 2;
        m_server->setIndParam(kBackupCurrentFs, 0, 0, other, TMemAPI::dirtyAllFlags(),
                              TMemAPI::kPost);
        QVERIFY(runHostLoopUntil([&] { return changed.count() > 0; }));
        QCOMPARE(changed.last().at(0).toInt(), other);

        QPointer<CSimpleNotifier> guard(fs);
        m_server->TMemAPIBasic::reset2defaults();
        QVERIFY(guard.isNull());
        // The reset removes the ten companions together with the frequency notifier, and the layer
        // notifier as well.
        QVERIFY(m_server->findChildren<CSimpleNotifier*>().isEmpty());
        // Made again, the notifier is bound again.
        CSimpleNotifier* again = m_server->fsNotifier();
        QVERIFY(again && again->registered());
        // The frequency notifier and its ten companions make 11. The layer notifier is not among
        // them, because it has not been asked for since the reset.
        QCOMPARE(m_server->findChildren<CSimpleNotifier*>().size(), 11);
    }
};

APPSERVER_TEST_MAIN(tst_Notifiers)
#include "tst_notifiers.moc"
