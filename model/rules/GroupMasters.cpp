/*
 * Combines a channel's own switch with its group master into an effective switch: DSP-on for
 * mutes, the total solo for solos. Constant records describe the channel kinds and the masters, so
 * a few shared functions serve all kinds through element numbers, indices and function pointers. A
 * master changes the effective switch and leaves the own switch alone, which is how an unmute can
 * bring the old state back. The set operations answer 0 on success and touch effective switches
 * only after their first write has succeeded.
 */
#include "model/rules/GroupMasters.h"

#include "ElementNumbers.h"
#include "model/rules/RuleAccess.h"

using RuleAccess::HasChannel;
using RuleAccess::Read;
using RuleAccess::Write;

namespace {

// Parameter indices.
constexpr std::uint16_t kChannelOn = 0;
// Own and total solo sit in the same element and differ only by index, so mixing up 0 and 2 would
// overwrite the channel's own solo.
constexpr std::uint16_t kSoloOn = 0;      // kSoloChOn, kSoloMasterOn
constexpr std::uint16_t kSoloTotalOn = 2; // kSoloChTotalOn, kSoloMasterTotalOn
constexpr std::uint16_t kMasterMute = 0;
constexpr std::uint16_t kInMasterFaderAsgn = 25;
constexpr std::uint16_t kInMasterMuteAsgn = 26;
constexpr std::uint16_t kOutMasterFaderAsgn = 17;
constexpr std::uint16_t kOutMasterMuteAsgn = 18;
constexpr std::uint16_t kInFaderGrpMasterEnable = 25;
constexpr std::uint16_t kInMuteGrpMasterEnable = 26;
constexpr std::uint16_t kOutFaderGrpMasterEnable = 17;
constexpr std::uint16_t kOutMuteGrpMasterEnable = 18;

// Where bus, AUX and the rest start among the 16 channels of kSetupSoloMasterOn.
constexpr std::uint32_t kBusSoloOffset = 0;
// AUX channel 3 is therefore solo channel 11.
constexpr std::uint32_t kAUXSoloOffset = 8;
// Channel 0 of a kind with this offset already lands on 16, one past the last solo channel 15, so
// HasChannel turns it down.
constexpr std::uint32_t kPastOutputSolos = 16;

// Declared ahead because the solo records take its address; the body follows in the second unnamed
// namespace, which is the same namespace.
int SetChannelSolo(CElement** elements, const GroupMasterChannelClass* member,
                   std::uint32_t channel, std::int32_t value, std::uint32_t flags);

// Exactly 1 enables the masters, while the member groups in FaderOnRules.cpp need 0 in the same
// scene parameter, so the two kinds of grouping exclude each other.
bool MasterEnabled(CElement** elements, const GroupMasterMasterClass* master)
{
    return Read(elements, master->enableElement, 0, master->enableIndex) == 1;
}

std::int32_t OwnSwitch(CElement** elements, const GroupMasterChannelClass* member,
                       std::uint32_t channel)
{
    return Read(elements, member->ownElement, channel, member->ownIndex);
}

// The effective switch of a channel, only where the effective element has that channel: a
// kind whose offset points past the element must not land on another kind's channel.
void WriteEffective(CElement** elements, const GroupMasterChannelClass* member,
                    std::uint32_t effectiveChannel, std::int32_t value, std::uint32_t flags)
{
    // A missing channel is skipped without a result, so callers cannot tell that nothing was
    // written.
    if (HasChannel(elements, member->effectiveElement, effectiveChannel))
        Write(elements, member->effectiveElement, effectiveChannel, member->effectiveIndex, value,
              flags);
}

std::int32_t Assignment(CElement** elements, const GroupMasterChannelClass* member,
                        std::uint32_t channel)
{
    return Read(elements, member->assignElement, channel, member->assignIndex);
}

} // namespace

// Masters point to these tables, the tables to the channel records, and those back to the masters,
// so something has to be declared before it is defined. Without extern a const array could not be
// declared here without its contents.
extern const GroupMasterChannelClass* const ChObjTblInputSolo[];
extern const GroupMasterChannelClass* const ChObjTblOutput[];
extern const GroupMasterChannelClass* const ChObjTblInChannelOn[];
extern const GroupMasterChannelClass* const ChObjTblOutChannelOn[];

// The number ahead of the table is numMembers and must equal the table's length, since
// SetMasterThenAssigned walks the table by it. Group solo hangs on the fader-group enable, not on
// one of its own.
const GroupMasterMasterClass GroupMasterInGrpSolo = {
    kSceneInputGroup,  kInFaderGrpMasterEnable,  kSetupGroupSoloChOn, kSoloOn, 1,
    ChObjTblInputSolo, AssignToGroupMasterFader, SetGroupSolo};
const GroupMasterMasterClass GroupMasterOutGrpSolo = {kSceneOutputGroup,
                                                      kOutFaderGrpMasterEnable,
                                                      kSetupGroupSoloMasterOn,
                                                      kSoloOn,
                                                      4,
                                                      ChObjTblOutput,
                                                      AssignToGroupMasterFader,
                                                      SetGroupSolo};
const GroupMasterMasterClass GroupMasterInMasterMute = {
    kSceneInputGroup,    kInMuteGrpMasterEnable,  kInMuteGrpMaster, kMasterMute, 1,
    ChObjTblInChannelOn, AssignToGroupMasterMute, SetMasterMute};
const GroupMasterMasterClass GroupMasterOutMasterMute = {
    kSceneOutputGroup,    kOutMuteGrpMasterEnable, kOutMuteGrpMaster, kMasterMute, 4,
    ChObjTblOutChannelOn, AssignToGroupMasterMute, SetMasterMute};

// clang-format off
//                                                   own                     effective                    assignment                       offset            master                     set
const GroupMasterChannelClass GroupMasterInputChannelOn  = {kInputChannelOn, kChannelOn,  kInputChannelDSPOn, kChannelOn,  kInputGroup, kInMasterMuteAsgn,   0, &GroupMasterInMasterMute, SetChannelOn};
const GroupMasterChannelClass GroupMasterBusChannelOn    = {kBusChannelOn, kChannelOn,    kBusChannelDSPOn, kChannelOn,    kBusOutGroup, kOutMasterMuteAsgn,   0, &GroupMasterOutMasterMute, SetChannelOn};
const GroupMasterChannelClass GroupMasterAUXChannelOn    = {kAUXChannelOn, kChannelOn,    kAUXChannelDSPOn, kChannelOn,    kAUXOutGroup, kOutMasterMuteAsgn,   0, &GroupMasterOutMasterMute, SetChannelOn};
const GroupMasterChannelClass GroupMasterMatrixChannelOn = {kMatrixChannelOn, kChannelOn, kMatrixChannelDSPOn, kChannelOn, kMatrixOutGroup, kOutMasterMuteAsgn, 0, &GroupMasterOutMasterMute, SetChannelOn};
const GroupMasterChannelClass GroupMasterStereoChannelOn = {kStereoChannelOn, kChannelOn, kStereoChannelDSPOn, kChannelOn, kStereoOutGroup, kOutMasterMuteAsgn, 0, &GroupMasterOutMasterMute, SetChannelOn};

const GroupMasterChannelClass GroupMasterInputSolo  = {kSetupSoloChOn, kSoloOn,     kSetupSoloChOn, kSoloTotalOn,     kInputGroup, kInMasterFaderAsgn,      0,                &GroupMasterInGrpSolo,  SetChannelSolo};
const GroupMasterChannelClass GroupMasterBusSolo    = {kSetupSoloMasterOn, kSoloOn, kSetupSoloMasterOn, kSoloTotalOn, kBusOutGroup, kOutMasterFaderAsgn,    kBusSoloOffset,   &GroupMasterOutGrpSolo, SetChannelSolo};
const GroupMasterChannelClass GroupMasterAUXSolo    = {kSetupSoloMasterOn, kSoloOn, kSetupSoloMasterOn, kSoloTotalOn, kAUXOutGroup, kOutMasterFaderAsgn,    kAUXSoloOffset,   &GroupMasterOutGrpSolo, SetChannelSolo};
// The matrix and stereo outputs have no solo of their own: both records start past the 16
// output solos, and the writes there fail.
const GroupMasterChannelClass GroupMasterMatrixSolo = {kSetupSoloMasterOn, kSoloOn, kSetupSoloMasterOn, kSoloTotalOn, kMatrixOutGroup, kOutMasterFaderAsgn, kPastOutputSolos, &GroupMasterOutGrpSolo, SetChannelSolo};
const GroupMasterChannelClass GroupMasterStereoSolo = {kSetupSoloMasterOn, kSoloOn, kSetupSoloMasterOn, kSoloTotalOn, kStereoOutGroup, kOutMasterFaderAsgn, kPastOutputSolos, &GroupMasterOutGrpSolo, SetChannelSolo};
// clang-format on

const GroupMasterChannelClass* const ChObjTblInputSolo[] = {&GroupMasterInputSolo};
// Adding a kind here also means raising the 4 in GroupMasterOutGrpSolo, or the new kind is never
// visited.
const GroupMasterChannelClass* const ChObjTblOutput[] = {
    &GroupMasterBusSolo, &GroupMasterAUXSolo, &GroupMasterMatrixSolo, &GroupMasterStereoSolo};
const GroupMasterChannelClass* const ChObjTblInChannelOn[] = {&GroupMasterInputChannelOn};
// All four output kinds are listed, so a mute master reaches matrix channels too, unlike the
// member groups in FaderOnRules.cpp.
const GroupMasterChannelClass* const ChObjTblOutChannelOn[] = {
    &GroupMasterBusChannelOn, &GroupMasterAUXChannelOn, &GroupMasterMatrixChannelOn,
    &GroupMasterStereoChannelOn};

// Stores the assignment and recomputes the total solo, which is on when either the group or the
// channel itself is soloed. Clearing the assignment, or assigning while the masters are disabled,
// stores 0 and falls back to the own solo.
void AssignToGroupMasterFader(CElement** elements, const GroupMasterMasterClass* master,
                              const GroupMasterChannelClass* member, bool assign,
                              std::uint32_t channel, std::uint32_t group, std::uint32_t flags)
{
    // Only the solo element is addressed with the offset; the assignment below uses the kind's
    // plain channel number.
    const std::uint32_t soloChannel = channel + member->channelOffset;
    // A channel past the solo element reads its default (off) here and its write fails.
    const std::int32_t ownSolo = HasChannel(elements, member->ownElement, soloChannel)
                                     ? OwnSwitch(elements, member, soloChannel)
                                     : 0;
    std::int32_t assignment = 0;
    std::int32_t effective = ownSolo;
    if (assign && MasterEnabled(elements, master)) {
        // Group 0 must differ from no assignment, so group 2 is stored as 3 and 0 stays free for
        // none.
        assignment = std::int32_t(group) + 1;
        const bool groupSolo =
            Read(elements, master->masterElement, group, master->masterIndex) == 1;
        // With the group solo on and the own solo off the total becomes 1, while the own switch
        // keeps its 0.
        effective = (groupSolo || ownSolo == 1) ? 1 : 0;
    }
    Write(elements, member->assignElement, channel, member->assignIndex, assignment, flags);
    WriteEffective(elements, member, soloChannel, effective, flags);
}

// A mute master overrides instead of adding: joining a muted group forces the effective switch to
// 0 whatever the own switch says. No channelOffset is applied here or in SetChannelOn, so the
// channel-on records need offset 0.
void AssignToGroupMasterMute(CElement** elements, const GroupMasterMasterClass* master,
                             const GroupMasterChannelClass* member, bool assign,
                             std::uint32_t channel, std::uint32_t group, std::uint32_t flags)
{
    if (assign && MasterEnabled(elements, master)) {
        Write(elements, member->assignElement, channel, member->assignIndex,
              std::int32_t(group) + 1, flags);
        if (Read(elements, master->masterElement, group, master->masterIndex) == 1) {
            // The return keeps the last line from putting the own switch back over the mute.
            WriteEffective(elements, member, channel, 0, flags);
            return;
        }
    } else {
        Write(elements, member->assignElement, channel, member->assignIndex, 0, flags);
    }
    // Reached without an assignment or with an unmuted master; a channel that leaves a muted group
    // gets its own state back here.
    WriteEffective(elements, member, channel, OwnSwitch(elements, member, channel), flags);
}

// Records the own switch even while the master mutes the channel, so the new state comes into
// force when SetMasterMute clears the mute. The answer is that of the own write; the effective
// write reports nothing.
int SetChannelOn(CElement** elements, const GroupMasterChannelClass* member, std::uint32_t channel,
                 std::int32_t value, std::uint32_t flags)
{
    const int result = Write(elements, member->ownElement, channel, member->ownIndex, value, flags);
    if (result != 0)
        return result;
    const std::int32_t assignment = Assignment(elements, member, channel);
    const GroupMasterMasterClass* master = member->master;
    // The test for 0 has to come first: without it an unassigned channel would read group -1, a
    // huge unsigned number. An assignment of 3 reads the master of group 2.
    if (assignment != 0 && Read(elements, master->masterElement, std::uint32_t(assignment - 1),
                                master->masterIndex) != 0)
        return result; // the master keeps the channel muted
    WriteEffective(elements, member, channel, value, flags);
    return result;
}

namespace {

// The solo set operation of the group-master records: the channel of the member's kind,
// placed at the kind's offset in the solo element.
int SetChannelSolo(CElement** elements, const GroupMasterChannelClass* member,
                   std::uint32_t channel, std::int32_t value, std::uint32_t flags)
{
    // The caller passes the channel within its kind, so the offset is added once, here, and must
    // not be included beforehand.
    const std::uint32_t soloChannel = channel + member->channelOffset;
    const int result =
        Write(elements, member->ownElement, soloChannel, member->ownIndex, value, flags);
    // For matrix and stereo the own write fails, so the total solo is left alone and the failure
    // is returned.
    if (result == 0)
        WriteEffective(elements, member, soloChannel, value, flags);
    return result;
}

// The master's own write, then fn(member, channel) for every channel of every member kind that
// is assigned to the group. Only the kind's own channels: a loop over the whole solo element
// would read the bus assignments past channel 7 as defaults and could reach the AUX solos.
template <typename Fn>
int SetMasterThenAssigned(CElement** elements, const GroupMasterMasterClass* master,
                          std::uint32_t group, std::int32_t value, std::uint32_t flags, Fn fn)
{
    const int result =
        Write(elements, master->masterElement, group, master->masterIndex, value, flags);
    // After a failed master write no channel may change, or the effective switches would disagree
    // with the stored master.
    if (result != 0)
        return result;
    // The stored form of the group; it is at least 1 for group 0, so unassigned channels, which
    // hold 0, do not match.
    const std::int32_t assigned = std::int32_t(group) + 1;
    for (std::uint32_t m = 0; m < master->numMembers; ++m) {
        const GroupMasterChannelClass* member = master->members[m];
        // The count comes from the assignment element of the kind, so k is a channel within the
        // kind and carries no offset.
        const std::uint32_t channels = RuleAccess::Channels(elements, member->assignElement);
        for (std::uint32_t k = 0; k < channels; ++k) {
            if (Assignment(elements, member, k) == assigned)
                fn(member, k);
        }
    }
    return result;
}

} // namespace

// Muting writes 0 to the effective switch of each assigned channel; unmuting copies the own switch
// back. A channel that was switched off before or during the mute therefore stays off afterwards.
int SetMasterMute(CElement** elements, const GroupMasterMasterClass* master, std::uint32_t group,
                  std::int32_t value, std::uint32_t flags)
{
    return SetMasterThenAssigned(elements, master, group, value, flags,
                                 [&](const GroupMasterChannelClass* member, std::uint32_t k) {
                                     WriteEffective(elements, member, k,
                                                    value != 0 ? 0 : OwnSwitch(elements, member, k),
                                                    flags);
                                 });
}

// Passes the group's value to the total solo of each assigned channel and neither reads nor writes
// the own solo.
int SetGroupSolo(CElement** elements, const GroupMasterMasterClass* master, std::uint32_t group,
                 std::int32_t value, std::uint32_t flags)
{
    return SetMasterThenAssigned(elements, master, group, value, flags,
                                 [&](const GroupMasterChannelClass* member, std::uint32_t k) {
                                     // The offset is added here because the walk passes plain
                                     // channel numbers: AUX channel 3 goes to solo channel 11, and
                                     // matrix channel 0 goes to 16, where WriteEffective drops it.
                                     WriteEffective(elements, member, k + member->channelOffset,
                                                    value, flags);
                                 });
}

// Finds the record for an on element and sets the switch through it, so an active mute master is
// respected. It does not search for mute groups or a pair partner as ChOnProc and OutOnProcCommon
// do; only the given channel is handled.
int mem_SetChannelOnAmx(CElement** elements, std::uint32_t onElement, std::uint32_t channel,
                        std::int32_t value, std::uint32_t flags)
{
    const GroupMasterChannelClass* member = nullptr;
    switch (onElement) {
    case kInputChannelOn:
        member = &GroupMasterInputChannelOn;
        break;
    case kBusChannelOn:
        member = &GroupMasterBusChannelOn;
        break;
    case kAUXChannelOn:
        member = &GroupMasterAUXChannelOn;
        break;
    case kMatrixChannelOn:
        member = &GroupMasterMatrixChannelOn;
        break;
    case kStereoChannelOn:
        member = &GroupMasterStereoChannelOn;
        break;
    default:
        // An element that is no channel-on switch is answered with -1 before anything is written.
        return -1;
    }
    return member->set(elements, member, channel, value, flags);
}
