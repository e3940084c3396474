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
