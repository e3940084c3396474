/*
 * Checks the builders and number converters of the console's MIDI messages byte for byte, without
 * a server or a port. In the table-driven tests a _data function supplies arguments and the
 * expected bytes in hex, and the test of the same name compares one row at a time. Entry numbers
 * travel as two bytes of 7 bits, high part first, and several libraries shift them by one on the
 * wire. Arguments that would land on another address give an empty message or a length of 0, which
 * is what the refusal rows look for.
 */
#include "server/NS_SysExLibraryCodes.h"
#include "server/NS_SysExMessages.h"

#include <QtTest>

#include <cstdint>
#include <vector>

using namespace NS_SysExMessages;
using namespace NS_SysExLibraryCodes;

namespace {

QByteArray arrayOf(const Bytes& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
}

QByteArray hex(const char* text)
{
    // Spaces only group the bytes for the reader and are dropped before decoding, so 00000005 and
    // 00 00 00 05 give the same array.
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

} // namespace

class TestSysExMessages : public QObject
{
    Q_OBJECT

private slots:
    void parameterChange_data()
    {
        QTest::addColumn<int>("device");
        QTest::addColumn<int>("kind");
        QTest::addColumn<quint32>("element");
        QTest::addColumn<quint32>("index");
        QTest::addColumn<quint32>("channel");
        QTest::addColumn<qint32>("value");
        QTest::addColumn<QByteArray>("message");
        // Kind 1 carries 7F where kinds 2 to 4 carry 1A. The element goes out plus one, 0 as 01,
        // which leaves 00 free as the mark of an escaped element.
        QTest::newRow("kind 1 takes the common model byte")
            << 0 << 1 << 0u << 0u << 0u << 0 << hex("F0 43 10 3E 7F 01 01 00 00 00000000 F7");
        // 300 is 2 * 128 + 44, so the value ends in 02 2C; device 3 is added to 0x10, and channel
        // 17 is 0x11.
        QTest::newRow("kind 3, device 3")
            << 3 << 3 << 5u << 2u << 17u << 300 << hex("F0 43 13 3E 1A 03 06 02 11 0000022C F7");
        QTest::newRow("element 126 is one byte 7F")
            << 0 << 4 << 126u << 0u << 0u << 5 << hex("F0 43 10 3E 1A 04 7F 00 00 00000005 F7");
        // 127 plus one no longer fits 7 bits: 00 announces a two-byte element that counts from
        // 126, here 127 - 126 = 1.
        QTest::newRow("element 127 escaped") << 0 << 4 << 127u << 0u << 0u << 5
                                             << hex("F0 43 10 3E 1A 04 00 00 01 00 00 00000005 F7");
        // The low 28 bits are sent, seven to a byte, so -1 becomes four times 7F.
        QTest::newRow("negative value")
            << 15 << 2 << 0u << 1u << 2u << -1 << hex("F0 43 1F 3E 1A 02 01 01 02 7F7F7F7F F7");
        QTest::newRow("channel 127 of a large element")
            << 0 << 3 << 89u << 0u << 127u << 1 << hex("F0 43 10 3E 1A 03 5A 00 7F 00000001 F7");
    }
    void parameterChange()
    {
        QFETCH(int, device);
        QFETCH(int, kind);
        QFETCH(quint32, element);
        QFETCH(quint32, index);
        QFETCH(quint32, channel);
        QFETCH(qint32, value);
        QFETCH(QByteArray, message);
        const Bytes out =
            NS_SysExMessages::parameterChange(device, kind, element, index, channel, value);
        QCOMPARE(arrayOf(out), message);
        // The escape takes three element bytes in place of one, hence two more in total.
        QCOMPARE(out.size(), element < 127 ? std::size_t(14) : std::size_t(16));
    }

    void parameterChangeRefused_data()
    {
        QTest::addColumn<int>("device");
        QTest::addColumn<int>("kind");
        QTest::addColumn<quint32>("element");
        QTest::addColumn<quint32>("index");
        QTest::addColumn<quint32>("channel");
        // The device shares its byte with the message type, so only 0 to 15 fit.
        QTest::newRow("device 16") << 16 << 1 << 0u << 0u << 0u;
        QTest::newRow("kind 0") << 0 << 0 << 0u << 0u << 0u;
        QTest::newRow("kind 6") << 0 << 6 << 0u << 0u << 0u;
        // Masking would turn these into another index or channel (or into "all").
        QTest::newRow("index 128") << 0 << 1 << 0u << 128u << 0u;
        QTest::newRow("channel 128") << 0 << 1 << 0u << 0u << 128u;
        // 16510 - 126 is 16384, one more than 14 bits hold; 16509 is the last element the escape
        // has room for.
        QTest::newRow("element past the escape") << 0 << 1 << 16510u << 0u << 0u;
    }
    void parameterChangeRefused()
    {
        QFETCH(int, device);
        QFETCH(int, kind);
        QFETCH(quint32, element);
        QFETCH(quint32, index);
        QFETCH(quint32, channel);
        // Both builders have to turn down the same addresses, or the editor could ask for a
        // parameter it cannot send.
        QVERIFY(
            NS_SysExMessages::parameterChange(device, kind, element, index, channel, 0).empty());
        QVERIFY(parameterRequest(device, kind, element, index, channel).empty());
    }

    void blockParameterChange()
    {
        // One address is followed by several values of four bytes each; 7F as index stands for all
        // indexes, while channel 3 is a single one.
        QCOMPARE(arrayOf(NS_SysExMessages::blockParameterChange(0, 1, 0, 0x7F, 3, {1, 2})),
                 hex("F0 43 10 3E 7F 01 01 7F 03 00000001 00000002 F7"));
    }

    void requests_data()
    {
        QTest::addColumn<QByteArray>("built");
        QTest::addColumn<QByteArray>("message");
        // A request has 3n where a change has 1n, n being the device, and it ends after the
        // channel without a value.
        QTest::newRow("parameter request")
            << arrayOf(parameterRequest(0, 1, 0, 0, 0)) << hex("F0 43 30 3E 7F 01 01 00 00 F7");
        QTest::newRow("parameter request, all") << arrayOf(parameterRequest(2, 3, 0, 0x7F, 0x7F))
                                                << hex("F0 43 32 3E 1A 03 01 7F 7F F7");
        QTest::newRow("parameter request, escaped") << arrayOf(parameterRequest(0, 4, 200, 1, 0))
                                                    << hex("F0 43 30 3E 1A 04 00 00 4A 01 00 F7");
        // function writes the number as given, 5 as 00 05; the shift to the wire's numbering is
        // done by functionRequest, tested further down.
        QTest::newRow("recall channel entry 5 into input 3")
            << arrayOf(function(0, 0x10, 0x06, 5, {0x00, 0x03}))
            << hex("F0 43 10 3E 7F 10 06 00 05 00 03 F7");
        QTest::newRow("clear scene 300")
            << arrayOf(function(1, 0x10, 0x60, 300, {})) << hex("F0 43 11 3E 7F 10 60 02 2C F7");
        // After 11 come the last argument and two channel words. Bus channels have 01 as the high
        // byte, so 1 and 2 give 01 01 and 01 02; the input pair has 00 there and the stereo pair
        // 04.
        QTest::newRow("bus pair") << arrayOf(pair(0, 38, 1, 2, 1))
                                  << hex("F0 43 10 3E 7F 11 01 01 01 01 02 F7");
        QTest::newRow("input pair")
            << arrayOf(pair(0, 23, 4, 5, 0)) << hex("F0 43 10 3E 7F 11 00 00 04 00 05 F7");
        QTest::newRow("stereo pair")
            << arrayOf(pair(0, 74, 0, 1, 1)) << hex("F0 43 10 3E 7F 11 01 04 00 04 01 F7");
        QTest::newRow("no pair element") << arrayOf(pair(0, 24, 0, 1, 1)) << QByteArray();
        const std::uint8_t table[] = {0x80, 0x01};
        // Data of 8 bits is packed for MIDI: a leading byte collects the top bits, the first one
        // at bit 6. Of 80 01 only the first top bit is set, which gives 40, then 00 and 01.
        QTest::newRow("index table")
            << arrayOf(indexTable(0, 0x0B, table, 2)) << hex("F0 43 10 3E 1A 13 0B 40 00 01 F7");
        QTest::newRow("index-table request")
            << arrayOf(indexTableRequest(0, 0)) << hex("F0 43 30 3E 1A 13 00 F7");
        // The meter word goes out byte by byte from the top, with a 00 put in before its last
        // byte: 01 02 10, then 00, then 05.
        QTest::newRow("meter request")
            << arrayOf(meterRequest(0, 0x01021005)) << hex("F0 43 30 3E 1A 21 01 02 10 00 05 F7");
        QTest::newRow("meter request unmasked")
            << arrayOf(meterRequest(0, 0x81001090)) << hex("F0 43 30 3E 1A 21 81 00 10 00 90 F7");
        QTest::newRow("meter stop")
            << arrayOf(meterStop(0)) << hex("F0 43 30 3E 1A 21 7F 00 00 00 00 F7");
        QTest::newRow("time code start")
            << arrayOf(timeCodeRequest(0, true)) << hex("F0 43 30 3E 1A 22 00 F7");
        QTest::newRow("time code stop")
            << arrayOf(timeCodeRequest(0, false)) << hex("F0 43 30 3E 1A 22 7F F7");
        QTest::newRow("online answer") << arrayOf(onlineAnswer(0)) << hex("F0 43 10 3E 1A 7F F7");
    }
    void requests()
    {
        QFETCH(QByteArray, built);
        QFETCH(QByteArray, message);
        QCOMPARE(built, message);
    }

    // Every key, pressed and released, on every unit and on the lowest, a middle and the
    // highest device number.
    void effectEvent_data()
    {
        QTest::addColumn<int>("device");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("press");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QByteArray>("message");
        const char* keys[] = {"freeze play", "freeze record", "auto-pan trigger", "auto-pan reset"};
        for (int device : {0, 7, 15})
            for (int code = 0; code < 4; ++code)
                for (bool press : {true, false})
                    for (int unit = 0; unit < 4; ++unit) {
                        // The expected bytes are put together without the tested builder; 0x10 +
                        // device prints as two hex digits for 0 to 15, so fromHex pairs them
                        // correctly.
                        const QByteArray bytes =
                            QByteArray::fromHex(QByteArrayLiteral("F043") +
                                                QByteArray::number(0x10 + device, 16) +
                                                QByteArrayLiteral("3E7F12")) +
                            QByteArray(1, char(code)) + QByteArray(1, 0) +
                            QByteArray(1, char(press ? 1 : 0)) + QByteArray(1, 0) +
                            QByteArray(1, char(unit)) + QByteArray(1, char(0xF7));
                        QTest::addRow("%s %s unit %d device %d", keys[code],
                                      press ? "press" : "release", unit, device)
                            << device << code << press << unit << bytes;
                    }
        // Row names count devices and units from one, the arguments from zero: device 2 is passed
        // as 1 and gives 11, unit 3 is passed as 2.
        QTest::newRow("written out: record on unit 3, device 2")
            << 1 << 1 << true << 2 << hex("F0 43 11 3E 7F 12 01 00 01 00 02 F7");
        QTest::newRow("written out: play let go on unit 1")
            << 0 << 0 << false << 0 << hex("F0 43 10 3E 7F 12 00 00 00 00 00 F7");
        // Only the unit's low 7 bits travel, so that every byte stays a data byte.
        QTest::newRow("unit beyond 7 bits")
            << 0 << 3 << true << 0x81 << hex("F0 43 10 3E 7F 12 03 00 01 00 01 F7");
        // A wrong key or device is refused outright, unlike a unit beyond 7 bits, which is only
        // masked: 0x81 goes out as 01.
        QTest::newRow("no such key") << 0 << 4 << true << 0 << QByteArray();
        QTest::newRow("negative key") << 0 << -1 << true << 0 << QByteArray();
        QTest::newRow("device beyond 4 bits") << 16 << 0 << true << 0 << QByteArray();
        QTest::newRow("negative device") << -1 << 0 << true << 0 << QByteArray();
    }
    void effectEvent()
    {
        QFETCH(int, device);
        QFETCH(int, code);
        QFETCH(bool, press);
        QFETCH(int, unit);
        QFETCH(QByteArray, message);
        const Bytes built = NS_SysExMessages::effectEvent(device, code, press, unit);
        QCOMPARE(arrayOf(built), message);
        // Refused rows build nothing, so the fixed length applies to the others alone.
        if (!built.empty())
            QCOMPARE(built.size(), kEffectEventLength);
    }

    void functionRequests_data()
    {
        QTest::addColumn<QByteArray>("built");
        QTest::addColumn<QByteArray>("message");
        // Channel library entry 5 goes out as 4; AUX 5 is the channel word 261 = 02 05.
        QTest::newRow("recall channel entry")
            << arrayOf(functionRequest(0, 1, 4096, 5, channelWordOperands(1, 2, 5)))
            << hex("F0 43 10 3E 7F 10 06 00 04 02 05 F7");
        // 8192 is 40 00 on the wire. A scene has no channel of its own: 3 is passed here, and the
        // operands still come out as 256, 02 00.
        QTest::newRow("store scene 0 goes as 8192")
            << arrayOf(functionRequest(0, 0, 4128, 0, channelWordOperands(0, 0, 3)))
            << hex("F0 43 10 3E 7F 10 20 40 00 02 00 F7");
        QTest::newRow("clear effect entry unchanged")
            << arrayOf(functionRequest(0, 6, 4192, 9, {})) << hex("F0 43 10 3E 7F 10 64 00 09 F7");
        // 5120 is 0x1400, and its high byte 14 opens the body of the message, where 4096 (0x1000)
        // gives 10. Automix entries are not shifted, so 3 stays 00 03.
        QTest::newRow("protect automix entry")
            << arrayOf(functionRequest(0, 11, 5120, 3, {0x00, 0x01}))
            << hex("F0 43 10 3E 7F 14 0B 00 03 00 01 F7");
        QTest::newRow("patch link of scene 1")
            << arrayOf(functionRequest(0, 0, 5152, 1, {0x00, 0x02, 0x00, 0x03}))
            << hex("F0 43 10 3E 7F 14 20 00 00 00 02 00 03 F7");
        QTest::newRow("no protection for channels")
            << arrayOf(functionRequest(0, 1, 5120, 3, {0x00, 0x01})) << QByteArray();
        QTest::newRow("no such code")
            << arrayOf(functionRequest(0, 0, 4097, 3, {})) << QByteArray();
    }
    void functionRequests()
    {
        QFETCH(QByteArray, built);
        QFETCH(QByteArray, message);
        QCOMPARE(built, message);
    }

    void functionRefusesNonDataOperands()
    {
        // An operand of 0x80 would be a status byte inside the message, group 0x12 belongs to
        // effectEvent, and 0x4000 is one past the 14 bits of an entry number.
        QVERIFY(function(0, 0x10, 0x06, 5, {0x80, 0x00}).empty());
        QVERIFY(function(0, 0x12, 0x06, 5, {}).empty());
        QVERIFY(function(0, 0x10, 0x06, 0x4000, {}).empty());
    }

    void bulkRequest_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("number");
        QTest::addColumn<QByteArray>("message");
        // "LM  8C93" = 4C 4D 20 20 38 43 39 33.
        QTest::newRow("scene 1 goes as 0")
            << int('m') << 1 << hex("F0 43 20 7E 4C4D2020 38433933 6D 00 00 F7");
        // Stored numbers 1 to 255 go out one lower, and 254 is 1 * 128 + 126, or 01 7E. From 256
        // up the number is sent as it is: 256 is 02 00, not 01 7F.
        QTest::newRow("scene 255 goes as 254")
            << int('m') << 255 << hex("F0 43 20 7E 4C4D2020 38433933 6D 01 7E F7");
        QTest::newRow("current scene 256 unchanged")
            << int('m') << 256 << hex("F0 43 20 7E 4C4D2020 38433933 6D 02 00 F7");
        QTest::newRow("current input patch 256 unchanged")
            << int('R') << 256 << hex("F0 43 20 7E 4C4D2020 38433933 52 02 00 F7");
        QTest::newRow("automix current 256 unchanged")
            << int('a') << 256 << hex("F0 43 20 7E 4C4D2020 38433933 61 02 00 F7");
        QTest::newRow("scene marker 8192 unchanged")
            << int('m') << 8192 << hex("F0 43 20 7E 4C4D2020 38433933 6D 40 00 F7");
        QTest::newRow("scene 300 unchanged")
            << int('m') << 300 << hex("F0 43 20 7E 4C4D2020 38433933 6D 02 2C F7");
        QTest::newRow("setup not shifted")
            << int('S') << 5 << hex("F0 43 20 7E 4C4D2020 38433933 53 00 05 F7");
        QTest::newRow("automix 1")
            << int('a') << 1 << hex("F0 43 20 7E 4C4D2020 38433933 61 00 00 F7");
    }
    void bulkRequest()
    {
        QFETCH(int, category);
        QFETCH(int, number);
        QFETCH(QByteArray, message);
        std::uint8_t buffer[16] = {};
        QCOMPARE(buildBulkRequestMsg(buffer, 0, std::uint8_t(category), number), 16);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(buffer), 16), message);
    }

    void bulkHeader_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("length");
        QTest::addColumn<QByteArray>("header");
        // Channel entry 2, block 1 of 0..3, 10 packed bytes: size = 13 + 10 = 23.
        QTest::newRow("channel") << int('H') << 19
                                 << hex("F0 43 00 7E 00 17 4C4D2020 38433933 48 00 01 03 01");
        // Automix gives the block and the last block two bytes each, block first, where a channel
        // entry has single bytes with the last block first. Two more bytes ahead of the data make
        // the size 15 + 10 = 25, 00 19.
        QTest::newRow("automix") << int('a') << 21
                                 << hex("F0 43 00 7E 00 19 4C4D2020 38433933 61 00 01 0001 0003");
        // Four further bytes follow the block fields here, so the size is 19 + 10 = 29, 00 1D;
        // number 2 is not shifted for this category.
        QTest::newRow("plug-in card")
            << int('N') << 25
            << hex("F0 43 00 7E 00 1D 4C4D2020 38433933 4E 00 02 0001 0003 00000000");
    }
    void bulkHeader()
    {
        QFETCH(int, category);
        QFETCH(int, length);
        QFETCH(QByteArray, header);
        std::uint8_t buffer[25] = {};
        QCOMPARE(buildBulkSendMsg(buffer, 0, std::uint8_t(category), 2, 1, 3, 10), length);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(buffer), length), header);
    }

    // What the editor asks for is what it takes back: the number the reader makes of a dump
    // carrying the request's wire number is the one requested.
    void bulkNumberRoundTrip_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("wire");
        QTest::newRow("first scene") << int('m') << 1 << 0;
        QTest::newRow("last stored scene") << int('m') << 255 << 254;
        QTest::newRow("current scene") << int('m') << 256 << 256;
        QTest::newRow("input channel current data") << int('H') << 256 << 256;
        QTest::newRow("bus channel current data") << int('H') << 384 << 384;
        QTest::newRow("scene marker") << int('m') << 8192 << 8192;
        QTest::newRow("per-channel EQ") << int('Q') << 8448 << 8448;
        QTest::newRow("setup memory") << int('S') << 256 << 256;
        QTest::newRow("user keys 0") << int('V') << 0 << 0;
    }
    void bulkNumberRoundTrip()
    {
        QFETCH(int, category);
        QFETCH(int, number);
        QFETCH(int, wire);
        QCOMPARE(bulkNumberToWire(std::uint8_t(category), number), wire);
        QCOMPARE(bulkNumberFromWire(std::uint8_t(category), wire), number);
        std::uint8_t header[25] = {};
        QVERIFY(buildBulkSendMsg(header, 0, std::uint8_t(category), number, 0, 0, 4) > 0);
        // Bytes 15 and 16 hold the entry number, after six leading bytes, the eight of the tag and
        // the category.
        QCOMPARE(header[15] * 128 + header[16], wire);
    }

    void bulkDumpWhole()
    {
        // The checksum starts at the tag and leaves out the two size bytes; number 1 adds nothing,
        // as it goes out as 0. The 00 just before 01 02 is the packed byte with their top bits,
        // which is why two data bytes count as three.
        const std::uint8_t data[] = {0x01, 0x02};
        // size = 13 + 3 = 16; checksum = -(448 + 'Q' + 1 + 2) & 0x7F = -532 & 0x7F = 0x6C.
        QCOMPARE(arrayOf(bulkDump(0, 'Q', 1, 0, 0, data, 2)),
                 hex("F0 43 00 7E 00 10 4C4D2020 38433933 51 00 00 00 00 00 01 02 6C F7"));
    }

    void bulkRefusesOversize()
    {
        // 16383 data bytes plus the 13 counted header bytes overflow the 14-bit size field, so
        // nothing is built.
        std::vector<std::uint8_t> data(0x3FFF);
        QVERIFY(bulkDump(0, 'S', 1, 0, 0, data.data(), data.size()).empty());
        std::uint8_t buffer[25];
        QCOMPARE(buildBulkSendMsg(buffer, 0, 'S', 1, 0, 0, 0x3FFF), 0);
        // This category has one byte for each block number, and 128 does not fit in 7 bits.
        QCOMPARE(buildBulkSendMsg(buffer, 0, 'S', 1, 128, 200, 1), 0);
    }

    void moduleByte_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("library");
        QTest::addColumn<int>("b");
        // The result is the low byte of the code plus a value for the library. 4096 is 0x1000 and
        // the channel library adds 6; 4128 is 0x1020 and EQ adds 1, giving 0x21.
        QTest::newRow("recall channel") << 4096 << 1 << 0x06;
        QTest::newRow("store EQ") << 4128 << 4 << 0x21;
        QTest::newRow("title effect") << 4160 << 6 << 0x44;
        QTest::newRow("clear automix") << 4192 << 11 << 0x6B;
        QTest::newRow("protect automix") << 5120 << 11 << 0x0B;
        QTest::newRow("patch link scene") << 5152 << 0 << 0x20;
        // A code can be valid for one library and not for another: 5152 works for scenes yet gives
        // -1 for automix. For such a pair functionRequest builds an empty message, as its row for
        // protecting channels shows.
        QTest::newRow("patch link automix") << 5152 << 11 << -1;
        QTest::newRow("sort scene") << 5184 << 0 << 0x40;
        QTest::newRow("protect channel") << 5120 << 1 << -1;
        QTest::newRow("no such code") << 0x1234 << 0 << -1;
    }
    void moduleByte()
    {
        QFETCH(int, code);
        QFETCH(int, library);
        QFETCH(int, b);
        QCOMPARE(moduleByteFor(code, library), b);
    }

    void entryNumbers_data()
    {
        QTest::addColumn<int>("library");
        QTest::addColumn<int>("internal");
        QTest::addColumn<int>("wire");
        QTest::newRow("effect unchanged") << 6 << 5 << 5;
        // Channel and scene entries go out one lower. Gate 0 and scene 0 have nothing below them
        // and use 8192, while automix is not shifted and keeps its 0.
        QTest::newRow("gate 0") << 2 << 0 << 8192;
        QTest::newRow("automix 0") << 11 << 0 << 0;
        QTest::newRow("channel minus one") << 1 << 5 << 4;
        QTest::newRow("scene 1") << 0 << 1 << 0;
        QTest::newRow("scene 0") << 0 << 0 << 8192;
    }
    void entryNumbers()
    {
        QFETCH(int, library);
        QFETCH(int, internal);
        QFETCH(int, wire);
        QCOMPARE(int(convertIndexToParamChng(library, std::uint16_t(internal))), wire);
        // The way back has to undo the first conversion exactly, 8192 to 0 included.
        QCOMPARE(int(convertIndexFromParamChng(library, std::uint16_t(wire))), internal);
    }

    void channelWords_data()
    {
        QTest::addColumn<int>("library");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("word");
        // For libraries 1 to 4 the word is kind * 128 + channel: 2 * 128 + 5 = 261, and in the
        // next row 4 * 128 + 1 = 513.
        QTest::newRow("channel library, AUX 5") << 1 << 2 << 5 << 261;
        QTest::newRow("EQ, stereo 1") << 4 << 4 << 1 << 513;
        // For a scene the 5 is dropped and the word is the fixed 256; an effect's word is the unit
        // number itself.
        QTest::newRow("scene") << 0 << 0 << 5 << 256;
        QTest::newRow("effect") << 6 << 0 << 3 << 3;
    }
    void channelWords()
    {
        QFETCH(int, library);
        QFETCH(int, kind);
        QFETCH(int, channel);
        QFETCH(int, word);
        QCOMPARE(int(convertChToParamChng(library, std::uint16_t(kind), std::uint16_t(channel))),
                 word);
        // 99 and 999 match no expected result, so an output that is compared but was left
        // unwritten shows up.
        std::uint16_t backKind = 99, backChannel = 999;
        QVERIFY(convertChFromParamChng(library, std::uint16_t(word), &backKind, &backChannel));
        if (library >= 1 && library <= 4) {
            QCOMPARE(int(backKind), kind);
            QCOMPARE(int(backChannel), channel);
        } else if (library == 0) {
            // The 5 passed in cannot come back, since the word never held it.
            QCOMPARE(int(backChannel), 256);
        } else {
            QCOMPARE(int(backChannel), word);
        }
    }

    // Addresses of 128 and above would land on another channel kind's channel: nothing is
    // built for them, while the last channel of each kind still goes out.
    void channelAliasesRefused_data()
    {
        QTest::addColumn<QByteArray>("built");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("input pair 127")
            << arrayOf(pair(0, 23, 126, 127, 1)) << hex("F0 43 10 3E 7F 11 01 00 7E 00 7F F7");
        // 128 would be sent as 01 00, the word of bus 0. The second channel is checked as well, as
        // the 200 in the next row shows.
        QTest::newRow("input pair 128 is bus 0")
            << arrayOf(pair(0, 23, 128, 129, 1)) << QByteArray();
        QTest::newRow("bus pair, second 200") << arrayOf(pair(0, 38, 0, 200, 1)) << QByteArray();
        QTest::newRow("channel word, input 127")
            << arrayOf(channelWordOperands(1, 0, 127)) << hex("00 7F");
        QTest::newRow("channel word, input 128 is bus 0")
            << arrayOf(channelWordOperands(1, 0, 128)) << QByteArray();
        // 2 * 128 + 130 = 386 is also 3 * 128 + 2, channel 2 of the next kind.
        QTest::newRow("channel word, EQ AUX 130")
            << arrayOf(channelWordOperands(4, 2, 130)) << QByteArray();
        // An effect unit is a plain number without a kind, so its limit is 14 bits and not 127.
        QTest::newRow("channel word, effect unit 3")
            << arrayOf(channelWordOperands(6, 0, 3)) << hex("00 03");
        QTest::newRow("channel word, effect beyond 14 bits")
            << arrayOf(channelWordOperands(6, 0, 0x4000)) << QByteArray();
        QTest::newRow("parameter change, channel 128")
            << arrayOf(NS_SysExMessages::parameterChange(0, 1, 27, 0, 128, 5)) << QByteArray();
        QTest::newRow("parameter request, index 128")
            << arrayOf(parameterRequest(0, 4, 42, 128, 0)) << QByteArray();
    }
    void channelAliasesRefused()
    {
        QFETCH(QByteArray, built);
        QFETCH(QByteArray, message);
        // Compared as spaced hex so that a failing row prints readable bytes.
        QCOMPARE(built.toHex(' '), message.toHex(' '));
    }

    void channelWordRefused()
    {
        std::uint16_t kind = 0, channel = 0;
        // 12 is refused here although getBulkCategoryID, tested below, accepts it.
        QVERIFY(!convertChFromParamChng(12, 0, &kind, &channel));
        QVERIFY(!convertChFromParamChng(-1, 0, &kind, &channel));
    }

    void categories()
    {
        // The position is the library number. Libraries 0, 5 and 12 share m, so a category cannot
        // be turned back into one library.
        const char expected[] = {'m', 'H', 'G', 'Y', 'Q', 'm', 'E', 'R', 'O', 'J', 'K', 'a', 'm'};
        for (int library = 0; library <= 12; ++library)
            QCOMPARE(char(getBulkCategoryID(library)), expected[library]);
        // Wire numbers of stored scenes gain one, 254 becoming 255; 256 passes through, and S
        // keeps even its 0.
        QCOMPARE(bulkNumberFromWire('m', 0), 1);
        QCOMPARE(bulkNumberFromWire('m', 254), 255);
        QCOMPARE(bulkNumberFromWire('m', 256), 256);
        QCOMPARE(bulkNumberFromWire('S', 0), 0);
    }
};

// The builders need no event loop, so no application object is created.
QTEST_APPLESS_MAIN(TestSysExMessages)
#include "tst_sysexmessages.moc"
