/*
 * Checks the message encoder, the decoder and the seven-bit packing they carry data in, all as
 * data-driven QtTest cases. Encoder calls are compared with fixed byte strings, so an error shared
 * by both directions cannot hide. Filled-in messages are then encoded, decoded, compared field by
 * field and encoded again. Further cases feed the decoder frames it must refuse and single values
 * at the edges of their range. The cases share no state: rows are built by the _data slots and
 * fetched by the slot of the same name.
 */
#include "console/CConsoleMessageDecoder.h"
#include "console/CConsoleMessageEncoder.h"
#include "console/SevenBitPacking.h"

#include <QtTest>

#include <cstring>

namespace {

using Bytes = std::vector<std::uint8_t>;

// fromHex skips characters that are not hex digits, so the spaces between bytes are harmless. A
// mistyped letter outside A to F would be dropped in silence too, shifting the digits after it.
Bytes hex(const char* text)
{
    const QByteArray raw = QByteArray::fromHex(QByteArray(text));
    return Bytes(raw.begin(), raw.end());
}

// Gives the raw bytes as a QByteArray, the type of the test columns that hold them.
QByteArray qhex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text));
}

// Comparing as spaced hex text lets a failed QCOMPARE print both messages readably.
QByteArray toHex(const Bytes& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()))
        .toHex(' ');
}

// The tag fills its eight characters exactly, two spaces included, and has no terminating zero. On
// the wire it is 4C 4D 20 20 38 43 39 33.
std::array<char, 8> consoleTag()
{
    std::array<char, 8> tag{};
    std::memcpy(tag.data(), "LM  8C93", 8);
    return tag;
}

} // namespace

// Lets a whole message be a test column. The macro has to stand at global scope, outside the
// unnamed namespace, and before addColumn and QFETCH name the type.
Q_DECLARE_METATYPE(ConsoleMessage)

// The console's encoder and decoder against byte strings written by hand from the message
// formats, and against each other.
class tst_ConsoleMessages : public QObject
{
    Q_OBJECT

private slots:
    // QtTest pairs the slots by name: it runs the one ending in _data first, then the other once
    // for each row. Renaming one without the other breaks the pair.
    void encodesHandWrittenBytes_data();
    void encodesHandWrittenBytes();
    void roundTrips_data();
    void roundTrips();
    void packing_data();
    void packing();
    void rejectsMalformed_data();
    void rejectsMalformed();
    void decodesValues_data();
    void decodesValues();
};

// Expected bytes are literals, never computed. Numbers are cut into seven-bit groups, high group
// first, because a byte inside the frame must keep its top bit clear.
void tst_ConsoleMessages::encodesHandWrittenBytes_data()
{
    QTest::addColumn<QByteArray>("built");
    QTest::addColumn<QByteArray>("expected");
    using E = CConsoleMessageEncoder;
    const char* tag = "LM  8C93";
    // Both sides go through toHex, so spacing and letter case in the expected text do not matter.
    auto row = [](const char* name, const Bytes& built, const char* expected) {
        QTest::newRow(name) << toHex(built) << toHex(hex(expected));
    };
    // kInputChannelOn (scene element 25) channel 3 off: family model byte for the scene kind.
    row("change scene", E::parameterChange(0, 1, 25, 0, 3, 0),
        "F0 43 10 3E 7F 01 1A 00 03 00 00 00 00 F7");
    // The device is the low half of the third byte, so device 5 gives 15. The element goes out one
    // higher: 27 becomes 1C. The value is four groups: 500 = 3 * 128 + 116, hence 00 00 03 74.
    row("change device 5", E::parameterChange(5, 1, 27, 0, 5, 500),
        "F0 43 15 3E 7F 01 1C 00 05 00 00 03 74 F7");
    // Negative values are 28-bit two's complement: the low seven bits of -100 are 28, or 1C, and
    // the three groups above are all ones.
    row("change negative", E::parameterChange(0, 1, 28, 0, 0, -100),
        "F0 43 10 3E 7F 01 1D 00 00 7F 7F 7F 1C F7");
    // The last element that fits in one byte: 126 + 1 = 7F.
    row("change element 126 one byte", E::parameterChange(0, 4, 126, 2, 1, 7),
        "F0 43 10 3E 1A 04 7F 02 01 00 00 00 07 F7");
    // One higher would need an eighth bit, so two zero bytes announce an escaped element, and the
    // byte after them counts on from 126: 127 gives 01, and 156 in the next row gives 1E, which is
    // 30. The message grows by two bytes.
    row("change element 127 escaped", E::parameterChange(0, 4, 127, 0, 0, 5),
        "F0 43 10 3E 1A 04 00 00 01 00 00 00 00 00 05 F7");
    row("change element 156 escaped", E::parameterChange(0, 4, 156, 0, 0, 0),
        "F0 43 10 3E 1A 04 00 00 1E 00 00 00 00 00 00 F7");
    // Channel 7F addresses all channels; the values follow one another, four bytes each.
    row("block all channels", E::blockParameterChange(0, 1, 38, 0, 0x7F, {1, 0}),
        "F0 43 10 3E 7F 01 27 00 7F 00 00 00 01 00 00 00 00 F7");
    row("request setup kind", E::parameterRequest(0, 3, 0, 0, 17), "F0 43 30 3E 1A 03 01 00 11 F7");
    row("request sample rate", E::parameterRequest(0, 4, 35, 0, 0),
        "F0 43 30 3E 1A 04 24 00 00 F7");
    row("request automix info", E::parameterRequest(0, 4, 85, 0, 0),
        "F0 43 30 3E 1A 04 56 00 00 F7");
    row("function recall scene", E::function(0, 0x10, 0x00, 4, {0x02, 0x00}),
        "F0 43 10 3E 7F 10 00 00 04 02 00 F7");
    row("function clear EQ", E::function(0, 0x10, 0x61, 41, {}), "F0 43 10 3E 7F 10 61 00 29 F7");
    // Entries take two groups: 8192 = 64 * 128 gives 40 00.
    row("function protect scene entry 0", E::function(0, 0x14, 0x00, 8192, {0x00, 0x01}),
        "F0 43 10 3E 7F 14 00 40 00 00 01 F7");
    row("pair inputs 3 and 4", E::pair(0, 1, 2, 3), "F0 43 10 3E 7F 11 01 00 02 00 03 F7");
    // Channel numbers in a pair take two groups as well: 128 is 01 00 and 129 is 01 01.
    row("pair bus 1 and 2", E::pair(0, 1, 128, 129), "F0 43 10 3E 7F 11 01 01 00 01 01 F7");
    // Table data is packed: the third byte, 80, has its top bit moved to the leading byte as 10
    // and leaves 00 behind.
    row("index table", E::indexTable(0, 11, {0x00, 0x01, 0x80}),
        "F0 43 10 3E 1A 13 0B 10 00 01 00 F7");
    row("index table request", E::indexTableRequest(0, 0), "F0 43 30 3E 1A 13 00 F7");
    // A fixed zero goes between the third and fourth bytes of the key; the decoder insists on it.
    row("meter request", E::meterRequest(0, {0x01, 0x02, 0x10, 0x10}),
        "F0 43 30 3E 1A 21 01 02 10 00 10 F7");
    row("meter stop", E::meterStop(0), "F0 43 30 3E 1A 21 7F 00 00 00 00 F7");
    // Meter values take two groups, not four: 0081 is 129, so 01 01.
    row("meter reply", E::meterReply(0, 0, 1, 0x20, {0x3FFF, 0x0081}),
        "F0 43 10 3E 1A 21 00 01 20 7F 7F 01 01 F7");
    row("time code start", E::timeCodeRequest(0, 0x00), "F0 43 30 3E 1A 22 00 F7");
    row("time code reading", E::timeCode(0, {0x00, 1, 2, 3, 4}),
        "F0 43 10 3E 1A 22 00 01 02 03 04 F7");
    // A year of 2006 is 15 * 128 + 86; a byte above 7 bits keeps its low bits only.
    row("time code date", E::timeCode(3, {0x01, 15, 86, 12, 0x99}),
        "F0 43 13 3E 1A 22 01 0F 56 0C 19 F7");
    // The arguments are device, event code, press and unit. On the wire a fixed zero stands after
    // the code and another after the press.
    row("freeze play press unit 1", E::effectEvent(0, 0, 1, 0),
        "F0 43 10 3E 7F 12 00 00 01 00 00 F7");
    row("freeze play release unit 1", E::effectEvent(0, 0, 0, 0),
        "F0 43 10 3E 7F 12 00 00 00 00 00 F7");
    row("freeze record unit 2 device 2", E::effectEvent(1, 1, 1, 1),
        "F0 43 11 3E 7F 12 01 00 01 00 01 F7");
    row("auto-pan trigger unit 3", E::effectEvent(7, 2, 1, 2),
        "F0 43 17 3E 7F 12 02 00 01 00 02 F7");
    row("auto-pan reset unit 4 device 16", E::effectEvent(15, 3, 1, 3),
        "F0 43 1F 3E 7F 12 03 00 01 00 03 F7");
    row("online answer", E::onlineAnswer(0), "F0 43 10 3E 1A 7F F7");
    row("online answer device 15", E::onlineAnswer(15), "F0 43 1F 3E 1A 7F F7");
    row("bulk request scene", E::bulkRequest(0, tag, 'm', 4),
        "F0 43 20 7E 4C 4D 20 20 38 43 39 33 6D 00 04 F7");
    row("bulk request marker", E::bulkRequest(0, tag, 'Q', 8192),
        "F0 43 20 7E 4C 4D 20 20 38 43 39 33 51 40 00 F7");
    // size 13, checksum -(561) & 0x7F
    row("bulk dump empty", E::bulkDump(0, tag, 'm', 4, 0, 0, {}),
        "F0 43 00 7E 00 0D 4C 4D 20 20 38 43 39 33 6D 00 04 00 00 4F F7");
    // Packing turns the two data bytes into three, 40 01 02, and the size counts the packed ones:
    // 13 + 3 = 16, or 10. The checksum covers tag to data without the size field: the sum is 636,
    // and -636 & 0x7F is 4.
    row("bulk dump packed", E::bulkDump(0, tag, 'Q', 40, 0, 0, {0x81, 0x02}),
        "F0 43 00 7E 00 10 4C 4D 20 20 38 43 39 33 51 00 28 00 00 40 01 02 04 F7");
    // The last block's number goes before the block's own, so block 1 of 2 reads 02 01.
    row("bulk dump last block first", E::bulkDump(0, tag, 'H', 2, 1, 2, {}),
        "F0 43 00 7E 00 0D 4C 4D 20 20 38 43 39 33 48 00 02 02 01 73 F7");
    // This category reverses that order and gives each block number two bytes, 00 01 00 02, so the
    // size is 15.
    row("bulk dump automix", E::bulkDump(0, tag, 'a', 1, 1, 2, {}),
        "F0 43 00 7E 00 0F 4C 4D 20 20 38 43 39 33 61 00 01 00 01 00 02 5B F7");
    // This category has ten bytes between its letter and the checksum, even with no data: 8 + 1 +
    // 10 = 19, or 13 in hex.
    row("bulk dump plug-in card", E::bulkDump(0, tag, 'N', 0, 0, 0, {}),
        "F0 43 00 7E 00 13 4C 4D 20 20 38 43 39 33 4E 00 00 00 00 00 00 00 00 00 00 72 F7");
}

void tst_ConsoleMessages::encodesHandWrittenBytes()
{
    QFETCH(QByteArray, built);
    QFETCH(QByteArray, expected);
    QCOMPARE(built, expected);
}

// One message object is changed and reused for several rows. That works because streaming it into
// a row copies it; fields not set again carry over from the row before.
void tst_ConsoleMessages::roundTrips_data()
{
    QTest::addColumn<ConsoleMessage>("message");
    using K = ConsoleMessage::Kind;
    auto make = [](K kind, std::uint8_t device = 0) {
        ConsoleMessage m;
        m.kind = kind;
        m.device = device;
        return m;
    };
    {
        ConsoleMessage m = make(K::ParameterChange, 3);
        m.model = 0x7F, m.addressKind = 1, m.element = 27, m.index = 0, m.channel = 5;
        m.values = {1023};
        QTest::newRow("parameter change") << m;
        m.values = {-960};
        QTest::newRow("parameter change negative") << m;
        m.model = 0x1A, m.addressKind = 4, m.element = 140, m.channel = 0x7F;
        // The two large values are the ends of the 28-bit range, 2^27 - 1 and -2^27. Element 140
        // needs the escape.
        m.values = {1, -2, 134217727, -134217728};
        QTest::newRow("block change escaped element") << m;
    }
    {
        ConsoleMessage m = make(K::ParameterRequest);
        m.model = 0x1A, m.addressKind = 3, m.element = 126, m.index = 0x7F, m.channel = 2;
        QTest::newRow("parameter request") << m;
        m.element = 129;
        QTest::newRow("parameter request escaped") << m;
    }
    {
        ConsoleMessage m = make(K::Function);
        m.function = 0x10, m.operation = 0x40, m.entry = 99;
        m.operands = Bytes(16, 0x41);
        QTest::newRow("function title") << m;
        m.function = 0x14, m.operation = 0x20, m.entry = 8192, m.operands = {0, 3, 0, 4};
        QTest::newRow("function patch link") << m;
        m.function = 0x10, m.operation = 0x26, m.entry = 5, m.operands = {0x3F, 0x7F};
        QTest::newRow("function store external") << m;
    }
    {
        ConsoleMessage m = make(K::Pair);
        m.pairFlag = 1, m.first = 512, m.second = 513;
        QTest::newRow("pair") << m;
    }
    {
        ConsoleMessage m = make(K::IndexTable);
        m.table = 0;
        // 202 bytes are 28 groups of seven and a rest of six, so a partial last group is covered.
        // The step of 37 mixes bytes with and without the top bit.
        for (int i = 0; i < 202; ++i)
            m.data.push_back(std::uint8_t(i * 37));
        QTest::newRow("index table") << m;
    }
    {
        ConsoleMessage m = make(K::IndexTableRequest);
        m.table = 11;
        QTest::newRow("index table request") << m;
    }
    {
        ConsoleMessage m = make(K::MeterRequest);
        m.meterKey = {2, 1, 0x20, 16};
        QTest::newRow("meter request") << m;
        m.kind = K::MeterStop, m.meterKey = {0x7F, 0, 0, 0};
        QTest::newRow("meter stop") << m;
        // 3F7F splits into the groups 7E and 7F, which differ, so swapped groups would show.
        m.kind = K::MeterReply, m.meterKey = {6, 0, 0, 0}, m.values = {0, 1, 0x3F7F};
        QTest::newRow("meter reply") << m;
    }
    {
        ConsoleMessage m = make(K::TimeCodeRequest);
        m.timeCode = 0x7F;
        QTest::newRow("time code stop") << m;
    }
    QTest::newRow("online answer") << make(K::OnlineAnswer, 9);
    for (std::uint8_t code = 0; code <= 3; ++code)
        for (std::uint8_t press = 0; press <= 1; ++press) {
            ConsoleMessage m = make(K::EffectEvent, std::uint8_t(code * 4 + press));
            // Unit and code are never equal here (0 with 3, 1 with 2), so exchanging the two
            // fields cannot pass unnoticed.
            m.eventCode = code, m.press = press, m.unit = std::uint8_t(3 - code);
            QTest::addRow("effect event %d press %d", code, press) << m;
        }
    {
        ConsoleMessage m = make(K::BulkRequest);
        m.tag = consoleTag(), m.category = 'H', m.number = 8487;
        QTest::newRow("bulk request") << m;
    }
    {
        ConsoleMessage m = make(K::BulkDump, 1);
        m.tag = consoleTag(), m.category = 'C', m.number = 256, m.block = 1, m.lastBlock = 1;
        // Runs through all 256 byte values twelve times; 3072 is 438 * 7 + 6, so the last group is
        // partial.
        for (int i = 0; i < 3072; ++i)
            m.data.push_back(std::uint8_t(255 - i % 256));
        QTest::newRow("bulk dump block") << m;
        // Block numbers above 127 need the two-byte form: 200 is 1 * 128 + 72, 300 is 2 * 128 +
        // 44.
        m.category = 'a', m.number = 3, m.block = 200, m.lastBlock = 300;
        QTest::newRow("bulk dump automix") << m;
        m.category = 'N', m.number = 0, m.block = 0, m.lastBlock = 0, m.data = {1, 2, 3};
        QTest::newRow("bulk dump plug-in card") << m;
    }
}

// Decodes into a fresh message, so a field the decoder fails to fill keeps its initial value and
// the comparison finds it. A new kind needs its own case here, or only its device and its bytes
// are checked.
void tst_ConsoleMessages::roundTrips()
{
    QFETCH(ConsoleMessage, message);
    const Bytes bytes = CConsoleMessageEncoder::encode(message);
    ConsoleMessage back;
    QVERIFY(CConsoleMessageDecoder::decode(bytes.data(), bytes.size(), back));
    QCOMPARE(int(back.kind), int(message.kind));
    QCOMPARE(back.device, message.device);
    switch (message.kind) {
    case ConsoleMessage::Kind::ParameterChange:
    case ConsoleMessage::Kind::ParameterRequest:
        // The model byte follows from the address kind, not from the row's model field: kinds 0
        // and 1 use 7F, the others 1A.
        QCOMPARE(back.model, message.addressKind < 2 ? std::uint8_t(0x7F) : std::uint8_t(0x1A));
        QCOMPARE(back.addressKind, message.addressKind);
        QCOMPARE(back.element, message.element);
        QCOMPARE(back.index, message.index);
        QCOMPARE(back.channel, message.channel);
        QVERIFY(back.values == message.values);
        break;
    case ConsoleMessage::Kind::Function:
        QCOMPARE(back.function, message.function);
        QCOMPARE(back.operation, message.operation);
        QCOMPARE(back.entry, message.entry);
        QVERIFY(back.operands == message.operands);
        break;
    case ConsoleMessage::Kind::Pair:
        QCOMPARE(back.pairFlag, message.pairFlag);
        QCOMPARE(back.first, message.first);
        QCOMPARE(back.second, message.second);
        break;
    case ConsoleMessage::Kind::IndexTable:
    case ConsoleMessage::Kind::IndexTableRequest:
        QCOMPARE(back.table, message.table);
        QVERIFY(back.data == message.data);
        break;
    case ConsoleMessage::Kind::MeterRequest:
    case ConsoleMessage::Kind::MeterStop:
    case ConsoleMessage::Kind::MeterReply:
        QVERIFY(back.meterKey == message.meterKey);
        QVERIFY(back.values == message.values);
        break;
    case ConsoleMessage::Kind::TimeCodeRequest:
        QCOMPARE(back.timeCode, message.timeCode);
        break;
    // Carries nothing but the device, compared above.
    case ConsoleMessage::Kind::OnlineAnswer:
        break;
    case ConsoleMessage::Kind::EffectEvent:
        QCOMPARE(back.eventCode, message.eventCode);
        QCOMPARE(back.press, message.press);
        QCOMPARE(back.unit, message.unit);
        break;
    // A request row leaves both block numbers and the data as constructed, so these comparisons
    // also prove that the decoder adds none.
    case ConsoleMessage::Kind::BulkRequest:
    case ConsoleMessage::Kind::BulkDump:
        QVERIFY(back.tag == message.tag);
        QCOMPARE(back.category, message.category);
        QCOMPARE(back.number, message.number);
        QCOMPARE(back.block, message.block);
        QCOMPARE(back.lastBlock, message.lastBlock);
        QVERIFY(back.data == message.data);
        break;
    }
    // Encoding the decoded message again catches a difference in a field the switch does not
    // compare.
    QCOMPARE(toHex(CConsoleMessageEncoder::encode(back)), toHex(bytes));
}

// Each group of up to seven bytes is led by a byte collecting their top bits, 40 for the first
// down to 01 for the seventh.
void tst_ConsoleMessages::packing_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("packed");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("one low byte") << qhex("05") << qhex("00 05");
    QTest::newRow("one high byte") << qhex("FF") << qhex("40 7F");
    QTest::newRow("second byte high") << qhex("01 80") << qhex("20 01 00");
    QTest::newRow("full group") << qhex("80 81 82 83 84 85 86") << qhex("7F 00 01 02 03 04 05 06");
    QTest::newRow("seventh byte high")
        << qhex("00 00 00 00 00 00 C0") << qhex("01 00 00 00 00 00 00 40");
    // The eighth byte opens a second group with its own leading byte: 90 becomes 40 10, and eight
    // bytes become ten.
    QTest::newRow("two groups") << qhex("00 00 00 00 00 00 00 90")
                                << qhex("00 00 00 00 00 00 00 00 40 10");
}

void tst_ConsoleMessages::packing()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, packed);
    const Bytes in(data.begin(), data.end());
    const Bytes out = SevenBitPacking::pack(in.data(), in.size());
    QCOMPARE(toHex(out), packed.toHex(' '));
    // The predicted length must match what pack produces, also for empty input, where both are
    // zero.
    QCOMPARE(SevenBitPacking::packedLength(in.size()), out.size());
    Bytes back;
    QVERIFY(SevenBitPacking::unpack(out.data(), out.size(), back));
    QVERIFY(back == in);
}

void tst_ConsoleMessages::rejectsMalformed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The column holds raw bytes, since the decoder takes them directly; the explicit length keeps
    // zero bytes from ending the array.
    auto row = [](const char* name, const char* text) {
        const Bytes b = hex(text);
        QTest::newRow(name) << QByteArray(reinterpret_cast<const char*>(b.data()),
                                          qsizetype(b.size()));
    };
    row("wrong maker", "F0 44 10 3E 7F 01 1A 00 03 00 00 00 00 F7");
    row("wrong group", "F0 43 10 3F 7F 01 1A 00 03 00 00 00 00 F7");
    row("wrong model byte", "F0 43 10 3E 1B 01 1A 00 03 00 00 00 00 F7");
    row("missing F7", "F0 43 10 3E 7F 01 1A 00 03 00 00 00 00");
    row("value cut short", "F0 43 10 3E 7F 01 1A 00 03 00 00 00 F7");
    row("no value", "F0 43 10 3E 7F 01 1A 00 03 F7");
    // Four bytes stand where the value belongs, so the length is right and only the set top bit of
    // 90 is wrong.
    row("status byte inside", "F0 43 10 3E 7F 01 1A 00 03 00 90 00 00 F7");
    row("request with trailing byte", "F0 43 30 3E 1A 04 24 00 00 00 F7");
    row("online answer too long", "F0 43 10 3E 1A 7F 00 F7");
    row("pair too short", "F0 43 10 3E 7F 11 01 00 02 00 F7");
    row("title too short", "F0 43 10 3E 7F 10 40 00 05 41 41 F7");
    row("unknown function operation", "F0 43 10 3E 7F 14 60 00 05 F7");
    row("bulk request short", "F0 43 20 7E 4C 4D 20 20 38 43 39 33 6D 00 F7");
    row("bulk request wrong group", "F0 43 20 3E 4C 4D 20 20 38 43 39 33 6D 00 04 F7");
    row("bulk dump bad checksum", "F0 43 00 7E 00 0D 4C 4D 20 20 38 43 39 33 6D 00 04 00 00 4E F7");
    // The checksum is still right, as it leaves out the size field; only the size, 14 for 13
    // bytes, is wrong.
    row("bulk dump wrong size", "F0 43 00 7E 00 0E 4C 4D 20 20 38 43 39 33 6D 00 04 00 00 4F F7");
    // Block 1 with last block 0. The checksum is adjusted to 4E, so the refusal must come from the
    // block order.
    row("bulk dump block after last",
        "F0 43 00 7E 00 0D 4C 4D 20 20 38 43 39 33 6D 00 04 00 01 4E F7");
    // A packed group with its leading byte and no data byte after it. Size and checksum both fit.
    row("bulk dump lone top-bit byte",
        "F0 43 00 7E 00 0E 4C 4D 20 20 38 43 39 33 6D 00 04 00 00 00 4F F7");
    row("meter request without zero", "F0 43 30 3E 1A 21 01 02 10 01 10 F7");
    // Only 00, start, and 7F, stop, occur in the accepted rows.
    row("time code neither start nor stop", "F0 43 30 3E 1A 22 01 F7");
    row("too short", "F0 43 10 F7");
    row("meter reply without meters", "F0 43 10 3E 1A 21 00 01 20 F7");
    row("meter reply with half a value", "F0 43 10 3E 1A 21 00 01 20 7F 7F 01 F7");
    row("effect event of no key", "F0 43 10 3E 7F 12 04 00 01 00 00 F7");
    row("effect event half pressed", "F0 43 10 3E 7F 12 00 00 02 00 00 F7");
    row("effect event without its zero", "F0 43 10 3E 7F 12 00 01 01 00 00 F7");
    row("effect event without its second zero", "F0 43 10 3E 7F 12 00 00 01 01 00 F7");
    row("effect event without unit", "F0 43 10 3E 7F 12 00 00 01 00 F7");
    row("effect event too long", "F0 43 10 3E 7F 12 00 00 01 00 00 00 F7");
    row("effect event of the console model", "F0 43 10 3E 1A 12 00 00 01 00 00 F7");
}

void tst_ConsoleMessages::rejectsMalformed()
{
    QFETCH(QByteArray, bytes);
    ConsoleMessage m;
    QVERIFY(!CConsoleMessageDecoder::decode(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                            std::size_t(bytes.size()), m));
}

// Four groups make 28 bits, and bit 27 is the sign: 3F 7F 7F 7F is the largest value, while 40 00
// 00 00 is the smallest. For 7F 7F 78 40 the low 14 bits are 15424, and 15424 - 16384 = -960.
void tst_ConsoleMessages::decodesValues_data()
{
    QTest::addColumn<QByteArray>("groups");
    QTest::addColumn<int>("value");
    QTest::newRow("zero") << qhex("00 00 00 00") << 0;
    QTest::newRow("1023") << qhex("00 00 07 7F") << 1023;
    QTest::newRow("largest positive") << qhex("3F 7F 7F 7F") << 0x07FFFFFF;
    QTest::newRow("minus one") << qhex("7F 7F 7F 7F") << -1;
    QTest::newRow("bit 27 alone") << qhex("40 00 00 00") << -134217728;
    QTest::newRow("minus 960") << qhex("7F 7F 78 40") << -960;
}

// Puts the groups into a parameter change for element 27, channel 5. The count is compared first
// because a failed QCOMPARE returns, which keeps values[0] from being read out of an empty list.
void tst_ConsoleMessages::decodesValues()
{
    QFETCH(QByteArray, groups);
    QFETCH(int, value);
    Bytes bytes = hex("F0 43 10 3E 7F 01 1C 00 05");
    bytes.insert(bytes.end(), groups.begin(), groups.end());
    bytes.push_back(0xF7);
    ConsoleMessage m;
    QVERIFY(CConsoleMessageDecoder::decode(bytes.data(), bytes.size(), m));
    QCOMPARE(m.values.size(), std::size_t(1));
    QCOMPARE(m.values[0], value);
}

// Runs with a core application and no GUI. The moc file is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_GUILESS_MAIN(tst_ConsoleMessages)
#include "tst_consolemessages.moc"
