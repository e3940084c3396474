/*
 * Feeds console messages, byte by byte as they look on the wire, to the system exclusive reader of
 * a real TMemAPI and checks what reaches the model. Parameter changes land in the server's
 * CMixerMemory, while functions, index tables, bulk dumps and meter replies go to handlers that
 * init() installs and that record what they get in the fields of the test. A new server is built
 * for each test, so edits, assembled blocks and dirty flags don't carry over. Most tests use
 * feed() to see the reader's result; the last ones go through the server's own read(). The tests
 * check both sides: accepted input has its exact effect, and refused input has none.
 */
#include "ElementNumbers.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "server/NS_SysExMessages.h"
#include "server/NS_SysExPacking.h"
#include "server/TMemAPI.h"
#include "server/TObserverProxy.h"
#include "server/tests/ServerTestSupport.h"

#include <QtTest>

#include <cstdint>
#include <memory>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

namespace {

// The kinds number their elements from 0 within one global list: kind 1 has 105 and kind 2 has 23,
// so kind 3 starts at 128 and its element 89 is 128 + 89 = 217.
constexpr std::uint32_t kWide = 217; // kind 3, element 89: 1 parameter, 128 channels
constexpr std::uint32_t kLong = 300; // kind 4, element 42: 140 parameters, 1 channel

// Bit 5 of a set of dirty planes. The planes expected in functionFromConsole() are 8159 = 8191 -
// 32, thirteen bits set but for this one.
constexpr std::uint32_t kConsoleSendPlane = 32;

// Takes the bytes as spaced hex text, so 00 is written as two digits and doesn't end the C string
// early.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Every value of every element, to see that a refused message changed nothing. The scene's
// edit flag is left out: it follows every change of the scene.
std::vector<std::int32_t> snapshot(CMixerMemory& memory)
{
    // The walk has a fixed order, so position k stands for the same parameter in two snapshots and
    // they can be compared entry by entry.
    std::vector<std::int32_t> values;
    for (std::uint32_t e = 0; e < memory.GetNumElements(); ++e) {
        if (e == kBackupMemoryScene)
            continue;
        CElement* element = memory.GetElements()[e];
        for (std::uint32_t c = 0; c < element->GetNumChannels(); ++c)
            for (std::uint32_t i = 0; i < element->GetNumParams(); ++i)
                values.push_back(element->GetIndParam(c, i));
    }
    return values;
}

} // namespace

class TestSysExReader : public QObject
{
    Q_OBJECT

private:
    // The server's own model, the one console input lands in.
    CMixerMemory* m_memory = nullptr;
    // m_memory is taken from this server in init() and must not be used once the server is gone.
    std::unique_ptr<TMemAPI> m_server;
    // The counters show whether a handler ran at all. The stored last function, table or dump
    // alone can't, as it keeps its old content when no handler is called.
    int m_functions = 0;
    TSysExFunction m_lastFunction;
    int m_tables = 0;
    Bytes m_lastTable;
    int m_dumps = 0;
    TSysExBulkDump m_lastDump;
    // What the index table handler and init()'s bulk dump handler answer to the reader.
    bool m_acceptEntries = true;
    int m_meters = 0;

    CElement* E(std::uint32_t e) const { return m_memory->GetElements()[e]; }
    // Calls the reader directly because TMemAPI::read() answers the length of the message, which
    // would hide whether it was applied, ignored, refused or rejected.
    TSysExReader::Result feed(const QByteArray& message)
    {
        return m_server->sysExReader().read(int(message.size()), message.constData());
    }
    TSysExReader::Result feed(const Bytes& message)
    {
        return m_server->sysExReader().read(int(message.size()), message.data());
    }

private slots:
    // Qt Test calls this before each test function and again before each row of its data, so a row
    // never sees what an earlier one changed.
    void init()
    {
        m_server = std::make_unique<TMemAPI>(nullptr);
        m_memory = m_server->memory();
        TConsoleInputWriter& input = m_server->consoleInput();
        m_functions = m_tables = m_dumps = m_meters = 0;
        m_acceptEntries = true;
        // The handlers capture this and write to the test object, which outlives the server that
        // holds them.
        input.functionHandler = [this](const TSysExFunction& f) {
            ++m_functions;
            m_lastFunction = f;
            return true;
        };
        // Library 0 expects tables of 4 bytes. A size of 0 stands for a library that doesn't
        // exist.
        input.indexTableSizeHandler = [](int library) {
            return library == 0 ? std::size_t(4) : std::size_t(0);
        };
        input.indexTableHandler = [this](int, const std::uint8_t* data, std::size_t length) {
            ++m_tables;
            m_lastTable.assign(data, data + length);
            return m_acceptEntries;
        };
        // The categories a bulk dump may carry in these tests; the row with 51 hex, 'Q', relies on
        // its absence here.
        input.categoryHandler = [](std::uint8_t category) {
            return category == 'm' || category == 'a' || category == 'S';
        };
        input.bulkDumpHandler = [this](const TSysExBulkDump& dump) {
            ++m_dumps;
            m_lastDump = dump;
            return m_acceptEntries;
        };
        input.meterObserver = [this](const std::uint8_t*, std::size_t) { ++m_meters; };
    }
    // Qt Test calls this after each test function or row, also when a check in it failed.
    void cleanup()
    {
        m_server.reset();
        m_memory = nullptr;
    }

    // The other tests hard-code these shapes: 40 channels make channel 39 the last and 40 out of
    // range, and more than 127 channels or parameters make 0x7F an ordinary number. If the model
    // changes, this test tells why the others fail.
    void shapesThisTestRelieson()
    {
        QCOMPARE(E(kInputFader)->GetNumChannels(), 40u);
        QCOMPARE(E(kInputFader)->GetNumParams(), 2u);
        QCOMPARE(E(kWide)->GetNumChannels(), 128u);
        QCOMPARE(E(kLong)->GetNumParams(), 140u);
    }

    // A change of channel c lands on channel c: not on c + 1 through a negative channel mark.
    void changeLandsOnItsChannel_data()
    {
        QTest::addColumn<int>("channel");
        QTest::newRow("first") << 0;
        QTest::newRow("middle") << 3;
        QTest::newRow("last") << 39;
    }
    void changeLandsOnItsChannel()
    {
        QFETCH(int, channel);
        // kind 1, element 27 (sent as 0x1C), index 0, value 500 = 00 00 03 74.
        QByteArray message = hex("F0 43 10 3E 7F 01 1C 00 00 00 00 03 74 F7");
        // Byte 8 is the channel: F0 43 10 3E, model byte, kind, element and index come before it.
        // The value 03 74 after it is 3 × 128 + 116 = 500.
        message[8] = char(channel);
        std::vector<std::int32_t> before = snapshot(*m_memory);
        QCOMPARE(feed(message), TSysExReader::kApplied);
        QCOMPARE(E(kInputFader)->GetIndParam(std::uint32_t(channel), 0), 500);
        // The last channel, 39, has no neighbour to look at.
        if (channel + 1 < 40)
            QCOMPARE(E(kInputFader)->GetIndParam(std::uint32_t(channel + 1), 0), 0);
        std::vector<std::int32_t> after = snapshot(*m_memory);
        int changed = 0;
        for (std::size_t k = 0; k < before.size(); ++k)
            changed += before[k] != after[k];
        // Exactly one entry of the whole model may differ, which also catches a write to another
        // element.
        QCOMPARE(changed, 1);
        QVERIFY(m_server->documentDirty());
    }

    // The value reaches its observers directly, but is not sent back to the console.
    void consoleValueIsNotEchoed()
    {
        CElement* fader = E(kInputFader);
        // The relay has to be registered before the message is fed, or the alert would pass
        // unseen.
        QSignalSpy alerted(registeredRelay(*m_server, kInputFader, 0, 5), &TObserverProxy::trigger);
        // The console-send plane exists for this element: the test below can fail.
        QCOMPARE(fader->SetIndParamDirty(9, 0, kConsoleSendPlane), 0);
        // Channel 9 is used for this check so that the flag on channel 5, which the message
        // writes, stays untouched until the test reads it.
        QCOMPARE(fader->GetIndParamDirty(9, 0, kConsoleSendPlane, 0), 1);
        QCOMPARE(feed(hex("F0 43 10 3E 7F 01 1C 00 05 00 00 03 74 F7")), TSysExReader::kApplied);
        // No event loop runs between the feed and this count, so the alert must come from within
        // the read itself.
        QCOMPARE(alerted.count(), 1);
        QCOMPARE(fader->GetIndParamDirty(5, 0, kConsoleSendPlane, 0), 0);
    }

    void linkedHandlingSwitchedOffAroundTheWrite()
    {
        // Set to 1 first, so that a reader which switched linked handling off and forgot it would
        // leave a different value behind.
        m_memory->SetGroupPairEnable(1);
        QCOMPARE(feed(hex("F0 43 10 3E 7F 01 1C 00 05 00 00 03 74 F7")), TSysExReader::kApplied);
        // Restored after the write.
        QCOMPARE(int(m_memory->GetGroupPairEnable()), 1);
    }

    // In a 128-channel element 0x7F is channel 127, not "all channels".
    void channel127OfWideElement()
    {
        CElement* wide = E(kWide);
        // The limits take index before channel, but GetIndParam() takes channel before index. With
        // the arguments swapped, this would ask for parameter 127 of an element that has one.
        const std::int32_t max = wide->GetIndParamMax(0, 127);
        // Picks a value that differs from the present one, the maximum or else the minimum.
        // Otherwise the test would pass without any write.
        const std::int32_t value =
            wide->GetIndParam(127, 0) != max ? max : wide->GetIndParamMin(0, 127);
        QVERIFY(value != wide->GetIndParam(127, 0));
        // Channel 0 would change if 0x7F were taken as "all channels", and channel 126 if the
        // channel were off by one.
        const std::int32_t channel0 = wide->GetIndParam(0, 0);
        const std::int32_t channel126 = wide->GetIndParam(126, 0);
        Bytes message = NS_SysExMessages::parameterChange(0, 3, 89, 0, 127, value);
        QCOMPARE(feed(message), TSysExReader::kApplied);
        QCOMPARE(wide->GetIndParam(127, 0), value);
        QCOMPARE(wide->GetIndParam(0, 0), channel0);
        QCOMPARE(wide->GetIndParam(126, 0), channel126);
    }

    void index127OfLongElement()
    {
        CElement* element = E(kLong);
        // The maximum lies within the range of the parameter, so it is stored without being
        // clamped. The next line makes sure that it is a real change.
        const std::int32_t value = element->GetIndParamMax(127, 0);
        QVERIFY(value != element->GetIndParam(0, 127));
        const std::int32_t index0 = element->GetIndParam(0, 0);
        QCOMPARE(feed(NS_SysExMessages::parameterChange(0, 4, 42, 127, 0, value)),
                 TSysExReader::kApplied);
        QCOMPARE(element->GetIndParam(0, 127), value);
        // Index 0 would be the first to change if 0x7F were read as "all indexes".
        QCOMPARE(element->GetIndParam(0, 0), index0);
    }

    void blockOfAllChannels()
    {
        // Each channel gets its own value, 1, 11, 21 up to 391 for channel 39, so a block shifted
        // by one channel can't pass.
        std::vector<std::int32_t> values;
        for (int c = 0; c < 40; ++c)
            values.push_back(10 * c + 1);
        QCOMPARE(feed(NS_SysExMessages::blockParameterChange(0, 1, 27, 0, 0x7F, values)),
                 TSysExReader::kApplied);
        for (std::uint32_t c = 0; c < 40; ++c)
            QCOMPARE(E(kInputFader)->GetIndParam(c, 0), std::int32_t(10 * c + 1));
    }

    // A block may hold fewer values than the element has channels: the three values go to channels
    // 0 to 2, and channel 3 keeps the 0 it had.
    void blockEndsAtF7()
    {
        QCOMPARE(feed(NS_SysExMessages::blockParameterChange(0, 1, 27, 0, 0x7F, {7, 8, 9})),
                 TSysExReader::kApplied);
        QCOMPARE(E(kInputFader)->GetIndParam(0, 0), 7);
        QCOMPARE(E(kInputFader)->GetIndParam(1, 0), 8);
        QCOMPARE(E(kInputFader)->GetIndParam(2, 0), 9);
        QCOMPARE(E(kInputFader)->GetIndParam(3, 0), 0);
    }

    void blockOfAllIndexes()
    {
        // Element 27 has 2 parameters; index 0x7F of channel 4 addresses both.
        const std::int32_t max1 = E(kInputFader)->GetIndParamMax(1, 4);
        QCOMPARE(feed(NS_SysExMessages::blockParameterChange(0, 1, 27, 0x7F, 4, {600, max1})),
                 TSysExReader::kApplied);
        // The values are handed out by rising index: 600 to index 0, the maximum to index 1.
        QCOMPARE(E(kInputFader)->GetIndParam(4, 0), 600);
        QCOMPARE(E(kInputFader)->GetIndParam(4, 1), max1);
    }

    // With both marks set to 0x7F the block is well formed and counts as applied, yet none of its
    // values may be written.
    void allIndexesAndChannelsChangesNothing()
    {
        const std::vector<std::int32_t> before = snapshot(*m_memory);
        QCOMPARE(feed(NS_SysExMessages::blockParameterChange(0, 1, 27, 0x7F, 0x7F, {1, 2, 3})),
                 TSysExReader::kApplied);
        QVERIFY(snapshot(*m_memory) == before);
    }

    void negativeValue()
    {
        // 40 00 00 00 is the most negative value; an element clamps it to its minimum.
        CElement* fader = E(kInputFader);
        // Moves the fader off its minimum first, so that the clamped value is a visible change.
        fader->SetIndParam(6, 0, 300, 0);
        QCOMPARE(feed(hex("F0 43 10 3E 7F 01 1C 00 06 40 00 00 00 F7")), TSysExReader::kApplied);
        QCOMPARE(fader->GetIndParam(6, 0), fader->GetIndParamMin(0, 6));
    }

    // Malformed messages are refused and change nothing.
    void malformedRefused_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<int>("result");
        const int refused = TSysExReader::kRefused;
        const int ignored = TSysExReader::kIgnored;
        QTest::newRow("too short") << hex("F0 43 10 F7") << refused;
        QTest::newRow("no F0") << hex("F1 43 10 3E 7F 01 1C 00 03 00 00 03 74 F7") << refused;
        QTest::newRow("wrong maker") << hex("F0 44 10 3E 7F 01 1C 00 03 00 00 03 74 F7") << refused;
        QTest::newRow("wrong group") << hex("F0 43 10 3F 7F 01 1C 00 03 00 00 03 74 F7") << refused;
        QTest::newRow("wrong model byte")
            << hex("F0 43 10 3E 1B 01 1C 00 03 00 00 03 74 F7") << refused;
        // The low half of the third byte is the device number: 11 is device 1, while a new server
        // listens to device 0. Such a message is meant for another console, so it is ignored
        // instead of refused.
        QTest::newRow("other device")
            << hex("F0 43 11 3E 7F 01 1C 00 03 00 00 03 74 F7") << ignored;
        QTest::newRow("request kind from console")
            << hex("F0 43 30 3E 7F 01 1C 00 03 F7") << refused;
        QTest::newRow("missing F7") << hex("F0 43 10 3E 7F 01 1C 00 03 00 00 03 74") << refused;
        // The length is right here, so the last byte itself must be checked for F7.
        QTest::newRow("missing F7, next message begins")
            << hex("F0 43 10 3E 7F 01 1C 00 03 00 00 03 74 F0") << refused;
        // A value takes four bytes, and the F7 must not be read as the fourth.
        QTest::newRow("truncated value")
            << hex("F0 43 10 3E 7F 01 1C 00 03 00 00 03 F7") << refused;
        QTest::newRow("truncated after index") << hex("F0 43 10 3E 7F 01 1C 00 F7") << refused;
        QTest::newRow("truncated after kind") << hex("F0 43 10 3E 7F 01 F7") << refused;
        QTest::newRow("status byte inside")
            << hex("F0 43 10 3E 7F 01 1C 00 03 00 80 03 74 F7") << refused;
        QTest::newRow("status byte as the last value byte")
            << hex("F0 43 10 3E 7F 01 1C 00 03 00 00 03 F4 F7") << refused;
        // The first value, 00 00 00 01, is good and would change channel 0. The unchanged snapshot
        // shows that a block is checked as a whole before anything is written.
        QTest::newRow("status byte in a block's last value")
            << hex("F0 43 10 3E 7F 01 1C 00 7F 00 00 00 01 00 00 00 F2 F7") << refused;
        // A second value is allowed only with a 7F mark; channel 3 is a single channel.
        QTest::newRow("two values on a single change")
            << hex("F0 43 10 3E 7F 01 1C 00 03 00 00 03 74 00 00 00 01 F7") << refused;
        // Element 27 has two parameters, so index 2 is the first past the end.
        QTest::newRow("index out of range")
            << hex("F0 43 10 3E 7F 01 1C 02 03 00 00 03 74 F7") << refused;
        // 28 hex is 40, one past the last channel, 39.
        QTest::newRow("channel out of range")
            << hex("F0 43 10 3E 7F 01 1C 00 28 00 00 03 74 F7") << refused;
        // 6A hex is 106, which stands for element 105; the elements of kind 1 end at 104. Without
        // this check the number would run on into kind 2.
        QTest::newRow("element 105 of kind 1 (past its 105)")
            << hex("F0 43 10 3E 7F 01 6A 00 00 00 00 00 01 F7") << refused;
        QTest::newRow("element 23 of kind 2 (the first of kind 3)")
            << hex("F0 43 10 3E 1A 02 18 00 00 00 00 00 01 F7") << refused;
        // Kind 5 starts at global element 415 and ends there too, so its element 1 would be 416.
        QTest::newRow("element 1 of kind 5 (past element 415)")
            << hex("F0 43 10 3E 1A 05 02 00 00 00 00 00 01 F7") << refused;
        // 00 00 20 is the escape for 127 + 32 - 1 = element 158. Kind 4 starts at 300 - 42 = 258
        // and kind 5 at 415, so kind 4 has 157 elements, 0 to 156.
        QTest::newRow("escaped element past kind 4")
            << hex("F0 43 10 3E 1A 04 00 00 20 00 00 00 00 00 01 F7") << refused;
        QTest::newRow("escape cut") << hex("F0 43 10 3E 1A 04 00 01 F7") << refused;
        // 41 values for 40 channels. The literal holds a 00 for the index, so its length of 9 is
        // given; a plain C string would end there.
        QTest::newRow("block longer than its channels")
            << QByteArray("\xF0\x43\x10\x3E\x7F\x01\x1C\x00\x7F", 9) + QByteArray(41 * 4, '\x01') +
                   QByteArray("\xF7", 1)
            << refused;
        // As with the status byte in a block, the good first value must not be written when the
        // second one is cut.
        QTest::newRow("block with a cut value")
            << hex("F0 43 10 3E 7F 01 1C 00 7F 00 00 00 01 00 00 F7") << refused;
        // Function messages.
        QTest::newRow("recall without channel word")
            << hex("F0 43 10 3E 7F 10 06 00 04 F7") << refused;
        // The channel word is exactly two bytes, 02 05 here, so a function message may be neither
        // shorter nor longer than its form.
        QTest::newRow("recall with extra byte")
            << hex("F0 43 10 3E 7F 10 06 00 04 02 05 00 F7") << refused;
        QTest::newRow("module code 12 names no library")
            << hex("F0 43 10 3E 7F 10 0C 00 04 02 05 F7") << refused;
        QTest::newRow("protection of a channel entry")
            << hex("F0 43 10 3E 7F 14 06 00 04 00 01 F7") << refused;
        // A title needs 16 characters; this one brings two.
        QTest::newRow("short title") << hex("F0 43 10 3E 7F 10 46 00 04 41 42 F7") << refused;
        // Index tables (library 0 takes 4 bytes, packed as 5).
        QTest::newRow("index table too short")
            << hex("F0 43 10 3E 1A 13 00 00 01 02 03 F7") << refused;
        // The byte after 13 names the table, and what follows, 00 01 02 03 04 05, is six packed
        // bytes where 4 bytes of data need five.
        QTest::newRow("index table too long")
            << hex("F0 43 10 3E 1A 13 00 00 01 02 03 04 05 F7") << refused;
        // The five data bytes have the right length for library 0, so it is the table number 05
        // that gets this message refused.
        QTest::newRow("index table of no library")
            << hex("F0 43 10 3E 1A 13 05 00 01 02 03 04 F7") << refused;
        QTest::newRow("index table number 32")
            << hex("F0 43 10 3E 1A 13 20 00 01 02 03 04 F7") << refused;
        // Bulk dumps: a valid one is F0 43 00 7E 00 10 LM  8C93 m 00 00 00 00 00 01 02 chk F7.
        QTest::newRow("bulk dump with wrong checksum")
            << hex("F0 43 00 7E 00 10 4C4D2020 38433933 6D 00 00 00 00 00 01 02 00 F7") << refused;
        // 7F 7F claims 127 × 128 + 127 = 16383 bytes. The size must be compared with the message
        // before it is used to find the checksum.
        QTest::newRow("bulk size past the message")
            << hex("F0 43 00 7E 7F 7F 4C4D2020 38433933 6D 00 00 00 00 00 01 02 50 F7") << refused;
        // The size counts from the model tag up to the checksum: 8 for the tag, 1 for the
        // category, 4 of header and 3 of packed data make 16, or 10 hex. This row says 15.
        QTest::newRow("bulk size short of the message")
            << hex("F0 43 00 7E 00 0F 4C4D2020 38433933 6D 00 00 00 00 00 01 02 50 F7") << refused;
        // Two bytes don't even hold the 8-byte tag.
        QTest::newRow("bulk size below its header")
            << hex("F0 43 00 7E 00 02 4C4D 00 F7") << refused;
        // The checksum fits the changed category: 448 + 81 + 3 = 532, and 532 + 108 = 640 = 5 ×
        // 128, with 108 = 6C hex. So the category alone is at fault.
        QTest::newRow("bulk unknown category")
            << hex("F0 43 00 7E 00 10 4C4D2020 38433933 51 00 00 00 00 00 01 02 6C F7") << refused;
        QTest::newRow("bulk wrong group")
            << hex("F0 43 00 3E 00 10 4C4D2020 38433933 6D 00 00 00 00 00 01 02 50 F7") << refused;
        // Names block 1 where the last block is 0. The checksum 4F is one lower than in the valid
        // dump, matching the header byte that is one higher.
        QTest::newRow("bulk block past its last")
            << hex("F0 43 00 7E 00 10 4C4D2020 38433933 6D 00 00 00 01 00 01 02 4F F7") << refused;
        QTest::newRow("bulk cut") << hex("F0 43 00 7E 00 10 4C4D2020 38433933 6D F7") << refused;
    }
    void malformedRefused()
    {
        QFETCH(QByteArray, message);
        QFETCH(int, result);
        const std::vector<std::int32_t> before = snapshot(*m_memory);
        // Starts at 1 so that the check at the end notices a refused message that left linked
        // handling switched off.
        m_memory->SetGroupPairEnable(1);
        QCOMPARE(int(feed(message)), result);
        QVERIFY(snapshot(*m_memory) == before);
        // A refusal has to come before a handler is called, as a handler may already act on what
        // it gets.
        QCOMPARE(m_functions, 0);
        QCOMPARE(m_tables, 0);
        QCOMPARE(m_dumps, 0);
        QVERIFY(!m_server->consoleInput().documentDirty());
        QVERIFY(!m_server->documentDirty());
        QCOMPARE(int(m_memory->GetGroupPairEnable()), 1);
    }

    // Proves that the form the refused bulk rows are derived from is good; otherwise they could be
    // refused for a reason they don't name.
    void validBulkRowIsAccepted()
    {
        // The valid form of the bulk rows above: checksum = -(448 + 'm' + 3) & 0x7F = 0x50.
        QCOMPARE(feed(hex("F0 43 00 7E 00 10 4C4D2020 38433933 6D 00 00 00 00 00 01 02 50 F7")),
                 TSysExReader::kApplied);
        QCOMPARE(m_dumps, 1);
        QCOMPARE(int(m_lastDump.category), int('m'));
        QCOMPARE(m_lastDump.wireNumber, 0);
        // The wire counts entries of this category from 0 and the library from 1. The dumps of
        // category 'S' below keep their number, 7, unchanged.
        QCOMPARE(m_lastDump.number, 1);
        QVERIFY(m_lastDump.data == (Bytes{0x01, 0x02}));
    }

    void functionFromConsole()
    {
        // Recall channel library (module 6) entry 4 on the wire (internal 5) into AUX 5
        // (word 261 = 02 05).
        QCOMPARE(feed(hex("F0 43 10 3E 7F 10 06 00 04 02 05 F7")), TSysExReader::kApplied);
        QCOMPARE(m_functions, 1);
        // The code leaves out the low four bits of the second byte, which hold the module: 10 06
        // is code 0x1000 with module 6, and 10 46 would be the title code with the same module.
        QCOMPARE(m_lastFunction.code, 0x1000);
        QCOMPARE(m_lastFunction.library, 1);
        QCOMPARE(int(m_lastFunction.entry), 5);
        QCOMPARE(int(m_lastFunction.channelKind), 2);
        QCOMPARE(int(m_lastFunction.channel), 5);
        // Without the console-send plane, so that a recall at the console is not echoed.
        QCOMPARE(m_lastFunction.planes, 8159u);
        QVERIFY(m_server->consoleInput().documentDirty());
    }

    void functionTitleAndPatchLink()
    {
        QByteArray title =
            hex("F0 43 10 3E 7F 10 40 00 02") + QByteArray("Sixteen chars ok") + hex("F7");
        QCOMPARE(feed(title), TSysExReader::kApplied);
        QCOMPARE(m_lastFunction.code, 0x1040);
        QCOMPARE(m_lastFunction.library, 0);
        QCOMPARE(int(m_lastFunction.entry), 3);
        // The title fills its 16 characters, so the length is passed and no closing zero is relied
        // on.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(m_lastFunction.title.data()), 16),
                 QByteArray("Sixteen chars ok"));
        QCOMPARE(feed(hex("F0 43 10 3E 7F 14 20 00 02 00 05 00 07 F7")), TSysExReader::kApplied);
        QCOMPARE(m_lastFunction.code, 0x1420);
        // The words after the code are 00 02, 00 05 and 00 07, two 7-bit bytes each; y and z are
        // the second and the third.
        QCOMPARE(m_lastFunction.y, 5u);
        QCOMPARE(m_lastFunction.z, 7u);
    }

    void indexTableTaken()
    {
        // The first and last bytes have their top bit set, so the table goes out as 48 01 02 03 74
        // and arrives intact only if the top bits are put back.
        const std::uint8_t table[] = {0x81, 0x02, 0x03, 0xF4};
        QCOMPARE(feed(NS_SysExMessages::indexTable(0, 0, table, 4)), TSysExReader::kApplied);
        QCOMPARE(m_tables, 1);
        QVERIFY(m_lastTable == Bytes(table, table + 4));
    }

    // No table larger than the reader's 6,000-byte limit is unpacked, whatever a library says.
    void indexTableLargerThanTheLimit()
    {
        m_server->consoleInput().indexTableSizeHandler = [](int) { return std::size_t(7000); };
        const Bytes table(7000, 0x55);
        const Bytes message = NS_SysExMessages::indexTable(0, 0, table.data(), table.size());
        // Makes sure the builder did produce a message. Its length also agrees with the size
        // handler, so the refusal can come only from the reader's limit.
        QVERIFY(!message.empty());
        QCOMPARE(feed(message), TSysExReader::kRefused);
        QCOMPARE(m_tables, 0);
    }

    void multiBlockDump()
    {
        const std::uint8_t a[] = {1, 2}, b[] = {3}, c[] = {4, 5, 0x86};
        int total = 0, taken = 0;
        // These two handlers capture locals by reference. cleanup() removes the server before
        // another test can feed it.
        m_server->consoleInput().bulkTotalAdded = [&](int count) { total += count; };
        m_server->consoleInput().bulkBlockTaken = [&] { ++taken; };
        QCOMPARE(feed(NS_SysExMessages::bulkDump(0, 'S', 7, 0, 2, a, 2)), TSysExReader::kApplied);
        QCOMPARE(feed(NS_SysExMessages::bulkDump(0, 'S', 7, 1, 2, b, 1)), TSysExReader::kApplied);
        // Nothing is delivered while the last block is still to come.
        QCOMPARE(m_dumps, 0);
        QCOMPARE(feed(NS_SysExMessages::bulkDump(0, 'S', 7, 2, 2, c, 3)), TSysExReader::kApplied);
        QCOMPARE(m_dumps, 1);
        QVERIFY(m_lastDump.data == (Bytes{1, 2, 3, 4, 5, 0x86}));
        QCOMPARE(m_lastDump.number, 7);
        // Block 0 adds last block + 1 to the total; each block taken adds one.
        QCOMPARE(total, 3);
        QCOMPARE(taken, 3);
    }

    void multiBlockOutOfOrder()
    {
        const std::uint8_t a[] = {1, 2}, c[] = {4};
        QCOMPARE(feed(NS_SysExMessages::bulkDump(0, 'S', 7, 0, 2, a, 2)), TSysExReader::kApplied);
        // Both messages are well formed, so the second is rejected and not refused: block 1 is due
        // after block 0, and block 2 doesn't fit.
        QCOMPARE(feed(NS_SysExMessages::bulkDump(0, 'S', 7, 2, 2, c, 1)), TSysExReader::kRejected);
        QCOMPARE(m_dumps, 0);
    }

    // Blocks of transfers of one library, as (transfer, block) of three-block transfers of
    // setup entry 7 whose blocks carry transfer * 16 + block; some lost on the way. Block 0
    // always starts assembly anew, so a lost block costs its own transfer only.
    void multiBlockAfterALostBlock_data()
    {
        QTest::addColumn<QList<int>>("blocks");    // transfer * 10 + block
        QTest::addColumn<QList<int>>("delivered"); // the transfers delivered, in order
        QTest::newRow("whole") << QList<int>{0, 1, 2} << QList<int>{0};
        // Block 2 doesn't follow block 0, so transfer 0 is lost. Block 10 then starts transfer 1
        // afresh.
        QTest::newRow("middle block lost, then a whole transfer")
            << QList<int>{0, 2, 10, 11, 12} << QList<int>{1};
        QTest::newRow("last block lost, then a whole transfer")
            << QList<int>{0, 1, 10, 11, 12} << QList<int>{1};
        // Blocks 1 and 2 have no block 0 before them, so there is no assembly they could continue.
        QTest::newRow("first block lost, then a whole transfer")
            << QList<int>{1, 2, 10, 11, 12} << QList<int>{1};
        QTest::newRow("abandoned, then two whole transfers")
            << QList<int>{0, 10, 11, 12, 20, 21, 22} << QList<int>{1, 2};
        QTest::newRow("block 0 twice") << QList<int>{0, 0, 1, 2} << QList<int>{0};
        QTest::newRow("a stray block keeps the assembly")
            << QList<int>{0, 1, 21, 2} << QList<int>{0};
        // -1: a new request forgets what is assembled, so that the new transfer's blocks are
        // not joined to the old one's even when its block 0 is lost.
        QTest::newRow("reset, new block 0 lost") << QList<int>{0, -1, 11, 12} << QList<int>{};
        QTest::newRow("reset, then a whole transfer")
            << QList<int>{0, 1, -1, 10, 11, 12} << QList<int>{1};
    }
    void multiBlockAfterALostBlock()
    {
        QFETCH(QList<int>, blocks);
        QFETCH(QList<int>, delivered);
        QList<int> got;
        m_server->consoleInput().bulkDumpHandler = [&](const TSysExBulkDump& dump) {
            ++m_dumps;
            // Each transfer's blocks carry its own bytes: a joined one shows at once.
            const int transfer = dump.data.empty() ? -1 : dump.data[0] >> 4;
            // For transfer 1 the whole dump is 10 11 12 in hex. A mix such as 00 11 12 is taken
            // for transfer 0 by its first byte, differs from 00 01 02 and is noted as -1.
            const Bytes whole{std::uint8_t(transfer * 16), std::uint8_t(transfer * 16 + 1),
                              std::uint8_t(transfer * 16 + 2)};
            got << (dump.data == whole ? transfer : -1);
            return true;
        };
        for (const int b : blocks) {
            if (b < 0) {
                m_server->sysExReader().resetAssembly('S');
                continue;
            }
            // Block 12 in the table is block 2 of transfer 1 and carries the byte 12 hex. The
            // decimal pair in the table becomes the two hex digits.
            const std::uint8_t byte = std::uint8_t((b / 10) * 16 + b % 10);
            // The stray block (transfer 2 in the stray row) belongs to another entry.
            const int number = b == 21 && blocks.size() == 4 ? 9 : 7;
            // The result is not checked, as some blocks are rejected on purpose; what counts is
            // the list of transfers delivered.
            feed(NS_SysExMessages::bulkDump(0, 'S', number, b % 10, 2, &byte, 1));
        }
        QCOMPARE(got, delivered);
    }

    void automixDumpHeader()
    {
        const std::uint8_t data[] = {9, 8, 7};
        // Block 0 with last block 0 is a complete dump, so it is delivered at once. Entry 3
        // travels as 2, as this category also counts from 0 on the wire.
        QCOMPARE(feed(NS_SysExMessages::bulkDump(0, 'a', 3, 0, 0, data, 3)),
                 TSysExReader::kApplied);
        QCOMPARE(m_dumps, 1);
        QCOMPARE(m_lastDump.wireNumber, 2);
        QCOMPARE(m_lastDump.number, 3);
        QVERIFY(m_lastDump.data == (Bytes{9, 8, 7}));
    }

    void offlineIgnoresAllButTheOnlineAnswer()
    {
        m_server->setOnline(false);
        const std::vector<std::int32_t> before = snapshot(*m_memory);
        QCOMPARE(feed(hex("F0 43 10 3E 7F 01 1C 00 03 00 00 03 74 F7")), TSysExReader::kIgnored);
        QVERIFY(snapshot(*m_memory) == before);
        QVERIFY(!m_server->consoleInput().consoleAnswered());
        // One byte more than the online answer, so it must not count as one. Only the exact form
        // in the next message does, even while the server is offline.
        QCOMPARE(feed(hex("F0 43 10 3E 1A 7F 00 F7")), TSysExReader::kIgnored);
        QVERIFY(!m_server->consoleInput().consoleAnswered());
        QCOMPARE(feed(hex("F0 43 10 3E 1A 7F F7")), TSysExReader::kApplied);
        QVERIFY(m_server->consoleInput().consoleAnswered());
    }

    void meterReplyNeedsItsObserver()
    {
        const QByteArray meter = hex("F0 43 10 3E 1A 21 01 02 00 00 01 00 F7");
        QCOMPARE(feed(meter), TSysExReader::kApplied);
        QCOMPARE(m_meters, 1);
        // Without an observer nobody wants the meter data, and the same message that was applied
        // before is now ignored.
        m_server->consoleInput().meterObserver = nullptr;
        QCOMPARE(feed(meter), TSysExReader::kIgnored);
    }

    void windowCommandsFollowThePreference()
    {
        // kind 5 element 0 is global element 415; written only with preference bit 4. The
        // server starts from the preferences' defaults, which allow it, so clear it first.
        m_server->consoleInput().setPreferenceFlags(0);
        CElement* window = E(415);
        // Takes the other one of 0 and 1, so that a write would show.
        const std::int32_t old = window->GetIndParam(0, 0);
        const std::int32_t value = old == 1 ? 0 : 1;
        const Bytes message = NS_SysExMessages::parameterChange(0, 5, 0, 0, 0, value);
        // Applied, although nothing is written: the result says that the message was understood,
        // not that the preference let it through.
        QCOMPARE(feed(message), TSysExReader::kApplied);
        QCOMPARE(window->GetIndParam(0, 0), old);
        m_server->consoleInput().setPreferenceFlags(1u << 4);
        QCOMPARE(feed(message), TSysExReader::kApplied);
        QCOMPARE(window->GetIndParam(0, 0), value);
    }

    void processParamChngMsgFromTheModelByte()
    {
        TSysExReader& reader = m_server->sysExReader();
        // The change of channel 3 to 128 (00 00 01 00), from its model byte.
        const QByteArray change = hex("7F 01 1C 00 03 00 00 01 00 F7");
        // Points into change, so that array has to live as long as the pointer is used.
        const auto* m = reinterpret_cast<const std::uint8_t*>(change.constData());
        QCOMPARE(reader.processParamChngMsg(m, std::size_t(change.size())), 1);
        QCOMPARE(E(kInputFader)->GetIndParam(3, 0), 128);
        // A function message answers 0, as does a truncated change.
        const QByteArray recall = hex("7F 10 06 00 04 02 05 F7");
        QCOMPARE(reader.processParamChngMsg(
                     reinterpret_cast<const std::uint8_t*>(recall.constData()), 8),
                 0);
        // The 0 answered for the recall doesn't mean it was refused: its handler did run. The
        // answer is 1 for a parameter change only.
        QCOMPARE(m_functions, 1);
        // Six bytes end after the first byte of the value. The full message lies behind them in
        // memory, so this also shows that the reader keeps to the length it is given.
        QCOMPARE(reader.processParamChngMsg(m, 6), 0);
        QCOMPARE(E(kInputFader)->GetIndParam(3, 0), 128);
    }

    // The console answers with the device number the editor sends with, however the
    // preference got its value: every message of that device is taken, the online answer
    // included, and none of another device.
    void readerFollowsTheDeviceNumber_data()
    {
        // The column names the way the preference gets its number; start-up takes none of the
        // branches below and keeps the default.
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("device");
        QTest::addColumn<int>("other");
        QTest::newRow("start-up") << "start-up" << 0 << 1;
        QTest::newRow("written 1") << "written" << 1 << 0;
        QTest::newRow("written 15") << "written" << 15 << 0;
        QTest::newRow("written back to 0") << "written back" << 0 << 5;
        QTest::newRow("loaded 7") << "loaded" << 7 << 0;
        QTest::newRow("loaded without the key") << "loaded without" << 0 << 9;
    }
    void readerFollowsTheDeviceNumber()
    {
        QFETCH(QString, how);
        QFETCH(int, device);
        QFETCH(int, other);
        TSystemPreferences& preferences = m_server->preferences();
        if (how == "written") {
            preferences.setProperty(TSystemPreferences::kDeviceNumber, device);
        } else if (how == "written back") {
            // Goes to another number first, so that the way back to 0 is a real change and not a
            // write of the same value.
            preferences.setProperty(TSystemPreferences::kDeviceNumber, other);
            preferences.setProperty(TSystemPreferences::kDeviceNumber, device);
        } else if (how.startsWith("loaded")) {
            // The document is loaded over a device number of another value.
            preferences.setProperty(TSystemPreferences::kDeviceNumber, other);
            QByteArray document;
            {
                // The inner scope ends the writing stream before the reading one opens the same
                // array.
                QDataStream out(&document, QIODevice::WriteOnly);
                if (how == "loaded")
                    out << QVariant(1) << QVariant(device) << qint32(1);
                else
                    out << QVariant(1) << QVariant(0) << qint32(TSystemPreferences::kConfirmStore);
            }
            QDataStream in(document);
            preferences.loadViaStream(in, false);
        }
        QCOMPARE(m_server->midiCommunicationChannel(), device);

        // The foreign messages go first. Once the right answer has set consoleAnswered(), a
        // foreign one taken by mistake would no longer show.
        const auto online = NS_SysExMessages::onlineAnswer(other);
        m_server->read(int(online.size()), online.data());
        QVERIFY(!m_server->consoleInput().consoleAnswered());
        const std::int32_t old = E(kInputFader)->GetIndParam(3, 0);
        const auto foreign =
            NS_SysExMessages::parameterChange(other, 1, kInputFader, 0, 3, old + 7);
        m_server->read(int(foreign.size()), foreign.data());
        QCOMPARE(E(kInputFader)->GetIndParam(3, 0), old);

        const auto answer = NS_SysExMessages::onlineAnswer(device);
        m_server->read(int(answer.size()), answer.data());
        QVERIFY(m_server->consoleInput().consoleAnswered());
        // old + 9 differs from the foreign old + 7, so the last check can tell whose change
        // arrived.
        const auto own = NS_SysExMessages::parameterChange(device, 1, kInputFader, 0, 3, old + 9);
        m_server->read(int(own.size()), own.data());
        QCOMPARE(E(kInputFader)->GetIndParam(3, 0), old + 9);
    }

    // read() answers the number of bytes it was given, here the 14 of the whole message, while the
    // change itself shows in the model.
    void readAnswersItsLength()
    {
        const QByteArray message = hex("F0 43 10 3E 7F 01 1C 00 03 00 00 03 74 F7");
        QCOMPARE(m_server->read(int(message.size()), message.constData()), int(message.size()));
        QCOMPARE(E(kInputFader)->GetIndParam(3, 0), 500);
    }
};

// Unlike the packing tests, these run with an application object, because they build a whole
// server with its observers.
QTEST_MAIN(TestSysExReader)
#include "tst_sysexreader.moc"
