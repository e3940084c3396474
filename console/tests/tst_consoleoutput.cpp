#include "console/CConsoleMessageDecoder.h"
#include "console/CConsoleOutput.h"
#include "console/CEmulatedConsole.h"

#include <QtTest>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes hex(const char* text)
{
    const QByteArray raw = QByteArray::fromHex(QByteArray(text));
    return Bytes(raw.begin(), raw.end());
}

QByteArray toHex(const Bytes& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()))
        .toHex(' ');
}

// The MIDI wire: 3,125 bytes a second.
constexpr std::int64_t kBytesPerSecond = 3125;

const char* const kFaderRequest = "F0 43 30 3E 7F 01 1C 00 05 F7";
const char* const kFaderAnswer = "F0 43 10 3E 7F 01 1C 00 05 00 00 00 00 F7"; // power-on 0
const char* const kSceneRequest = "F0 43 20 7E 4C 4D 20 20 38 43 39 33 6D 00 04 F7";
const char* const kSceneDump = "F0 43 00 7E 00 0D 4C 4D 20 20 38 43 39 33 6D 00 04 00 00 4F F7";

} // namespace

// The console's output: pacing at MIDI wire speed and the faults it injects.
class tst_ConsoleOutput : public QObject
{
    Q_OBJECT

private slots:
    void releasesAtWireSpeed_data();
    void releasesAtWireSpeed();
    void releasesMessageWhenLastByteLeft_data();
    void releasesMessageWhenLastByteLeft();
    void timedSinkGetsMessagesAheadWithTheirMoment_data();
    void timedSinkGetsMessagesAheadWithTheirMoment();
    void answersHandedAheadStayQueuedUntilTheirMoment();
    void pacesConsoleAnswers();
    void timeCodeIsNoOwnClock();
    void unpacedIsImmediate();
    void dropsMessages_data();
    void dropsMessages();
    void delaysMessages();
    void corruptsOneByte_data();
    void corruptsOneByte();
    void truncatesMessage_data();
    void truncatesMessage();
    void dumpFaultsHitOnlyDumps_data();
    void dumpFaultsHitOnlyDumps();
    void periodicMessagesPassFaults();
    void faultsOff();
};

void tst_ConsoleOutput::releasesAtWireSpeed_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("until");
    QTest::newRow("every millisecond") << 1 << 2000;
    QTest::newRow("every 7 ms") << 7 << 3000;
    QTest::newRow("every 100 ms") << 100 << 4000;
    QTest::newRow("every second") << 1000 << 4000;
}

void tst_ConsoleOutput::releasesAtWireSpeed()
{
    QFETCH(int, step);
    QFETCH(int, until);
    CConsoleOutput output;
    output.setPaced(true);
    std::uint64_t released = 0;
    output.setSink([&](const Bytes& m) { released += m.size(); });
    // 1,000 messages of 14 bytes, all sent at time 0: 4.48 s of wire time.
    const Bytes message = hex(kFaderAnswer);
    for (int k = 0; k < 1000; ++k)
        output.send(message, 0);
    QCOMPARE(released, std::uint64_t(0));
    for (std::int64_t now = step; now <= until; now += step) {
        output.tick(now);
        const std::int64_t carried = kBytesPerSecond * now / 1000;
        // Whole messages only: what has left is all the wire carried, short of at most one
        // message still on its way.
        QVERIFY2(std::int64_t(released) <= carried, qPrintable(QString::number(now)));
        QVERIFY2(std::int64_t(released) > carried - 14, qPrintable(QString::number(now)));
    }
    QCOMPARE(output.bytesReleased(), released);
    QCOMPARE(output.queuedBytes(), std::size_t(14000 - released));
}

void tst_ConsoleOutput::releasesMessageWhenLastByteLeft_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("firstTick"); // the first whole millisecond by which it has left
    QTest::newRow("7 bytes: 2.24 ms") << 7 << 3;
    QTest::newRow("14 bytes: 4.48 ms") << 14 << 5;
    QTest::newRow("3125 bytes: 1 s") << 3125 << 1000;
    QTest::newRow("3639 bytes: 1164.48 ms") << 3639 << 1165;
}

void tst_ConsoleOutput::releasesMessageWhenLastByteLeft()
{
    QFETCH(int, size);
    QFETCH(int, firstTick);
    CConsoleOutput output;
    output.setPaced(true);
    int count = 0;
    output.setSink([&](const Bytes&) { ++count; });
    Bytes message(std::size_t(size), 0x00);
    message.front() = 0xF0;
    message.back() = 0xF7;
    output.send(message, 10);
    output.tick(10 + firstTick - 1);
    QCOMPARE(count, 0);
    output.tick(10 + firstTick);
    QCOMPARE(count, 1);
}

void tst_ConsoleOutput::answersHandedAheadStayQueuedUntilTheirMoment()
{
    // A wait for the console's answers to leave must not end while an answer handed to the timed
    // sink ahead of its moment is still on its way along the wire.
    CConsoleOutput output;
    output.setPaced(true);
    output.setTimedSink([](const Bytes&, std::int64_t) {}, 20 * 1000);
    output.send(hex(kFaderAnswer), 10);     // on the wire until 14.48 ms
    output.send(hex("F0 43 10 3E 7F F7"), 10, false, true); // on the console's own clock
    output.tick(10);
    QCOMPARE(output.queuedMessages(), std::size_t(0));
    QCOMPARE(output.queuedAnswerBytes(), std::size_t(14));
    // Nothing of the console's own clock is queued: its message has gone.
    QCOMPARE(output.queuedBytes(), output.queuedAnswerBytes());
    output.tick(14);
    QCOMPARE(output.queuedAnswerBytes(), std::size_t(14));
    output.tick(15);
    QCOMPARE(output.queuedAnswerBytes(), std::size_t(0));
}

void tst_ConsoleOutput::timedSinkGetsMessagesAheadWithTheirMoment_data()
{
    QTest::addColumn<bool>("paced");
    QTest::addColumn<int>("leadMs");
    QTest::addColumn<int>("firstTick"); // the first millisecond the sink has the second message
    QTest::addColumn<qint64>("dueUs");  // the moment it is told, from the send
    // Two 14-byte messages sent at once: the second has left the wire 8.96 ms on.
    QTest::newRow("paced, no lead: once it has left") << true << 0 << 9 << qint64(8960);
    QTest::newRow("paced, 5 ms ahead") << true << 5 << 4 << qint64(8960);
    QTest::newRow("paced, ahead by more than the wire takes") << true << 20 << 0 << qint64(8960);
    QTest::newRow("unpaced: at once, due at once") << false << 5 << 0 << qint64(0);
}

void tst_ConsoleOutput::timedSinkGetsMessagesAheadWithTheirMoment()
{
    QFETCH(bool, paced);
    QFETCH(int, leadMs);
    QFETCH(int, firstTick);
    QFETCH(qint64, dueUs);
    CConsoleOutput output;
    output.setPaced(paced);
    int plain = 0;
    output.setSink([&](const Bytes&) { ++plain; });
    std::vector<std::pair<Bytes, std::int64_t>> got;
    output.setTimedSink([&](const Bytes& m, std::int64_t due) { got.emplace_back(m, due); },
                        std::int64_t(leadMs) * 1000);
    const std::int64_t startMs = 10;
    output.send(hex(kFaderAnswer), startMs);
    output.send(hex(kFaderAnswer), startMs);
    if (firstTick > 0) {
        output.tick(startMs + firstTick - 1);
        QCOMPARE(got.size(), std::size_t(1));
    }
    output.tick(startMs + firstTick);
    QCOMPARE(got.size(), std::size_t(2));
    QCOMPARE(got[1].first, hex(kFaderAnswer));
    QCOMPARE(got[1].second, startMs * 1000 + dueUs);
    QCOMPARE(plain, 0);
    // Without it, the plain sink again, and the wire as before.
    output.setTimedSink(nullptr, 0);
    output.send(hex(kFaderAnswer), startMs + 100);
    output.tick(startMs + 100 + (paced ? 5 : 0));
    QCOMPARE(plain, 1);
}

void tst_ConsoleOutput::pacesConsoleAnswers()
{
    CEmulatedConsole console;
    console.setPaced(true);
    std::vector<Bytes> out;
    console.setSink([&](const Bytes& m) { out.push_back(m); });
    console.tick(0); // the online answer, 7 bytes, leaves by 2.24 ms
    for (int k = 0; k < 100; ++k)
        QVERIFY(console.receiveMessage(hex(kFaderRequest)));
    QVERIFY(out.empty());
    QCOMPARE(console.queuedOutputBytes(), std::size_t(7 + 100 * 14));
    // The online answer goes on the console's own clock; the answers are what was asked for.
    QCOMPARE(console.queuedAnswerBytes(), std::size_t(100 * 14));
    console.tick(3);
    QCOMPARE(out.size(), std::size_t(1));
    // 7 + 14 k bytes have left by (7 + 14 k) x 0.32 ms.
    console.tick(100);
    // 100 ms carry 312.5 bytes: the online answer and 21 answers (301 bytes) are whole.
    QCOMPARE(console.outputBytesReleased(), std::uint64_t(7 + 14 * 21));
    console.tick(1000);
    QCOMPARE(out.size(), std::size_t(101));
    QCOMPARE(toHex(out.back()), toHex(hex(kFaderAnswer)));
}

void tst_ConsoleOutput::timeCodeIsNoOwnClock()
{
    // Time code is sent unasked but only while the editor keeps the stream on; a wait for the
    // console's output to leave waits for it, unlike the meter levels and the online answer.
    CEmulatedConsole console;
    console.setPaced(true);
    console.setSink([](const Bytes&) {});
    console.tick(0);
    console.tick(1000);
    QVERIFY(console.receiveMessage(hex("F0 43 30 3E 1A 22 00 F7")));
    console.tick(2000);
    QCOMPARE(console.queuedOutputBytes(), std::size_t(0));
    QVERIFY(console.sendTimeCode({0, 1, 2, 3, 4}));
    QCOMPARE(console.queuedAnswerBytes(), std::size_t(12));
    console.tick(2100);
    QCOMPARE(console.queuedAnswerBytes(), std::size_t(0));
}

void tst_ConsoleOutput::unpacedIsImmediate()
{
    CEmulatedConsole console;
    std::vector<Bytes> out;
    console.setSink([&](const Bytes& m) { out.push_back(m); });
    QVERIFY(console.receiveMessage(hex(kFaderRequest)));
    QCOMPARE(out.size(), std::size_t(1));
    QCOMPARE(console.queuedOutputBytes(), std::size_t(0));
}

void tst_ConsoleOutput::dropsMessages_data()
{
    QTest::addColumn<int>("drop");
    QTest::addColumn<int>("arrive");
    QTest::newRow("none") << 0 << 3;
    QTest::newRow("one") << 1 << 2;
    QTest::newRow("two") << 2 << 1;
    QTest::newRow("more than sent") << 5 << 0;
}

void tst_ConsoleOutput::dropsMessages()
{
    QFETCH(int, drop);
    QFETCH(int, arrive);
    CEmulatedConsole console;
    std::vector<Bytes> out;
    console.setSink([&](const Bytes& m) { out.push_back(m); });
    console.dropNext(unsigned(drop));
    for (int k = 0; k < 3; ++k)
        QVERIFY(console.receiveMessage(hex(kFaderRequest)));
    QCOMPARE(int(out.size()), arrive);
    for (const Bytes& m : out)
        QCOMPARE(toHex(m), toHex(hex(kFaderAnswer)));
    // Drops left over apply to the messages after them, then everything passes again.
    out.clear();
    for (int k = 0; k < 3; ++k)
        QVERIFY(console.receiveMessage(hex(kFaderRequest)));
    QCOMPARE(int(out.size()), 3 - std::max(0, drop - 3));
}

void tst_ConsoleOutput::delaysMessages()
{
    CEmulatedConsole console;
    std::vector<Bytes> out;
    console.setSink([&](const Bytes& m) { out.push_back(m); });
    console.tick(1000);
    QCOMPARE(out.size(), std::size_t(1)); // the online answer
    out.clear();
    console.delayNext(1, 300);
    QVERIFY(console.receiveMessage(hex(kFaderRequest)));
    QVERIFY(console.receiveMessage(hex(kSceneRequest)));
    QVERIFY(out.empty()); // the second waits behind the first
    console.tick(1299);
    QVERIFY(out.empty());
    console.tick(1300);
    QCOMPARE(out.size(), std::size_t(2));
    QCOMPARE(toHex(out[0]), toHex(hex(kFaderAnswer)));
    QCOMPARE(toHex(out[1]), toHex(hex(kSceneDump)));
    // Only the next message was delayed.
    out.clear();
    QVERIFY(console.receiveMessage(hex(kFaderRequest)));
    QCOMPARE(out.size(), std::size_t(1));
}

void tst_ConsoleOutput::corruptsOneByte_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("expected");
    // Default: the byte before F7, here the checksum.
    QTest::newRow("checksum") << -1
                              << toHex(hex("F0 43 00 7E 00 0D 4C 4D 20 20 38 43 39 33 6D 00 04 "
                                           "00 00 4E F7"));
    QTest::newRow("device byte") << 2
                                 << toHex(hex("F0 43 01 7E 00 0D 4C 4D 20 20 38 43 39 33 6D 00 "
                                              "04 00 00 4F F7"));
    QTest::newRow("number") << 16
                            << toHex(hex("F0 43 00 7E 00 0D 4C 4D 20 20 38 43 39 33 6D 00 05 "
                                         "00 00 4F F7"));
}

void tst_ConsoleOutput::corruptsOneByte()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, expected);
    CEmulatedConsole console;
    std::vector<Bytes> out;
    console.setSink([&](const Bytes& m) { out.push_back(m); });
    console.corruptNext(offset < 0 ? std::size_t(-1) : std::size_t(offset));
    QVERIFY(console.receiveMessage(hex(kSceneRequest)));
    QVERIFY(console.receiveMessage(hex(kSceneRequest)));
    QCOMPARE(out.size(), std::size_t(2));
    QCOMPARE(toHex(out[0]), expected);
    // A receiver catches the corrupted dump: by its checksum, or, for the device byte, because
    // it is addressed to another device. The next dump is whole.
    ConsoleMessage m;
    if (offset == 2) {
        QVERIFY(CConsoleMessageDecoder::decode(out[0].data(), out[0].size(), m));
        QCOMPARE(m.device, std::uint8_t(1));
    } else {
        QVERIFY(!CConsoleMessageDecoder::decode(out[0].data(), out[0].size(), m));
    }
    QCOMPARE(toHex(out[1]), toHex(hex(kSceneDump)));
}

void tst_ConsoleOutput::truncatesMessage_data()
{
    QTest::addColumn<int>("keep");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("five bytes") << 5 << toHex(hex("F0 43 10 3E 7F"));
    QTest::newRow("without F7") << 13 << toHex(hex("F0 43 10 3E 7F 01 1C 00 05 00 00 00 00"));
    QTest::newRow("longer than the message") << 20 << toHex(hex(kFaderAnswer));
}

void tst_ConsoleOutput::truncatesMessage()
{
    QFETCH(int, keep);
    QFETCH(QByteArray, expected);
    CEmulatedConsole console;
    std::vector<Bytes> out;
    console.setSink([&](const Bytes& m) { out.push_back(m); });
    console.truncateNext(std::size_t(keep));
    QVERIFY(console.receiveMessage(hex(kFaderRequest)));
    QVERIFY(console.receiveMessage(hex(kFaderRequest)));
    QCOMPARE(out.size(), std::size_t(2));
    QCOMPARE(toHex(out[0]), expected);
    QCOMPARE(toHex(out[1]), toHex(hex(kFaderAnswer)));
}

void tst_ConsoleOutput::dumpFaultsHitOnlyDumps_data()
{
    QTest::addColumn<bool>("truncate");
    QTest::addColumn<int>("count");
    QTest::newRow("corrupt one") << false << 1;
    QTest::newRow("corrupt two") << false << 2;
    QTest::newRow("truncate one") << true << 1;
    QTest::newRow("truncate three") << true << 3;
}

void tst_ConsoleOutput::dumpFaultsHitOnlyDumps()
{
    QFETCH(bool, truncate);
    QFETCH(int, count);
    CEmulatedConsole console;
    std::vector<Bytes> out;
    console.setSink([&](const Bytes& m) { out.push_back(m); });
    if (truncate)
        console.truncateNextDumps(unsigned(count));
    else
        console.corruptNextDumps(unsigned(count));
    // Parameter answers between the dumps pass whole and use up nothing.
    for (int k = 0; k < count + 1; ++k) {
        QVERIFY(console.receiveMessage(hex(kFaderRequest)));
        QVERIFY(console.receiveMessage(hex(kSceneRequest)));
    }
    QCOMPARE(int(out.size()), 2 * (count + 1));
    const Bytes whole = hex(kSceneDump);
    for (int k = 0; k < count + 1; ++k) {
        QCOMPARE(toHex(out[std::size_t(2 * k)]), toHex(hex(kFaderAnswer)));
        const Bytes& dump = out[std::size_t(2 * k + 1)];
        if (k == count) {
            QCOMPARE(toHex(dump), toHex(whole));
            continue;
        }
        // Still one framed message, which a receiver refuses: by its checksum, or because its
        // size field promises bytes it does not carry.
        QCOMPARE(dump.front(), std::uint8_t(0xF0));
        QCOMPARE(dump.back(), std::uint8_t(0xF7));
        QCOMPARE(dump.size() < whole.size(), truncate);
        ConsoleMessage m;
        QVERIFY(!CConsoleMessageDecoder::decode(dump.data(), dump.size(), m));
    }
}

void tst_ConsoleOutput::periodicMessagesPassFaults()
{
    CEmulatedConsole console;
    std::vector<Bytes> out;
    console.setSink([&](const Bytes& m) { out.push_back(m); });
    console.dropNext(1);
    console.delayNext(1, 1000);
    // The online answer goes out on the console's clock, untouched by the faults armed for the
    // answers.
    console.tick(10);
    QCOMPARE(out.size(), std::size_t(1));
    QCOMPARE(toHex(out[0]), toHex(hex("F0 43 10 3E 1A 7F F7")));
    out.clear();
    QVERIFY(console.receiveMessage(hex(kFaderRequest))); // dropped
    QVERIFY(console.receiveMessage(hex(kFaderRequest))); // delayed
    QVERIFY(out.empty());
    console.tick(1010);
    QCOMPARE(out.size(), std::size_t(1));
}

void tst_ConsoleOutput::faultsOff()
{
    CEmulatedConsole console;
    std::vector<Bytes> out;
    console.setSink([&](const Bytes& m) { out.push_back(m); });
    console.dropNext(3);
    console.delayNext(2, 500);
    console.corruptNextDumps(2);
    console.truncateNextDumps(2);
    console.clearFaults();
    QVERIFY(console.receiveMessage(hex(kFaderRequest)));
    QVERIFY(console.receiveMessage(hex(kSceneRequest)));
    QCOMPARE(out.size(), std::size_t(2));
    QCOMPARE(toHex(out[0]), toHex(hex(kFaderAnswer)));
    QCOMPARE(toHex(out[1]), toHex(hex(kSceneDump)));
}

QTEST_GUILESS_MAIN(tst_ConsoleOutput)
#include "tst_consoleoutput.moc"
