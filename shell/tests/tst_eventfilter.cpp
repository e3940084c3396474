/*
 * Feeds batches of events to the event filter and checks which of them reach the server's reader.
 * An event goes from a FakeQueue through MPOnEvents to the read hook of TMemAPI, where recordRead
 * appends the message to g_read. Before each test a new CompIMPInitialise is connected to a new
 * host and input port 4 is selected; afterwards it is disconnected and released before the host
 * goes. The hook is shared by all tests, so the one that replaces it puts recordRead back. Event
 * data comes from malloc and passes to the filter with the events it takes, while the tests free
 * the rest.
 */
#include "appserver/tests/HostLoop.h"
#include "server/TMemAPI.h"
#include "shell/CompIMPEventFilter.h"
#include "shell/CompIMPInitialise.h"
#include "shell/IEditorScripting.h"
#include "shell/TInputOutput.h"

#include "FakeHost.h"

#include <QMutex>
#include <QTest>

#include <atomic>
#include <thread>

namespace {

// The messages in order of arrival, emptied before each test.
QList<QByteArray> g_read;

int recordRead(TMemAPI*, int length, const void* data)
{
    // Copies the bytes, so the record does not depend on the sender's buffer after the call.
    g_read.append(QByteArray(static_cast<const char*>(data), length));
    // As the server's reader answers.
    return length;
}

// What the editor tells the host its reader received, through the host's scripting way in.
std::uint32_t readerCount(CompIMPInitialise* init)
{
    IEditorScripting* scripting = nullptr;
    if (FAILED(init->QueryInterface(IID_IEditorScripting, reinterpret_cast<void**>(&scripting))))
        return ~0u;
    // Starts as the same value that marks a failed query, so it does not look like a small real
    // count. Callers compare a reading from before with one from after instead of expecting a
    // fixed number.
    std::uint32_t count = ~0u;
    scripting->ESReceivedMessages(&count);
    scripting->Release();
    return count;
}

} // namespace

class TestEventFilter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void onlySelectedPortSysExArrives_data();
    void onlySelectedPortSysExArrives();
    void batchOfSeveralEvents();
    void malformedRecordsAreRefused_data();
    void malformedRecordsAreRefused();
    void nothingAfterDisconnect();
    void disconnectWhileBatchesArrive();
    void noServerYet();
    void timeFormats_data();
    void timeFormats();

private:
    FakeHost* m_host = nullptr;
    FakeOutput* m_output = nullptr;
    CompIMPInitialise* m_init = nullptr;
};

// Qt Test runs this once before the first test, while init and cleanup run around every test and
// every row of a table.
void TestEventFilter::initTestCase()
{
    TMemAPI::setReadHook(recordRead);
}

void TestEventFilter::init()
{
    g_read.clear();
    m_host = new FakeHost;
    addStandardPorts(*m_host);
    m_output = new FakeOutput;
    m_init = new CompIMPInitialise(nullptr, IID_IUnknown, false);
    ULONG flags = 0;
    QCOMPARE(m_init->MPConnect(m_host, m_output, MPINITIALISE_MODE_DEFAULT, 0, &flags), S_OK);
    // Input port 4 is selected.
    m_init->inputOutput()->selectPorts(Guid2QUuid(m_host->portList.inputs[1].identity),
                                       Guid2QUuid(m_host->portList.outputs[0].identity));
    // Ports are selected by identity but events carry a number, so this confirms that the identity
    // was resolved to 4 before the tests rely on it.
    QCOMPARE(m_init->inputOutput()->selectedPortNumber(false), std::uint32_t(4));
}

// The object still has the host and the output it was given, so it is disconnected and released
// before they are deleted. After nothingAfterDisconnect this is the second disconnect in a row,
// which must do no harm.
void TestEventFilter::cleanup()
{
    m_init->MPDisconnect();
    m_init->Release();
    delete m_output;
    delete m_host;
}

void TestEventFilter::onlySelectedPortSysExArrives_data()
{
    QTest::addColumn<uint>("type");
    QTest::addColumn<uint>("port");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("delivered");
    QTest::newRow("selected port") << 0x10000u << 4u << 0x40 << true;
    QTest::newRow("other flags too") << 0x10000u << 4u << 0xFF << true;
    QTest::newRow("other port") << 0x10000u << 3u << 0x40 << false;
    QTest::newRow("no port") << 0x10000u << 0u << 0x40 << false;
    QTest::newRow("type 0x20000") << 0x20000u << 4u << 0x40 << false;
    // The type has to match as a whole: 0x10001 contains the bit of 0x10000 and is still not
    // delivered.
    QTest::newRow("type 0x10001") << 0x10001u << 4u << 0x40 << false;
    QTest::newRow("type 0x200000") << 0x200000u << 4u << 0x40 << false;
    // 0xBF is 0xFF with just the 0x40 bit cleared, so this bit alone decides whether the queue is
    // looked at.
    QTest::newRow("status bit clear") << 0x10000u << 4u << 0xBF << false;
}

void TestEventFilter::onlySelectedPortSysExArrives()
{
    QFETCH(uint, type);
    QFETCH(uint, port);
    QFETCH(int, status);
    QFETCH(bool, delivered);
    FakeQueue queue;
    const QByteArray data("\x43\x10\x3E\x7F\xF7", 5);
    queue.events.push_back(FakeQueue::event(type, port, data));
    // Tells who frees the data. With the 0x40 status bit set, the filter takes over events with a
    // type bit in 0x1F0000, even those it does not deliver, such as type 0x20000 or another
    // port's. Type 0x200000 lies outside that range, so its data stays with the test, as does
    // everything when the status bit is clear.
    const bool keepsData = (type & 0x1F0000) == 0 || !(status & 0x40);
    const std::uint32_t before = readerCount(m_init);
    QCOMPARE(m_init->eventFilter()->MPOnEvents(&queue, statusWithFlags(std::uint8_t(status))),
             S_OK);
    // The filter takes events of every port; only the count tells what reached the reader.
    QCOMPARE(readerCount(m_init) - before, delivered ? 1u : 0u);
    if (delivered) {
        QCOMPARE(g_read.size(), 1);
        // The event holds the message without its leading 0xF0, which the filter puts back: five
        // bytes go in and six arrive.
        QCOMPARE(g_read[0], QByteArray("\xF0", 1) + data);
        QCOMPARE(queue.lastMask, ULONG(0x3F0000));
    } else {
        QVERIFY(g_read.isEmpty());
    }
    if (!(status & 0x40))
        QCOMPARE(queue.calls, 0);
    // Data the filter did not take stays the test's to free.
    if (keepsData)
        std::free(const_cast<std::uint8_t*>(queue.events[0].data));
}

void TestEventFilter::batchOfSeveralEvents()
{
    FakeQueue queue;
    queue.events.push_back(FakeQueue::event(0x10000, 4, QByteArray("\x01\xF7", 2)));
    queue.events.push_back(FakeQueue::event(0x10000, 5, QByteArray("\x02\xF7", 2)));
    queue.events.push_back(FakeQueue::event(0x40000, 4, QByteArray("\x03", 1)));
    queue.events.push_back(FakeQueue::event(0x10000, 4, QByteArray("\x04\x05\xF7", 3)));
    QCOMPARE(m_init->eventFilter()->MPOnEvents(&queue, statusWithFlags(0x40)), S_OK);
    QCOMPARE(g_read.size(), 2);
    QCOMPARE(g_read[0], QByteArray("\xF0\x01\xF7", 3));
    QCOMPARE(g_read[1], QByteArray("\xF0\x04\x05\xF7", 4));
    // One read for each event and none beyond: the fourth answers that no more follow, and the
    // filter stops there instead of asking again.
    QCOMPARE(queue.calls, 4);
}

void TestEventFilter::malformedRecordsAreRefused_data()
{
    QTest::addColumn<uint>("length");
    QTest::addColumn<bool>("nullData");
    // Putting 0xF0 in front needs length plus one bytes, and 0xFFFFFFFF plus one wraps to 0 in 32
    // bits.
    QTest::newRow("length wraps") << 0xFFFFFFFFu << false;
    // One more than the largest int, so it would turn negative when handed to a reader that takes
    // its length as int.
    QTest::newRow("length beyond int") << 0x80000000u << false;
    QTest::newRow("no data") << 5u << true;
}

void TestEventFilter::malformedRecordsAreRefused()
{
    QFETCH(uint, length);
    QFETCH(bool, nullData);
    FakeQueue queue;
    tagMPEVENT e = FakeQueue::event(0x10000, 4, QByteArray("\x01\x02", 2));
    if (nullData) {
        std::free(const_cast<std::uint8_t*>(e.data));
        e.data = nullptr;
    }
    // Set after the block was made: the data is really two bytes long, and a filter that went by
    // this length would read far past it.
    e.length = length;
    queue.events.push_back(e);
    queue.events.push_back(FakeQueue::event(0x10000, 4, QByteArray("\x09\xF7", 2)));
    QCOMPARE(m_init->eventFilter()->MPOnEvents(&queue, statusWithFlags(0x40)), S_OK);
    // The broken one is skipped; the batch goes on.
    QCOMPARE(g_read.size(), 1);
    QCOMPARE(g_read[0], QByteArray("\xF0\x09\xF7", 3));
}

// Once disconnected, the filter still answers S_OK but does not read the queue, so the event's
// data remains the test's to free.
void TestEventFilter::nothingAfterDisconnect()
{
    m_init->MPDisconnect();
    QVERIFY(!m_init->eventFilter()->inputTarget());
    FakeQueue queue;
    queue.events.push_back(FakeQueue::event(0x10000, 4, QByteArray("\x01\xF7", 2)));
    const std::uint32_t before = readerCount(m_init);
    QCOMPARE(m_init->eventFilter()->MPOnEvents(&queue, statusWithFlags(0x40)), S_OK);
    QVERIFY(g_read.isEmpty());
    QCOMPARE(readerCount(m_init), before);
    QCOMPARE(queue.calls, 0);
    std::free(const_cast<std::uint8_t*>(queue.events[0].data));
}

void TestEventFilter::disconnectWhileBatchesArrive()
{
    // The host's MIDI thread keeps delivering while the editor disconnects: the port
    // object must be out of the filter's reach before it goes.
    std::atomic<bool> stop{false};
    std::atomic<int> batches{0};
    QMutex readLock;
    int readsAfterDisconnect = 0;
    std::atomic<bool> disconnected{false};
    // This hook counts just the reads that begin after the disconnect has returned; one that is
    // still running during the disconnect is allowed. The lock covers the plain int, which is
    // written on the other thread.
    TMemAPI::setReadHook([&](TMemAPI*, int, const void*) {
        if (disconnected.load()) {
            QMutexLocker guard(&readLock);
            ++readsAfterDisconnect;
        }
        return 0;
    });
    CompIMPEventFilter* filter = m_init->eventFilter();
    std::thread midi([&] {
        while (!stop.load()) {
            FakeQueue queue;
            for (int i = 0; i < 8; ++i)
                queue.events.push_back(FakeQueue::event(0x10000, 4, QByteArray("\x01\xF7", 2)));
            filter->MPOnEvents(&queue, statusWithFlags(0x40));
            // What the filter did not take (nothing once disconnected) is freed here.
            for (int i = queue.next; i < int(queue.events.size()); ++i)
                std::free(const_cast<std::uint8_t*>(queue.events[std::size_t(i)].data));
            ++batches;
        }
    });
    // Waits for more than 20 batches, so that the disconnect falls into running traffic and not
    // before the thread has started.
    QVERIFY(runHostLoopUntil([&] { return batches.load() > 20; }, 2000));
    m_init->MPDisconnect();
    // Set after MPDisconnect has returned, since from that moment on no read may arrive.
    disconnected = true;
    const int atDisconnect = batches.load();
    // Lets another 20 batches go by, to give a late read the chance to show itself.
    QVERIFY(runHostLoopUntil([&] { return batches.load() > atDisconnect + 20; }, 2000));
    stop = true;
    midi.join();
    // The other hook refers to locals of this function, so it is replaced before they go, and
    // after the join, when the thread can no longer be inside it.
    TMemAPI::setReadHook(recordRead);
    QCOMPARE(readsAfterDisconnect, 0);
}

// An object that was never connected answers E_FAIL with or without a queue, while a connected one
// answers S_OK even for a null queue. The connection decides the answer, not the queue.
void TestEventFilter::noServerYet()
{
    auto* fresh = new CompIMPInitialise(nullptr, IID_IUnknown, false);
    FakeQueue queue;
    QCOMPARE(fresh->eventFilter()->MPOnEvents(&queue, statusWithFlags(0x40)), E_FAIL);
    QCOMPARE(fresh->eventFilter()->MPOnEvents(nullptr, statusWithFlags(0x40)), E_FAIL);
    fresh->Release();
    QCOMPARE(m_init->eventFilter()->MPOnEvents(nullptr, statusWithFlags(0x40)), S_OK);
}

void TestEventFilter::timeFormats_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("result");
    QTest::newRow("1") << 1 << int(S_OK);
    QTest::newRow("4") << 4 << int(S_OK);
    QTest::newRow("0") << 0 << int(E_FAIL);
    QTest::newRow("8") << 8 << int(E_FAIL);
}

void TestEventFilter::timeFormats()
{
    QFETCH(int, format);
    QFETCH(int, result);
    CompIMPEventFilter* filter = m_init->eventFilter();
    // Formats 1 and 4 are accepted and 0 and 8 refused, which fits the 7 reported below, the sum
    // of 1, 2 and 4.
    QCOMPARE(int(filter->MPSetTimeFormat(format)), result);
    _MPTIME_FORMAT in = 0, out = 0;
    ULONG supported = 0;
    QCOMPARE(filter->MPGetSupportedTimeFormats(&in, &out, &supported), S_OK);
    // Both directions report 2 whichever format was just set or refused, so the call above does
    // not change what is reported.
    QCOMPARE(in, 2);
    QCOMPARE(out, 2);
    QCOMPARE(supported, ULONG(7));
    QCOMPARE(filter->MPGetSupportedTimeFormats(nullptr, &out, &supported), E_INVALIDARG);
}

APPSERVER_TEST_MAIN(TestEventFilter)
#include "tst_eventfilter.moc"
