/*
 * Drives SysExAssembler with byte streams and compares the messages and drops it hands out with
 * tables of expected text. Streams are written as hex, turned into bytes, fed in slices with
 * made-up millisecond times, and turned back into hex or "Reason count" strings for comparison.
 * One group of tests varies how a stream is sliced, another varies the times of feed, expire and
 * reset, and the rest check a long dump, the limit on held bytes and the wording of drops. No real
 * clock is read, so each run sees the same times.
 */
#include "jackmidi/SysExAssembler.h"

#include <QStringList>
#include <QTest>

#include <random>

namespace {

using Bytes = std::vector<std::uint8_t>;
// The silence, in milliseconds, passed to expire throughout these tests; the times in
// timeline_data are chosen around it.
constexpr std::uint64_t StallMs = 1000;

Bytes fromHex(const QString& hex)
{
    Bytes bytes;
    // Skipping empty parts lets a string start with a space, as the byte part of a timeline step
    // does after its colon.
    for (const QString& word : hex.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        bytes.push_back(std::uint8_t(word.toUInt(nullptr, 16)));
    return bytes;
}

// Two upper-case digits per byte with single spaces, so 0x0A becomes "0A" and the result can be
// compared directly with the strings in the tables.
QString toHex(const Bytes& bytes)
{
    QStringList words;
    for (std::uint8_t byte : bytes)
        words << QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    return words.join(QLatin1Char(' '));
}

QString reasonName(SysExAssembler::Drop::Reason reason)
{
    switch (reason) {
    case SysExAssembler::Drop::Interrupted:
        return QStringLiteral("Interrupted");
    case SysExAssembler::Drop::TooLong:
        return QStringLiteral("TooLong");
    case SysExAssembler::Drop::Stalled:
        return QStringLiteral("Stalled");
    case SysExAssembler::Drop::Reset:
        return QStringLiteral("Reset");
    case SysExAssembler::Drop::StrayData:
        return QStringLiteral("StrayData");
    }
    // Reached only by a value that is none of the enumerators above; the "?" then shows up in the
    // compared text and fails the test.
    return QStringLiteral("?");
}

// Collects the output of many calls as text. Messages and drops each keep their own order, but the
// order of a message relative to a drop is not recorded.
struct Result
{
    QStringList messages;
    QStringList drops;
    // Stays true as long as the assembler never held more bytes than its limit after a feed; one
    // excess clears it for good.
    bool pendingWithinLargest = true;

    void take(const SysExAssembler::Output& out)
    {
        for (const auto& message : out.messages)
            messages << toHex(message);
        // A drop becomes its reason and byte count, such as "Interrupted 3"; the silence and the
        // limit are left to the other tests.
        for (const auto& drop : out.drops)
            drops << reasonName(drop.reason) + QLatin1Char(' ') + QString::number(drop.bytes);
    }
};

// Feeds the stream in the given slices, one millisecond apart, then lets whatever is left
// unfinished stall.
Result assemble(const Bytes& stream, const std::vector<std::size_t>& slices, std::size_t largest)
{
    SysExAssembler assembler(largest);
    Result result;
    std::uint64_t now = 0;
    std::size_t at = 0;
    for (std::size_t slice : slices) {
        SysExAssembler::Output out;
        // A slice may be empty: the split {0, n} starts with a feed of no bytes and {n, 0} ends
        // with one, where the pointer stands just past the stream and nothing may be read. The
        // slices must add up to no more than the stream.
        assembler.feed(stream.data() + at, slice, ++now, out);
        at += slice;
        result.take(out);
        if (assembler.pendingBytes() > largest)
            result.pendingWithinLargest = false;
    }
    SysExAssembler::Output out;
    // The last byte came at now or earlier, so by this time the silence has reached StallMs and an
    // unfinished message or stray run has to be reported.
    assembler.expire(now + StallMs, StallMs, out);
    result.take(out);
    return result;
}

} // namespace

class TestSysExAssembler : public QObject
{
    Q_OBJECT

private slots:
    void streams_data();
    void streams();
    void timeline_data();
    void timeline();
    void dumpInJackSizedEvents();
    void overlongGrowsNoFurther();
    void describe_data();
    void describe();
};

void TestSysExAssembler::streams_data()
{
    // Each row must supply its values in this order and with these types; streams() fetches them
    // by the same names.
    QTest::addColumn<int>("largest");
    QTest::addColumn<QString>("stream");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("drops");
    // Large enough that no row using it can run into the length limit.
    const int big = 1 << 20;

    QTest::newRow("one message") << big << "F0 43 10 3E 7F F7" << QStringList{"F0 43 10 3E 7F F7"}
                                 << QStringList{};
    QTest::newRow("two in a row") << big << "F0 01 F7 F0 02 03 F7"
                                  << QStringList{"F0 01 F7", "F0 02 03 F7"} << QStringList{};
    QTest::newRow("nothing between start and end")
        << big << "F0 F7" << QStringList{"F0 F7"} << QStringList{};
    // F8, FE and FF may stand between any two bytes of a message. They vanish from the result, and
    // 01, 02 and 03 close up as if they had never been there.
    QTest::newRow("real-time bytes inside are left out")
        << big << "F0 01 F8 02 FE 03 FF F7" << QStringList{"F0 01 02 03 F7"} << QStringList{};
    QTest::newRow("real-time bytes around")
        << big << "F8 F0 01 F7 FE" << QStringList{"F0 01 F7"} << QStringList{};
    // The count covers the start byte: F0 01 02 is three bytes. The second F0 both ends the old
    // message and begins the new one.
    QTest::newRow("a start byte before the end")
        << big << "F0 01 02 F0 03 F7" << QStringList{"F0 03 F7"} << QStringList{"Interrupted 3"};
    // 90 cuts off three bytes, and 40 7F then belong to the note. They must not be reported as
    // stray data, so a single drop is expected.
    QTest::newRow("a note inside, its data bytes its own")
        << big << "F0 01 02 90 40 7F F0 05 F7" << QStringList{"F0 05 F7"}
        << QStringList{"Interrupted 3"};
    // F2 takes the two data bytes after it, so they are not stray. The final F7 has no message
    // left to end and is expected to pass without a drop.
    QTest::newRow("a system common message inside")
        << big << "F0 01 F2 00 00 F7" << QStringList{} << QStringList{"Interrupted 2"};
    // 41 7F has no status byte of its own but continues the 90 before it, as 08 10 continues B0,
    // so neither pair counts as stray.
    QTest::newRow("short messages around, running status")
        << big << "90 40 7F 41 7F 80 40 00 F0 01 F7 B0 07 64 08 10 F6" << QStringList{"F0 01 F7"}
        << QStringList{};
    QTest::newRow("data at the stream's start")
        << big << "01 02 03 F0 04 F7" << QStringList{"F0 04 F7"} << QStringList{"StrayData 3"};
    // The clock byte does not split the run: 05 06 and 07 are reported as one drop of 3, once the
    // 90 ends it.
    QTest::newRow("data after a message, a clock byte amid it")
        << big << "F0 01 F7 05 06 F8 07 90 40 7F" << QStringList{"F0 01 F7"}
        << QStringList{"StrayData 3"};
    QTest::newRow("data at the end")
        << big << "F0 01 F7 02 03" << QStringList{"F0 01 F7"} << QStringList{"StrayData 2"};
    // The lone F7 is not reported itself, but it gives the following 01 02 no status to belong to.
    QTest::newRow("an end byte of no message, data after it")
        << big << "F7 01 02 F0 F7" << QStringList{"F0 F7"} << QStringList{"StrayData 2"};
    QTest::newRow("no end byte ever")
        << big << "F0 01 02 03" << QStringList{} << QStringList{"Stalled 4"};
    // Only F0 01 02 count. The trailing real-time bytes neither add to the length nor finish the
    // message.
    QTest::newRow("no end byte, clock bytes after")
        << big << "F0 01 02 F8 F8 FE" << QStringList{} << QStringList{"Stalled 3"};
    // The limit is inclusive and covers both F0 and F7: two framing bytes and four data bytes make
    // 6.
    QTest::newRow("exactly the largest")
        << 6 << "F0 01 02 03 04 F7" << QStringList{"F0 01 02 03 04 F7"} << QStringList{};
    // Seven bytes against a limit of 6. The end byte is counted in the drop, and the assembler has
    // to be ready for the next message straight after it.
    QTest::newRow("one byte over the largest, then one that fits")
        << 6 << "F0 01 02 03 04 05 F7 F0 01 F7" << QStringList{"F0 01 F7"}
        << QStringList{"TooLong 7"};
    // Six bytes have come and the limit is 6, so the message is not yet too long when 90 arrives;
    // the reason is therefore Interrupted. The note cut short at the end causes no drop.
    QTest::newRow("as long as the largest, then a status byte")
        << 6 << "F0 01 02 03 04 05 90 40" << QStringList{} << QStringList{"Interrupted 6"};
    // F0 and seven data bytes make 8. Having passed the limit decides the reason, even though a
    // status byte ends the message, and that status byte is not counted.
    QTest::newRow("too long, then a status byte")
        << 6 << "F0 01 02 03 04 05 06 07 90 40 7F" << QStringList{} << QStringList{"TooLong 8"};
    QTest::newRow("too long, then a start byte")
        << 6 << "F0 01 02 03 04 05 06 07 08 F0 01 F7" << QStringList{"F0 01 F7"}
        << QStringList{"TooLong 9"};
    // The silence at the end closes this message, yet the reason stays TooLong because the limit
    // was passed before.
    QTest::newRow("too long, never ended")
        << 6 << "F0 01 02 03 04 05 06" << QStringList{} << QStringList{"TooLong 7"};
    // Without F8 and FE the message is F0 01 02 03 F7, five bytes against a limit of 4.
    QTest::newRow("too long, its real-time bytes not counted")
        << 4 << "F0 01 F8 02 03 FE F7" << QStringList{} << QStringList{"TooLong 5"};
    // The shortest message, F0 F7, already has two bytes, so a limit of 1 refuses every message
    // and still reports each one by itself.
    QTest::newRow("nothing fits") << 1 << "F0 F7 F0 01 F7" << QStringList{}
                                  << QStringList{"TooLong 2", "TooLong 3"};
    // In order: 05 is stray; F0 01 F7 is complete; F0 to F7 with seven data bytes makes 9 against
    // a limit of 8; B0 interrupts F0 02; F0 03 F7 is complete; the extra F7 passes silently; 06 is
    // stray; F0 04 stalls.
    QTest::newRow("everything at once")
        << 8 << "05 F0 01 F8 F7 90 40 F0 01 02 03 04 05 06 07 F7 F0 02 B0 F0 03 F7 F7 06 F0 04"
        << QStringList{"F0 01 F7", "F0 03 F7"}
        << QStringList{"StrayData 1", "TooLong 9", "Interrupted 2", "StrayData 1", "Stalled 2"};
}

// Whatever the slices, the same messages and drops: at every split into two, and in slices of
// every size from one byte to the whole.
void TestSysExAssembler::streams()
{
    QFETCH(int, largest);
    QFETCH(QString, stream);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, drops);
    const Bytes bytes = fromHex(stream);

    std::vector<std::vector<std::size_t>> splits;
    // Both ends are included, so a stream of n bytes gives n + 1 splits, two of them with an empty
    // slice.
    for (std::size_t at = 0; at <= bytes.size(); ++at)
        splits.push_back({at, bytes.size() - at});
    for (std::size_t size = 1; size <= bytes.size(); ++size) {
        // Full slices first, then the remainder: 7 bytes in slices of 3 give 3, 3 and 1.
        std::vector<std::size_t> slices(bytes.size() / size, size);
        if (bytes.size() % size)
            slices.push_back(bytes.size() % size);
        splits.push_back(slices);
    }
    for (const auto& slices : splits) {
        const Result result = assemble(bytes, slices, std::size_t(largest));
        // Names only the first slice, so a split in two after 3 bytes and a run of slices of 3
        // read the same in a failure message.
        const QByteArray where = "slices of " + QByteArray::number(qulonglong(slices.front()));
        QVERIFY2(result.messages == messages, where);
        QVERIFY2(result.drops == drops, where);
        QVERIFY2(result.pendingWithinLargest, where);
    }
}

void TestSysExAssembler::timeline_data()
{
    // Steps: "T: BYTES" feeds at T ms, "T expire" expires at T (stall time 1000 ms), "reset".
    // Drops: reason, bytes and, for a stall, how long no byte had come.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("drops");

    // Silence is 999 ms at 1099 and 1000 ms at 1100, so the limit itself counts as a stall. The
    // call at 5000 must not report the message again.
    QTest::newRow("stalls at the stall time, not before")
        << QStringList{"100: F0 01", "1099 expire", "1100 expire", "5000 expire"}
        << QStringList{"Stalled 2 1000"};
    // The byte at 900 restarts the wait: 1800 is 900 ms later, too soon, and 2400 is 1500 ms
    // later. The reported silence is the measured one, not the stall time.
    QTest::newRow("each byte of the message waits anew")
        << QStringList{"100: F0 01", "900: 02", "1800 expire", "2400 expire"}
        << QStringList{"Stalled 3 1500"};
    // FE at 600 and F8 at 1000 do not restart the wait, which still runs from 100.
    QTest::newRow("real-time bytes keep no message alive")
        << QStringList{"100: F0 01", "600: FE", "1000: F8", "1100 expire"}
        << QStringList{"Stalled 2 1000"};
    QTest::newRow("a finished message does not stall")
        << QStringList{"100: F0 01", "200: F7", "9000 expire"} << QStringList{};
    // After the stall 02 03 belong to nothing. The F7 closes that run, so the drop appears without
    // another expire, and the next message is unaffected.
    QTest::newRow("the rest of a stalled message is stray")
        << QStringList{"100: F0 01", "1200 expire", "1300: 02 03 F7", "1400: F0 F7"}
        << QStringList{"Stalled 2 1100", "StrayData 2"};
    // 10 minus 5000 would wrap to a huge number in unsigned arithmetic and look like an endless
    // silence; the expected result is no stall until 6000.
    QTest::newRow("a clock that goes back stalls nothing")
        << QStringList{"5000: F0 01", "10 expire", "6000 expire"} << QStringList{"Stalled 2 1000"};
    // Data outside a message waits for the same silence as a message but is reported as StrayData,
    // which carries no silence in this test's text.
    QTest::newRow("a stray run said when it stalls")
        << QStringList{"100: 01 02", "600 expire", "1100 expire"} << QStringList{"StrayData 2"};
    QTest::newRow("reset mid-message, then its rest stray")
        << QStringList{"100: F0 01 02", "reset", "110: 03 F7"}
        << QStringList{"Reset 3", "StrayData 1"};
    QTest::newRow("reset when nothing is under way")
        << QStringList{"100: F0 01 F7", "reset", "110: F0 02 F7"} << QStringList{};
    QTest::newRow("reset ends a stray run")
        << QStringList{"100: 05 06", "reset"} << QStringList{"StrayData 2"};
    // Without the reset 41 7F would be a second note under the status 90. After it the two bytes
    // are stray, and the expire brings the report since no other byte follows.
    QTest::newRow("reset after a note: its running status gone")
        << QStringList{"100: 90 40 7F", "reset", "110: 41 7F", "2000 expire"}
        << QStringList{"StrayData 2"};
}

// Plays the steps of one row on a single assembler, so state carries over from step to step, and
// gathers the drops in the order they came.
void TestSysExAssembler::timeline()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, drops);
    SysExAssembler assembler(64);
    QStringList got;
    for (const QString& step : steps) {
        SysExAssembler::Output out;
        if (step == QLatin1String("reset")) {
            assembler.reset(out);
        } else if (step.endsWith(QLatin1String(" expire"))) {
            assembler.expire(step.section(QLatin1Char(' '), 0, 0).toULongLong(), StallMs, out);
        } else {
            // Everything after the first colon is hex and everything before it is the time, so
            // "900: 02" feeds one byte at 900.
            const Bytes bytes = fromHex(step.section(QLatin1Char(':'), 1));
            assembler.feed(bytes.data(), bytes.size(),
                           step.section(QLatin1Char(':'), 0, 0).toULongLong(), out);
        }
        for (const auto& drop : out.drops) {
            QString text = reasonName(drop.reason) + QLatin1Char(' ') + QString::number(drop.bytes);
            if (drop.reason == SysExAssembler::Drop::Stalled)
                text += QLatin1Char(' ') + QString::number(drop.silentMs);
            got << text;
        }
    }
    QCOMPARE(got, drops);
    // Every row has to end with nothing under way, whether by an end byte, a stall or a reset.
    QVERIFY(!assembler.inMessage());
    QCOMPARE(assembler.pendingBytes(), std::size_t(0));
}

// A dump of 5,000 bytes as JACK delivers it: events of any size, clock bytes among them, notes
// before and after it.
void TestSysExAssembler::dumpInJackSizedEvents()
{
    Bytes dump{0xF0, 0x43, 0x10, 0x3E};
    // Filling stops at 4999 so that the end byte makes 5000. The mask keeps each filler byte below
    // 0x80, since a status byte here would cut the dump short.
    while (dump.size() < 4999)
        dump.push_back(std::uint8_t((dump.size() * 13) & 0x7F));
    dump.push_back(0xF7);

    for (unsigned seed = 1; seed <= 20; ++seed) {
        // The standard fixes the numbers mt19937 yields for a seed, and they are used directly, so
        // a failing seed can be repeated.
        std::mt19937 random(seed);
        Bytes stream{0x90, 0x40, 0x7F};
        for (std::uint8_t byte : dump) {
            // Puts a clock byte before about one byte in 97, possibly just before the F0 or the F7
            // too.
            if (random() % 97 == 0)
                stream.push_back(0xF8);
            stream.push_back(byte);
        }
        stream.insert(stream.end(), {0x80, 0x40, 0x00, 0xFE});

        SysExAssembler assembler(4096 * 4);
        SysExAssembler::Output out;
        std::uint64_t now = 0;
        for (std::size_t at = 0; at < stream.size();) {
            // Between 1 and 600 bytes, cut to what is left, so the loop always advances and ends
            // exactly at the stream's end.
            const std::size_t size = std::min<std::size_t>(random() % 600 + 1, stream.size() - at);
            assembler.feed(stream.data() + at, size, now += 5, out);
            at += size;
        }
        // Nothing should be pending here; a stray byte or unfinished message left over would
        // surface as a drop.
        assembler.expire(now + StallMs, StallMs, out);
        QCOMPARE(out.messages.size(), std::size_t(1));
        QVERIFY(out.messages.front() == dump);
        QCOMPARE(out.drops.size(), std::size_t(0));
    }
}

void TestSysExAssembler::overlongGrowsNoFurther()
{
    SysExAssembler assembler(1024);
    SysExAssembler::Output out;
    const Bytes start{0xF0};
    assembler.feed(start.data(), 1, 0, out);
    const Bytes data(1000, 0x55);
    for (int n = 0; n < 100; ++n) {
        assembler.feed(data.data(), data.size(), 0, out);
        // The first round holds 1 + 1000 bytes, within 1024; the second would pass it, and from
        // then on the held bytes must stay bounded while counting goes on.
        QVERIFY(assembler.pendingBytes() <= 1024);
        // An overlong message is still under way until something ends it; otherwise its remaining
        // data would be taken for stray bytes.
        QVERIFY(assembler.inMessage());
    }
    const Bytes end{0xF7};
    assembler.feed(end.data(), 1, 0, out);
    QCOMPARE(out.messages.size(), std::size_t(0));
    QCOMPARE(out.drops.size(), std::size_t(1));
    QCOMPARE(out.drops.front().reason, SysExAssembler::Drop::TooLong);
    // F0, 100 times 1000 data bytes and F7: 1 + 100000 + 1.
    QCOMPARE(out.drops.front().bytes, std::size_t(100002));
    QCOMPARE(out.drops.front().largest, std::size_t(1024));
    QVERIFY(!assembler.inMessage());
}

void TestSysExAssembler::describe_data()
{
    using Drop = SysExAssembler::Drop;
    // The reason travels as an int and is cast back in describe(), so the enum need not be known
    // to Qt's meta-type system.
    QTest::addColumn<int>("reason");
    QTest::addColumn<qulonglong>("bytes");
    QTest::addColumn<qulonglong>("silentMs");
    QTest::addColumn<qulonglong>("largest");
    QTest::addColumn<QString>("text");

    QTest::newRow("stalled") << int(Drop::Stalled) << 12ull << 2000ull << 0ull
                             << "a System Exclusive message without its end byte (12 bytes) "
                                "dropped: no byte came for 2000 ms";
    QTest::newRow("too long") << int(Drop::TooLong) << 1048600ull << 0ull << 1048576ull
                              << "a System Exclusive message longer than 1048576 bytes "
                                 "(1048600 bytes) dropped";
    QTest::newRow("interrupted") << int(Drop::Interrupted) << 40ull << 0ull << 0ull
                                 << "an unfinished System Exclusive message (40 bytes) dropped: "
                                    "a status byte came before its end";
    // A count of one must read "1 byte", not "1 bytes"; the stray data rows check the same for
    // "data byte".
    QTest::newRow("a start byte alone") << int(Drop::Interrupted) << 1ull << 0ull << 0ull
                                        << "an unfinished System Exclusive message (1 byte) "
                                           "dropped: a status byte came before its end";
    QTest::newRow("reset") << int(Drop::Reset) << 300ull << 0ull << 0ull
                           << "an unfinished System Exclusive message (300 bytes) dropped: its "
                              "port was closed or reset";
    QTest::newRow("stray data") << int(Drop::StrayData) << 3ull << 0ull << 0ull
                                << "3 data bytes outside any message dropped";
    QTest::newRow("one stray byte") << int(Drop::StrayData) << 1ull << 0ull << 0ull
                                    << "1 data byte outside any message dropped";
}

void TestSysExAssembler::describe()
{
    QFETCH(int, reason);
    QFETCH(qulonglong, bytes);
    QFETCH(qulonglong, silentMs);
    QFETCH(qulonglong, largest);
    QFETCH(QString, text);
    // The values follow the order of Drop's fields: reason, bytes, silence, limit. Braces refuse
    // narrowing, hence the explicit casts to size_t.
    SysExAssembler::Drop drop{SysExAssembler::Drop::Reason(reason), std::size_t(bytes), silentMs,
                              std::size_t(largest)};
    QCOMPARE(QString::fromStdString(SysExAssembler::describe(drop)), text);
}

// Supplies a main() without a GUI. The moc output has to be included below because the Q_OBJECT
// class is defined in this source file.
QTEST_GUILESS_MAIN(TestSysExAssembler)
#include "tst_sysexassembler.moc"
