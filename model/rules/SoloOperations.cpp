/*
 * Keeps the solo state consistent when the solo source changes, when all solos are reset and when
 * a key that solos a group is reassigned. A table record describes one solo source, and clearing
 * or restoring goes through its setter, so the derived total-on flags are written along with the
 * solo switches. Output sources also have a stack at index 1 where their solos wait while an input
 * source is active. That stack has to be filled before the live solos are cleared, and read before
 * it is cleared itself.
 */
#include "model/rules/SoloOperations.h"

#include "ElementNumbers.h"
#include "model/CElement.h"
#include "model/RuleOperations.h"
#include "model/rules/RuleAccess.h"

using RuleAccess::Read;
using RuleAccess::Write;

namespace {

// kSetupSoloChOn, kSetupSoloMasterOn, kSetupGroupSoloChOn, kSetupGroupSoloMasterOn
constexpr std::uint32_t kSoloOn = 0;      // kSoloChOn / kSoloMasterOn
constexpr std::uint32_t kSoloStack = 1;   // kSoloMasterOnBK
constexpr std::uint32_t kSoloTotalOn = 2; // kSoloChTotalOn / kSoloMasterTotalOn

// kBackupSolo
constexpr std::uint32_t kSoloLocal = 0;
constexpr std::uint32_t kSoloGlobal = 1;
constexpr std::uint32_t kSoloInOutLocal = 2;
constexpr std::uint32_t kSoloInOutGlobal = 3;
constexpr std::uint32_t kSoloInOutGlobalBK = 4;

constexpr std::uint32_t kInMasterFaderAsgn = 25;  // kInputGroup
constexpr std::uint32_t kOutMasterFaderAsgn = 17; // kBusOutGroup, kAUXOutGroup

constexpr std::uint32_t kNumInputChannels = 40;
constexpr std::uint32_t kNumBuses = 8;
constexpr std::uint32_t kNumAUXBuses = 8;
// Outputs share one solo element: channels 0 to 7 are the buses and 8 to 15 the AUX buses, so AUX
// bus index 3 is channel 11.
constexpr std::uint32_t kNumOutputSoloChannels = kNumBuses + kNumAUXBuses;
constexpr std::uint32_t kNumInputGroups = 8;
constexpr std::uint32_t kNumOutputGroups = 4;

// kUserAssignableLayer: 4 layers of 16 keys. Keys 125 to 132 solo input groups 1 to 8, keys 133
// to 136 output groups 1 to 4.
constexpr std::uint32_t kNumLayers = 4;
constexpr std::uint32_t kNumCells = 16;
constexpr std::int32_t kFirstInGroupSoloKey = 125;
constexpr std::int32_t kLastInGroupSoloKey = 132;
constexpr std::int32_t kFirstOutGroupSoloKey = 133;
constexpr std::int32_t kLastOutGroupSoloKey = 136;

// The solo reset writes kSoloLocal and kSoloInOutLocal through kBackupSolo's own write with the
// related kinds, then marks every consumer but bit 0x40.
constexpr std::uint32_t kSoloResetDirty = 0x1FBF;

// What the solo reset leaves in the solo modes.
constexpr std::int32_t kResetInOutLocal = 2;
constexpr std::int32_t kResetInOutGlobal = 1;

// The solo-table variant: the solo switch and the total-on of the same channel.
int SetChannelSolo(CElement** elements, const SoloAtrbt* record, std::uint32_t channel,
                   std::int32_t value, std::uint32_t flags)
{
    // A failed solo write returns at once, so no total-on is raised for a solo that was not
    // stored.
    const int result = Write(elements, record->element, channel, record->onIndex, value, flags);
    if (result != 0)
        return result;
    return Write(elements, record->element, channel, record->totalOnIndex, value, flags);
}

// A group's solo and the total-on of the input channels whose fader master is the group.
int SetInGrpSolo(CElement** elements, const SoloAtrbt* record, std::uint32_t group,
                 std::int32_t value, std::uint32_t flags)
{
    int result = Write(elements, record->element, group, record->onIndex, value, flags);
    if (result != 0)
        return result;
    // The assignment counts from 1 and the group from 0: group index 2 collects the channels
    // assigned to 3, and an assignment of 0 matches no group. The channels' own solo switches are
    // not written.
    for (std::uint32_t k = 0; k < kNumInputChannels; ++k) {
        if (Read(elements, kInputGroup, k, kInMasterFaderAsgn) == std::int32_t(group + 1))
            result = Write(elements, kSetupSoloChOn, k, kSoloTotalOn, value, flags);
    }
    return result;
}

// An output group's solo and the total-on of the buses and AUX buses it masters.
int SetOutGrpSolo(CElement** elements, const SoloAtrbt* record, std::uint32_t group,
                  std::int32_t value, std::uint32_t flags)
{
    int result = Write(elements, record->element, group, record->onIndex, value, flags);
    if (result != 0)
        return result;
    for (std::uint32_t b = 0; b < kNumBuses; ++b) {
        if (Read(elements, kBusOutGroup, b, kOutMasterFaderAsgn) == std::int32_t(group + 1))
            result = Write(elements, kSetupSoloMasterOn, b, kSoloTotalOn, value, flags);
    }
    for (std::uint32_t a = 0; a < kNumAUXBuses; ++a) {
        if (Read(elements, kAUXOutGroup, a, kOutMasterFaderAsgn) == std::int32_t(group + 1))
            result = Write(elements, kSetupSoloMasterOn, kNumBuses + a, kSoloTotalOn, value, flags);
    }
    return result;
}

int SetSoloDummy(CElement**, const SoloAtrbt*, std::uint32_t, std::int32_t, std::uint32_t)
{
    // Gives the all-off record a setter that can be called like the others without writing to the
    // scene title element it names.
    return 0;
}

// A kBackupSolo write of the solo reset that goes through the element's own write.
void ResetBackupSolo(CElement** elements, std::uint32_t index, std::int32_t value)
{
    // The wider dirty mark is added only when the element's own write has returned 0.
    CElement* backup = elements[kBackupSolo];
    if (backup->SetIndParam(0, index, value, elements[0]->GetRelatedDIrtyFlag()) == 0)
        backup->SetIndParamDirty(0, index, kSoloResetDirty);
}

bool HoldsKeyElsewhere(CElement** elements, std::int32_t key, std::uint32_t layer,
                       std::uint32_t cell)
{
    for (std::uint32_t l = 0; l < kNumLayers; ++l) {
        for (std::uint32_t i = 0; i < kNumCells; ++i) {
            if ((l != layer || i != cell) && Read(elements, kUserAssignableLayer, l, i) == key)
                return true;
        }
    }
    return false;
}

bool IsRefusedKey(std::int32_t value)
{
    // From 0 up, this leaves 0 to 32, 97 to 112 and 121 to 136 to assign, among them the group
    // solo keys.
    return (value >= 33 && value <= 96) || (value >= 113 && value <= 120) || value >= 137;
}

} // namespace

const SoloAtrbt SoloAtrbtTable[5] = {
    {kSetupSoloChOn, kSoloOn, kSoloTotalOn, kSoloKindInputChannels, 1, 0, SetChannelSolo},
    {kSetupSoloMasterOn, kSoloOn, kSoloTotalOn, kSoloKindOutputChannels, 0, 1, SetChannelSolo},
    {kSetupGroupSoloChOn, kSoloOn, kSoloTotalOn, kSoloKindInputGroups, 1, 0, SetInGrpSolo},
    {kSetupGroupSoloMasterOn, kSoloOn, kSoloTotalOn, kSoloKindOutputGroups, 0, 1, SetOutGrpSolo},
    {kSceneTitle, 0, 0, kSoloKindAllOff, 0, 0, SetSoloDummy},
};
// These are references to the table entries, not copies. Records are compared by address, so a
// copied record would not be recognised as all-off or as the input groups.
const SoloAtrbt& InputChannelSolo = SoloAtrbtTable[0];
const SoloAtrbt& OutputChannelSolo = SoloAtrbtTable[1];
const SoloAtrbt& InputGroupSolo = SoloAtrbtTable[2];
const SoloAtrbt& OutputGroupSolo = SoloAtrbtTable[3];
const SoloAtrbt& AllOffSolo = SoloAtrbtTable[4];

const SoloAtrbt& SoloRecordOfKind(std::int32_t kind)
{
    // An unknown kind falls back to the input channels, so callers get a valid record for any
    // number.
    switch (kind) {
    case kSoloKindOutputChannels:
        return OutputChannelSolo;
    case kSoloKindAllOff:
        return AllOffSolo;
    case kSoloKindInputGroups:
        return InputGroupSolo;
    case kSoloKindOutputGroups:
        return OutputGroupSolo;
    default:
        return InputChannelSolo;
    }
}

void ClearAllSolo(CElement** elements, const SoloAtrbt* record, std::uint32_t flags)
{
    // The count comes from the element itself. For a group record the setter also takes down the
    // total-on of the channels assigned to it.
    const std::uint32_t channels = elements[record->element]->GetNumChannels();
    for (std::uint32_t c = 0; c < channels; ++c)
        record->set(elements, record, c, 0, flags);
}

void ClearSoloStack(CElement** elements, const SoloAtrbt* record, std::uint32_t flags)
{
    // Only the output sources have a stack. The all-off record is neither input nor output: its
    // element is the scene title, whose index 1 is a title character and no stack.
    if (!record->output)
        return;
    const std::uint32_t channels = elements[record->element]->GetNumChannels();
    for (std::uint32_t c = 0; c < channels; ++c)
        Write(elements, record->element, c, kSoloStack, 0, flags);
}

std::uint8_t SoloIsAllOff(CElement** elements, std::uint32_t element, std::uint32_t index)
{
    const std::uint32_t channels = elements[element]->GetNumChannels();
    for (std::uint32_t c = 0; c < channels; ++c) {
        // Exactly 1 counts as on, and an element without channels counts as all off.
        if (Read(elements, element, c, index) == 1)
            return 0;
    }
    return 1;
}

void SoloSwitchInOutMode(CElement** elements, const SoloAtrbt* from, const SoloAtrbt* to,
                         std::uint32_t flags, bool restore)
{
    if (from->kind == to->kind)
        return;
    // Has to run before ClearAllSolo, which zeroes the values copied here. With output channel 2
    // soloed, its stack becomes 1 before its solo goes to 0.
    if (from->output && to->input) {
        // Leaving output solo for input solo: the output solos wait in the stack.
        for (std::uint32_t c = 0; c < kNumOutputSoloChannels; ++c) {
            Write(elements, kSetupSoloMasterOn, c, kSoloStack,
                  Read(elements, kSetupSoloMasterOn, c, kSoloOn), flags);
        }
        for (std::uint32_t g = 0; g < kNumOutputGroups; ++g) {
            Write(elements, kSetupGroupSoloMasterOn, g, kSoloStack,
                  Read(elements, kSetupGroupSoloMasterOn, g, kSoloOn), flags);
        }
    }
    if (from != &AllOffSolo)
        ClearAllSolo(elements, from, flags);
    // A change to an input source or to all-off ends here, so the saved stack survives for a later
    // return to the outputs.
    if (!to->output)
        return;
    // Only a change from all-off restores. Going through the setters brings the total-on back with
    // the solo: a stack value of 1 on channel 2 writes 1 to both. Coming straight from an input
    // source, the stack of the new source is dropped unused.
    if (restore && from == &AllOffSolo) {
        for (std::uint32_t c = 0; c < kNumOutputSoloChannels; ++c) {
            OutputChannelSolo.set(elements, &OutputChannelSolo, c,
                                  Read(elements, kSetupSoloMasterOn, c, kSoloStack), flags);
        }
        for (std::uint32_t g = 0; g < kNumOutputGroups; ++g) {
            OutputGroupSolo.set(elements, &OutputGroupSolo, g,
                                Read(elements, kSetupGroupSoloMasterOn, g, kSoloStack), flags);
        }
    }
    ClearSoloStack(elements, to, flags);
}

std::uint8_t SoloSelProc(CElement** elements, ElementParams*, std::uint32_t flags)
{
    // All four sources are cleared whichever one is active, and both output stacks with them, so
    // no saved solo can come back after the reset.
    ClearAllSolo(elements, &InputChannelSolo, flags);
    ClearAllSolo(elements, &OutputChannelSolo, flags);
    ClearSoloStack(elements, &OutputChannelSolo, flags);
    ClearAllSolo(elements, &InputGroupSolo, flags);
    ClearAllSolo(elements, &OutputGroupSolo, flags);
    ClearSoloStack(elements, &OutputGroupSolo, flags);

    ResetBackupSolo(elements, kSoloLocal, 0);
    Write(elements, kBackupSolo, 0, kSoloGlobal, 0, flags);
    ResetBackupSolo(elements, kSoloInOutLocal, kResetInOutLocal);
    // The global mode and its backup are written past their rule, which refuses direct writes.
    Write(elements, kBackupSolo, 0, kSoloInOutGlobal, kResetInOutGlobal, flags);
    Write(elements, kBackupSolo, 0, kSoloInOutGlobalBK, kResetInOutGlobal, flags);
    return 1;
}

// Switches off the solo of the group whose key is stored in the cell. The cell is not written
// here, and one with any other key is left alone.
void RemoveGroupMasterAssign(CElement** elements, std::uint32_t layer, std::uint32_t cell,
                             std::uint32_t flags, bool check)
{
    const std::int32_t key = Read(elements, kUserAssignableLayer, layer, cell);
    const SoloAtrbt* record = nullptr;
    std::uint32_t group = 0;
    if (key >= kFirstInGroupSoloKey && key <= kLastInGroupSoloKey) {
        record = &InputGroupSolo;
        // Key 127 gives input group index 2; in the branch below, key 134 gives output group index
        // 1.
        group = std::uint32_t(key - kFirstInGroupSoloKey);
    } else if (key >= kFirstOutGroupSoloKey && key <= kLastOutGroupSoloKey) {
        record = &OutputGroupSolo;
        group = std::uint32_t(key - kFirstOutGroupSoloKey);
    } else {
        return;
    }
    // With check set, another cell holding the same key keeps the solo, since the group still has
    // a key.
    if (check && HoldsKeyElsewhere(elements, key, layer, cell))
        return;

    // The group-solo rule itself switches the solo off, with all that follows from it.
    SetIndParamFromGroupProc(elements, record->element, group, record->onIndex, 0, flags);
    if (record == &InputGroupSolo)
        return;
    // The saved solo has to go before the tests below, or this group's own 1 in the stack would
    // keep the local solo flag from being cleared.
    if (Write(elements, kSetupGroupSoloMasterOn, group, kSoloStack, 0, flags) != 0)
        return;
    // The flag is cleared only when no output solo waits in a stack and no input source has a live
    // solo.
    if (SoloIsAllOff(elements, kSetupGroupSoloMasterOn, kSoloStack) &&
        SoloIsAllOff(elements, kSetupSoloMasterOn, kSoloStack) &&
        SoloIsAllOff(elements, kSetupSoloChOn, kSoloOn) &&
        SoloIsAllOff(elements, kSetupGroupSoloChOn, kSoloOn)) {
        Write(elements, kBackupSolo, 0, kSoloLocal, 0, flags);
    }
}

std::uint8_t UserAssignableLayerProc(CElement** elements, ElementParams* params,
                                     std::uint32_t flags)
{
    const std::uint32_t layer = *params->channel;
    const std::uint32_t cell = *params->index;
    const std::int32_t value = *params->value;
    if (IsRefusedKey(value))
        return 0;
    // 0 marks an empty cell and may repeat, so it skips the search. A key moved within the layer
    // leaves its old cell by a plain write, which does not switch its group's solo off.
    if (value != 0) {
        // A function exists once per layer.
        for (std::uint32_t k = 0; k < kNumCells; ++k) {
            if (k != cell && Read(elements, kUserAssignableLayer, layer, k) == value)
                Write(elements, kUserAssignableLayer, layer, k, 0, flags);
        }
    }
    // The cell still holds its old key at this point, and that is the key examined. Replacing 127
    // with 10 switches off input group index 2 unless another cell also holds 127.
    RemoveGroupMasterAssign(elements, layer, cell, flags, true);
    return 1;
}
