/*
 * Reacts to writes of the setup parameters: a rule may change the requested value, refuse it with
 * 0, or carry it over to settings that depend on it. Dependent settings are written with Write,
 * which runs no rule of its target, so a rule here does its follow-up work itself. Port and
 * terminal changes mostly pass the gate and then SetPortStatusProc, which stores the value before
 * reporting it. A rule that needs the old value therefore has to read it before that call.
 */
#include "model/rules/SetupRules.h"

#include "ElementNumbers.h"
#include "model/CElement.h"
#include "model/ISceneShadow.h"
#include "model/MemUtilities.h"
#include "model/RuleOperations.h"
#include "model/rules/RuleAccess.h"
#include "model/rules/SoloOperations.h"
#include "model/rules/SurfaceRules.h"

using RuleAccess::Read;
using RuleAccess::Write;

namespace {

// Both bits together make 0x24; 0x04 or 0x20 alone does not open the gate.
constexpr std::uint32_t kPortGateBits = 0x04 | 0x20;

// kSetupMIDIRx, kSetupMIDITx, kSetupMIDIThruPort, kSetupProToolsPort, kSetupHalvardPort
constexpr std::uint32_t kPortTerminal = 0;
constexpr std::uint32_t kPortNumber = 1;
constexpr std::int32_t kProToolsRefusedTerminal = 1;

// kSetupTimeReference
constexpr std::uint32_t kTimeReference = 0;
constexpr std::uint32_t kTimeRefUSBPortNum = 1;
constexpr std::uint32_t kTimeRefSlotPortNum = 3;
constexpr std::uint32_t kLastGatedTimeRef = 3;
constexpr std::int32_t kTimeRefWithAutomixTimes = 2;
constexpr std::uint32_t kAutomixOffset = 4; // kSetupAutomixSetup
constexpr std::uint32_t kEditCpToTime = 8;  // kAutomixEdit

// kSetupMachineConfig
constexpr std::uint32_t kMachineConfigPortTerminal = 5;
constexpr std::uint32_t kMachineConfigPortPortNum = 6;

// kSetupPluginUDTPort
constexpr std::uint32_t kPluginPortTerminal = 0;
constexpr std::uint32_t kPluginPortPortNum = 1;
constexpr std::uint32_t kPluginPortTarget = 2;
constexpr std::uint32_t kSlotCardID = 0;           // kBackupDIOSlot
constexpr std::int32_t kSlotCardForcingTarget = 9; // the card that fixes the plug-in target at 1

// kSetupRemote
constexpr std::uint32_t kSetupRemoteTarget = 0;
constexpr std::uint32_t kSetupRemoteBank = 1;
constexpr std::uint32_t kSetupRemoteOnLearn = 4;
constexpr std::uint32_t kSetupRemoteEncLearn = 6;
constexpr std::uint32_t kSetupRemoteTerminal = 7;
constexpr std::uint32_t kSetupRemotePortNum = 8;
constexpr std::int32_t kRemoteTargetOnTerminal = 1;
constexpr std::int32_t kRemoteTargetUserLayer = 5; // the target that carries group solo keys
// kRemote
constexpr std::uint32_t kRemoteTarget = 72;
constexpr std::uint32_t kRemoteBank = 73;
constexpr std::uint32_t kNumLayers = 4; // kUserAssignableLayer
constexpr std::uint32_t kNumCells = 16;

constexpr std::uint32_t kCorvanePort = 0; // kCorvane

// kSetupMachineControl
constexpr std::uint32_t kFirstRefusedMachineControl = 32;
constexpr std::uint32_t kLastRefusedMachineControl = 39;

// kSetupPreference: one channel per preference.
constexpr std::uint32_t kPreferenceSceneShadow = 17;
constexpr std::uint32_t kPreferenceExclusiveDefault = 23;
// The range includes both ends. Its members exclude preference 23, not one another.
constexpr std::uint32_t kFirstExclusivePreference = 24;
constexpr std::uint32_t kLastExclusivePreference = 30;
constexpr std::uint32_t kPreference = 0;

// kBackupMonitor
constexpr std::uint32_t kMonitorCrMoni = 8;
constexpr std::uint32_t kMonitorCrAssign2 = 11;
constexpr std::uint32_t kMonitorSelSurr = 16;

// kSetupDIOParam
constexpr std::uint32_t kDIOWcMaster = 0;
constexpr std::uint32_t kDIOHighFsFormInSL1 = 10;
constexpr std::uint32_t kDIOHighFsFormOutSL6 = 21;
// A limit for the value written at index 0, unrelated to index 21 just above.
constexpr std::int32_t kFirstMissingWcSource = 21;

std::uint8_t GatedPortStatus(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    // Refusing before the store and the port status call means a blocked write leaves nothing
    // behind.
    if (!PortGatePasses(elements, flags))
        return 0;
    return SetPortStatusProc(elements, params, flags);
}

// The MIDI port rules: terminal and port number behind the gate.
std::uint8_t MIDIPortProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    // Higher indices are accepted without the gate and without a port status call.
    if (*params->index > kPortNumber)
        return 1;
    return GatedPortStatus(elements, params, flags);
}

// The target is held in two elements and Write does not keep them in step, so a reset made on
// behalf of another layer has to write both.
void SetRemoteTarget(CElement** elements, std::uint32_t layer, std::int32_t target,
                     std::uint32_t flags)
{
    Write(elements, kSetupRemote, layer, kSetupRemoteTarget, target, flags);
    Write(elements, kRemote, layer, kRemoteTarget, target, flags);
}

void RemoveAllGroupSoloKeys(CElement** elements, std::uint32_t flags)
{
    for (std::uint32_t layer = 0; layer < kNumLayers; ++layer) {
        // With check false, a key repeated in another cell does not spare its group: each group
        // whose solo key is found gets its solo switched off. The cells themselves are not written
        // here.
        for (std::uint32_t cell = 0; cell < kNumCells; ++cell)
            RemoveGroupMasterAssign(elements, layer, cell, flags, false);
    }
}

// Changes a layer's target. The old target is read first because the follow-up depends on what the
// layer had, and SetPortStatusProc at the end overwrites it. The port gate is not consulted here.
std::uint8_t RemoteTargetProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::uint32_t layer = *params->channel;
    const std::int32_t value = *params->value;
    const std::int32_t current = Read(elements, kSetupRemote, layer, kSetupRemoteTarget);
    if (current == kRemoteTargetOnTerminal)
        Write(elements, kSetupRemote, layer, kSetupRemoteTerminal, 0, flags);
    // Only one layer drives a DAW. Layer 0's target is mirrored in the remote element as every
    // layer's is, so both copies are reset together.
    if (IsDAWRemoteTarget(value) && layer != 0 &&
        IsDAWRemoteTarget(Read(elements, kSetupRemote, 0, kSetupRemoteTarget))) {
        SetRemoteTarget(elements, 0, 0, flags);
    }
    // Having had target 5 costs the group keys their solos, unless the layer is not 0 and layer 0
    // still has 5. Layer 2 leaving 5 keeps them while layer 0 is at 5; layer 0 leaving 5 clears
    // them even if layer 2 is at 5.
    if (current == kRemoteTargetUserLayer &&
        !(layer != 0 &&
          Read(elements, kSetupRemote, 0, kSetupRemoteTarget) == kRemoteTargetUserLayer)) {
        RemoveAllGroupSoloKeys(elements, flags);
    }
    // Only the copy in the remote element is written here; SetPortStatusProc stores the setup's
    // own.
    Write(elements, kRemote, layer, kRemoteTarget, value, flags);
    return SetPortStatusProc(elements, params, flags);
}

// A learn switch that goes on switches the other two of the layer off.
void SoleLearnSwitch(CElement** elements, std::uint32_t layer, std::uint32_t index,
                     std::uint32_t flags)
{
    // Covers indices 4 to 6: switching 5 on writes 0 to 4 and 6.
    for (std::uint32_t i = kSetupRemoteOnLearn; i <= kSetupRemoteEncLearn; ++i) {
        if (i != index)
            Write(elements, kSetupRemote, layer, i, 0, flags);
    }
}

// The scene shadow behind preference 17 belongs to the scene memory: switching the preference on
// copies every scene into its shadow while more than 49 percent of the scene memory is free, and is
// refused otherwise; switching it off frees the shadows. A memory without a scene memory has no
// shadow to copy or free, and the preference is taken as written.
constexpr std::uint32_t kMinFreeRatioForShadow = 50;

ISceneShadow* SceneShadowOf(CElement** elements)
{
    return elements[kSetupPreference]->GetMemory()->GetSceneShadow();
}

// True lets the preference go on; on false PreferenceProc turns the request into 0.
bool MakeSceneShadow(CElement** elements)
{
    ISceneShadow* shadow = SceneShadowOf(elements);
    if (shadow == nullptr)
        return true;
    // A ratio of 50 passes, 49 is refused.
    if (shadow->FreeMemRatio() < kMinFreeRatioForShadow)
        return false;
    if (shadow->CopySceneShadow(0) == 0)
        return true;
    // A copy that stopped half way leaves no shadows behind for a mode that stays off.
    shadow->FreeShadow();
    return false;
}

void FreeSceneShadow(CElement** elements)
{
    if (ISceneShadow* shadow = SceneShadowOf(elements))
        shadow->FreeShadow();
}

bool IsExclusivePreference(std::uint32_t preference)
{
    return preference >= kFirstExclusivePreference && preference <= kLastExclusivePreference;
}

bool AnyOtherExclusiveOn(CElement** elements, std::uint32_t preference)
{
    // The preference being changed is skipped because its stored value is still the old one. With
    // only 26 on and now going off, counting it would keep 23 off and leave the whole group off.
    for (std::uint32_t p = kFirstExclusivePreference; p <= kLastExclusivePreference; ++p) {
        if (p != preference && Read(elements, kSetupPreference, p, kPreference) != 0)
            return true;
    }
    return false;
}

void SetPreference(CElement** elements, std::uint32_t preference, std::int32_t value,
                   std::uint32_t flags)
{
    Write(elements, kSetupPreference, preference, kPreference, value, flags);
}

} // namespace

bool PortGatePasses(CElement** elements, std::uint32_t flags)
{
    // A recall passes whatever the flags are. The comparison is with the whole mask, since a plain
    // non-zero test would let either bit through alone.
    return IsRecalling(elements) || (flags & kPortGateBits) == kPortGateBits;
}

std::uint8_t SetPortStatusProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    // The store comes first so that the new value is in place when the port status call runs.
    // Element, channel and index come from the request, which lets rules of different elements
    // share this function.
    Write(elements, *params->element, *params->channel, *params->index, *params->value, flags);
    mem_ComSetPortStatus();
    return 1;
}

std::uint8_t SetupMIDIRxProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return MIDIPortProc(elements, params, flags);
}

std::uint8_t SetupMIDITxProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return MIDIPortProc(elements, params, flags);
}

std::uint8_t SetupMIDIThruPortProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return MIDIPortProc(elements, params, flags);
}

std::uint8_t SetupHalvardPortProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return MIDIPortProc(elements, params, flags);
}

std::uint8_t SetupProToolsPortProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    // Tested ahead of the gate, so a recall cannot bring terminal 1 in either.
    if (*params->index == kPortTerminal && *params->value == kProToolsRefusedTerminal)
        return 0;
    return MIDIPortProc(elements, params, flags);
}

std::uint8_t SetupTimeReferenceProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::uint32_t index = *params->index;
    if (index > kLastGatedTimeRef)
        return 1;
    // A recall takes the plain path and so does not reset the automix times below; neither does a
    // change of the port numbers at 1 to 3.
    if (index != kTimeReference || IsRecalling(elements))
        return GatedPortStatus(elements, params, flags);
    if (!PortGatePasses(elements, flags))
        return 0;
    // Moving into or out of reference 2 starts the automix offset and copy-to time again.
    const bool wasAutomixRef =
        Read(elements, kSetupTimeReference, 0, kTimeReference) == kTimeRefWithAutomixTimes;
    // Only crossing the border counts: 2 to 4 and 4 to 2 reset both times, 1 to 4 and 2 to 2 leave
    // them. The old reference has to be read before SetPortStatusProc replaces it.
    if (wasAutomixRef != (*params->value == kTimeRefWithAutomixTimes)) {
        Write(elements, kSetupAutomixSetup, 0, kAutomixOffset, 0, flags);
        Write(elements, kAutomixEdit, 0, kEditCpToTime, 0, flags);
    }
    return SetPortStatusProc(elements, params, flags);
}

// Keeps the time reference in step with the machine's terminal and port. The writes are plain
// related ones, so SetupTimeReferenceProc and its automix reset do not run for them.
std::uint8_t SetupMachineConfigProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::int32_t value = *params->value;
    switch (*params->index) {
    case 0:
        return SetPortStatusProc(elements, params, flags);
    case kMachineConfigPortTerminal: {
        if (!PortGatePasses(elements, flags))
            return 0;
        // The stored port is carried along with the new terminal: terminal 3 with port 2 stored
        // gives slot port 2 and reference 6. A terminal other than 1 to 3 gives reference 0.
        const std::int32_t port = Read(elements, kSetupMachineConfig, 0, kMachineConfigPortPortNum);
        std::int32_t reference = 0;
        if (value == 1) {
            reference = 3;
        } else if (value == 2) {
            reference = 4;
            Write(elements, kSetupTimeReference, 0, kTimeRefUSBPortNum, port, flags);
        } else if (value == 3) {
            reference = 6;
            Write(elements, kSetupTimeReference, 0, kTimeRefSlotPortNum, port, flags);
        }
        Write(elements, kSetupTimeReference, 0, kTimeReference, reference, flags);
        return SetPortStatusProc(elements, params, flags);
    }
    case kMachineConfigPortPortNum: {
        if (!PortGatePasses(elements, flags))
            return 0;
        // Only terminals 2 and 3 have a port number in the time reference. For the others the
        // number is just stored, and the terminal case above picks it up on a later change to 2 or
        // 3.
        const std::int32_t terminal =
            Read(elements, kSetupMachineConfig, 0, kMachineConfigPortTerminal);
        if (terminal == 2)
            Write(elements, kSetupTimeReference, 0, kTimeRefUSBPortNum, value, flags);
        else if (terminal == 3)
            Write(elements, kSetupTimeReference, 0, kTimeRefSlotPortNum, value, flags);
        return SetPortStatusProc(elements, params, flags);
    }
    default:
        return 1;
    }
}

std::uint8_t SetupPluginUDTPortProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::uint32_t channel = *params->channel;
    switch (*params->index) {
    case kPluginPortTerminal:
    case kPluginPortPortNum:
        return GatedPortStatus(elements, params, flags);
    // No gate applies to the target. The forcing has to precede the comparison: on card 9 a
    // request for 5 becomes 1, and 1 is below 2, so the terminal is cleared too.
    case kPluginPortTarget:
        if (Read(elements, kBackupDIOSlot, channel, kSlotCardID) == kSlotCardForcingTarget)
            *params->value = 1;
        if (*params->value < 2)
            Write(elements, kSetupPluginUDTPort, channel, kPluginPortTerminal, 0, flags);
        return SetPortStatusProc(elements, params, flags);
    default:
        return 1;
    }
}

std::uint8_t SetupRemoteProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::uint32_t index = *params->index;
    switch (index) {
    case kSetupRemoteTarget:
        return RemoteTargetProc(elements, params, flags);
    case kSetupRemoteBank:
        // The bank is mirrored in the remote element as the target is, but without a port status
        // call.
        Write(elements, kRemote, *params->channel, kRemoteBank, *params->value, flags);
        return 1;
    case kSetupRemoteOnLearn:
    case kSetupRemoteOnLearn + 1:
    case kSetupRemoteEncLearn:
        // Switching a learn off touches nothing else, so all three may be off at once.
        if (*params->value == 1)
            SoleLearnSwitch(elements, *params->channel, index, flags);
        return 1;
    case kSetupRemoteTerminal:
    case kSetupRemotePortNum:
        return GatedPortStatus(elements, params, flags);
    default:
        return 1;
    }
}

std::uint8_t SetModeToHostProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    // Stored before the call, as in SetPortStatusProc, and without the gate.
    Write(elements, *params->element, *params->channel, *params->index, *params->value, flags);
    mem_ComSetModeToHost();
    return 1;
}

std::uint8_t SetRemoteTerminalProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    Write(elements, *params->element, *params->channel, *params->index, *params->value, flags);
    mem_ComSetRemoteTerminal();
    return 1;
}

std::uint8_t SetupMachineControlProc(CElement**, ElementParams* params, std::uint32_t)
{
    const std::uint32_t index = *params->index;
    // The value plays no part, and a recall makes no difference: 32 to 39 are refused, 31 and 40
    // pass.
    return index >= kFirstRefusedMachineControl && index <= kLastRefusedMachineControl ? 0 : 1;
}

std::uint8_t SetupCorvaneProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    if (*params->index == 0)
        Write(elements, kCorvane, *params->channel, kCorvanePort, *params->value, flags);
    return 1;
}

std::uint8_t PreferenceProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    if (*params->index != kPreference)
        return 1;
    const std::uint32_t preference = *params->channel;
    if (*params->value != 0) {
        // Preference 23 is on exactly when none of 24 to 30 is.
        if (preference == kPreferenceExclusiveDefault) {
            for (std::uint32_t p = kFirstExclusivePreference; p <= kLastExclusivePreference; ++p)
                SetPreference(elements, p, 0, flags);
        } else if (IsExclusivePreference(preference)) {
            // The other members keep their values, so 24 and 27 may be on together.
            SetPreference(elements, kPreferenceExclusiveDefault, 0, flags);
        } else if (preference == kPreferenceSceneShadow && !MakeSceneShadow(elements)) {
            *params->value = 0;
        }
        // A scene shadow that could not be made also ends here: the write is accepted, but with
        // its value changed to 0.
        return 1;
    }
    // Switching 23 off directly would leave the whole group off, so it goes off only as a result
    // of one of 24 to 30 going on.
    if (preference == kPreferenceExclusiveDefault)
        return 0;
    // Runs for preferences outside the group too; with 24 to 30 all off it then just writes 1 to
    // 23 again.
    if (!AnyOtherExclusiveOn(elements, preference))
        SetPreference(elements, kPreferenceExclusiveDefault, 1, flags);
    if (preference == kPreferenceSceneShadow)
        FreeSceneShadow(elements);
    return 1;
}

std::uint8_t SetupExtraPreferenceProc(CElement** elements, ElementParams* params,
                                      std::uint32_t flags)
{
    if (*params->index == 0) {
        // The new value is not looked at, so a write in either direction clears monitor indices 8
        // to 11.
        for (std::uint32_t i = kMonitorCrMoni; i <= kMonitorCrAssign2; ++i)
            Write(elements, kBackupMonitor, 0, i, 0, flags);
    } else if (*params->index == 1) {
        Write(elements, kBackupMonitor, 0, kMonitorSelSurr, 0, flags);
    }
    return 1;
}

std::uint8_t SetupDIOParamProc(CElement**, ElementParams* params, std::uint32_t)
{
    const std::uint32_t index = *params->index;
    const std::int32_t value = *params->value;
    // Values such as 6, 9 and 20 pass; 21 and everything above it is refused.
    if (index == kDIOWcMaster)
        return value == 5 || value == 7 || value == 8 || value >= kFirstMissingWcSource ? 0 : 1;
    // For indices 10 to 21 the decision is left to mem_LimitHighFsFormat, where 0 means refused.
    if (index >= kDIOHighFsFormInSL1 && index <= kDIOHighFsFormOutSL6)
        return mem_LimitHighFsFormat(std::int32_t(index), 0, value) != 0 ? 1 : 0;
    return 1;
}
