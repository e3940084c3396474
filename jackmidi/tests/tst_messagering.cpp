/*
 * Checks MessageRing, a byte ring that holds tagged messages of varying length, each charged 8
 * bytes beyond its own. Messages go in with push, are looked at with front, read whole or in
 * pieces with copyFront, and leave with pop. Generated contents depend on the message number, so
 * the reading side can rebuild what it expects instead of keeping copies. Small rings of 64 bytes
 * force wraps and exact fits, and the last test runs one producer thread against one consumer.
 */
#include "jackmidi/MessageRing.h"

#include <QTest>

#include <deque>
#include <random>
#include <thread>
#include <vector>

namespace {

// The bytes of the message numbered n: every message differs from its neighbours, so a
// message read from the wrong place or a piece of a neighbour shows.
std::vector<std::uint8_t> messageBytes(std::uint32_t n, std::uint32_t length)
{
    std::vector<std::uint8_t> bytes(length);
    // Modulo 256, the next message's byte at the same position is 131 higher, or 132 when n passes
    // a multiple of 256, so neighbours differ at every position.
    for (std::uint32_t k = 0; k < length; ++k)
        bytes[k] = std::uint8_t(n * 131u + k * 7u + (n >> 8));
    return bytes;
}

// Reads the front message without removing it. An empty ring and a message without bytes both give
// an empty vector, so callers that must tell them apart check front themselves.
std::vector<std::uint8_t> frontBytes(const MessageRing& ring)
{
    std::uint32_t length = 0;
    if (!ring.front(nullptr, &length))
        return {};
    std::vector<std::uint8_t> bytes(length);
    const std::uint32_t copied = ring.copyFront(0, bytes.data(), length);
    // Cut to what was really copied, so a short copy shows up as a wrong size rather than as
    // trailing zeros.
    bytes.resize(copied);
    return bytes;
}

} // namespace

// Qt Test runs each private slot as a test and takes its rows from the slot of the same name
// ending in _data. Each test builds its own ring, so none depends on another's order.
class TestMessageRing : public QObject
{
    Q_OBJECT

private slots:
    void roundsCapacity_data();
    void roundsCapacity();
    void keepsOrderOverManyWraps();
    void messageFillingTheRing_data();
    void messageFillingTheRing();
    void refusesWhatDoesNotFit_data();
    void refusesWhatDoesNotFit();
    void copiesPiecesAcrossTheEnd();
    void threadedProducerAndConsumer();
};

void TestMessageRing::roundsCapacity_data()
{
    QTest::addColumn<qulonglong>("asked");
    QTest::addColumn<qulonglong>("capacity");
    QTest::newRow("nothing") << 0ull << 16ull;
    QTest::newRow("one byte") << 1ull << 16ull;
    QTest::newRow("the smallest") << 16ull << 16ull;
    // Capacities round up to a power of two and never go below 16: 17 becomes 32, 100 becomes 128,
    // while 4096 stays as it is.
    QTest::newRow("one past a power") << 17ull << 32ull;
    QTest::newRow("between") << 100ull << 128ull;
    QTest::newRow("a power") << 4096ull << 4096ull;
    QTest::newRow("one megabyte and a bit") << qulonglong((1 << 20) + 1) << qulonglong(1 << 21);
}

void TestMessageRing::roundsCapacity()
{
    QFETCH(qulonglong, asked);
    QFETCH(qulonglong, capacity);
    MessageRing ring(asked);
    QCOMPARE(qulonglong(ring.capacity()), capacity);
    QCOMPARE(qulonglong(ring.largestMessage()), capacity - 8);
    QCOMPARE(ring.usedBytes(), std::size_t(0));
}

// Against a model of the ring: each push succeeds exactly when the message and its header fit
// in what is free, and what comes out is what went in, in order, tags included.
void TestMessageRing::keepsOrderOverManyWraps()
{
    MessageRing ring(64);
    std::deque<std::pair<std::uint32_t, std::uint32_t>> queued; // number, length
    std::size_t used = 0;
    std::uint32_t next = 0;
    std::uint64_t bytesThrough = 0;
    std::mt19937 random(7);
    for (int step = 0; step < 20000; ++step) {
        if (random() % 2) {
            const std::uint32_t length = random() % 40;
            // With 30 bytes used, a length of 26 fills the ring exactly (30 + 8 + 26 = 64) and is
            // taken; 27 is refused.
            const bool fits = used + 8 + length <= 64;
            const auto bytes = messageBytes(next, length);
            QCOMPARE(ring.push(next, bytes.data(), length), fits);
            if (fits) {
                queued.emplace_back(next, length);
                used += 8 + length;
            }
            // The number moves on after a refused push too, so a refused message that left a trace
            // would come out with a tag the model doesn't expect.
            ++next;
        } else {
            std::uint32_t tag = 0, length = 0;
            QCOMPARE(ring.front(&tag, &length), !queued.empty());
            if (queued.empty())
                continue;
            QCOMPARE(tag, queued.front().first);
            QCOMPARE(length, queued.front().second);
            QCOMPARE(frontBytes(ring), messageBytes(tag, length));
            ring.pop();
            used -= 8 + length;
            bytesThrough += 8 + length;
            queued.pop_front();
        }
        QCOMPARE(ring.usedBytes(), used);
    }
    // Many times round the buffer, at every alignment.
    QVERIFY(bytesThrough > 64 * 1000);
}

void TestMessageRing::messageFillingTheRing_data()
{
    QTest::addColumn<int>("startAt");
    QTest::newRow("at the buffer's start") << 0;
    // The filler is 53 bytes plus its header, 61 in all, so the next header takes the last three
    // bytes of the buffer and the first five.
    QTest::newRow("its header across the end") << 61;
    QTest::newRow("its bytes across the end") << 40;
    QTest::newRow("just after a header's length") << 4;
}

void TestMessageRing::messageFillingTheRing()
{
    QFETCH(int, startAt);
    MessageRing ring(64);
    // A message of its own moves the ring's positions on by startAt bytes.
    if (startAt >= 8) {
        const auto filler = messageBytes(99, std::uint32_t(startAt - 8));
        QVERIFY(ring.push(99, filler.data(), std::uint32_t(filler.size())));
        ring.pop();
    } else if (startAt > 0) {
        // Too short for a message of its own: two that together pass the end once.
        const auto filler = messageBytes(98, 48);
        QVERIFY(ring.push(98, filler.data(), 48));
        ring.pop();
        // The first filler takes 48 + 8 = 56 bytes and this one 4 + 8 = 12; together 68, which is
        // 4 past the end of 64.
        QVERIFY(ring.push(98, filler.data(), std::uint32_t(startAt)));
        ring.pop();
    }

    const auto whole = messageBytes(1, 56);
    QVERIFY(ring.push(1, whole.data(), 56));
    QCOMPARE(ring.usedBytes(), std::size_t(64));
    // Full: not even a message without bytes goes in.
    QVERIFY(!ring.push(2, nullptr, 0));
    std::uint32_t tag = 0, length = 0;
    QVERIFY(ring.front(&tag, &length));
    QCOMPARE(tag, 1u);
    QCOMPARE(length, 56u);
    QCOMPARE(frontBytes(ring), whole);
    ring.pop();
    QCOMPARE(ring.usedBytes(), std::size_t(0));
    QVERIFY(!ring.front(&tag, &length));
    // Popping a full ring must free all of it: the same largest message goes in again at once.
    QVERIFY(ring.push(3, whole.data(), 56));
    QCOMPARE(frontBytes(ring), whole);
}

void TestMessageRing::refusesWhatDoesNotFit_data()
{
    QTest::addColumn<std::vector<std::uint32_t>>("queued");
    QTest::addColumn<std::uint32_t>("length");
    QTest::addColumn<bool>("fits");
    using Lengths = std::vector<std::uint32_t>;
    QTest::newRow("larger than the largest") << Lengths{} << 57u << false;
    QTest::newRow("far larger") << Lengths{} << 100000u << false;
    // A queued 20 takes 28 bytes and leaves 36, so 28 bytes with their header just fit and 29 do
    // not. Two of them leave 8, enough for a header alone.
    QTest::newRow("one byte over what is free") << Lengths{20} << 29u << false;
    QTest::newRow("exactly what is free") << Lengths{20} << 28u << true;
    QTest::newRow("free but for its header") << Lengths{20, 20} << 1u << false;
    QTest::newRow("a header alone in the last eight") << Lengths{20, 20} << 0u << true;
    QTest::newRow("no bytes at all") << Lengths{} << 0u << true;
}

void TestMessageRing::refusesWhatDoesNotFit()
{
    QFETCH(std::vector<std::uint32_t>, queued);
    QFETCH(std::uint32_t, length);
    QFETCH(bool, fits);
    MessageRing ring(64);
    // Queued messages are numbered from 10, apart from the 1 of the message under test, so their
    // tags and contents can't be confused.
    std::uint32_t n = 10;
    for (std::uint32_t queuedLength : queued) {
        const auto bytes = messageBytes(n, queuedLength);
        QVERIFY(ring.push(n++, bytes.data(), queuedLength));
    }
    const std::size_t usedBefore = ring.usedBytes();
    const auto bytes = messageBytes(1, length);
    QCOMPARE(ring.push(1, bytes.data(), length), fits);
    QCOMPARE(ring.usedBytes(), usedBefore + (fits ? 8 + length : 0));

    // What was queued before comes out untouched, then the new message if it went in.
    n = 10;
    for (std::uint32_t queuedLength : queued) {
        std::uint32_t tag = 0;
        QVERIFY(ring.front(&tag, nullptr));
        QCOMPARE(tag, n);
        QCOMPARE(frontBytes(ring), messageBytes(n++, queuedLength));
        ring.pop();
    }
    std::uint32_t tag = 0;
    // With the earlier messages gone, a refused push must leave the ring empty; an accepted one is
    // now at the front.
    QCOMPARE(ring.front(&tag, nullptr), fits);
    if (fits)
        QCOMPARE(frontBytes(ring), bytes);
}

void TestMessageRing::copiesPiecesAcrossTheEnd()
{
    MessageRing ring(64);
    std::uint8_t out[64] = {};
    QCOMPARE(ring.copyFront(0, out, 64), 0u);
    // Bytes asked for without bytes given: refused, nothing queued.
    QVERIFY(!ring.push(4, nullptr, 5));
    QCOMPARE(ring.usedBytes(), std::size_t(0));
    const auto filler = messageBytes(5, 30);
    QVERIFY(ring.push(5, filler.data(), 30));
    ring.pop();
    // Starts 38 bytes in: its bytes run from 46 over the end to 66 of 64.
    const auto bytes = messageBytes(6, 50);
    QVERIFY(ring.push(6, bytes.data(), 50));
    std::vector<std::uint8_t> joined;
    for (std::uint32_t offset = 0; offset < 50;) {
        const std::uint32_t copied = ring.copyFront(offset, out, 7);
        // Each piece is 7 bytes except the last, which starts at offset 49 and has 1 left. A
        // mismatch returns from the test, so a copy of 0 bytes can't loop forever.
        QCOMPARE(copied, std::min(7u, 50 - offset));
        joined.insert(joined.end(), out, out + copied);
        offset += copied;
    }
    QCOMPARE(joined, bytes);
    // An offset at or past the message's end copies nothing, and neither does a request for 0
    // bytes.
    QCOMPARE(ring.copyFront(50, out, 64), 0u);
    QCOMPARE(ring.copyFront(1000, out, 64), 0u);
    QCOMPARE(ring.copyFront(10, out, 0), 0u);
}

void TestMessageRing::threadedProducerAndConsumer()
{
    constexpr std::uint32_t Count = 300000;
    MessageRing ring(4096);
    std::thread producer([&ring] {
        std::mt19937 random(11);
        for (std::uint32_t n = 0; n < Count; ++n) {
            // The length is drawn once per message, outside the retry loop; drawing again after a
            // full ring would put the two threads' sequences out of step.
            const auto bytes = messageBytes(n, random() % 300);
            while (!ring.push(n, bytes.data(), std::uint32_t(bytes.size())))
                std::this_thread::yield();
        }
    });

    std::mt19937 random(11); // the producer's lengths, in the same order
    std::mt19937 pieces(3);
    std::vector<std::uint8_t> got;
    std::uint8_t out[300];
    std::uint32_t wrong = 0;
    for (std::uint32_t n = 0; n < Count; ++n) {
        const std::uint32_t expectedLength = random() % 300;
        std::uint32_t tag = 0, length = 0;
        while (!ring.front(&tag, &length))
            std::this_thread::yield();
        got.clear();
        for (std::uint32_t offset = 0; offset < length;) {
            // Pieces of 1 to 64 bytes, so that reads are split at varying places while the
            // producer is writing.
            const std::uint32_t copied = ring.copyFront(offset, out, pieces() % 64 + 1);
            got.insert(got.end(), out, out + copied);
            offset += copied;
        }
        // Only after the last piece is copied: popping gives the message's space back to the
        // producer, which may overwrite it.
        ring.pop();
        // Counted rather than compared one by one: a QCOMPARE would leave the producer waiting.
        if (tag != n || length != expectedLength || got != messageBytes(n, expectedLength))
            ++wrong;
    }
    // Joined before the comparisons, because a failing QCOMPARE returns from the function and
    // destroying a thread still joinable ends the program. It also means nothing is pushed any
    // more when usedBytes is read.
    producer.join();
    QCOMPARE(wrong, 0u);
    QCOMPARE(ring.usedBytes(), std::size_t(0));
}

QTEST_GUILESS_MAIN(TestMessageRing)
#include "tst_messagering.moc"
