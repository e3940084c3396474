/*
 * Runs the effect library on a whole console, built anew for each test row, and checks what
 * storing, recalling and handing in a program do to the units, the entries and the library's
 * numbers. Tests set a unit's parameters directly, call the library, then read the unit, its title
 * and its numbers back. Entry 0 is the undo entry, 1 to 56 are presets and 57 to 128 belong to the
 * user. Units count from 0 in the code and from 1 in the row names. A type that does not fit the
 * unit gives -12 or -13 and must leave the target as it was.
 */
#include "ElementNumbers.h"
#include "LibraryConsole.h"
#include "memory/CEffectLibrary.h"
#include "model/MemStatus.h"

#include <QtTest>

#include <memory>

namespace {

constexpr std::uint32_t kEffectLibrary = 6;

// kBackupMemoryEfLibrary, one channel per unit
constexpr std::uint32_t kNumberNow = 0;
// The entry a unit was last stored to or recalled from. kNumberNow is checked only for staying the
// same when a call is refused.
constexpr std::uint32_t kNumberLast = 1;

// The value lists in the rows follow this order, so the last of the six is the mix, 55 in the
// chorus row.
const QStringList kProgramParams = {"kEffectParam1",  "kEffectParam2",  "kEffectParam7",
                                    "kEffectParam16", "kEffectParam32", "kEffectMix"};

} // namespace

class TestEffectLibrary : public QObject
{
    Q_OBJECT

private:
    // QtTest calls init and cleanup around each data row, so a row starts from the power-on state
    // and leaves nothing to the next. The pointer is null outside a test.
    std::unique_ptr<LibraryConsole> m_console;

    CLibraryBase* Library() const { return m_console->Library(kEffectLibrary); }
    std::int32_t Type(int unit) const
    {
        return m_console->Get("kEffect", "kEffectType", std::uint32_t(unit));
    }
    std::int32_t Number(int unit, std::uint32_t which) const
    {
        return m_console->Elements()[kBackupMemoryEfLibrary]->GetIndParam(std::uint32_t(unit),
                                                                          which);
    }
    QString CurrentTitle(int unit) const
    {
        return m_console->CurrentTitle(kEffectLibrary, 0, std::uint16_t(unit));
    }
    // The rows take classes 0 and 1 as single rate, 2 and 3 as double rate.
    void SetRate(int rateClass) const
    {
        m_console->Put("kBackupCurrentFs", "kCurrentFs", 0, rateClass);
    }
    // The enable is kept per effect type, so the type is the channel: SetAddOn(52, 1) admits type
    // 52.
    void SetAddOn(int type, int on) const
    {
        m_console->Put("kEffectAddOnEnable", "kAddOnEnable", std::uint32_t(type), on);
    }
    // A program on a unit: its type, title and the parameters of kProgramParams.
    void PutProgram(int unit, int type, const QString& title, const QList<int>& values) const
    {
        // The type goes first, so the row's values are written last and stand even if a change of
        // type touches the parameters. These writes bypass the library and its type check.
        m_console->Put("kEffect", "kEffectType", std::uint32_t(unit), type);
        m_console->Put("kEffect", kProgramParams, std::uint32_t(unit), values);
        // The title is written one character at a time at sixteen indices, so a short one is
        // filled up first; the loop would otherwise read past its end.
        const QString padded = LibraryConsole::Padded(title);
        for (int i = 0; i < 16; ++i)
            m_console->Put("kEffect", "kEffectTitle1", std::uint32_t(unit), padded[i].toLatin1(),
                           std::uint32_t(i));
    }
    QList<int> Program(int unit) const
    {
        return m_console->Get("kEffect", kProgramParams, std::uint32_t(unit));
    }

private slots:
    void init() { m_console = std::make_unique<LibraryConsole>(); }
    void cleanup() { m_console.reset(); }

    void libraryHasItsKindsSizes()
    {
        QVERIFY(Library() != nullptr);
        // The count includes the undo entry 0, so 128 is the last valid number and 129 is out of
        // range.
        QCOMPARE(Library()->GetNumLibrary(), 129u);
        QCOMPARE(Library()->GetNumPresets(), 56u);
        void* address = nullptr;
        std::uint32_t size = 0;
        QCOMPARE(Library()->GetDataInfo(57, &address, &size), 0);
        QCOMPARE(size, 88u);
        // Four characters for the highest number, "128.", and the closing zero.
        char number[5] = {};
        QCOMPARE(Library()->GetNumberString(128, number), 0);
        QCOMPARE(QString::fromLatin1(number), QString("128."));
        QCOMPARE(Library()->GetNumberString(129, number), kMemStatusOutOfRange);
    }

    // After the power-on reset unit k holds preset k + 1, at full mix, and knows it.
    void powerOnPutsTheFirstPresetsIntoTheUnits_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("title");
        QTest::newRow("unit 1") << 0 << "Reverb Hall";
        QTest::newRow("unit 2") << 1 << "Reverb Room";
        QTest::newRow("unit 3") << 2 << "Reverb Stage";
        QTest::newRow("unit 4") << 3 << "Reverb Plate";
    }
    void powerOnPutsTheFirstPresetsIntoTheUnits()
    {
        QFETCH(int, unit);
        QFETCH(QString, title);
        // The first four presets carry types 0 to 3, so a unit's type equals its index while its
        // entry is one higher: unit 3 has index 2, type 2 and entry 3. Later tests use this to
        // tell an untouched unit.
        QCOMPARE(Type(unit), unit);
        QCOMPARE(m_console->Get("kEffect", "kEffectMix", std::uint32_t(unit)), 100);
        QCOMPARE(CurrentTitle(unit), LibraryConsole::Padded(title));
        QCOMPARE(Number(unit, kNumberLast), unit + 1);
        // The recalls at power-on leave no undo behind, and the units have their DSPs.
        QVERIFY(!Library()->HasValidData(0));
        QCOMPARE(m_console->Get("kEffect", "kEffectUtility", std::uint32_t(unit)), 1);
    }

    // The built-in programs: their titles and types, read-only.
    void presetsAfterPowerOn_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("type");
        // In these rows the type is one below the entry up to entry 43; after that they part, with
        // type 49 in entry 44 and type 52 in entry 45.
        QTest::newRow("1") << 1 << "Reverb Hall" << 0;
        QTest::newRow("19") << 19 << "HQ.Pitch" << 18;
        QTest::newRow("42") << 42 << "Freeze" << 41;
        QTest::newRow("43") << 43 << "Stereo Reverb" << 42;
        QTest::newRow("44") << 44 << "M.Band Dyna." << 49;
        QTest::newRow("45") << 45 << "Osprey" << 52;
        QTest::newRow("53") << 53 << "Halo Plate" << 60;
        QTest::newRow("54") << 54 << "Tamber" << 65;
        QTest::newRow("56") << 56 << "Dual Phaser" << 67;
    }
    void presetsAfterPowerOn()
    {
        QFETCH(int, entry);
        QFETCH(QString, title);
        QFETCH(int, type);
        const auto at = std::uint16_t(entry);
        QVERIFY(Library()->HasValidData(at));
        QVERIFY(Library()->IsReadOnly(at));
        QCOMPARE(m_console->Title(kEffectLibrary, at), LibraryConsole::Padded(title));
        // ExtractIndParam wants a parameter's index within its element, so both are looked up by
        // name. The value is then read from the entry itself, with no recall.
        const std::uint32_t typeIndex = m_console->Param("kEffect", "kEffectType").Index();
        const std::uint32_t mixIndex = m_console->Param("kEffect", "kEffectMix").Index();
        std::int32_t value = -1;
        QCOMPARE(Library()->ExtractIndParam(at, kEffect, typeIndex, &value), 0);
        QCOMPARE(value, type);
        QCOMPARE(Library()->ExtractIndParam(at, kEffect, mixIndex, &value), 0);
        QCOMPARE(value, 100);
        // Unit 1 still has type 0 from power-on, which fits it, so the refusal comes from the
        // entry being a preset.
        QCOMPARE(Library()->Store(0, 0, at, LibraryConsole::kAll), kMemStatusReadOnly);
        // The first user entry is empty and writable.
        QVERIFY(!Library()->HasValidData(57));
        QVERIFY(!Library()->IsReadOnly(57));
    }

    // A unit's program goes into an entry with its title and comes back onto the same unit or
    // another one.
    void storesAndRecallsAUnitsProgram_data()
    {
        QTest::addColumn<int>("storeUnit");
        QTest::addColumn<int>("recallUnit");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QList<int>>("values");
        // Entries 57 and 128 are the first and last user entries. HQ pitch, type 18, stays on
        // units 1 and 2 because the tests below refuse it on units 3 and 4.
        QTest::newRow("chorus, unit 1")
            << 0 << 0 << 57 << 12 << "Wide Chorus" << QList<int>{12, 340, 7, 1, 96, 55};
        QTest::newRow("echo, unit 2 to unit 4")
            << 1 << 3 << 100 << 11 << "Slap Echo" << QList<int>{250, 250, 40, 3, 0, 80};
        QTest::newRow("HQ pitch, unit 2 to unit 1")
            << 1 << 0 << 128 << 18 << "Octave Down" << QList<int>{-12, 0, 10, 0, 1, 100};
    }
    void storesAndRecallsAUnitsProgram()
    {
        QFETCH(int, storeUnit);
        QFETCH(int, recallUnit);
        QFETCH(int, entry);
        QFETCH(int, type);
        QFETCH(QString, title);
        QFETCH(QList<int>, values);
        const auto at = std::uint16_t(entry);
        PutProgram(storeUnit, type, title, values);
        // Makes sure the element kept the values as given, so a mismatch after the recall points
        // to the library.
        QCOMPARE(Program(storeUnit), values);

        QCOMPARE(Library()->Store(0, std::uint16_t(storeUnit), at, LibraryConsole::kAll), 0);
        QCOMPARE(m_console->Title(kEffectLibrary, at), LibraryConsole::Padded(title));
        QCOMPARE(Number(storeUnit, kNumberLast), entry);

        QCOMPARE(Library()->Recall(0, std::uint16_t(recallUnit), at, LibraryConsole::kAll), 0);
        QCOMPARE(Type(recallUnit), type);
        QCOMPARE(Program(recallUnit), values);
        QCOMPARE(CurrentTitle(recallUnit), LibraryConsole::Padded(title));
        QCOMPARE(Number(recallUnit, kNumberLast), entry);
        // Recalling the undo entry brings back what the unit held before.
        QCOMPARE(Library()->Recall(0, std::uint16_t(recallUnit), 0, LibraryConsole::kAll), 0);
        // The recall above filled the undo entry. On the unit that stored, the earlier state was
        // the same program; on another unit it was the power-on preset, so unit 4 goes from type
        // 11 back to type 3.
        QCOMPARE(Type(recallUnit), recallUnit == storeUnit ? type : recallUnit);
    }

    // The effect fix-ups follow a recall from the library: a freeze program's sample positions
    // are cut to the sample memory of the rate, the middle one moved between the other two.
    void recallBringsTheProgramInLineWithTheRate_data()
    {
        QTest::addColumn<int>("rateClass");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QList<int>>("stored"); // S1, S2, S3
        QTest::addColumn<QList<int>>("recalled");
        // Freeze, type 41, runs only on units 1 and 2, so the rows stay there. At single rate the
        // limit is 131000. In the second row S1 is cut to 131000 and S2, 50, lies below both
        // others, so it rises to the lower of them, 1000. In the third S2 lies above both and
        // drops to 100000.
        QTest::newRow("single rate, all past the memory")
            << 0 << 0 << QList<int>{200000, 180000, 190000} << QList<int>{131000, 131000, 131000};
        QTest::newRow("single rate, middle below both")
            << 1 << 1 << QList<int>{200000, 50, 1000} << QList<int>{131000, 1000, 1000};
        QTest::newRow("double rate, middle above both")
            << 2 << 1 << QList<int>{5000, 300000, 100000} << QList<int>{5000, 100000, 100000};
        QTest::newRow("double rate, in line already")
            << 3 << 0 << QList<int>{1000, 2000, 250000} << QList<int>{1000, 2000, 250000};
    }
    void recallBringsTheProgramInLineWithTheRate()
    {
        QFETCH(int, rateClass);
        QFETCH(int, unit);
        QFETCH(QList<int>, stored);
        QFETCH(QList<int>, recalled);
        // Sample positions: two 14-bit parameters each, high part first.
        const QStringList highParts = {"kEffectParam6", "kEffectParam10", "kEffectParam8"};
        const auto channel = std::uint32_t(unit);
        m_console->Put("kEffect", "kEffectType", channel, 41);
        // The list follows S1, S2, S3 and not the parameter numbers: S2 starts at kEffectParam10
        // and S3 at kEffectParam8.
        for (int i = 0; i < 3; ++i) {
            // 200000 splits into 12 (12 x 16384 = 196608) and a rest of 3392, which goes into the
            // parameter behind the high one.
            m_console->Put("kEffect", highParts[i], channel, stored[i] >> 14);
            m_console->Put("kEffect", highParts[i], channel, stored[i] & 0x3FFF, 1);
        }
        QCOMPARE(Library()->Store(0, std::uint16_t(unit), 80, LibraryConsole::kAll), 0);
        // Set only after the store, so the recall has to fit the program to this rate and cannot
        // lean on the one it was stored at.
        SetRate(rateClass);

        QCOMPARE(Library()->Recall(0, std::uint16_t(unit), 80, LibraryConsole::kAll), 0);
        for (int i = 0; i < 3; ++i) {
            const CDefaultParam high = m_console->Param("kEffect", highParts[i]);
            // The shift binds tighter than the bitwise or, so the halves join again: 7 << 14 |
            // 16312 is 131000.
            const std::int32_t position = high.Element()->GetIndParam(channel, high.Index()) << 14 |
                                          high.Element()->GetIndParam(channel, high.Index() + 1);
            QCOMPARE(position, recalled[i]);
        }
    }

    // A program whose type the unit cannot take: -12 and -13 refuse the recall and leave the
    // unit and the library's numbers alone; -14 (no DSP at the rate) takes it, the unit stays
    // off.
    void recallChecksTheTypeForTheUnit_data()
    {
        QTest::addColumn<int>("rateClass");
        QTest::addColumn<int>("addOn");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("utility");
        // The last two columns are what the unit shows afterwards. A refusal keeps the power-on
        // type, as with type 2 on unit 3. At double rate unit 3 takes entry 5 with result 0 but
        // ends switched off, while unit 1 stays on. In the last row the type is refused for the
        // unit, so the missing DSP does not matter and the unit stays on.
        QTest::newRow("HQ pitch on unit 2") << 0 << 0 << 1 << 19 << 0 << 18 << 1;
        QTest::newRow("HQ pitch on unit 3") << 0 << 0 << 2 << 19 << -12 << 2 << 1;
        QTest::newRow("freeze on unit 4") << 0 << 0 << 3 << 42 << -12 << 3 << 1;
        QTest::newRow("freeze on unit 1") << 0 << 0 << 0 << 42 << 0 << 41 << 1;
        QTest::newRow("add-on not enabled") << 0 << 0 << 0 << 45 << -13 << 0 << 1;
        QTest::newRow("add-on enabled") << 0 << 1 << 0 << 45 << 0 << 52 << 1;
        QTest::newRow("double rate, unit 3") << 2 << 0 << 2 << 5 << 0 << 4 << 0;
        QTest::newRow("double rate, unit 4") << 3 << 0 << 3 << 12 << 0 << 11 << 0;
        QTest::newRow("double rate, unit 1") << 2 << 0 << 0 << 5 << 0 << 4 << 1;
        QTest::newRow("double rate, HQ pitch on unit 3") << 2 << 0 << 2 << 19 << -12 << 2 << 1;
    }
    void recallChecksTheTypeForTheUnit()
    {
        QFETCH(int, rateClass);
        QFETCH(int, addOn);
        QFETCH(int, unit);
        QFETCH(int, entry);
        QFETCH(int, result);
        QFETCH(int, type);
        QFETCH(int, utility);
        // Rate and add-on are set before the unit is switched on, so a side effect of either
        // cannot leave it off when the recall begins.
        SetRate(rateClass);
        SetAddOn(52, addOn);
        // The unit is on before the recall; only a recall that is taken may switch it off.
        m_console->Put("kEffect", "kEffectUtility", std::uint32_t(unit), 1);
        const QString titleBefore = CurrentTitle(unit);
        const std::int32_t nowBefore = Number(unit, kNumberNow);
        const std::int32_t lastBefore = Number(unit, kNumberLast);

        QCOMPARE(
            Library()->Recall(0, std::uint16_t(unit), std::uint16_t(entry), LibraryConsole::kAll),
            result);
        QCOMPARE(Type(unit), type);
        QCOMPARE(m_console->Get("kEffect", "kEffectUtility", std::uint32_t(unit)), utility);
        // The undo entry is empty after power-on. A recall that goes through must fill it, and a
        // refused one must leave it empty, or an undo would offer a state that was never replaced.
        if (result == 0) {
            QCOMPARE(Number(unit, kNumberLast), entry);
            QCOMPARE(CurrentTitle(unit), m_console->Title(kEffectLibrary, std::uint16_t(entry)));
            QVERIFY(Library()->HasValidData(0));
        } else {
            QCOMPARE(CurrentTitle(unit), titleBefore);
            QCOMPARE(Number(unit, kNumberNow), nowBefore);
            QCOMPARE(Number(unit, kNumberLast), lastBefore);
            QVERIFY(!Library()->HasValidData(0));
        }
    }

    // The same check on a unit's own type refuses a store: the entry stays as it was.
    void storeChecksTheUnitsType_data()
    {
        QTest::addColumn<int>("addOn");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("result");
        QTest::newRow("HQ pitch on unit 2") << 0 << 1 << 18 << 0;
        QTest::newRow("HQ pitch on unit 4") << 0 << 3 << 18 << -12;
        QTest::newRow("freeze on unit 3") << 0 << 2 << 41 << -12;
        // Type 45 gives the same -12 as a type on the wrong unit; -13 is kept for a type that
        // exists but is not enabled.
        QTest::newRow("type the console does not have") << 0 << 0 << 45 << -12;
        QTest::newRow("add-on not enabled") << 0 << 0 << 52 << -13;
        QTest::newRow("add-on enabled") << 1 << 0 << 52 << 0;
    }
    void storeChecksTheUnitsType()
    {
        QFETCH(int, addOn);
        QFETCH(int, unit);
        QFETCH(int, type);
        QFETCH(int, result);
        SetAddOn(52, addOn);
        // Written past the library, so a unit can hold a type it cannot run. The comparison after
        // it proves that the element took the type; otherwise the store would be judged on another
        // one.
        m_console->Put("kEffect", "kEffectType", std::uint32_t(unit), type);
        QCOMPARE(Type(unit), type);
        const std::int32_t nowBefore = Number(unit, kNumberNow);

        QCOMPARE(Library()->Store(0, std::uint16_t(unit), 70, LibraryConsole::kAll), result);
        // Entry 70 is a user entry and empty on a new console, so it holds data only if the store
        // went through.
        QCOMPARE(Library()->HasValidData(70), result == 0);
        if (result != 0)
            QCOMPARE(Number(unit, kNumberNow), nowBefore);
    }

    // A program handed in from outside is checked the same way before it reaches the unit.
    void deliveredProgramChecksTheType_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("type");
        QTest::newRow("HQ pitch onto unit 1") << 0 << 19 << 0 << 18;
        QTest::newRow("HQ pitch onto unit 3") << 2 << 19 << -12 << 2;
        QTest::newRow("add-on onto unit 1") << 0 << 47 << -13 << 0;
    }
    void deliveredProgramChecksTheType()
    {
        QFETCH(int, unit);
        QFETCH(int, entry);
        QFETCH(int, result);
        QFETCH(int, type);
        std::uint8_t record[CEffectLibrary::kRecordLength] = {};
        // A preset's record stands in for the program from outside: it is copied out of the
        // library and handed to the unit with no call to Recall.
        QCOMPARE(Library()->GetData(std::uint16_t(entry), record, sizeof record), 0);
        // Switches type 54 off for the row with entry 47, which expects -13. The HQ pitch rows
        // carry type 18 and depend on the unit alone.
        SetAddOn(54, 0);
        QCOMPARE(Library()->SetCurrentData(0, std::uint16_t(unit), LibraryConsole::kAll, record,
                                           sizeof record, 1),
                 result);
        QCOMPARE(Type(unit), type);
    }

    // Only the four units exist: every operation refuses a fifth before anything changes.
    void unitsPastTheFourthAreRefused()
    {
        // Units count from 0, so index 4 is the fifth. Store and Recall answer with
        // kMemStatusEffectNotAvailable, the calls that pass a record with kMemStatusOutOfRange.
        constexpr std::uint16_t kFifth = 4;
        QCOMPARE(Library()->Store(0, kFifth, 70, LibraryConsole::kAll),
                 kMemStatusEffectNotAvailable);
        QVERIFY(!Library()->HasValidData(70));
        QCOMPARE(Library()->Recall(0, kFifth, 1, LibraryConsole::kAll),
                 kMemStatusEffectNotAvailable);
        std::uint8_t record[CEffectLibrary::kRecordLength] = {};
        QCOMPARE(Library()->GetCurrentData(0, kFifth, record, sizeof record), kMemStatusOutOfRange);
        // Fills the buffer with a real preset, so the two refusals below come from the unit and
        // not from a blank record. They differ only in the last argument, and neither value may
        // get past the unit check.
        QCOMPARE(Library()->GetData(1, record, sizeof record), 0);
        QCOMPARE(
            Library()->SetCurrentData(0, kFifth, LibraryConsole::kAll, record, sizeof record, 0),
            kMemStatusOutOfRange);
        QCOMPARE(
            Library()->SetCurrentData(0, kFifth, LibraryConsole::kAll, record, sizeof record, 1),
            kMemStatusOutOfRange);
    }

    // A new title of an entry becomes the current title of every unit that last had the entry.
    void newTitleReachesTheUnitsOfTheEntry()
    {
        // Afterwards units 1 and 3 both have 60 as their last entry, one through the store and one
        // through the recall. Units 2 and 4 still have their power-on presets, so their titles
        // must not change.
        PutProgram(0, 12, "Chorus A", {1, 2, 3, 4, 5, 60});
        QCOMPARE(Library()->Store(0, 0, 60, LibraryConsole::kAll), 0);
        QCOMPARE(Library()->Recall(0, 2, 60, LibraryConsole::kAll), 0);
        const QString unit2Title = CurrentTitle(1);

        QCOMPARE(Library()->SetTitle(60, "Chorus B        ", LibraryConsole::kAll), 0);
        QCOMPARE(m_console->Title(kEffectLibrary, 60), QString("Chorus B        "));
        QCOMPARE(CurrentTitle(0), QString("Chorus B        "));
        QCOMPARE(CurrentTitle(2), QString("Chorus B        "));
        QCOMPARE(CurrentTitle(1), unit2Title);
        QCOMPARE(CurrentTitle(3), LibraryConsole::Padded("Reverb Plate"));
    }
};

QTEST_GUILESS_MAIN(TestEffectLibrary)
#include "tst_effectlibrary.moc"
