/*
 * Checks the setup rules with table rows that also carry the write's flag bits and a recall state.
 * The _data functions build rows through row(), and each test slot hands a new fixture to
 * runWriteRow(). Many rows try the same gate: a port or terminal write needs bits 0x04 and 0x20
 * together, or a recall in progress. Others follow the side effects of a write on related cells.
 * Rules for setups that this console has no channel for are called directly through callRule().
 */
#include "RuleFixture.h"
#include "SoloSetupRows.h"
#include "model/rules/SetupRules.h"

#include <QtTest>

namespace {

constexpr std::uint32_t kAll = RuleFixture::kAll;
constexpr int kOK = RuleFixture::kOK;
constexpr int kRefused = RuleFixture::kSameParam;
// One of the two bits the gate asks for. Rows use it to show that a gated parameter is refused, or
// that a free one is stored regardless.
constexpr std::uint32_t kEditorOnly = 0x20;
constexpr std::uint32_t kConsoleOnly = 0x04;
// The smallest set that opens the gate: 0x20 | 0x04 = 0x24. Rows with it prove that no other bit
// of kAll is needed.
constexpr std::uint32_t kGateBits = 0x24;

// Flags and recall come last here so that they can have defaults, but they are streamed between
// the write and the result. That order has to match the columns added by addWriteColumns().
void row(const char* name, const Cells& given, const Cells& before, const Cell& write, int result,
         const Cells& expect, std::uint32_t flags = kAll, bool recall = false)
{
    QTest::newRow(name) << given << before << write << flags << recall << result << expect;
}

Cell timeRef(const char* param, std::int32_t v)
{
    return {kSetupTimeReference, 0, param, v};
}
Cell machine(const char* param, std::int32_t v)
{
    return {kSetupMachineConfig, 0, param, v};
}
Cell plugin(std::uint32_t ch, const char* param, std::int32_t v)
{
    return {kSetupPluginUDTPort, ch, param, v};
}
Cell remote(const char* param, std::int32_t v)
{
    return {kSetupRemote, 0, param, v};
}
// Preferences are channels of one element that share a single parameter, so the preference number
// goes where the other helpers fix channel 0.
Cell pref(std::uint32_t preference, std::int32_t v)
{
    return {kSetupPreference, preference, "kPreference", v};
}
Cell monitor(const char* param, std::int32_t v)
{
    return {kBackupMonitor, 0, param, v};
}

} // namespace

class TestSetupRules : public QObject
{
    Q_OBJECT

private slots:
    void ports_data();
    void ports();
    void timeAndMachine_data();
    void timeAndMachine();
    void remoteLayers_data();
    void remoteLayers();
    void preferences_data();
    void preferences();
    void resettingLayer0TargetFollowsInRemote();
    void corvaneRuleAccepts();
};

void TestSetupRules::ports_data()
{
    addWriteColumns();
    const Cells none;
    // Used as the write and also as the expected cell, which makes sure the value 5 is stored as
    // written. Refused rows spell out the same cell with 0, its value in a new fixture.
    const Cell rxPort{kSetupMIDIRx, 0, "kMIDIRxPortNum", 5};
    row("a port from the editor alone is refused", none, none, rxPort, kRefused,
        {{kSetupMIDIRx, 0, "kMIDIRxPortNum", 0}}, kEditorOnly);
    row("a port with every bit is stored", none, none, rxPort, kOK, {rxPort}, kAll);
    // Together with the first row this shows that neither bit is enough by itself.
    row("a port with 0x04 alone is refused", none, none, rxPort, kRefused,
        {{kSetupMIDIRx, 0, "kMIDIRxPortNum", 0}}, kConsoleOnly);
    row("a port with 0x04 and 0x20 is stored", none, none, rxPort, kOK, {rxPort}, kGateBits);
    // A recall opens the gate although the flags lack 0x04; otherwise stored setups could not be
    // restored through these rules.
    row("a port during a recall is stored", none, none, rxPort, kOK, {rxPort}, kEditorOnly, true);
    row("a receive terminal is gated", none, none, {kSetupMIDIRx, 0, "kMIDIRxTerminal", 2},
        kRefused, {{kSetupMIDIRx, 0, "kMIDIRxTerminal", 0}}, kEditorOnly);
    // The gate belongs to the parameter, not to the element: port and terminal of the same receive
    // setup are refused with these flags, the MIDI channel is not.
    row("the receive MIDI channel is free", none, none, {kSetupMIDIRx, 0, "kMIDIRxMidiCh", 9}, kOK,
        {{kSetupMIDIRx, 0, "kMIDIRxMidiCh", 9}}, kEditorOnly);
    row("a transmit port is gated", none, none, {kSetupMIDITx, 0, "kMIDITxPortNum", 3}, kRefused,
        {{kSetupMIDITx, 0, "kMIDITxPortNum", 0}}, kEditorOnly);
    row("a thru port of the second channel is stored", none, none,
        {kSetupMIDIThruPort, 1, "kMIDIThruPortNum", 4}, kOK,
        {{kSetupMIDIThruPort, 1, "kMIDIThruPortNum", 4}});
    row("a Halvard port is gated", none, none, {kSetupHalvardPort, 0, "kMIDIHalvardPortNum", 2},
        kRefused, {{kSetupHalvardPort, 0, "kMIDIHalvardPortNum", 0}}, kEditorOnly);
    row("the Halvard ID is free", none, none, {kSetupHalvardPort, 0, "kMIDIHalvardID", 2}, kOK,
        {{kSetupHalvardPort, 0, "kMIDIHalvardID", 2}}, kEditorOnly);
    // Runs with every flag bit set, so the refusal comes from the value 1 itself and not from the
    // gate.
    row("Pro Tools terminal 1 is refused even from the console", none, none,
        {kSetupProToolsPort, 0, "kMIDIProToolsTerminal", 1}, kRefused,
        {{kSetupProToolsPort, 0, "kMIDIProToolsTerminal", 0}});
    row("Pro Tools terminal 2 is stored", none, none,
        {kSetupProToolsPort, 0, "kMIDIProToolsTerminal", 2}, kOK,
        {{kSetupProToolsPort, 0, "kMIDIProToolsTerminal", 2}});
    row("a plug-in remote port is gated", none, none, plugin(0, "kPluginPortPortNum", 2), kRefused,
        {plugin(0, "kPluginPortPortNum", 0)}, kEditorOnly);
    // Target 3 leaves the terminal at 2. The next row is its counterpart, where target 1 falls
    // below 2 and resets the terminal to 0.
    row("the plug-in target is not gated", {plugin(0, "kPluginPortTerminal", 2)}, none,
        plugin(0, "kPluginPortTarget", 3), kOK,
        {plugin(0, "kPluginPortTarget", 3), plugin(0, "kPluginPortTerminal", 2)}, kEditorOnly);
    row("a plug-in target below 2 clears the terminal", {plugin(0, "kPluginPortTerminal", 2)}, none,
        plugin(0, "kPluginPortTarget", 1), kOK,
        {plugin(0, "kPluginPortTarget", 1), plugin(0, "kPluginPortTerminal", 0)});
    // Shows the order of the steps: the written 3 is first replaced by 1, and the terminal check
    // then uses the replaced value. With the written value the terminal would have stayed at 2.
    row("slot card 9 forces plug-in target 1",
        {plugin(0, "kPluginPortTerminal", 2), {kBackupDIOSlot, 0, "kSlotCardID", 9}}, none,
        plugin(0, "kPluginPortTarget", 3), kOK,
        {plugin(0, "kPluginPortTarget", 1), plugin(0, "kPluginPortTerminal", 0)});
    row("mode to host is stored", none, none, {kSetupToHostSerial, 0, "kToHostSerial", 2}, kOK,
        {{kSetupToHostSerial, 0, "kToHostSerial", 2}}, kEditorOnly);
    row("the remote terminal function is stored", none, none,
        {kSetupRemoteFunc, 0, "kRemoteFunction", 3}, kOK,
        {{kSetupRemoteFunc, 0, "kRemoteFunction", 3}}, kEditorOnly);
    // Builds a machine control cell on channel 0. The numbers in the row names are parameter
    // positions, while the cells address the same parameters by name.
    const auto control = [](const char* param, std::int32_t v) {
        return Cell{kSetupMachineControl, 0, param, v};
    };
    // 31 and 40 are the neighbours of the refused positions, 32 and 39 their outer ends; 33 to 38
    // are not tried.
    row("machine control 31 is taken", none, none, control("kMachineLocTime8Frame", 5), kOK,
        {control("kMachineLocTime8Frame", 5)});
    row("machine control 32 is refused", none, none, control("kMachineInTimeHour", 5), kRefused,
        {control("kMachineInTimeHour", 0)});
    row("machine control 39 is refused", none, none, control("kMachineOutTimeFrame", 5), kRefused,
        {control("kMachineOutTimeFrame", 0)});
    row("machine control 40 is taken", none, none, control("kMachineRtzTimeHour", 5), kOK,
        {control("kMachineRtzTimeHour", 5)});
    const auto dio = [](const char* param, std::int32_t v) {
        return Cell{kSetupDIOParam, 0, param, v};
    };
    row("word clock source 5 is refused", none, none, dio("kDIOWcMaster", 5), kRefused,
        {dio("kDIOWcMaster", 0)});
    row("word clock source 7 is refused", none, none, dio("kDIOWcMaster", 7), kRefused,
        {dio("kDIOWcMaster", 0)});
    row("word clock source 8 is refused", none, none, dio("kDIOWcMaster", 8), kRefused,
        {dio("kDIOWcMaster", 0)});
    // 6 is accepted between the refused 5 and 7, so the rule cannot be reduced to one lower limit.
    row("word clock source 6 is taken", none, none, dio("kDIOWcMaster", 6), kOK,
        {dio("kDIOWcMaster", 6)});
    row("word clock source 20 is taken", none, none, dio("kDIOWcMaster", 20), kOK,
        {dio("kDIOWcMaster", 20)});
    row("a high-rate format is taken", none, none, dio("kDIOHighFsFormOutSL6", 2), kOK,
        {dio("kDIOHighFsFormOutSL6", 2)});
}

void TestSetupRules::ports()
{
    // A data-driven slot runs once per row, so a local fixture gives each row its own state.
    RuleFixture f;
    runWriteRow(f);
}

void TestSetupRules::timeAndMachine_data()
{
    addWriteColumns();
    const Cells none;
    row("a time reference from the editor alone is refused", none, none,
        timeRef("kTimeReference", 2), kRefused, {timeRef("kTimeReference", 0)}, kEditorOnly);
    row("a time reference with the gate bits is stored", none, none, timeRef("kTimeReference", 2),
        kOK, {timeRef("kTimeReference", 2)}, kGateBits);
    row("a time reference during a recall is stored", none, none, timeRef("kTimeReference", 5), kOK,
        {timeRef("kTimeReference", 5)}, kEditorOnly, true);
    row("a time reference port is gated", none, none, timeRef("kTimeRefSlotPortNum", 5), kRefused,
        {timeRef("kTimeRefSlotPortNum", 0)}, kEditorOnly);
    row("the frames are free", none, none, timeRef("kTimeRefFrames", 1), kOK,
        {timeRef("kTimeRefFrames", 1)}, kEditorOnly);

    // The machine terminal selects the time reference: terminal 0 gives 0, 1 gives 3, 2 gives 4
    // and 3 gives 6. On terminals 2 and 3 the machine port, here 3, is copied as well.
    row("machine terminal 2 with port 3", {machine("kMachineConfigPortPortNum", 3)}, none,
        machine("kMachineConfigPortTerminal", 2), kOK,
        {machine("kMachineConfigPortTerminal", 2), timeRef("kTimeReference", 4),
         timeRef("kTimeRefUSBPortNum", 3)});
    // Terminal 3 copies the port into the slot port only; the USB port is expected at 0 to show
    // that it is not written too.
    row("machine terminal 3 with port 6", {machine("kMachineConfigPortPortNum", 6)}, none,
        machine("kMachineConfigPortTerminal", 3), kOK,
        {timeRef("kTimeReference", 6), timeRef("kTimeRefSlotPortNum", 6),
         timeRef("kTimeRefUSBPortNum", 0)});
    row("machine terminal 1", none, none, machine("kMachineConfigPortTerminal", 1), kOK,
        {timeRef("kTimeReference", 3)});
    // Starts from terminal 2 and reference 4, because on a new fixture a reference of 0 would
    // prove nothing.
    row("machine terminal 0",
        {machine("kMachineConfigPortTerminal", 2), timeRef("kTimeReference", 4)}, none,
        machine("kMachineConfigPortTerminal", 0), kOK, {timeRef("kTimeReference", 0)});
    // A refused write must have no side effect, so the time reference is checked along with the
    // terminal.
    row("a machine terminal from the editor alone is refused", none, none,
        machine("kMachineConfigPortTerminal", 2), kRefused,
        {machine("kMachineConfigPortTerminal", 0), timeRef("kTimeReference", 0)}, kEditorOnly);
    // The same copy in the other order: the terminal is already set and the port changes. Which
    // time reference port follows depends on the stored terminal.
    row("a machine port on terminal 2 follows into the USB port",
        {machine("kMachineConfigPortTerminal", 2)}, none, machine("kMachineConfigPortPortNum", 7),
        kOK, {machine("kMachineConfigPortPortNum", 7), timeRef("kTimeRefUSBPortNum", 7)});
    row("a machine port on terminal 3 follows into the slot port",
        {machine("kMachineConfigPortTerminal", 3)}, none, machine("kMachineConfigPortPortNum", 7),
        kOK, {timeRef("kTimeRefSlotPortNum", 7), timeRef("kTimeRefUSBPortNum", 0)});
    row("a machine port from the editor alone is refused", none, none,
        machine("kMachineConfigPortPortNum", 7), kRefused,
        {machine("kMachineConfigPortPortNum", 0)}, kEditorOnly);
    row("the machine type is not gated", none, none, machine("kMachineConfigType", 3), kOK,
        {machine("kMachineConfigType", 3)}, kEditorOnly);
}

void TestSetupRules::timeAndMachine()
{
    RuleFixture f;
    runWriteRow(f);
}

void TestSetupRules::remoteLayers_data()
{
    addWriteColumns();
    const Cells none;
    // The target exists twice, in the setup and in the remote, and both copies must agree after a
    // write. The flags show that the target is not gated.
    row("a target is mirrored in the remote", none, none, remote("kSetupRemoteTarget", 3), kOK,
        {remote("kSetupRemoteTarget", 3), {kRemote, 0, "kRemoteTarget", 3}}, kEditorOnly);
    // The terminal belongs to target 1, so it falls back to 0 when another target is chosen.
    row("leaving target 1 clears the terminal",
        {remote("kSetupRemoteTarget", 1), remote("kSetupRemoteTerminal", 2)}, none,
        remote("kSetupRemoteTarget", 3), kOK, {remote("kSetupRemoteTerminal", 0)});
    // On leaving target 5 the rule switches off the group solos that have a key on a
    // user-assignable layer. The two keys lie on different layers and at different positions, so
    // the search has to cover more than the first layer.
    row("leaving target 5 releases every group-solo key",
        {remote("kSetupRemoteTarget", 5),
         {kUserAssignableLayer, 0, "kAssignedChannel4", 126},
         {kUserAssignableLayer, 3, "kAssignedChannel16", 135}},
        {{kSetupGroupSoloChOn, 1, "kSoloChOn", 1},
         {kSetupGroupSoloMasterOn, 2, "kSoloMasterOn", 1}},
        remote("kSetupRemoteTarget", 2), kOK,
        {{kSetupGroupSoloChOn, 1, "kSoloChOn", 0},
         {kSetupGroupSoloMasterOn, 2, "kSoloMasterOn", 0},
         {kBackupSolo, 0, "kSoloLocal", 0},
         {kRemote, 0, "kRemoteTarget", 2}});
    // Same solo as before but with no key assigned: it must survive, which shows that the release
    // goes by the assigned keys and not by the solo cells.
    row("a group solo without a key stays when leaving target 5", {remote("kSetupRemoteTarget", 5)},
        {{kSetupGroupSoloChOn, 1, "kSoloChOn", 1}}, remote("kSetupRemoteTarget", 2), kOK,
        {{kSetupGroupSoloChOn, 1, "kSoloChOn", 1}});
    row("a bank is mirrored in the remote", none, none, remote("kSetupRemoteBank", 2), kOK,
        {remote("kSetupRemoteBank", 2), {kRemote, 0, "kRemoteBank", 2}});
    // At most one learn switch may be on. Both others are switched on beforehand, so stopping
    // after the first would fail.
    row("a learn switch on switches the others off",
        {remote("kSetupRemoteFdLearn", 1), remote("kSetupRemoteEncLearn", 1)}, none,
        remote("kSetupRemoteOnLearn", 1), kOK,
        {remote("kSetupRemoteOnLearn", 1), remote("kSetupRemoteFdLearn", 0),
         remote("kSetupRemoteEncLearn", 0)});
    // Only switching on clears the others; switching one off must not disturb the switch that is
    // still on.
    row("a learn switch off leaves the others",
        {remote("kSetupRemoteFdLearn", 1), remote("kSetupRemoteEncLearn", 1)}, none,
        remote("kSetupRemoteFdLearn", 0), kOK, {remote("kSetupRemoteEncLearn", 1)});
    row("a remote terminal is gated", none, none, remote("kSetupRemoteTerminal", 2), kRefused,
        {remote("kSetupRemoteTerminal", 0)}, kEditorOnly);
    row("a remote port with the gate bits is stored", none, none, remote("kSetupRemotePortNum", 2),
        kOK, {remote("kSetupRemotePortNum", 2)}, kGateBits);
}

void TestSetupRules::remoteLayers()
{
    RuleFixture f;
    runWriteRow(f);
}

void TestSetupRules::preferences_data()
{
    addWriteColumns();
    const Cells none;
    // Preferences 23 to 30 form a group in which 23 stands for none of the others: it goes off as
    // soon as one of 24 to 30 is on and comes back on when the last of them goes off.
    row("preference 24 on switches 23 off", {pref(23, 1)}, none, pref(24, 1), kOK,
        {pref(23, 0), pref(24, 1)});
    row("the last of 24 to 30 off switches 23 on", {pref(24, 1)}, none, pref(24, 0), kOK,
        {pref(23, 1), pref(24, 0)});
    // 30 is still on after 24 goes off, so the rule has to look at the whole range before it
    // switches 23 back on.
    row("another of 24 to 30 on keeps 23 off", {pref(23, 0), pref(24, 1), pref(30, 1)}, none,
        pref(24, 0), kOK, {pref(23, 0), pref(30, 1)});
    // Checks both ends and the middle of the range, and 22 as the neighbour that must stay off.
    row("preference 23 on switches 24 to 30 off",
        {pref(23, 0), pref(24, 1), pref(27, 1), pref(30, 1)}, none, pref(23, 1), kOK,
        {pref(23, 1), pref(24, 0), pref(27, 0), pref(30, 0), pref(22, 0)});
    // Accepting this would leave the whole group off. 23 goes off only as a result of switching on
    // one of 24 to 30.
    row("preference 23 off is refused", {pref(23, 1)}, none, pref(23, 0), kRefused, {pref(23, 1)});
    row("another preference on leaves 23", {pref(23, 1)}, none, pref(5, 1), kOK,
        {pref(23, 1), pref(5, 1)});
    row("the scene shadow preference goes on without a scene memory", none, none, pref(17, 1), kOK,
        {pref(17, 1)});
    row("the scene shadow preference goes off", {pref(17, 1), pref(23, 1)}, none, pref(17, 0), kOK,
        {pref(17, 0), pref(23, 1)});
    // Four of the five selections are cleared. The mono switch is set beforehand and expected to
    // stay at 1, so clearing everything in the monitor would fail.
    row("free channel assignment 1 clears the control-room selections",
        {monitor("kMonitorCrMoni", 3), monitor("kMonitorCrStereo", 1),
         monitor("kMonitorCrAssign1", 1), monitor("kMonitorCrAssign2", 1),
         monitor("kMonitorCrMono", 1)},
        none, {kSetupRemoteFreeChAss, 0, "kRemoteFreeChAssign1", 5}, kOK,
        {monitor("kMonitorCrMoni", 0),
         monitor("kMonitorCrStereo", 0),
         monitor("kMonitorCrAssign1", 0),
         monitor("kMonitorCrAssign2", 0),
         monitor("kMonitorCrMono", 1),
         {kSetupRemoteFreeChAss, 0, "kRemoteFreeChAssign1", 5}});
    row("free channel assignment 2 clears the surround selection", {monitor("kMonitorSelSurr", 1)},
        none, {kSetupRemoteFreeChAss, 0, "kRemoteFreeChAssign2", 5}, kOK,
        {monitor("kMonitorSelSurr", 0)});
}

void TestSetupRules::preferences()
{
    RuleFixture f;
    runWriteRow(f);
}

// Only one remote layer drives a DAW: a DAW target on another layer resets layer 0's, in both of
// its copies. This console describes one remote layer, so the rule is called for layer 1 itself.
void TestSetupRules::resettingLayer0TargetFollowsInRemote()
{
    RuleFixture f;
    // Both copies of layer 0's target start at 2, so a rule that resets just one of them is
    // caught.
    f.put(kSetupRemote, 0, "kSetupRemoteTarget", 2);
    f.put(kRemote, 0, "kRemoteTarget", 2);
    // A named variable rather than a literal, because the second half of the test passes another
    // target through it.
    std::int32_t value = 3;
    // Channel 1 stands for the other layer, and a return of 1 means the rule accepts the write.
    // The cast is needed because QCOMPARE wants the same type on both sides.
    QCOMPARE(callRule(f, SetupRemoteProc, kSetupRemote, 1, 0, value), std::uint8_t(1));
    QCOMPARE(f.get(kSetupRemote, 0, "kSetupRemoteTarget"), 0);
    QCOMPARE(f.get(kRemote, 0, "kRemoteTarget"), 0);

    // A target that drives no DAW leaves layer 0 alone.
    f.put(kSetupRemote, 0, "kSetupRemoteTarget", 2);
    // Layer 0 has to be filled again in both copies, since the first half left them at 0 and an
    // unwanted reset would not be noticed.
    f.put(kRemote, 0, "kRemoteTarget", 2);
    value = 5;
    QCOMPARE(callRule(f, SetupRemoteProc, kSetupRemote, 1, 0, value), std::uint8_t(1));
    QCOMPARE(f.get(kSetupRemote, 0, "kSetupRemoteTarget"), 2);
    QCOMPARE(f.get(kRemote, 0, "kRemoteTarget"), 2);
}

// The Corvane setup has no channels in this console: its writes fail before the rule, which
// still takes the write when called.
void TestSetupRules::corvaneRuleAccepts()
{
    RuleFixture f;
    // An ordinary write gives kOutOfRange and not kSameParam, which tells a missing channel apart
    // from a refusal by a rule.
    QCOMPARE(f.set(kSetupCorvane, 0, "kSetupCorvanePort", 3), RuleFixture::kOutOfRange);
    std::int32_t value = 3;
    // Neither element has channels here, so the mirror cannot be seen; the rule accepts.
    QCOMPARE(callRule(f, SetupCorvaneProc, kSetupCorvane, 0, 0, value), std::uint8_t(1));
}

// Runs without any application object, so tests added here cannot rely on an event loop.
QTEST_APPLESS_MAIN(TestSetupRules)
#include "tst_setuprules.moc"
