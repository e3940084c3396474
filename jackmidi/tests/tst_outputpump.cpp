#include "jackmidi/OutputPump.h"

#include <QTest>

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Lengths = std::vector<std::uint32_t>;
using Sizes = std::vector<std::size_t>;
using Periods = std::vector<Sizes>;

// One period's output buffer, charged as jackd2 charges its MIDI port buffer: every event
// takes a header, and one of more than four bytes its data besides (up to four are kept in the
// header); the room answered is what is left once the next event's header is set aside, four
// at least while that header still fits, as JACK answers it.
class FakeBuffer : public MidiEventBuffer
{
public:
    static constexpr std::size_t EventHeader = 12; // frame, size, and data or its offset
    static constexpr std::size_t InlineBytes = 4;

    // The buffer whose first event may have that many bytes; 0: not even a header fits.
    static std::size_t bytesOffering(std::size_t room) { return room ? room + EventHeader : 0; }

    explicit FakeBuffer(std::size_t room) : m_bytes(bytesOffering(room)) {}

    std::size_t room() const override
    {
        const std::size_t taken = EventHeader * (events.size() + 1) + m_data;
        if (taken > m_bytes)
            return 0;
        return std::max(m_bytes - taken, InlineBytes);
    }
    bool write(std::uint32_t frame, const std::uint8_t* bytes, std::size_t length) override
    {
        const std::size_t space = room();
        if (m_refuseNext || length == 0 || space == 0 || length > space) {
            if (!m_refuseNext)
                ++refused;
            m_refuseNext = false;
            return false;
        }
        if (!frames.empty() && frame < frames.back())
            framesOutOfOrder = true;
        frames.push_back(frame);
        events.emplace_back(bytes, bytes + length);
        if (length > InlineBytes)
            m_data += length;
        return true;
    }
    void refuseNextWrite() { m_refuseNext = true; }

    std::vector<std::uint32_t> frames;
    std::vector<Bytes> events;
    bool framesOutOfOrder = false;
    // Writes refused for want of room, which JACK counts as lost events.
    int refused = 0;

private:
    std::size_t m_bytes;
    std::size_t m_data = 0;
    bool m_refuseNext = false;
};

// The message numbered n: a System Exclusive message of that length, its data bytes telling
// it from its neighbours and every position within it.
Bytes messageBytes(std::uint32_t n, std::uint32_t length)
{
    Bytes bytes(length);
    for (std::uint32_t k = 0; k < length; ++k)
        bytes[k] = std::uint8_t((n * 37u + k * 11u + (k >> 7)) & 0x7F);
    if (length)
        bytes.front() = 0xF0;
    if (length > 1)
        bytes.back() = 0xF7;
    return bytes;
}

struct Rig
{
    explicit Rig(const Lengths& lengths, std::size_t capacity = 1 << 17)
        : ring(capacity), pump(std::make_unique<OutputPump>(ring))
    {
        for (std::uint32_t length : lengths)
            queue(length);
    }

    void queue(std::uint32_t length)
    {
        const Bytes bytes = messageBytes(next, length);
        QVERIFY(ring.push(next, bytes.data(), length));
        sent.insert(sent.end(), bytes.begin(), bytes.end());
        ++next;
    }

    // One period with that much room: the sizes of its events, all its bytes kept in order.
    std::vector<std::size_t> period(std::size_t room, std::size_t budget = 0)
    {
        FakeBuffer buffer(room);
        const std::size_t written = pump->run(buffer, budget);
        std::vector<std::size_t> sizes;
        std::size_t total = 0;
        for (const Bytes& event : buffer.events) {
            sizes.push_back(event.size());
            arrived.insert(arrived.end(), event.begin(), event.end());
            total += event.size();
        }
        if (written != total)
            wrongCounts = true;
        if (buffer.framesOutOfOrder)
            framesOutOfOrder = true;
        refused += buffer.refused;
        return sizes;
    }

    MessageRing ring;
    std::unique_ptr<OutputPump> pump; // large: kept off the stack
    std::uint32_t next = 0;
    Bytes sent;
    Bytes arrived;
    bool wrongCounts = false;
    bool framesOutOfOrder = false;
    int refused = 0;
};

} // namespace

Q_DECLARE_METATYPE(Lengths)
Q_DECLARE_METATYPE(Periods)

namespace {

using Moments = std::vector<qint64>;
using Frames = Lengths; // frames of a period
// A message queued without a moment of its own.
constexpr qint64 Untimed = std::numeric_limits<qint64>::min();
// Two periods of 256 frames at 48 kHz, 5,333 microseconds each, somewhere on the steady clock.
constexpr std::int64_t FirstStartUs = 7200000000;
constexpr std::int64_t PeriodUs = 5333;
constexpr std::uint32_t PeriodFrames = 256;

} // namespace

Q_DECLARE_METATYPE(Moments)

class TestOutputPump : public QObject
{
    Q_OBJECT

private slots:
    void periods_data();
    void periods();
    void messageBeyondOnePeriodKeepsItsPlace();
    void periodWithoutRoom();
    void refusedWriteLosesNothing();
    void discard_data();
    void discard();
    void timed_data();
    void timed();
};

void TestOutputPump::periods_data()
{
    QTest::addColumn<Lengths>("lengths");
    QTest::addColumn<qulonglong>("room");
    QTest::addColumn<qulonglong>("budget");
    QTest::addColumn<Periods>("periods"); // each period's events, by size

    QTest::newRow("5,000 bytes through 1 KiB periods, a short message after")
        << Lengths{5000, 10} << 1024ull << 0ull
        << Periods{{1024}, {1024}, {1024}, {1024}, {904, 10}};
    QTest::newRow("several whole messages in one period")
        << Lengths{100, 200, 300} << 1024ull << 0ull << Periods{{100, 200, 300}};
    QTest::newRow("the one that does not fit whole waits for the next period")
        << Lengths{600, 600} << 1024ull << 0ull << Periods{{600}, {600}};
    QTest::newRow("exactly the room, then one byte more")
        << Lengths{1024, 2} << 1024ull << 0ull << Periods{{1024}, {2}};
    QTest::newRow("each event's header takes room: what fits without it waits")
        << Lengths{600, 420} << 1024ull << 0ull << Periods{{600}, {420}};
    QTest::newRow("short events cost their header alone")
        << Lengths(40, 3) << 100ull << 0ull
        << Periods{Sizes(9, 3), Sizes(9, 3), Sizes(9, 3), Sizes(9, 3), Sizes(4, 3)};
    QTest::newRow("the last bytes of room take four, not five")
        << Lengths{86, 4, 5} << 100ull << 0ull << Periods{{86, 4}, {5}};
    QTest::newRow("longer than the room: starts in a fresh period")
        << Lengths{50, 300} << 100ull << 0ull << Periods{{50}, {100}, {100}, {100}};
    QTest::newRow("a budget below the room")
        << Lengths{1000} << 1024ull << 300ull << Periods{{300}, {300}, {300}, {100}};
    QTest::newRow("a budget across messages: each whole in its own period")
        << Lengths{200, 200, 200} << 1024ull << 300ull << Periods{{200}, {200}, {200}};
    QTest::newRow("longer than the budget: starts where the budget is left")
        << Lengths{100, 1000} << 1024ull << 300ull << Periods{{100, 200}, {300}, {300}, {200}};
    QTest::newRow("a room below the budget")
        << Lengths{1000} << 256ull << 512ull << Periods{{256}, {256}, {256}, {232}};
    QTest::newRow("a message without bytes sends nothing")
        << Lengths{0, 3} << 1024ull << 0ull << Periods{{3}};
}

void TestOutputPump::periods()
{
    QFETCH(Lengths, lengths);
    QFETCH(qulonglong, room);
    QFETCH(qulonglong, budget);
    QFETCH(Periods, periods);

    Rig rig(lengths);
    Periods got;
    for (std::size_t n = 0; n < periods.size() + 2; ++n) {
        const auto sizes = rig.period(room, budget);
        if (!sizes.empty())
            got.push_back(sizes);
    }
    QCOMPARE(got, periods);
    QCOMPARE(rig.arrived, rig.sent);
    QVERIFY(!rig.wrongCounts);
    QVERIFY(!rig.framesOutOfOrder);
    QCOMPARE(rig.refused, 0);
    QCOMPARE(rig.pump->messagesSent(), std::uint64_t(lengths.size()));
    QCOMPARE(rig.pump->messagesDropped(), std::uint64_t(0));
    QVERIFY(!rig.pump->midMessage());
    QCOMPARE(rig.ring.usedBytes(), std::size_t(0));
}

// A message queued while a long one is under way waits until the long one is out, and one
// that fits whole in a fresh period leaves in one event, even beyond a few kilobytes.
void TestOutputPump::messageBeyondOnePeriodKeepsItsPlace()
{
    Rig rig({5000});
    QCOMPARE(rig.period(1024), std::vector<std::size_t>{1024});
    QVERIFY(rig.pump->midMessage());
    rig.queue(20);
    QCOMPARE(rig.period(1024), std::vector<std::size_t>{1024});
    QCOMPARE(rig.period(1024), std::vector<std::size_t>{1024});
    QCOMPARE(rig.period(1024), std::vector<std::size_t>{1024});
    QVERIFY(rig.pump->midMessage());
    QCOMPARE(rig.pump->messagesSent(), std::uint64_t(0));
    QCOMPARE(rig.period(1024), (std::vector<std::size_t>{904, 20}));
    QCOMPARE(rig.pump->messagesSent(), std::uint64_t(2));
    QVERIFY(!rig.pump->midMessage());

    rig.queue(20000);
    QCOMPARE(rig.period(32768), std::vector<std::size_t>{20000});
    QCOMPARE(rig.arrived, rig.sent);
}

void TestOutputPump::periodWithoutRoom()
{
    Rig rig({3000, 5});
    QVERIFY(rig.period(0).empty());
    QVERIFY(!rig.pump->midMessage());
    QCOMPARE(rig.period(1000), std::vector<std::size_t>{1000});
    QVERIFY(rig.period(0).empty());
    QVERIFY(rig.period(0, 100).empty());
    QCOMPARE(rig.period(1000), std::vector<std::size_t>{1000});
    QCOMPARE(rig.period(4000), (std::vector<std::size_t>{1000, 5}));
    QCOMPARE(rig.arrived, rig.sent);
    QVERIFY(!rig.wrongCounts);
}

void TestOutputPump::refusedWriteLosesNothing()
{
    Rig rig({300, 40});
    FakeBuffer buffer(1024);
    buffer.refuseNextWrite();
    QCOMPARE(rig.pump->run(buffer, 0), std::size_t(0));
    QVERIFY(buffer.events.empty());
    QCOMPARE(rig.period(1024), (std::vector<std::size_t>{300, 40}));
    QCOMPARE(rig.arrived, rig.sent);
}

void TestOutputPump::discard_data()
{
    QTest::addColumn<Lengths>("lengths");
    QTest::addColumn<int>("periodsBefore"); // of 1024 bytes each
    QTest::addColumn<qulonglong>("droppedMessages");
    QTest::addColumn<qulonglong>("droppedBytes");

    QTest::newRow("nothing queued") << Lengths{} << 0 << 0ull << 0ull;
    QTest::newRow("queued, none under way") << Lengths{5000, 10} << 0 << 2ull << 5010ull;
    QTest::newRow("mid-message, others behind it")
        << Lengths{5000, 10, 20} << 1 << 3ull << qulonglong(5000 - 1024 + 10 + 20);
    QTest::newRow("a long one waiting behind whole ones sent")
        << Lengths{100, 5000} << 1 << 1ull << 5000ull;
    QTest::newRow("mid-message after whole ones sent")
        << Lengths{100, 5000} << 2 << 1ull << qulonglong(5000 - 1024);
    QTest::newRow("everything sent already") << Lengths{100, 200} << 1 << 0ull << 0ull;
}

void TestOutputPump::discard()
{
    QFETCH(Lengths, lengths);
    QFETCH(int, periodsBefore);
    QFETCH(qulonglong, droppedMessages);
    QFETCH(qulonglong, droppedBytes);

    Rig rig(lengths);
    for (int n = 0; n < periodsBefore; ++n)
        rig.period(1024);
    const std::uint64_t sentBefore = rig.pump->messagesSent();
    const std::size_t arrivedBefore = rig.arrived.size();

    rig.pump->requestDiscard();
    QVERIFY(rig.period(1024).empty());
    QCOMPARE(qulonglong(rig.pump->messagesDropped()), droppedMessages);
    QCOMPARE(qulonglong(rig.pump->bytesDropped()), droppedBytes);
    QCOMPARE(rig.pump->messagesSent(), sentBefore);
    QVERIFY(!rig.pump->midMessage());
    QCOMPARE(rig.ring.usedBytes(), std::size_t(0));
    // Every byte queued either arrived or was counted as dropped.
    QCOMPARE(qulonglong(arrivedBefore) + droppedBytes, qulonglong(rig.sent.size()));

    // The discard is done with: what is queued next goes whole, from its first byte.
    rig.arrived.clear();
    rig.sent.clear();
    rig.queue(30);
    QCOMPARE(rig.period(1024), std::vector<std::size_t>{30});
    QCOMPARE(rig.arrived, rig.sent);
    QCOMPARE(rig.pump->messagesSent(), sentBefore + 1);
    QCOMPARE(qulonglong(rig.pump->messagesDropped()), droppedMessages);
}

void TestOutputPump::timed_data()
{
    QTest::addColumn<Moments>("moments"); // from the first period's start, in microseconds
    QTest::addColumn<Frames>("first");    // the frames of the first period's events
    QTest::addColumn<Frames>("second");

    QTest::newRow("due in the first period: at its frame")
        << Moments{2667} << Frames{128} << Frames{};
    QTest::newRow("due at the first period's end: the second's first frame")
        << Moments{PeriodUs} << Frames{} << Frames{0};
    QTest::newRow("due in the second: waits for it")
        << Moments{PeriodUs + 2667} << Frames{} << Frames{128};
    QTest::newRow("passed: at the first frame") << Moments{-3000} << Frames{0} << Frames{};
    QTest::newRow("untimed: at once") << Moments{Untimed} << Frames{0} << Frames{};
    QTest::newRow("in order within a period")
        << Moments{1000, 2667, 4000} << Frames{48, 128, 192} << Frames{};
    QTest::newRow("an untimed one behind a timed one goes after it")
        << Moments{2667, Untimed} << Frames{128, 128} << Frames{};
    QTest::newRow("one due later holds back those behind it")
        << Moments{1000, PeriodUs + 1000, Untimed, 500} << Frames{48} << Frames{48, 48, 48};
    QTest::newRow("due a second later: neither") << Moments{1000000} << Frames{} << Frames{};
}

void TestOutputPump::timed()
{
    QFETCH(Moments, moments);
    QFETCH(Frames, first);
    QFETCH(Frames, second);

    MessageRing ring(1 << 16);
    auto pump = std::make_unique<OutputPump>(ring);
    Bytes sent;
    for (std::size_t n = 0; n < moments.size(); ++n) {
        const Bytes bytes = messageBytes(std::uint32_t(n), 14);
        const std::int64_t due = moments[n] == Untimed ? 0 : FirstStartUs + moments[n];
        QVERIFY(ring.push(OutputPump::tagFor(due), bytes.data(), std::uint32_t(bytes.size())));
        sent.insert(sent.end(), bytes.begin(), bytes.end());
    }
    Bytes arrived;
    for (const auto& [start, frames] :
         {std::pair{FirstStartUs, &first}, std::pair{FirstStartUs + PeriodUs, &second}}) {
        FakeBuffer buffer(4096);
        pump->run(buffer, 0, OutputPump::Period{start, start + PeriodUs, PeriodFrames});
        QCOMPARE(buffer.frames, *frames);
        QVERIFY(!buffer.framesOutOfOrder);
        for (const Bytes& event : buffer.events)
            arrived.insert(arrived.end(), event.begin(), event.end());
    }
    const std::size_t left = moments.size() - first.size() - second.size();
    QCOMPARE(pump->messagesSent(), std::uint64_t(first.size() + second.size()));
    QCOMPARE(arrived, Bytes(sent.begin(), sent.end() - std::ptrdiff_t(left * 14)));
    // With no period known, what is left is due.
    FakeBuffer unknown(4096);
    pump->run(unknown, 0);
    QCOMPARE(unknown.frames, Frames(left, 0));
}

QTEST_GUILESS_MAIN(TestOutputPump)
#include "tst_outputpump.moc"
