/*
 * Decides what a write to a solo switch, the solo setup or the solo mode brings about before the
 * value is stored; a rule answers 1 to let the write through and 0 to refuse it. The four switch
 * rules filter by index and, for input sources, by fader, then meet in SoloOnCommonProc, which
 * branches to SoloOn or SoloOff with the record of their source. State is shared through
 * kBackupSolo: the kind of source now soloed, a flag that a solo is active, and the global mode
 * with its backup. Setup changes that invalidate the present solos end in SoloSelProc, while a new
 * global mode moves active solos to another source.
 */
#include "model/rules/SoloRules.h"

#include "ElementNumbers.h"
#include "model/CElement.h"
#include "model/RuleOperations.h"
#include "model/rules/RuleAccess.h"

using RuleAccess::Read;
using RuleAccess::Write;

namespace {

// kSetupSolo
constexpr std::uint32_t kSoloSolo = 0;
// At 1 a new solo replaces the earlier ones of the same source, see SoloOn; at other values they
// add up.
constexpr std::uint32_t kSoloSel = 1;
constexpr std::uint32_t kSoloStatus = 5;
constexpr std::uint32_t kSoloAUXLink = 8;
constexpr std::uint32_t kSoloFaderRelease = 9;

// kSetupSoloChOn, kSetupSoloMasterOn, kSetupGroupSoloChOn, kSetupGroupSoloMasterOn
constexpr std::uint32_t kSoloOn = 0;
constexpr std::uint32_t kSoloChSafe = 1;
// Index 1 has two meanings: the safe switch on kSetupSoloChOn, the stack on the two output
// elements. This constant therefore belongs only with kSetupSoloMasterOn and
// kSetupGroupSoloMasterOn.
constexpr std::uint32_t kSoloStack = 1; // kSoloMasterOnBK

// kBackupSolo
constexpr std::uint32_t kSoloLocal = 0;
// The SoloKind that is soloed now, or kSoloKindAllOff. It can differ from the global mode at index
// 3, which holds the mode asked for even while nothing is soloed.
constexpr std::uint32_t kSoloInOutLocal = 2;
constexpr std::uint32_t kSoloInOutGlobal = 3;
constexpr std::uint32_t kSoloInOutGlobalBK = 4;

constexpr std::uint32_t kFader = 0; // kInputFader, kInFaderGrpMaster

// The solo output channels: buses 0 to 7, then AUX buses from 8 (and matrix buses from 16 in
// the console's design).
constexpr std::uint32_t kFirstSoloAUX = 8;
constexpr std::uint32_t kFirstSoloMatrix = 16;

// The solo-mode writes of kSoloInOutGlobal do not mark bit 0x40.
constexpr std::uint32_t kGlobalModeMask = ~std::uint32_t(0x40);

// Whether the solo partner of the channel follows: solo pairs enabled and the channel's pair
// switch on. Only channel sources pair.
bool IsSoloPaired(CElement** elements, const SoloAtrbt* record, std::uint32_t channel)
{
    if (!elements[0]->GetSoloPairEnable())
        return false;
    if (record->kind == kSoloKindInputChannels)
        return IsPairOn(elements, kPairElementInput, channel);
    if (record->kind != kSoloKindOutputChannels)
        return false;
    // One channel number spans three elements, so the offset is taken off first: channel 3 asks
    // for the pair switch of bus 3, channel 10 for that of AUX 2, channel 17 for that of matrix 1.
    if (channel < kFirstSoloAUX)
        return IsPairOn(elements, kPairElementBus, channel);
    if (channel < kFirstSoloMatrix)
        return IsPairOn(elements, kPairElementAUX, channel - kFirstSoloAUX);
    return IsPairOn(elements, kPairElementMatrix, channel - kFirstSoloMatrix);
}

// The codes that set answers are dropped, so the partner is written whatever came of the first
// channel.
void SetSolo(CElement** elements, const SoloAtrbt* record, std::uint32_t channel, bool paired,
             std::int32_t value, std::uint32_t flags)
{
    record->set(elements, record, channel, value, flags);
    if (paired)
        record->set(elements, record, PartnerChannel(channel), value, flags);
}

// An output solo still waits in the stack.
bool OutputSoloIsStacked(CElement** elements)
{
    return !SoloIsAllOff(elements, kSetupSoloMasterOn, kSoloStack) ||
           !SoloIsAllOff(elements, kSetupGroupSoloMasterOn, kSoloStack);
}

// The channel must be written as 0 first, because the requested value is not stored yet and
// SoloIsAllOff would still find it on. With input channels 3 and 5 soloed, releasing 3 stops at
// the early return; releasing 5 clears the stack and sets the local mode to all off. The active
// flag still stays 1 after an input source if an output solo waits in a stack.
void SoloOff(CElement** elements, const SoloAtrbt* record, std::uint32_t channel, bool paired,
             std::uint32_t flags)
{
    SetSolo(elements, record, channel, paired, 0, flags);
    if (!SoloIsAllOff(elements, record->element, record->onIndex))
        return;
    ClearSoloStack(elements, record, flags);
    Write(elements, kBackupSolo, 0, kSoloInOutLocal, kSoloKindAllOff, flags);
    const bool stillSoloed = record->input && OutputSoloIsStacked(elements);
    Write(elements, kBackupSolo, 0, kSoloLocal, stillSoloed ? 1 : 0, flags);
}

// With the same kind already active, the local mode and the active flag stay as they are. A
// different kind, which includes all off (2) before the first solo, goes through the source switch
// and then records the new kind. Clearing or switching comes before SetSolo, since otherwise the
// solo just set could be cleared with the old ones. In exclusive mode, soloing channel 5 after 3
// clears 3 and then sets 5.
void SoloOn(CElement** elements, const SoloAtrbt* record, std::uint32_t channel, bool paired,
            std::uint32_t flags)
{
    const std::int32_t mode = Read(elements, kBackupSolo, 0, kSoloInOutLocal);
    const SoloAtrbt& current = SoloRecordOfKind(mode);
    if (mode == std::int32_t(record->kind)) {
        // Exclusive solo; a pair copy sets both channels of the pair and must not clear the
        // first one again.
        if (Read(elements, kSetupSolo, 0, kSoloSel) == 1 && !elements[0]->GetPairCopying())
            ClearAllSolo(elements, &current, flags);
    } else {
        SoloSwitchInOutMode(elements, &current, record, flags, false);
        Write(elements, kBackupSolo, 0, kSoloInOutLocal, std::int32_t(record->kind), flags);
        Write(elements, kBackupSolo, 0, kSoloLocal, 1, flags);
    }
    SetSolo(elements, record, channel, paired, 1, flags);
}

// Fader solo release: a raised fader releases its solo, so a solo of a raised fader is refused.
bool FaderRefusesSolo(CElement** elements, std::uint32_t faderElement, std::uint32_t channel,
                      std::int32_t value)
{
    // A value of 0 passes at once, so a solo can be released at any fader position. A fader at
    // exactly 0 counts as down.
    return value != 0 && mem_FaderSoloReleaseEnable(elements) &&
           Read(elements, faderElement, channel, kFader) > 0;
}

} // namespace

std::uint8_t SoloOnCommonProc(CElement** elements, ElementParams* params, const SoloAtrbt* record,
                              std::uint32_t flags)
{
    // With the solo function off, releasing a solo is refused just like setting one.
    if (Read(elements, kSetupSolo, 0, kSoloSolo) == 0)
        return 0;
    const std::uint32_t channel = *params->channel;
    const bool paired = IsSoloPaired(elements, record, channel);
    // Any value other than 1 counts as off. Both branches already write the channel through the
    // record; the answer 1 then lets the requested write go through as well.
    if (*params->value != 1)
        SoloOff(elements, record, channel, paired, flags);
    else
        SoloOn(elements, record, channel, paired, flags);
    return 1;
}

std::uint8_t SetupSoloChOnProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::uint32_t channel = *params->channel;
    switch (*params->index) {
    case kSoloOn:
        if (FaderRefusesSolo(elements, kInputFader, channel, *params->value))
            return 0;
        // With the pair switch on, both faders count: a solo on a channel whose own fader is at 0
        // is still refused when the partner's fader is up.
        if (IsPairOn(elements, kPairElementInput, channel) &&
            FaderRefusesSolo(elements, kInputFader, PartnerChannel(channel), *params->value)) {
            return 0;
        }
        return SoloOnCommonProc(elements, params, &InputChannelSolo, flags);
    case kSoloChSafe:
        return ModulePairProcCommon(elements, params, kPairElementInput, flags);
    default:
        return 1;
    }
}

// Outputs have no fader check. Writes to other indices, such as the stack at index 1, are accepted
// without touching the solo state.
std::uint8_t SetupSoloMasterOnProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    if (*params->index != kSoloOn)
        return 1;
    return SoloOnCommonProc(elements, params, &OutputChannelSolo, flags);
}

std::uint8_t SetupSoloInGroupOnProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    if (*params->index != kSoloOn)
        return 1;
    // Only the group's own master fader is tested, as groups have no solo partner.
    if (FaderRefusesSolo(elements, kInFaderGrpMaster, *params->channel, *params->value))
        return 0;
    return SoloOnCommonProc(elements, params, &InputGroupSolo, flags);
}

std::uint8_t SetupSoloOutGroupOnProc(CElement** elements, ElementParams* params,
                                     std::uint32_t flags)
{
    if (*params->index != kSoloOn)
        return 1;
    return SoloOnCommonProc(elements, params, &OutputGroupSolo, flags);
}

// Switching the solo function off, any write of the solo selection, and switching the AUX link or
// the fader release on run the solo reset, whose answer becomes the answer of this rule. The
// opposite changes pass without a reset.
std::uint8_t SetupSolo(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::int32_t value = *params->value;
    switch (*params->index) {
    case kSoloSolo:
        return value == 0 ? SoloSelProc(elements, params, flags) : 1;
    case kSoloSel:
        return SoloSelProc(elements, params, flags);
    // Status 1 and the fader release exclude each other: setting the status clears the release
    // here, and the release case below refuses writes while the status is 1.
    case kSoloStatus:
        if (value == 1)
            Write(elements, kSetupSolo, 0, kSoloFaderRelease, 0, flags);
        return 1;
    case kSoloAUXLink:
        return value == 1 ? SoloSelProc(elements, params, flags) : 1;
    case kSoloFaderRelease:
        // A recall skips this test, so a stored release value is not turned away because of the
        // status that happens to be in place. Outside a recall even a write of 0 is refused while
        // the status is 1.
        if (!IsRecalling(elements) && Read(elements, kSetupSolo, 0, kSoloStatus) == 1)
            return 0;
        return value == 1 ? SoloSelProc(elements, params, flags) : 1;
    default:
        return 1;
    }
}

namespace {

// Whether the global mode moves between the channel source and the group source of one side.
bool MovesWithinSide(std::int32_t from, std::int32_t to)
{
    // True for the moves 0 to 3, 3 to 0, 1 to 4 and 4 to 1; staying on the same mode or crossing
    // between input and output gives false.
    const auto is = [&](std::int32_t a, std::int32_t b) { return from == a && to == b; };
    return is(kSoloKindInputChannels, kSoloKindInputGroups) ||
           is(kSoloKindInputGroups, kSoloKindInputChannels) ||
           is(kSoloKindOutputChannels, kSoloKindOutputGroups) ||
           is(kSoloKindOutputGroups, kSoloKindOutputChannels);
}

// Calls the switch with restore set, where SoloOn leaves it unset, and only then looks at what the
// target source holds. If no channel of it is on, the local mode becomes all off and the active
// flag depends on the output stacks. Otherwise to.kind is stored rather than value, so a value
// that is no kind, say 7, is kept as 0.
void FollowGlobalMode(CElement** elements, std::int32_t value, std::uint32_t flags)
{
    const SoloAtrbt& from = SoloRecordOfKind(Read(elements, kBackupSolo, 0, kSoloInOutLocal));
    const SoloAtrbt& to = SoloRecordOfKind(value);
    SoloSwitchInOutMode(elements, &from, &to, flags, true);
    if (SoloIsAllOff(elements, to.element, to.onIndex)) {
        Write(elements, kBackupSolo, 0, kSoloInOutLocal, kSoloKindAllOff, flags);
        Write(elements, kBackupSolo, 0, kSoloLocal, OutputSoloIsStacked(elements) ? 1 : 0, flags);
    } else {
        Write(elements, kBackupSolo, 0, kSoloInOutLocal, std::int32_t(to.kind), flags);
        Write(elements, kBackupSolo, 0, kSoloLocal, 1, flags);
    }
}

} // namespace

std::uint8_t SoloInOutGlobalProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    // The backup takes no direct requests; it is filled below, with the output modes 1 and 4 only.
    if (*params->index == kSoloInOutGlobalBK)
        return 0;
    if (*params->index != kSoloInOutGlobal)
        return 1;
    const std::int32_t value = *params->value;
    if (value == kSoloKindAllOff)
        return 0;
    // For the writes that go with the mode, flags 0x41 become 0x01.
    const std::uint32_t related = flags & kGlobalModeMask;
    if (value == kSoloKindOutputChannels || value == kSoloKindOutputGroups)
        Write(elements, kBackupSolo, 0, kSoloInOutGlobalBK, value, related);
    // With no active solo there is nothing to move, and only the mode is stored.
    if (Read(elements, kBackupSolo, 0, kSoloLocal) != 0)
        FollowGlobalMode(elements, value, related);

    // Starts again from the full flags, so bit 0x40 survives here. A move within one side drops
    // bit 1 instead: 0x41 becomes 0x40. The comparison needs the old global mode and so has to
    // come before the write below.
    std::uint32_t own = flags;
    if (MovesWithinSide(Read(elements, kBackupSolo, 0, kSoloInOutGlobal), value))
        own &= ~std::uint32_t(1);
    // The rule stores the mode itself, with these marks, and refuses the requested write.
    Write(elements, kBackupSolo, 0, kSoloInOutGlobal, value, own);
    return 0;
}
