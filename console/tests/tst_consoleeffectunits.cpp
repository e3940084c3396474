// The emulated console's effect units: the factory setting each unit holds at power-on, and the
// factory setting a new effect type loads, told to the editor as parameter changes.
#include "ElementNumbers.h"
#include "console/CConsoleEffectUnits.h"
#include "console/CConsoleMessageDecoder.h"
#include "console/CConsoleMessageEncoder.h"
#include "console/CEmulatedConsole.h"
#include "effectdisplay/FxTables.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "model/NS_LookupUtility.h"

#include <QtTest>

#include <map>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kTitle1 = 0;
constexpr std::uint32_t kParam1 = 16;
constexpr std::uint32_t kMix = 48;
constexpr std::uint32_t kType = 49;
constexpr std::uint32_t kNumParams = 55;

// The default record of a type, read from the table's byte image (the words big-endian).
struct Factory
{
    bool found = false;
    std::int32_t words[32] = {};
    std::int32_t title[16] = {};
    std::int32_t mix = 0;
};

Factory factoryOf(int type)
{
    Factory f;
    for (int r = 0; r < kFxDefaultCount; ++r) {
        std::uint8_t bytes[kFxDefaultRecordSize];
        if (!fxDefaultRecordBytes(r, bytes) || bytes[85] != type)
            continue;
        f.found = true;
        for (int k = 0; k < 16; ++k)
            f.title[k] = bytes[k];
        for (int k = 0; k < 32; ++k)
            f.words[k] = bytes[20 + 2 * k] << 8 | bytes[21 + 2 * k];
        f.mix = bytes[84];
        break;
    }
    // A freeze point beyond the sample memory of the single rates (where the console starts)
    // ends where the memory does, 131000 samples: FREEZE's END of the whole double-rate memory.
    constexpr int kFreezeEnd = 7;
    if (type == 41 && (f.words[kFreezeEnd] << 14 | f.words[kFreezeEnd + 1]) > 131000) {
        f.words[kFreezeEnd] = 131000 >> 14;
        f.words[kFreezeEnd + 1] = 131000 & 0x3FFF;
    }
    return f;
}

// What the console sent, as (element, index, channel) -> value, in the order sent.
struct Sent
{
    std::vector<std::tuple<int, std::uint32_t, std::uint32_t, std::int32_t>> changes;
    bool other = false;

    static Sent decode(const std::vector<Bytes>& messages)
    {
        Sent s;
        for (const Bytes& m : messages) {
            ConsoleMessage message;
            if (!CConsoleMessageDecoder::decode(m.data(), m.size(), message) ||
                message.kind != ConsoleMessage::Kind::ParameterChange ||
                message.values.size() != 1) {
                s.other = true;
                continue;
            }
            const int global =
                NS_LookupUtility::globalElement(message.addressKind, message.element);
            s.changes.emplace_back(global, message.index, message.channel, message.values[0]);
        }
        return s;
    }
    int count(int global, std::uint32_t channel) const
    {
        int n = 0;
        for (const auto& [e, i, c, v] : changes)
            n += e == global && c == channel;
        return n;
    }
};

} // namespace

class tst_ConsoleEffectUnits : public QObject
{
    Q_OBJECT

private:
    std::vector<Bytes> m_sent;

    void attach(CEmulatedConsole& console)
    {
        m_sent.clear();
        console.setSink([this](const Bytes& m) { m_sent.push_back(m); });
    }
    static std::vector<std::int32_t> effectOf(const CEmulatedConsole& console, int unit)
    {
        std::vector<std::int32_t> values;
        for (std::uint32_t i = 0; i < kNumParams; ++i)
            values.push_back(console.value(kEffect, i, std::uint32_t(unit)));
        return values;
    }
    static Bytes typeChange(int unit, int type)
    {
        NS_LookupUtility::element_s address{};
        NS_LookupUtility::address(kEffect, address);
        return CConsoleMessageEncoder::parameterChange(
            0, address.kind, address.element, std::uint8_t(kType), std::uint8_t(unit), type);
    }
    static void compareWithFactory(const CEmulatedConsole& console, int unit, int type)
    {
        const Factory f = factoryOf(type);
        QVERIFY(f.found);
        QCOMPARE(console.value(kEffect, kType, std::uint32_t(unit)), type);
        for (std::uint32_t k = 0; k < 32; ++k)
            QCOMPARE(console.value(kEffect, kParam1 + k, std::uint32_t(unit)), f.words[k]);
        for (std::uint32_t k = 0; k < 16; ++k)
            QCOMPARE(console.value(kEffect, kTitle1 + k, std::uint32_t(unit)), f.title[k]);
        QCOMPARE(console.value(kEffect, kMix, std::uint32_t(unit)), f.mix);
    }

private slots:
    void powerOn_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("type");
        QTest::newRow("unit 1, REVERB HALL") << 0 << 0;
        QTest::newRow("unit 2, REVERB ROOM") << 1 << 1;
        QTest::newRow("unit 3, MONO DELAY") << 2 << 7;
        QTest::newRow("unit 4, CHORUS") << 3 << 12;
    }
    void powerOn()
    {
        QFETCH(int, unit);
        QFETCH(int, type);
        CEmulatedConsole console;
        compareWithFactory(console, unit, type);
    }

    // The editor's type change: the console takes the type, loads its factory setting and
    // sends every parameter that changed but the type; applied to the editor's copy of the
    // unit, the changes make it the console's.
    void typeChangeFromEditor_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("type");
        // Whether the type's add-on is enabled (every one is until the console says otherwise).
        QTest::addColumn<bool>("addOn");
        QTest::addColumn<bool>("taken");
        QTest::newRow("unit 4 to STEREO DELAY") << 3 << 8 << true << true;
        QTest::newRow("unit 1 to M.BAND DYNA.") << 0 << 49 << true << true;
        QTest::newRow("unit 2 to FREEZE") << 1 << 41 << true << true;
        QTest::newRow("unit 3 to REV+CHORUS") << 2 << 28 << true << true;
        QTest::newRow("unit 1 to an enabled add-on") << 0 << 56 << true << true;
        QTest::newRow("FREEZE on unit 3 refused") << 2 << 41 << true << false;
        QTest::newRow("REVERB 5.1 is not on this console") << 0 << 43 << true << false;
        QTest::newRow("an add-on not enabled") << 1 << 58 << false << false;
        QTest::newRow("a type above the last") << 1 << 68 << true << false;
        QTest::newRow("a negative type") << 1 << -1 << true << false;
    }
    void typeChangeFromEditor()
    {
        QFETCH(int, unit);
        QFETCH(int, type);
        QFETCH(bool, addOn);
        QFETCH(bool, taken);
        CEmulatedConsole console;
        if (type >= 0 && type < kFxTypeCount)
            QVERIFY(console.set(kEffectAddOnEnable, 0, std::uint32_t(type), addOn ? 1 : 0));
        attach(console);
        std::vector<std::int32_t> editor = effectOf(console, unit);
        const std::vector<std::int32_t> before = editor;
        console.receiveMessage(typeChange(unit, type));
        const Sent sent = Sent::decode(m_sent);
        QVERIFY(!sent.other);
        if (!taken) {
            QCOMPARE(effectOf(console, unit), before);
            QCOMPARE(sent.count(kEffect, std::uint32_t(unit)), 0);
            return;
        }
        compareWithFactory(console, unit, type);
        editor[kType] = type;
        for (const auto& [e, i, c, v] : sent.changes) {
            QVERIFY2(!(e == kEffect && i == kType), "the type is the editor's own");
            if (e == kEffect && c == std::uint32_t(unit))
                editor[i] = v;
            else if (e == kEffect)
                QFAIL("a change of another unit");
        }
        QCOMPARE(editor, effectOf(console, unit));
        // Each parameter is told once.
        std::map<std::uint32_t, int> told;
        for (const auto& [e, i, c, v] : sent.changes)
            if (e == kEffect)
                QCOMPARE(++told[i], 1);
        // The other units keep theirs.
        for (int other = 0; other < 4; ++other)
            if (other != unit)
                QCOMPARE(sent.count(kEffect, std::uint32_t(other)), 0);
    }

    // The same type again loads nothing: the unit keeps its edited words.
    void sameTypeAgain()
    {
        CEmulatedConsole console;
        QVERIFY(console.set(kEffect, kParam1 + 2, 2, 1234));
        attach(console);
        console.receiveMessage(typeChange(2, console.value(kEffect, kType, 2)));
        QCOMPARE(console.value(kEffect, kParam1 + 2, 2), 1234);
        QVERIFY(m_sent.empty());
    }

    // A type change at the console's surface: the type goes first, then the whole factory
    // setting.
    void typeChangeAtTheConsole()
    {
        CEmulatedConsole console;
        attach(console);
        // No type past the last: the console's memory would take it as the last one.
        QVERIFY(!console.set(kEffect, kType, 1, 68));
        QCOMPARE(console.value(kEffect, kType, 1), 1);
        QVERIFY(m_sent.empty());
        QVERIFY(console.set(kEffect, kType, 1, 11));
        compareWithFactory(console, 1, 11);
        const Sent sent = Sent::decode(m_sent);
        QVERIFY(!sent.changes.empty());
        QCOMPARE(std::get<0>(sent.changes.front()), int(kEffect));
        QCOMPARE(std::get<1>(sent.changes.front()), kType);
        QCOMPARE(std::get<3>(sent.changes.front()), 11);
        const Factory f = factoryOf(11);
        for (std::uint32_t k = 0; k < 32; ++k) {
            std::int32_t told = -1;
            for (const auto& [e, i, c, v] : sent.changes)
                if (e == kEffect && i == kParam1 + k && c == 1)
                    told = v;
            // Every word is told, whether it changed or not, so that an editor out of step
            // with the unit has the whole setting.
            QCOMPARE(told, f.words[k]);
        }
    }

    // A surround effect, refused as a change, comes into a unit as a scene file loaded at the
    // console brings it: nothing is sent, the other units keep theirs; a unit or type the
    // console does not have changes nothing.
    void surroundTypeFromAFile_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("early reflections") << 62;
        QTest::newRow("auto doppler") << 63;
        QTest::newRow("field rotation") << 64;
    }
    void surroundTypeFromAFile()
    {
        QFETCH(int, type);
        CEmulatedConsole console;
        attach(console);
        const std::int32_t before = console.value(kEffect, kType, 1);
        QVERIFY(!console.set(kEffect, kType, 2, type));
        QVERIFY(console.loadEffectTypeAsFile(2, type));
        QCOMPARE(console.value(kEffect, kType, 2), type);
        QCOMPARE(console.value(kEffect, kType, 1), before);
        QVERIFY(!console.loadEffectTypeAsFile(4, type));
        QVERIFY(!console.loadEffectTypeAsFile(0, 256));
        QVERIFY(!console.loadEffectTypeAsFile(0, -1));
        QVERIFY(m_sent.empty());
    }

    // A block of values from the editor brings its own words: the type among them loads
    // nothing over them.
    void blockKeepsItsWords()
    {
        CEmulatedConsole console;
        std::vector<std::int32_t> values = effectOf(console, 3);
        values[kType] = 8;
        values[kParam1] = 77;
        NS_LookupUtility::element_s address{};
        NS_LookupUtility::address(kEffect, address);
        QVERIFY(console.receiveMessage(CConsoleMessageEncoder::blockParameterChange(
            0, address.kind, address.element, 0x7F, 3, values)));
        QCOMPARE(console.value(kEffect, kType, 3), 8);
        QCOMPARE(console.value(kEffect, kParam1, 3), 77);
    }

    // Every type the table has a record for loads exactly that record.
    void everyRecord()
    {
        CMixerMemory memory;
        memory.Initialize();
        memory.PowerOnReset();
        CElement* effect = memory.GetElements()[kEffect];
        for (int r = 0; r < kFxDefaultCount; ++r) {
            const int type = EffDefault[r].type;
            QCOMPARE(CConsoleEffectUnits::defaultRecord(type), r);
            memory.SetGroupPairEnable(0);
            effect->SetIndParam(0, kType, type, 0x1FFF);
            memory.SetGroupPairEnable(1);
            QVERIFY(CConsoleEffectUnits::loadFactorySetting(memory, 0));
            // The type's own words; those past them the recall's fix-ups derive (the tape
            // machine's make-up link).
            const Factory f = factoryOf(type);
            for (std::uint32_t k = 0; k < fx_type[type].wordCount; ++k)
                QCOMPARE(effect->GetIndParam(0, kParam1 + k), f.words[k]);
        }
        // A unit or type the console does not have changes nothing.
        QVERIFY(!CConsoleEffectUnits::loadFactorySetting(memory, 4));
        QCOMPARE(CConsoleEffectUnits::defaultRecord(43), -1);
        QCOMPARE(CConsoleEffectUnits::defaultRecord(68), -1);
    }

    // A type without a record starts with its words at zero.
    void typeWithoutRecord()
    {
        CMixerMemory memory;
        memory.Initialize();
        memory.PowerOnReset();
        CElement* effect = memory.GetElements()[kEffect];
        memory.SetGroupPairEnable(0);
        effect->SetIndParam(1, kParam1 + 5, 999, 0x1FFF);
        effect->SetIndParam(1, kType, 62, 0x1FFF);
        memory.SetGroupPairEnable(1);
        QVERIFY(CConsoleEffectUnits::loadFactorySetting(memory, 1));
        for (std::uint32_t k = 0; k < 32; ++k)
            QCOMPARE(effect->GetIndParam(1, kParam1 + k), 0);
    }
};

QTEST_APPLESS_MAIN(tst_ConsoleEffectUnits)
#include "tst_consoleeffectunits.moc"
