/*
 * Checks the 7-bit coding that a MIDI system exclusive message needs, where a data byte must stay
 * below 0x80: element numbers, 28-bit values, packed 8-bit data and the checksum. The coding tests
 * compare the encoder with wire bytes spelled out in hex and then feed the same bytes to the
 * decoder, so a mistake shared by both still shows. The functions under test are free functions
 * and the tests keep no state between them. bytesOf() and arrayOf() convert between Qt's byte
 * arrays in the tables and the vectors used for the calls.
 */
#include "server/NS_SysExPacking.h"

#include <QtTest>

#include <cstdint>
#include <vector>

using namespace NS_SysExPacking;
using Bytes = std::vector<std::uint8_t>;

Q_DECLARE_METATYPE(Bytes)

namespace {

Bytes bytesOf(const QByteArray& array)
{
    return Bytes(array.begin(), array.end());
}

QByteArray arrayOf(const Bytes& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
}

} // namespace

class TestSysExPacking : public QObject
{
    Q_OBJECT

private slots:
    void elementEscape_data()
    {
        QTest::addColumn<quint32>("element");
        QTest::addColumn<QByteArray>("wire");
        // e + 1 in one byte up to 127, else 00 then the 14 bits of e + 1 - 127.
        QTest::newRow("first") << 0u << QByteArray::fromHex("01");
        QTest::newRow("125") << 125u << QByteArray::fromHex("7e");
        QTest::newRow("126 last single byte") << 126u << QByteArray::fromHex("7f");
        QTest::newRow("127 first escaped") << 127u << QByteArray::fromHex("000001");
        QTest::newRow("128") << 128u << QByteArray::fromHex("000002");
        QTest::newRow("254 carries into hi") << 254u << QByteArray::fromHex("000100");
        // 414 + 1 - 127 = 288 = 2 × 128 + 32, so hi is 02 and lo is 20 hex.
        QTest::newRow("414") << 414u << QByteArray::fromHex("000220");
        // 16509 + 1 - 127 = 16383 fills both 7-bit bytes. The next element would need a fifteenth
        // bit, which is why elementTooLarge() expects 16510 to be refused.
        QTest::newRow("largest") << 16509u << QByteArray::fromHex("007f7f");
    }
    void elementEscape()
    {
        QFETCH(quint32, element);
        QFETCH(QByteArray, wire);
        Bytes out;
        QVERIFY(appendElement(out, element));
        QCOMPARE(arrayOf(out), wire);
        // A start value that no element can have, so a reader that answers the right length but
        // stores nothing fails.
        std::uint32_t back = 0xFFFFFFFF;
        const Bytes in = bytesOf(wire);
        QCOMPARE(readElement(in.data(), in.size(), &back), std::size_t(wire.size()));
        QCOMPARE(back, element);
    }

    void elementTooLarge()
    {
        Bytes out;
        QVERIFY(!appendElement(out, 16510));
        // A refusal must add nothing, or half an element number would be left in the message being
        // built.
        QVERIFY(out.empty());
    }

    void elementMalformed_data()
    {
        QTest::addColumn<QByteArray>("wire");
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("escape cut after 00") << QByteArray::fromHex("00");
        QTest::newRow("escape cut after hi") << QByteArray::fromHex("0001");
        QTest::newRow("status byte") << QByteArray::fromHex("81");
        QTest::newRow("status byte in escape") << QByteArray::fromHex("008001");
    }
    void elementMalformed()
    {
        QFETCH(QByteArray, wire);
        const Bytes in = bytesOf(wire);
        std::uint32_t element = 0;
        // A length of 0 means failure. It can't be mistaken for success, because a valid number
        // takes at least one byte.
        QCOMPARE(readElement(in.data(), in.size(), &element), std::size_t(0));
    }

    void elementEscapeOfZeroReadsAs126()
    {
        // The reader's rule: element + 1 = 127 + (hi × 128 + lo), also for hi = lo = 0.
        const Bytes in = {0x00, 0x00, 0x00};
        std::uint32_t element = 0;
        // 126 has two wire forms: the writer gives the single byte 7f, but the reader also takes
        // this three-byte one.
        QCOMPARE(readElement(in.data(), in.size(), &element), std::size_t(3));
        QCOMPARE(element, 126u);
    }

    void valueGroups_data()
    {
        QTest::addColumn<qint32>("value");
        QTest::addColumn<QByteArray>("wire");
        // Bits 27..21, 20..14, 13..7, 6..0; bit 27 (bit 6 of the first group) is the sign.
        QTest::newRow("zero") << 0 << QByteArray::fromHex("00000000");
        QTest::newRow("one") << 1 << QByteArray::fromHex("00000001");
        QTest::newRow("127") << 127 << QByteArray::fromHex("0000007f");
        QTest::newRow("128") << 128 << QByteArray::fromHex("00000100");
        QTest::newRow("2^14") << 16384 << QByteArray::fromHex("00010000");
        QTest::newRow("2^24 is bit 3 of the first group")
            << 16777216 << QByteArray::fromHex("08000000");
        QTest::newRow("largest positive") << 0x07FFFFFF << QByteArray::fromHex("3f7f7f7f");
        QTest::newRow("minus one") << -1 << QByteArray::fromHex("7f7f7f7f");
        // -128 has its low seven bits clear and the others set, hence 00 in the last group and 7f
        // in the rest.
        QTest::newRow("minus 128") << -128 << QByteArray::fromHex("7f7f7f00");
        // The sign bit alone, -2^27, is the lowest value that 28 bits in two's complement can
        // hold.
        QTest::newRow("most negative") << -134217728 << QByteArray::fromHex("40000000");
    }
    void valueGroups()
    {
        QFETCH(qint32, value);
        QFETCH(QByteArray, wire);
        Bytes out;
        appendValue(out, value);
        QCOMPARE(arrayOf(out), wire);
        // Lies outside the 28-bit range, so no row can pass on a value that was left unwritten.
        std::int32_t back = 0x5A5A5A5A;
        QVERIFY(readValue(bytesOf(wire).data(), &back));
        QCOMPARE(back, value);
    }

    void valueRefusesStatusBytes()
    {
        const Bytes in = {0x00, 0x00, 0x80, 0x00};
        std::int32_t value = 7;
        QVERIFY(!readValue(in.data(), &value));
        // A failed read leaves the caller's variable as it was.
        QCOMPARE(value, 7);
    }

    void packing_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("packed");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("one low byte") << QByteArray::fromHex("01") << QByteArray::fromHex("0001");
        // Up to seven bytes travel as one byte holding their top bits, then the bytes without
        // them: 80 becomes 40 for the top bit and 00 for the rest.
        QTest::newRow("one high byte") << QByteArray::fromHex("80") << QByteArray::fromHex("4000");
        QTest::newRow("two") << QByteArray::fromHex("ff7f") << QByteArray::fromHex("407f7f");
        // Top bits: first byte bit 6, second bit 5, fourth bit 3, sixth bit 1, seventh bit 0.
        QTest::newRow("full group")
            << QByteArray::fromHex("80810283048586") << QByteArray::fromHex("6b00010203040506");
        // The eighth byte opens a second group with a top-bit byte of its own, so 8 bytes become
        // 10.
        QTest::newRow("second group") << QByteArray::fromHex("0000000000000080")
                                      << QByteArray::fromHex("00000000000000004000");
    }
    void packing()
    {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, packed);
        const Bytes in = bytesOf(data);
        QCOMPARE(packedLength(in.size()), std::size_t(packed.size()));
        // One spare byte acts as a guard. 0xEE can't be confused with packed output, which stays
        // below 0x80.
        Bytes out(packedLength(in.size()) + 1, 0xEE);
        QCOMPARE(convert8to7(in.data(), in.size(), out.data()), std::size_t(packed.size()));
        QCOMPARE(out.back(), std::uint8_t(0xEE)); // nothing written past the end
        out.pop_back();
        QCOMPARE(arrayOf(out), packed);

        Bytes unpacked(in.size() + 1, 0xEE);
        Bytes wire = bytesOf(packed);
        QCOMPARE(unpackedLength(wire.size()), in.size());
        QCOMPARE(convert7to8(wire.data(), wire.size(), unpacked.data()), in.size());
        unpacked.pop_back();
        QCOMPARE(arrayOf(unpacked), data);
        // In place.
        QCOMPARE(convert7to8(wire.data(), wire.size()), in.size());
        // Unpacking in place shortens the content but not the vector, so the tail must be cut
        // before comparing.
        wire.resize(in.size());
        QCOMPARE(arrayOf(wire), data);
    }

    void packingRoundTripAllByteValues()
    {
        Bytes in(300);
        // 37 is odd, so the first 256 steps give 256 different bytes. 300 = 42 × 7 + 6 also leaves
        // a short last group.
        for (std::size_t k = 0; k < in.size(); ++k)
            in[k] = static_cast<std::uint8_t>(k * 37 + 11);
        Bytes packed(packedLength(in.size()));
        convert8to7(in.data(), in.size(), packed.data());
        QVERIFY(allDataBytes(packed.data(), packed.size()));
        QCOMPARE(convert7to8(packed.data(), packed.size()), in.size());
        packed.resize(in.size());
        QVERIFY(packed == in);
    }

    void checksum_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("checksum");
        QTest::newRow("empty") << QByteArray() << 0x00;
        QTest::newRow("one") << QByteArray::fromHex("01") << 0x7F;
        // 128 is already a multiple of 128, so the answer must wrap to 00. 80 would be a status
        // byte.
        QTest::newRow("sum 128") << QByteArray::fromHex("7f01") << 0x00;
        // 'L' 'M' ' ' ' ' '8' 'C' '9' '3' add up to 448; 512 - 448 = 64.
        QTest::newRow("model tag") << QByteArray("LM  8C93") << 0x40;
    }
    void checksum()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, checksum);
        const Bytes in = bytesOf(bytes);
        const std::uint8_t sum = calcChecksum(in.data(), long(in.size()));
        QCOMPARE(int(sum), checksum);
        // Tests the rule itself, apart from the table: the bytes plus their checksum add up to a
        // multiple of 128.
        std::uint32_t total = sum;
        for (std::uint8_t b : in)
            total += b;
        QCOMPARE(total % 128, 0u);
    }
};

// Runs without an application object, as nothing tested here uses an event loop.
QTEST_APPLESS_MAIN(TestSysExPacking)
#include "tst_sysexpacking.moc"
