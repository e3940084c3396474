// The server and the emulated console wired together as in the host: the editor's transport
// feeds the console, and what the console sends comes back on an input thread of its own.
// Each test checks one leg of the road with both ends real.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "console/CEmulatedConsole.h"
#include "console/tests/ConsoleLink.h"
#include "server/NS_SysExMessages.h"
#include "server/TMemAPI.h"
#include "server/TMemProxyBasic.h"
#include "server/TParamChangeResponeHandler.h"
#include "server/tests/EffectUnitTestSupport.h"
#include "server/tests/ServerTestSupport.h"

#include <QElapsedTimer>
#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using namespace ConsoleLink;

// A bound object that records the value it reloads and the thread it reloads on.
class Follower : public QObject, public TMemProxyBasic
{
public:
    TMemAPI* memory = nullptr;
    int channel = 0;
    std::atomic<int> reloads{0};
    std::atomic<int> value{-1};
    std::atomic<QThread*> thread{nullptr};
    void assignServer(TMemAPIBasic*, int) override {}
    void process(const UINT8*, int, UInt32) override
    {
        thread = QThread::currentThread();
        value = memory->getIndParam(kInputFader, 0, channel);
        ++reloads;
    }
    QObject* proxyObject() override { return this; }
};

} // namespace

class tst_ConsoleRoad : public QObject
{
    Q_OBJECT

    std::unique_ptr<CEmulatedConsole> m_console;
    std::unique_ptr<TMemAPI> m_server;
    std::unique_ptr<Link> m_link;
    ConsoleTransport* m_transport = nullptr;

    // Every word of a unit of the effect element, as the editor's model stores it.
    std::vector<std::int32_t> editorEffectWords(int unit) const
    {
        std::vector<std::int32_t> words;
        for (std::uint32_t p = 0; p < m_server->getNumParams(kEffect); ++p)
            words.push_back(m_server->getIndParamDirectMemAPI(kEffect, p, unit));
        return words;
    }
    std::vector<std::int32_t> consoleEffectWords(int unit) const
    {
        std::vector<std::int32_t> words;
        for (std::uint32_t p = 0; p < m_server->getNumParams(kEffect); ++p)
            words.push_back(m_console->value(kEffect, p, std::uint32_t(unit)));
        return words;
    }
    // Nothing of the editor's waits to be sent and the console holds the unit's words.
    bool effectUnitInStep(int unit) const
    {
        return !m_server->getElementDirty(kEffect, TMemAPI::hvFlags()) &&
               editorEffectWords(unit) == consoleEffectWords(unit);
    }
    std::vector<ConsoleLink::Bytes> sentMessages()
    {
        std::lock_guard<std::mutex> lock(m_transport->guard);
        return m_transport->sent;
    }

    // A value other than the console's and the editor's, within the fader's range.
    std::int32_t freshValue(int channel)
    {
        const std::int32_t a = m_console->value(kInputFader, 0, std::uint32_t(channel));
        const std::int32_t b = m_server->getIndParam(kInputFader, 0, channel);
        for (std::int32_t v = 100;; v += 7)
            if (v != a && v != b)
                return v;
    }

private slots:
    void init()
    {
        m_console = std::make_unique<CEmulatedConsole>();
        m_console->setPaced(false);
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        m_link = std::make_unique<Link>(*m_server, *m_console);
        m_transport = m_link->transport;
        runHostLoopFor(20);
        std::lock_guard<std::mutex> lock(m_transport->guard);
        m_transport->sent.clear();
    }
    void cleanup()
    {
        m_link.reset();
        m_server.reset();
        m_console.reset();
    }

    void boundWriteReachesTheConsole()
    {
        // The kind-addressed write of bound objects; 600 = 4 * 128 + 88, element 27 sent as 28.
        QCOMPARE(m_server->setIndParam(static_cast<unsigned char>(1), kInputFader, 0, 3, 600,
                                       TMemAPIBasic::dirtyAllFlags()),
                 0);
        QVERIFY(runHostLoopUntil([&] { return m_console->value(kInputFader, 0, 3) == 600; }));
        std::lock_guard<std::mutex> lock(m_transport->guard);
        QCOMPARE(m_transport->sent.size(), std::size_t(1));
        QVERIFY(m_transport->sent[0] == fromList({0xF0, 0x43, 0x10, 0x3E, 0x7F, 0x01, 0x1C, 0x00,
                                                  0x03, 0x00, 0x00, 0x04, 0x58, 0xF7}));
    }

    // A knob of an effect may store its value in two words, and the console's rules may move
    // further words with it (the note of a synchronised delay, the loop of a freeze). A write as
    // a bound widget makes it sends each stored word that changed, as a whole synchronisation
    // would send it, and nothing else of the unit; the console then holds the editor's words,
    // and what a receive brings back shows the value that was set.
    void twoWordEffectKnobsReachTheConsoleWhole_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("type");
        // Parameter and value pairs the console's surface sets after the type (the SYNC switch).
        QTest::addColumn<Words>("setup");
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("value");
        constexpr int kBPM = 50;
        QTest::newRow("MONO DELAY: DELAY") << 1 << 7 << Words{} << 16 << 20000;
        QTest::newRow("MONO DELAY: DELAY through its second word")
            << 1 << 7 << Words{} << 17 << 20000;
        QTest::newRow("MONO DELAY: a DELAY that changes its low word alone")
            << 1 << 7 << Words{} << 16 << 10000;
        QTest::newRow("MONO DELAY: DELAY with SYNC on") << 1 << 7 << Words{22, 1} << 16 << 20000;
        QTest::newRow("MONO DELAY: a tempo with SYNC on") << 1 << 7 << Words{22, 1} << kBPM << 30;
        QTest::newRow("MOD.DELAY: DELAY") << 1 << 9 << Words{} << 16 << 20000;
        QTest::newRow("MOD.DELAY: a tempo with SYNC on") << 1 << 9 << Words{25, 1} << kBPM << 30;
        QTest::newRow("DELAY LCR: DELAY L") << 1 << 10 << Words{} << 16 << 20000;
        QTest::newRow("DELAY LCR: DELAY C") << 1 << 10 << Words{} << 18 << 20000;
        QTest::newRow("DELAY LCR: DELAY R") << 1 << 10 << Words{} << 20 << 20000;
        QTest::newRow("DELAY LCR: FB.DLY") << 1 << 10 << Words{} << 22 << 20000;
        QTest::newRow("DELAY LCR: a tempo with SYNC on") << 1 << 10 << Words{31, 1} << kBPM << 30;
        QTest::newRow("RING MOD.: OSC FREQ") << 1 << 21 << Words{} << 17 << 30000;
        QTest::newRow("DIST->DELAY: DELAY") << 1 << 39 << Words{} << 21 << 20000;
        // The slowest tempo, so that the delay grows past its low word.
        QTest::newRow("DIST->DELAY: the slowest tempo with SYNC on")
            << 1 << 39 << Words{28, 1} << kBPM << 25;
        QTest::newRow("FREEZE: START") << 0 << 41 << Words{} << 21 << 20000;
        QTest::newRow("FREEZE: START in samples") << 0 << 41 << Words{} << 22 << 20000;
        QTest::newRow("FREEZE: END") << 0 << 41 << Words{} << 23 << 30000;
        QTest::newRow("FREEZE: LOOP") << 0 << 41 << Words{} << 25 << 30000;
    }
    void twoWordEffectKnobsReachTheConsoleWhole()
    {
        QFETCH(int, unit);
        QFETCH(int, type);
        QFETCH(Words, setup);
        QFETCH(int, param);
        QFETCH(int, value);
        // The unit as the console's surface sets it up: the type's factory setting, then the
        // words the row asks for, each sent to the editor.
        QVERIFY(m_console->set(kEffect, kEffectTypeParam, std::uint32_t(unit), type));
        for (int i = 0; i + 1 < setup.size(); i += 2)
            QVERIFY(m_console->set(kEffect, std::uint32_t(setup[i]), std::uint32_t(unit),
                                   setup[i + 1]));
        QVERIFY(runHostLoopUntil([&] { return effectUnitInStep(unit); }));
        QCOMPARE(m_server->getIndParamDirectMemAPI(kEffect, kEffectTypeParam, unit), type);
        const std::vector<std::int32_t> before = editorEffectWords(unit);
        QVERIFY(m_server->getIndParam(kEffect, std::uint32_t(param), unit) != value);
        {
            std::lock_guard<std::mutex> lock(m_transport->guard);
            m_transport->sent.clear();
        }

        int kind = 0;
        std::uint32_t inKind = 0;
        QVERIFY(TMemAPI::getLibBaseInfo(kEffect, &kind, &inKind));
        QCOMPARE(TMemAPIBasic::translateElementIndex(kind, int(inKind)), int(kEffect));
        m_server->setIndParam(static_cast<unsigned char>(kind), int(inKind), param, unit, value,
                              TMemAPIBasic::dirtyAllFlags());
        QCOMPARE(int(m_server->getIndParam(kEffect, std::uint32_t(param), unit)), value);

        QVERIFY2(runHostLoopUntil([&] { return effectUnitInStep(unit); }),
                 "the console's words of the unit differ from the editor's");
        runHostLoopFor(50);
        QVERIFY(effectUnitInStep(unit));

        // The unit's messages: one parameter change per changed word, carrying the stored word.
        const std::vector<std::int32_t> after = editorEffectWords(unit);
        std::vector<ConsoleLink::Bytes> expected;
        for (std::uint32_t p = 0; p < after.size(); ++p)
            if (after[p] != before[p])
                expected.push_back(NS_SysExMessages::parameterChange(
                    0, kind, inKind, p, std::uint32_t(unit), after[p]));
        QVERIFY(!expected.empty());
        const ConsoleLink::Bytes header =
            NS_SysExMessages::parameterChange(0, kind, inKind, 0, 0, 0);
        std::vector<ConsoleLink::Bytes> effectMessages;
        for (const ConsoleLink::Bytes& m : sentMessages())
            if (m.size() == header.size() &&
                std::equal(header.begin(), header.begin() + 7, m.begin()))
                effectMessages.push_back(m);
        QCOMPARE(effectMessages, expected);

        // What a receive brings back from the console shows the value the widget set.
        QCOMPARE(m_server->sync(true, false, nullptr, nullptr), 0L);
        QCOMPARE(editorEffectWords(unit), after);
        QCOMPARE(int(m_server->getIndParam(kEffect, std::uint32_t(param), unit)), value);
    }

    void consoleChangeReachesModelAndObserverOnTheQtThread()
    {
        Follower follower;
        follower.memory = m_server.get();
        follower.channel = 5;
        m_server->registerObserver(&follower, TMemAPIBasic::buildUniqueKey(kInputFader, 0, 5));
        const std::int32_t v = freshValue(5);
        QVERIFY(m_console->set(kInputFader, 0, 5, v));
        QVERIFY(runHostLoopUntil([&] { return follower.value == v; }));
        QCOMPARE(follower.thread.load(), QThread::currentThread());
        QCOMPARE(m_server->getIndParam(kInputFader, 0, 5), v);
        // A value from the console is not sent back to it.
        runHostLoopFor(50);
        std::lock_guard<std::mutex> lock(m_transport->guard);
        QVERIFY(m_transport->sent.empty());
        m_server->unregisterObserver(&follower, TMemAPIBasic::buildUniqueKey(kInputFader, 0, 5));
    }

    void requestRoundTrip()
    {
        // The console changes a value without telling the editor; a request brings it over.
        const std::int32_t v = freshValue(4);
        m_console->dropNext(1);
        QVERIFY(m_console->set(kInputFader, 0, 4, v));
        QVERIFY(m_server->getIndParam(kInputFader, 0, 4) != v);
        const Bytes request = NS_SysExMessages::parameterRequest(0, 1, kInputFader, 0, 4);
        TParamChangeResponeHandler handler(*m_server, kInputFader, 0, 4, 0);
        QCOMPARE(handler.wait(request.data(), int(request.size())), 0L);
        QCOMPARE(m_server->getIndParam(kInputFader, 0, 4), v);
    }

    // A bulk request and the console's dump meet on one number: the current data (256) and
    // stored entries alike, so the waiting request is answered instead of timing out.
    void bulkRequestIsAnswered_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("number");
        QTest::newRow("current scene") << int('m') << 256;
        QTest::newRow("current input patch") << int('R') << 256;
        QTest::newRow("setup memory") << int('S') << 256;
        QTest::newRow("input channel 0 current data") << int('H') << 256;
        QTest::newRow("scene 5") << int('m') << 5;
        QTest::newRow("user define keys bank 2") << int('V') << 2;
    }
    void bulkRequestIsAnswered()
    {
        QFETCH(int, category);
        QFETCH(int, number);
        std::uint8_t request[NS_SysExMessages::kBulkRequestLength] = {};
        QCOMPARE(NS_SysExMessages::buildBulkRequestMsg(request, 0, std::uint8_t(category), number),
                 16);
        const int wire = request[13] * 128 + request[14];
        TParamChangeResponeHandler handler(*m_server, category, wire, 0,
                                           TParamChangeResponeHandler::kBulkDumpReply);
        QCOMPARE(handler.wait(request, 16, 2000), 0L);
    }

    void replyThatNeverComesEndsAs1460()
    {
        m_console->dropNext(1);
        const Bytes request = NS_SysExMessages::parameterRequest(0, 1, kInputFader, 0, 4);
        TParamChangeResponeHandler handler(*m_server, kInputFader, 0, 4, 0);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(handler.wait(request.data(), int(request.size())), 1460L);
        QVERIFY(clock.elapsed() >= 4900);
    }

    void truncatedMessageChangesNothing()
    {
        const std::int32_t before = m_server->getIndParam(kInputFader, 0, 6);
        // Cut inside the value groups, before F7: refused whole, no part of a value lands.
        m_console->truncateNext(10);
        QVERIFY(m_console->set(kInputFader, 0, 6, freshValue(6)));
        QVERIFY(runHostLoopUntil([&] { return m_link->input.delivered.load() >= 1; }));
        runHostLoopFor(20);
        QCOMPARE(m_server->getIndParam(kInputFader, 0, 6), before);
    }
};

APPSERVER_TEST_MAIN(tst_ConsoleRoad)
#include "tst_consoleroad.moc"
