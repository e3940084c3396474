/*
 * Drives an emulated mixing console through MIDI system exclusive messages written out as hex
 * text, then compares the answers byte by byte and reads the console's state back. Helpers turn
 * text into bytes, and a sink collects what the console sends, so that a test can inspect both
 * sides of an exchange. Time is simulated: the tests pass millisecond values to tick, and periodic
 * output such as online answers and meter levels depends on those values and not on a real clock.
 * Most tests build their own console, prepare it, attach or clear the sink, send the message under
 * test and check the result; the order matters, because output from the preparation would
 * otherwise be counted as an answer. Table-driven tests take their rows from the function of the
 * same name ending in _data.
 */
#include "ElementNumbers.h"
#include "console/CConsoleMessageDecoder.h"
#include "console/CConsoleMessageEncoder.h"
#include "console/CEmulatedConsole.h"
#include "console/SevenBitPacking.h"
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"
#include "memory/tests/SmallGateLibrary.h"
#include "model/NS_LookupUtility.h"

#include <QtTest>

#include <atomic>
#include <thread>

namespace {

using Bytes = std::vector<std::uint8_t>;

// QByteArray::fromHex skips characters that are not hex digits, which is why messages can be
// written with spaces between the bytes. A mistyped letter would be dropped in the same way and
// shift the digits after it, so it shows up as a wrong message and not as an error here.
Bytes hex(const QString& text)
{
    const QByteArray raw = QByteArray::fromHex(text.toLatin1());
    return Bytes(raw.begin(), raw.end());
}

QByteArray toHex(const Bytes& bytes)
{
    // The result is lower case with one space between bytes. Comparing this text instead of the
    // vectors makes a failing QCOMPARE print both messages in readable form.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()))
        .toHex(' ');
}

// The console's tag "LM  8C93".
const char* const kTag = "4C 4D 20 20 38 43 39 33";

// The tag sits between the fixed header and the fields after it. For example, head "F0 43 20 7E"
// and tail "6D 00 04 F7" give a request of 16 bytes: four of header, eight of tag, then category
// 6D, number 00 04 and the end byte F7.
QString withTag(const char* head, const char* tail)
{
    return QString("%1 %2 %3").arg(head, kTag, tail);
}

// Every answer the console sends, one entry per sink call.
struct Capture
{
    std::vector<Bytes> messages;
    void attach(CEmulatedConsole& console)
    {
        // The sink keeps a pointer to this Capture, so the object must stay where it is for as
        // long as the console may send. The message is copied into the list, so it remains
        // readable after the call that delivered it has returned.
        console.setSink([this](const Bytes& m) { messages.push_back(m); });
    }
    QStringList asHex() const
    {
        QStringList out;
        for (const Bytes& m : messages)
            out << QString::fromLatin1(toHex(m));
        return out;
    }
};

// Flattens the model into one list, in the order element, parameter index, channel. Two snapshots
// of the same console can be compared directly, and a change to a single value anywhere makes them
// differ. GetIndParam takes the channel before the index, the reverse of the console's own
// value().
std::vector<std::int32_t> modelSnapshot(CEmulatedConsole& console)
{
    std::vector<std::int32_t> values;
    CElement** elements = console.memory().GetElements();
    for (std::uint32_t e = 0; e < CMixerMemory::kNumElements; ++e)
        for (std::uint32_t i = 0; i < elements[e]->GetNumParams(); ++i)
            for (std::uint32_t c = 0; c < elements[e]->GetNumChannels(); ++c)
                values.push_back(elements[e]->GetIndParam(c, i));
    return values;
}

// A console whose EQ entry 41 holds input channel 3's EQ, and the bytes it dumps for it.
Bytes storedEqImage(CEmulatedConsole& console)
{
    console.memory().Library(4)->Store(0, 3, 41, CLibraryBase::kAllPlanes);
    // The bulk store counts entries from 1, while a bulk message carries the entry number less
    // one: entry 41 here is wire number 40, or 28 in hex. The tests below switch between the two
    // numberings, so check which one a call expects before changing a number.
    return console.bulkStore().contents('Q', 41);
}

// Sends expected text through the same two conversions as captured messages, so that letter case
// and spacing in a hand-written row cannot cause a mismatch.
QStringList normalised(const QStringList& rows)
{
    QStringList out;
    for (const QString& r : rows)
        out << QString::fromLatin1(toHex(hex(r)));
    return out;
}

} // namespace

// The emulated console against hand-written messages: what it stores and the exact bytes it
// answers.
class tst_EmulatedConsole : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests in the order they are declared. A slot whose name
    // ends in _data is not a test of its own: it runs first and fills the table, and the slot
    // without the suffix is then called once for each row.
    void answersMessages_data();
    void answersMessages();
    void indexTableRequestAnswersTable_data();
    void indexTableRequestAnswersTable();
    void storesIndexTable();
    void dumpsCollectionsWithVersionAndChecksum_data();
    void dumpsCollectionsWithVersionAndChecksum();
    void assemblesMultiBlockDumps_data();
    void assemblesMultiBlockDumps();
    void lostLastBlockDoesNotHoldBackTheNextTransfer();
    void appliesFunctions();
    void sendsOnlineAnswer();
    void sendsMeterLevels();
    void meterLevelsFollowFaderAndOn();
    void meterGroupsLapseUnlessAskedAgain();
    void meterLevelsWaitForAFreeCable();
    void effectGainReductionRestsAtTheTop();
    void sendsTimeCodeOnlyWhileAskedFor();
    void keepsToItsDeviceNumber();
    void splitsByteStream();
    void servesTwoThreads();
    void consoleSideChanges_data();
    void consoleSideChanges();
    void consoleSideChangeSendsPartners();
    void globalSoloFollowsTheConsolesOwn_data();
    void globalSoloFollowsTheConsolesOwn();
    void libraryCommandSendsWhatItChanged();
    void ignoresMalformed_data();
    void ignoresMalformed();
    void effectKeys_data();
    void effectKeys();
    void freezeRecordingRunsAndEnds();
    void refusesEffectEventOfNoUnit_data();
    void refusesEffectEventOfNoUnit();
};

// Each row gives messages to send first, the message under test, the exact answers expected to it,
// and one model value to check afterwards. Element numbers in the last columns are the model's
// global ones, counted from 0, so they differ from the byte in the message: wire element 1C is 28
// and addresses global element 27.
void tst_EmulatedConsole::answersMessages_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("element"); // -1: no state to check
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("value");

    // The value is sent as four groups of 7 bits, highest first: 03 74 is 3 * 128 + 116 = 500. In
    // the fourth byte of a message the high digit tells a change (1) from a request (3), and the
    // low digit is the device number, here 0.
    const QString fader500 = "F0 43 10 3E 7F 01 1C 00 05 00 00 03 74 F7";

    QTest::newRow("fader change") << QStringList() << fader500 << QStringList() << 27 << 0 << 5
                                  << 500;
    // The console's model holds a value beyond a parameter's range at the range's end.
    QTest::newRow("fader beyond its range")
        << QStringList() << "F0 43 10 3E 7F 01 1C 00 05 00 00 10 00 F7" << QStringList() << 27 << 0
        << 5 << 1023;
    // Negative values travel as 28-bit two's complement. For -100 the lowest group is 128 - 100 =
    // 28, or 1C, and the three groups above it are all ones, 7F.
    QTest::newRow("negative attenuator")
        << QStringList() << "F0 43 10 3E 7F 01 1D 00 00 7F 7F 7F 1C F7" << QStringList() << 28 << 0
        << 0 << -100;
    QTest::newRow("fader request") << QStringList{fader500} << "F0 43 30 3E 7F 01 1C 00 05 F7"
                                   << QStringList{fader500} << 27 << 0 << 5 << 500;
    // The 1A 04 form addresses a second range of elements whose first global number is 258. Wire
    // element 24 is 36, counted from 1, so the global number is 258 + 35 = 293. By the same sum,
    // 56 in the next row is 86 and leads to 343.
    QTest::newRow("sample rate request")
        << QStringList() << "F0 43 30 3E 1A 04 24 00 00 F7"
        << QStringList{"F0 43 10 3E 1A 04 24 00 00 00 00 00 01 F7"} << 293 << 0 << 0 << 1;
    QTest::newRow("automix info request: not playing")
        << QStringList() << "F0 43 30 3E 1A 04 56 00 00 F7"
        << QStringList{"F0 43 10 3E 1A 04 56 00 00 00 00 00 01 F7"} << 343 << 0 << 0 << 1;
    // The console's own rules mirror a stereo balance change into the other channel: 10 on
    // the left is -10 on the right, and the request answers both.
    QTest::newRow("all channels request")
        << QStringList{"F0 43 10 3E 7F 01 4E 00 00 00 00 00 0A F7"}
        << "F0 43 30 3E 7F 01 4E 00 7F F7"
        << QStringList{"F0 43 10 3E 7F 01 4E 00 7F 00 00 00 0A 7F 7F 7F 76 F7"} << 77 << 0 << 1
        << -10;
    // 7F in the index position asks for the whole run of indexes on one channel. The answer keeps
    // the 7F and lists the values in order: 500 for index 0 and 0 for index 1.
    QTest::newRow("all indexes request")
        << QStringList{fader500} << "F0 43 30 3E 7F 01 1C 7F 05 F7"
        << QStringList{"F0 43 10 3E 7F 01 1C 7F 05 00 00 03 74 00 00 00 00 F7"} << 27 << 0 << 5
        << 500;
    // With 7F in the channel position the message carries one value per channel, here 0 for
    // channel 0 and 1 for channel 1. The number of values has to match the element exactly;
    // ignoresMalformed sends the same element one value and three values and expects both to be
    // refused.
    QTest::newRow("block change all channels")
        << QStringList() << "F0 43 10 3E 7F 01 4B 00 7F 00 00 00 00 00 00 00 01 F7" << QStringList()
        << 74 << 0 << 1 << 1;
    // The first value, 01 00, is 128 for index 0 and the second is 10 for index 1. Checking index
    // 1 proves that the second value is not dropped or written over the first.
    QTest::newRow("block change all indexes")
        << QStringList() << "F0 43 10 3E 7F 01 1C 7F 06 00 00 01 00 00 00 00 0A F7" << QStringList()
        << 27 << 1 << 6 << 10;
    // The message is accepted, as the test demands of each row here, but 7F in both positions
    // leaves the model untouched. Acceptance therefore does not mean that something changed.
    QTest::newRow("all indexes and channels changes nothing")
        << QStringList() << "F0 43 10 3E 7F 01 4B 7F 7F 00 00 00 01 00 00 00 01 F7" << QStringList()
        << 74 << 0 << 1 << 0;
    // A pair message makes the two channels equal, as the editor did before sending it, and
    // answers nothing: the pair switches come as parameter changes of their own.
    const QString fader2at500 = "F0 43 10 3E 7F 01 1C 00 02 00 00 03 74 F7";
    // This fader sits on the higher channel of the pair. The rows that use it show that the
    // direction of the copy comes from the order of the channels in the message and not from which
    // number is lower.
    const QString fader3at500 = "F0 43 10 3E 7F 01 1C 00 03 00 00 03 74 F7";
    QTest::newRow("pair message copies the first channel onto the second")
        << QStringList{fader2at500} << "F0 43 10 3E 7F 11 00 00 02 00 03 F7" << QStringList() << 27
        << 0 << 3 << 500;
    QTest::newRow("pair message copies the second channel onto the first")
        << QStringList{fader3at500} << "F0 43 10 3E 7F 11 00 00 03 00 02 F7" << QStringList() << 27
        << 0 << 2 << 500;
    QTest::newRow("pair message keeps the channel it copies from")
        << QStringList{fader2at500} << "F0 43 10 3E 7F 11 00 00 02 00 03 F7" << QStringList() << 27
        << 0 << 2 << 500;
    QTest::newRow("pair message leaves the pair switch to its own change")
        << QStringList() << "F0 43 10 3E 7F 11 00 00 02 00 03 F7" << QStringList() << 23 << 0 << 3
        << 0;
    // The byte after 11 selects the action: 00 copies, 01 resets. Fader 3 is raised to 500
    // beforehand, so a final value of 0 can only come from the reset and not from the power-on
    // state.
    QTest::newRow("pair message resets both")
        << QStringList{fader3at500} << "F0 43 10 3E 7F 11 01 00 02 00 03 F7" << QStringList() << 27
        << 0 << 3 << 0;
    QTest::newRow("pair message reset pans the first channel left")
        << QStringList() << "F0 43 10 3E 7F 11 01 00 02 00 03 F7" << QStringList() << 26 << 0 << 2
        << -63;
    QTest::newRow("pair message reset pans the second channel right")
        << QStringList() << "F0 43 10 3E 7F 11 01 00 02 00 03 F7" << QStringList() << 26 << 0 << 3
        << 63;
    // Each channel of a pair is given as two bytes, a kind and a number. 01 04 and 01 05 name two
    // buses, so the copy lands in element 42 and not in the input fader element 27.
    QTest::newRow("bus pair message")
        << QStringList{"F0 43 10 3E 7F 01 2B 00 04 00 00 03 74 F7"}
        << "F0 43 10 3E 7F 11 00 01 04 01 05 F7" << QStringList() << 42 << 0 << 5 << 500;
    // An empty entry is answered with a dump that has no data. The length 00 0D is 13: eight tag
    // bytes, the category, two number bytes and two block bytes. Those 13 bytes add up to 561,
    // which is 49 modulo 128, so the checksum is 128 - 49 = 79, or 4F.
    QTest::newRow("bulk request of an empty scene")
        << QStringList() << withTag("F0 43 20 7E", "6D 00 04 F7")
        << QStringList{withTag("F0 43 00 7E 00 0D", "6D 00 04 00 00 4F F7")} << -1 << 0 << 0 << 0;
    QTest::newRow("bulk request of an empty EQ entry")
        << QStringList() << withTag("F0 43 20 7E", "51 00 28 F7")
        << QStringList{withTag("F0 43 00 7E 00 0D", "51 00 28 00 00 47 F7")} << -1 << 0 << 0 << 0;
    // A meter request only registers the group. The levels are sent from tick, which this test
    // does not call, so the answer list stays empty.
    QTest::newRow("meter request answers nothing")
        << QStringList() << "F0 43 30 3E 1A 21 01 02 10 00 10 F7" << QStringList() << -1 << 0 << 0
        << 0;
}

void tst_EmulatedConsole::answersMessages()
{
    QFETCH(QStringList, before);
    QFETCH(QString, message);
    QFETCH(QStringList, answers);
    QFETCH(int, element);
    QFETCH(int, index);
    QFETCH(int, channel);
    QFETCH(int, value);

    CEmulatedConsole console;
    Capture capture;
    capture.attach(console);
    for (const QString& b : before)
        QVERIFY(console.receiveMessage(hex(b)));
    // The preparing messages may bring answers of their own, as the fader request rows would with
    // other preparation. Clearing here leaves just the answers to the message under test.
    capture.messages.clear();
    QVERIFY(console.receiveMessage(hex(message)));
    QCOMPARE(capture.asHex(), normalised(answers));
    // Rows about bulk data or meters pass -1, as they have no single model value to look at.
    if (element >= 0)
        QCOMPARE(console.value(element, std::uint32_t(index), std::uint32_t(channel)), value);
}

void tst_EmulatedConsole::indexTableRequestAnswersTable_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("entries");
    QTest::newRow("scene memory") << 0 << 101;
    QTest::newRow("automix") << 11 << 17;
}

void tst_EmulatedConsole::indexTableRequestAnswersTable()
{
    QFETCH(int, table);
    QFETCH(int, entries);
    // The identity table, big-endian 16-bit numbers: every byte is below 0x80, so each group of
    // seven bytes is preceded by a zero top-bit byte.
    Bytes plain;
    for (int i = 0; i < entries; ++i) {
        plain.push_back(std::uint8_t(i >> 8));
        plain.push_back(std::uint8_t(i & 0xFF));
    }
    // The table's number is the last header byte. With 17 entries there are 34 plain bytes in five
    // groups, the last one short, so five top-bit bytes are added and the whole message is 7 + 34
    // + 5 + 1 = 47 bytes long.
    Bytes expected = {0xF0, 0x43, 0x10, 0x3E, 0x1A, 0x13, std::uint8_t(table)};
    for (std::size_t k = 0; k < plain.size(); ++k) {
        // The top-bit byte goes before its group, so it is inserted at positions 0, 7, 14 and so
        // on of the plain data. A trailing group of fewer than seven bytes gets one as well.
        if (k % 7 == 0)
            expected.push_back(0x00);
        expected.push_back(plain[k]);
    }
    expected.push_back(0xF7);

    CEmulatedConsole console;
    Capture capture;
    capture.attach(console);
    QVERIFY(console.receiveMessage(
        Bytes{0xF0, 0x43, 0x30, 0x3E, 0x1A, 0x13, std::uint8_t(table), 0xF7}));
    QCOMPARE(capture.messages.size(), std::size_t(1));
    QCOMPARE(toHex(capture.messages[0]), toHex(expected));
}

void tst_EmulatedConsole::storesIndexTable()
{
    CEmulatedConsole console;
    Capture capture;
    capture.attach(console);
    // Automix table of 17 entries, reversed: 16, 15, ..., 0.
    Bytes plain;
    // A reversed table differs from the identity table at power-on in all entries but the middle
    // one, so a table that was not stored cannot pass the comparison below.
    for (int i = 16; i >= 0; --i)
        plain.push_back(0), plain.push_back(std::uint8_t(i));
    Bytes message = {0xF0, 0x43, 0x10, 0x3E, 0x1A, 0x13, 0x0B};
    for (std::size_t k = 0; k < plain.size(); ++k) {
        if (k % 7 == 0)
            message.push_back(0x00);
        message.push_back(plain[k]);
    }
    message.push_back(0xF7);
    QVERIFY(console.receiveMessage(message));
    QVERIFY(console.indexTable(11) == plain);
    QVERIFY(capture.messages.empty());

    // Answered back as received.
    QVERIFY(console.receiveMessage(hex("F0 43 30 3E 1A 13 0B F7")));
    QCOMPARE(capture.messages.size(), std::size_t(1));
    QCOMPARE(toHex(capture.messages[0]), toHex(message));

    // A scene table of the automix table's length is not a scene table.
    message[6] = 0x00;
    // Byte 6 is the table number, so the same 17 entries now claim to be table 0, which holds 101.
    // After the refusal, byte 3, the low half of entry 1, must still be 1 from the identity table;
    // the refused message would have put 15 there.
    QVERIFY(!console.receiveMessage(message));
    QCOMPARE(console.indexTable(0)[3], std::uint8_t(1));
}

void tst_EmulatedConsole::dumpsCollectionsWithVersionAndChecksum_data()
{
    // The size is that of the unpacked image in bytes, and the version is the number stored in the
    // image right after its 16 leading spaces. A block holds at most 3072 image bytes, so 5494
    // bytes of control changes need two blocks, while the other collections fit into one.
    QTest::addColumn<QString>("request");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("blocks");
    QTest::newRow("setup") << withTag("F0 43 20 7E", "53 02 00 F7") << 2074 << 7 << 1;
    QTest::newRow("user define keys bank 3")
        << withTag("F0 43 20 7E", "56 00 03 F7") << 54 << 2 << 1;
    QTest::newRow("user assignable layer") << withTag("F0 43 20 7E", "55 00 00 F7") << 54 << 0 << 1;
    QTest::newRow("user define layer") << withTag("F0 43 20 7E", "4C 00 01 F7") << 1894 << 1 << 1;
    QTest::newRow("program changes") << withTag("F0 43 20 7E", "50 02 00 F7") << 150 << 0 << 1;
    QTest::newRow("control changes") << withTag("F0 43 20 7E", "43 02 00 F7") << 5494 << 2 << 2;
}

void tst_EmulatedConsole::dumpsCollectionsWithVersionAndChecksum()
{
    QFETCH(QString, request);
    QFETCH(int, size);
    QFETCH(int, version);
    QFETCH(int, blocks);
    CEmulatedConsole console;
    Capture capture;
    capture.attach(console);
    const Bytes req = hex(request);
    QVERIFY(console.receiveMessage(req));
    QCOMPARE(int(capture.messages.size()), blocks);

    Bytes image;
    for (int k = 0; k < blocks; ++k) {
        const Bytes& m = capture.messages[std::size_t(k)];
        // F0 43 00 7E shi slo, then tag, category and number as requested.
        QCOMPARE(toHex(Bytes(m.begin(), m.begin() + 4)), toHex(hex("F0 43 00 7E")));
        QCOMPARE(toHex(Bytes(m.begin() + 6, m.begin() + 17)),
                 toHex(Bytes(req.begin() + 4, req.begin() + 15)));
        // The length field is two 7-bit digits and counts from the tag up to the last data byte.
        // The eight bytes outside it are the four of header, the length itself, the checksum and
        // F7, which explains the counted + 8 in the next check.
        const std::size_t counted = std::size_t(m[4]) * 128 + m[5];
        QCOMPARE(m.size(), counted + 8);
        unsigned sum = 0;
        for (std::size_t i = 6; i < 6 + counted; ++i)
            sum += m[i];
        // The checksum is the 7-bit value that brings the sum of the counted bytes to a multiple
        // of 128. The final mask matters when the sum is already a multiple: the result is then 0
        // and not 128, which would not fit into a data byte.
        QCOMPARE(unsigned(m[6 + counted]), (0u - sum) & 0x7Fu);
        QCOMPARE(m.back(), std::uint8_t(0xF7));
        QCOMPARE(int(m[17]), blocks - 1); // last block first
        QCOMPARE(int(m[18]), k);
        Bytes part;
        // The packed data starts at byte 19, after the header, length, tag, category, number and
        // block fields. Of the counted bytes, 13 belong to the tag and those fields, so the rest
        // is what has to be unpacked. Each block is unpacked by itself, because its groups of
        // seven start afresh.
        QVERIFY(SevenBitPacking::unpack(m.data() + 19, counted - 13, part));
        QVERIFY(part.size() <= 3072);
        image.insert(image.end(), part.begin(), part.end());
    }
    QCOMPARE(int(image.size()), size);
    QCOMPARE(toHex(Bytes(image.begin(), image.begin() + 16)), toHex(Bytes(16, 0x20)));
    QCOMPARE(int(image[16]) * 256 + image[17], version);
    // The image checksum: the complement of the sum of the big-endian words before the last.
    unsigned words = 0;
    // The last word is the checksum itself and must be left out of the sum. For the 54-byte image
    // there are 27 words: the loop adds words 0 to 25, and word 26, at bytes 52 and 53, is the
    // stored value.
    for (int i = 0; i + 1 < size / 2; ++i)
        words += unsigned(image[std::size_t(2 * i)]) * 256 + image[std::size_t(2 * i + 1)];
    const unsigned stored =
        unsigned(image[std::size_t(size - 2)]) * 256 + image[std::size_t(size - 1)];
    QCOMPARE(stored, (~words) & 0xFFFFu);
}

void tst_EmulatedConsole::assemblesMultiBlockDumps_data()
{
    // Blocks have to arrive in sequence from 0. A gap or a late start loses the transfer, while a
    // second block 0 begins it again, so 0 0 1 2 still ends with a complete image and not with the
    // first part doubled.
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<bool>("stored");
    QTest::newRow("blocks 0 1 2") << QList<int>{0, 1, 2} << true;
    QTest::newRow("blocks 0 2") << QList<int>{0, 2} << false;
    QTest::newRow("blocks 1 2") << QList<int>{1, 2} << false;
    QTest::newRow("blocks 0 0 1 2 restart") << QList<int>{0, 0, 1, 2} << true;
}

void tst_EmulatedConsole::assemblesMultiBlockDumps()
{
    QFETCH(QList<int>, order);
    QFETCH(bool, stored);
    // A real EQ record cut into three blocks of EQ entry 42 (wire 41).
    CEmulatedConsole source;
    const Bytes image = storedEqImage(source);
    QVERIFY(image.size() > 3);
    // The division rounds down, and the third part runs to the end of the image, so it takes the
    // remainder of up to two bytes. The size check above ensures that no part is empty.
    const std::size_t third = image.size() / 3;
    const Bytes parts[3] = {
        Bytes(image.begin(), image.begin() + std::ptrdiff_t(third)),
        Bytes(image.begin() + std::ptrdiff_t(third), image.begin() + std::ptrdiff_t(2 * third)),
        Bytes(image.begin() + std::ptrdiff_t(2 * third), image.end()),
    };
    CEmulatedConsole console;
    // The return value is deliberately left unchecked, since some orders contain blocks the
    // console may refuse. What counts is whether entry 42 holds data at the end. The message
    // carries 41 because wire numbers are one less than entry numbers.
    for (const int b : order)
        console.receiveMessage(CConsoleMessageEncoder::bulkDump(
            0, CConsoleMessageEncoder::kBulkTag, 'Q', 41, std::uint16_t(b), 2, parts[b]));
    QCOMPARE(console.bulkStore().hasData('Q', 42), stored);
    if (stored)
        QCOMPARE(toHex(console.bulkStore().contents('Q', 42)), toHex(image));
}

void tst_EmulatedConsole::lostLastBlockDoesNotHoldBackTheNextTransfer()
{
    CEmulatedConsole source;
    const Bytes image = storedEqImage(source);
    const std::size_t half = image.size() / 2;
    // The cuts are uneven on purpose of the data they carry: ten bytes are one full group of seven
    // and a group of three, so a block does not have to end on a group boundary. The middle part
    // needs half the image to be at least ten bytes.
    const Bytes parts[3] = {
        Bytes(image.begin(), image.begin() + 10),
        Bytes(image.begin() + 10, image.begin() + std::ptrdiff_t(half)),
        Bytes(image.begin() + std::ptrdiff_t(half), image.end()),
    };
    const auto block = [&](std::uint16_t wire, int k) {
        return CConsoleMessageEncoder::bulkDump(0, CConsoleMessageEncoder::kBulkTag, 'Q', wire,
                                                std::uint16_t(k), 2, parts[k]);
    };
    CEmulatedConsole console;
    // EQ entry 42 (wire 41) loses its last block; entry 43 (wire 42) then comes whole.
    QVERIFY(console.receiveMessage(block(41, 0)));
    QVERIFY(console.receiveMessage(block(41, 1)));
    for (int k = 0; k < 3; ++k)
        QVERIFY(console.receiveMessage(block(42, k)));
    QVERIFY(!console.bulkStore().hasData('Q', 42));
    QCOMPARE(toHex(console.bulkStore().contents('Q', 43)), toHex(image));
}

void tst_EmulatedConsole::appliesFunctions()
{
    // Function messages number entries differently from bulk messages. For the EQ library 00 29 is
    // 41 and means entry 41, while a bulk message would say 28 for the same entry. Scenes are
    // still one lower here, so 00 04 is entry 5.
    CEmulatedConsole console;
    storedEqImage(console);
    QVERIFY(console.bulkStore().hasData('Q', 41));

    // Protect EQ entry 41 (module code 1): protection exists only for scenes and automix.
    QVERIFY(!console.receiveMessage(hex("F0 43 10 3E 7F 14 01 00 29 00 01 F7")));
    // Clear EQ entry 41: x is the EQ library's own number.
    QVERIFY(console.receiveMessage(hex("F0 43 10 3E 7F 10 61 00 29 F7")));
    QVERIFY(!console.bulkStore().hasData('Q', 41));

    // A protected scene cannot be cleared; unprotected it can. Scene wire 4 is entry 5.
    QCOMPARE(console.library("store scene 4").status, 0);
    QVERIFY(console.bulkStore().hasData('m', 5));
    QVERIFY(console.receiveMessage(hex("F0 43 10 3E 7F 14 00 00 04 00 01 F7")));
    QVERIFY(console.bulkStore().isProtected('m', 5));
    QVERIFY(!console.receiveMessage(hex("F0 43 10 3E 7F 10 60 00 04 F7")));
    QVERIFY(console.bulkStore().hasData('m', 5));
    QVERIFY(console.receiveMessage(hex("F0 43 10 3E 7F 14 00 00 04 00 00 F7")));
    QVERIFY(!console.bulkStore().isProtected('m', 5));
    QVERIFY(console.receiveMessage(hex("F0 43 10 3E 7F 10 60 00 04 F7")));
    QVERIFY(!console.bulkStore().hasData('m', 5));

    // Recalling an empty scene is refused; the initial scene (wire 0, entry 1) recalls.
    QVERIFY(!console.receiveMessage(hex("F0 43 10 3E 7F 10 00 00 04 02 00 F7")));
    QVERIFY(console.receiveMessage(hex("F0 43 10 3E 7F 10 00 00 00 02 00 F7")));
    // Module code 5 has no library behind it.
    QVERIFY(!console.receiveMessage(hex("F0 43 10 3E 7F 10 05 00 04 02 00 F7")));
    const std::vector<ConsoleMessage>& log = console.functionLog();
    // The log holds accepted functions alone. Five were accepted: clearing the EQ entry,
    // protecting the scene, unprotecting it, clearing it, and recalling scene 0. The four refused
    // messages left no trace, so the last record is still the recall, with operation 0 and entry
    // 0.
    QCOMPARE(log.size(), std::size_t(5));
    QCOMPARE(log.back().function, std::uint8_t(0x10));
    QCOMPARE(log.back().operation, std::uint8_t(0x00));
    QCOMPARE(log.back().entry, std::uint16_t(0));
}

void tst_EmulatedConsole::sendsOnlineAnswer()
{
    CEmulatedConsole console;
    std::vector<std::int64_t> sentAt;
    std::int64_t now = 0;
    // The sink runs inside tick and reads the loop's current time through the reference, which
    // dates each message without the console reporting a time. QCOMPARE inside the lambda returns
    // from the lambda alone, so the test records the failure but carries on ticking.
    console.setSink([&](const Bytes& m) {
        QCOMPARE(toHex(m), toHex(hex("F0 43 10 3E 1A 7F F7")));
        sentAt.push_back(now);
    });
    for (now = 0; now <= 60000; now += 250)
        console.tick(now);
    QVERIFY(!sentAt.empty());
    QCOMPARE(sentAt.front(), std::int64_t(0));
    QVERIFY(sentAt.size() >= 7);
    // The gap must stay below ten seconds for the whole minute, including the stretch after the
    // last message, which the check after this loop covers. Gaps that short need at least seven
    // messages to get from 0 to beyond 50 seconds, the number demanded above.
    for (std::size_t k = 1; k < sentAt.size(); ++k)
        QVERIFY(sentAt[k] - sentAt[k - 1] < 10000);
    QVERIFY(60000 - sentAt.back() < 10000);
}

void tst_EmulatedConsole::sendsTimeCodeOnlyWhileAskedFor()
{
    CEmulatedConsole console;
    Capture capture;
    capture.attach(console);
    // The first tick makes the console send its online answer. Getting that out of the way and
    // clearing the list leaves the capture to time code alone.
    console.tick(0);
    capture.messages.clear();
    QVERIFY(!console.sendTimeCode({0, 1, 2, 3, 4}));
    QVERIFY(capture.messages.empty());
    QVERIFY(console.receiveMessage(hex("F0 43 30 3E 1A 22 00 F7")));
    QVERIFY(console.timeCodeRunning());
    QVERIFY(console.sendTimeCode({0, 1, 2, 3, 4}));
    console.tick(1);
    QCOMPARE(capture.asHex(), normalised({"F0 43 10 3E 1A 22 00 01 02 03 04 F7"}));
    // 7F in place of 00 ends the request. The time code offered afterwards is refused and must not
    // be queued either, so one more tick still leaves a single captured message.
    QVERIFY(console.receiveMessage(hex("F0 43 30 3E 1A 22 7F F7")));
    QVERIFY(!console.sendTimeCode({0, 1, 2, 3, 5}));
    console.tick(2);
    QCOMPARE(capture.messages.size(), std::size_t(1));
}

void tst_EmulatedConsole::sendsMeterLevels()
{
    CEmulatedConsole console;
    Capture capture;
    capture.attach(console);
    console.tick(0);
    capture.messages.clear();
    // Kind 1, point 2, channels from 0x10, three meters.
    QVERIFY(console.receiveMessage(hex("F0 43 30 3E 1A 21 01 02 10 00 03 F7")));
    QVERIFY(console.metersRunning());
    // A level is sent as two 7-bit digits. 0x1234 is 4660, which is 36 * 128 + 52, so each meter
    // reads 24 34 in the reply. Using one fixed level for all meters makes the exact bytes
    // predictable.
    console.setMeterLevel(0x1234);
    console.tick(10);
    const QString levels = "F0 43 10 3E 1A 21 01 02 10 24 34 24 34 24 34 F7";
    QCOMPARE(capture.asHex(), normalised({levels}));
    // Rounds are 100 ms apart, counted from the one sent at 10. A tick at 109 is one millisecond
    // early and sends nothing; the tick at 110 sends the second round.
    console.tick(109);
    QCOMPARE(capture.messages.size(), std::size_t(1));
    console.tick(110);
    QCOMPARE(capture.asHex(), normalised({levels, levels}));
    // Stopped, no more levels.
    QVERIFY(console.receiveMessage(hex("F0 43 30 3E 1A 21 7F 00 00 00 00 F7")));
    QVERIFY(!console.metersRunning());
    console.tick(500);
    QCOMPARE(capture.messages.size(), std::size_t(2));
    // A group of no meters is no request.
    QVERIFY(!console.receiveMessage(hex("F0 43 30 3E 1A 21 01 02 10 00 00 F7")));
}

// More meters than the cable carries at 3,125 bytes a second: the rounds wait for the cable
// instead of piling up, so an answer still leaves within a round's time.
void tst_EmulatedConsole::meterLevelsWaitForAFreeCable()
{
    CEmulatedConsole console;
    // Pacing makes queued bytes leave at the speed of a MIDI cable instead of at once. Without it
    // the queue length checked below would not show whether rounds pile up.
    console.setPaced(true);
    Capture capture;
    capture.attach(console);
    console.tick(0);
    // 20 groups of 16 input meters: 42 bytes each, 840 a round, 269 ms of cable.
    for (int first = 0; first < 20; ++first)
        QVERIFY(console.receiveMessage(
            hex(QString("F0 43 30 3E 1A 21 00 00 %1 00 10 F7").arg(first, 2, 16, QChar('0')))));
    std::size_t mostQueued = 0;
    for (std::int64_t t = 10; t <= 10000; t += 10) {
        console.tick(t);
        mostQueued = std::max(mostQueued, console.queuedOutputBytes());
    }
    QVERIFY(capture.messages.size() > 20);
    // A reply is nine header bytes, 32 level bytes and F7, 42 in all, so 840 bytes is one complete
    // round of 20 groups. A longer queue would mean that a new round was added before the previous
    // one had left.
    QVERIFY2(mostQueued <= 840, qPrintable(QString::number(mostQueued)));
    // A request now is answered within one round's cable time and its own.
    capture.messages.clear();
    QVERIFY(console.receiveMessage(hex("F0 43 30 3E 1A 04 24 00 00 F7")));
    const QString answer =
        QString::fromLatin1(toHex(hex("F0 43 10 3E 1A 04 24 00 00 00 00 00 01 F7")));
    std::int64_t answeredAt = -1;
    for (std::int64_t t = 10010; t <= 11000 && answeredAt < 0; t += 10) {
        console.tick(t);
        if (capture.asHex().contains(answer))
            answeredAt = t;
    }
    QVERIFY(answeredAt > 0);
    // The request may have to wait for a full round, 840 bytes or about 269 ms, and then takes 14
    // bytes or about 4.5 ms itself. The limit of 300 ms leaves room for that and for the 10 ms
    // steps of the loop.
    QVERIFY2(answeredAt - 10000 <= 300, qPrintable(QString::number(answeredAt)));
}

// An effect unit's gain-reduction meters hang from no reduction (4095) and dip a few dB; its
// level meters swing through their scale from silence.
void tst_EmulatedConsole::effectGainReductionRestsAtTheTop()
{
    CEmulatedConsole console;
    for (std::uint8_t point = 16; point < 24; ++point)
        for (std::uint32_t unit = 0; unit < 4; ++unit)
            for (std::int64_t t = 0; t < 4000; t += 130) {
                const std::int32_t v = console.movingMeterLevel(6, point, unit, t);
                QVERIFY2(v >= 3600 && v <= 4095, qPrintable(QString::number(v)));
            }
    // Both extremes start at the opposite end of the 14-bit range, so the first sample replaces
    // them. The two limits below then demand a real swing of the level and not merely values
    // within the range.
    std::int32_t lowest = 0x3FFF;
    std::int32_t highest = 0;
    for (std::int64_t t = 0; t < 4000; t += 50) {
        const std::int32_t v = console.movingMeterLevel(6, 0, 1, t);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    QVERIFY(lowest < 1000);
    QVERIFY(highest > 3000);
}

// The two-byte levels of a meter reply, from byte 9 to the F7.
static std::vector<int> replyLevels(const Bytes& m)
{
    std::vector<int> out;
    // The bound keeps the closing F7 out of a pair. In a reply of 42 bytes the last step has i =
    // 39 and reads bytes 39 and 40, which gives 16 levels. Bytes 24 34 turn back into 0x1234.
    for (std::size_t i = 9; i + 2 < m.size(); i += 2)
        out.push_back(m[i] << 7 | m[i + 1]);
    return out;
}

void tst_EmulatedConsole::meterLevelsFollowFaderAndOn()
{
    CEmulatedConsole console;
    Capture capture;
    capture.attach(console);
    console.tick(0);
    // Four channels cover the cases: channel 0 is open and on, channel 1 has its fader closed,
    // channel 2 has a full fader but is switched off, and channel 3 is on with its fader at half.
    QVERIFY(console.set("kInputFader", "kFader", 0, 1023));
    QVERIFY(console.set("kInputFader", "kFader", 1, 0));
    QVERIFY(console.set("kInputFader", "kFader", 2, 1023));
    QVERIFY(console.set("kInputChannelOn", "kChannelOn", 2, 0));
    QVERIFY(console.set("kInputFader", "kFader", 3, 512));
    QVERIFY(console.set("kInputChannelOn", "kChannelOn", 0, 1));
    QVERIFY(console.set("kInputChannelOn", "kChannelOn", 3, 1));
    // Inputs, channel meter point, the first block of 16.
    QVERIFY(console.receiveMessage(hex("F0 43 30 3E 1A 21 00 00 00 00 10 F7")));
    std::vector<std::vector<int>> frames;
    for (std::int64_t t = 100; t <= 3000; t += 100) {
        capture.messages.clear();
        console.tick(t);
        // One group was requested, so a tick brings exactly one message. This holds because the
        // online answer sent at time 0 does not fall due again within the three seconds of the
        // loop; a longer loop would have to filter it out.
        QCOMPARE(capture.messages.size(), std::size_t(1));
        frames.push_back(replyLevels(capture.messages[0]));
        QCOMPARE(frames.back().size(), std::size_t(16));
    }
    int lowest = 0x3FFF, highest = 0;
    for (const auto& f : frames) {
        // A closed fader and an off channel are silent; half a fader stays below full.
        QCOMPARE(f[1], 0);
        QCOMPARE(f[2], 0);
        QVERIFY(f[3] <= 0x3FFF * 512 / 1023 + 1);
        QVERIFY(f[0] <= 0x3FFF);
        lowest = std::min(lowest, f[0]);
        highest = std::max(highest, f[0]);
    }
    // The level moves, and a full fader stays below the meters' 0 dB of 4095.
    QVERIFY(highest - lowest > 0x400);
    QVERIFY(highest < 4095);
}

void tst_EmulatedConsole::meterGroupsLapseUnlessAskedAgain()
{
    CEmulatedConsole console;
    Capture capture;
    capture.attach(console);
    console.tick(0);
    const Bytes request = hex("F0 43 30 3E 1A 21 06 00 00 00 04 F7");
    QVERIFY(console.receiveMessage(request));
    console.tick(8000);
    // A message carries no time, so the console dates this request by its latest tick, 8000. The
    // repeat renews the group, and its life is counted from here and not from the first request.
    // The deadline itself still counts as running; one millisecond later the group is gone.
    QVERIFY(console.receiveMessage(request));
    console.tick(8000 + CEmulatedConsole::kMeterLapseMs);
    QVERIFY(console.metersRunning());
    console.tick(8001 + CEmulatedConsole::kMeterLapseMs);
    QVERIFY(!console.metersRunning());
    capture.messages.clear();
    console.tick(9000 + CEmulatedConsole::kMeterLapseMs);
    // Byte 5 of a meter reply is 21. Other messages, such as the online answer, may still appear
    // at this time, so the check looks at the type instead of demanding silence.
    for (const Bytes& m : capture.messages)
        QVERIFY(m.size() < 6 || m[5] != 0x21);
}

void tst_EmulatedConsole::keepsToItsDeviceNumber()
{
    CEmulatedConsole console(3);
    Capture capture;
    capture.attach(console);
    QVERIFY(!console.receiveMessage(hex("F0 43 30 3E 1A 04 24 00 00 F7")));
    QVERIFY(capture.messages.empty());
    // Device 3 appears in the low digit of the fourth byte: 33 for a request and 13 for the
    // answer. The request with 30 above belongs to device 0 and is refused without an answer,
    // while the online answer must carry the console's own number too.
    QVERIFY(console.receiveMessage(hex("F0 43 33 3E 1A 04 24 00 00 F7")));
    QCOMPARE(capture.asHex(), normalised({"F0 43 13 3E 1A 04 24 00 00 00 00 00 01 F7"}));
    console.tick(0);
    QCOMPARE(capture.asHex().last(), normalised({"F0 43 13 3E 1A 7F F7"}).first());
}

void tst_EmulatedConsole::splitsByteStream()
{
    CEmulatedConsole console;
    Capture capture;
    capture.attach(console);
    // Stray data, a request with a timing clock inside, a message cut by a note-on, a change.
    const Bytes stream = hex("12 34 F0 43 30 3E 1A F8 04 24 00 00 F7 F0 43 10 3E 90 40 7F "
                             "F0 43 10 3E 7F 01 1C 00 05 00 00 03 74 F7");
    // Fed in pieces, as a MIDI input delivers it.
    for (std::size_t k = 0; k < stream.size(); k += 5)
        console.receive(stream.data() + k, std::min<std::size_t>(5, stream.size() - k));
    QCOMPARE(capture.asHex(), normalised({"F0 43 10 3E 1A 04 24 00 00 00 00 00 01 F7"}));
    QCOMPARE(console.value(27, 0, 5), 500);
    // The request and the fader change are the two handled messages. The stray bytes, the clock
    // and the message cut short by the note-on together add just one to the ignored count.
    QCOMPARE(console.messagesHandled(), std::uint64_t(2));
    QCOMPARE(console.messagesIgnored(), std::uint64_t(1));
}

void tst_EmulatedConsole::servesTwoThreads()
{
    // Input on one thread, the clock on another, as a host's MIDI thread and timer would.
    CEmulatedConsole console;
    console.setPaced(true);
    std::atomic<int> answers{0};
    std::atomic<int> online{0};
    const Bytes request = hex("F0 43 30 3E 7F 01 1C 00 05 F7");
    // The sink may run on either thread, so the counters are atomic. The conditional yields a
    // reference to one of them, which is then incremented. Length tells the messages apart: an
    // online answer has 7 bytes and a fader answer 14.
    console.setSink([&](const Bytes& m) { ++(m.size() == 7 ? online : answers); });
    std::thread feeder([&] {
        for (int k = 0; k < 500; ++k)
            console.receive(request);
    });
    std::thread clock([&] {
        for (std::int64_t now = 0; now <= 3000; now += 5)
            console.tick(now);
    });
    // Both threads have to finish before the closing ticks, so that all 500 requests are in the
    // queue when time jumps forward to let it drain. The exact count then proves that no answer
    // was lost or doubled between the threads.
    feeder.join();
    clock.join();
    console.tick(10000); // 500 answers of 14 bytes take 2.24 s of wire time
    console.tick(10010); // and the online answer of 10 s is on the wire for 2.24 ms
    QCOMPARE(answers.load(), 500);
    QVERIFY(online.load() >= 2);
    QCOMPARE(console.messagesHandled(), std::uint64_t(500));
}

void tst_EmulatedConsole::consoleSideChanges_data()
{
    // An empty element name makes the test address the value by number. Rows with names still fill
    // in the global number and index, which serve to read the value back and so check that both
    // ways of addressing meet at the same parameter.
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("param");
    QTest::addColumn<int>("global");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("sent");
    // The first change of a scene parameter also marks the scene edited (kBackupMemoryScene
    // kMemSceneEditFlag), which the console reports too.
    const QString edited = "F0 43 10 3E 1A 04 0A 02 00 00 00 00 01 F7";
    // 05 3C is 5 * 128 + 60 = 700. The change itself goes first and the edited mark after it. The
    // two rows by number below expect no such mark, since those values do not belong to the scene.
    QTest::newRow("fader by name")
        << "kInputFader"
        << "kFader" << 27 << 0 << 5 << 700
        << QStringList{"F0 43 10 3E 7F 01 1C 00 05 00 00 05 3C F7", edited};
    QTest::newRow("attenuator by name")
        << "kInputAttenuator"
        << "kAtt" << 28 << 0 << 0 << -100
        << QStringList{"F0 43 10 3E 7F 01 1D 00 00 7F 7F 7F 1C F7", edited};
    QTest::newRow("sample rate by number")
        << ""
        << "" << 293 << 0 << 0 << 3 << QStringList{"F0 43 10 3E 1A 04 24 00 00 00 00 00 03 F7"};
    QTest::newRow("automix playing by number")
        << ""
        << "" << 343 << 0 << 0 << 0 << QStringList{"F0 43 10 3E 1A 04 56 00 00 00 00 00 00 F7"};
}

void tst_EmulatedConsole::consoleSideChanges()
{
    QFETCH(QString, element);
    QFETCH(QString, param);
    QFETCH(int, global);
    QFETCH(int, index);
    QFETCH(int, channel);
    QFETCH(int, value);
    QFETCH(QStringList, sent);
    CEmulatedConsole console;
    Capture capture;
    capture.attach(console);
    if (element.isEmpty())
        QVERIFY(console.set(global, std::uint32_t(index), std::uint32_t(channel), value));
    else
        QVERIFY(console.set(element.toLatin1().constData(), param.toLatin1().constData(),
                            std::uint32_t(channel), value));
    QCOMPARE(capture.asHex(), normalised(sent));
    QCOMPARE(console.value(global, std::uint32_t(index), std::uint32_t(channel)), value);

    // Unknown names and addresses change nothing and send nothing.
    capture.messages.clear();
    QVERIFY(!console.set("kNoSuchElement", "kFader", 0, 1));
    // Channel 127 lies outside the element and 416 is no element number. Both must be refused
    // outright and not clamped to the nearest valid address, which would alter an unrelated value.
    QVERIFY(!console.set(global, std::uint32_t(index), 127, value));
    QVERIFY(!console.set(416, 0, 0, 1));
    QVERIFY(capture.messages.empty());
}

// A recall at the console changes the channel and tells the editor; a refused command or words
// that name nothing change nothing and send nothing.
void tst_EmulatedConsole::libraryCommandSendsWhatItChanged()
{
    CEmulatedConsole console;
    SmallGateLibrary::Replace(console.memory(), 2, new SmallGateLibrary(&console.memory()));
    // Sets an attack of 70 first, so that the 6 found after the recall must have come from the
    // library. The sink is attached afterwards, which keeps this change out of the captured
    // messages.
    QVERIFY(console.set("kInputGate", "kGateAttack", 6, 70));
    Capture capture;
    capture.attach(console);

    LibraryCommand::Answer answer = console.library("recall gate 2 input 6");
    QCOMPARE(answer.status, 0);
    QCOMPARE(QString::fromStdString(answer.text), QStringLiteral("0 ok"));
    QCOMPARE(console.value("kInputGate", "kGateAttack", 6), 6);
    // kInputGate (element 30 on the wire) kGateAttack of channel 7 is now 6, among the changes
    // of the library's memory numbers.
    QVERIFY(capture.asHex().contains(normalised({"F0 43 10 3E 7F 01 1E 06 06 00 00 00 06 F7"})[0]));
    for (const Bytes& message : capture.messages) {
        ConsoleMessage m;
        QVERIFY(CConsoleMessageDecoder::decode(message.data(), message.size(), m));
        QCOMPARE(int(m.kind), int(ConsoleMessage::Kind::ParameterChange));
    }

    capture.messages.clear();
    // The two failures differ: the first command is understood but refused with a negative status,
    // while the second names no library and is not understood at all. The attack value read
    // afterwards shows that neither touched the channel.
    QCOMPARE(console.library("store gate 1").status, -5);
    QVERIFY(!console.library("store lamp 40").understood);
    QCOMPARE(console.value("kInputGate", "kGateAttack", 6), 6);
    QVERIFY(capture.messages.empty());
}

void tst_EmulatedConsole::consoleSideChangeSendsPartners()
{
    CEmulatedConsole console;
    Capture capture;
    capture.attach(console);
    // Input channels 33 and 34 are a pair at power-on; the change asked for goes first.
    QVERIFY(console.set(27, 0, 32, 300));
    QVERIFY(!capture.messages.empty());
    QCOMPARE(toHex(capture.messages[0]), toHex(hex("F0 43 10 3E 7F 01 1C 00 20 00 00 02 2C F7")));
    // Every message after it is a change the console's state now holds.
    for (std::size_t k = 1; k < capture.messages.size(); ++k) {
        ConsoleMessage m;
        QVERIFY(CConsoleMessageDecoder::decode(capture.messages[k].data(),
                                               capture.messages[k].size(), m));
        QCOMPARE(int(m.kind), int(ConsoleMessage::Kind::ParameterChange));
        QCOMPARE(m.values.size(), std::size_t(1));
    }
    // A value the console already holds changes nothing and sends nothing.
    capture.messages.clear();
    // The return value says that the address and value were accepted, not that anything changed,
    // so it is true here although no message goes out.
    QVERIFY(console.set(27, 0, 32, 300));
    QVERIFY(capture.messages.empty());
}

// One console is its whole solo cascade: its global solo state follows its own solo, whether
// the editor or its surface switched it, and the editor is told.
void tst_EmulatedConsole::globalSoloFollowsTheConsolesOwn_data()
{
    // In the global kind column 0 stands for an input solo, 1 for an output solo, which is also
    // the power-on kind, and 3 for an input group solo. The last column is the solo switch of bus
    // 2 counted from 0, which an input solo switches off while it lasts.
    QTest::addColumn<QStringList>("editorSends");
    QTest::addColumn<QStringList>("surfaceSets");
    QTest::addColumn<int>("global");
    QTest::addColumn<int>("globalKind");
    QTest::addColumn<int>("bus3Solo");
    const QString input4On = "kSetupSoloChOn kSoloChOn 4 1";
    const QString input4Off = "kSetupSoloChOn kSoloChOn 4 0";
    QTest::newRow("input solo from the editor")
        << QStringList{input4On} << QStringList() << 1 << 0 << 0;
    QTest::newRow("its end from the editor")
        << QStringList{input4On, input4Off} << QStringList() << 0 << 1 << 0;
    QTest::newRow("input solo at the surface")
        << QStringList() << QStringList{"kSetupSoloChOn kSoloChOn 4 1"} << 1 << 0 << 0;
    QTest::newRow("output solo at the surface")
        << QStringList() << QStringList{"kSetupSoloMasterOn kSoloMasterOn 2 1"} << 1 << 1 << 1;
    QTest::newRow("input group solo at the surface")
        << QStringList() << QStringList{"kSetupGroupSoloChOn kSoloChOn 0 1"} << 1 << 3 << 0;
    QTest::newRow("output solo kept aside by an input solo")
        << QStringList()
        << QStringList{"kSetupSoloMasterOn kSoloMasterOn 2 1", "kSetupSoloChOn kSoloChOn 6 1"} << 1
        << 0 << 0;
    // The output solo comes back with the output kind when the input solo ends.
    QTest::newRow("output solo back after the input solo")
        << QStringList()
        << QStringList{"kSetupSoloMasterOn kSoloMasterOn 2 1", "kSetupSoloChOn kSoloChOn 6 1",
                       "kSetupSoloChOn kSoloChOn 6 0"}
        << 1 << 1 << 1;
}

void tst_EmulatedConsole::globalSoloFollowsTheConsolesOwn()
{
    QFETCH(QStringList, editorSends);
    QFETCH(QStringList, surfaceSets);
    QFETCH(int, global);
    QFETCH(int, globalKind);
    QFETCH(int, bus3Solo);
    CEmulatedConsole console;
    Capture capture;
    capture.attach(console);
    // ELEMENT PARAM CHANNEL VALUE, as the editor's parameter change or at the surface.
    for (const QString& change : editorSends + surfaceSets) {
        const QStringList w = change.split(' ');
        const QByteArray element = w[0].toLatin1();
        const QByteArray param = w[1].toLatin1();
        // The list a change came from decides its route: changes of the editor are encoded and
        // received as messages, the others are set directly. The same text in both lists of a row
        // would be sent as a message twice, so a row should use different changes in them.
        if (editorSends.contains(change)) {
            NS_LookupUtility::element_s a{};
            QVERIFY(NS_LookupUtility::lookup(a, element.constData(), param.constData()));
            QVERIFY(console.receiveMessage(CConsoleMessageEncoder::parameterChange(
                0, a.kind, a.element, a.index, std::uint8_t(w[2].toUInt()), w[3].toInt())));
        } else {
            QVERIFY(
                console.set(element.constData(), param.constData(), w[2].toUInt(), w[3].toInt()));
        }
    }
    QCOMPARE(console.value("kBackupSolo", "kSoloGlobal", 0), global);
    QCOMPARE(console.value("kBackupSolo", "kSoloInOutGlobal", 0), globalKind);
    // The console's solo setting is the user's choice; a solo leaves it as it was.
    QCOMPARE(console.value("kSetupSolo", "kSoloStatus", 0), 0);
    QCOMPARE(console.value("kSetupSoloMasterOn", "kSoloMasterOn", 2), bus3Solo);

    // The last word the editor heard of each global value is the console's.
    std::map<std::uint32_t, std::int32_t> told;
    // Later messages overwrite earlier ones for the same index, so the map ends up with the last
    // value told. Index 1 is the global solo state and index 3 its kind. Intermediate values are
    // allowed, as a cascade may pass through them.
    for (const Bytes& bytes : capture.messages) {
        ConsoleMessage m;
        QVERIFY(CConsoleMessageDecoder::decode(bytes.data(), bytes.size(), m));
        if (m.kind == ConsoleMessage::Kind::ParameterChange && m.values.size() == 1 &&
            NS_LookupUtility::globalElement(m.addressKind, m.element) == kBackupSolo)
            told[m.index] = m.values[0];
    }
    QCOMPARE(told.count(1), std::size_t(1));
    QCOMPARE(told[1], global);
    if (globalKind != 1) // the power-on kind needs no word
        QCOMPARE(told[3], globalKind);
}

void tst_EmulatedConsole::ignoresMalformed_data()
{
    QTest::addColumn<QString>("message");
    QTest::newRow("wrong maker") << "F0 44 10 3E 7F 01 1C 00 05 00 00 03 74 F7";
    QTest::newRow("wrong group") << "F0 43 10 3F 7F 01 1C 00 05 00 00 03 74 F7";
    QTest::newRow("truncated") << "F0 43 10 3E 7F 01 1C 00 05 00 00 03 F7";
    QTest::newRow("missing F7") << "F0 43 10 3E 7F 01 1C 00 05 00 00 03 74";
    QTest::newRow("element out of range") << "F0 43 10 3E 7F 01 6A 00 00 00 00 00 01 F7";
    QTest::newRow("escaped element out of range")
        << "F0 43 10 3E 1A 04 00 00 1F 00 00 00 00 00 01 F7";
    QTest::newRow("kind out of range") << "F0 43 10 3E 1A 06 01 00 00 00 00 00 01 F7";
    // The row "all indexes request" shows two values for this element, so the valid indexes are 0
    // and 1, and 2 is the first one beyond them.
    QTest::newRow("index out of range") << "F0 43 10 3E 7F 01 1C 02 05 00 00 00 01 F7";
    QTest::newRow("channel out of range") << "F0 43 10 3E 7F 01 1C 00 28 00 00 00 01 F7";
    QTest::newRow("block too short") << "F0 43 10 3E 7F 01 4B 00 7F 00 00 00 01 F7";
    QTest::newRow("block too long")
        << "F0 43 10 3E 7F 01 4B 00 7F 00 00 00 01 00 00 00 01 00 00 00 01 F7";
    QTest::newRow("other device") << "F0 43 11 3E 7F 01 1C 00 05 00 00 03 74 F7";
    QTest::newRow("request out of range") << "F0 43 30 3E 7F 01 1C 00 28 F7";
    QTest::newRow("pair channel out of range") << "F0 43 10 3E 7F 11 01 00 27 00 28 F7";
    QTest::newRow("pair across kinds") << "F0 43 10 3E 7F 11 01 00 07 01 00 F7";
    QTest::newRow("pair of channels that are no pair") << "F0 43 10 3E 7F 11 00 00 02 00 05 F7";
    QTest::newRow("pair of a channel with itself") << "F0 43 10 3E 7F 11 00 00 02 00 02 F7";
    QTest::newRow("pair flag neither copy nor reset") << "F0 43 10 3E 7F 11 02 00 02 00 03 F7";
    // The correct checksum would be 04: the 16 counted bytes add up to 636, which is 124 modulo
    // 128. The rows after this one carry matching checksums, for example 2C for a sum of 596, so
    // they are refused for the entry, category or tag and not for a damaged sum.
    QTest::newRow("bad checksum") << withTag("F0 43 00 7E 00 10", "51 00 28 00 00 40 01 02 05 F7");
    QTest::newRow("dump of no entry")
        << withTag("F0 43 00 7E 00 10", "51 00 00 00 00 40 01 02 2C F7");
    QTest::newRow("dump of unknown category")
        << withTag("F0 43 00 7E 00 10", "5A 00 28 00 00 40 01 02 7B F7");
    QTest::newRow("dump with another tag")
        << "F0 43 00 7E 00 10 4C 4D 20 20 38 43 39 34 51 00 28 00 00 40 01 02 03 F7";
    QTest::newRow("request of no entry") << withTag("F0 43 20 7E", "51 00 00 F7");
    QTest::newRow("request of unknown category") << withTag("F0 43 20 7E", "5A 00 00 F7");
    QTest::newRow("online answer from the editor") << "F0 43 10 3E 1A 7F F7";
    QTest::newRow("index table of wrong length") << "F0 43 10 3E 1A 13 00 00 00 01 F7";
    QTest::newRow("index table request of no table") << "F0 43 30 3E 1A 13 05 F7";
}

void tst_EmulatedConsole::ignoresMalformed()
{
    QFETCH(QString, message);
    CEmulatedConsole console;
    Capture capture;
    capture.attach(console);
    // The whole model is compared and not just the addressed value, because a badly checked
    // address could write to another element.
    const std::vector<std::int32_t> before = modelSnapshot(console);
    QVERIFY(!console.receiveMessage(hex(message)));
    // Also when it arrives in a stream.
    console.receive(hex(message));
    QVERIFY(capture.messages.empty());
    QVERIFY(modelSnapshot(console) == before);
    // Wire numbers 28 and 00 in the malformed dumps would land in entries 41 and 1, so these are
    // the two places where a wrongly accepted dump would show.
    QVERIFY(!console.bulkStore().hasData('Q', 41));
    QVERIFY(!console.bulkStore().hasData('Q', 1));
    QCOMPARE(console.messagesHandled(), std::uint64_t(0));
}

namespace {
// The console's parameter change of kBackupEffect (kind 4, element 44: global 302 less the
// kind's first, 258) on a unit.
QString backupEffectChange(int index, int unit, int value)
{
    // Wire element numbers count from 1, so element 44 is written as 45, or 2D.
    QString text = QString("F0 43 10 3E 1A 04 2D %1 %2")
                       .arg(index, 2, 16, QChar('0'))
                       .arg(unit, 2, 16, QChar('0'));
    // The value in four groups of 7 bits, the highest first.
    for (int shift = 21; shift >= 0; shift -= 7)
        text += QString(" %1").arg((value >> shift) & 0x7F, 2, 16, QChar('0'));
    return text + " F7";
}
// Indexes within kBackupEffect. The first three belong to the freeze keys and the last to the
// auto-pan trigger.
constexpr int kPlayFlag = 2, kRecFlag = 3, kRecTimer = 4, kPanTrig = 5;
} // namespace

void tst_EmulatedConsole::effectKeys_data()
{
    // Type 41 is the freeze and 45 the auto-pan. In a key event the byte after 12 selects the key,
    // the next two hold 1 for a press or 0 for a release, and the last two hold the unit counted
    // from 0.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("index"); // of kBackupEffect, checked on the unit
    QTest::addColumn<int>("value");
    const QString playPress = "F0 43 10 3E 7F 12 00 00 01 00 %1 F7";
    const QString playRelease = "F0 43 10 3E 7F 12 00 00 00 00 %1 F7";
    const QString trigger = "F0 43 10 3E 7F 12 02 00 01 00 %1 F7";
    const QString reset = "F0 43 10 3E 7F 12 03 00 01 00 %1 F7";
    for (int unit = 0; unit < 4; ++unit) {
        const QString u = QString("%1").arg(unit, 2, 16, QChar('0'));
        // The freeze runs on the first two units only.
        if (unit < 2) {
            QTest::addRow("freeze play held, unit %d", unit)
                << 41 << unit << QStringList{playPress.arg(u)}
                << QStringList{backupEffectChange(kPlayFlag, unit, 1)} << kPlayFlag << 1;
            QTest::addRow("freeze play let go, unit %d", unit)
                << 41 << unit << QStringList{playPress.arg(u), playRelease.arg(u)}
                << QStringList{backupEffectChange(kPlayFlag, unit, 1),
                               backupEffectChange(kPlayFlag, unit, 0)}
                << kPlayFlag << 0;
        }
        QTest::addRow("auto-pan trigger, unit %d", unit)
            << 45 << unit << QStringList{trigger.arg(u)}
            << QStringList{backupEffectChange(kPanTrig, unit, 1)} << kPanTrig << 1;
        QTest::addRow("auto-pan reset after trigger, unit %d", unit)
            << 45 << unit << QStringList{trigger.arg(u), reset.arg(u)}
            << QStringList{backupEffectChange(kPanTrig, unit, 1),
                           backupEffectChange(kPanTrig, unit, 0)}
            << kPanTrig << 0;
    }
    // A key that the unit's effect does not have is taken and changes nothing.
    QTest::newRow("freeze play on an auto-pan")
        << 45 << 1 << QStringList{playPress.arg("01")} << QStringList() << kPlayFlag << 0;
    QTest::newRow("freeze play on a unit without the freeze")
        << 2 << 2 << QStringList{playPress.arg("02")} << QStringList() << kPlayFlag << 0;
    QTest::newRow("auto-pan trigger on a freeze")
        << 41 << 0 << QStringList{trigger.arg("00")} << QStringList() << kPanTrig << 0;
    // The trigger and reset keys act on their press alone.
    QTest::newRow("auto-pan trigger released")
        << 45 << 0 << QStringList{"F0 43 10 3E 7F 12 02 00 00 00 00 F7"} << QStringList()
        << kPanTrig << 0;
}

namespace {
// The unit's effect type as a recall brings it: the console's rules, which refuse AUTO PAN 5.1
// when a user chooses it, let a recall through.
bool loadType(CEmulatedConsole& console, int unit, int type)
{
    // The recalling state has to surround the write and be ended again right after it, or later
    // changes in the test would also be treated as part of a recall. The type is read back because
    // the rules could still have replaced it; the caller stops the test if it did not hold.
    console.memory().SetRecalling(1, 0);
    console.memory().GetElements()[87]->SetIndParamAndDirty(std::uint32_t(unit), 49, type,
                                                            CElement::kAllDirtyKinds);
    console.memory().SetRecalling(0, 0);
    return console.value(87, 49, std::uint32_t(unit)) == type;
}
} // namespace

void tst_EmulatedConsole::effectKeys()
{
    QFETCH(int, type);
    QFETCH(int, unit);
    QFETCH(QStringList, events);
    QFETCH(QStringList, answers);
    QFETCH(int, index);
    QFETCH(int, value);
    CEmulatedConsole console;
    QVERIFY(loadType(console, unit, type));
    // Attached after the effect type is loaded, so that the comparison below covers the answers to
    // the key events alone.
    Capture capture;
    capture.attach(console);
    for (const QString& e : events)
        QVERIFY(console.receiveMessage(hex(e)));
    QCOMPARE(capture.asHex(), normalised(answers));
    QCOMPARE(console.value(302, std::uint32_t(index), std::uint32_t(unit)), value);
    const std::vector<ConsoleMessage> log = console.effectEventLog();
    // Events are logged even when the unit's effect has no such key, so the log is as long as the
    // event list in the rows that expect no answer as well.
    QCOMPARE(int(log.size()), events.size());
    for (const ConsoleMessage& m : log)
        QCOMPARE(int(m.unit), unit);
    // The other units' keys stay as they were.
    for (int other = 0; other < 4; ++other)
        if (other != unit)
            QCOMPARE(console.value(302, std::uint32_t(index), std::uint32_t(other)), 0);
}

// A record press starts the unit's freeze recording: its flag goes on at once, the timer runs
// up with the console's clock, and at the end the flag goes off by itself.
void tst_EmulatedConsole::freezeRecordingRunsAndEnds()
{
    CEmulatedConsole console;
    QVERIFY(console.set(87, 49, 1, 41));
    // Gives the console a current time before the key press, which carries none. The recording
    // therefore counts from 1000, and the later ticks are written as offsets from that.
    console.tick(1000);
    Capture capture;
    capture.attach(console);
    const std::int32_t full = console.memory().GetElements()[302]->GetIndParamMax(kRecTimer, 1);
    QVERIFY(full > 0);
    QVERIFY(console.receiveMessage(hex("F0 43 10 3E 7F 12 01 00 01 00 01 F7")));
    QVERIFY(console.freezeRecording(1));
    QVERIFY(!console.freezeRecording(0));
    QCOMPARE(console.value(302, kRecFlag, 1), 1);
    QCOMPARE(capture.asHex(), normalised({backupEffectChange(kRecFlag, 1, 1)}));

    // The timer is reported every 100 ms, not on every tick.
    capture.messages.clear();
    for (std::int64_t t = 1001; t < 1000 + CEmulatedConsole::kFreezeRecordMs / 2; ++t)
        console.tick(t);
    // One report per 100 ms gives at most the elapsed time divided by 100. The lower limit allows
    // one less, since the loop stops a millisecond before the halfway point, where the last report
    // may fall due.
    QVERIFY(capture.messages.size() <= std::size_t(CEmulatedConsole::kFreezeRecordMs / 2 / 100));
    QVERIFY(capture.messages.size() >=
            std::size_t(CEmulatedConsole::kFreezeRecordMs / 2 / 100 - 1));
    // Halfway the timer stands at half its range, as of its last report.
    console.tick(1000 + CEmulatedConsole::kFreezeRecordMs / 2);
    const std::int32_t halfway = console.value(302, kRecTimer, 1);
    QVERIFY(halfway <= full / 2);
    // The stored timer is as old as its last report, so it may lag behind the true halfway value
    // but must not run ahead of it. The allowance is one twenty-fifth of the full range.
    QVERIFY(halfway >= full / 2 - full / 25);
    QCOMPARE(console.value(302, kRecFlag, 1), 1);
    // A second press while recording does not start again.
    QVERIFY(console.receiveMessage(hex("F0 43 10 3E 7F 12 01 00 01 00 01 F7")));
    QCOMPARE(console.value(302, kRecTimer, 1), halfway);

    capture.messages.clear();
    console.tick(1000 + CEmulatedConsole::kFreezeRecordMs);
    QVERIFY(!console.freezeRecording(1));
    // The timer stays at its maximum after the end and does not fall back to 0. The flag is what
    // tells a finished recording from a running one.
    QCOMPARE(console.value(302, kRecTimer, 1), full);
    QCOMPARE(console.value(302, kRecFlag, 1), 0);
    QVERIFY(capture.asHex().contains(normalised({backupEffectChange(kRecFlag, 1, 0)}).first()));
    QVERIFY(capture.asHex().contains(normalised({backupEffectChange(kRecTimer, 1, full)}).first()));

    // Without the freeze effect the record key records nothing.
    QVERIFY(console.receiveMessage(hex("F0 43 10 3E 7F 12 01 00 01 00 03 F7")));
    QVERIFY(!console.freezeRecording(3));
    QCOMPARE(console.value(302, kRecFlag, 3), 0);
}

void tst_EmulatedConsole::refusesEffectEventOfNoUnit_data()
{
    QTest::addColumn<QString>("message");
    // Units count from 0 on the wire, so 04 is the fifth unit and the first beyond the four that
    // exist; 7F is the highest number a data byte can hold.
    QTest::newRow("unit 5") << "F0 43 10 3E 7F 12 00 00 01 00 04 F7";
    QTest::newRow("unit 128") << "F0 43 10 3E 7F 12 01 00 01 00 7F F7";
    QTest::newRow("other device") << "F0 43 13 3E 7F 12 00 00 01 00 00 F7";
    QTest::newRow("no such key") << "F0 43 10 3E 7F 12 05 00 01 00 00 F7";
}

void tst_EmulatedConsole::refusesEffectEventOfNoUnit()
{
    QFETCH(QString, message);
    CEmulatedConsole console;
    // Loads the freeze on units 0 and 1 so that a play press would have a visible effect. If unit
    // number 4 were wrapped round to 0, its play flag would change and the snapshot comparison
    // would fail.
    for (std::uint32_t unit = 0; unit < 2; ++unit)
        QVERIFY(console.set(87, 49, unit, 41));
    Capture capture;
    capture.attach(console);
    const std::vector<std::int32_t> before = modelSnapshot(console);
    QVERIFY(!console.receiveMessage(hex(message)));
    QVERIFY(capture.messages.empty());
    QVERIFY(modelSnapshot(console) == before);
    QVERIFY(console.effectEventLog().empty());
}

// Generates a main function without a GUI application, as no test needs a window. The include
// after it brings in the meta-object code for the test class; it is needed because a class with
// Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_EmulatedConsole)
#include "tst_emulatedconsole.moc"
