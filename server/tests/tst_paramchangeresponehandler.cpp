/*
 * Tests how a caller blocks on a console reply: a handler takes the server's one reply slot when
 * it is built, wait sends the request and holds until a matching reply or the time limit, and the
 * handler's end frees the slot. The console is played by a transport that records writes and may
 * feed an answer straight back into the server. Replies go in through the server's read, so they
 * pass its parser and the model callbacks before they can count. A result of 0 means answered,
 * 1460 that time ran out.
 */
#include "memory/CMixerMemory.h"
#include "server/NS_SysExMessages.h"
#include "server/TMemAPI.h"
#include "server/TParamChangeResponeHandler.h"
#include "server/TReplySlot.h"

#include <QElapsedTimer>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

namespace {

// A transport that records what is sent and can answer at once, as a console next door would.
class TLoopTransport : public TMIDIProxyInOut
{
public:
    // Runs inside write, on the sender's thread, so an answer fed from here arrives before the
    // send has returned.
    std::function<void(const Bytes&)> onWrite;
    std::vector<Bytes> sent;
    int read(int length, const void*) override { return length; }
    bool write(int length, const void* data) override
    {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        sent.emplace_back(bytes, bytes + length);
        if (onWrite)
            onWrite(sent.back());
        return true;
    }
    QUuid portIdentity(int) const override { return QUuid(); }
    int selectPorts(const QUuid&, const QUuid&) override { return 0; }
};

// kind 1 element 27 (global 27) index 0 channel 3, value 500.
const Bytes kFaderChange = {0xF0, 0x43, 0x10, 0x3E, 0x7F, 0x01, 0x1C,
                            0x00, 0x03, 0x00, 0x00, 0x03, 0x74, 0xF7};
// Same address as the change above, with 0x30 in place of 0x10 and no value; the element byte 0x1C
// is 27 + 1.
const Bytes kFaderRequest = {0xF0, 0x43, 0x30, 0x3E, 0x7F, 0x01, 0x1C, 0x00, 0x03, 0xF7};

} // namespace

class TestParamChangeResponeHandler : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TMemAPI> m_server;
    // Kept to reach sent and onWrite after init has handed the object to the server; the fixture
    // itself never deletes it.
    TLoopTransport* m_transport = nullptr;
    // The verdict of both model callbacks set in init: false makes the server see a well-formed
    // entry that the model refuses.
    bool m_acceptDumps = true;

    void feed(const Bytes& message) { m_server->read(int(message.size()), message.data()); }
    // Feeds message from another thread after delayMs, as the MIDI input thread would.
    std::thread feedLater(Bytes message, int delayMs)
    {
        // The lambda holds copies of the message and delay, since it outlives this call; the
        // caller must join the thread before cleanup destroys the server it feeds.
        return std::thread([this, message, delayMs] {
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            feed(message);
        });
    }

private slots:
    void init()
    {
        m_server = std::make_unique<TMemAPI>(nullptr);
        // Only category m is accepted, and only table 11 has a size, three bytes, which is why the
        // dumps and tables in these tests use those values.
        m_server->consoleInput().categoryHandler = [](std::uint8_t c) { return c == 'm'; };
        m_acceptDumps = true;
        m_server->consoleInput().bulkDumpHandler = [this](const TSysExBulkDump&) {
            return m_acceptDumps;
        };
        m_server->consoleInput().indexTableSizeHandler = [](int library) {
            return library == 11 ? std::size_t(3) : std::size_t(0);
        };
        m_server->consoleInput().indexTableHandler = [this](int, const std::uint8_t*, std::size_t) {
            return m_acceptDumps;
        };
        m_transport = new TLoopTransport;
        m_server->assignTransport(m_transport);
    }
    void cleanup()
    {
        m_server.reset();
    }

    // A request nobody answers, waited for without a time of its own, ends after five seconds.
    void defaultWaitIsFiveSeconds()
    {
        // The arguments are element, index and channel, then the kind, 0 for a parameter; the
        // constructor already registers the request with the server.
        TParamChangeResponeHandler handler(*m_server, 27, 0, 3, 0);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(handler.wait(kFaderRequest.data(), int(kFaderRequest.size())), 1460L);
        const qint64 waited = clock.elapsed();
        // The lower bound allows 50 ms for coarse timers, the upper one two seconds for a busy
        // machine.
        QVERIFY2(waited >= 4950 && waited < 7000, qPrintable(QString::number(waited)));
        QCOMPARE(m_transport->sent.size(), std::size_t(1));
    }

    void statusIsTimeOutUntilAReply()
    {
        TParamChangeResponeHandler handler(*m_server, 27, 0, 3, 0);
        QCOMPARE(handler.status(), 1460L);
    }

    void sendsTheRequest()
    {
        TParamChangeResponeHandler handler(*m_server, 27, 0, 3, 0);
        QCOMPARE(handler.wait(kFaderRequest.data(), int(kFaderRequest.size()), 10), 1460L);
        QCOMPARE(m_transport->sent.size(), std::size_t(1));
        QVERIFY(m_transport->sent[0] == kFaderRequest);
    }

    // A reply that arrives while the request is still being sent is not lost.
    void replyDuringTheSend()
    {
        m_transport->onWrite = [this](const Bytes&) { feed(kFaderChange); };
        TParamChangeResponeHandler handler(*m_server, 27, 0, 3, 0);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(handler.wait(kFaderRequest.data(), int(kFaderRequest.size()), 5000), 0L);
        // Status 0 alone would also fit a wait that sleeps out its 5000 ms before looking; the
        // clock rules that out.
        QVERIFY(clock.elapsed() < 2000);
    }

    void replyFromTheInputThread()
    {
        TParamChangeResponeHandler handler(*m_server, 27, 0, 3, 0);
        std::thread input = feedLater(kFaderChange, 50);
        const long status = handler.wait(kFaderRequest.data(), int(kFaderRequest.size()), 5000);
        // Joined before the check, because a failing QCOMPARE returns at once and destroying a
        // joinable std::thread ends the program.
        input.join();
        QCOMPARE(status, 0L);
    }

    void timeOut()
    {
        TParamChangeResponeHandler handler(*m_server, 27, 0, 3, 0);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(handler.wait(kFaderRequest.data(), int(kFaderRequest.size()), 100), 1460L);
        QVERIFY(clock.elapsed() >= 90);
    }

    // Only the reply with the request's kind and three keys answers it.
    void matching_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<long>("status");
        const QByteArray change(reinterpret_cast<const char*>(kFaderChange.data()),
                                int(kFaderChange.size()));
        const Bytes dump = NS_SysExMessages::bulkDump(0, 'm', 5, 0, 0, nullptr, 0);
        const QByteArray dumpArray(reinterpret_cast<const char*>(dump.data()), int(dump.size()));
        const std::uint8_t table[] = {1, 2, 3};
        const Bytes tableMessage = NS_SysExMessages::indexTable(0, 11, table, 3);
        const QByteArray tableArray(reinterpret_cast<const char*>(tableMessage.data()),
                                    int(tableMessage.size()));
        QTest::newRow("parameter, same address") << 0 << 27 << 0 << 3 << change << 0L;
        QTest::newRow("parameter, other channel") << 0 << 27 << 0 << 4 << change << 1460L;
        QTest::newRow("parameter, other index") << 0 << 27 << 1 << 3 << change << 1460L;
        QTest::newRow("parameter, other element") << 0 << 28 << 0 << 3 << change << 1460L;
        QTest::newRow("bulk kind waits for a dump") << 1 << 27 << 0 << 3 << change << 1460L;
        // Scene 5 goes out as 4; the key is the number as received.
        QTest::newRow("dump, same entry") << 1 << int('m') << 4 << 0 << dumpArray << 0L;
        QTest::newRow("dump, other entry") << 1 << int('m') << 5 << 0 << dumpArray << 1460L;
        QTest::newRow("dump, parameter kind") << 0 << int('m') << 4 << 0 << dumpArray << 1460L;
        // 19 is 0x13, the byte ahead of the table number in an index-table message; 11 is that
        // number, and the third key stays 0.
        QTest::newRow("index table") << 2 << 19 << 11 << 0 << tableArray << 0L;
        QTest::newRow("index table, other table") << 2 << 19 << 0 << 0 << tableArray << 1460L;
    }
    void matching()
    {
        QFETCH(int, kind);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, c);
        QFETCH(QByteArray, reply);
        QFETCH(long, status);
        const Bytes message(reply.begin(), reply.end());
        // Captured by value: the callback stays in the transport after this function's locals are
        // gone.
        m_transport->onWrite = [this, message](const Bytes&) { feed(message); };
        TParamChangeResponeHandler handler(*m_server, a, b, c, kind);
        // Each row sends the same fader request, so the handler's keys decide the match, not the
        // bytes that went out. Rows that expect 1460 use up the full 100 ms.
        QCOMPARE(handler.wait(kFaderRequest.data(), int(kFaderRequest.size()), 100), status);
    }

    void allIndexesAndChannelsStillAnswers()
    {
        // 0x7F as index and channel means all of them; the handler registers the same 0x7F keys,
        // so the reply matches key for key.
        const Bytes block = NS_SysExMessages::blockParameterChange(0, 1, 27, 0x7F, 0x7F, {1});
        m_transport->onWrite = [this, block](const Bytes&) { feed(block); };
        TParamChangeResponeHandler handler(*m_server, 27, 0x7F, 0x7F, 0);
        QCOMPARE(handler.wait(kFaderRequest.data(), int(kFaderRequest.size()), 100), 0L);
    }

    // An entry the model refuses is no reply, nor is a dump with a wrong checksum.
    void refusedEntryIsNoReply()
    {
        m_acceptDumps = false;
        const Bytes dump = NS_SysExMessages::bulkDump(0, 'm', 5, 0, 0, nullptr, 0);
        m_transport->onWrite = [this, dump](const Bytes&) { feed(dump); };
        // Keys m, 4, 0 of kind 1 fit this dump, as the matching table shows; the refusal alone
        // leaves the wait unanswered.
        TParamChangeResponeHandler handler(*m_server, 'm', 4, 0, 1);
        QCOMPARE(handler.wait(kFaderRequest.data(), int(kFaderRequest.size()), 100), 1460L);
    }
    void refusedIndexTableIsNoReply()
    {
        m_acceptDumps = false;
        const std::uint8_t table[] = {1, 2, 3};
        const Bytes message = NS_SysExMessages::indexTable(0, 11, table, 3);
        m_transport->onWrite = [this, message](const Bytes&) { feed(message); };
        TParamChangeResponeHandler handler(*m_server, 19, 11, 0, 2);
        QCOMPARE(handler.wait(kFaderRequest.data(), int(kFaderRequest.size()), 100), 1460L);
    }
    void badChecksumIsNoReply()
    {
        Bytes dump = NS_SysExMessages::bulkDump(0, 'm', 5, 0, 0, nullptr, 0);
        // The checksum sits just before the closing F7. Flipping its lowest bit keeps it a 7-bit
        // data byte, so the framing stays intact and only the sum is off.
        dump[dump.size() - 2] ^= 0x01;
        m_transport->onWrite = [this, dump](const Bytes&) { feed(dump); };
        TParamChangeResponeHandler handler(*m_server, 'm', 4, 0, 1);
        QCOMPARE(handler.wait(kFaderRequest.data(), int(kFaderRequest.size()), 100), 1460L);
    }

    // A second request waits until the first has its answer; it never removes the first.
    void secondRequestWaitsForTheFirst()
    {
        // -1 is neither 0 nor 1460, so a first thread that never stored its result cannot pass.
        std::atomic<long> firstStatus{-1};
        std::atomic<bool> replyFed{false};
        std::atomic<bool> secondStartedBeforeTheReply{false};
        std::thread first([&] {
            TParamChangeResponeHandler handler(*m_server, 27, 0, 3, 0);
            firstStatus = handler.wait(kFaderRequest.data(), int(kFaderRequest.size()), 3000);
        });
        // Let the first request register and start waiting.
        QTRY_VERIFY_WITH_TIMEOUT(TReplySlot::of(m_server.get())->busy(), 2000);
        std::thread second([&] {
            TParamChangeResponeHandler handler(*m_server, 27, 1, 3, 0);
            // The constructor blocks while the slot is taken, so this line is reached only after
            // the first handler is gone; reading the flag here shows whether the second got in
            // early.
            secondStartedBeforeTheReply = !replyFed;
            handler.wait(kFaderRequest.data(), int(kFaderRequest.size()), 10);
        });
        // Time for the second thread to reach its constructor, so that one which did not block
        // would read replyFed as false.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // Raised before the feed: the other way round, the second handler could get in after the
        // reply, still read false, and fail a correct run.
        replyFed = true;
        feed(kFaderChange);
        first.join();
        second.join();
        // The first was answered, not displaced, and the second got in only after that.
        QCOMPARE(firstStatus.load(), 0L);
        QVERIFY(!secondStartedBeforeTheReply);
        QVERIFY(!TReplySlot::of(m_server.get())->busy());
    }

    void slotIsFreeAfterAHandlerGoes()
    {
        {
            TParamChangeResponeHandler handler(*m_server, 27, 0, 3, 0);
            // Building the handler takes the slot without any wait, and the end of the inner scope
            // gives it back.
            QVERIFY(TReplySlot::of(m_server.get())->busy());
        }
        QVERIFY(!TReplySlot::of(m_server.get())->busy());
        // A reply with no request waiting is harmless.
        feed(kFaderChange);
    }

    void bridgeDeliversOnTheQtThread()
    {
        TParamChangeResponeHandler handler(*m_server, 27, 0, 3, 0);
        TParamChangeResponeHandler::DoMsgReceived_bridge(&handler, 7);
        // 7 is neither the time-out nor the answered value, so it can only have come through the
        // bridge.
        QCOMPARE(handler.status(), 7L);
        QObject other;
        TParamChangeResponeHandler::DoMsgReceived_bridge(&other, 7); // not a handler: ignored
    }
};

QTEST_MAIN(TestParamChangeResponeHandler)
#include "tst_paramchangeresponehandler.moc"
