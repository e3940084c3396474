/*
 * Tests how CElement carries values across when two channels are paired (PairCopy) or a channel
 * joins a link group (LinkCopy), and checks the three PairTable tables that list parameter ranges
 * for pairing. A typical test writes starting values with Put() or FillNonDefault(), makes one
 * copy call, then reads parameters, link switches or dirty bits back through E(). The fixture
 * builds a new CMixerMemory for each run, so no test depends on another's values. Starting values
 * are picked to differ from the expected ones where the range allows, since a copy that did
 * nothing would otherwise pass.
 */
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "model/NS_LookupUtility.h"
#include "model/PairTable.h"

#include <QtTest>

#include <memory>

namespace {

// The thirteen low bits set, passed as the last argument of setters and copy calls. Tests that
// look at dirty bits pass a narrower value such as 0x4 or 0 to the copy call instead.
constexpr std::uint32_t kAll = 0x1FFF;
// Expected result when PairCopy or LinkCopy refuses its arguments. An accepted call gives 0, even
// if it had nothing to copy.
constexpr int kOutOfRange = -1;

// Element numbers of the name map.
enum : std::uint32_t
{
    // These numbers index the array behind E(), and tableRows() turns the same numbering into
    // names through elementName().
    kScenePanLink = 17,
    kInputPhase = 22,
    kInputPair = 23,
    kInputChannelPan = 26,
    kInputFader = 27,
    kInputGate = 29,
    kInputComp = 30,
    kInputEQ = 31,
    kInputRouting = 33,
    kInputAUX = 34,
    kInputAUXPan = 35,
    kInputGroup = 37,
    kBusPair = 38,
    kBusBalance = 41,
    kBusComp = 44,
    kBusEQ = 45,
    kBusOutGroup = 50,
    kAUXPair = 51,
    kAUXType = 54,
    kAUXComp = 58,
    kAUXEQ = 59,
    kAUXOutGroup = 63,
    kMatrixPair = 64,
    kStereoPair = 74,
    kStereoBalance = 77,
    kStereoComp = 80,
    kStereoEQ = 81,
    kStereoOutGroup = 85,
    kSetupPreference = 128,
    kSetupSoloMasterOn = 174,
};

// Parameter indices inside a gate or compressor element. The compressor index serves the input,
// bus and AUX families alike.
constexpr std::uint32_t kGateLink = 1;
constexpr std::uint32_t kCompLink = 2;
// Index of the flag for group 0 in a group element; add the group number for the others. Group 2
// of the input EQ is 20 + 2 = 22. The bases lie four apart, so groups 0 to 3 fit, and a fifth
// dynamics group would land on the first EQ flag. The two bus bases also serve the AUX and stereo
// group elements.
constexpr std::uint32_t kInGroupDynamics1 = 16;
constexpr std::uint32_t kInGroupEQ1 = 20;
constexpr std::uint32_t kBusGroupDynamics1 = 8;
constexpr std::uint32_t kBusGroupEQ1 = 12;

} // namespace

// Qt Test runs each private slot as a test, except init() and cleanup(), which frame each run, and
// the slots ending in _data, which supply rows to the slot of the same name.
class TestPairCopy : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CMixerMemory> m_memory;
    // Borrowed from m_memory, so it may be used only between init() and cleanup().
    CElement** m_elements = nullptr;

    // No range check, so the number must be a valid element. Several tests use E(0) merely as an
    // object to call on, because PairCopy and LinkCopy take the element number as an argument.
    CElement* E(std::uint32_t element) const { return m_elements[element]; }

    // Starting values are set without any rule.
    void Put(std::uint32_t element, std::uint32_t channel, std::uint32_t index, std::int32_t value)
    {
        // The switch is off just for this one write, so that filling one channel doesn't disturb
        // its partner or group members. It must be on again before the copy under test runs.
        m_memory->SetGroupPairEnable(0);
        E(element)->SetIndParam(channel, index, value, kAll);
        m_memory->SetGroupPairEnable(1);
        // Catches a starting value that the element did not take as given. On failure QCOMPARE
        // leaves Put() only; the calling test is marked failed but runs on.
        QCOMPARE(E(element)->GetIndParam(channel, index), value);
    }

    // A value of the parameter that is not its default (its maximum, or its minimum when the
    // maximum is the default), and a second one different from the first where the range allows.
    std::int32_t NonDefault(std::uint32_t element, std::uint32_t index) const
    {
        CElement* e = E(element);
        // With a range of 0 to 1, a default of 0 gives 1 and a default of 1 gives 0.
        return e->GetIndParamMax(index) != e->GetIndParamDefault(index) ? e->GetIndParamMax(index)
                                                                        : e->GetIndParamMin(index);
    }
    std::int32_t OtherNonDefault(std::uint32_t element, std::uint32_t index) const
    {
        CElement* e = E(element);
        const std::int32_t first = NonDefault(element, index);
        // Scans upward from the minimum. For a range of -3 to 3 with default 0, NonDefault() gives
        // 3 and this gives -3.
        for (std::int32_t v = e->GetIndParamMin(index); v <= e->GetIndParamMax(index); ++v) {
            if (v != first && v != e->GetIndParamDefault(index))
                return v;
        }
        // A two-valued switch has no second candidate, so both helpers return the same number. A
        // test that needs two distinct values must check for that itself.
        return first;
    }

    // Both ends are included, so 0 to 15 writes sixteen parameters. Passing true for the last
    // argument selects the second set of values, used to tell two channels apart.
    void FillNonDefault(std::uint32_t element, std::uint32_t channel, std::uint32_t first,
                        std::uint32_t last, bool other = false)
    {
        for (std::uint32_t i = first; i <= last; ++i)
            Put(element, channel, i, other ? OtherNonDefault(element, i) : NonDefault(element, i));
    }

private slots:
    // Runs before each test and each data row. The element array is fetched last, once the new
    // memory has been set up, and replaces the pointer left from the previous run.
    void init()
    {
        m_memory = std::make_unique<CMixerMemory>();
        m_memory->Initialize();
        m_memory->PowerOnReset();
        m_elements = m_memory->GetElements();
    }
    void cleanup() { m_memory.reset(); }

    void tablesHaveTheirRowCounts()
    {
        QCOMPARE(int(ChPairTbl.count), 27);
        QCOMPARE(int(BusPairTbl.count), 15);
        QCOMPARE(int(AUXPairTbl.count), 15);
        for (const PairTable* table : {&ChPairTbl, &BusPairTbl, &AUXPairTbl}) {
            for (int r = 0; r < table->count; ++r) {
                // Must stay ahead of the GetNumParams() check: QVERIFY returns on failure, so a
                // bad element number is never used to index the array.
                QVERIFY(table->rows[r].element < 416);
                QVERIFY(table->rows[r].firstIndex <= table->rows[r].lastIndex);
                // lastIndex is inclusive, so it has to be strictly below the number of parameters.
                QVERIFY(table->rows[r].lastIndex < E(table->rows[r].element)->GetNumParams());
            }
        }
        // The rows written through the element's own rule.
        QCOMPARE(ChPairTbl.rows[0].how, std::uint16_t(1));
        // Rows 21 and 22 name the same element, kSetupSoloChOn, but index 0 goes through the rule
        // and index 1 does not. That is why they can't be merged into one range.
        QCOMPARE(ChPairTbl.rows[21].how, std::uint16_t(1));
        QCOMPARE(ChPairTbl.rows[22].how, std::uint16_t(0));
        QCOMPARE(BusPairTbl.rows[13].how, std::uint16_t(1));
        QCOMPARE(AUXPairTbl.rows[1].how, std::uint16_t(0));
    }

    // Every row of the three tables, named through the name map so that a swapped element or
    // range shows.
    void tableRows_data()
    {
        // The column names and types must match the QFETCH lines in tableRows(). The first column
        // selects the table: 0 for channels, 1 for buses, 2 for AUX.
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("element");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("how");
        QTest::newRow("Ch 0 kInputGroup") << 0 << 0 << "kInputGroup" << 0 << 24 << 1;
        QTest::newRow("Ch 1 kInputGate") << 0 << 1 << "kInputGate" << 0 << 10 << 0;
        QTest::newRow("Ch 2 kInputInsert") << 0 << 2 << "kInputInsert" << 0 << 2 << 0;
        QTest::newRow("Ch 3 kInputAttenuator") << 0 << 3 << "kInputAttenuator" << 0 << 1 << 0;
        QTest::newRow("Ch 4 kInputEQ") << 0 << 4 << "kInputEQ" << 0 << 15 << 0;
        QTest::newRow("Ch 5 kInputComp") << 0 << 5 << "kInputComp" << 0 << 9 << 0;
        QTest::newRow("Ch 6 kInputChannelOn") << 0 << 6 << "kInputChannelOn" << 0 << 0 << 0;
        QTest::newRow("Ch 7 kInputChannelDSPOn") << 0 << 7 << "kInputChannelDSPOn" << 0 << 0 << 0;
        QTest::newRow("Ch 8 kInputFader") << 0 << 8 << "kInputFader" << 0 << 1 << 0;
        // Each AUX send takes three indices, 3n to 3n + 2 for AUX n. Row 9 + n covers the last
        // two, so AUX 11 is row 20 with 34 to 35. The on switch at 3n is left out of the table
        // because its value depends on the AUX type, which inputPairSendOnSwitchesFollowAUXType()
        // tests.
        QTest::newRow("Ch 9 kInputAUX") << 0 << 9 << "kInputAUX" << 1 << 2 << 0;
        QTest::newRow("Ch 10 kInputAUX") << 0 << 10 << "kInputAUX" << 4 << 5 << 0;
        QTest::newRow("Ch 11 kInputAUX") << 0 << 11 << "kInputAUX" << 7 << 8 << 0;
        QTest::newRow("Ch 12 kInputAUX") << 0 << 12 << "kInputAUX" << 10 << 11 << 0;
        QTest::newRow("Ch 13 kInputAUX") << 0 << 13 << "kInputAUX" << 13 << 14 << 0;
        QTest::newRow("Ch 14 kInputAUX") << 0 << 14 << "kInputAUX" << 16 << 17 << 0;
        QTest::newRow("Ch 15 kInputAUX") << 0 << 15 << "kInputAUX" << 19 << 20 << 0;
        QTest::newRow("Ch 16 kInputAUX") << 0 << 16 << "kInputAUX" << 22 << 23 << 0;
        QTest::newRow("Ch 17 kInputAUX") << 0 << 17 << "kInputAUX" << 25 << 26 << 0;
        QTest::newRow("Ch 18 kInputAUX") << 0 << 18 << "kInputAUX" << 28 << 29 << 0;
        QTest::newRow("Ch 19 kInputAUX") << 0 << 19 << "kInputAUX" << 31 << 32 << 0;
        QTest::newRow("Ch 20 kInputAUX") << 0 << 20 << "kInputAUX" << 34 << 35 << 0;
        QTest::newRow("Ch 21 kSetupSoloChOn") << 0 << 21 << "kSetupSoloChOn" << 0 << 0 << 1;
        QTest::newRow("Ch 22 kSetupSoloChOn") << 0 << 22 << "kSetupSoloChOn" << 1 << 1 << 0;
        QTest::newRow("Ch 23 kSceneRecallSafeIn") << 0 << 23 << "kSceneRecallSafeIn" << 0 << 0 << 0;
        QTest::newRow("Ch 24 kGlobalRecallSafeIn") << 0 << 24 << "kGlobalRecallSafeIn" << 0 << 0 << 0;
        QTest::newRow("Ch 25 kGlobalInputFadeTime") << 0 << 25 << "kGlobalInputFadeTime" << 0 << 0 << 0;
        QTest::newRow("Ch 26 kGlobalPasteIn") << 0 << 26 << "kGlobalPasteIn" << 0 << 0 << 0;
        QTest::newRow("Bus 0 kBusOutGroup") << 1 << 0 << "kBusOutGroup" << 0 << 16 << 1;
        QTest::newRow("Bus 1 kBusInsert") << 1 << 1 << "kBusInsert" << 0 << 2 << 0;
        QTest::newRow("Bus 2 kBusAttenuator") << 1 << 2 << "kBusAttenuator" << 0 << 1 << 0;
        QTest::newRow("Bus 3 kBusEQ") << 1 << 3 << "kBusEQ" << 0 << 15 << 0;
        QTest::newRow("Bus 4 kBusComp") << 1 << 4 << "kBusComp" << 0 << 9 << 0;
        QTest::newRow("Bus 5 kBusChannelOn") << 1 << 5 << "kBusChannelOn" << 0 << 0 << 0;
        QTest::newRow("Bus 6 kBusChannelDSPOn") << 1 << 6 << "kBusChannelDSPOn" << 0 << 0 << 0;
        QTest::newRow("Bus 7 kBusFader") << 1 << 7 << "kBusFader" << 0 << 1 << 0;
        QTest::newRow("Bus 8 kBusToMatrix") << 1 << 8 << "kBusToMatrix" << 0 << 15 << 0;
        QTest::newRow("Bus 9 kBusToStereo") << 1 << 9 << "kBusToStereo" << 0 << 1 << 0;
        QTest::newRow("Bus 10 kSceneRecallSafeBus") << 1 << 10 << "kSceneRecallSafeBus" << 0 << 0 << 0;
        QTest::newRow("Bus 11 kGlobalRecallSafeBus") << 1 << 11 << "kGlobalRecallSafeBus" << 0 << 0 << 0;
        QTest::newRow("Bus 12 kGlobalBusFadeTime") << 1 << 12 << "kGlobalBusFadeTime" << 0 << 0 << 0;
        QTest::newRow("Bus 13 kSetupSoloMasterOn") << 1 << 13 << "kSetupSoloMasterOn" << 0 << 0 << 1;
        QTest::newRow("Bus 14 kGlobalPasteBus") << 1 << 14 << "kGlobalPasteBus" << 0 << 0 << 0;
        // Unlike the bus table, this one has no kSetupSoloMasterOn row. The solo master of an AUX
        // sits at another channel number than the AUX itself and is checked in
        // auxPairWithoutResetCopiesSends().
        QTest::newRow("AUX 0 kAUXOutGroup") << 2 << 0 << "kAUXOutGroup" << 0 << 16 << 1;
        QTest::newRow("AUX 1 kAUXInsert") << 2 << 1 << "kAUXInsert" << 0 << 2 << 0;
        QTest::newRow("AUX 2 kAUXAttenuator") << 2 << 2 << "kAUXAttenuator" << 0 << 1 << 0;
        QTest::newRow("AUX 3 kAUXEQ") << 2 << 3 << "kAUXEQ" << 0 << 15 << 0;
        QTest::newRow("AUX 4 kAUXComp") << 2 << 4 << "kAUXComp" << 0 << 9 << 0;
        QTest::newRow("AUX 5 kAUXChannelOn") << 2 << 5 << "kAUXChannelOn" << 0 << 0 << 0;
        QTest::newRow("AUX 6 kAUXChannelDSPOn") << 2 << 6 << "kAUXChannelDSPOn" << 0 << 0 << 0;
        QTest::newRow("AUX 7 kAUXFader") << 2 << 7 << "kAUXFader" << 0 << 1 << 0;
        QTest::newRow("AUX 8 kAUXToMatrix") << 2 << 8 << "kAUXToMatrix" << 0 << 15 << 0;
        QTest::newRow("AUX 9 kSceneRecallSafeAUX") << 2 << 9 << "kSceneRecallSafeAUX" << 0 << 0 << 0;
        QTest::newRow("AUX 10 kAUXType") << 2 << 10 << "kAUXType" << 0 << 0 << 0;
        QTest::newRow("AUX 11 kAuxSendPrePoint") << 2 << 11 << "kAuxSendPrePoint" << 0 << 0 << 0;
        QTest::newRow("AUX 12 kGlobalRecallSafeAUX") << 2 << 12 << "kGlobalRecallSafeAUX" << 0 << 0 << 0;
        QTest::newRow("AUX 13 kGlobalAUXFadeTime") << 2 << 13 << "kGlobalAUXFadeTime" << 0 << 0 << 0;
        QTest::newRow("AUX 14 kGlobalPasteAUX") << 2 << 14 << "kGlobalPasteAUX" << 0 << 0 << 0;
    }
    void tableRows()
    {
        QFETCH(int, table);
        QFETCH(int, row);
        QFETCH(QString, element);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, how);
        // The order has to agree with the numbers in the first data column.
        const PairTable* tables[] = {&ChPairTbl, &BusPairTbl, &AUXPairTbl};
        const PairTableRow& entry = tables[table]->rows[row];
        QCOMPARE(QString(NS_LookupUtility::elementName(int(entry.element))), element);
        QCOMPARE(int(entry.firstIndex), first);
        QCOMPARE(int(entry.lastIndex), last);
        QCOMPARE(int(entry.how), how);
    }

    void notAPairElement()
    {
        QCOMPARE(E(0)->PairCopy(kInputPhase, 4, 5, 1, kAll), kOutOfRange);
        // The copying flag must read 0 after a refused call as well as after a completed one.
        QCOMPARE(E(0)->GetPairCopying(), std::uint8_t(0));
    }

    void inputPairWithReset()
    {
        // Both channels start away from the defaults, so a reset that reached only one of them
        // would show.
        for (std::uint32_t c : {4u, 5u}) {
            FillNonDefault(kInputEQ, c, 0, 15);
            FillNonDefault(kInputGate, c, 0, 10);
            FillNonDefault(kInputComp, c, 0, 9);
            FillNonDefault(kInputFader, c, 0, 1);
            Put(kInputAUX, c, 2, NonDefault(kInputAUX, 2));
        }

        // The fourth argument asks for a reset: 1 puts both channels at defaults, 0 copies the
        // first channel to the second.
        QCOMPARE(E(kInputPair)->PairCopy(kInputPair, 4, 5, 1, kAll), 0);
        QCOMPARE(E(0)->GetPairCopying(), std::uint8_t(0));

        for (std::uint32_t c : {4u, 5u}) {
            for (std::uint32_t i = 0; i < 16; ++i)
                QCOMPARE(E(kInputEQ)->GetIndParam(c, i), E(kInputEQ)->GetIndParamDefault(i));
            // Index 1 is missing here because it is the gate link, which pairing switches on
            // instead of resetting.
            for (std::uint32_t i : {0u, 2u, 3u, 10u})
                QCOMPARE(E(kInputGate)->GetIndParam(c, i), E(kInputGate)->GetIndParamDefault(i));
            QCOMPARE(E(kInputFader)->GetIndParam(c, 0), E(kInputFader)->GetIndParamDefault(0));
            QCOMPARE(E(kInputAUX)->GetIndParam(c, 2), E(kInputAUX)->GetIndParamDefault(2));
            // Both get gate and dynamics link.
            QCOMPARE(E(kInputGate)->GetIndParam(c, kGateLink), 1);
            QCOMPARE(E(kInputComp)->GetIndParam(c, kCompLink), 1);
        }
        // The pair is spread across the pan range, the lower channel at the minimum and the upper
        // at the maximum.
        QCOMPARE(E(kInputChannelPan)->GetIndParam(4, 0), E(kInputChannelPan)->GetIndParamMin(0));
        QCOMPARE(E(kInputChannelPan)->GetIndParam(5, 0), E(kInputChannelPan)->GetIndParamMax(0));
    }

    void inputPairWithoutResetCopiesSource()
    {
        FillNonDefault(kInputEQ, 6, 0, 15);
        // The target gets the second set of values, so parameters with a wide enough range differ
        // from the source before the call.
        FillNonDefault(kInputEQ, 7, 0, 15, true);
        std::int32_t source[16];
        // Saved before the call, so the checks below also notice a copy that ran the wrong way and
        // altered channel 6.
        for (std::uint32_t i = 0; i < 16; ++i)
            source[i] = E(kInputEQ)->GetIndParam(6, i);

        QCOMPARE(E(kInputPair)->PairCopy(kInputPair, 6, 7, 0, kAll), 0);
        for (std::uint32_t i = 0; i < 16; ++i) {
            QCOMPARE(E(kInputEQ)->GetIndParam(7, i), source[i]);
            QCOMPARE(E(kInputEQ)->GetIndParam(6, i), source[i]);
        }
    }

    // The stereo routing follows only when preference 46 asks for it.
    void inputPairRoutingFollowsPreference_data()
    {
        QTest::addColumn<int>("preference");
        QTest::newRow("linked") << 1;
        QTest::newRow("independent") << 0;
    }
    void inputPairRoutingFollowsPreference()
    {
        QFETCH(int, preference);
        Put(kSetupPreference, 46, 0, preference);
        // Source and target start out different: the target turns 1 only if the routing was
        // copied, and stays 0 if it was not.
        Put(kInputRouting, 2, 0, 1);
        Put(kInputRouting, 3, 0, 0);
        QCOMPARE(E(kInputPair)->PairCopy(kInputPair, 2, 3, 0, kAll), 0);
        QCOMPARE(E(kInputRouting)->GetIndParam(3, 0), preference == 1 ? 1 : 0);
    }

    // Sends to an AUX of type 1 stay off when paired with reset; others take the default.
    void inputPairSendOnSwitchesFollowAUXType()
    {
        // AUX 0 is type 1 and AUX 1 is type 0. Their on switches are send indices 0 and 3, so one
        // call covers both cases.
        Put(kAUXType, 0, 0, 1);
        Put(kAUXType, 1, 0, 0);
        Put(kInputAUX, 8, 0, 1);
        Put(kInputAUX, 9, 0, 1);
        Put(kInputAUX, 8, 3, NonDefault(kInputAUX, 3));
        QCOMPARE(E(kInputPair)->PairCopy(kInputPair, 8, 9, 1, kAll), 0);
        QCOMPARE(E(kInputAUX)->GetIndParam(8, 0), 0);
        QCOMPARE(E(kInputAUX)->GetIndParam(9, 0), 0);
        QCOMPARE(E(kInputAUX)->GetIndParam(8, 3), E(kInputAUX)->GetIndParamDefault(3));
        QCOMPARE(E(kInputAUX)->GetIndParam(9, 3), E(kInputAUX)->GetIndParamDefault(3));
    }

    void busPairWithReset()
    {
        Put(kBusComp, 2, kCompLink, 0);
        Put(kBusComp, 3, kCompLink, 0);
        FillNonDefault(kBusEQ, 3, 0, 15);
        // The channels are passed in descending order on purpose. Bus 2 must still get the minimum
        // balance and bus 3 the maximum, so the side follows the channel number and not the
        // argument order.
        QCOMPARE(E(kBusPair)->PairCopy(kBusPair, 3, 2, 1, kAll), 0);
        QCOMPARE(E(kBusBalance)->GetIndParam(2, 0), E(kBusBalance)->GetIndParamMin(0));
        QCOMPARE(E(kBusBalance)->GetIndParam(3, 0), E(kBusBalance)->GetIndParamMax(0));
        QCOMPARE(E(kBusComp)->GetIndParam(2, kCompLink), 1);
        QCOMPARE(E(kBusComp)->GetIndParam(3, kCompLink), 1);
        for (std::uint32_t i = 0; i < 16; ++i)
            QCOMPARE(E(kBusEQ)->GetIndParam(3, i), E(kBusEQ)->GetIndParamDefault(i));
    }

    void matrixPairChangesNothing()
    {
        // A matrix pair is a valid pair element, so the result is 0 and not the refusal that
        // notAPairElement() expects.
        QCOMPARE(E(kMatrixPair)->PairCopy(kMatrixPair, 0, 1, 0, kAll), 0);
        QCOMPARE(E(0)->GetPairCopying(), std::uint8_t(0));
    }

    void stereoPairWithReset()
    {
        Put(kStereoBalance, 0, 0, 0);
        Put(kStereoBalance, 1, 0, 0);
        QCOMPARE(E(kStereoPair)->PairCopy(kStereoPair, 0, 1, 1, kAll), 0);
        QCOMPARE(E(kStereoBalance)->GetIndParam(0, 0), E(kStereoBalance)->GetIndParamMin(0));
        QCOMPARE(E(kStereoBalance)->GetIndParam(1, 0), E(kStereoBalance)->GetIndParamMax(0));
    }

    void stereoPairWithoutResetChangesNothing()
    {
        // Same start as in stereoPairWithReset(), with only the reset argument changed, which
        // shows that the spread to minimum and maximum belongs to the reset.
        Put(kStereoBalance, 0, 0, 0);
        Put(kStereoBalance, 1, 0, 0);
        QCOMPARE(E(kStereoPair)->PairCopy(kStereoPair, 0, 1, 0, kAll), 0);
        QCOMPARE(E(kStereoBalance)->GetIndParam(0, 0), 0);
        QCOMPARE(E(kStereoBalance)->GetIndParam(1, 0), 0);
    }

    void auxPairWithoutResetCopiesSends()
    {
        // AUX 3 and 4 (zero-based 2 and 3) are AUX pair 1.
        for (std::uint32_t c : {0u, 17u, 39u}) {
            Put(kInputAUX, c, 6, 1);
            Put(kInputAUX, c, 7, 1);
            // The level differs per input (600, 617, 639), so a value taken from the wrong input
            // would show.
            Put(kInputAUX, c, 8, 600 + c);
            Put(kInputAUX, c, 9, 0);
            Put(kInputAUX, c, 10, 0);
            Put(kInputAUX, c, 11, 100);
            // The pan is indexed by AUX pair, 2 / 2 = 1. Starting at 20 makes the expected return
            // to 0 visible.
            Put(kInputAUXPan, c, 1, 20);
        }
        Put(kScenePanLink, 0, 1, 0);
        // Starts at 0 so that the 1 read later can only come from PairCopy, which sets the pair
        // switch itself.
        Put(kAUXPair, 2, 0, 0);
        // Solo master entries 0 to 7 belong to the buses, so AUX 2 is entry 8 + 2 = 10 and AUX 3
        // is entry 11.
        Put(kSetupSoloMasterOn, 10, 0, 1);
        Put(kSetupSoloMasterOn, 11, 0, 0);

        QCOMPARE(E(kAUXPair)->PairCopy(kAUXPair, 2, 3, 0, kAll), 0);
        for (std::uint32_t c : {0u, 17u, 39u}) {
            QCOMPARE(E(kInputAUX)->GetIndParam(c, 9), 1);
            QCOMPARE(E(kInputAUX)->GetIndParam(c, 10), 1);
            QCOMPARE(E(kInputAUX)->GetIndParam(c, 11), std::int32_t(600 + c));
            QCOMPARE(E(kInputAUXPan)->GetIndParam(c, 1), 0);
        }
        QCOMPARE(E(kAUXPair)->GetIndParam(2, 0), 1);
        // The AUX solo masters follow the eight buses.
        QCOMPARE(E(kSetupSoloMasterOn)->GetIndParam(11, 0), 1);
        QCOMPARE(E(kAUXComp)->GetIndParam(2, kCompLink), 1);
        QCOMPARE(E(kAUXComp)->GetIndParam(3, kCompLink), 1);
    }

    void auxPairWithResetSpreadsPairedInputs()
    {
        // Inputs 10 and 11 are paired, input 12 is not.
        Put(kInputPair, 10, 0, 1);
        Put(kInputPair, 11, 0, 1);
        Put(kInputPair, 12, 0, 0);
        // Pan link starts on for AUX pair 0, and pairing with reset is expected to turn it off.
        Put(kScenePanLink, 0, 0, 1);
        for (std::uint32_t c : {10u, 11u, 12u}) {
            Put(kInputAUX, c, 2, 700);
            Put(kInputAUX, c, 5, 700);
            Put(kInputAUXPan, c, 0, 5);
        }

        QCOMPARE(E(kAUXPair)->PairCopy(kAUXPair, 0, 1, 1, kAll), 0);
        QCOMPARE(E(kScenePanLink)->GetIndParam(0, 0), 0);
        for (std::uint32_t c : {10u, 11u, 12u}) {
            QCOMPARE(E(kInputAUX)->GetIndParam(c, 2), E(kInputAUX)->GetIndParamDefault(2));
            // The level of the second AUX, index 5, is held against the default of the first,
            // index 2: both sends must end at the same level.
            QCOMPARE(E(kInputAUX)->GetIndParam(c, 5), E(kInputAUX)->GetIndParamDefault(2));
        }
        QCOMPARE(E(kInputAUXPan)->GetIndParam(10, 0), E(kInputAUXPan)->GetIndParamMin(0));
        QCOMPARE(E(kInputAUXPan)->GetIndParam(11, 0), E(kInputAUXPan)->GetIndParamMax(0));
        // An unpaired input has no partner to spread against, so its pan moves from 5 to 0.
        QCOMPARE(E(kInputAUXPan)->GetIndParam(12, 0), 0);
    }

    // Pairing a type-0 AUX with a type-1 AUX marks the sends that sit at the type-1 level.
    void auxPairMarksSendsAtTypeOneLevel()
    {
        Put(kAUXType, 4, 0, 0);
        Put(kAUXType, 5, 0, 1);
        // Index 17 is 3 * 5 + 2, the level of the send to AUX 5, the type-1 member. Input 3 sits
        // at the level that gets marked and input 4 does not.
        Put(kInputAUX, 3, 17, 823);
        Put(kInputAUX, 4, 17, 500);
        // Must follow the Put() calls, which write with all mask bits. PairCopy is then given a
        // mask of 0, so bit 0x2 on input 3 comes from the marking alone.
        E(kInputAUX)->ResetAllParamDirty(kAll);
        QCOMPARE(E(kAUXPair)->PairCopy(kAUXPair, 4, 5, 0, 0), 0);
        QCOMPARE(E(kInputAUX)->GetIndParamDirty(3, 17, 0x2, 0), 1);
        QCOMPARE(E(kInputAUX)->GetIndParamDirty(4, 17, 0x2, 0), 0);
    }

    void linkCopyRefusesBadArguments()
    {
        // Group 4 is one past the last group, for inputs and outputs alike. The third call has a
        // valid group but names a fader, which can't be linked.
        QCOMPARE(E(0)->LinkCopy(kInputEQ, 0, 4, kAll), kOutOfRange);
        QCOMPARE(E(0)->LinkCopy(kBusComp, 0, 4, kAll), kOutOfRange);
        QCOMPARE(E(0)->LinkCopy(kInputFader, 0, 0, kAll), kOutOfRange);
    }

    void linkCopyWithoutOtherMemberChangesNothing()
    {
        // Clears the flag on the 39 other inputs, leaving channel 7 as the sole member. It must
        // not count itself as a source.
        for (std::uint32_t c = 0; c < 40; ++c)
            Put(kInputGroup, c, kInGroupEQ1 + 1, c == 7 ? 1 : 0);
        FillNonDefault(kInputEQ, 7, 0, 15);
        QCOMPARE(E(0)->LinkCopy(kInputEQ, 7, 1, kAll), 0);
        for (std::uint32_t i = 0; i < 16; ++i)
            QCOMPARE(E(kInputEQ)->GetIndParam(7, i), NonDefault(kInputEQ, i));
    }

    void linkCopyInputTakesFirstOtherMember_data()
    {
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("flagBase");
        QTest::addColumn<int>("params");
        QTest::addColumn<int>("wideIndex");
        // The last column is a parameter with at least two non-default values, where the two fill
        // patterns are sure to differ.
        QTest::newRow("EQ") << int(kInputEQ) << int(kInGroupEQ1) << 16 << 3;
        QTest::newRow("dynamics") << int(kInputComp) << int(kInGroupDynamics1) << 10 << 9;
    }
    void linkCopyInputTakesFirstOtherMember()
    {
        QFETCH(int, element);
        QFETCH(int, flagBase);
        QFETCH(int, params);
        QFETCH(int, wideIndex);
        const std::uint32_t group = 2;
        for (std::uint32_t c = 0; c < 40; ++c)
            Put(kInputGroup, c, flagBase + group, c == 3 || c == 9 || c == 12 ? 1 : 0);
        // Only channel 9 gets the first pattern. Had channel 12 been taken as the source, or
        // nothing been copied, channel 3 would keep the second pattern at wideIndex.
        FillNonDefault(element, 9, 0, params - 1);
        FillNonDefault(element, 12, 0, params - 1, true);
        FillNonDefault(element, 3, 0, params - 1, true);
        E(element)->ResetAllParamDirty(kAll);

        // Channel 3 is itself a member: the first other member is channel 9.
        QCOMPARE(E(0)->LinkCopy(element, 3, group, 0x4), 0);
        for (int i = 0; i < params; ++i)
            QCOMPARE(E(element)->GetIndParam(3, i), E(element)->GetIndParam(9, i));
        // Guards the test itself: with equal patterns here, the comparison could not tell channel
        // 9 from channel 12.
        QVERIFY(NonDefault(element, wideIndex) != OtherNonDefault(element, wideIndex));
        QCOMPARE(E(element)->GetIndParamDirty(3, wideIndex, 0x4, 0), 1);
    }

    void linkCopyOutputNumbersAcrossFamilies()
    {
        const std::uint32_t group = 1;
        for (std::uint32_t c = 0; c < 8; ++c) {
            // Buses are outputs 0 to 7 and AUX channels are outputs 8 to 15. Group 1 has its
            // dynamics flag at 8 + 1 = 9 in both families.
            Put(kBusOutGroup, c, kBusGroupDynamics1 + group, c == 0 ? 1 : 0);
            Put(kAUXOutGroup, c, kBusGroupDynamics1 + group, c == 0 ? 1 : 0);
        }
        FillNonDefault(kBusComp, 0, 0, 9);
        FillNonDefault(kAUXComp, 0, 0, 9, true);
        const std::int32_t busLocation = E(kBusComp)->GetIndParamMin(0);
        const std::int32_t auxLocation = E(kAUXComp)->GetIndParamMax(0);
        QVERIFY(busLocation != auxLocation);
        // These writes come after the fills, which also set index 0. The two locations must
        // differ, or a wrongly copied one would go unnoticed.
        Put(kBusComp, 0, 0, busLocation);
        Put(kAUXComp, 0, 0, auxLocation);

        // AUX 0 is output 8, so bus 0 (output 0) is the first other member.
        QCOMPARE(E(0)->LinkCopy(kAUXComp, 0, group, 0), 0);
        for (std::uint32_t i = 1; i < 10; ++i)
            QCOMPARE(E(kAUXComp)->GetIndParam(0, i), E(kBusComp)->GetIndParam(0, i));
        // The location of the compressor is not copied.
        QCOMPARE(E(kAUXComp)->GetIndParam(0, 0), auxLocation);
    }

    void linkCopyOutputEQToStereo()
    {
        const std::uint32_t group = 3;
        // With the buses and stereo 0 cleared, AUX 5 is the only other member, so the search has
        // to pass over the whole bus family and skip the target, stereo 1. The flag index is 12 +
        // 3 = 15.
        for (std::uint32_t c = 0; c < 8; ++c) {
            Put(kBusOutGroup, c, kBusGroupEQ1 + group, 0);
            Put(kAUXOutGroup, c, kBusGroupEQ1 + group, c == 5 ? 1 : 0);
        }
        Put(kStereoOutGroup, 0, kBusGroupEQ1 + group, 0);
        Put(kStereoOutGroup, 1, kBusGroupEQ1 + group, 1);
        FillNonDefault(kAUXEQ, 5, 0, 15);
        FillNonDefault(kStereoEQ, 1, 0, 15, true);

        QCOMPARE(E(0)->LinkCopy(kStereoEQ, 1, group, 0), 0);
        for (std::uint32_t i = 0; i < 16; ++i)
            QCOMPARE(E(kStereoEQ)->GetIndParam(1, i), E(kAUXEQ)->GetIndParam(5, i));
    }
};

// Supplies main() without creating an application object. The moc include that follows is needed
// because the Q_OBJECT class is declared in a .cpp.
QTEST_APPLESS_MAIN(TestPairCopy)
#include "tst_paircopy.moc"
