// The observers of the console server and its change-notification thread: unique keys,
// relays, the alerts after editor writes and console input, blocked notifications and the
// thread's end with the server.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "server/MemAPITask.h"
#include "server/TMemAPI.h"
#include "server/TObserverProxy.h"
#include "server/tests/ServerTestSupport.h"

#include "memory/CMixerMemory.h"
#include "model/CElement.h"

#include <QMutex>
#include <QPointer>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <thread>
#include <tuple>
#include <vector>

namespace {

// A bound object that counts its reloads and remembers the thread of the last one.
class BoundObject : public QObject, public TMemProxyBasic
{
public:
    // Atomic because a reload may run on a thread other than the one that polls the count; which
    // thread it was is one of the things under test.
    std::atomic<int> calls{0};
    std::atomic<QThread*> thread{nullptr};
    void process(const UINT8*, int, UInt32) override
    {
        // Stored before the count goes up, so whoever sees calls above 0 also sees the thread of
        // that reload.
        thread = QThread::currentThread();
        ++calls;
    }
    void assignServer(TMemAPIBasic*, int) override {}
    QObject* proxyObject() override { return this; }
};

// A binding whose object is another one, as a bound object's separate target would be.
class DetachedBinding : public TMemProxyBasic
{
public:
    // Not owned. The test has to null it when the object goes, or proxyObject() would hand out a
    // dangling pointer.
    QObject* object = nullptr;
    int calls = 0;
    void process(const UINT8*, int, UInt32) override { ++calls; }
    void assignServer(TMemAPIBasic*, int) override {}
    QObject* proxyObject() override { return object; }
};

} // namespace

class tst_MemAPIObservers : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;
    // Collects what the server's transport sends. The log outlives the server in each test, since
    // cleanup() ends the server first.
    SentMessages m_sent;

    std::size_t sentCount() { return m_sent.size(); }
    void attachTransport() { m_server->assignTransport(m_sent.newTransport()); }
    // The join guarantees that the write has returned, not that observers or the console have
    // heard of it. Callers still have to run the host loop for that.
    void writeOffQtThread(int e, int index, int channel, std::int32_t value)
    {
        std::thread writer([&] {
            m_server->setIndParam(e, index, channel, value, TMemAPI::dirtyAllFlags(),
                                  TMemAPI::kPost);
        });
        writer.join();
    }

private slots:
    void init()
    {
        m_sent.clear();
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        // Whatever the construction left queued is delivered before the test starts.
        runHostLoopFor(20);
    }
    void cleanup() { m_server.reset(); }

    // The key is element << 20, plus channel << 12, plus index. For element 1, index 2 and channel
    // 3 that is 0x100000 + 0x3000 + 2 = 0x00103002; element 293 is 0x125, which gives 0x12500000.
    // The index is the second argument but takes the lowest bits.
    void uniqueKey_data()
    {
        QTest::addColumn<uint>("element");
        QTest::addColumn<int>("index");
        QTest::addColumn<uint>("channel");
        QTest::addColumn<uint>("key");
        QTest::newRow("sampling frequency") << 293u << 0 << 0u << 0x12500000u;
        QTest::newRow("1, 2, 3") << 1u << 2 << 3u << 0x00103002u;
        QTest::newRow("input fader, channel 3") << 27u << 0 << 3u << 0x01B03000u;
    }
    void uniqueKey()
    {
        QFETCH(uint, element);
        QFETCH(int, index);
        QFETCH(uint, channel);
        QFETCH(uint, key);
        QCOMPARE(TMemAPIBasic::buildUniqueKey(element, index, channel), static_cast<ulong>(key));
    }

    // No parameter of the console has a reserved key, so no write can alert their relays.
    void reservedKeysAreNoParameterKeys()
    {
        // Counts the keys tried, so that a model without parameters cannot let the test pass
        // without having compared anything.
        std::size_t keys = 0;
        QList<unsigned long> collisions;
        for (std::uint32_t e = 0; e < m_server->getNumElements(); ++e)
            for (std::uint32_t i = 0; i < m_server->getNumParams(e); ++i)
                for (std::uint32_t c = 0; c < m_server->getNumChannels(e); ++c) {
                    const unsigned long key = TMemAPIBasic::buildUniqueKey(e, int(i), c);
                    if (key == TMemAPIBasic::kMeterObserverKey ||
                        key == TMemAPIBasic::kTimeCodeObserverKey)
                        collisions << key;
                    ++keys;
                }
        QVERIFY(keys > 0);
        QCOMPARE(collisions, QList<unsigned long>());
    }

    void observerToldOnQtThreadAfterWrite_data()
    {
        QTest::addColumn<bool>("offQtThread");
        QTest::newRow("write on the Qt thread") << false;
        QTest::newRow("write on another thread") << true;
    }
    // Whichever thread writes, the reload has to run on the Qt thread, because the bound objects
    // are part of the user interface side.
    void observerToldOnQtThreadAfterWrite()
    {
        QFETCH(bool, offQtThread);
        BoundObject bound;
        m_server->registerObserver(&bound, TMemAPIBasic::buildUniqueKey(kInputFader, 0, 3));
        if (offQtThread)
            writeOffQtThread(kInputFader, 0, 3, 600);
        else
            m_server->setIndParam(kInputFader, 0, 3, 600, TMemAPI::dirtyAllFlags(), TMemAPI::kPost);
        QVERIFY(runHostLoopUntil([&] { return bound.calls > 0; }));
        QCOMPARE(bound.thread.load(), QThread::currentThread());
        QVERIFY(mainThreadRunning());
    }

    // The solo state a rule changes lies in an element without a display plane; its
    // observers are told all the same.
    void ruleChangesWithoutDisplayPlaneAreTold()
    {
        constexpr int kSoloLocal = 0;
        // The state has to start at 0, or the 1 found after the write would not show that the rule
        // changed it.
        QCOMPARE(m_server->getIndParam(kBackupSolo, kSoloLocal, 0), 0);
        BoundObject bound;
        m_server->registerObserver(&bound,
                                   TMemAPIBasic::buildUniqueKey(kBackupSolo, kSoloLocal, 0));
        m_server->setIndParam(kSetupSoloChOn, 0, 3, 1, TMemAPI::dirtyAllFlags(), TMemAPI::kPost);
        // The rule's result is already there when the write returns. Only the alert to the
        // observer has to be waited for.
        QCOMPARE(m_server->getIndParam(kBackupSolo, kSoloLocal, 0), 1);
        QVERIFY(runHostLoopUntil([&] { return bound.calls > 0; }));
    }

    void otherKeysAreNotTold()
    {
        BoundObject bound;
        // Differs from the written parameter in the channel alone, 4 against 3, so a key that lost
        // its channel part would be caught.
        m_server->registerObserver(&bound, TMemAPIBasic::buildUniqueKey(kInputFader, 0, 4));
        writeOffQtThread(kInputFader, 0, 3, 600);
        // An alert that must not come cannot be waited for, so the loop runs for a fixed time
        // before the count is checked.
        runHostLoopFor(100);
        QCOMPARE(bound.calls.load(), 0);
    }

    void consoleInputAlertsButSendsNothing()
    {
        attachTransport();
        runHostLoopFor(20);
        BoundObject bound;
        m_server->registerObserver(&bound, TMemAPIBasic::buildUniqueKey(kInputFader, 0, 3));
        // Input fader, channel 3, value 700 = 0x2BC: groups 00 00 05 3C.
        const Bytes message = fromList(
            {0xF0, 0x43, 0x10, 0x3E, 0x7F, 0x01, 0x1C, 0x00, 0x03, 0x00, 0x00, 0x05, 0x3C, 0xF7});
        // The input is fed in on a thread of its own, so the alert has to find its way to the Qt
        // thread as it does for a write from outside it.
        std::thread input([&] { m_server->read(int(message.size()), message.data()); });
        input.join();
        QVERIFY(runHostLoopUntil([&] { return bound.calls > 0; }));
        QCOMPARE(m_server->getIndParam(kInputFader, 0, 3), 700);
        // Gives an echo of the received value time to show up. Sending it back to the console
        // would be wrong, as the console already has it.
        runHostLoopFor(100);
        QCOMPARE(sentCount(), std::size_t(0));
    }

    void editorWriteSendsOneMessage_data()
    {
        QTest::addColumn<bool>("offQtThread");
        QTest::addColumn<QList<int>>("bytes");
        // Kind 1, element 27 sent as 28; 823 = 0x337: groups 00 00 06 37.
        const QList<int> fader{0xF0, 0x43, 0x10, 0x3E, 0x7F, 0x01, 0x1C,
                               0x00, 0x03, 0x00, 0x00, 0x06, 0x37, 0xF7};
        QTest::newRow("on the Qt thread") << false << fader;
        QTest::newRow("on another thread") << true << fader;
    }
    void editorWriteSendsOneMessage()
    {
        QFETCH(bool, offQtThread);
        QFETCH(QList<int>, bytes);
        attachTransport();
        if (offQtThread)
            writeOffQtThread(kInputFader, 0, 3, 823);
        else
            m_server->setIndParam(kInputFader, 0, 3, 823, TMemAPI::dirtyAllFlags(), TMemAPI::kPost);
        QVERIFY(runHostLoopUntil([&] { return sentCount() > 0; }));
        // The wait above ends at the first message. This extra time lets a second one arrive, so
        // that the count of 1 means exactly one.
        runHostLoopFor(100);
        QCOMPARE(sentCount(), std::size_t(1));
        QCOMPARE(m_sent[0], fromList(bytes));
    }

    void blockedNotificationsDeliveredAfterUnblock_data()
    {
        QTest::addColumn<bool>("prohibit");
        QTest::newRow("suspended") << false;
        QTest::newRow("prohibited") << true;
    }
    // Suspending and prohibiting must behave alike here: the message to the console goes out at
    // once, while the alert is held back and delivered once after the matching release.
    void blockedNotificationsDeliveredAfterUnblock()
    {
        QFETCH(bool, prohibit);
        attachTransport();
        BoundObject bound;
        m_server->registerObserver(&bound, TMemAPIBasic::buildUniqueKey(kInputFader, 0, 3));
        prohibit ? m_server->prohibitNotifications() : m_server->suspendNotifications();
        writeOffQtThread(kInputFader, 0, 3, 650);
        // The console still hears of the write; the bound objects do not, yet.
        QVERIFY(runHostLoopUntil([&] { return sentCount() > 0; }));
        runHostLoopFor(100);
        QCOMPARE(bound.calls.load(), 0);
        QCOMPARE(sentCount(), std::size_t(1));
        // Each block is lifted by its own counterpart, permit after prohibit and resume after
        // suspend.
        prohibit ? m_server->permitNotifications() : m_server->resumeNotifications();
        QVERIFY(runHostLoopUntil([&] { return bound.calls > 0; }));
        // Time for a repeated delivery to show; the held write must reach the object once and not
        // again.
        runHostLoopFor(50);
        QCOMPARE(bound.calls.load(), 1);
    }

    void twoAlertsOffQtThreadGiveOneTrigger()
    {
        TObserverProxy relay;
        int triggers = 0;
        connect(&relay, &TObserverProxy::trigger, this, [&] { ++triggers; });
        // Both alerts are made before the loop runs. The first leaves an event pending and the
        // second finds it there, so delivery gives one trigger, and the pending state is cleared
        // with it.
        std::thread task([&] {
            relay.activate(nullptr);
            relay.activate(nullptr);
        });
        task.join();
        QVERIFY(relay.eventPending());
        QCOMPARE(triggers, 0);
        runHostLoopFor(50);
        QCOMPARE(triggers, 1);
        QVERIFY(!relay.eventPending());
    }

    void alertOnQtThreadTriggersAtOnce()
    {
        TObserverProxy relay;
        int triggers = 0;
        connect(&relay, &TObserverProxy::trigger, this, [&] { ++triggers; });
        std::thread task([&] { relay.activate(nullptr); });
        task.join();
        QVERIFY(relay.eventPending());
        // Called on the Qt thread while the other thread's event is still waiting. It triggers
        // without the loop and takes back the pending state, so the one trigger stands for both
        // alerts.
        relay.activate(nullptr);
        QCOMPARE(triggers, 1);
        QVERIFY(!relay.eventPending());
    }

    void directRelayTriggersAtOnceOffQtThread()
    {
        // The argument makes the relay direct: activate() triggers on the calling thread and
        // leaves no event pending. The counter is atomic because the lambda then runs on that
        // other thread.
        TObserverProxy relay(true);
        std::atomic<int> triggers{0};
        // The relay lives in the test's thread, so an automatic connection would queue the call
        // for the event loop, which does not run here.
        connect(
            &relay, &TObserverProxy::trigger, &relay, [&] { ++triggers; }, Qt::DirectConnection);
        std::thread task([&] { relay.activate(nullptr); });
        task.join();
        QCOMPARE(triggers.load(), 1);
        QVERIFY(!relay.eventPending());
    }

    void unregisteringOneOfTwoLeavesTheOther()
    {
        const unsigned long key = TMemAPIBasic::buildUniqueKey(kInputFader, 0, 3);
        BoundObject first, second;
        m_server->registerObserver(&first, key);
        m_server->registerObserver(&second, key);
        TObserverProxy* relay = m_server->findObserver(key);
        QVERIFY(relay != nullptr);
        m_server->unregisterObserver(&first, key);
        // The relay is shared by all objects bound to the key and has to stay the same one as long
        // as one of them is left, since others may hold a pointer to it.
        QCOMPARE(m_server->findObserver(key), relay);
        // Activated on the Qt thread, so the reload of the second object has happened when the
        // call returns and no loop is needed.
        relay->activate(nullptr);
        QCOMPARE(first.calls.load(), 0);
        QCOMPARE(second.calls.load(), 1);
    }

    // A relay handed in by the caller stays the caller's. Unregistering its last object takes it
    // out of the registry, but neither that nor the end of the server may delete it.
    void meterRelayLeavesRegistryUndeleted()
    {
        auto* relay = new TObserverProxy;
        QPointer<TObserverProxy> guard(relay);
        BoundObject bound;
        m_server->registerObserver(&bound, TMemAPIBasic::kMeterObserverKey, relay);
        QCOMPARE(m_server->findObserver(TMemAPIBasic::kMeterObserverKey), relay);
        m_server->unregisterObserver(&bound, TMemAPIBasic::kMeterObserverKey);
        QVERIFY(m_server->findObserver(TMemAPIBasic::kMeterObserverKey) == nullptr);
        // The server is ended before the guard is checked, so that a deletion in its destructor
        // would be noticed too.
        m_server.reset();
        QVERIFY(!guard.isNull());
        delete relay;
    }

    void postedObserverEventsCoalesce()
    {
        BoundObject bound;
        m_server->postObserverEvent(&bound);
        // Posted while the first event is still pending, so it adds no second one. The flag
        // returns to 0 with the delivery, which lets the next post through.
        m_server->postObserverEvent(&bound);
        QCOMPARE(bound.calls.load(), 0);
        runHostLoopFor(50);
        QCOMPARE(bound.calls.load(), 1);
        QCOMPARE(bound.eventPending().loadRelaxed(), 0);
    }

    void postedObserverEventForDeletedObjectIsDropped_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<int>("calls");
        QTest::newRow("object kept") << false << 1;
        QTest::newRow("object deleted") << true << 0;
    }
    void postedObserverEventForDeletedObjectIsDropped()
    {
        QFETCH(bool, deleted);
        QFETCH(int, calls);
        // The binding outlives its object, so a delivery after the object went is counted.
        DetachedBinding binding;
        auto object = std::make_unique<QObject>();
        binding.object = object.get();
        m_server->postObserverEvent(&binding);
        if (deleted) {
            object.reset();
            // The binding stays alive, so its pointer must not go on naming the deleted object.
            binding.object = nullptr;
        }
        runHostLoopFor(50);
        QCOMPARE(binding.calls, calls);

        if (deleted) {
            // A bound object that is its own object: the sanitizers would report a touch of it.
            auto* bound = new BoundObject;
            m_server->postObserverEvent(bound);
            delete bound;
            // The loop has to run after the delete, as only then could a left-over event reach the
            // dead object.
            runHostLoopFor(50);
        }
    }

    // What the change-notification thread finds marked goes out as the stored word and alerts
    // its relay once, element by element, then index by index and channel by channel, whatever
    // order the marks were made in.
    void taskSendsAndAlertsMarksInModelOrder_data()
    {
        QTest::addColumn<QList<int>>("marks"); // element, index, channel, display, send
        // Five numbers for each mark, on purpose out of model order: input fader channel 7 comes
        // before channel 2, and the elements are mixed.
        const QList<int> spread{kStereoFader,     0, 0, 1, 1, kInputFader, 0, 7, 1, 1,
                                kOutPortAttLevel, 0, 2, 1, 1, kInputAUX,   2, 5, 1, 1,
                                kInputFader,      0, 2, 1, 1, kBusFader,   0, 1, 1, 1,
                                kInputAUX,        5, 0, 1, 1};
        QList<int> displayOnly = spread;
        QList<int> sendOnly = spread;
        QList<int> mixed = spread;
        for (int at = 0; at < spread.size(); at += 5) {
            displayOnly[at + 4] = 0;
            sendOnly[at + 3] = 0;
            // Clears the planes in turn. The mark at 0 loses entry 3 (display) and is only sent,
            // the mark at 5 loses entry 9 (send) and is only displayed. Of the seven marks four
            // are sent and three are not.
            mixed[at + 3 + (at / 5) % 2] = 0;
        }
        QTest::newRow("both planes") << spread;
        QTest::newRow("display plane only") << displayOnly;
        QTest::newRow("console-send plane only") << sendOnly;
        QTest::newRow("one plane each") << mixed;
    }
    void taskSendsAndAlertsMarksInModelOrder()
    {
        QFETCH(QList<int>, marks);
        struct Mark
        {
            int element, index, channel;
            bool display, send;
            unsigned long key() const
            {
                return TMemAPIBasic::buildUniqueKey(element, index, std::uint32_t(channel));
            }
        };
        std::vector<Mark> all;
        for (int at = 0; at + 4 < marks.size(); at += 5)
            all.push_back(
                {marks[at], marks[at + 1], marks[at + 2], marks[at + 3] != 0, marks[at + 4] != 0});
        attachTransport();
        runHostLoopFor(20);
        // Takes the server's lock because the notification thread works on the same marks. Marking
        // alone does not start the sending; sendDirtyChanges() has to follow. The model's call
        // takes the channel before the index.
        auto mark = [this](const Mark& m) {
            const std::uint32_t planes =
                (m.display ? TMemAPI::lcdFlags() : 0u) | (m.send ? TMemAPI::hvFlags() : 0u);
            QMutexLocker<TMemAPI> guard(m_server.get());
            CElement* element = m_server->memory()->GetElements()[m.element];
            QCOMPARE(
                element->SetIndParamDirty(std::uint32_t(m.channel), std::uint32_t(m.index), planes),
                0);
        };
        // What each mark sends on its own.
        std::map<unsigned long, Bytes> alone;
        for (const Mark& m : all) {
            if (!m.send)
                continue;
            m_sent.clear();
            mark(m);
            m_server->sendDirtyChanges();
            QVERIFY(runHostLoopUntil([&] { return sentCount() == 1; }));
            alone[m.key()] = m_sent[0];
        }
        runHostLoopFor(50);
        // Drops the message of the last single send. The relays are connected only below, so the
        // alerts of these first sends are not counted either.
        m_sent.clear();

        std::vector<unsigned long> alerted;
        for (const Mark& m : all) {
            TObserverProxy* relay = registeredRelay(*m_server, m.element, m.index, m.channel);
            QVERIFY(relay);
            const unsigned long key = m.key();
            // With this test object as the context, the lambda runs on the Qt thread, so the
            // vector needs no lock.
            connect(relay, &TObserverProxy::trigger, this,
                    [&alerted, key] { alerted.push_back(key); });
        }
        // All marks are set before the one call to sendDirtyChanges(), so the order seen is that
        // of the thread's walk and not that of separate sends.
        for (const Mark& m : all)
            mark(m);
        m_server->sendDirtyChanges();
        const std::size_t sends = alone.size();
        // Every mark has to alert its relay, also one that is set only in the send plane. In the
        // display-only row the number of messages to wait for is 0.
        QVERIFY(
            runHostLoopUntil([&] { return alerted.size() == all.size() && sentCount() == sends; }));
        runHostLoopFor(100);

        std::vector<Mark> ordered = all;
        // Sorted by the three numbers and not by the key, which puts the channel above the index.
        // By key, input AUX index 5 channel 0 would come before index 2 channel 5, while the
        // thread goes by index first.
        std::sort(ordered.begin(), ordered.end(), [](const Mark& a, const Mark& b) {
            return std::tie(a.element, a.index, a.channel) <
                   std::tie(b.element, b.index, b.channel);
        });
        std::vector<unsigned long> keys;
        std::vector<Bytes> words;
        for (const Mark& m : ordered) {
            keys.push_back(m.key());
            if (m.send)
                words.push_back(alone[m.key()]);
        }
        QCOMPARE(alerted, keys);
        // Has to come before the loop, since a failed comparison leaves the test and so keeps the
        // loop from reading past the messages received.
        QCOMPARE(sentCount(), words.size());
        for (std::size_t k = 0; k < words.size(); ++k)
            QCOMPARE(m_sent[k], words[k]);
        // Nothing is left for the next wake.
        QCOMPARE(m_server->nextDirtyElement(0, TMemAPI::lcdFlags() | TMemAPI::hvFlags()), -1);
    }

    void destroyingTheServerStopsTheThread()
    {
        m_server->setIndParam(kInputFader, 0, 3, 700, TMemAPI::dirtyAllFlags(), TMemAPI::kPost);
        // The thread may not be there as soon as the write returns, so the test waits for it
        // before taking the pointer.
        QVERIFY(runHostLoopUntil([&] { return m_server->memApiTask() != nullptr; }));
        QPointer<QThread> task(m_server->memApiTask());
        QVERIFY(task->isRunning());
        std::atomic<bool> finished{false};
        // The direct connection runs the lambda on the thread that emits the signal. A queued one
        // would need the event loop, which does not run between the reset and the checks.
        connect(
            task, &QThread::finished, task, [&] { finished = true; }, Qt::DirectConnection);
        m_server.reset();
        // Both checks follow the reset at once: the server's destructor may return only after the
        // thread has finished and its object has been deleted.
        QVERIFY(finished);
        QVERIFY(task.isNull());
    }
};

APPSERVER_TEST_MAIN(tst_MemAPIObservers)
#include "tst_memapiobservers.moc"
