// The special items of an effect display (positions 64 to 131) over a console memory: which
// types show them, what they read, where their writes land and their dirty marks.
#include "ElementNumbers.h"
#include "effectdisplay/CEffectDisp.h"
#include "effectdisplay/FxTables.h"
#include "effectdisplay/tests/EffectDispTestSupport.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"

#include <QtTest>

#include <memory>

namespace {

// Serves in two roles: as the mask of dirty planes handed to the elements, and as the mask of
// fields asked from a reader. In the second role it covers each kAsk bit below, so one call fills
// value, limits, name, text, address, kind and type together.
constexpr std::uint32_t kAll = 0x1FFF;
constexpr unsigned long kAskValue = 0x1;
constexpr unsigned long kAskMax = 0x2;
constexpr unsigned long kAskMin = 0x4;
constexpr unsigned long kAskName = 0x8;
constexpr unsigned long kAskText = 0x10;
constexpr unsigned long kAskAddress = 0xE0;
constexpr unsigned long kAskEnabled = 0x100;
constexpr unsigned long kAskKind = 0x200;
constexpr unsigned long kAskType = 0x400;
constexpr unsigned long kAskDefault = 0x1000;

// kEffect
constexpr std::uint32_t kParam1 = 16;
// Indices within kEffect. Word n of an effect sits at kParam1 + n, so word 29 is index 45 and word
// 31 is index 47, just below the mix. Some tables below give the plain index, others the sum; both
// mean the same parameter.
constexpr std::uint32_t kEffectMix = 48;
constexpr std::uint32_t kEffectType = 49;
constexpr std::uint32_t kEffectBPM = 50;
constexpr std::uint32_t kEffectBypass = 52;

// Not 0 on purpose of the checks: writing() looks at channel 0 afterwards and would not notice a
// write to the wrong channel if the unit under test were 0 itself.
constexpr int kUnit = 1;

} // namespace

// Each test puts values straight into the elements, calls the display, and compares its answer and
// the fields it filled with what the elements hold. Writes and dirty marks are checked in the
// element too, not by the display's own word alone. In the answers 1 is done, 0 is not dirty, 2 is
// a type or unit that does not have the item, and 4 is a refusal; one writer also answers 8. The
// _data slots feed the slot of the same name row by row.
class tst_EffectDispSpecial : public QObject
{
    Q_OBJECT

private:
    // Has to outlive m_disp, which is built on its elements; cleanup() keeps that order.
    std::unique_ptr<CMixerMemory> m_memory;
    // Borrowed from m_memory and indexed by element number. It is not valid after cleanup() until
    // init() has fetched it again.
    CElement** m_elements = nullptr;
    // Owned by this class through a plain pointer: fx_displibInit() fills it and cleanup() deletes
    // it.
    CEffectDisp* m_disp = nullptr;

    // Puts a value in place past the linked-parameter rules, which refuse some types on some
    // units.
    void put(std::uint32_t element, std::uint32_t channel, std::uint32_t index, std::int32_t value)
    {
        // Pairing is off for this one write only. It is on again before the read back, so the
        // display calls that follow run under the normal rules.
        m_memory->SetGroupPairEnable(0);
        m_elements[element]->SetIndParam(channel, index, value, kAll);
        m_memory->SetGroupPairEnable(1);
        // Catches a value that the element limited or refused, which would make the test run on a
        // wrong start. A failing QCOMPARE in a helper returns from the helper only; the calling
        // test is marked as failed but goes on.
        QCOMPARE(m_elements[element]->GetIndParam(channel, index), value);
    }
    std::int32_t get(std::uint32_t element, std::uint32_t channel, std::uint32_t index) const
    {
        return m_elements[element]->GetIndParam(channel, index);
    }
    // Works for types the model accepts. A number above the last type has to go through
    // putRawType(), since the read back in put() expects the stored value unchanged.
    void setType(int type) { put(kEffect, kUnit, kEffectType, type); }
    // A byte beyond the model's range, as a foreign or damaged memory holds it; the memory's
    // raw access lets it be read as it is (as a library's image is read).
    void putRaw(std::uint32_t element, std::uint32_t channel, std::uint32_t index,
                std::uint8_t value)
    {
        // Stays on after the return, so that the display reads the odd byte as it is too. It does
        // not reach the next test, because init() makes a new memory.
        m_memory->SetRawAccess(1);
        std::uint8_t* address = nullptr;
        std::uint32_t size = 0;
        std::uint32_t bit = 0;
        // Asks the element for the place of the byte, so that the value can be stored without
        // passing through its setter and the limits there.
        QCOMPARE(m_elements[element]->GetIndParamAddress(channel, index, &address, &size, &bit), 0);
        // Only one byte is written below, so a wider parameter would be changed in part. The check
        // stops the helper before that happens.
        QCOMPARE(size, 1u);
        *address = value;
        QCOMPARE(get(element, channel, index), int(value));
    }
    void putRawType(int unit, std::uint8_t type)
    {
        putRaw(kEffect, std::uint32_t(unit), kEffectType, type);
    }
    // Channel 0 for the joystick link, which the units share.
    static std::uint32_t channelOf(std::uint32_t element)
    {
        // A test that looked for the joystick link on channel kUnit would read a different place
        // from the one the display uses, for reading, writing and dirty marks alike.
        return element == kBackupKeySelect ? 0 : kUnit;
    }
    // Resets all planes in all elements, because setting up the memory or a type can leave marks
    // that a dirty test would take for the display's own.
    void clearDirty()
    {
        for (std::uint32_t e = 0; e < m_memory->GetNumElements(); ++e)
            m_elements[e]->ResetAllParamDirty(kAll);
    }

private slots:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // values, marks or raw access left by another. The order matters: the display needs the
    // elements, and the elements need the memory.
    void init()
    {
        m_memory = poweredOnMemory();
        m_elements = m_memory->GetElements();
        // Null beforehand, so that the check after fx_displibInit() shows whether the call really
        // delivered a display.
        m_disp = nullptr;
        fx_displibInit(&m_disp, m_elements);
        QVERIFY(m_disp);
        clearDirty();
    }
    // Runs after each row, also after a failed one. Deleting a null display is harmless, so it
    // copes with an init() that stopped early.
    void cleanup()
    {
        // The display goes first, as it was made with pointers into the memory that is released
        // below.
        delete m_disp;
        m_disp = nullptr;
        m_memory.reset();
    }

    // Every item exists for its own types only: a plain read of another type answers 2, a
    // presence read 1 with the item hidden.
    void presence_data()
    {
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("present");
        // Types 0 and 67 are the two ends of the type range; outsideTheRange() shows that 68 is
        // already refused for the same position.
        QTest::newRow("mix, first type") << 64 << 0 << true;
        QTest::newRow("mix, last type") << 64 << 67 << true;
        QTest::newRow("bypass of a type without knobs") << 65 << 61 << true;
        // From here most items come in pairs, one type that has the item and one that does not, so
        // a reader that ignores the type fails on one of the two rows.
        QTest::newRow("tempo of MONO DELAY") << 66 << 7 << true;
        QTest::newRow("tempo of REVERB HALL") << 66 << 0 << false;
        QTest::newRow("MIDI clock of MONO DELAY") << 67 << 7 << true;
        QTest::newRow("MIDI clock of REVERB HALL") << 67 << 0 << false;
        QTest::newRow("tap of MONO DELAY") << 68 << 7 << true;
        QTest::newRow("tap of REVERB HALL") << 68 << 0 << false;
        QTest::newRow("freeze play") << 69 << 41 << true;
        QTest::newRow("freeze record of MULTI FILTER") << 70 << 40 << false;
        QTest::newRow("freeze progress") << 71 << 41 << true;
        QTest::newRow("joystick of REVERB 5.1") << 72 << 43 << true;
        QTest::newRow("joystick of ST REVERB") << 72 << 42 << false;
        QTest::newRow("reverb pan of REVERB 5.1") << 73 << 43 << true;
        QTest::newRow("reverb pan of OCTA REVERB") << 78 << 44 << false;
        QTest::newRow("pan trigger") << 79 << 45 << true;
        QTest::newRow("pan reset of CHORUS 5.1") << 80 << 46 << false;
        QTest::newRow("solo low of M.BAND DYNA.") << 81 << 49 << true;
        QTest::newRow("solo mid of COMP 5.1") << 82 << 50 << true;
        QTest::newRow("solo high of COMPAND 5.1") << 83 << 51 << true;
        // Type 48 lies directly below the three types 49, 50 and 51 that have the band solos,
        // which pins the lower end of that group.
        QTest::newRow("solo of SYMPHO. 5.1") << 81 << 48 << false;
        QTest::newRow("GR meter of COMP 5.1") << 84 << 50 << true;
        QTest::newRow("GR meter of OSPREY") << 84 << 52 << false;
        QTest::newRow("meter select of COMPAND 5.1") << 85 << 51 << true;
        QTest::newRow("meter select of M.BAND DYNA.") << 85 << 49 << false;
        QTest::newRow("EQ flat") << 86 << 56 << true;
        QTest::newRow("EQ clean") << 87 << 56 << true;
        QTest::newRow("EQ drive of REELHAUS") << 88 << 57 << false;
        QTest::newRow("EQ curve") << 89 << 56 << true;
        // Positions 90 and 91 split the four types 52 to 55 between them: 53 and 55 show the
        // single meter, 52 and 54 the dual one.
        QTest::newRow("single meter of OSPREYS") << 90 << 53 << true;
        QTest::newRow("single meter of KESTRELS") << 90 << 55 << true;
        QTest::newRow("single meter of KESTREL") << 90 << 54 << false;
        QTest::newRow("dual meter of OSPREY") << 91 << 52 << true;
        QTest::newRow("dual meter of KESTREL") << 91 << 54 << true;
        QTest::newRow("dual meter of OSPREYS") << 91 << 53 << false;
        QTest::newRow("time code of AUTO DOPPLER") << 92 << 63 << true;
        QTest::newRow("time code of FLD ROTATION") << 92 << 64 << false;
        QTest::newRow("joystick of FLD ROTATION") << 93 << 64 << true;
        QTest::newRow("joystick of M.BAND COMP.") << 93 << 61 << false;
        QTest::newRow("RTZ of FLD ROTATION") << 94 << 64 << true;
        QTest::newRow("trigger of FLD ROTATION") << 97 << 64 << false;
        QTest::newRow("trigger of AUTO DOPPLER") << 97 << 63 << true;
        QTest::newRow("playback mode of ROOM ER") << 98 << 62 << true;
        QTest::newRow("key set of AUTO DOPPLER") << 99 << 63 << false;
        QTest::newRow("automute of ROOM ER") << 102 << 62 << false;
        // Present here means enabled and with a kind. Asking this same item for its value is
        // refused, as otherTypesTime() shows.
        QTest::newRow("ROOM ER's time for AUTO DOPPLER") << 103 << 63 << true;
        QTest::newRow("AUTO DOPPLER's time for ROOM ER") << 106 << 62 << true;
        QTest::newRow("rotation mode of ROOM ER") << 107 << 62 << false;
        QTest::newRow("map of ROOM ER") << 109 << 62 << true;
        QTest::newRow("AUTO DOPPLER's map for ROOM ER") << 110 << 62 << false;
        QTest::newRow("map of FLD ROTATION") << 111 << 64 << true;
        // The hidden words are divided by type: 112 to 116 for type 62, 117 to 130 for type 63,
        // and 131 for type 64. The rows take items at the edges of these ranges and one foreign
        // type for some of them.
        QTest::newRow("hidden word of ROOM ER") << 112 << 62 << true;
        QTest::newRow("ROOM ER's hidden word for AUTO DOPPLER") << 116 << 63 << false;
        QTest::newRow("last hidden word of AUTO DOPPLER") << 130 << 63 << true;
        QTest::newRow("hidden word of FLD ROTATION") << 131 << 64 << true;
        QTest::newRow("FLD ROTATION's hidden word for ROOM ER") << 131 << 62 << false;
    }
    void presence()
    {
        QFETCH(int, pos);
        QFETCH(int, type);
        QFETCH(bool, present);
        setType(type);
        FX_PRMINFO info{};
        // Neither 0 nor 1, so a reader that leaves the field alone cannot pass for either outcome.
        info.enabled = 7;
        // The answer is 1 even for a hidden item, because this mask asks only about presence and
        // type. The kind asked below is a plain read and answers 2 when the item is hidden.
        QCOMPARE(int(m_disp->GetSubParam(kUnit, pos, &info, kAskEnabled | kAskType)), 1);
        QCOMPARE(int(info.enabled), present ? 1 : 0);
        QCOMPARE(int(info.effectType), type);
        FX_PRMINFO plain{};
        QCOMPARE(int(m_disp->GetSubParam(kUnit, pos, &plain, kAskKind)), present ? 1 : 2);
        // The dispatcher of every position reaches the same reader.
        FX_PRMINFO viaParam{};
        QCOMPARE(int(m_disp->GetParam(kUnit, pos, &viaParam, kAskEnabled)), 1);
        QCOMPARE(int(viaParam.enabled), present ? 1 : 0);
        // A hidden item takes no write.
        if (!present)
            QCOMPARE(int(m_disp->SetSubParam(kUnit, pos, 1, kAll)), 4);
    }

    void outsideTheRange_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("answer");
        // Positions 63 and 132 are the direct neighbours of the special range 64 to 131, so these
        // two rows catch a limit that is off by one.
        QTest::newRow("below the special items") << kUnit << 63 << 0 << 4;
        QTest::newRow("after the last item") << kUnit << 132 << 0 << 4;
        QTest::newRow("far beyond") << kUnit << 100000 << 0 << 4;
        QTest::newRow("negative") << kUnit << -1 << 0 << 4;
        // Here the position is valid and the type is not, which gives 2 instead of the 4 of a bad
        // position. Type 68 is the first number after the last type, 67.
        QTest::newRow("a type above the last") << kUnit << 64 << 68 << 2;
        QTest::newRow("a type far above the last") << kUnit << 65 << 255 << 2;
        QTest::newRow("no such unit") << 4 << 64 << 0 << 2;
        QTest::newRow("negative unit") << -1 << 64 << 0 << 2;
    }
    void outsideTheRange()
    {
        QFETCH(int, unit);
        QFETCH(int, pos);
        QFETCH(int, type);
        QFETCH(int, answer);
        // Raw, because 68 and 255 are outside what the model accepts. The rows with a bad unit
        // still store their type on kUnit; the unit goes only into the display calls.
        putRawType(kUnit, std::uint8_t(type));
        // Kept to prove that none of the refused calls below changed the mix of the unit, which
        // position 64 would write to.
        const std::int32_t mix = get(kEffect, kUnit, kEffectMix);
        FX_PRMINFO info{};
        // All five operations must give the same answer for the same bad input, so a caller can
        // treat reading, writing and dirty marks alike.
        QCOMPARE(int(m_disp->GetSubParam(unit, pos, &info, kAll)), answer);
        QCOMPARE(int(m_disp->SetSubParam(unit, pos, 3, kAll)), answer);
        QCOMPARE(int(m_disp->GetSubParamDirty(unit, pos, kAll, 0)), answer);
        QCOMPARE(int(m_disp->SetSubParamDirty(unit, pos, kAll)), answer);
        QCOMPARE(int(m_disp->ResetSubParamDirty(unit, pos, kAll)), answer);
        QCOMPARE(get(kEffect, kUnit, kEffectMix), mix);
    }

    // What the stored items read: value, name, text, kind and the address behind them.
    void reading_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::newRow("mix 100") << 0 << 64 << int(kEffect) << int(kEffectMix) << 100 << "MIX BAL."
                                 << "100%" << 0;
        // The number is padded to three places, so 5 gives two blanks before the digit while 100
        // fills the field. The tempo row with 96 shows the same with one blank.
        QTest::newRow("mix 5") << 0 << 64 << int(kEffect) << int(kEffectMix) << 5 << "MIX BAL."
                               << "  5%" << 0;
        QTest::newRow("bypass on") << 3 << 65 << int(kEffect) << int(kEffectBypass) << 1 << "BYPASS"
                                   << "ON" << 0;
        QTest::newRow("bypass off")
            << 3 << 65 << int(kEffect) << int(kEffectBypass) << 0 << "BYPASS"
            << "OFF" << 0;
        QTest::newRow("tempo") << 7 << 66 << int(kEffect) << int(kEffectBPM) << 96 << "BPM"
                               << " 96" << 0;
        QTest::newRow("MIDI clock") << 9 << 67 << int(kBackupEffect) << 0 << 1 << "MIDI CLK"
                                    << "ON" << 0;
        QTest::newRow("freeze play") << 41 << 69 << int(kBackupEffect) << 2 << 1 << "PLAY"
                                     << "ON" << 2;
        QTest::newRow("freeze record") << 41 << 70 << int(kBackupEffect) << 3 << 0 << "REC"
                                       << "OFF" << 3;
        // The progress has a value but no text. The empty string is an expected result: the reader
        // has to write it, since the test fills the buffer beforehand.
        QTest::newRow("freeze progress") << 41 << 71 << int(kBackupEffect) << 4 << 200 << "PROGRESS"
                                         << "" << 0;
        QTest::newRow("joystick link") << 43 << 72 << int(kBackupKeySelect) << 10 << 1 << "JOY CTRL"
                                       << "ON" << 0;
        QTest::newRow("pan trigger") << 45 << 79 << int(kBackupEffect) << 5 << 1 << "TRIGGER"
                                     << "ON" << 0;
        QTest::newRow("solo mid") << 49 << 82 << int(kEffect) << int(kParam1 + 30) << 1 << "MID"
                                  << "ON" << 0;
        // The texts of this item are five characters wide, so LFE stands between blanks to match
        // the width of LS+RS.
        QTest::newRow("meter select LFE") << 50 << 85 << int(kBackupEffect) << 6 << 3 << "GR SEL"
                                          << " LFE " << 0;
        QTest::newRow("meter select surround")
            << 51 << 85 << int(kBackupEffect) << 6 << 1 << "GR SEL"
            << "LS+RS" << 0;
        // Positions 87 and 88 both stand for word 26, the algorithm; a stored 1 is read as 1
        // through the drive position.
        QTest::newRow("EQ drive") << 56 << 88 << int(kEffect) << int(kParam1 + 26) << 1 << "DRIVE"
                                  << "" << 0;
    }
    void reading()
    {
        QFETCH(int, type);
        QFETCH(int, pos);
        QFETCH(int, element);
        QFETCH(int, index);
        QFETCH(int, stored);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(int, kind);
        setType(type);
        const std::uint32_t channel = channelOf(std::uint32_t(element));
        put(std::uint32_t(element), channel, std::uint32_t(index), stored);
        FX_PRMINFO info{};
        // Filled with letters so that an item without a text has to store an empty string itself;
        // a buffer left untouched would show up in the comparison.
        std::memset(info.name, 'x', sizeof info.name);
        std::memset(info.text, 'x', sizeof info.text);
        QCOMPARE(int(m_disp->GetSubParam(kUnit, pos, &info, kAll)), 1);
        QCOMPARE(int(info.value), stored);
        QCOMPARE(QString::fromLatin1(reinterpret_cast<const char*>(info.name)), name);
        QCOMPARE(QString::fromLatin1(reinterpret_cast<const char*>(info.text)), text);
        QCOMPARE(int(info.controlKind), kind);
        QCOMPARE(int(info.element), element);
        // For the joystick link this is 0 although the display was asked for unit 1, so the
        // reported address is where the value is stored, not the unit of the call.
        QCOMPARE(int(info.channel), int(channel));
        QCOMPARE(int(info.param), index);
        QCOMPARE(int(info.enabled), 1);
        QCOMPARE(int(info.effectType), type);
    }

    void ranges_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::newRow("mix") << 0 << 64 << 0 << 0 << 100;
        QTest::newRow("tempo") << 7 << 66 << 0 << 25 << 300;
        // The limit follows the sample rate code: 0x1FFFF is 131071, and the next row expects
        // 262143, twice as many steps from 0. Code 7 gets the larger limit as well.
        QTest::newRow("freeze progress, single rate") << 41 << 71 << 1 << 0 << 0x1FFFF;
        QTest::newRow("freeze progress, double rate") << 41 << 71 << 2 << 0 << 262143;
        QTest::newRow("freeze progress, rate code 7") << 41 << 71 << 7 << 0 << 262143;
        QTest::newRow("band solo") << 49 << 81 << 0 << 0 << 1;
        QTest::newRow("EQ algorithm") << 56 << 87 << 0 << 0 << 1;
    }
    void ranges()
    {
        QFETCH(int, type);
        QFETCH(int, pos);
        QFETCH(int, rate);
        QFETCH(int, min);
        QFETCH(int, max);
        setType(type);
        put(kBackupCurrentFs, 0, 0, rate);
        FX_PRMINFO info{};
        // The expected minimum is often 0, which a cleared structure holds anyway. Starting from
        // -5 makes the reader prove that it wrote the field; the maximum needs no such start
        // because no row expects 0.
        info.min = -5;
        QCOMPARE(int(m_disp->GetSubParam(kUnit, pos, &info, kAskMin | kAskMax)), 1);
        QCOMPARE(int(info.min), min);
        QCOMPARE(int(info.max), max);
    }

    // A meter select value the console has no text for fails the text request, not the value.
    void meterSelectWithoutText()
    {
        setType(50);
        // Stored raw, as 7 is not a value the model would take for this parameter. The number is
        // still a valid answer, so the value request succeeds and only the text request fails.
        putRaw(kBackupEffect, kUnit, 6, 7);
        FX_PRMINFO info{};
        QCOMPARE(int(m_disp->GetSubParam(kUnit, 85, &info, kAskValue)), 1);
        QCOMPARE(int(info.value), 7);
        QCOMPARE(int(m_disp->GetSubParam(kUnit, 85, &info, kAskText)), 4);
    }

    // The Ferrule's algorithm default is the one of its factory setting.
    void eqAlgorithmDefault()
    {
        setType(56);
        // Holds the first record of type 56; the loop condition ends the search as soon as it is
        // set, and a value still at -1 fails the test before the record is read.
        int record = -1;
        for (int r = 0; r < kFxDefaultCount && record < 0; ++r)
            if (EffDefault[r].type == 56)
                record = r;
        QVERIFY(record >= 0);
        std::uint8_t bytes[88];
        fxDefaultRecordBytes(record, bytes);
        // The words of a record start at byte 20, two bytes each with the high byte first, so word
        // 26 is in bytes 72 and 73. Bytes 0 and 1, for example, give 1.
        const int word26 = bytes[20 + 2 * 26] << 8 | bytes[21 + 2 * 26];
        // Both algorithm positions share word 26 and so must report the same default.
        for (int pos : {87, 88}) {
            FX_PRMINFO info{};
            // Cannot be mistaken for a result, as two joined bytes are never negative.
            info.defaultValue = -1;
            QCOMPARE(int(m_disp->GetSubParam(kUnit, pos, &info, kAskDefault)), 1);
            QCOMPARE(int(info.defaultValue), word26);
        }
    }

    // The surround items read their words: the transport keys the status, the trigger bit 13,
    // the times the two 14-bit halves, the rotation modes the mode word.
    void surroundReading_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("value");
        // The status word is 0 for stopped, 1 for playing and 2 for returning, and each transport
        // key reads 1 only for its own state. Type 62 keeps the status in word 16 (index 32),
        // types 63 and 64 in word 8 (index 24).
        QTest::newRow("RTZ while returning") << 62 << 94 << 32 << 2 << -1 << 1;
        QTest::newRow("STOP while returning") << 62 << 95 << 32 << 2 << -1 << 0;
        QTest::newRow("STOP while stopped") << 63 << 95 << 24 << 0 << -1 << 1;
        QTest::newRow("PLAY while playing") << 64 << 96 << 24 << 1 << -1 << 1;
        QTest::newRow("PLAY while stopped") << 64 << 96 << 24 << 0 << -1 << 0;
        // Bit 13, 0x2000, is the trigger and the 13 bits below it are part of a time. The low bits
        // must not count: 0x1FFF in the next row has all of them set and still reads 0.
        QTest::newRow("trigger on") << 62 << 97 << 43 << (0x2000 | 5) << -1 << 1;
        QTest::newRow("trigger off") << 63 << 97 << 32 << 0x1FFF << -1 << 0;
        QTest::newRow("playback mode") << 63 << 98 << 26 << 2 << -1 << 2;
        QTest::newRow("automute") << 63 << 102 << 25 << 1 << -1 << 1;
        // The trigger bit is dropped and the halves are joined: 4 * 16384 + 4464 = 70000. The low
        // half holds 14 bits, so the high half counts in steps of 16384.
        QTest::newRow("ROOM ER time without the trigger")
            << 62 << 103 << 43 << (0x2000 | 4) << 4464 << 70000;
        QTest::newRow("pass time") << 63 << 104 << 32 << 3 << 16383 << (3 * 16384 + 16383);
        QTest::newRow("end time") << 63 << 106 << 36 << 0x1FFF << 0 << (0x1FFF << 14);
        // Positions 107 and 108 read the same mode word in opposite senses, like two buttons of
        // which one is lit: mode 0 gives 1 at 107 and 0 at 108.
        QTest::newRow("rotation mode 0 read by 107") << 64 << 107 << 45 << 0 << -1 << 1;
        QTest::newRow("rotation mode 0 read by 108") << 64 << 108 << 45 << 0 << -1 << 0;
        QTest::newRow("rotation mode 1 read by 108") << 64 << 108 << 45 << 1 << -1 << 1;
        // Position 112 is word 27 and each following position is one word further, so 116 is word
        // 31, index 47.
        QTest::newRow("ROOM ER hidden word") << 62 << 116 << 47 << 777 << -1 << 777;
        QTest::newRow("AUTO DOPPLER hidden word") << 63 << 123 << 38 << 4321 << -1 << 4321;
        // Index 45 is also the rotation mode word. This item gives the plain number, where 107 and
        // 108 turn it into on or off.
        QTest::newRow("FLD ROTATION hidden word") << 64 << 131 << 45 << 12 << -1 << 12;
    }
    void surroundReading()
    {
        QFETCH(int, type);
        QFETCH(int, pos);
        QFETCH(int, index);
        QFETCH(int, word);
        QFETCH(int, second);
        QFETCH(int, value);
        setType(type);
        put(kEffect, kUnit, std::uint32_t(index), word);
        // A second of -1 marks a row whose item uses one word only. For the times it is the low
        // half, stored directly after the high one.
        if (second >= 0)
            put(kEffect, kUnit, std::uint32_t(index + 1), second);
        FX_PRMINFO info{};
        // No row expects a negative value, so a reader that answers 1 without filling the field is
        // noticed.
        info.value = -1;
        std::memset(info.text, 'x', sizeof info.text);
        QCOMPARE(int(m_disp->GetSubParam(kUnit, pos, &info, kAll)), 1);
        QCOMPARE(int(info.value), value);
        QCOMPARE(int(info.enabled), 1);
        QCOMPARE(int(info.controlKind), 0);
        QCOMPARE(int(info.effectType), type);
        QCOMPARE(QString::fromLatin1(info.text), QString());
    }

    // The time of the other surround type is present but has no value here.
    void otherTypesTime()
    {
        // Type 63 is asked for the time of type 62, then the other way round. presence() lists
        // both as present, so the refusal concerns the value and not the item; the write at the
        // end is refused too.
        setType(63);
        FX_PRMINFO info{};
        QCOMPARE(int(m_disp->GetSubParam(kUnit, 103, &info, kAskValue)), 4);
        setType(62);
        QCOMPARE(int(m_disp->GetSubParam(kUnit, 105, &info, kAskValue)), 4);
        QCOMPARE(int(m_disp->SetSubParam(kUnit, 105, 100, kAll)), 4);
    }

    // Writes land in the item's parameter, limited as the console limits them; read-only items
    // and buttons the editor handles take none.
    void writing_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("stored");
        QTest::newRow("mix") << 0 << 64 << 100 << 40 << 1 << int(kEffect) << int(kEffectMix) << 40;
        // Writing the value already stored answers 1 like a real change, so the caller cannot tell
        // from the answer whether anything changed.
        QTest::newRow("mix, same value")
            << 0 << 64 << 40 << 40 << 1 << int(kEffect) << int(kEffectMix) << 40;
        QTest::newRow("bypass") << 12 << 65 << 0 << 1 << 1 << int(kEffect) << int(kEffectBypass)
                                << 1;
        QTest::newRow("tempo") << 7 << 66 << 120 << 90 << 1 << int(kEffect) << int(kEffectBPM)
                               << 90;
        QTest::newRow("MIDI clock") << 7 << 67 << 0 << 1 << 1 << int(kBackupEffect) << 0 << 1;
        QTest::newRow("joystick link of REVERB 5.1")
            << 43 << 72 << 0 << 1 << 1 << int(kBackupKeySelect) << 10 << 1;
        QTest::newRow("pan trigger") << 45 << 79 << 0 << 1 << 1 << int(kBackupEffect) << 5 << 1;
        // Switches limit what they are given instead of refusing it: 5 becomes 1 here, and -3
        // becomes 0 in the last solo row.
        QTest::newRow("solo above 1 is on")
            << 49 << 81 << 0 << 5 << 1 << int(kEffect) << int(kParam1 + 29) << 1;
        QTest::newRow("solo off") << 50 << 83 << 1 << 0 << 1 << int(kEffect) << int(kParam1 + 31)
                                  << 0;
        QTest::newRow("solo below 0 is off")
            << 51 << 82 << 1 << -3 << 1 << int(kEffect) << int(kParam1 + 30) << 0;
        QTest::newRow("meter select") << 50 << 85 << 0 << 2 << 1 << int(kBackupEffect) << 6 << 2;
        QTest::newRow("EQ clean above 1")
            << 56 << 87 << 0 << 3 << 1 << int(kEffect) << int(kParam1 + 26) << 1;
        QTest::newRow("EQ drive off")
            << 56 << 88 << 1 << 0 << 1 << int(kEffect) << int(kParam1 + 26) << 0;
        QTest::newRow("joystick link of ROOM ER")
            << 62 << 93 << 0 << 9 << 1 << int(kBackupKeySelect) << 10 << 1;
        // A press stores the state that belongs to the key: RTZ stores 2, STOP stores 0 and PLAY
        // stores 1. The word depends on the type, as when reading.
        QTest::newRow("RTZ pressed")
            << 63 << 94 << 0 << 1 << 1 << int(kEffect) << int(kParam1 + 8) << 2;
        QTest::newRow("STOP pressed")
            << 62 << 95 << 1 << 1 << 1 << int(kEffect) << int(kParam1 + 16) << 0;
        // Only a press acts. The value 0 of a release is refused, and the status stays at 1.
        QTest::newRow("STOP released")
            << 62 << 95 << 1 << 0 << 4 << int(kEffect) << int(kParam1 + 16) << 1;
        QTest::newRow("PLAY pressed")
            << 64 << 96 << 0 << 1 << 1 << int(kEffect) << int(kParam1 + 8) << 1;
        // The trigger shares its word with the high half of a time, so only bit 13 may change:
        // 0x155 becomes 0x2155. In the next row the value 2 clears the bit, and 0x1ABC remains of
        // 0x3ABC.
        QTest::newRow("trigger set, time kept")
            << 62 << 97 << 0x155 << 1 << 1 << int(kEffect) << int(kParam1 + 27) << (0x2000 | 0x155);
        QTest::newRow("trigger cleared, time kept") << 63 << 97 << (0x2000 | 0x1ABC) << 2 << 1
                                                    << int(kEffect) << int(kParam1 + 16) << 0x1ABC;
        QTest::newRow("playback mode")
            << 62 << 98 << 0 << 1 << 1 << int(kEffect) << int(kParam1 + 19) << 1;
        QTest::newRow("automute") << 63 << 102 << 0 << 1 << 1 << int(kEffect) << int(kParam1 + 9)
                                  << 1;
        // Position 107 stores the opposite of what it is given: 0 becomes 1, and 4 becomes 0.
        // Position 108 stores 1 for 7, so it keeps the sense and limits the value.
        QTest::newRow("rotation mode 107 from 0")
            << 64 << 107 << 0 << 0 << 1 << int(kEffect) << int(kParam1 + 29) << 1;
        QTest::newRow("rotation mode 107 from 4")
            << 64 << 107 << 1 << 4 << 1 << int(kEffect) << int(kParam1 + 29) << 0;
        QTest::newRow("rotation mode 108 from 7")
            << 64 << 108 << 0 << 7 << 1 << int(kEffect) << int(kParam1 + 29) << 1;
        QTest::newRow("ROOM ER hidden word")
            << 62 << 113 << 0 << 1234 << 1 << int(kEffect) << int(kParam1 + 28) << 1234;
        QTest::newRow("AUTO DOPPLER hidden word")
            << 63 << 125 << 0 << 99 << 1 << int(kEffect) << int(kParam1 + 24) << 99;
        QTest::newRow("FLD ROTATION hidden word")
            << 64 << 131 << 0 << 3 << 1 << int(kEffect) << int(kParam1 + 29) << 3;
        // From here the rows expect 4 with the stored value unchanged. Some of these items can be
        // read, so being readable does not mean that the display also writes them.
        QTest::newRow("tap tempo is the editor's")
            << 7 << 68 << 0 << 1 << 4 << int(kBackupEffect) << 1 << 0;
        QTest::newRow("freeze play is read-only")
            << 41 << 69 << 0 << 1 << 4 << int(kBackupEffect) << 2 << 0;
        QTest::newRow("freeze progress is read-only")
            << 41 << 71 << 0 << 9 << 4 << int(kBackupEffect) << 4 << 0;
        QTest::newRow("reverb pan is a knob's")
            << 43 << 73 << 0 << 9 << 4 << int(kEffect) << int(kParam1 + 9) << 0;
        QTest::newRow("pan reset is a button")
            << 45 << 80 << 0 << 1 << 4 << int(kBackupEffect) << 5 << 0;
        QTest::newRow("surround map")
            << 62 << 109 << 0 << 1 << 4 << int(kEffect) << int(kParam1) << 0;
    }
    void writing()
    {
        QFETCH(int, type);
        QFETCH(int, pos);
        QFETCH(int, before);
        QFETCH(int, value);
        QFETCH(int, answer);
        QFETCH(int, element);
        QFETCH(int, index);
        QFETCH(int, stored);
        setType(type);
        // For the shared joystick link this is 0, and the comparison with channel 0 at the end is
        // skipped because it would look at the very value just written.
        const std::uint32_t channel = channelOf(std::uint32_t(element));
        // The start value differs from the expected one in most rows, so a write that does nothing
        // is seen there; in the refused rows it is equal, so an unwanted write is seen.
        put(std::uint32_t(element), channel, std::uint32_t(index), before);
        QCOMPARE(int(m_disp->SetSubParam(kUnit, pos, value, kAll)), answer);
        QCOMPARE(get(std::uint32_t(element), channel, std::uint32_t(index)), stored);
        // The write went to the unit's own parameter only.
        if (channel != 0)
            QCOMPARE(get(std::uint32_t(element), 0, std::uint32_t(index)),
                     m_elements[element]->GetIndParamDefault(std::uint32_t(index)));
    }

    // The ROOM ER time: the high half keeps the trigger bit, the low half the low 14 bits.
    void roomErTime_data()
    {
        QTest::addColumn<int>("trigger");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("low");
        // 70000 is 4 * 16384 + 4464, so 4 goes to the high word and 4464 to the low one.
        QTest::newRow("70000, trigger off") << 0 << 70000 << 4 << 4464;
        QTest::newRow("70000, trigger on") << 0x2000 << 70000 << (0x2000 | 4) << 4464;
        // 0x7FFFFFF has 27 bits set, 13 for the high word and 14 for the low. A larger value would
        // run into the trigger bit.
        QTest::newRow("the largest time") << 0 << 0x7FFFFFF << 0x1FFF << 0x3FFF;
        // A negative time is limited to 0 in both halves, and the trigger bit still stays on.
        QTest::newRow("negative is the start") << 0x2000 << -70000 << 0x2000 << 0;
    }
    void roomErTime()
    {
        QFETCH(int, trigger);
        QFETCH(int, value);
        QFETCH(int, high);
        QFETCH(int, low);
        setType(62);
        // Fills the old time bits with a pattern, so the test fails if the new high half is merged
        // into the old one instead of replacing it.
        put(kEffect, kUnit, kParam1 + 27, trigger | 0x1555);
        QCOMPARE(int(m_disp->SetSubParam(kUnit, 103, value, kAll)), 1);
        QCOMPARE(get(kEffect, kUnit, kParam1 + 27), high);
        QCOMPARE(get(kEffect, kUnit, kParam1 + 28), low);
    }

    // The AUTO DOPPLER times: the pass time keeps the trigger bit of its high half.
    void autoDopplerTime_data()
    {
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("trigger");
        QTest::addColumn<int>("value");
        QTest::newRow("pass time, trigger on") << 104 << 0x2000 << 70000;
        QTest::newRow("pass time, trigger off") << 104 << 0 << 1234567;
    }
    void autoDopplerTime()
    {
        QFETCH(int, pos);
        QFETCH(int, trigger);
        QFETCH(int, value);
        setType(63);
        // Each time takes two words, starting at word 16 for position 104. The step agrees with
        // the end time at 106, which surroundReading() finds at word 20, index 36.
        const std::uint32_t high = kParam1 + 16 + std::uint32_t(2 * (pos - 104));
        put(kEffect, kUnit, high, trigger | 0x0123);
        QCOMPARE(int(m_disp->SetSubParam(kUnit, pos, value, kAll)), 1);
        // For 1234567 the high half is 75 and the low half 5767, as 75 * 16384 + 5767 gives the
        // value back.
        QCOMPARE(get(kEffect, kUnit, high), trigger | ((value >> 14) & 0x1FFF));
        QCOMPARE(get(kEffect, kUnit, high + 1), value & 0x3FFF);
        FX_PRMINFO info{};
        QCOMPARE(int(m_disp->GetSubParam(kUnit, pos, &info, kAskValue)), 1);
        // Reading back must return the plain time even with the trigger on, so the reader has to
        // mask bit 13 before joining the halves.
        QCOMPARE(int(info.value), value);
    }

    // The REVERB 5.1 pan items show their knob words: value and range of the knob, the word's
    // address, the kind of pad they belong to.
    void reverbPan_data()
    {
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        // The six positions form three pairs of L/R and F/R. Both items of a pair share a kind and
        // a name, so these two fields alone do not tell them apart; the word does.
        QTest::newRow("source L/R") << 73 << 9 << 4 << "POS";
        QTest::newRow("source F/R") << 74 << 10 << 4 << "POS";
        QTest::newRow("early reflections L/R") << 75 << 12 << 5 << "ER";
        QTest::newRow("early reflections F/R") << 76 << 13 << 5 << "ER";
        QTest::newRow("reverb L/R") << 77 << 16 << 6 << "REV";
        QTest::newRow("reverb F/R") << 78 << 17 << 6 << "REV";
    }
    void reverbPan()
    {
        QFETCH(int, pos);
        QFETCH(int, word);
        QFETCH(int, kind);
        QFETCH(QString, name);
        putRawType(kUnit, 43);
        put(kEffect, kUnit, kParam1 + std::uint32_t(word), 40);
        FX_PRMINFO info{};
        // Only the lowest bit of the answer is tested, so further bits beside the success bit
        // would not fail the test.
        QVERIFY(m_disp->GetSubParam(kUnit, pos, &info, kAll) & 1);
        QCOMPARE(int(info.value), 40);
        QCOMPARE(int(info.max), 126);
        QCOMPARE(int(info.param), 16 + word);
        QCOMPARE(int(info.element), int(kEffect));
        QCOMPARE(int(info.channel), kUnit);
        QCOMPARE(int(info.controlKind), kind);
        QCOMPARE(QString::fromLatin1(info.name), name);
        // The text is the one its knob shows.
        const int knob = fxAdrOfsToPosTbl[43][word];
        QVERIFY(knob < 32);
        FX_PRMINFO shown{};
        QVERIFY(m_disp->GetParam(kUnit, knob, &shown, kAskText) & 1);
        // Without this, two empty texts would compare as equal and the test would prove nothing.
        QVERIFY(shown.text[0] != 0);
        QCOMPARE(QString::fromLatin1(info.text), QString::fromLatin1(shown.text));
    }

    // The relative and switch writes of the display reach the items through their writers.
    void relativeAndSwitchWrites()
    {
        setType(49);
        put(kEffect, kUnit, kEffectMix, 100);
        // The value is a step and not a target: 100 with -30 gives 70.
        QCOMPARE(int(m_disp->SetParam2(kUnit, 64, -30, kAll)), 1);
        QCOMPARE(get(kEffect, kUnit, kEffectMix), 70);
        QCOMPARE(int(m_disp->SetParam3(kUnit, 81, 1, kAll)), 1);
        QCOMPARE(get(kEffect, kUnit, kParam1 + 29), 1);
        // Repeating the write keeps the solo on, which shows that the value is set and not
        // toggled.
        QCOMPARE(int(m_disp->SetParam3(kUnit, 81, 1, kAll)), 1);
        QCOMPARE(get(kEffect, kUnit, kParam1 + 29), 1);
        // The tempo of a type without one is hidden.
        const std::int32_t bpm = get(kEffect, kUnit, kEffectBPM);
        // The relative write meets the same refusal as a direct one when the type lacks the item,
        // and the stored tempo must not move.
        QCOMPARE(int(m_disp->SetParam2(kUnit, 66, 5, kAll)), 4);
        QCOMPARE(get(kEffect, kUnit, kEffectBPM), bpm);
    }

    // The readers on their own refuse items outside their own range, whatever the type.
    void readersOutsideTheirRange()
    {
        FX_PRMINFO info{};
        // This reader counts its items from 0 and does not take a display position; 3 and -1 are
        // the first numbers outside its three items. The solo reader below counts the same way,
        // while the others take positions.
        QCOMPARE(int(m_disp->GetFreezeData(kUnit, 41, 3, &info, kAll)), 4);
        QCOMPARE(int(m_disp->GetFreezeData(kUnit, 41, -1, &info, kAll)), 4);
        QCOMPARE(int(m_disp->GetDynSoloData(kUnit, 49, 3, &info, kAll)), 4);
        // The type fits in each of these calls, and the position is just outside the range of the
        // reader, for example 79 after the pan items 73 to 78.
        QCOMPARE(int(m_disp->GetRevPanData(kUnit, 43, 79, &info, kAll)), 4);
        QCOMPARE(int(m_disp->GetSwtEQAlgoTypeData(kUnit, 56, 86, &info, kAll)), 4);
        QCOMPARE(int(m_disp->GetAutoStatusData(kUnit, 62, 97, &info, kAll)), 4);
        QCOMPARE(int(m_disp->GetAutoTimeData(kUnit, 63, 107, &info, kAll)), 4);
        QCOMPARE(int(m_disp->GetErxHiddenParamData(kUnit, 62, 117, &info, kAll)), 4);
        QCOMPARE(int(m_disp->GetAdopHiddenParamData(kUnit, 63, 131, &info, kAll)), 4);
        QCOMPARE(int(m_disp->GetFrotHiddenParamData(kUnit, 64, 130, &info, kAll)), 4);
        // Here the position is right and the structure to fill is missing; the reader has to
        // answer 4 rather than write through the null pointer.
        QCOMPARE(int(m_disp->GetMixBalData(kUnit, 0, 64, nullptr, kAll)), 4);
    }

    // The writers on their own refuse positions and types that are not theirs.
    void writersOutsideTheirList()
    {
        // The writers get no type as an argument, unlike the readers above, so the type stored on
        // the unit decides and has to be set first.
        setType(56);
        // The one answer of 8 in these tests: a type that has the algorithm, but a position that
        // is not one of its two. With a type lacking the algorithm the same writer answers 4
        // below, even for position 87.
        QCOMPARE(int(m_disp->SetSwtEQAlgoTypeData(kUnit, 86, 1, kAll)), 8);
        QCOMPARE(int(m_disp->SetDynSoloData(kUnit, 81, 1, kAll)), 4);
        QCOMPARE(int(m_disp->SetAutoStatusData(kUnit, 94, 1, kAll)), 4);
        QCOMPARE(int(m_disp->SetErxHiddenParamData(kUnit, 112, 1, kAll)), 4);
        setType(62);
        QCOMPARE(int(m_disp->SetSwtEQAlgoTypeData(kUnit, 87, 1, kAll)), 4);
        QCOMPARE(int(m_disp->SetJoyStickCtrlData(kUnit, 72, 1, kAll)), 4);
        QCOMPARE(int(m_disp->SetAutoStatusData(kUnit, 97, 1, kAll)), 4);
        // Position 117 belongs to the hidden words of type 63. With type 62 stored, the ROOM ER
        // writer refuses the position and the AUTO DOPPLER writer in the next line refuses the
        // type.
        QCOMPARE(int(m_disp->SetErxHiddenParamData(kUnit, 117, 1, kAll)), 4);
        QCOMPARE(int(m_disp->SetAdopHiddenParamData(kUnit, 117, 1, kAll)), 4);
    }

    // Dirty marks of the stored items: set, read and reset on the item's own parameter.
    void dirty_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("settable");
        QTest::newRow("mix") << 0 << 64 << int(kEffect) << int(kEffectMix) << true;
        QTest::newRow("bypass") << 0 << 65 << int(kEffect) << int(kEffectBypass) << true;
        QTest::newRow("tempo") << 7 << 66 << int(kEffect) << int(kEffectBPM) << true;
        QTest::newRow("MIDI clock") << 7 << 67 << int(kBackupEffect) << 0 << true;
        // The freeze items are read-only, and this includes marking them: the display refuses to
        // set the mark, but still reports and resets one that was set elsewhere.
        QTest::newRow("freeze play") << 41 << 69 << int(kBackupEffect) << 2 << false;
        QTest::newRow("freeze progress") << 41 << 71 << int(kBackupEffect) << 4 << false;
        QTest::newRow("joystick link") << 43 << 72 << int(kBackupKeySelect) << 10 << true;
        QTest::newRow("surround joystick link") << 64 << 93 << int(kBackupKeySelect) << 10 << true;
        QTest::newRow("solo low") << 49 << 81 << int(kEffect) << int(kParam1 + 29) << true;
        QTest::newRow("solo high") << 51 << 83 << int(kEffect) << int(kParam1 + 31) << true;
        QTest::newRow("meter select") << 50 << 85 << int(kBackupEffect) << 6 << true;
        QTest::newRow("EQ drive") << 56 << 88 << int(kEffect) << int(kParam1 + 26) << true;
        // The three transport keys share one status word and so one dirty mark. The word is 16 for
        // type 62 and 8 for type 64, so these two rows check that the type is respected.
        QTest::newRow("automation status of ROOM ER")
            << 62 << 95 << int(kEffect) << int(kParam1 + 16) << true;
        QTest::newRow("automation status of FLD ROTATION")
            << 64 << 96 << int(kEffect) << int(kParam1 + 8) << true;
        QTest::newRow("trigger of AUTO DOPPLER")
            << 63 << 97 << int(kEffect) << int(kParam1 + 16) << true;
        QTest::newRow("playback mode of ROOM ER")
            << 62 << 98 << int(kEffect) << int(kParam1 + 19) << true;
        QTest::newRow("automute") << 63 << 102 << int(kEffect) << int(kParam1 + 9) << true;
        QTest::newRow("rotation mode") << 64 << 108 << int(kEffect) << int(kParam1 + 29) << true;
        QTest::newRow("ROOM ER hidden word")
            << 62 << 112 << int(kEffect) << int(kParam1 + 27) << true;
        QTest::newRow("AUTO DOPPLER first hidden word")
            << 63 << 117 << int(kEffect) << int(kParam1 + 16) << true;
        QTest::newRow("AUTO DOPPLER hidden word 127")
            << 63 << 127 << int(kEffect) << int(kParam1 + 26) << true;
        QTest::newRow("AUTO DOPPLER last hidden word")
            << 63 << 130 << int(kEffect) << int(kParam1 + 29) << true;
        QTest::newRow("FLD ROTATION hidden word")
            << 64 << 131 << int(kEffect) << int(kParam1 + 29) << true;
    }
    void dirty()
    {
        QFETCH(int, type);
        QFETCH(int, pos);
        QFETCH(int, element);
        QFETCH(int, index);
        QFETCH(bool, settable);
        setType(type);
        // Needed after setType(), which writes to the element and may mark it; init() cleared the
        // marks before that write.
        clearDirty();
        const std::uint32_t channel = channelOf(std::uint32_t(element));
        CElement* target = m_elements[element];
        QCOMPARE(int(m_disp->GetSubParamDirty(kUnit, pos, kAll, 0)), 0);
        if (settable) {
            QCOMPARE(int(m_disp->SetSubParamDirty(kUnit, pos, kAll)), 1);
            QVERIFY(target->GetIndParamDirty(channel, std::uint32_t(index), kAll, 0) != 0);
        } else {
            QCOMPARE(int(m_disp->SetSubParamDirty(kUnit, pos, kAll)), 4);
            QCOMPARE(target->GetIndParamDirty(channel, std::uint32_t(index), kAll, 0), 0);
            // Sets the mark directly in the element, so the reading and resetting below can be
            // tested for an item that the display will not mark.
            target->SetIndParamDirty(channel, std::uint32_t(index), kAll);
        }
        QCOMPARE(int(m_disp->GetSubParamDirty(kUnit, pos, kAll, 0)), 1);
        QCOMPARE(int(m_disp->ResetSubParamDirty(kUnit, pos, kAll)), 1);
        // Asked from the element itself, so a display that only forgot the mark on its own side
        // would fail here.
        QCOMPARE(target->GetIndParamDirty(channel, std::uint32_t(index), kAll, 0), 0);
        QCOMPARE(int(m_disp->GetSubParamDirty(kUnit, pos, kAll, 0)), 0);
    }

    // Items without a stored value have no dirty mark; hidden ones answer 4.
    void dirtyWithoutAddress_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("pos");
        QTest::newRow("tap tempo") << 7 << 68;
        QTest::newRow("reverb pan") << 43 << 74;
        // The pan trigger has a stored parameter, which reading() and writing() use, yet the
        // display offers no dirty mark for it.
        QTest::newRow("pan trigger") << 45 << 79;
        QTest::newRow("GR meter") << 49 << 84;
        QTest::newRow("time code") << 62 << 92;
        // A time is spread over two words, and its position has no mark of its own. The hidden
        // word positions 112 and 113 cover these two words.
        QTest::newRow("ROOM ER time") << 62 << 103;
        QTest::newRow("map") << 64 << 111;
        QTest::newRow("hidden tempo") << 0 << 66;
        QTest::newRow("hidden hidden word") << 64 << 112;
    }
    void dirtyWithoutAddress()
    {
        QFETCH(int, type);
        QFETCH(int, pos);
        setType(type);
        // The answer 4 must not be taken for dirty: a caller has to compare with 1, not test for
        // anything other than 0.
        QCOMPARE(int(m_disp->GetSubParamDirty(kUnit, pos, kAll, 0)), 4);
        QCOMPARE(int(m_disp->SetSubParamDirty(kUnit, pos, kAll)), 4);
        QCOMPARE(int(m_disp->ResetSubParamDirty(kUnit, pos, kAll)), 4);
    }

    // The EQ curve is dirty when any of its 24 curve words is, and only for the Ferrule.
    void eqCurveDirty_data()
    {
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("dirty");
        // The curve is words 0 to 23. The rows take both ends and then word 24, the first one
        // outside, to catch a limit that is off by one.
        QTest::newRow("first curve word") << 0 << 1;
        QTest::newRow("last curve word") << 23 << 1;
        QTest::newRow("input, not the curve") << 24 << 0;
        QTest::newRow("algorithm, not the curve") << 26 << 0;
    }
    void eqCurveDirty()
    {
        QFETCH(int, word);
        QFETCH(int, dirty);
        // One plane of the parameters' own (plane 0 is the group's, shared by its words).
        constexpr std::uint32_t kDisplay = 0x8;
        setType(56);
        // The marks left by storing the type have to go first, or they could make the rows that
        // expect 0 fail.
        clearDirty();
        m_elements[kEffect]->SetIndParamDirty(kUnit, kParam1 + std::uint32_t(word), kDisplay);
        QCOMPARE(int(m_disp->GetSubParamDirty(kUnit, 89, kDisplay, 0)), dirty);
        // The same question without the dispatcher, to show that both ways give the same answer.
        QCOMPARE(int(m_disp->GetSwtEQParamDirty(kUnit, 89, kDisplay, 0)), dirty);
        // The curve item only sums up the marks of its words, so it can be asked but neither set
        // nor reset; that has to be done on the words.
        QCOMPARE(int(m_disp->SetSubParamDirty(kUnit, 89, kAll)), 4);
        QCOMPARE(int(m_disp->ResetSubParamDirty(kUnit, 89, kAll)), 4);
        // Called directly, this function answers 2 both for a position other than 89 and, below,
        // for a type other than 56.
        QCOMPARE(int(m_disp->GetSwtEQParamDirty(kUnit, 88, kAll, 0)), 2);
        setType(57);
        QCOMPARE(int(m_disp->GetSwtEQParamDirty(kUnit, 89, kAll, 0)), 2);
    }

    // The automation dirty operations on their own: 2 for a type without the word, 4 for a
    // position that is not theirs.
    void automationDirtyOutsideTheirList()
    {
        setType(64);
        // Type 64 has the status word but neither a trigger nor a playback mode, so these two
        // calls give 2 although their positions are right.
        QCOMPARE(int(m_disp->GetAutoTrigDataParamDirty(kUnit, 97, kAll, 0)), 2);
        QCOMPARE(int(m_disp->SetAutoPBModeDataParamDirty(kUnit, 98, kAll)), 2);
        QCOMPARE(int(m_disp->SetAutoStatusDataParamDirty(kUnit, 94, kAll)), 1);
        // The type has a status word this time, but 97 is the trigger and not one of the keys 94
        // to 96, which gives 4 instead of 2.
        QCOMPARE(int(m_disp->ResetAutoStatusDataParamDirty(kUnit, 97, kAll)), 4);
        setType(0);
        QCOMPARE(int(m_disp->GetAutoStatusDataParamDirty(kUnit, 94, kAll, 0)), 2);
    }
};

// Makes a main() without an application object, so the tests cannot rely on an event loop. The
// include below it is needed because the Q_OBJECT class is declared in a source file, and its meta
// code must be compiled together with it.
QTEST_APPLESS_MAIN(tst_EffectDispSpecial)
#include "tst_effectdispspecial.moc"
