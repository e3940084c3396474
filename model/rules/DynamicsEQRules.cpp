/*
 * Rules for writes to compressor and EQ parameters, which carry a change on to the other members
 * of the channel's group and to its pair partner. Each public rule describes its channel kind in a
 * LinkSide and hands over to CompProcCommon or EQProcCommon. They run while the written channel
 * still holds its old value, and several steps depend on that. Compressor values are limited first
 * and then copied together with the rest of the settings; EQ changes copy the one value and mark
 * dependent parameters for the display. Group copies stop during a scene recall, while pair copies
 * go on.
 */
#include "model/rules/DynamicsEQRules.h"

#include "ElementNumbers.h"
#include "model/RuleOperations.h"
#include "model/rules/GroupRules.h"
#include "model/rules/RuleAccess.h"

#include <cstddef>
#include <iterator>

using RuleAccess::Channels;
using RuleAccess::HasChannel;
using RuleAccess::Read;
using RuleAccess::Write;

namespace {

constexpr std::uint8_t kAccept = 1;
constexpr std::uint8_t kRefuse = 0;

// Compressor parameter indices.
constexpr std::uint32_t kCompLocComp = 0;
constexpr std::uint32_t kCompLink = 2;
constexpr std::uint32_t kCompType = 3;
constexpr std::uint32_t kCompRatio = 6;
constexpr std::uint32_t kCompKnee = 8;
// The copy loops walk indices 0 to 9, so a new compressor parameter is copied only once this count
// covers it.
constexpr std::uint32_t kNumCompParams = 10;
constexpr std::int32_t kMaxRatioOfType23 = 14;
constexpr std::int32_t kMaxKneeOfType01 = 5;

// EQ parameter indices.
constexpr std::uint32_t kEQMode = 0;
constexpr std::uint32_t kEQLowQ = 1;
constexpr std::uint32_t kEQLowG = 3;
constexpr std::uint32_t kEQHPFOn = 4;
constexpr std::uint32_t kEQLowMidG = 7;
constexpr std::uint32_t kEQHiMidG = 10;
constexpr std::uint32_t kEQHiQ = 11;
constexpr std::uint32_t kEQHiG = 13;
constexpr std::uint32_t kEQLPFOn = 14;
constexpr std::int32_t kLowQHighPass = 44;
constexpr std::int32_t kHiQLowPass = 43;
constexpr std::uint32_t kDisplayDirty = 0x08; // the console display's dirty kind only

// Group membership bases of the dynamics and EQ groups.
constexpr std::uint32_t kInDynamicsBase = 16;
constexpr std::uint32_t kInEQBase = 20;
constexpr std::uint32_t kOutDynamicsBase = 8;
constexpr std::uint32_t kOutEQBase = 12;
// Each base is followed by one membership switch per group: input dynamics use indices 16 to 19
// and input EQ 20 to 23, output dynamics 8 to 11 and output EQ 12 to 15.
constexpr std::uint32_t kNumLinkGroups = 4;

// A channel kind that follows a dynamics or EQ group: its membership element, its compressor or
// EQ, and its pair element (which says which kind the written channel is of).
struct LinkedKind
{
    std::uint32_t groupElement;
    std::uint32_t linkedElement;
    std::uint32_t pairElement;
};

constexpr LinkedKind kInputComps[] = {{kInputGroup, kInputComp, kPairElementInput}};
constexpr LinkedKind kInputEQs[] = {{kInputGroup, kInputEQ, kPairElementInput}};
// The matrix members are not visited.
constexpr LinkedKind kOutputComps[] = {{kBusOutGroup, kBusComp, kPairElementBus},
                                       {kAUXOutGroup, kAUXComp, kPairElementAUX},
                                       {kStereoOutGroup, kStereoComp, kPairElementStereo}};
constexpr LinkedKind kOutputEQs[] = {{kBusOutGroup, kBusEQ, kPairElementBus},
                                     {kAUXOutGroup, kAUXEQ, kPairElementAUX},
                                     {kStereoOutGroup, kStereoEQ, kPairElementStereo}};

// What one compressor or EQ rule needs to know of its channel kind.
struct LinkSide
{
    const LinkedKind* kinds;
    std::size_t numKinds;
    // Read by CompLinkWrite only, so the EQ rules do not depend on it.
    std::uint32_t groupElement; // of the written kind
    std::uint32_t membershipBase;
    std::uint32_t pairElement;
    // A negative answer means that the channel follows no group.
    std::int32_t (*findGroup)(CElement** elements, std::uint32_t element, std::uint32_t channel);
};

// Fits the input lookup to the findGroup signature. Inputs have a single compressor element, so
// the element number is not needed.
std::int32_t InputCompGroup(CElement** elements, std::uint32_t, std::uint32_t channel)
{
    return mem_ChCompFindGroup(elements, channel);
}

std::int32_t InputEQGroup(CElement** elements, std::uint32_t, std::uint32_t channel)
{
    return mem_ChEQFindGroup(elements, channel);
}

// Every other member of the group: the member's kind and channel.
template <typename Visit>
void ForEachOtherMember(CElement** elements, const LinkSide& side, std::uint32_t channel,
                        std::uint32_t group, Visit visit)
{
    for (std::size_t n = 0; n < side.numKinds; ++n) {
        const LinkedKind& kind = side.kinds[n];
        for (std::uint32_t k = 0; k < Channels(elements, kind.groupElement); ++k) {
            // The channel number alone does not identify the source, because several kinds share a
            // group. A write on bus 3 skips bus 3 but still visits AUX 3. For a matrix write no
            // kind in the output tables matches, so nothing is skipped.
            if (kind.pairElement == side.pairElement && k == channel)
                continue;
            if (Read(elements, kind.groupElement, k, side.membershipBase + group) != 0)
                visit(kind.linkedElement, k);
        }
    }
}

// Two compressors run together if either the channel pair or the compressor's own link switch says
// so. The link switch is read on the written channel, which is enough because CompLinkWrite keeps
// it equal on both sides.
bool CompLinked(CElement** elements, const LinkSide& side, std::uint32_t element,
                std::uint32_t channel)
{
    return IsPairOn(elements, side.pairElement, channel) ||
           Read(elements, element, channel, kCompLink) != 0;
}

// Switching the compressor link: off refused while the pair holds the two together; on takes
// the dynamics memberships and, for an unpaired pair, the whole compressor to the partner.
std::uint8_t CompLinkWrite(CElement** elements, const LinkSide& side, ElementParams* params,
                           std::uint32_t flags)
{
    const std::uint32_t e = *params->element;
    const std::uint32_t c = *params->channel;
    const std::uint32_t p = PartnerChannel(c);
    const bool paired = IsPairOn(elements, side.pairElement, c);
    // Any value other than 1 counts as switching off. The partner's switch is cleared too, so that
    // neither side goes on copying to the other.
    if (*params->value != 1) {
        if (paired)
            return kRefuse;
        Write(elements, e, p, kCompLink, 0, flags);
        return kAccept;
    }
    // The partner takes over the exact set of memberships: it joins the groups of the written
    // channel and leaves the others. With base 16, group 2 is index 18.
    for (std::uint32_t g = 0; g < kNumLinkGroups; ++g) {
        const std::uint32_t index = side.membershipBase + g;
        Write(elements, side.groupElement, p, index,
              Read(elements, side.groupElement, c, index) == 1 ? 1 : 0, flags);
    }
    // A paired channel already follows through CompLinked, so only an unpaired partner needs the
    // full copy. The written channel is the source: switching the link on at channel 5 overwrites
    // the settings of channel 4.
    if (!paired) {
        for (std::uint32_t i = 0; i < kNumCompParams; ++i) {
            if (i != kCompLink)
                Write(elements, e, p, i, Read(elements, e, c, i), flags);
        }
    }
    Write(elements, e, p, kCompLink, 1, flags);
    return kAccept;
}

std::uint8_t CompProcCommon(CElement** elements, const LinkSide& side, ElementParams* params,
                            std::uint32_t flags)
{
    // The link switch is handled apart because it changes who follows whom. It must not spread to
    // group members like an ordinary setting.
    if (*params->index == kCompLink)
        return CompLinkWrite(elements, side, params, flags);
    // Must come before the value is read below, because it may lower the value in params. With
    // type 2, a requested ratio of 20 becomes 14, and the members and the partner then receive 14
    // as well.
    LimitCompParam(elements, params, flags);
    const std::uint32_t e = *params->element;
    const std::uint32_t c = *params->channel;
    const std::uint32_t i = *params->index;
    const std::int32_t v = *params->value;
    // Parameter 0 stays individual within a group, so a write to it reaches the pair partner at
    // most.
    if (!IsSceneRecalling(elements) && i != kCompLocComp) {
        const std::int32_t group = side.findGroup(elements, e, c);
        if (group >= 0) {
            // Each member gets the new value first and then the remaining settings of the written
            // channel, so a single change brings its whole compressor into line.
            // ForceCopyCompParam does nothing during a recall, and then only the new value is
            // passed on.
            ForEachOtherMember(elements, side, c, std::uint32_t(group),
                               [&](std::uint32_t comp, std::uint32_t k) {
                                   Write(elements, comp, k, i, v, flags);
                                   ForceCopyCompParam(elements, e, i, c, comp, k, flags, true);
                               });
        }
    }
    if (!CompLinked(elements, side, e, c))
        return kAccept;
    const std::uint32_t p = PartnerChannel(c);
    Write(elements, e, p, i, v, flags);
    // Unlike the group copy, this one includes parameter 0, so a linked partner matches in
    // everything but the link switch, which is left out.
    ForceCopyCompParam(elements, e, i, c, e, p, flags, false);
    return kAccept;
}

// Shared by the four output kinds. The pair element and the group element must belong to the same
// kind, since the pair element also serves to recognise the written channel among the group
// members.
std::uint8_t OutCompProcCommon(CElement** elements, ElementParams* params, std::uint32_t flags,
                               std::uint32_t pairElement, std::uint32_t groupElement)
{
    const LinkSide side = {kOutputComps, std::size(kOutputComps), groupElement, kOutDynamicsBase,
                           pairElement,  mem_OutCompFindGroup};
    return CompProcCommon(elements, side, params, flags);
}

// Sets a dirty mark without changing the value, so the display picks up a parameter whose meaning
// depends on another one.
void MarkForDisplay(CElement** elements, std::uint32_t element, std::uint32_t channel,
                    std::uint32_t index)
{
    // The display mark has no range check of its own.
    if (HasChannel(elements, element, channel))
        elements[element]->SetIndParamDirtyCore(channel, index, kDisplayDirty);
}

// At its end positions a Q value turns the band into a filter, so a Q change can affect the filter
// switch or the band gain on the display. The checks for leaving a filter compare with the Q
// stored at the time of the call: going from a low Q of 44 to 20 marks the low gain only while 44
// is still stored.
void MarkHpfLpf(CElement** elements, std::uint32_t e, std::uint32_t c, std::uint32_t i,
                std::int32_t v)
{
    if (i == kEQLowQ) {
        if (v == kLowQHighPass) {
            MarkForDisplay(elements, e, c, kEQHPFOn);
            return;
        }
        if (v == kHiQLowPass)
            MarkForDisplay(elements, e, c, kEQLPFOn);
        // Leaving the high-pass filter gives the low band its gain back, for any new Q.
        if (Read(elements, e, c, kEQLowQ) == kLowQHighPass)
            MarkForDisplay(elements, e, c, kEQLowG);
    } else if (i == kEQHiQ) {
        // Reaching 43 marks the low-pass switch. Moving from 43 to another value, such as 10,
        // marks the high gain instead.
        if (v == kHiQLowPass)
            MarkForDisplay(elements, e, c, kEQLPFOn);
        else if (Read(elements, e, c, kEQHiQ) == kHiQLowPass)
            MarkForDisplay(elements, e, c, kEQHiG);
    }
}

// A mode change touches all four band gains, so they are marked together. Writes to other
// parameters leave at once.
void MarkMode(CElement** elements, std::uint32_t e, std::uint32_t c, std::uint32_t i)
{
    if (i != kEQMode)
        return;
    for (const std::uint32_t gain : {kEQLowG, kEQLowMidG, kEQHiMidG, kEQHiG})
        MarkForDisplay(elements, e, c, gain);
}

void MarkEQ(CElement** elements, std::uint32_t e, std::uint32_t c, std::uint32_t i, std::int32_t v)
{
    MarkHpfLpf(elements, e, c, i, v);
    MarkMode(elements, e, c, i);
}

// Spreads one EQ parameter and marks what depends on it. Only the written parameter is copied, so
// members and partner keep their other EQ settings even where these differ from the source.
std::uint8_t EQProcCommon(CElement** elements, const LinkSide& side, ElementParams* params,
                          std::uint32_t flags)
{
    const std::uint32_t e = *params->element;
    const std::uint32_t c = *params->channel;
    const std::uint32_t i = *params->index;
    const std::int32_t v = *params->value;
    if (!IsSceneRecalling(elements)) {
        const std::int32_t group = side.findGroup(elements, e, c);
        if (group >= 0) {
            ForEachOtherMember(elements, side, c, std::uint32_t(group),
                               [&](std::uint32_t eq, std::uint32_t k) {
                                   Write(elements, eq, k, i, v, flags);
                                   MarkEQ(elements, eq, k, i, v);
                               });
        }
    }
    // The written channel still holds its old value here.
    MarkEQ(elements, e, c, i, v);
    // The EQ has no link switch of its own, so the partner follows the pair switch alone.
    if (IsPairOn(elements, side.pairElement, c)) {
        const std::uint32_t p = PartnerChannel(c);
        Write(elements, e, p, i, v, flags);
        MarkEQ(elements, e, p, i, v);
    }
    return kAccept;
}

std::uint8_t OutEQProcCommon(CElement** elements, ElementParams* params, std::uint32_t flags,
                             std::uint32_t pairElement)
{
    // The group element is left at 0 because EQProcCommon and the member loop never read it;
    // memberships come from the table of kinds.
    const LinkSide side = {kOutputEQs, std::size(kOutputEQs), 0,
                           kOutEQBase, pairElement,           mem_OutEQFindGroup};
    return EQProcCommon(elements, side, params, flags);
}

} // namespace

// Keeps type, ratio and knee compatible. A ratio or knee write is judged by the stored type and
// lowered in params, so the caller goes on with the limited value: with type 1, a knee of 9
// becomes 5. Values within the limit and other types pass unchanged, and there is no lower limit
// here.
void LimitCompParam(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::uint32_t e = *params->element;
    const std::uint32_t c = *params->channel;
    const std::int32_t v = *params->value;
    const std::int32_t type = Read(elements, e, c, kCompType);
    // Types 0 and 1 take a knee up to 5 only, types 2 and 3 a ratio up to 14.
    const bool kneeType = type == 0 || type == 1;
    const bool ratioType = type == 2 || type == 3;
    switch (*params->index) {
    case kCompRatio:
        if (ratioType && v > kMaxRatioOfType23)
            *params->value = kMaxRatioOfType23;
        break;
    case kCompKnee:
        if (kneeType && v > kMaxKneeOfType01)
            *params->value = kMaxKneeOfType01;
        break;
    // Here the new type decides, and the stored setting gives way instead of the request. Changing
    // to type 0 with a stored knee of 8 writes 5 to the knee at once, so the copies made later by
    // CompProcCommon already read 5.
    case kCompType:
        if ((v == 0 || v == 1) && Read(elements, e, c, kCompKnee) > kMaxKneeOfType01)
            Write(elements, e, c, kCompKnee, kMaxKneeOfType01, flags);
        else if ((v == 2 || v == 3) && Read(elements, e, c, kCompRatio) > kMaxRatioOfType23)
            Write(elements, e, c, kCompRatio, kMaxRatioOfType23, flags);
        break;
    default:
        break;
    }
}

// Brings a target compressor into line with the source, apart from the parameter being written.
// The source still holds the old value of that parameter, so copying it would undo the new value
// the target has just received.
void ForceCopyCompParam(CElement** elements, std::uint32_t sourceElement,
                        std::uint32_t skippedIndex, std::uint32_t sourceChannel,
                        std::uint32_t targetElement, std::uint32_t targetChannel,
                        std::uint32_t flags, bool skipLocation)
{
    if (IsRecalling(elements))
        return;
    for (std::uint32_t i = 0; i < kNumCompParams; ++i) {
        if (i == kCompLink || i == skippedIndex || (skipLocation && i == kCompLocComp))
            continue;
        Write(elements, targetElement, targetChannel, i,
              Read(elements, sourceElement, sourceChannel, i), flags);
    }
}

// Gives other rules the filter marks alone, without any group or pair copy. Call it before the new
// Q is stored, or the checks for leaving a filter compare the new value with itself.
void EQHpfLpf(CElement** elements, ElementParams* params)
{
    MarkHpfLpf(elements, *params->element, *params->channel, *params->index, *params->value);
}

void EQMode(CElement** elements, ElementParams* params)
{
    MarkMode(elements, *params->element, *params->channel, *params->index);
}

std::uint8_t ChCompProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const LinkSide side = {kInputComps,     std::size(kInputComps), kInputGroup,
                           kInDynamicsBase, kPairElementInput,      InputCompGroup};
    return CompProcCommon(elements, side, params, flags);
}

std::uint8_t BusCompProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return OutCompProcCommon(elements, params, flags, kPairElementBus, kBusOutGroup);
}

std::uint8_t AUXCompProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return OutCompProcCommon(elements, params, flags, kPairElementAUX, kAUXOutGroup);
}

// Matrix writes use the shared output table, so a matrix channel passes its changes to bus, AUX
// and stereo members of its group, while its own partner follows through the pair or link switch.
std::uint8_t MatrixCompProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return OutCompProcCommon(elements, params, flags, kPairElementMatrix, kMatrixOutGroup);
}

std::uint8_t StereoCompProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return OutCompProcCommon(elements, params, flags, kPairElementStereo, kStereoOutGroup);
}

// Input EQ groups contain inputs only, so the table has a single kind and a change never reaches
// an output.
std::uint8_t ChEQProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const LinkSide side = {kInputEQs, std::size(kInputEQs), kInputGroup,
                           kInEQBase, kPairElementInput,    InputEQGroup};
    return EQProcCommon(elements, side, params, flags);
}

std::uint8_t BusEQProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return OutEQProcCommon(elements, params, flags, kPairElementBus);
}

std::uint8_t AUXEQProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return OutEQProcCommon(elements, params, flags, kPairElementAUX);
}

std::uint8_t MatrixEQProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return OutEQProcCommon(elements, params, flags, kPairElementMatrix);
}

std::uint8_t StereoEQProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return OutEQProcCommon(elements, params, flags, kPairElementStereo);
}
