/*
 * Runs the effect fix-up functions against a real CMixerMemory and checks which parameters they
 * correct and which they leave alone. A typical test puts raw, often out-of-range values into the
 * effect element, clears the scene edit flag where it matters, calls one fix-up and reads the same
 * parameters back. The later tests reach the fix-ups indirectly, through the recall callbacks and
 * through a library recall. Put and the helpers built on it do the writing, so the starting values
 * are confirmed before a fix-up runs. All tests share m_memory and m_elements, which init rebuilds
 * for each data row.
 */
#include "ElementNumbers.h"
#include "memory/CEffectLibrary.h"
#include "memory/CMixerMemory.h"
#include "memory/FxFixups.h"
#include "model/CElement.h"

#include <QtTest>

#include <memory>

namespace {

// kEffect
constexpr std::uint32_t kEffectParam1 = 16;
constexpr std::uint32_t kEffectType = 49;
constexpr std::uint32_t kEffectBPM = 50;
constexpr std::uint32_t kEffectUtility = 53;
// kBackupEffect
constexpr std::uint32_t kEffectTempoBasePrm1 = 11;
constexpr std::uint32_t kEffectTempoBaseBPM = 43;
// kBackupMemoryScene
constexpr std::uint32_t kMemSceneEditFlag = 2;

// Thirteen low bits set. The two plane masks below are single bits inside it, so a write with kAll
// covers both, while the dirty checks can ask about one plane at a time.
constexpr std::uint32_t kAll = 0x1FFF;
constexpr std::uint32_t kDisplayPlane = 0x8;
constexpr std::uint32_t kConsoleSendPlane = 0x20;

// The tests use these type numbers plus or minus one as the type that a fix-up has to leave alone.
constexpr std::int32_t kFreeze = 41;
constexpr std::int32_t kEQ = 56;
constexpr std::int32_t kReelhaus = 57;

// Sample positions of the freeze effect: parameter pairs (high 14 bits first).
constexpr std::uint32_t kS1 = 21;
// The numbering does not follow the indexes: S3, the far end, sits at 23 and 24, and S2, the
// middle position, at 25 and 26. The data rows list their values as S1, S2, S3.
constexpr std::uint32_t kS3 = 23;
constexpr std::uint32_t kS2 = 25;

} // namespace

class TestFxFixups : public QObject
{
    Q_OBJECT

private:
    // Owns the elements that m_elements points to, so the raw pointer may be used only between
    // init and cleanup.
    std::unique_ptr<CMixerMemory> m_memory;
    CElement** m_elements = nullptr;

    CElement* Effect() const { return m_elements[kEffect]; }

    // Puts a value in place past the linked-parameter rules, which would refuse some types.
    void Put(std::uint32_t element, std::uint32_t channel, std::uint32_t index, std::int32_t value)
    {
        // Pair handling is off just for this one write and comes back on before the fix-up under
        // test runs. The read-back catches a value that the element refused or limited. A failing
        // QCOMPARE leaves only this helper, so the calling test runs on although it is already
        // marked as failed.
        m_memory->SetGroupPairEnable(0);
        m_elements[element]->SetIndParam(channel, index, value, kAll);
        m_memory->SetGroupPairEnable(1);
        QCOMPARE(m_elements[element]->GetIndParam(channel, index), value);
    }
    void PutEffect(int unit, std::uint32_t index, std::int32_t value)
    {
        Put(kEffect, std::uint32_t(unit), index, value);
    }
    // Splits a position over two neighbouring parameters. For 200000 the high part is 200000 >> 14
    // = 12 and the low part is 200000 - 12 * 16384 = 3392.
    void PutPosition(int unit, std::uint32_t high, std::int32_t value)
    {
        PutEffect(unit, high, value >> 14);
        PutEffect(unit, high + 1, value & 0x3FFF);
    }
    // Joins what PutPosition split. The shift binds tighter than the or, so 12 << 14 | 3392 gives
    // 196608 + 3392 = 200000. This needs a low word between 0 and 16383, since higher bits would
    // run into the high part.
    std::int32_t Position(int unit, std::uint32_t high) const
    {
        return Effect()->GetIndParam(std::uint32_t(unit), high) << 14 |
               Effect()->GetIndParam(std::uint32_t(unit), high + 1);
    }
    // The data rows treat classes 0 and 1 as single rate and 2 and 3 as double rate.
    void SetRate(std::int32_t rateClass) { Put(kBackupCurrentFs, 0, 0, rateClass); }
    // Call this after the last Put and right before the fix-up. What SceneEdited then reports
    // comes from the fix-up and not from the preparation.
    void ClearSceneEdited()
    {
        Put(kBackupMemoryScene, 0, kMemSceneEditFlag, 0);
        m_elements[kEffect]->ResetAllParamDirty(kAll);
    }
    std::int32_t SceneEdited() const
    {
        return m_elements[kBackupMemoryScene]->GetIndParam(0, kMemSceneEditFlag);
    }
    // The braces zero the fields that are not set here. The effect recall test selects its unit
    // through channel.
    CallbackParams Params(std::uint16_t channel) const
    {
        CallbackParams params{};
        params.elements = m_elements;
        params.mask = kAll;
        params.channel = channel;
        return params;
    }

private slots:
    void init()
    {
        // Qt Test calls init before each data row, so no parameter value carries over from one row
        // to the next. The element table is fetched last, once the memory is initialized and
        // reset.
        m_memory = std::make_unique<CMixerMemory>();
        m_memory->Initialize();
        m_memory->PowerOnReset();
        m_elements = m_memory->GetElements();
    }
    void cleanup() { m_memory.reset(); }

    void utilityFollowsTheDspOfEachUnit_data()
    {
        QTest::addColumn<int>("rateClass");
        QTest::addColumn<QList<int>>("utility");
        QTest::newRow("single rate") << 0 << QList<int>{1, 1, 1, 1};
        QTest::newRow("single rate, class 1") << 1 << QList<int>{1, 1, 1, 1};
        // The last two units have no DSP at a double rate.
        QTest::newRow("double rate") << 2 << QList<int>{1, 1, 0, 0};
        QTest::newRow("double rate, class 3") << 3 << QList<int>{1, 1, 0, 0};
    }
    void utilityFollowsTheDspOfEachUnit()
    {
        QFETCH(int, rateClass);
        QFETCH(QList<int>, utility);
        SetRate(rateClass);
        // Each unit starts with the opposite of what is expected. At a double rate the units start
        // as 0, 0, 1, 1 and must end as 1, 1, 0, 0, so a fix-up that skipped a unit would be
        // noticed.
        for (int unit = 0; unit < 4; ++unit)
            PutEffect(unit, kEffectUtility, 1 - utility[unit]);
        ClearSceneEdited();

        fx_setAllocAndUtility(m_elements);

        for (int unit = 0; unit < 4; ++unit)
            QCOMPARE(Effect()->GetIndParam(unit, kEffectUtility), utility[unit]);
        // The fix-up is no edit of the scene, and it leaves the edit-flag mask as it found it.
        QCOMPARE(SceneEdited(), 0);
        QCOMPARE(m_elements[0]->GetEditFlagMask(), std::uint8_t(0));
    }

    void freezePositionsFitTheSampleMemory_data()
    {
        // The rows show two steps: S1 and S3 are cut to the rate's limit, then S2 is moved into
        // the span between them. With 200000, 140000, 150000 at a single rate, everything ends at
        // 131000.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("rateClass");
        QTest::addColumn<QList<int>>("before"); // S1, S2, S3
        QTest::addColumn<QList<int>>("after");
        QTest::newRow("inside, middle between")
            << kFreeze << 0 << QList<int>{1000, 3000, 5000} << QList<int>{1000, 3000, 5000};
        QTest::newRow("single rate cuts to 131000")
            << kFreeze << 0 << QList<int>{200000, 140000, 150000}
            << QList<int>{131000, 131000, 131000};
        QTest::newRow("middle above the end moves to the end")
            << kFreeze << 1 << QList<int>{1000, 9000, 5000} << QList<int>{1000, 5000, 5000};
        QTest::newRow("middle below the start moves to the start")
            << kFreeze << 0 << QList<int>{1000, 500, 5000} << QList<int>{1000, 1000, 5000};
        // A start behind the end is allowed and is not swapped. The span is then 2000 to 8000, so
        // a middle of 9000 goes to 8000, and in the next row 100 goes to 2000.
        QTest::newRow("reversed: middle above the first")
            << kFreeze << 0 << QList<int>{8000, 9000, 2000} << QList<int>{8000, 8000, 2000};
        QTest::newRow("reversed: middle below the last")
            << kFreeze << 0 << QList<int>{8000, 100, 2000} << QList<int>{8000, 2000, 2000};
        // The limit at a double rate is 262000, so 200000 stays although a single rate would cut
        // it, while 270000 and 300000 both become 262000.
        QTest::newRow("double rate keeps up to 262000")
            << kFreeze << 2 << QList<int>{200000, 270000, 300000}
            << QList<int>{200000, 262000, 262000};
        QTest::newRow("another type is left alone")
            << kFreeze - 1 << 0 << QList<int>{200000, 100, 150000}
            << QList<int>{200000, 100, 150000};
    }
    void freezePositionsFitTheSampleMemory()
    {
        QFETCH(int, type);
        QFETCH(int, rateClass);
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        SetRate(rateClass);
        PutEffect(1, kEffectType, type);
        PutPosition(1, kS1, before[0]);
        PutPosition(1, kS2, before[1]);
        PutPosition(1, kS3, before[2]);
        ClearSceneEdited();

        fx_frzClipSample(m_elements, 1);

        QCOMPARE(Position(1, kS1), after[0]);
        QCOMPARE(Position(1, kS2), after[1]);
        QCOMPARE(Position(1, kS3), after[2]);
        QCOMPARE(SceneEdited(), 0);
    }

    void reelhausDerivesTwoParameters_data()
    {
        // The columns p2 and p6 are parameter numbers counted from 1 and go to indexes 17 and 21.
        // The columns p27 and p28 are indexes themselves.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("p2");
        QTest::addColumn<int>("p6");
        QTest::addColumn<int>("p27");
        QTest::addColumn<int>("p28");
        // Index 27 takes a copy of p2, and index 28 takes p2 + p6, here 1000 + 2000 = 3000.
        QTest::newRow("sum and copy") << kReelhaus << 1000 << 2000 << 1000 << 3000;
        // The sum keeps its low 16 bits; the parameter reads them as a signed value.
        QTest::newRow("sum past 16 bits") << kReelhaus << 30000 << 30000 << 30000 << 60000 - 65536;
        QTest::newRow("negative part") << kReelhaus << -100 << 50 << -100 << -50;
        QTest::newRow("another type") << kReelhaus + 1 << 1000 << 2000 << 7 << 9;
    }
    void reelhausDerivesTwoParameters()
    {
        QFETCH(int, type);
        QFETCH(int, p2);
        QFETCH(int, p6);
        QFETCH(int, p27);
        QFETCH(int, p28);
        PutEffect(2, kEffectType, type);
        PutEffect(2, 17, p2);
        PutEffect(2, 21, p6);
        // Marker values: 7 and 9 must survive for another type, and no Reelhaus row expects them,
        // so a result that was never written cannot pass.
        PutEffect(2, 27, 7);
        PutEffect(2, 28, 9);

        fx_InitReelhausRelatePrm(m_elements, 2);

        QCOMPARE(Effect()->GetIndParam(2, 27), p27);
        QCOMPARE(Effect()->GetIndParam(2, 28), p28);
    }

    void eqFrequenciesStayInTheRatesRange_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("rateClass");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected");
        // The top value is 124 for classes 0 and 1 and 136 for classes 2 and 3. That is why 130 is
        // cut in this row but kept in the double rate row.
        QTest::newRow("single rate, above") << kEQ << 0 << 130 << 124;
        QTest::newRow("single rate, at the top") << kEQ << 1 << 124 << 124;
        QTest::newRow("single rate, below") << kEQ << 0 << 100 << 100;
        QTest::newRow("double rate, above") << kEQ << 3 << 140 << 136;
        QTest::newRow("double rate, inside") << kEQ << 2 << 130 << 130;
        QTest::newRow("another type") << kEQ + 1 << 0 << 130 << 130;
    }
    void eqFrequenciesStayInTheRatesRange()
    {
        QFETCH(int, type);
        QFETCH(int, rateClass);
        QFETCH(int, value);
        QFETCH(int, expected);
        SetRate(rateClass);
        PutEffect(3, kEffectType, type);
        // The six band frequencies lie four indexes apart, and all of them get the same value, so
        // a band left out by the fix-up shows up.
        const std::uint32_t bands[] = {17, 21, 25, 29, 33, 37};
        for (const std::uint32_t p : bands)
            PutEffect(3, p, value);
        // The value 200 is above both limits, so a clip that reached this index by mistake would
        // change it.
        PutEffect(3, 18, 200); // not a band frequency

        fx_clipEQFreqValue(m_elements, 3);

        for (const std::uint32_t p : bands)
            QCOMPARE(Effect()->GetIndParam(3, p), expected);
        QCOMPARE(Effect()->GetIndParam(3, 18), 200);
    }

    void tempoBaseTakesTheUnitsParameters()
    {
        // The tempo base keeps whole parameter words and the tempo itself.
        PutEffect(1, kEffectParam1, 5000);
        // A zero is a value to be copied as well. Its target is set to 1 further down, so the zero
        // found there at the end can only come from the copy.
        PutEffect(1, kEffectParam1 + 1, 0);
        // Index 31 is the last parameter checked: 16 + 31 = 47 in the effect element goes to 11 +
        // 31 = 42 in the tempo base, just below the tempo at 43.
        PutEffect(1, kEffectParam1 + 31, 16383);
        PutEffect(1, kEffectBPM, 137);
        Put(kBackupEffect, 1, kEffectTempoBasePrm1 + 1, 1);
        // The Put above wrote with every plane in the mask. Clearing the marks here makes the
        // dirty checks at the end speak about the copy alone.
        m_elements[kBackupEffect]->ResetAllParamDirty(kAll);

        QCOMPARE(fx_InitTempoPrmBase(m_elements, 1), 0);

        CElement* base = m_elements[kBackupEffect];
        QCOMPARE(base->GetIndParam(1, kEffectTempoBasePrm1), 5000);
        QCOMPARE(base->GetIndParam(1, kEffectTempoBasePrm1 + 1), 0);
        QCOMPARE(base->GetIndParam(1, kEffectTempoBasePrm1 + 31), 16383);
        QCOMPARE(base->GetIndParam(1, kEffectTempoBaseBPM), 137);
        // Unit 0 was not asked for, so its tempo base has to stay at zero.
        QCOMPARE(base->GetIndParam(0, kEffectTempoBasePrm1), 0);
        // The copy is shown but not sent to the console.
        QVERIFY(base->GetIndParamDirty(1, kEffectTempoBasePrm1, kDisplayPlane, 0) != 0);
        QCOMPARE(base->GetIndParamDirty(1, kEffectTempoBasePrm1, kConsoleSendPlane, 0), 0);
    }

    void surroundFixupsWriteNothingOnThisConsole_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("early reflections") << 62;
        QTest::newRow("auto doppler") << 63;
        QTest::newRow("field rotation") << 64;
    }
    void surroundFixupsWriteNothingOnThisConsole()
    {
        QFETCH(int, type);
        PutEffect(0, kEffectType, type);
        ClearSceneEdited();
        // This is why nothing can be written: the element that would take the derived values has
        // no channels here.
        QCOMPARE(m_elements[kEffectAdditional]->GetNumChannels(), 0u);

        fx_InitErxRelatePrm(m_elements, 0);
        fx_InitAdopRelatePrm(m_elements, 0);
        fx_InitIsspAutomation(m_elements, 0);

        QCOMPARE(m_elements[kEffectAdditional]->GetElementDirty(kAll), 0);
        QCOMPARE(SceneEdited(), 0);
        QCOMPARE(m_elements[0]->GetEditFlagMask(), std::uint8_t(0));
    }

    void fixupsIgnoreUnitsPastTheFourth()
    {
        PutEffect(3, kEffectType, kFreeze);
        // Unit 3 is the last valid one and holds a freeze position above the limit. If 4 were held
        // down to 3, the clip would cut it to 131000.
        PutPosition(3, kS1, 200000);
        fx_frzClipSample(m_elements, 4);
        fx_clipEQFreqValue(m_elements, -1);
        fx_InitTempoPrmBase(m_elements, 4);
        QCOMPARE(Position(3, kS1), 200000);
    }

    void effectRecallCallbackFixesItsUnitOnARecall_data()
    {
        QTest::addColumn<unsigned long>("event");
        QTest::addColumn<int>("unit1");
        // Of the event numbers used in these rows and in the scene test, only 1 runs the fix-ups.
        // Stores (0), clears (2) and content changes (3) leave the values as they are.
        QTest::newRow("recall") << 1ul << 131000;
        QTest::newRow("store") << 0ul << 200000;
        QTest::newRow("content changed") << 3ul << 200000;
    }
    void effectRecallCallbackFixesItsUnitOnARecall()
    {
        QFETCH(unsigned long, event);
        QFETCH(int, unit1);
        // No rate is set here, so the expected 131000 relies on the single rate that the power-on
        // reset leaves. Both units get the same values, which makes the untouched one a control.
        for (int unit = 0; unit < 2; ++unit) {
            PutEffect(unit, kEffectType, kFreeze);
            PutPosition(unit, kS1, 200000);
            PutPosition(unit, kS2, 200000);
            PutPosition(unit, kS3, 200000);
        }

        fx_LibRecallCallBack(event, Params(1));

        QCOMPARE(Position(1, kS1), unit1);
        QCOMPARE(Position(0, kS1), 200000); // only the recalled unit
    }

    void sceneRecallCallbackFixesEveryUnit_data()
    {
        QTest::addColumn<unsigned long>("event");
        QTest::addColumn<int>("expected");
        QTest::newRow("recall") << 1ul << 131000;
        QTest::newRow("cleared") << 2ul << 200000;
    }
    void sceneRecallCallbackFixesEveryUnit()
    {
        QFETCH(unsigned long, event);
        QFETCH(int, expected);
        for (int unit = 0; unit < 2; ++unit) {
            PutEffect(unit, kEffectType, kFreeze);
            PutPosition(unit, kS1, 200000);
        }
        // Covers the other half of the scene fix-up: a recall must set the utility of unit 3 to 1
        // again, along with clipping the freeze positions.
        PutEffect(3, kEffectUtility, 0);

        // The channel passed is 0, yet unit 1 must be clipped too, because a scene recall does not
        // pick a unit by channel.
        fx_ScnRecallCallBack(event, Params(0));

        QCOMPARE(Position(0, kS1), expected);
        QCOMPARE(Position(1, kS1), expected);
        QCOMPARE(Effect()->GetIndParam(3, kEffectUtility), event == 1 ? 1 : 0);
    }

    void commonInitInstallsTheEffectLibrarysRecallCallback_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::newRow("after the initial fix-ups") << true;
        QTest::newRow("without them") << false;
    }
    void commonInitInstallsTheEffectLibrarysRecallCallback()
    {
        QFETCH(bool, installed);
        CLibraryBase** libraries = m_memory->GetLibraries();
        auto library = std::make_unique<CEffectLibrary>(m_memory.get());
        library->Initialize();
        // Kept so that slot 6 can get its own library back at the end, before the local one is
        // destroyed on return.
        CLibraryBase* before = libraries[6];
        libraries[6] = library.get();
        if (installed)
            fx_comnInit(m_elements, libraries);
        // Only a fix-up run by the recall sets the utility again: the program has none.
        PutEffect(0, kEffectUtility, 0);

        QCOMPARE(library->Recall(0, 0, 2, kAll), 0);

        QCOMPARE(Effect()->GetIndParam(0, kEffectUtility), installed ? 1 : 0);
        libraries[6] = before;
    }
};

// This main creates no application object, so the tests here cannot rely on an event loop. The moc
// output is included below because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestFxFixups)
#include "tst_fxfixups.moc"
