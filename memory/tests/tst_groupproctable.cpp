/*
 * Tests the rules that guard parameter writes in the mixer memory: which elements have one
 * installed, and what a write returns and stores when its rule accepts, refuses or redirects it. A
 * rule gets pointers to the element, channel, index and value of the pending write. Returning 1
 * lets the write go on with whatever those now hold; returning 0 stops it, and SetIndParam reports
 * kSameParam. Tests install small rules with SetGroupProcPtr on a memory that init() builds anew,
 * so a swapped rule does not reach the next test. Two namespace globals do outlive that memory and
 * are reset before use.
 */
#include "ElementNumbers.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "model/GroupProcTable.h"
#include "model/GroupProcTableRows.h"
#include "model/NS_LookupUtility.h"
#include "model/RuleOperations.h"
#include "model/TrivialRules.h"

#include <QtTest>

#include <memory>
#include <set>

namespace {

// Thirteen low bits, 0 to 12. It is the flag mask passed with a write, and also the value the
// shared mask is expected to return to once a write has ended.
constexpr std::uint32_t kAll = 0x1FFF;
// Result expected when a rule refuses a write, as opposed to kOutOfRange, which is expected when
// the channel or index does not fit the element.
constexpr int kSameParam = -4;
constexpr int kOutOfRange = -1;

// Element numbers of the name map used below.

// Test rules. They reach the console memory only through their arguments.
std::uint8_t RedirectToNextChannelHalfValue(CElement**, ElementParams* params, std::uint32_t)
{
    *params->channel += 1;
    *params->value /= 2;
    // A write of 600 to channel 0 therefore continues as 300 to channel 1.
    return 1;
}

std::uint8_t RedirectToBusFaderChannel3(CElement**, ElementParams* params, std::uint32_t)
{
    *params->element = kBusFader;
    *params->channel = 3;
    return 1;
}

// Writes the partner channel, then refuses the requested write.
std::uint8_t WritePartnerThenRefuse(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    // The target is given by the element number in the arguments, not by the object the call is
    // made on, so elements[0] serves for whichever element carries this rule.
    elements[0]->SetRelatedParam(*params->element, PartnerChannel(*params->channel), *params->index,
                                 *params->value, flags);
    // Refusing drops only the requested write; the partner value has already been stored and is
    // not rolled back.
    return 0;
}

std::uint8_t PairWithInputs(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return ModulePairProcCommon(elements, params, kPairElementInput, flags);
}

// Sends the write past the last channel of the target element.
std::uint8_t RedirectPastLastChannel(CElement** elements, ElementParams* params, std::uint32_t)
{
    *params->channel = elements[*params->element]->GetNumChannels();
    // Channels count from 0, so with n channels the last valid one is n - 1 and n is the first
    // that must be rejected.
    return 1;
}

std::uint8_t RedirectPastLastIndex(CElement** elements, ElementParams* params, std::uint32_t)
{
    *params->index = elements[*params->element]->GetNumParams();
    return 1;
}

// Writes another element with its own full write, as a cascading rule does, then records the
// mask the outer write still has.
std::uint32_t gOuterMaskAfterInnerWrite = 0;
std::uint8_t InnerWriteThenRecordMask(CElement** elements, ElementParams*, std::uint32_t)
{
    // The full mask here differs from the 0x1FDF of the outer write in the test, so a mask left
    // behind by this inner write would show in the value recorded next.
    elements[kBusFader]->SetIndParam(0, 0, 100, 0x1FFF);
    gOuterMaskAfterInnerWrite = elements[0]->GetRelatedDIrtyFlag();
    return 1;
}

std::uint8_t AlwaysRefuse(CElement**, ElementParams*, std::uint32_t)
{
    return 0;
}

// A rule has no argument for test context, so what it saw has to come back through a global.
std::uint32_t gSeenFlags = 0;
std::uint8_t RecordFlags(CElement**, ElementParams*, std::uint32_t flags)
{
    gSeenFlags = flags;
    return 1;
}

// Linear search by element number. Returns a pointer into the table itself, or nullptr when the
// element has no row.
const GroupProcRow* RowOf(std::uint32_t element)
{
    for (std::uint32_t r = 0; r < groupProcTable.count; ++r) {
        if (groupProcTable.rows[r].element == element)
            return &groupProcTable.rows[r];
    }
    return nullptr;
}

// A value of the parameter other than the one it holds.
std::int32_t OtherValue(CElement* element, std::uint32_t channel, std::uint32_t index)
{
    // Gives the maximum, or the minimum if the maximum is already held: in a range 0 to 1, 0 gives
    // 1 and 1 gives 0. The parameter must have a real range, because with equal limits the result
    // is the value already held.
    const std::int32_t current = element->GetIndParam(channel, index);
    return current == element->GetIndParamMax(index) ? element->GetIndParamMin(index)
                                                     : element->GetIndParamMax(index);
}

} // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around them. A slot ending in
// _data supplies the rows for the slot of the same name without that ending.
class TestGroupProcTable : public QObject
{
    Q_OBJECT

private:
    // Owns the memory; m_elements is only a borrowed view into it and must not be used after this
    // is reset.
    std::unique_ptr<CMixerMemory> m_memory;
    CElement** m_elements = nullptr;

    // Sets a value as a starting point, bypassing every rule.
    void Put(std::uint32_t element, std::uint32_t channel, std::uint32_t index, std::int32_t value)
    {
        // The setting is saved and put back, not simply switched on again, so the helper also
        // suits a test that has turned handling off.
        const std::uint8_t enabled = m_memory->GetGroupPairEnable();
        m_memory->SetGroupPairEnable(0);
        m_elements[element]->SetIndParam(channel, index, value, kAll);
        m_memory->SetGroupPairEnable(enabled);
        // The read back decides, not the result of the write. A failed QCOMPARE here leaves only
        // this helper: the calling test is marked as failed but keeps running.
        QCOMPARE(m_elements[element]->GetIndParam(channel, index), value);
    }

private slots:
    void init()
    {
        m_memory = std::make_unique<CMixerMemory>();
        // Tests of the installed rules make no further setup call, so after this the table's rules
        // must be in place and group/pair handling must be on.
        m_memory->Initialize();
        m_elements = m_memory->GetElements();
    }
    void cleanup()
    {
        m_memory.reset();
        m_elements = nullptr;
    }

    void tableHasAllRowsOnceEach()
    {
        QCOMPARE(groupProcTable.count, 164u);
        std::set<std::uint32_t> seen;
        for (std::uint32_t r = 0; r < groupProcTable.count; ++r) {
            const GroupProcRow& row = groupProcTable.rows[r];
            QVERIFY2(row.element < 416, qPrintable(QString("row %1").arg(r)));
            // insert() reports false in second when the number is already in the set, so a
            // duplicate element fails at its own row.
            QVERIFY2(seen.insert(row.element).second, qPrintable(QString("row %1").arg(r)));
            QVERIFY(row.ruleName != nullptr && row.ruleName[0] != '\0');
        }
        QCOMPARE(seen.size(), std::size_t(164));
    }

    void trivialRuleResults_data()
    {
        // Test data columns need a type known to Qt's meta-type system, so rules travel as void*
        // and are cast back to GroupProc before use.
        QTest::addColumn<void*>("rule");
        QTest::addColumn<int>("result");
        QTest::newRow("SetupAutomixProc") << reinterpret_cast<void*>(SetupAutomixProc) << 1;
        QTest::newRow("SetupMIDICasLinkProc") << reinterpret_cast<void*>(SetupMIDICasLinkProc) << 1;
        QTest::newRow("EsamSetupProc") << reinterpret_cast<void*>(EsamSetupProc) << 1;
        QTest::newRow("EsamMachineProc") << reinterpret_cast<void*>(EsamMachineProc) << 1;
        QTest::newRow("RejectCommAccessForFirm")
            << reinterpret_cast<void*>(RejectCommAccessForFirm) << 1;
        QTest::newRow("RejectDirectAccess") << reinterpret_cast<void*>(RejectDirectAccess) << 0;
        QTest::newRow("GEQInsertProc") << reinterpret_cast<void*>(GEQInsertProc) << 0;
        QTest::newRow("MatrixPairProc") << reinterpret_cast<void*>(MatrixPairProc) << 0;
    }
    void trivialRuleResults()
    {
        QFETCH(void*, rule);
        QFETCH(int, result);
        // The rule is called directly, without a write around it. ElementParams points at these
        // locals, so a change made by the rule would show in them.
        std::uint32_t element = 347, channel = 0, index = 0;
        std::int32_t value = 1;
        ElementParams params{&element, &channel, &index, &value};
        const GroupProc proc = reinterpret_cast<GroupProc>(rule);
        QCOMPARE(int(proc(m_elements, &params, kAll)), result);
        // Trivial rules leave the write as it was.
        QCOMPARE(element, 347u);
        QCOMPARE(channel, 0u);
        QCOMPARE(value, 1);
    }

    // Rows of the table by what a write of their element does while group/pair handling is
    // on: a refusing rule keeps the value, an accepting rule or no rule stores it. With the
    // handling off every write is direct.
    void directWritesThroughInstalledRules_data()
    {
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("resultWithRules");
        QTest::newRow("kInputChannelDSPOn") << QByteArray("kInputChannelDSPOn") << 39 << kSameParam;
        QTest::newRow("kBusChannelDSPOn") << QByteArray("kBusChannelDSPOn") << 7 << kSameParam;
        QTest::newRow("kAUXChannelDSPOn") << QByteArray("kAUXChannelDSPOn") << 0 << kSameParam;
        QTest::newRow("kStereoChannelDSPOn")
            << QByteArray("kStereoChannelDSPOn") << 1 << kSameParam;
        QTest::newRow("kSetupMIDICasLink accepts") << QByteArray("kSetupMIDICasLink") << 0 << 0;
        QTest::newRow("kEffectAddOnEnable accepts") << QByteArray("kEffectAddOnEnable") << 67 << 0;
        QTest::newRow("kInputPhase has no row") << QByteArray("kInputPhase") << 5 << 0;
    }
    void directWritesThroughInstalledRules()
    {
        QFETCH(QByteArray, element);
        QFETCH(int, channel);
        QFETCH(int, resultWithRules);
        const int number = NS_LookupUtility::globalElement(element.constData());
        // Must come before the array access: a negative lookup result would index in front of the
        // array.
        QVERIFY(number >= 0);
        CElement* target = m_elements[number];
        QCOMPARE(target->GetGroupPairEnable(), std::uint8_t(1));

        const std::int32_t before = target->GetIndParam(channel, 0);
        const std::int32_t other = OtherValue(target, channel, 0);
        QCOMPARE(target->SetIndParam(channel, 0, other, kAll), resultWithRules);
        QCOMPARE(target->GetIndParam(channel, 0), resultWithRules == 0 ? other : before);

        if (resultWithRules != 0) {
            // The same value is written again with handling off. Its success shows that the
            // refusal came from the rule, not from the value or the channel.
            target->SetGroupPairEnable(0);
            QCOMPARE(target->SetIndParam(channel, 0, other, kAll), 0);
            QCOMPARE(target->GetIndParam(channel, 0), other);
        }
    }

    void elementsWithoutChannelsFailBeforeTheirRule()
    {
        // kMatrixChannelDSPOn carries RejectDirectAccess but has no channels here.
        QCOMPARE(m_elements[350]->SetIndParam(0, 0, 1, kAll), kOutOfRange);
        // ExecGroupProc answers 0 for refusal and 1 for acceptance, unlike SetIndParam, where 0 is
        // success.
        QCOMPARE(m_elements[350]->ExecGroupProc(0, 0, 1, kAll), std::uint8_t(0));
    }

    void installingTwiceKeepsTheSameRules()
    {
        // A second installation, on top of the one init() already left in place.
        mem_SetGroupProc(m_elements);
        CElement* dspOn = m_elements[347];
        const std::int32_t other = OtherValue(dspOn, 3, 0);
        QCOMPARE(dspOn->SetIndParam(3, 0, other, kAll), kSameParam);
        QCOMPARE(dspOn->ExecGroupProc(3, 0, other, kAll), std::uint8_t(0));
        // An element without a row has no rule.
        QCOMPARE(RowOf(kInputPhase), nullptr);
        QCOMPARE(m_elements[kInputPhase]->ExecGroupProc(0, 0, 1, kAll), std::uint8_t(1));
    }

    void everyRowCarriesItsRule()
    {
        for (std::uint32_t r = 0; r < groupProcTable.count; ++r)
            QVERIFY2(groupProcTable.rows[r].rule != nullptr,
                     qPrintable(QString("row %1 %2").arg(r).arg(groupProcTable.rows[r].ruleName)));
    }

    void redirectedChannelAndValueAreStored()
    {
        CElement* fader = m_elements[kInputFader];
        Put(kInputFader, 0, 0, 10);
        Put(kInputFader, 1, 0, 20);
        // Comes after the Put calls, so that marks found later can only stem from the write under
        // test.
        fader->ResetAllParamDirty(kAll);
        fader->SetGroupProcPtr(RedirectToNextChannelHalfValue);

        QCOMPARE(fader->SetIndParamAndDirty(0, 0, 600, kAll), 0);
        QCOMPARE(fader->GetIndParam(1, 0), 300);
        QCOMPARE(fader->GetIndParam(0, 0), 10);
        // The parameter actually stored is the one marked.
        QCOMPARE(fader->GetIndParamDirty(1, 0, 0x2, 0), 1);
        QCOMPARE(fader->GetIndParamDirty(0, 0, 0x2, 0), 0);
    }

    void redirectedElementIsStored()
    {
        CElement* inputFader = m_elements[kInputFader];
        CElement* busFader = m_elements[kBusFader];
        Put(kInputFader, 3, 0, 10);
        Put(kBusFader, 3, 0, 20);
        busFader->ResetAllParamDirty(kAll);
        // Both elements are cleared, since the test checks that the target is marked and also that
        // the source is not.
        inputFader->ResetAllParamDirty(kAll);
        inputFader->SetGroupProcPtr(RedirectToBusFaderChannel3);

        QCOMPARE(inputFader->SetIndParamAndDirty(3, 0, 700, kAll), 0);
        QCOMPARE(busFader->GetIndParam(3, 0), 700);
        QCOMPARE(inputFader->GetIndParam(3, 0), 10);
        QCOMPARE(busFader->GetIndParamDirty(3, 0, 0x2, 0), 1);
        QCOMPARE(inputFader->GetIndParamDirty(3, 0, 0x2, 0), 0);
    }

    void redirectOutsideTheTargetIsRefused_data()
    {
        QTest::addColumn<void*>("rule");
        QTest::newRow("channel") << reinterpret_cast<void*>(RedirectPastLastChannel);
        QTest::newRow("index") << reinterpret_cast<void*>(RedirectPastLastIndex);
    }
    void redirectOutsideTheTargetIsRefused()
    {
        QFETCH(void*, rule);
        CElement* fader = m_elements[kInputFader];
        // Channel 39 accepts this value, so the kOutOfRange below can only be about the place the
        // rule redirects to.
        Put(kInputFader, 39, 0, 10);
        fader->SetGroupProcPtr(reinterpret_cast<GroupProc>(rule));
        QCOMPARE(fader->SetIndParamAndDirty(39, 0, 600, kAll), kOutOfRange);
        QCOMPARE(fader->GetIndParam(39, 0), 10);
    }

    void innerWriteLeavesTheOuterMaskInPlace()
    {
        m_elements[kInputFader]->SetGroupProcPtr(InnerWriteThenRecordMask);
        gOuterMaskAfterInnerWrite = 0;
        // 0x1FDF is the full mask without bit 0x20, which makes it distinguishable from the mask
        // of the inner write.
        QCOMPARE(m_elements[kInputFader]->SetIndParam(0, 0, 600, 0x1FDF), 0);
        QCOMPARE(gOuterMaskAfterInnerWrite, 0x1FDFu);
        QCOMPARE(m_elements[0]->GetRelatedDIrtyFlag(), 0x1FFFu);
    }

    void refusingRuleKeepsItsRelatedWrites()
    {
        CElement* fader = m_elements[kInputFader];
        Put(kInputFader, 6, 0, 10);
        Put(kInputFader, 7, 0, 20);
        fader->SetGroupProcPtr(WritePartnerThenRefuse);

        QCOMPARE(fader->SetIndParam(6, 0, 512, kAll), kSameParam);
        // The rule on the fader refuses, yet channel 7 holds 512: SetRelatedParam must store
        // without consulting that rule. A caller that gets kSameParam cannot conclude that nothing
        // changed.
        QCOMPARE(fader->GetIndParam(7, 0), 512);
        QCOMPARE(fader->GetIndParam(6, 0), 10);
    }

    void rulesDoNotRunWhileGroupPairHandlingIsOff()
    {
        CElement* fader = m_elements[kInputFader];
        fader->SetGroupProcPtr(AlwaysRefuse);
        const std::int32_t value = OtherValue(fader, 2, 0);
        QCOMPARE(fader->SetIndParam(2, 0, value, kAll), kSameParam);
        // Only the switch changes between the two writes; rule, channel and value stay the same.
        fader->SetGroupPairEnable(0);
        QCOMPARE(fader->SetIndParam(2, 0, value, kAll), 0);
        QCOMPARE(fader->GetIndParam(2, 0), value);
    }

    void ruleSeesTheFlagsOfTheWrite()
    {
        CElement* fader = m_elements[kInputFader];
        fader->SetGroupProcPtr(RecordFlags);
        gSeenFlags = 0;
        // 0x24 differs from both the full mask and the reset value 0, so a rule given a default
        // mask, or not run, would be noticed.
        QCOMPARE(fader->SetIndParam(9, 0, OtherValue(fader, 9, 0), 0x24), 0);
        QCOMPARE(gSeenFlags, 0x24u);
    }

    void partnerFollowsOnlyWhilePaired_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("paired");
        QTest::newRow("even, paired") << 4 << true;
        QTest::newRow("odd, paired") << 11 << true;
        QTest::newRow("even, unpaired") << 4 << false;
        QTest::newRow("odd, unpaired") << 11 << false;
    }
    void partnerFollowsOnlyWhilePaired()
    {
        QFETCH(int, channel);
        QFETCH(bool, paired);
        const std::uint32_t partner = PartnerChannel(channel);
        CElement* fader = m_elements[kInputFader];

        // The pair state is set on both channels, for example 4 and 5, or 11 and 10. Put keeps
        // rules from reacting while this state is built.
        Put(kInputPair, channel, 0, paired ? 1 : 0);
        Put(kInputPair, partner, 0, paired ? 1 : 0);
        Put(kInputFader, channel, 0, 100);
        Put(kInputFader, partner, 0, 200);

        fader->SetGroupProcPtr(PairWithInputs);
        QCOMPARE(fader->SetIndParam(channel, 0, 900, kAll), 0);
        QCOMPARE(fader->GetIndParam(channel, 0), 900);
        // The starting values 100 and 200 differ, so an unpaired partner must still hold exactly
        // its own 200.
        QCOMPARE(fader->GetIndParam(partner, 0), paired ? 900 : 200);
    }

    void partnerChannels()
    {
        QCOMPARE(PartnerChannel(0), 1u);
        QCOMPARE(PartnerChannel(1), 0u);
        // Pairs start at even channels: 38 and 39 belong together, as do 6 and 7.
        QCOMPARE(PartnerChannel(38), 39u);
        QCOMPARE(FirstChannelOfPair(7), 6u);
        QCOMPARE(FirstChannelOfPair(6), 6u);
    }

    void recallTestsReadTheSharedState()
    {
        QVERIFY(!IsRecalling(m_elements));
        QVERIFY(!IsSceneRecalling(m_elements));
        // The first argument alone turns on IsRecalling; IsSceneRecalling stays false until the
        // second is 1 as well.
        m_memory->SetRecalling(1, 0);
        QVERIFY(IsRecalling(m_elements));
        QVERIFY(!IsSceneRecalling(m_elements));
        m_memory->SetRecalling(1, 1);
        QVERIFY(IsSceneRecalling(m_elements));
    }

    // The cascading write runs the target's own rule and marks what it stored.
    void cascadingWriteRunsTheTargetRule()
    {
        CElement* phase = m_elements[kInputPhase];
        phase->ResetAllParamDirty(kAll);
        const std::int32_t other = OtherValue(phase, 5, 0);

        phase->SetGroupProcPtr(AlwaysRefuse);
        QCOMPARE(SetIndParamFromGroupProc(m_elements, kInputPhase, 5, 0, other, kAll), kSameParam);
        QCOMPARE(phase->GetIndParamDirty(5, 0, 0x4, 0), 0);

        phase->SetGroupProcPtr(PairWithInputs);
        // The refused write stored nothing, so the same value is still a real change here. The
        // narrow mask 0x4 lets the last check prove that 0x8 stays unmarked.
        QCOMPARE(SetIndParamFromGroupProc(m_elements, kInputPhase, 5, 0, other, 0x4), 0);
        QCOMPARE(phase->GetIndParam(5, 0), other);
        QCOMPARE(phase->GetIndParamDirty(5, 0, 0x4, 0), 1);
        // Only the kinds the write carried.
        QCOMPARE(phase->GetIndParamDirty(5, 0, 0x8, 0), 0);
    }
};

// Runs the tests without an application object, so they must not depend on one. The generated moc
// file is included below because the Q_OBJECT class is defined in a source file.
QTEST_APPLESS_MAIN(TestGroupProcTable)
#include "tst_groupproctable.moc"
