/*
 * Decides which other channels follow when a fader or an on switch is written. A handler first
 * looks for an active group of the written channel and carries the change to the other members;
 * without one it tries the pair partner, so a group wins over a pair. Groups are passed over
 * during a recall and when the scene's group-master enable does not read 0. The fader handlers do
 * not write the written channel's own fader, while the on handlers write the own switch themselves
 * through a group-master record.
 */
#include "model/rules/FaderOnRules.h"

#include "ElementNumbers.h"
#include "model/RuleOperations.h"
#include "model/rules/FaderLaw.h"
#include "model/rules/GroupMasters.h"
#include "model/rules/GroupRules.h"
#include "model/rules/RuleAccess.h"

#include <cstdlib>

using RuleAccess::Read;
using RuleAccess::Write;

namespace {

constexpr std::uint8_t kAccept = 1;
constexpr std::uint8_t kRefuse = 0;

// Parameter indices.
constexpr std::uint32_t kFader = 0;
constexpr std::uint32_t kFadeTime = 1;
constexpr std::uint32_t kChannelOn = 0;
constexpr std::uint32_t kPairMS = 1;
constexpr std::uint32_t kSoloChOn = 0;
constexpr std::uint32_t kInGroupLevel = 24;
// Fader and mute memberships share the group element: fader group n is read at index n, mute group
// n at this base plus n, so input mute group 2 is index 10.
constexpr std::uint32_t kInMuteBase = 8;
constexpr std::uint32_t kOutGroupLevel = 16;
constexpr std::uint32_t kOutMuteBase = 4;
constexpr std::uint32_t kInFaderGrpMasterEnable = 25;
constexpr std::uint32_t kInMuteGrpMasterEnable = 26;
constexpr std::uint32_t kOutFaderGrpMasterEnable = 17;
constexpr std::uint32_t kOutMuteGrpMasterEnable = 18;

constexpr std::uint32_t kTopPosition = kFaderPositions - 1;

// The output kinds whose faders and on switches follow an output group, each with its pair
// element (which says which kind the written channel is of). Matrix members are not visited.
struct OutputMember
{
    // Compared with the written channel's pair element to recognise its kind, so that channel c is
    // skipped in that kind alone.
    std::uint32_t pairElement;
    std::uint32_t groupElement;
    std::uint32_t faderElement;
    const GroupMasterChannelClass* on;
};
constexpr OutputMember kOutputMembers[] = {
    {kPairElementBus, kBusOutGroup, kBusFader, &GroupMasterBusChannelOn},
    {kPairElementAUX, kAUXOutGroup, kAUXFader, &GroupMasterAUXChannelOn},
    {kPairElementStereo, kStereoOutGroup, kStereoFader, &GroupMasterStereoChannelOn},
};

std::uint32_t GroupElementOfFader(std::uint32_t faderElement)
{
    switch (faderElement) {
    case kMatrixFader:
        return kMatrixOutGroup;
    case kStereoFader:
        return kStereoOutGroup;
    case kAUXFader:
        return kAUXOutGroup;
    // Any element that is not the matrix, stereo or AUX fader is taken for the bus fader.
    default:
        return kBusOutGroup;
    }
}

// Releasing a solo runs the solo rule, so it is the cascading write.
void ReleaseInputSolo(CElement** elements, std::uint32_t channel, std::uint32_t flags)
{
    SetIndParamFromGroupProc(elements, kSetupSoloChOn, channel, kSoloChOn, 0, flags);
}

std::int32_t InvertedOn(CElement** elements, std::uint32_t element, std::uint32_t channel)
{
    // Any value other than 1 counts as off and turns into 1.
    return Read(elements, element, channel, kChannelOn) != 1 ? 1 : 0;
}

// Every input channel but c whose membership `membership` of kInputGroup is set.
template <typename Visit>
void ForEachOtherInputMember(CElement** elements, std::uint32_t c, std::uint32_t membership,
                             Visit visit)
{
    for (std::uint32_t k = 0; k < RuleAccess::Channels(elements, kInputGroup); ++k) {
        if (k != c && Read(elements, kInputGroup, k, membership) != 0)
            visit(k);
    }
}

// Every bus, AUX bus and stereo channel whose membership `membership` is set, but channel c of
// the written kind (the kind of pairElement).
template <typename Visit>
void ForEachOtherOutputMember(CElement** elements, std::uint32_t pairElement, std::uint32_t c,
                              std::uint32_t membership, Visit visit)
{
    for (const OutputMember& kind : kOutputMembers) {
        for (std::uint32_t k = 0; k < RuleAccess::Channels(elements, kind.groupElement); ++k) {
            // Channel numbers repeat between kinds: a write to bus 3 skips bus 3 but still visits
            // AUX 3 if it is a member. A matrix write matches no row, so no channel is skipped.
            if ((kind.pairElement != pairElement || k != c) &&
                Read(elements, kind.groupElement, k, membership) != 0)
                visit(kind, k);
        }
    }
}

} // namespace

// Halves the range until lo and hi are neighbours, then takes the nearer one. The table must hold
// 1024 ascending levels. With fad_p10dB, -1998 ends between positions 423 (-2000) and 424 (-1995),
// and the distances 2 and 3 choose 423.
std::uint32_t mem_SerachFromFaderTable(std::int32_t level, const std::int16_t* table)
{
    std::uint32_t lo = 0;
    std::uint32_t hi = kTopPosition;
    while (hi - lo > 1) {
        const std::uint32_t mid = (lo + hi) >> 1;
        if (table[mid] == level)
            return mid;
        if (table[mid] > level)
            hi = mid;
        else
            lo = mid;
    }
    // Levels beyond the law need no clamp. On the +10 dB law +1200 ends at 1022 and 1023 with
    // distances 205 and 200, which gives the top; -28600 is nearer to the off level than to -13800
    // and gives position 0.
    const std::int32_t below = std::abs(level - std::int32_t(table[lo]));
    const std::int32_t above = std::abs(std::int32_t(table[hi]) - level);
    return below >= above ? hi : lo;
}

// The special cases come before the table arithmetic because position 0 holds -32768, which is no
// usable decibel distance. Positions index the table unchecked and must lie in 0 to 1023. Example
// on the +10 dB law: the reference moves from 823 (0) to 623 (-1000), a member at 723 (-500) gets
// -1500, position 523.
std::uint32_t CalcGroupFaderLevel(std::int32_t newLevel, std::int32_t refLevel,
                                  std::int32_t memberLevel, const std::int16_t* table)
{
    if (newLevel == refLevel)
        return std::uint32_t(memberLevel);
    if (newLevel == 0)
        return 0;
    // Equal positions stay equal without a search. This must precede the next test, or a member
    // that is off together with its reference would jump to the top.
    if (refLevel == memberLevel)
        return std::uint32_t(newLevel);
    if (refLevel == 0)
        return kTopPosition; // a reference starting from off drives the member to the top
    if (memberLevel == 0)
        return 0; // an off member stays off
    return mem_SerachFromFaderTable(table[newLevel] - table[refLevel] + table[memberLevel], table);
}

std::uint8_t ChFaderProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::uint32_t c = *params->channel;
    // Fade time never looks for a group; the answer of the pair rule is passed on unchanged.
    if (*params->index == kFadeTime)
        return ModulePairProcCommon(elements, params, kPairElementInput, flags);
    if (*params->index != kFader)
        return kAccept;
    const std::int32_t v = *params->value;
    const bool release = mem_FaderSoloReleaseEnable(elements);
    // An enable of 1 hands grouping over to the group masters of GroupMasters.cpp, so member
    // groups run only at 0. A result of -1 means no group and leads to the pair branch.
    const std::int32_t group = (!IsRecalling(elements) && elements[0]->GetFaderGroupEnable() != 0 &&
                                Read(elements, kSceneInputGroup, 0, kInFaderGrpMasterEnable) == 0)
                                   ? mem_ChFaderFindGroup(elements, c)
                                   : -1;
    if (group >= 0) {
        // Reference and member levels both come from the group element, not from the faders, so
        // the distance between them is that of the stored levels.
        const std::int32_t ref = Read(elements, kInputGroup, c, kInGroupLevel);
        ForEachOtherInputMember(elements, c, std::uint32_t(group), [&](std::uint32_t k) {
            const std::uint32_t level = CalcGroupFaderLevel(
                v, ref, Read(elements, kInputGroup, k, kInGroupLevel), fad_p10dB.data());
            Write(elements, kInputFader, k, kFader, std::int32_t(level), flags);
            // A member that lands at off keeps its solo.
            if (release && level != 0)
                ReleaseInputSolo(elements, k, flags);
        });
    } else if (Read(elements, kPairElementInput, c, kPairMS) == 0 &&
               elements[0]->GetFaderPairEnable() != 0) {
        // Unlike for fade time, the answer of the pair rule is dropped and the write is accepted
        // in any case.
        ModulePairProcCommon(elements, params, kPairElementInput, flags);
    }
    if (release && v != 0)
        ReleaseInputSolo(elements, c, flags);
    return kAccept;
}

// Counterpart of ChFaderProc for outputs: it measures on the 0 dB law for every kind and releases
// no solos. A member group can span bus, AUX and stereo, so the move passes from one kind to the
// others.
std::uint8_t OutFaderProcCommon(CElement** elements, ElementParams* params, std::uint32_t flags,
                                std::uint32_t pairElement)
{
    const std::uint32_t e = *params->element;
    const std::uint32_t c = *params->channel;
    const std::int32_t v = *params->value;
    const std::int32_t group = (!IsRecalling(elements) && elements[0]->GetFaderGroupEnable() != 0 &&
                                Read(elements, kSceneOutputGroup, 0, kOutFaderGrpMasterEnable) == 0)
                                   ? mem_OutFaderFindGroup(elements, e, c)
                                   : -1;
    if (group >= 0) {
        const std::int32_t ref = Read(elements, GroupElementOfFader(e), c, kOutGroupLevel);
        ForEachOtherOutputMember(
            elements, pairElement, c, std::uint32_t(group),
            [&](const OutputMember& kind, std::uint32_t k) {
                const std::uint32_t level = CalcGroupFaderLevel(
                    v, ref, Read(elements, kind.groupElement, k, kOutGroupLevel), fad_p00dB.data());
                Write(elements, kind.faderElement, k, kFader, std::int32_t(level), flags);
            });
        return kAccept;
    }
    // A recall rules out the group search but is not tested here, so the partner is written during
    // a recall too whenever both tests pass.
    if (IsPairOn(elements, pairElement, c) && elements[0]->GetFaderPairEnable() != 0)
        Write(elements, e, PartnerChannel(c), *params->index, v, flags);
    return kAccept;
}

namespace {

std::uint8_t OutFaderProc(CElement** elements, ElementParams* params, std::uint32_t flags,
                          std::uint32_t pairElement, bool fadeTimeLinked)
{
    switch (*params->index) {
    case kFader:
        return OutFaderProcCommon(elements, params, flags, pairElement);
    case kFadeTime:
        if (!fadeTimeLinked)
            return kRefuse;
        return ModulePairProcCommon(elements, params, pairElement, flags);
    default:
        return kAccept;
    }
}

} // namespace

std::uint8_t BusFaderProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return OutFaderProc(elements, params, flags, kPairElementBus, true);
}

std::uint8_t AUXFaderProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return OutFaderProc(elements, params, flags, kPairElementAUX, true);
}

std::uint8_t MatrixFaderProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    // With false the fade time is refused, while the other output kinds link it through the pair
    // rule.
    return OutFaderProc(elements, params, flags, kPairElementMatrix, false);
}

std::uint8_t StereoFaderProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return OutFaderProc(elements, params, flags, kPairElementStereo, true);
}

std::uint8_t ChOnProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const GroupMasterChannelClass* on = &GroupMasterInputChannelOn;
    const std::uint32_t c = *params->channel;
    const std::int32_t v = *params->value;
    // The result is not looked at, so the members or the partner are handled even when this write
    // fails.
    on->set(elements, on, c, v, flags);
    const std::int32_t group =
        (!IsRecalling(elements) && Read(elements, kSceneInputGroup, 0, kInMuteGrpMasterEnable) == 0)
            ? mem_ChOnFindGroup(elements, c)
            : -1;
    if (group >= 0) {
        ForEachOtherInputMember(
            elements, c, kInMuteBase + std::uint32_t(group), [&](std::uint32_t k) {
                // Each member flips from its own state and v plays no part: when c is turned on, a
                // member that was on goes off and one that was off goes on. Members that differ
                // therefore go on differing.
                on->set(elements, on, k, InvertedOn(elements, kInputChannelOn, k), flags);
            });
    } else if (IsPairOn(elements, kPairElementInput, c)) {
        // The partner takes v itself, not the inverse of its own state, so both sides end up
        // equal.
        on->set(elements, on, PartnerChannel(c), v, flags);
    }
    return kAccept;
}

std::uint8_t OutOnProcCommon(CElement** elements, const GroupMasterChannelClass* on,
                             ElementParams* params, std::uint32_t flags, std::uint32_t pairElement)
{
    const std::uint32_t c = *params->channel;
    const std::int32_t v = *params->value;
    on->set(elements, on, c, v, flags);
    const std::int32_t group = (!IsRecalling(elements) &&
                                Read(elements, kSceneOutputGroup, 0, kOutMuteGrpMasterEnable) == 0)
                                   ? mem_OutOnFindGroup(elements, *params->element, c)
                                   : -1;
    // As in ChOnProc, a channel in an active mute group does not carry its pair partner along,
    // unless the partner is a member too, and then it is toggled.
    if (group >= 0) {
        ForEachOtherOutputMember(elements, pairElement, c, kOutMuteBase + std::uint32_t(group),
                                 [&](const OutputMember& kind, std::uint32_t k) {
                                     // Each member is written through the record of its own kind,
                                     // since the kinds keep their switches in different elements.
                                     // InvertedOn reads index 0, which must stay equal to ownIndex
                                     // in these records.
                                     kind.on->set(elements, kind.on, k,
                                                  InvertedOn(elements, kind.on->ownElement, k),
                                                  flags);
                                 });
    } else if (IsPairOn(elements, pairElement, c)) {
        on->set(elements, on, PartnerChannel(c), v, flags);
    }
    return kAccept;
}

std::uint8_t BusOnProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return OutOnProcCommon(elements, &GroupMasterBusChannelOn, params, flags, kPairElementBus);
}

std::uint8_t AUXOnProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return OutOnProcCommon(elements, &GroupMasterAUXChannelOn, params, flags, kPairElementAUX);
}

std::uint8_t MatrixOnProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    // A matrix switch can toggle bus, AUX and stereo members, but no other channel's group change
    // toggles a matrix channel, because kOutputMembers has no matrix row.
    return OutOnProcCommon(elements, &GroupMasterMatrixChannelOn, params, flags,
                           kPairElementMatrix);
}

std::uint8_t StereoOnProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return OutOnProcCommon(elements, &GroupMasterStereoChannelOn, params, flags,
                           kPairElementStereo);
}
