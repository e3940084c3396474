/*
 * These rules keep channel groups consistent when a group membership, a scene group enable or a
 * group master parameter is written. Each group kind is described by a constant GroupProcParam
 * table, and the shared procedures work from that table, so input, bus, AUX, matrix and stereo
 * channels run the same code. The public procs pick a group kind from the parameter index, then
 * update the channel's other memberships, its pair partner, its group level or linked settings,
 * and its master assignment. Nothing is cached here: state is read from and written to the
 * elements, which makes the order of writes matter wherever a later step reads an earlier one. The
 * find functions tell which enabled group a channel follows, and the reset functions rebuild
 * levels and master assignments from the stored memberships.
 */
#include "model/rules/GroupRules.h"

#include "ElementNumbers.h"
#include "model/RuleOperations.h"
#include "model/rules/RuleAccess.h"

using RuleAccess::Channels;
using RuleAccess::HasChannel;
using RuleAccess::Read;
using RuleAccess::Write;

namespace {

// Answers of the group procs. kRefuse is given only for direct writes of the master assignment
// indices; an index that needs no extra work is still accepted.
constexpr std::uint8_t kAccept = 1;
constexpr std::uint8_t kRefuse = 0;

// Parameter indices.
constexpr std::uint32_t kFader = 0;
constexpr std::uint32_t kCompLink = 2;
// Parameters are copied by index from 0 up to these counts, so they must cover the whole range
// named beside them.
constexpr std::uint32_t kNumEQParams = 16;   // kEQMode .. kEQOn
constexpr std::uint32_t kNumCompParams = 10; // kCompLocComp .. kCompThreshold
// The master enables and the master assignments share the same numbers but live in different
// elements: the enables in the scene group elements at channel 0, the assignments in the channel's
// own group element. 25 is therefore an enable in kSceneInputGroup and an assignment in
// kInputGroup.
constexpr std::uint32_t kInFaderGrpMasterEnable = 25;
constexpr std::uint32_t kInMuteGrpMasterEnable = 26;
constexpr std::uint32_t kInMasterFaderAsgn = 25;
constexpr std::uint32_t kInMasterMuteAsgn = 26;
constexpr std::uint32_t kOutFaderGrpMasterEnable = 17;
constexpr std::uint32_t kOutMuteGrpMasterEnable = 18;
constexpr std::uint32_t kOutMasterFaderAsgn = 17;
constexpr std::uint32_t kOutMasterMuteAsgn = 18;
constexpr std::uint32_t kSoloChOn = 0; // of kSetupGroupSoloChOn
// The group level index directly follows the last EQ membership (20 + 4 = 24 for inputs, 12 + 4 =
// 16 for outputs), so the dispatchers also use it as the upper bound of the EQ range.
constexpr std::uint32_t kInGroupLevel = 24;
constexpr std::uint32_t kOutGroupLevel = 16;

// Group kinds by their first index in the member elements.
constexpr std::uint32_t kInFaderBase = 0, kInMuteBase = 8, kInDynamicsBase = 16, kInEQBase = 20;
constexpr std::uint32_t kOutFaderBase = 0, kOutMuteBase = 4, kOutDynamicsBase = 8, kOutEQBase = 12;
constexpr std::uint16_t kInGroups = 8, kInLinkGroups = 4, kOutGroups = 4;

} // namespace

// clang-format off
//                                      parameter         pair                groups         enable / base                         member / base                     level           master member
const GroupProcParam GroupParamInFader    = {kInputFader, kPairElementInput,  kInGroups,     kSceneInputGroup, kInFaderBase,       kInputGroup, kInFaderBase,        kInGroupLevel,  &GroupMasterInputSolo};
// Only the fader tables carry a real level index. The 0 in the other tables is a filler, and as a
// member index it would be the membership of fader group 0, so TakeLevelFromFader must be given a
// fader table only.
const GroupProcParam GroupParamInMute     = {kInputChannelOn, kPairElementInput, kInGroups,  kSceneInputGroup, kInMuteBase,        kInputGroup, kInMuteBase,         0,              &GroupMasterInputChannelOn};
// Dynamics and EQ groups have no master. The null pointer must not reach AssignToMaster or
// MasterEnableOf, which both dereference it without a test.
const GroupProcParam GroupParamInDynamics = {kInputComp, kPairElementInput,   kInLinkGroups, kSceneInputGroup, kInDynamicsBase,    kInputGroup, kInDynamicsBase,     0,              nullptr};
const GroupProcParam GroupParamInEQ       = {kInputEQ, kPairElementInput,     kInLinkGroups, kSceneInputGroup, kInEQBase,          kInputGroup, kInEQBase,           0,              nullptr};

// The output tables of one kind share kSceneOutputGroup and its bases across bus, AUX, matrix and
// stereo, so one enable switches a group for all four. The fader tables point to the solo records:
// membership of a fader group is what assigns a channel to a group solo master.
const GroupProcParam GroupParamBusFader    = {kBusFader, kPairElementBus,     kOutGroups, kSceneOutputGroup, kOutFaderBase,    kBusOutGroup, kOutFaderBase,    kOutGroupLevel, &GroupMasterBusSolo};
const GroupProcParam GroupParamBusMute     = {kBusChannelOn, kPairElementBus, kOutGroups, kSceneOutputGroup, kOutMuteBase,     kBusOutGroup, kOutMuteBase,     0,              &GroupMasterBusChannelOn};
const GroupProcParam GroupParamBusDynamics = {kBusComp, kPairElementBus,      kOutGroups, kSceneOutputGroup, kOutDynamicsBase, kBusOutGroup, kOutDynamicsBase, 0,              nullptr};
const GroupProcParam GroupParamBusEQ       = {kBusEQ, kPairElementBus,        kOutGroups, kSceneOutputGroup, kOutEQBase,       kBusOutGroup, kOutEQBase,       0,              nullptr};

const GroupProcParam GroupParamAUXFader    = {kAUXFader, kPairElementAUX,     kOutGroups, kSceneOutputGroup, kOutFaderBase,    kAUXOutGroup, kOutFaderBase,    kOutGroupLevel, &GroupMasterAUXSolo};
const GroupProcParam GroupParamAUXMute     = {kAUXChannelOn, kPairElementAUX, kOutGroups, kSceneOutputGroup, kOutMuteBase,     kAUXOutGroup, kOutMuteBase,     0,              &GroupMasterAUXChannelOn};
const GroupProcParam GroupParamAUXDynamics = {kAUXComp, kPairElementAUX,      kOutGroups, kSceneOutputGroup, kOutDynamicsBase, kAUXOutGroup, kOutDynamicsBase, 0,              nullptr};
const GroupProcParam GroupParamAUXEQ       = {kAUXEQ, kPairElementAUX,        kOutGroups, kSceneOutputGroup, kOutEQBase,       kAUXOutGroup, kOutEQBase,       0,              nullptr};

const GroupProcParam GroupParamMatrixFader    = {kMatrixFader, kPairElementMatrix,     kOutGroups, kSceneOutputGroup, kOutFaderBase,    kMatrixOutGroup, kOutFaderBase,    kOutGroupLevel, &GroupMasterMatrixSolo};
const GroupProcParam GroupParamMatrixMute     = {kMatrixChannelOn, kPairElementMatrix, kOutGroups, kSceneOutputGroup, kOutMuteBase,     kMatrixOutGroup, kOutMuteBase,     0,              &GroupMasterMatrixChannelOn};
const GroupProcParam GroupParamMatrixDynamics = {kMatrixComp, kPairElementMatrix,      kOutGroups, kSceneOutputGroup, kOutDynamicsBase, kMatrixOutGroup, kOutDynamicsBase, 0,              nullptr};
const GroupProcParam GroupParamMatrixEQ       = {kMatrixEQ, kPairElementMatrix,        kOutGroups, kSceneOutputGroup, kOutEQBase,       kMatrixOutGroup, kOutEQBase,       0,              nullptr};

const GroupProcParam GroupParamStereoFader    = {kStereoFader, kPairElementStereo,     kOutGroups, kSceneOutputGroup, kOutFaderBase,    kStereoOutGroup, kOutFaderBase,    kOutGroupLevel, &GroupMasterStereoSolo};
const GroupProcParam GroupParamStereoMute     = {kStereoChannelOn, kPairElementStereo, kOutGroups, kSceneOutputGroup, kOutMuteBase,     kStereoOutGroup, kOutMuteBase,     0,              &GroupMasterStereoChannelOn};
const GroupProcParam GroupParamStereoDynamics = {kStereoComp, kPairElementStereo,      kOutGroups, kSceneOutputGroup, kOutDynamicsBase, kStereoOutGroup, kOutDynamicsBase, 0,              nullptr};
const GroupProcParam GroupParamStereoEQ       = {kStereoEQ, kPairElementStereo,        kOutGroups, kSceneOutputGroup, kOutEQBase,       kStereoOutGroup, kOutEQBase,       0,              nullptr};
// clang-format on

namespace {

// The four group kinds of one output kind, and the output kinds in the order the scene enables
// visit them.
struct OutputGroupTables
{
    // The find functions pick one of these fields through a small lambda, so a pointer in the
    // wrong field would make a lookup by linked element fail or use the wrong memberships.
    const GroupProcParam* fader;
    const GroupProcParam* mute;
    const GroupProcParam* dynamics;
    const GroupProcParam* eq;
};

constexpr OutputGroupTables kBusTables = {&GroupParamBusFader, &GroupParamBusMute,
                                          &GroupParamBusDynamics, &GroupParamBusEQ};
constexpr OutputGroupTables kAUXTables = {&GroupParamAUXFader, &GroupParamAUXMute,
                                          &GroupParamAUXDynamics, &GroupParamAUXEQ};
constexpr OutputGroupTables kMatrixTables = {&GroupParamMatrixFader, &GroupParamMatrixMute,
                                             &GroupParamMatrixDynamics, &GroupParamMatrixEQ};
constexpr OutputGroupTables kStereoTables = {&GroupParamStereoFader, &GroupParamStereoMute,
                                             &GroupParamStereoDynamics, &GroupParamStereoEQ};
constexpr const OutputGroupTables* kOutputKinds[] = {&kBusTables, &kAUXTables, &kMatrixTables,
                                                     &kStereoTables};

// Where an output group member's linked parameter is found when a channel joins a dynamics or
// EQ group and takes the settings of a member already in it. Matrix members are not searched.
struct OutputSource
{
    std::uint32_t groupElement;
    std::uint32_t compElement;
    std::uint32_t eqElement;
};
constexpr OutputSource kOutputSources[] = {
    {kBusOutGroup, kBusComp, kBusEQ},
    {kAUXOutGroup, kAUXComp, kAUXEQ},
    {kStereoOutGroup, kStereoComp, kStereoEQ},
};

bool IsInputTable(const GroupProcParam* table)
{
    // Only the input tables keep their memberships in kInputGroup, so the member element is enough
    // to tell inputs from outputs.
    return table->memberElement == kInputGroup;
}

bool GroupEnabled(CElement** elements, const GroupProcParam* table, std::uint32_t group)
{
    // Enables and memberships use the same offset within a kind. Input mute group 2 has its enable
    // at index 8 + 2 = 10 of kSceneInputGroup, channel 0, and its membership at index 10 of
    // kInputGroup on the member's channel.
    return Read(elements, table->enableElement, 0, table->enableBase + group) == 1;
}

bool IsMember(CElement** elements, const GroupProcParam* table, std::uint32_t channel,
              std::uint32_t group)
{
    return Read(elements, table->memberElement, channel, table->memberBase + group) != 0;
}

// The channel's group level, the reference of later group moves, := its fader.
void TakeLevelFromFader(CElement** elements, const GroupProcParam* table, std::uint32_t channel,
                        std::uint32_t flags)
{
    Write(elements, table->memberElement, channel, table->levelIndex,
          Read(elements, table->paramElement, channel, kFader), flags);
}

void AssignToMaster(CElement** elements, const GroupProcParam* table, bool assign,
                    std::uint32_t channel, std::uint32_t group, std::uint32_t flags)
{
    const GroupMasterChannelClass* member = table->master;
    // The operation comes from the master record the member points to, so fader and mute tables
    // reach their own assign function through this one call. With assign false the same call
    // releases the channel.
    member->master->assign(elements, member->master, member, assign, channel, group, flags);
}

// Leaves every group of the kind but `keep` (only the memberships that are set).
void LeaveOtherGroups(CElement** elements, const GroupProcParam* table, std::uint32_t channel,
                      std::uint32_t keep, std::uint32_t flags)
{
    for (std::uint32_t k = 0; k < table->numGroups; ++k) {
        // Reading first avoids writing, and so flagging, memberships that are already clear. The
        // membership in the kept group is left alone.
        if (k != keep && IsMember(elements, table, channel, k))
            Write(elements, table->memberElement, channel, table->memberBase + k, 0, flags);
    }
}

void CopyParams(CElement** elements, std::uint32_t source, std::uint32_t sourceChannel,
                std::uint32_t target, std::uint32_t targetChannel, std::uint32_t count,
                std::uint32_t skipped, std::uint32_t flags)
{
    for (std::uint32_t i = 0; i < count; ++i) {
        // A skipped index equal to or above count matches nothing, so the whole range is copied.
        if (i != skipped)
            Write(elements, target, targetChannel, i, Read(elements, source, sourceChannel, i),
                  flags);
    }
}

void CopyEQParams(CElement** elements, std::uint32_t source, std::uint32_t sourceChannel,
                  std::uint32_t target, std::uint32_t targetChannel, std::uint32_t flags)
{
    // kNumEQParams is also passed as the skipped index; with i running from 0 to 15 it is never
    // met, and all 16 parameters are copied.
    CopyParams(elements, source, sourceChannel, target, targetChannel, kNumEQParams, kNumEQParams,
               flags);
}

// Every compressor parameter but the link.
void CopyCompParams(CElement** elements, std::uint32_t source, std::uint32_t sourceChannel,
                    std::uint32_t target, std::uint32_t targetChannel, std::uint32_t flags)
{
    // Index 2, the link, is left out, so 9 of the 10 parameters are written. The link describes
    // how the target is joined to its own partner and must not be taken from another channel.
    CopyParams(elements, source, sourceChannel, target, targetChannel, kNumCompParams, kCompLink,
               flags);
}

// The first channel already in the group (membership index `index`) whose settings a joining
// channel takes: an input channel, or a bus, then an AUX bus, then a stereo channel.
// A member whose own element lacks its channel (a stereo input has no compressor) has no
// settings to give: copying from it would hand the joining channel the defaults.
bool FindGroupSource(CElement** elements, const GroupProcParam* table, std::uint32_t index,
                     bool dynamics, std::uint32_t* element, std::uint32_t* channel)
{
    // Input groups hold input channels only, so the table's own parameter element is the only
    // possible source. The lowest numbered member wins.
    if (IsInputTable(table)) {
        for (std::uint32_t k = 0; k < Channels(elements, kInputGroup); ++k) {
            if (Read(elements, kInputGroup, k, index) == 1 &&
                HasChannel(elements, table->paramElement, k)) {
                *element = table->paramElement;
                *channel = k;
                return true;
            }
        }
        return false;
    }
    // Output groups span the output kinds and use the same membership index in each, so one index
    // searches the three elements. Index 9, dynamics group 1, may find a bus member whose
    // compressor then sets up a joining AUX, matrix or stereo channel. The order of the table
    // decides which member wins.
    for (const OutputSource& source : kOutputSources) {
        const std::uint32_t from = dynamics ? source.compElement : source.eqElement;
        for (std::uint32_t k = 0; k < Channels(elements, source.groupElement); ++k) {
            if (Read(elements, source.groupElement, k, index) == 1 &&
                HasChannel(elements, from, k)) {
                *element = from;
                *channel = k;
                return true;
            }
        }
    }
    // With no source the joining channel keeps its own settings, which later members then take
    // over.
    return false;
}

std::uint8_t CommonFaderGroupProc(CElement** elements, const GroupProcParam* table,
                                  ElementParams* params, std::uint32_t flags)
{
    // The values are taken out once, before the writes below. The group number is the index less
    // the table's base, for example 3 - 0 = 3 for a fader group.
    const std::uint32_t c = *params->channel;
    const std::uint32_t group = *params->index - table->memberBase;
    const std::int32_t v = *params->value;
    const bool paired = IsPairOn(elements, table->pairElement, c);
    const bool enabled = GroupEnabled(elements, table, group);
    if (v == 1) {
        // A new member refreshes the reference levels of those already in an enabled group, so
        // later group moves start from the present fader positions. A recall skips this, which
        // leaves the other members' stored levels as they are. For outputs the group spans four
        // kinds, so all four are refreshed.
        if (enabled && !IsRecalling(elements)) {
            if (IsInputTable(table))
                ResetFaderGroupLevelCommon(elements, table, group, flags);
            else
                mem_ResetFaderGroupLevelOutput(elements, group, flags);
        }
        // A channel belongs to one fader group at a time. Here the other memberships are cleared
        // by plain writes without looking at them first, and the partner of a paired channel is
        // cleared as well, so that both halves end up in the same group.
        for (std::uint32_t k = 0; k < table->numGroups; ++k) {
            if (k == group)
                continue;
            Write(elements, table->memberElement, c, table->memberBase + k, 0, flags);
            if (paired)
                Write(elements, table->memberElement, PartnerChannel(c), table->memberBase + k, 0,
                      flags);
        }
    }
    // Leaving a group and joining a disabled one both end in a release, so a channel does not stay
    // with the master of its former group. The membership itself may still be set while the group
    // is disabled; FaderGroupEnableProc assigns it once the enable comes.
    const bool assign = v != 0 && enabled;
    FaderGroupAssignProc(elements, table, assign, c, group, flags);
    if (paired)
        FaderGroupAssignProc(elements, table, assign, PartnerChannel(c), group, flags);
    // The assignments for both halves of a pair are done before this call, whose answer becomes
    // the answer of the rule.
    return ModulePairProcCommon(elements, params, table->pairElement, flags);
}

std::uint8_t CommonMuteGroupProc(CElement** elements, const GroupProcParam* table,
                                 ElementParams* params, std::uint32_t flags)
{
    const std::uint32_t c = *params->channel;
    const std::uint32_t group = *params->index - table->memberBase;
    const std::int32_t v = *params->value;
    const bool paired = IsPairOn(elements, table->pairElement, c);
    // Joining ends the other mute memberships of both halves before the assignment below. Unlike
    // fader groups, mute groups keep no reference level, so nothing has to be refreshed here.
    if (v == 1) {
        LeaveOtherGroups(elements, table, c, group, flags);
        if (paired)
            LeaveOtherGroups(elements, table, PartnerChannel(c), group, flags);
    }
    // For v = 1 in an enabled group the channel goes to the group's master; for v = 0, or in a
    // disabled group, it is released.
    const bool assign = v != 0 && GroupEnabled(elements, table, group);
    AssignToMaster(elements, table, assign, c, group, flags);
    if (paired)
        AssignToMaster(elements, table, assign, PartnerChannel(c), group, flags);
    return ModulePairProcCommon(elements, params, table->pairElement, flags);
}

std::uint8_t CommonEQGroupProc(CElement** elements, const GroupProcParam* table,
                               ElementParams* params, std::uint32_t flags)
{
    const std::uint32_t c = *params->channel;
    const std::uint32_t index = *params->index;
    if (*params->value == 1) {
        std::uint32_t source = 0;
        std::uint32_t sourceChannel = 0;
        // The group's settings must reach this channel before the copy to its partner further
        // down, which reads them back from here. Were the order turned, the partner would get the
        // settings the channel had before it joined.
        if (FindGroupSource(elements, table, index, false, &source, &sourceChannel))
            CopyEQParams(elements, source, sourceChannel, table->paramElement, c, flags);
        const std::uint32_t group = index - table->memberBase;
        LeaveOtherGroups(elements, table, c, group, flags);
        // Both halves of a pair must carry the same EQ. When the group had no source, the partner
        // takes this channel's own settings instead.
        if (IsPairOn(elements, table->pairElement, c)) {
            LeaveOtherGroups(elements, table, PartnerChannel(c), group, flags);
            CopyEQParams(elements, table->paramElement, c, table->paramElement, PartnerChannel(c),
                         flags);
        }
    }
    return ModulePairProcCommon(elements, params, table->pairElement, flags);
}

std::uint8_t CommonDynamicsGroupProc(CElement** elements, const GroupProcParam* table,
                                     ElementParams* params, std::uint32_t flags)
{
    const std::uint32_t c = *params->channel;
    const std::uint32_t p = PartnerChannel(c);
    const std::uint32_t index = *params->index;
    const std::int32_t v = *params->value;
    // A compressor link joins the two compressors of an unpaired pair as the pair switch does.
    const bool linked = IsPairOn(elements, table->pairElement, c) ||
                        Read(elements, table->paramElement, c, kCompLink) != 0;
    // Joining takes the settings of a member first, then leaves the other dynamics groups, then
    // brings the partner into line from this channel. Leaving a group (v = 0) skips this block and
    // keeps the compressor settings as they are.
    if (v == 1) {
        std::uint32_t source = 0;
        std::uint32_t sourceChannel = 0;
        if (FindGroupSource(elements, table, index, true, &source, &sourceChannel))
            CopyCompParams(elements, source, sourceChannel, table->paramElement, c, flags);
        const std::uint32_t group = index - table->memberBase;
        LeaveOtherGroups(elements, table, c, group, flags);
        if (linked) {
            LeaveOtherGroups(elements, table, p, group, flags);
            CopyCompParams(elements, table->paramElement, c, table->paramElement, p, flags);
        }
    }
    // The partner's membership is written here, not through ModulePairProcCommon as in the other
    // kinds, because it must also follow when only the compressor link joins the two. It runs for
    // v = 0 too, so linked channels leave a group together.
    if (linked)
        Write(elements, table->memberElement, p, index, v, flags);
    return kAccept;
}

// The membership write of an output kind: 0-3 fader, 4-7 mute, 8-11 dynamics, 12-15 EQ; the
// master assignments only through the assign operations.
std::uint8_t OutGroupProcCommon(CElement** elements, const OutputGroupTables& tables,
                                ElementParams* params, std::uint32_t flags)
{
    // The tests run in ascending order, so each needs only its upper bound. Index 5 fails the
    // fader test (5 < 4), passes the mute test (5 < 8) and becomes mute group 5 - 4 = 1. The group
    // level at 16 falls through to the accept at the end.
    const std::uint32_t index = *params->index;
    if (index < kOutMuteBase)
        return CommonFaderGroupProc(elements, tables.fader, params, flags);
    if (index < kOutDynamicsBase)
        return CommonMuteGroupProc(elements, tables.mute, params, flags);
    if (index < kOutEQBase)
        return CommonDynamicsGroupProc(elements, tables.dynamics, params, flags);
    if (index < kOutGroupLevel)
        return CommonEQGroupProc(elements, tables.eq, params, flags);
    if (index == kOutMasterFaderAsgn || index == kOutMasterMuteAsgn)
        return kRefuse;
    return kAccept;
}

} // namespace

// Returns the channel's group only if that group is enabled. The first membership found decides:
// if it is set but its group is disabled, the answer is -1 and higher groups are not looked at.
// Callers must test for -1 before using the result as an unsigned group number.
std::int32_t FindGroupCommon(CElement** elements, const GroupProcParam* table,
                             std::uint32_t channel)
{
    for (std::uint32_t g = 0; g < table->numGroups; ++g) {
        if (IsMember(elements, table, channel, g))
            return GroupEnabled(elements, table, g) ? std::int32_t(g) : -1;
    }
    return -1;
}

std::int32_t mem_ChFaderFindGroup(CElement** elements, std::uint32_t channel)
{
    return FindGroupCommon(elements, &GroupParamInFader, channel);
}

std::int32_t mem_ChOnFindGroup(CElement** elements, std::uint32_t channel)
{
    return FindGroupCommon(elements, &GroupParamInMute, channel);
}

std::int32_t mem_ChEQFindGroup(CElement** elements, std::uint32_t channel)
{
    return FindGroupCommon(elements, &GroupParamInEQ, channel);
}

std::int32_t mem_ChCompFindGroup(CElement** elements, std::uint32_t channel)
{
    return FindGroupCommon(elements, &GroupParamInDynamics, channel);
}

namespace {

// The output table whose linked parameter is `element`, from the kind's tables `pick` chooses.
template <typename Pick>
std::int32_t OutFindGroup(CElement** elements, std::uint32_t element, std::uint32_t channel,
                          Pick pick)
{
    // The caller passes the linked element, such as kAUXFader, and the matching kind's table then
    // supplies the membership element. An element that is no linked parameter of the picked group
    // kind gives -1, the same answer as for a channel without an enabled group.
    for (const OutputGroupTables* kind : kOutputKinds) {
        const GroupProcParam* table = pick(*kind);
        if (table->paramElement == element)
            return FindGroupCommon(elements, table, channel);
    }
    return -1;
}

} // namespace

std::int32_t mem_OutFaderFindGroup(CElement** elements, std::uint32_t element,
                                   std::uint32_t channel)
{
    return OutFindGroup(elements, element, channel,
                        [](const OutputGroupTables& t) { return t.fader; });
}

std::int32_t mem_OutOnFindGroup(CElement** elements, std::uint32_t element, std::uint32_t channel)
{
    return OutFindGroup(elements, element, channel,
                        [](const OutputGroupTables& t) { return t.mute; });
}

std::int32_t mem_OutEQFindGroup(CElement** elements, std::uint32_t element, std::uint32_t channel)
{
    return OutFindGroup(elements, element, channel,
                        [](const OutputGroupTables& t) { return t.eq; });
}

std::int32_t mem_OutCompFindGroup(CElement** elements, std::uint32_t element, std::uint32_t channel)
{
    return OutFindGroup(elements, element, channel,
                        [](const OutputGroupTables& t) { return t.dynamics; });
}

// Makes the current fader of each member the new reference level. The group's enable is not tested
// here, so a caller that wants only enabled groups must check it first, as CommonFaderGroupProc
// does.
void ResetFaderGroupLevelCommon(CElement** elements, const GroupProcParam* table,
                                std::uint32_t group, std::uint32_t flags)
{
    for (std::uint32_t k = 0; k < Channels(elements, table->memberElement); ++k) {
        if (IsMember(elements, table, k, group))
            TakeLevelFromFader(elements, table, k, flags);
    }
}

void mem_ResetFaderGroupLevelInput(CElement** elements, std::uint32_t group, std::uint32_t flags)
{
    ResetFaderGroupLevelCommon(elements, &GroupParamInFader, group, flags);
}

void mem_ResetFaderGroupLevelOutput(CElement** elements, std::uint32_t group, std::uint32_t flags)
{
    // The same group number is used in each output kind, since an output group can hold members of
    // several kinds.
    for (const OutputGroupTables* kind : kOutputKinds)
        ResetFaderGroupLevelCommon(elements, kind->fader, group, flags);
}

// The level is taken only on assignment. A release leaves the stored level unchanged.
void FaderGroupAssignProc(CElement** elements, const GroupProcParam* table, bool assign,
                          std::uint32_t channel, std::uint32_t group, std::uint32_t flags)
{
    if (assign)
        TakeLevelFromFader(elements, table, channel, flags);
    AssignToMaster(elements, table, assign, channel, group, flags);
}

// The new state comes in as an argument and is not read from the enable element, so the result
// does not depend on whether the enable is already stored. Enabling gives each member a fresh
// reference level and its master; disabling only releases the members.
void FaderGroupEnableProc(CElement** elements, const GroupProcParam* table, std::uint32_t group,
                          bool enable, std::uint32_t flags)
{
    for (std::uint32_t k = 0; k < Channels(elements, table->memberElement); ++k) {
        if (IsMember(elements, table, k, group))
            FaderGroupAssignProc(elements, table, enable, k, group, flags);
    }
}

void MuteGroupEnableProc(CElement** elements, const GroupProcParam* table, std::uint32_t group,
                         bool on, std::uint32_t flags)
{
    for (std::uint32_t k = 0; k < Channels(elements, table->memberElement); ++k) {
        if (IsMember(elements, table, k, group))
            AssignToMaster(elements, table, on, k, group, flags);
    }
}

namespace {

// Goes over every channel, members or not, so that stale assignments are released too. A channel
// is assigned only if the master kind is enabled and its first group is enabled; otherwise -1
// leads to a release, with 0 passed as group because the parameter is unsigned.
void ReassignAll(CElement** elements, const GroupProcParam* table, bool masterEnabled,
                 std::uint32_t flags)
{
    for (std::uint32_t k = 0; k < Channels(elements, table->memberElement); ++k) {
        const std::int32_t group = masterEnabled ? FindGroupCommon(elements, table, k) : -1;
        AssignToMaster(elements, table, group >= 0, k, group >= 0 ? std::uint32_t(group) : 0,
                       flags);
    }
}

bool MasterEnableOf(CElement** elements, const GroupProcParam* table)
{
    // The enable's place comes from the master record, reached through the table's member record,
    // so this works only for fader and mute tables.
    const GroupMasterMasterClass* master = table->master->master;
    return Read(elements, master->enableElement, 0, master->enableIndex) == 1;
}

} // namespace

// Rebuilds the assignments from the memberships. With the master enable off, every channel is
// released and takes its fader as group level, even channels in no group; with it on, the stored
// levels stay as they are.
void ResetAllFaderGroupCommon(CElement** elements, const GroupProcParam* table, std::uint32_t flags)
{
    const bool enabled = MasterEnableOf(elements, table);
    ReassignAll(elements, table, enabled, flags);
    if (enabled)
        return;
    for (std::uint32_t k = 0; k < Channels(elements, table->memberElement); ++k)
        TakeLevelFromFader(elements, table, k, flags);
}

void ResetAllMuteGroupCommon(CElement** elements, const GroupProcParam* table, std::uint32_t flags)
{
    ReassignAll(elements, table, MasterEnableOf(elements, table), flags);
}

void mem_ResetAllFaderGroupInput(CElement** elements, std::uint32_t flags)
{
    ResetAllFaderGroupCommon(elements, &GroupParamInFader, flags);
}

void mem_ResetAllFaderGroupOutput(CElement** elements, std::uint32_t flags)
{
    for (const OutputGroupTables* kind : kOutputKinds)
        ResetAllFaderGroupCommon(elements, kind->fader, flags);
}

// Rebuilds the solo assignments for inputs and outputs without touching group levels, unlike the
// fader resets, which rewrite the levels while the master enable is off.
void mem_ResetAllGroupSolo(CElement** elements, std::uint32_t flags)
{
    ReassignAll(elements, &GroupParamInFader, MasterEnableOf(elements, &GroupParamInFader), flags);
    for (const OutputGroupTables* kind : kOutputKinds)
        ReassignAll(elements, kind->fader, MasterEnableOf(elements, kind->fader), flags);
}

void mem_ResetAllMuteGroupInput(CElement** elements, std::uint32_t flags)
{
    ResetAllMuteGroupCommon(elements, &GroupParamInMute, flags);
}

void mem_ResetAllMuteGroupOutput(CElement** elements, std::uint32_t flags)
{
    for (const OutputGroupTables* kind : kOutputKinds)
        ResetAllMuteGroupCommon(elements, kind->mute, flags);
}

// Dispatches an input membership write by index. Index 18 lies in 16-19 and is dynamics group 2;
// index 24, the group level, needs no extra work and is accepted. The two master assignments are
// refused because they change only through the assign operations.
std::uint8_t InGroupProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::uint32_t index = *params->index;
    if (index < kInMuteBase)
        return CommonFaderGroupProc(elements, &GroupParamInFader, params, flags);
    if (index < kInDynamicsBase)
        return CommonMuteGroupProc(elements, &GroupParamInMute, params, flags);
    if (index < kInEQBase)
        return CommonDynamicsGroupProc(elements, &GroupParamInDynamics, params, flags);
    if (index < kInGroupLevel)
        return CommonEQGroupProc(elements, &GroupParamInEQ, params, flags);
    if (index == kInMasterFaderAsgn || index == kInMasterMuteAsgn)
        return kRefuse;
    return kAccept;
}

std::uint8_t BusGroupProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return OutGroupProcCommon(elements, kBusTables, params, flags);
}

std::uint8_t AUXGroupProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return OutGroupProcCommon(elements, kAUXTables, params, flags);
}

std::uint8_t MatrixGroupProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return OutGroupProcCommon(elements, kMatrixTables, params, flags);
}

std::uint8_t StereoGroupProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return OutGroupProcCommon(elements, kStereoTables, params, flags);
}

// Handles the input group enables. Indices 0-7 enable fader groups and 8-15 mute groups; the
// dynamics and EQ enables from 16 on trigger no further work, as those groups have no master.
// Index 25 or 26 is a master enable and rebuilds the assignments of its kind.
std::uint8_t SceneInGroupProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::uint32_t index = *params->index;
    const std::int32_t v = *params->value;
    if (index < kInMuteBase) {
        FaderGroupEnableProc(elements, &GroupParamInFader, index, v != 0, flags);
    } else if (index < kInDynamicsBase) {
        MuteGroupEnableProc(elements, &GroupParamInMute, index - kInMuteBase, v != 0, flags);
    } else if (index == kInFaderGrpMasterEnable || index == kInMuteGrpMasterEnable) {
        // The reset reads the enable, so it is in place first.
        Write(elements, kSceneInputGroup, 0, index, v, flags);
        if (index == kInFaderGrpMasterEnable)
            ResetAllFaderGroupCommon(elements, &GroupParamInFader, flags);
        else
            ResetAllMuteGroupCommon(elements, &GroupParamInMute, flags);
    }
    return kAccept;
}

std::uint8_t SceneOutGroupProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::uint32_t index = *params->index;
    const std::int32_t v = *params->value;
    // One output enable acts on all four output kinds. Index 6 is mute group 6 - 4 = 2 for bus,
    // AUX, matrix and stereo channels alike.
    if (index < kOutMuteBase) {
        for (const OutputGroupTables* kind : kOutputKinds)
            FaderGroupEnableProc(elements, kind->fader, index, v != 0, flags);
    } else if (index < kOutDynamicsBase) {
        for (const OutputGroupTables* kind : kOutputKinds)
            MuteGroupEnableProc(elements, kind->mute, index - kOutMuteBase, v != 0, flags);
    } else if (index == kOutFaderGrpMasterEnable || index == kOutMuteGrpMasterEnable) {
        // Written once, before the loop, because each reset in it reads this enable back through
        // MasterEnableOf.
        Write(elements, kSceneOutputGroup, 0, index, v, flags);
        for (const OutputGroupTables* kind : kOutputKinds) {
            if (index == kOutFaderGrpMasterEnable)
                ResetAllFaderGroupCommon(elements, kind->fader, flags);
            else
                ResetAllMuteGroupCommon(elements, kind->mute, flags);
        }
    }
    return kAccept;
}

std::uint8_t InGroupMasterFaderProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    // The new value alone is tested, not the direction of the move: any nonzero fader value counts
    // while the solo release option is on, and a fader set to 0 leaves the solo alone.
    if (*params->index != kFader || *params->value == 0 || !mem_FaderSoloReleaseEnable(elements))
        return kAccept;
    // Raising a group master's fader releases the group's solo, through the solo rule.
    CElement* groupSolo = elements[kSetupGroupSoloChOn];
    // For a master parameter the channel number is the group number. The change is marked with the
    // caller's flags only when the solo write answers 0.
    const std::uint32_t group = *params->channel;
    if (groupSolo->SetIndParam(group, kSoloChOn, 0, CElement::kAllDirtyKinds) == 0)
        groupSolo->SetIndParamDirty(group, kSoloChOn, flags);
    return kAccept;
}

std::uint8_t InGroupMasterMuteProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    // The mute goes through the master record's set operation, with the channel number as the
    // group. Its result is not used, so the write is accepted either way.
    if (*params->index == 0)
        GroupMasterInMasterMute.set(elements, &GroupMasterInMasterMute, *params->channel,
                                    *params->value, flags);
    return kAccept;
}

std::uint8_t OutGroupMasterMuteProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    if (*params->index == 0)
        GroupMasterOutMasterMute.set(elements, &GroupMasterOutMasterMute, *params->channel,
                                     *params->value, flags);
    return kAccept;
}
