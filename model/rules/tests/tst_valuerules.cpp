/*
 * Tests rules that judge or adjust one written value, and the effect-type checks that the effect
 * rule relies on. A fresh fixture is built before each run of a test function and dropped after
 * it, so a row prepares its own state with put, writes through set and reads the outcome back with
 * get. Two rules are also called directly, without going through set. Where a recall matters, the
 * recall flags are switched on around the one write and off again before any value is compared. A
 * write that a rule refuses answers kSameParam and leaves the stored values as they were.
 */
#include "RuleFixture.h"

#include "model/FxTypeChecks.h"
#include "model/GroupProcTableRows.h"
#include "model/rules/ValueRules.h"

#include <QtTest>

#include <cstdint>
#include <cstring>
#include <memory>

// Single-value rules and the effect-type checks behind the effect rule.
class TestValueRules : public QObject
{
    Q_OBJECT

    static constexpr std::uint32_t kEffectType = 49;
    static constexpr std::uint32_t kCurrentFs = 0;

    // Owned by the test object and valid only between init and cleanup. Qt Test calls both around
    // each data row, so every row works on a newly built fixture.
    std::unique_ptr<RuleFixture> m_fixture;

    // A write straight to a rule, for elements this console describes without channels.
    std::uint8_t runRule(GroupProc rule, std::uint32_t element, std::uint32_t channel,
                         std::uint32_t index, std::int32_t value)
    {
        // The params hold pointers to this function's own arguments, so they are good only until
        // it returns, and a rule that writes through them changes these copies and not the
        // caller's values.
        ElementParams params{&element, &channel, &index, &value};
        return rule(m_fixture->elements(), &params, RuleFixture::kAll);
    }

private slots:
    void init() { m_fixture = std::make_unique<RuleFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void everyRuleOfTheFamilyIsInstalled()
    {
        const char* const names[] = {"PairModeProc",
                                     "ChNameCopyProc",
                                     "StereoInNameCopyProc",
                                     "BusNameCopyProc",
                                     "AUXNameCopyProc",
                                     "MatrixNameCopyProc",
                                     "StereoNameCopyProc",
                                     "ADNameCopyProc",
                                     "SlotInNameCopyProc",
                                     "D2TrInNameCopyProc",
                                     "A2TrNameCopyProc",
                                     "SlotOutNameCopyProc",
                                     "OmniOutNameCopyProc",
                                     "D2TrOutNameCopyProc",
                                     "DataLimitProc",
                                     "InputPatchProc",
                                     "CascadeInProc",
                                     "DirectOutProc",
                                     "SlotOutProc",
                                     "OmniOutProc",
                                     "D2TrOutProc",
                                     "SceneRecallSafeEnableProc",
                                     "GlobalPasteProc",
                                     "EffectProc",
                                     "PluginKnobMinMaxProc",
                                     "OutPortTrimInitProc",
                                     "GEQProc"};
        int rows = 0;
        for (const GroupProcRow& row : groupProcTable.rows) {
            for (const char* name : names) {
                if (std::strcmp(row.ruleName, name) == 0) {
                    QVERIFY2(row.rule != nullptr, name);
                    ++rows;
                }
            }
        }
        // The 27 names differ from one another, so a row is counted once at most, and 35 rows
        // means that some rules serve several rows. A row added to or removed from the table under
        // one of these names changes the total, so this number has to change with it.
        QCOMPARE(rows, 35);
    }

    void pairModeTakesOnlyItsChannel()
    {
        CElement* pairMode = m_fixture->element(kScenePairMode);
        // The arguments are channel, parameter index and value. The rule answers 1 to accept and 0
        // to refuse, so channel 0 is taken and channel 1 is not.
        QCOMPARE(pairMode->ExecGroupProc(0, 0, 1, RuleFixture::kAll), std::uint8_t(1));
        QCOMPARE(pairMode->ExecGroupProc(1, 0, 1, RuleFixture::kAll), std::uint8_t(0));
        QCOMPARE(m_fixture->set(kScenePairMode, 0, "kPairMode", 2), RuleFixture::kOK);
        QCOMPARE(m_fixture->get(kScenePairMode, 0, "kPairMode"), 2);
    }

    // Recall safe (mode index 1, selection 2) and global paste (mode 0, selection 1).
    void modeAndIndividualSelection_data()
    {
        QTest::addColumn<int>("element");
        QTest::addColumn<bool>("recalling");
        QTest::addColumn<int>("modeBefore");
        QTest::addColumn<int>("selectionBefore");
        QTest::addColumn<bool>("writeMode"); // else the selection
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("modeAfter");
        QTest::addColumn<int>("selectionAfter");

        for (int element :
             {int(kSceneRecallSafeEnable), int(kGlobalRecallSafeEnable), int(kGlobalPasteEnable)}) {
            const QByteArray e = QByteArray::number(element) + ": ";
            // Mode 0 is the individual mode and 1 is all items. Outside a recall the two
            // parameters are kept in step: mode 0 goes with a selection other than 0, mode 1 with
            // selection 0. Asking for mode 0 while the selection is 0 would break that, so the
            // write is refused and both stay as they were.
            QTest::newRow(e + "individual mode without a selection is refused")
                << element << false << 1 << 0 << true << 0 << RuleFixture::kSameParam << 1 << 0;
            QTest::newRow(e + "individual mode with a selection")
                << element << false << 1 << 5 << true << 0 << RuleFixture::kOK << 0 << 5;
            QTest::newRow(e + "all items clears the selection")
                << element << false << 0 << 5 << true << 1 << RuleFixture::kOK << 1 << 0;
            // Writing the selection moves the mode as well: 5 switches mode 1 to 0, and in the
            // next row 0 switches mode 0 back to 1, so no separate write of the mode is needed.
            QTest::newRow(e + "a selection leaves all items")
                << element << false << 1 << 0 << false << 5 << RuleFixture::kOK << 0 << 5;
            QTest::newRow(e + "an empty selection returns to all items")
                << element << false << 0 << 5 << false << 0 << RuleFixture::kOK << 1 << 0;
            QTest::newRow(e + "the widest selection")
                << element << false << 1 << 0 << false << 1023 << RuleFixture::kOK << 0 << 1023;
        }
        // During a recall the recall safe rule steps aside, so mode 0 with selection 0, refused
        // otherwise, is stored as it comes.
        QTest::newRow("recall safe during a recall is stored as recalled")
            << int(kSceneRecallSafeEnable) << true << 1 << 0 << true << 0 << RuleFixture::kOK << 0
            << 0;
        QTest::newRow("recall safe selection during a recall leaves the mode")
            << int(kGlobalRecallSafeEnable) << true << 1 << 0 << false << 5 << RuleFixture::kOK << 1
            << 5;
        // Unlike recall safe above, global paste refuses mode 0 without a selection even while a
        // recall runs.
        QTest::newRow("global paste keeps its rule during a recall")
            << int(kGlobalPasteEnable) << true << 1 << 0 << true << 0 << RuleFixture::kSameParam
            << 1 << 0;
    }
    void modeAndIndividualSelection()
    {
        QFETCH(int, element);
        QFETCH(bool, recalling);
        QFETCH(int, modeBefore);
        QFETCH(int, selectionBefore);
        QFETCH(bool, writeMode);
        QFETCH(int, value);
        QFETCH(int, result);
        QFETCH(int, modeAfter);
        QFETCH(int, selectionAfter);
        const auto e = std::uint32_t(element);
        const bool paste = e == kGlobalPasteEnable;
        const char* mode = paste ? "kGlobalPasteMode" : "kRecallSafeMode";
        const char* selection = paste ? "kGlobalPasteIndMode" : "kRecallSafeIndMode";
        m_fixture->put(e, 0, mode, modeBefore);
        m_fixture->put(e, 0, selection, selectionBefore);
        m_fixture->memory().SetRecalling(recalling, recalling);
        // The answer is kept in a variable so that the recall flags can be cleared before the
        // first QCOMPARE, which returns from the slot at once when it fails.
        const int answer = m_fixture->set(e, 0, writeMode ? mode : selection, value);
        m_fixture->memory().SetRecalling(0, 0);
        QCOMPARE(answer, result);
        QCOMPARE(m_fixture->get(e, 0, mode), modeAfter);
        QCOMPARE(m_fixture->get(e, 0, selection), selectionAfter);
    }

    void recallSafeSwitchIsFree()
    {
        m_fixture->put(kSceneRecallSafeEnable, 0, "kRecallSafeIndMode", 0);
        QCOMPARE(m_fixture->set(kSceneRecallSafeEnable, 0, "kRecallSafeEnable", 1),
                 RuleFixture::kOK);
        QCOMPARE(m_fixture->get(kSceneRecallSafeEnable, 0, "kRecallSafeMode"), 1);
    }

    void pasteDestinationRange_data()
    {
        QTest::addColumn<int>("minBefore");
        QTest::addColumn<int>("maxBefore");
        QTest::addColumn<bool>("writeMin");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("minAfter");
        QTest::addColumn<int>("maxAfter");

        // The rule keeps the minimum at or below the maximum and the range at most ten wide, so
        // maximum - minimum is 9 at most. The end being written keeps its value and the other end
        // moves: to the same value when the order is broken, as with 20 over 12, which gives 20 to
        // 20.
        QTest::newRow("minimum above the maximum raises it") << 10 << 12 << true << 20 << 20 << 20;
        // 40 - 20 is more than 9, so the minimum becomes 40 - 9 = 31.
        QTest::newRow("maximum ten past the minimum pulls it up")
            << 20 << 20 << false << 40 << 31 << 40;
        QTest::newRow("minimum ten below the maximum pulls it down")
            << 10 << 30 << true << 12 << 12 << 21;
        QTest::newRow("maximum below the minimum lowers it") << 50 << 55 << false << 45 << 45 << 45;
        // 19 - 10 = 9 is exactly the widest range allowed, so nothing moves. The write repeats the
        // stored minimum, which the test expects to be answered with kSameParam.
        QTest::newRow("ten wide is kept") << 10 << 19 << true << 10 << 10 << 19;
        QTest::newRow("minimum inside the range") << 10 << 19 << true << 15 << 15 << 19;
        QTest::newRow("maximum nine past the minimum") << 10 << 12 << false << 19 << 10 << 19;
        QTest::newRow("maximum at the top") << 2 << 2 << false << 100 << 91 << 100;
        QTest::newRow("minimum at the top") << 2 << 2 << true << 100 << 100 << 100;
    }
    void pasteDestinationRange()
    {
        QFETCH(int, minBefore);
        QFETCH(int, maxBefore);
        QFETCH(bool, writeMin);
        QFETCH(int, value);
        QFETCH(int, minAfter);
        QFETCH(int, maxAfter);
        m_fixture->put(kGlobalPasteEnable, 0, "kGlobalPasteDstMin", minBefore);
        m_fixture->put(kGlobalPasteEnable, 0, "kGlobalPasteDstMax", maxBefore);
        QCOMPARE(m_fixture->set(kGlobalPasteEnable, 0,
                                writeMin ? "kGlobalPasteDstMin" : "kGlobalPasteDstMax", value),
                 writeMin && value == minBefore ? RuleFixture::kSameParam : RuleFixture::kOK);
        QCOMPARE(m_fixture->get(kGlobalPasteEnable, 0, "kGlobalPasteDstMin"), minAfter);
        QCOMPARE(m_fixture->get(kGlobalPasteEnable, 0, "kGlobalPasteDstMax"), maxAfter);
    }

    // The effect-type checks of a unit (channel 0 to 3) and type at a sampling-rate class.
    void effectTypeChecks_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("addOn");
        QTest::addColumn<int>("recall");
        QTest::addColumn<int>("usable");
        QTest::addColumn<int>("huge");

        // The last three columns are the answers of three checks. The recall column is 0 for a
        // type that can be used, -12 for not available, -13 for an add-on not enabled and -14 for
        // no DSP. The usable column gives 1, 2 or 3 as the reason for a refusal, and huge is a
        // plain 0 or 1.
        QTest::newRow("standard type") << 0 << 0 << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("standard 17") << 3 << 17 << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("standard 19") << 3 << 19 << 1 << 0 << 0 << 0 << 0;
        QTest::newRow("standard 42") << 2 << 42 << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("standard 49") << 2 << 49 << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("18 on the first unit") << 0 << 18 << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("41 on the second unit") << 1 << 41 << 0 << 0 << 0 << 0 << 0;
        // Types 18 and 41 run on units 0 and 1 only. On units 2 and 3 the recall check gives the
        // same -12 as for a type that is not available, while usable tells the case apart with 2
        // instead of 1, and huge stays 0.
        QTest::newRow("18 on the third unit") << 2 << 18 << 0 << 0 << -12 << 2 << 0;
        QTest::newRow("41 on the fourth unit") << 3 << 41 << 0 << 0 << -12 << 2 << 0;
        QTest::newRow("not available 43") << 0 << 43 << 0 << 0 << -12 << 1 << 1;
        QTest::newRow("not available 48") << 0 << 48 << 0 << 0 << -12 << 1 << 1;
        QTest::newRow("not available 50") << 1 << 50 << 0 << 0 << -12 << 1 << 1;
        QTest::newRow("not available 51") << 1 << 51 << 0 << 0 << -12 << 1 << 1;
        QTest::newRow("not available 61") << 1 << 61 << 0 << 0 << -12 << 1 << 1;
        QTest::newRow("not available 64") << 1 << 64 << 0 << 0 << -12 << 1 << 1;
        QTest::newRow("past the last type") << 0 << 68 << 0 << 0 << -12 << 1 << 1;
        QTest::newRow("past the last unit") << 4 << 0 << 0 << 0 << -12 << 1 << 1;
        QTest::newRow("add-on 52 not enabled") << 0 << 52 << 0 << 0 << -13 << 3 << 1;
        QTest::newRow("add-on 60 not enabled") << 1 << 60 << 0 << 0 << -13 << 3 << 1;
        QTest::newRow("add-on 65 not enabled") << 2 << 65 << 0 << 0 << -13 << 3 << 1;
        QTest::newRow("add-on 67 enabled") << 3 << 67 << 0 << 1 << 0 << 0 << 0;
        QTest::newRow("add-on 52 enabled") << 0 << 52 << 0 << 1 << 0 << 0 << 0;
        QTest::newRow("double rate, first unit") << 0 << 0 << 2 << 0 << 0 << 0 << 0;
        QTest::newRow("double rate, second unit") << 1 << 0 << 3 << 0 << 0 << 0 << 0;
        // Rates 2 and 3 are double rate, where only units 0 and 1 can run. The lack of DSP shows
        // in the recall answer alone; usable and huge stay 0.
        QTest::newRow("double rate, third unit has no DSP") << 2 << 0 << 2 << 0 << -14 << 0 << 0;
        QTest::newRow("double rate, fourth unit has no DSP") << 3 << 0 << 3 << 0 << -14 << 0 << 0;
        // The DSP check comes last: type 43 still answers -12 and a disabled add-on -13 on a unit
        // without DSP, and -14 appears only once the add-on is enabled.
        QTest::newRow("no DSP, not available first") << 3 << 43 << 2 << 0 << -12 << 1 << 1;
        QTest::newRow("no DSP, add-on not enabled first") << 2 << 52 << 2 << 0 << -13 << 3 << 1;
        QTest::newRow("no DSP, add-on enabled") << 2 << 52 << 2 << 1 << -14 << 0 << 0;
    }
    void effectTypeChecks()
    {
        QFETCH(int, unit);
        QFETCH(int, type);
        QFETCH(int, rate);
        QFETCH(int, addOn);
        QFETCH(int, recall);
        QFETCH(int, usable);
        QFETCH(int, huge);
        m_fixture->put(kBackupCurrentFs, 0, kCurrentFs, rate);
        // The add-on flags have one channel per type, 0 to 67, so the row with type 68 has no flag
        // to set.
        if (type < 68)
            m_fixture->put(kEffectAddOnEnable, std::uint32_t(type), 0u, addOn);
        CElement** elements = m_fixture->elements();
        const auto u = std::uint8_t(unit);
        const auto t = std::uint8_t(type);
        QCOMPARE(int(fx_chkRclValidity(u, t, 0, 0, elements)), recall);
        QCOMPARE(int(fx_chkUsableFxType(u, t, elements)), usable);
        QCOMPARE(int(fx_chkHugeFxType(u, t, elements)), huge);
        // This function takes unit and type at full width and not as bytes, yet must give the same
        // code as fx_chkRclValidity for every row here.
        QCOMPARE(mem_FxTypeValidity(std::uint32_t(unit), type, elements), recall);
    }

    // Values that do not fit a byte are outside the console, not wrapped into a valid type.
    void typeValidityOutsideTheByteRange_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("type");
        QTest::newRow("type 256 is not type 0") << 0 << 256;
        // 274 is 256 + 18, so cutting it to a byte would leave 18, which unit 0 can use. The same
        // cut would turn 256 and -256 into 0.
        QTest::newRow("type 274 is not type 18") << 0 << 274;
        QTest::newRow("type -256 is not type 0") << 0 << -256;
        QTest::newRow("type -1") << 0 << -1;
        QTest::newRow("unit 256 is not unit 0") << 256 << 0;
    }
    void typeValidityOutsideTheByteRange()
    {
        QFETCH(int, unit);
        QFETCH(int, type);
        QCOMPARE(mem_FxTypeValidity(std::uint32_t(unit), type, m_fixture->elements()),
                 int(kFxNotAvailable));
    }

    void typeCombinationValidity_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("result");
        // Four types, one per unit: 0, 18, 18, 52 with the add-on not enabled.
        QTest::newRow("first unit") << 0 << 0;
        QTest::newRow("18 on the second unit") << 1 << 0;
        QTest::newRow("18 on the third unit") << 2 << -12;
        QTest::newRow("add-on on the fourth unit") << 3 << -13;
        QTest::newRow("a fifth unit has no entry") << 4 << -12;
    }
    void typeCombinationValidity()
    {
        QFETCH(int, unit);
        QFETCH(int, result);
        // One type for each unit, and only the entry of the unit asked about decides the answer:
        // unit 1 gets 0 although the entries of units 2 and 3 are refused. Unit 4 lies past the
        // end of these four entries, and its expected answer is -12.
        const std::int32_t types[4] = {0, 18, 18, 52};
        m_fixture->put(kEffectAddOnEnable, 52u, 0u, 0);
        QCOMPARE(mem_FxTypeCombiValidity(std::uint32_t(unit), types, m_fixture->elements()),
                 result);
    }

    void effectType_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("rate");
        QTest::addColumn<bool>("recalling");
        QTest::addColumn<int>("result");

        QTest::newRow("standard type") << 2 << 5 << 0 << false << RuleFixture::kOK;
        QTest::newRow("18 on the second unit") << 1 << 18 << 0 << false << RuleFixture::kOK;
        QTest::newRow("18 on the third unit") << 2 << 18 << 0 << false << RuleFixture::kSameParam;
        QTest::newRow("not available") << 0 << 44 << 0 << false << RuleFixture::kSameParam;
        QTest::newRow("add-on not enabled") << 0 << 52 << 0 << false << RuleFixture::kSameParam;
        // No DSP is the one failed check that does not stop the write: unit 3 at rate 2 is
        // answered -14 by the checks, yet the type is stored.
        QTest::newRow("no DSP is still taken") << 3 << 5 << 2 << false << RuleFixture::kOK;
        QTest::newRow("a recall stores any type") << 3 << 41 << 0 << true << RuleFixture::kOK;
    }
    void effectType()
    {
        QFETCH(int, unit);
        QFETCH(int, type);
        QFETCH(int, rate);
        QFETCH(bool, recalling);
        QFETCH(int, result);
        const auto u = std::uint32_t(unit);
        m_fixture->put(kEffect, u, kEffectType, 1);
        m_fixture->put(kBackupCurrentFs, 0, kCurrentFs, rate);
        m_fixture->put(kEffectAddOnEnable, std::uint32_t(type), 0u, 0); // no add-on installed
        m_fixture->memory().SetRecalling(recalling, recalling);
        const int answer = m_fixture->set(kEffect, u, kEffectType, type);
        m_fixture->memory().SetRecalling(0, 0);
        QCOMPARE(answer, result);
        QCOMPARE(m_fixture->get(kEffect, u, kEffectType), result == RuleFixture::kOK ? type : 1);
    }

    void effectOtherParametersAreFree()
    {
        // kEffectMix, beside an invalid type the unit holds.
        m_fixture->put(kEffect, 2, kEffectType, 18);
        QCOMPARE(m_fixture->set(kEffect, 2, "kEffectMix", 50), RuleFixture::kOK);
        QCOMPARE(m_fixture->get(kEffect, 2, "kEffectMix"), 50);
    }

    // The knob limits live in an element this console describes without channels, so the rule
    // is run straight; the knob's other limit reads as its default, 0.
    void pluginKnobLimits_data()
    {
        QTest::addColumn<int>("bank");
        QTest::addColumn<int>("knob"); // channel: 4 x bank + knob
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("dataBefore");
        QTest::addColumn<int>("dataIndex");
        QTest::addColumn<int>("dataAfter");

        // Index 16 is the knob's minimum and 17 its maximum, and the knob's value is parameter 5 +
        // knob of the plugin, here 5 + 2 = 7. The limit that is not written reads 0, so a maximum
        // of 50 gives the range 0 to 50 and 100 comes down to 50.
        QTest::newRow("maximum below the value pulls it down")
            << 0 << 2 << 17 << 50 << 100 << 7 << 50;
        QTest::newRow("minimum above the value pulls it up")
            << 0 << 1 << 16 << -20 << -50 << 6 << -20;
        // Minimum 60 and maximum 0 are put in order first, which gives the range 0 to 60 and
        // leaves 10 alone.
        QTest::newRow("limits are ordered: a minimum of 60 with maximum 0 keeps 10")
            << 0 << 0 << 16 << 60 << 10 << 5 << 10;
        QTest::newRow("ordered limits: maximum -30 with minimum 0 pulls 10 down to 0")
            << 0 << 3 << 17 << -30 << 10 << 8 << 0;
        QTest::newRow("value inside stays") << 0 << 2 << 17 << 50 << 20 << 7 << 20;
        // Channel 22 is 4 x 5 + 2, knob 2 of bank 5, which is the current bank, so the value at
        // index 7 is limited. In the next row channel 2 belongs to bank 0 while bank 1 is current,
        // and the value stays at 100.
        QTest::newRow("knob of the current bank 5") << 5 << 22 << 17 << 30 << 40 << 7 << 30;
        QTest::newRow("knob of another bank") << 1 << 2 << 17 << 50 << 100 << 7 << 100;
        QTest::newRow("other parameter") << 0 << 2 << 18 << 1 << 100 << 7 << 100;
    }
    void pluginKnobLimits()
    {
        QFETCH(int, bank);
        QFETCH(int, knob);
        QFETCH(int, index);
        QFETCH(int, value);
        QFETCH(int, dataBefore);
        QFETCH(int, dataIndex);
        QFETCH(int, dataAfter);
        m_fixture->put(kPlugin, 0, "kPluginBank", bank);
        m_fixture->put(kPlugin, 0, std::uint32_t(dataIndex), dataBefore);
        QCOMPARE(runRule(PluginKnobMinMaxProc, kSetupPluginUDFKnob, std::uint32_t(knob),
                         std::uint32_t(index), value),
                 std::uint8_t(1));
        QCOMPARE(m_fixture->get(kPlugin, 0, std::uint32_t(dataIndex)), dataAfter);
        QCOMPARE(
            m_fixture->set(kSetupPluginUDFKnob, std::uint32_t(knob), std::uint32_t(index), value),
            RuleFixture::kOutOfRange);
    }

    void outPortTrimReset_data()
    {
        QTest::addColumn<QByteArray>("param");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("cleared");
        // The reset works as a trigger: writing 1 sets the trims to 0 and the parameter itself
        // reads 0 again, ready for the next write of 1.
        QTest::newRow("reset clears every trim and itself")
            << QByteArray("kOutPortTrimInit") << 1 << 0 << true;
        QTest::newRow("the selection clears nothing")
            << QByteArray("kOutPortTrimSel") << 1 << 1 << false;
    }
    void outPortTrimReset()
    {
        QFETCH(QByteArray, param);
        QFETCH(int, value);
        QFETCH(int, stored);
        QFETCH(bool, cleared);
        const std::int32_t trims[] = {-10, -96, -1};
        const std::uint32_t ports[] = {0, 17, 33};
        for (int i = 0; i < 3; ++i)
            m_fixture->put(kOutPortTrimLevel, ports[i], "kOutPortLevel", trims[i]);
        QCOMPARE(m_fixture->set(kOutPortTrimParam, 0, param.constData(), value), RuleFixture::kOK);
        QCOMPARE(m_fixture->get(kOutPortTrimParam, 0, param.constData()), stored);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(m_fixture->get(kOutPortTrimLevel, ports[i], "kOutPortLevel"),
                     cleared ? 0 : trims[i]);
    }

    void graphicEQTakesOnlyIndex39_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("accepted");
        QTest::newRow("39") << 39 << 1;
        QTest::newRow("38") << 38 << 0;
        QTest::newRow("40") << 40 << 0;
        QTest::newRow("0") << 0 << 0;
    }
    void graphicEQTakesOnlyIndex39()
    {
        QFETCH(int, index);
        QFETCH(int, accepted);
        // The rule is called directly and then through the element, so the row checks both the
        // rule itself and that the one installed for kGEQ answers alike. A value of 0 is passed
        // each time, as the index is what decides.
        QCOMPARE(int(runRule(GEQProc, kGEQ, 0, std::uint32_t(index), 0)), accepted);
        QCOMPARE(int(m_fixture->element(kGEQ)->ExecGroupProc(0, std::uint32_t(index), 0,
                                                             RuleFixture::kAll)),
                 accepted);
    }
};

QTEST_GUILESS_MAIN(TestValueRules)
#include "tst_valuerules.moc"
