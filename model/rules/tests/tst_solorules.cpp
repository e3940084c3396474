/*
 * Data-driven Qt tests for what one write to a solo switch, a solo setup parameter, the global
 * solo mode or a user-assignable key does to the rest of the console state. A _data() slot fills a
 * table through row(), with the small helpers building the cells, and the slot of the same name
 * gives each row a new RuleFixture and passes it to runWriteRow. A row holds starting cells,
 * earlier writes, the write under test, its flags and recall state, the expected answer and the
 * cells expected afterwards. The last three tests have no table and drive the fixture, and two of
 * them the solo operations, directly.
 */
#include "RuleFixture.h"
#include "SoloSetupRows.h"
#include "model/rules/SoloOperations.h"
#include "model/rules/SoloRules.h"

#include <QtTest>

namespace {

constexpr std::uint32_t kAll = RuleFixture::kAll;
constexpr int kOK = RuleFixture::kOK;
// A refusal is recognised by the kSameParam answer. That answer alone does not prove that nothing
// was stored: several rows of soloMode_data expect it together with a changed value.
constexpr int kRefused = RuleFixture::kSameParam;

// Solo source kinds as kSoloInOutLocal holds them.
constexpr std::int32_t kInputs = 0;
constexpr std::int32_t kOutputs = 1;
// All-off lies between the channel kinds and the group kinds, so the kinds cannot be split by a
// single comparison. It also does not mean that no solo is held: see the row with a stacked output
// solo.
constexpr std::int32_t kAllOff = 2;
constexpr std::int32_t kInGroups = 3;
constexpr std::int32_t kOutGroups = 4;

Cell chOn(std::uint32_t ch, std::int32_t v)
{
    return {kSetupSoloChOn, ch, "kSoloChOn", v};
}
// The total sits beside the channel's own switch in the same element. The two can differ: an input
// group raises the total of its members while their own switches stay 0.
Cell chTotal(std::uint32_t ch, std::int32_t v)
{
    return {kSetupSoloChOn, ch, "kSoloChTotalOn", v};
}
Cell masterOn(std::uint32_t ch, std::int32_t v)
{
    return {kSetupSoloMasterOn, ch, "kSoloMasterOn", v};
}
// Output solos are set aside here while inputs solo, so that they can be brought back later. A
// cell at 1 here goes with kSoloMasterOn at 0 for the same channel.
Cell masterStack(std::uint32_t ch, std::int32_t v)
{
    return {kSetupSoloMasterOn, ch, "kSoloMasterOnBK", v};
}
Cell masterTotal(std::uint32_t ch, std::int32_t v)
{
    return {kSetupSoloMasterOn, ch, "kSoloMasterTotalOn", v};
}
// Groups reuse the parameter names of the channels, so only the element tells a group switch from
// a channel switch.
Cell inGroupOn(std::uint32_t g, std::int32_t v)
{
    return {kSetupGroupSoloChOn, g, "kSoloChOn", v};
}
Cell outGroupOn(std::uint32_t g, std::int32_t v)
{
    return {kSetupGroupSoloMasterOn, g, "kSoloMasterOn", v};
}
Cell outGroupStack(std::uint32_t g, std::int32_t v)
{
    return {kSetupGroupSoloMasterOn, g, "kSoloMasterOnBK", v};
}
// This flag can stay 1 while the source is all off, namely when an output solo is still stacked.
// Tests that care about an active solo therefore check it together with mode().
Cell local(std::int32_t v)
{
    return {kBackupSolo, 0, "kSoloLocal", v};
}
Cell mode(std::int32_t v)
{
    return {kBackupSolo, 0, "kSoloInOutLocal", v};
}
Cell globalMode(std::int32_t v)
{
    return {kBackupSolo, 0, "kSoloInOutGlobal", v};
}
Cell globalModeBK(std::int32_t v)
{
    return {kBackupSolo, 0, "kSoloInOutGlobalBK", v};
}
Cell setup(const char* param, std::int32_t v)
{
    return {kSetupSolo, 0, param, v};
}
// The cell number is zero-based while the parameter names count from 1: key(0, 7, 10) addresses
// kAssignedChannel8 of layer 0. It indexes the table directly, so it must lie between 0 and 15.
Cell key(std::uint32_t layer, std::uint32_t cell, std::int32_t v)
{
    static const char* const names[] = {
        "kAssignedChannel1",  "kAssignedChannel2",  "kAssignedChannel3",  "kAssignedChannel4",
        "kAssignedChannel5",  "kAssignedChannel6",  "kAssignedChannel7",  "kAssignedChannel8",
        "kAssignedChannel9",  "kAssignedChannel10", "kAssignedChannel11", "kAssignedChannel12",
        "kAssignedChannel13", "kAssignedChannel14", "kAssignedChannel15", "kAssignedChannel16"};
    return {kUserAssignableLayer, layer, names[cell], v};
}

// The columns are filled by position, so the order of the stream must match the columns made by
// addWriteColumns. Flags and recall come before the result there, though they are the last
// parameters here, where they can be left at their defaults.
void row(const char* name, const Cells& given, const Cells& before, const Cell& write, int result,
         const Cells& expect, std::uint32_t flags = kAll, bool recall = false)
{
    QTest::newRow(name) << given << before << write << flags << recall << result << expect;
}

} // namespace

// QtTest pairs a slot with its table by the _data suffix and calls it once per row. The slots
// without such a partner run once. Renaming one half of a pair would cut the test off from its
// rows.
class TestSoloRules : public QObject
{
    Q_OBJECT

private slots:
    void soloSwitches_data();
    void soloSwitches();
    void soloSetup_data();
    void soloSetup();
    void soloMode_data();
    void soloMode();
    void userAssignableLayer_data();
    void userAssignableLayer();
    void allOffRecordTouchesNothing();
    void switchOutputToInputAndBack();
    void soloPairsDisabled();
};

// The rows go from the solo function being off, through source changes, pairs and fader release,
// to groups. Many expect neighbouring cells at 0 as well, to catch a rule that reaches too far.
void TestSoloRules::soloSwitches_data()
{
    addWriteColumns();
    const Cells none;
    const Cell off = setup("kSoloSolo", 0);
    row("solo function off refuses an input solo", {off}, none, chOn(3, 1), kRefused,
        {chOn(3, 0), chTotal(3, 0), local(0), mode(kAllOff)});
    row("solo function off refuses a bus solo", {off}, none, masterOn(3, 1), kRefused,
        {masterOn(3, 0), masterTotal(3, 0), local(0), mode(kAllOff)});
    row("solo function off refuses an input-group solo", {off}, none, inGroupOn(1, 1), kRefused,
        {inGroupOn(1, 0), local(0), mode(kAllOff)});
    row("solo function off refuses an output-group solo", {off}, none, outGroupOn(1, 1), kRefused,
        {outGroupOn(1, 0), local(0), mode(kAllOff)});
    // The solo is among the starting cells because a solo write would itself be refused in this
    // state, as the rows above show. Even the release is refused, so channel 3 stays soloed.
    row("solo function off refuses a solo off", {off, chOn(3, 1)}, none, chOn(3, 0), kRefused,
        {chOn(3, 1)});

    row("first input solo", none, none, chOn(3, 1), kOK,
        {chOn(3, 1), chTotal(3, 1), local(1), mode(kInputs)});
    row("exclusive solo: a second input clears the first", {setup("kSoloSel", 1)}, {chOn(3, 1)},
        chOn(5, 1), kOK, {chOn(3, 0), chTotal(3, 0), chOn(5, 1), chTotal(5, 1), mode(kInputs)});
    row("without exclusive solo a second input adds", none, {chOn(3, 1)}, chOn(5, 1), kOK,
        {chOn(3, 1), chTotal(3, 1), chOn(5, 1), chTotal(5, 1)});
    row("a bus solo while inputs solo switches the source", none, {chOn(3, 1)}, masterOn(3, 1), kOK,
        {chOn(3, 0), chTotal(3, 0), masterOn(3, 1), masterTotal(3, 1), mode(kOutputs), local(1)});
    // The reverse of the row above: going from outputs to inputs keeps the bus solo in the stack
    // instead of dropping it, so masterOn(3) falls to 0 and masterStack(3) rises to 1.
    row("an input solo while a bus solos stacks the bus", none, {masterOn(3, 1)}, chOn(0, 1), kOK,
        {masterOn(3, 0), masterTotal(3, 0), masterStack(3, 1), chOn(0, 1), mode(kInputs),
         local(1)});
    // The earlier writes have to run through the rules here, since it is the input solo that
    // stacks bus 3. After the release the source is all off, yet local stays 1 because the stack
    // still holds a solo.
    row("last input off with an output solo stacked", none, {masterOn(3, 1), chOn(0, 1)},
        chOn(0, 0), kOK, {chOn(0, 0), chTotal(0, 0), masterStack(3, 1), mode(kAllOff), local(1)});
    row("last input off with nothing stacked", none, {chOn(0, 1)}, chOn(0, 0), kOK,
        {chOn(0, 0), mode(kAllOff), local(0)});
    row("one of two inputs off keeps the source", none, {chOn(0, 1), chOn(9, 1)}, chOn(0, 0), kOK,
        {chOn(0, 0), chOn(9, 1), mode(kInputs), local(1)});
    // A new output solo replaces the stacked ones rather than joining them: bus 5 leaves the stack
    // and bus 3 alone is soloed.
    row("an output solo from all off clears the stack", {masterStack(5, 1)}, none, masterOn(3, 1),
        kOK, {masterStack(5, 0), masterOn(3, 1)});
    row("last bus off", none, {masterOn(3, 1)}, masterOn(3, 0), kOK,
        {masterOn(3, 0), masterTotal(3, 0), mode(kAllOff), local(0)});

    row("a paired input solos its partner",
        {{kInputPair, 2, "kPair", 1}, {kInputPair, 3, "kPair", 1}}, none, chOn(2, 1), kOK,
        {chOn(3, 1), chTotal(3, 1)});
    // Soloing channel 2 has already soloed channel 3 through the pair. Releasing either one must
    // release both, which leaves no input solo and takes the source to all off.
    row("a paired input releases its partner",
        {{kInputPair, 2, "kPair", 1}, {kInputPair, 3, "kPair", 1}}, {chOn(2, 1)}, chOn(3, 0), kOK,
        {chOn(2, 0), chTotal(2, 0), mode(kAllOff)});
    row("a paired bus solos its partner", {{kBusPair, 0, "kPair", 1}, {kBusPair, 1, "kPair", 1}},
        none, masterOn(1, 1), kOK, {masterOn(0, 1), masterTotal(0, 1)});
    // AUX channels follow the eight buses in the master element, so AUX pair 2 and 3 appears as
    // masters 10 and 11. Master 9 is checked because it lies just outside the pair.
    row("a paired AUX solos its partner", {{kAUXPair, 2, "kPair", 1}, {kAUXPair, 3, "kPair", 1}},
        none, masterOn(10, 1), kOK, {masterOn(11, 1), masterTotal(11, 1), masterOn(9, 0)});
    // Exclusive solo has to clear channel 0 but spare channel 4, the partner of the channel being
    // written. Clearing everything except the written channel would break the pair.
    row("exclusive solo keeps a paired partner",
        {setup("kSoloSel", 1), {kInputPair, 4, "kPair", 1}, {kInputPair, 5, "kPair", 1}},
        {chOn(0, 1)}, chOn(5, 1), kOK, {chOn(0, 0), chOn(4, 1), chOn(5, 1)});
    row("safe follows the pair", {{kInputPair, 6, "kPair", 1}, {kInputPair, 7, "kPair", 1}}, none,
        {kSetupSoloChOn, 6, "kSoloChSafe", 1}, kOK, {{kSetupSoloChOn, 7, "kSoloChSafe", 1}});

    const Cell release = setup("kSoloFaderRelease", 1);
    row("fader solo release refuses a raised fader", {release, {kInputFader, 4, "kFader", 100}},
        none, chOn(4, 1), kRefused, {chOn(4, 0), local(0)});
    // Only the partner's fader is raised; the written channel's own fader is at its default, which
    // the next row shows to be accepted. One raised fader is enough to refuse the pair.
    row("fader solo release refuses a raised partner fader",
        {release,
         {kInputPair, 4, "kPair", 1},
         {kInputPair, 5, "kPair", 1},
         {kInputFader, 5, "kFader", 100}},
        none, chOn(4, 1), kRefused, {chOn(4, 0)});
    row("fader solo release takes a closed fader", {release}, none, chOn(4, 1), kOK, {chOn(4, 1)});
    row("without release a raised fader solos", {{kInputFader, 4, "kFader", 100}}, none, chOn(4, 1),
        kOK, {chOn(4, 1)});
    // Release and solo status are both placed as starting state, because writing the status
    // through its rule switches the release off.
    row("release is not in force while the solo status is on",
        {release, setup("kSoloStatus", 1), {kInputFader, 4, "kFader", 100}}, none, chOn(4, 1), kOK,
        {chOn(4, 1)});
    row("fader solo release refuses a raised group master",
        {release, {kInFaderGrpMaster, 2, "kFader", 5}}, none, inGroupOn(2, 1), kRefused,
        {inGroupOn(2, 0)});

    // The assignment counts groups from 1 and the group switch from 0, so a value of 3 makes
    // channels 7 and 9 members of group 2. Only their totals rise; channel 8, which is unassigned,
    // keeps 0.
    row("an input group solos its members' total-on",
        {{kInputGroup, 7, "kInMasterFaderAsgn", 3}, {kInputGroup, 9, "kInMasterFaderAsgn", 3}},
        none, inGroupOn(2, 1), kOK,
        {inGroupOn(2, 1), chTotal(7, 1), chTotal(9, 1), chTotal(8, 0), chOn(7, 0), mode(kInGroups),
         local(1)});
    // Assignment 2 means output group 1. Bus 1 maps to master 1 and AUX 4 to master 4 + 8 = 12,
    // while the unassigned bus 0 keeps a total of 0.
    row("an output group solos its buses' and AUX buses' total-on",
        {{kBusOutGroup, 1, "kOutMasterFaderAsgn", 2}, {kAUXOutGroup, 4, "kOutMasterFaderAsgn", 2}},
        none, outGroupOn(1, 1), kOK,
        {outGroupOn(1, 1), masterTotal(1, 1), masterTotal(12, 1), masterTotal(0, 0),
         mode(kOutGroups), local(1)});
    row("exclusive group solo", {setup("kSoloSel", 1)}, {inGroupOn(0, 1)}, inGroupOn(1, 1), kOK,
        {inGroupOn(0, 0), inGroupOn(1, 1)});
}

void TestSoloRules::soloSwitches()
{
    // The fixture is built inside the slot, so no row sees state left behind by the one before it.
    RuleFixture f;
    runWriteRow(f);
}

void TestSoloRules::soloSetup_data()
{
    addWriteColumns();
    const Cells none;
    // The state that a full solo reset must leave: solos and both stacks cleared, source all off,
    // and the global mode and its backup returned to 1.
    const Cells reset = {chOn(3, 0),          chTotal(3, 0),   masterStack(4, 0),
                         outGroupStack(2, 0), local(0),        mode(kAllOff),
                         globalMode(1),       globalModeBK(1), {kBackupSolo, 0, "kSoloGlobal", 0}};
    // The global mode and its backup start at 3 and 4, both different from 1 and from each other,
    // so a reset that misses one of them is noticed.
    const Cells soloed = {masterStack(4, 1),
                          outGroupStack(2, 1),
                          globalMode(3),
                          globalModeBK(4),
                          {kBackupSolo, 0, "kSoloGlobal", 1}};
    row("solo function off resets every solo", soloed, {chOn(3, 1)}, setup("kSoloSolo", 0), kOK,
        reset);
    // Only switching the function off resets the solos. Switching it on stores the value and
    // leaves the source at all off.
    row("solo function on changes nothing", {setup("kSoloSolo", 0)}, none, setup("kSoloSolo", 1),
        kOK, {setup("kSoloSolo", 1), mode(kAllOff)});
    row("exclusive solo resets", soloed, {chOn(3, 1)}, setup("kSoloSel", 1), kOK, reset);
    row("solo status on ends fader solo release", {setup("kSoloFaderRelease", 1)}, none,
        setup("kSoloStatus", 1), kOK, {setup("kSoloFaderRelease", 0), setup("kSoloStatus", 1)});
    row("AUX link on resets", soloed, {chOn(3, 1)}, setup("kSoloAUXLink", 1), kOK, reset);
    // The counterpart of the row above: the reset belongs to switching the link on, so solos made
    // while it was on survive switching it off.
    row("AUX link off keeps the solos", {setup("kSoloAUXLink", 1)}, {chOn(3, 1)},
        setup("kSoloAUXLink", 0), kOK, {chOn(3, 1), local(1)});
    row("fader release refused while the solo status is on", {setup("kSoloStatus", 1)},
        {chOn(3, 1)}, setup("kSoloFaderRelease", 1), kRefused,
        {setup("kSoloFaderRelease", 0), chOn(3, 1)});
    // A recall lifts the refusal of the row above, and the accepted release then resets the solos
    // as usual. The flags are spelled out only to reach the recall argument.
    row("fader release during a recall while the solo status is on", {setup("kSoloStatus", 1)},
        {chOn(3, 1)}, setup("kSoloFaderRelease", 1), kOK,
        {setup("kSoloFaderRelease", 1), chOn(3, 0), local(0)}, kAll, true);
    row("fader release on resets", soloed, {chOn(3, 1)}, setup("kSoloFaderRelease", 1), kOK, reset);
}

void TestSoloRules::soloSetup()
{
    RuleFixture f;
    runWriteRow(f);
}

void TestSoloRules::soloMode_data()
{
    addWriteColumns();
    const Cells none;
    row("mode 2 is refused", none, none, globalMode(2), kRefused, {globalMode(1)});
    row("the backup is refused", none, none, globalModeBK(3), kRefused, {globalModeBK(1)});
    // The answer is a refusal although both the mode and its backup end up at 4. A caller has to
    // read the cells back to learn what was stored.
    row("output groups are kept in the backup and stored though refused", none, none, globalMode(4),
        kRefused, {globalMode(4), globalModeBK(4)});
    row("input channels leave the backup", none, none, globalMode(0), kRefused,
        {globalMode(0), globalModeBK(1)});
    row("with inputs soloed the output mode clears them", none, {chOn(3, 1)}, globalMode(4),
        kRefused, {globalMode(4), chOn(3, 0), chTotal(3, 0), mode(kAllOff), local(0)});
    // local(1) lets the stack come back: the stacked bus and group return to their switches, the
    // bus total follows, its stack cell is emptied and the source becomes outputs. The last row
    // has the same stacked bus without local, and there the stack stays put.
    row("from all off the output mode restores the stack",
        {local(1), globalMode(0), masterStack(3, 1), outGroupStack(1, 1)}, none, globalMode(1),
        kRefused,
        {globalMode(1), masterOn(3, 1), masterTotal(3, 1), masterStack(3, 0), outGroupOn(1, 1),
         mode(kOutputs), local(1)});
    row("without a solo nothing is restored", {globalMode(0), masterStack(3, 1)}, none,
        globalMode(1), kRefused, {globalMode(1), masterOn(3, 0), masterStack(3, 1)});
}

void TestSoloRules::soloMode()
{
    RuleFixture f;
    runWriteRow(f);
}

void TestSoloRules::userAssignableLayer_data()
{
    addWriteColumns();
    const Cells none;
    // Assigning function 10 to cell 3 removes it from cell 7 of the same layer. Layer 1 keeps its
    // copy, so the uniqueness holds within a layer and not across layers.
    row("a function exists once per layer", {key(0, 7, 10), key(1, 7, 10)}, none, key(0, 3, 10),
        kOK, {key(0, 3, 10), key(0, 7, 0), key(1, 7, 10)});
    // These values sit on the edges of the refused numbers: 32 and 97 are taken while 33 and 96
    // are not, and 121 is taken while 113 and 120 are not.
    row("value 33 is refused", none, none, key(0, 0, 33), kRefused, {key(0, 0, 0)});
    row("value 96 is refused", none, none, key(0, 0, 96), kRefused, {key(0, 0, 0)});
    row("value 113 is refused", none, none, key(0, 0, 113), kRefused, {key(0, 0, 0)});
    row("value 120 is refused", none, none, key(0, 0, 120), kRefused, {key(0, 0, 0)});
    row("value 32 is taken", none, none, key(0, 0, 32), kOK, {key(0, 0, 32)});
    row("value 97 is taken", none, none, key(0, 0, 97), kOK, {key(0, 0, 97)});
    row("value 121 is taken", none, none, key(0, 0, 121), kOK, {key(0, 0, 121)});
    row("value 136 is taken", none, none, key(0, 0, 136), kOK, {key(0, 0, 136)});
    // Function 134 stands for output group 1. Once no key offers the group, its solo could no
    // longer be released from a key, so the rule drops the solo and its stack together. The next
    // row keeps a second key in layer 2, and the solo stays.
    row("overwriting the only key of a soloed output group releases it", {key(1, 5, 134)},
        {outGroupOn(1, 1)}, key(1, 5, 0), kOK,
        {key(1, 5, 0), outGroupOn(1, 0), outGroupStack(1, 0), local(0), mode(kAllOff)});
    row("a key left in another layer keeps the group soloed", {key(1, 5, 134), key(2, 0, 134)},
        {outGroupOn(1, 1)}, key(1, 5, 0), kOK, {key(1, 5, 0), outGroupOn(1, 1), local(1)});
    row("overwriting the only key of a soloed input group releases it", {key(0, 2, 127)},
        {inGroupOn(2, 1)}, key(0, 2, 5), kOK, {key(0, 2, 5), inGroupOn(2, 0), local(0)});
}

void TestSoloRules::userAssignableLayer()
{
    RuleFixture f;
    runWriteRow(f);
}

// The all-off source has the scene title for its element: clearing its solos or its stack must
// leave the title alone.
void TestSoloRules::allOffRecordTouchesNothing()
{
    RuleFixture f;
    const std::int32_t first = f.get(kSceneTitle, 0, "kTitle1");
    const std::int32_t second = f.get(kSceneTitle, 0, "kTitle2");
    ClearAllSolo(f.elements(), &AllOffSolo, kAll);
    ClearSoloStack(f.elements(), &AllOffSolo, kAll);
    QCOMPARE(f.get(kSceneTitle, 0, "kTitle1"), first);
    QCOMPARE(f.get(kSceneTitle, 0, "kTitle2"), second);
    // Had the title held 0 from the start, a clear that wrote 0 into it would pass both
    // comparisons. This makes sure such a clear would be seen.
    QVERIFY(second >= 32);
}

void TestSoloRules::switchOutputToInputAndBack()
{
    RuleFixture f;
    // Alternating switches, and group 2 alone among the groups, give a pattern that a shifted or
    // wholesale copy would not reproduce.
    for (std::uint32_t c = 0; c < 16; ++c)
        f.put(kSetupSoloMasterOn, c, "kSoloMasterOn", std::int32_t(c % 2));
    for (std::uint32_t g = 0; g < 4; ++g)
        f.put(kSetupGroupSoloMasterOn, g, "kSoloMasterOn", std::int32_t(g == 2));
    // Leaving outputs for inputs must move the whole pattern into the stack and clear the bus
    // switches.
    SoloSwitchInOutMode(f.elements(), &OutputChannelSolo, &InputChannelSolo, kAll, false);
    for (std::uint32_t c = 0; c < 16; ++c) {
        QCOMPARE(f.get(kSetupSoloMasterOn, c, "kSoloMasterOnBK"), std::int32_t(c % 2));
        QCOMPARE(f.get(kSetupSoloMasterOn, c, "kSoloMasterOn"), 0);
    }
    for (std::uint32_t g = 0; g < 4; ++g)
        QCOMPARE(f.get(kSetupGroupSoloMasterOn, g, "kSoloMasterOnBK"), std::int32_t(g == 2));

    // The way back starts from all off, not from inputs, since that is the source left once the
    // last input solo ends. The totals were not set up by this test, so the restore itself has to
    // raise them.
    SoloSwitchInOutMode(f.elements(), &AllOffSolo, &OutputChannelSolo, kAll, true);
    for (std::uint32_t c = 0; c < 16; ++c) {
        QCOMPARE(f.get(kSetupSoloMasterOn, c, "kSoloMasterOn"), std::int32_t(c % 2));
        QCOMPARE(f.get(kSetupSoloMasterOn, c, "kSoloMasterTotalOn"), std::int32_t(c % 2));
        QCOMPARE(f.get(kSetupSoloMasterOn, c, "kSoloMasterOnBK"), 0);
    }
    for (std::uint32_t g = 0; g < 4; ++g)
        QCOMPARE(f.get(kSetupGroupSoloMasterOn, g, "kSoloMasterOn"), std::int32_t(g == 2));
}

void TestSoloRules::soloPairsDisabled()
{
    RuleFixture f;
    f.put(kInputPair, 2, "kPair", 1);
    // With solo pairing disabled the pair flag of channel 2 must have no effect: the write is
    // accepted and channel 3 stays at 0.
    f.memory().SetSoloPairEnable(0);
    QCOMPARE(f.set(kSetupSoloChOn, 2, "kSoloChOn", 1), kOK);
    QCOMPARE(f.get(kSetupSoloChOn, 2, "kSoloChOn"), 1);
    QCOMPARE(f.get(kSetupSoloChOn, 3, "kSoloChOn"), 0);
}

// The APPLESS form creates no application object, so nothing tested here may depend on an event
// loop. The moc include below is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_APPLESS_MAIN(TestSoloRules)
#include "tst_solorules.moc"
