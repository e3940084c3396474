/*
 * Keeps the stereo pan, the AUX send pans and the surround position of input channels in step when
 * one of them, or a mode or link that couples them, is written. A rule runs before the written
 * value is stored, so Read still gives the old value of the target, and the rule can shorten the
 * value or redirect the write through params, or refuse it by its answer. A change spreads from a
 * channel to its partner, from the channel pan to the linked sends, and between pan and surround
 * X. The placement functions are plain arithmetic on SurrParams and touch no element.
 */
#include "model/rules/PanRules.h"

#include "ElementNumbers.h"
#include "model/CElement.h"
#include "model/RuleOperations.h"
#include "model/rules/OffsetLinkRules.h"
#include "model/rules/PairRules.h"
#include "model/rules/RuleAccess.h"

using RuleAccess::Read;
using RuleAccess::Write;

namespace {

constexpr std::uint8_t kAccept = 1;
// Rules test each other's answers with !, so a refusal has to stay zero.
constexpr std::uint8_t kRefuse = 0;

constexpr std::uint32_t kAllDirty = 0x1FFF;
constexpr std::uint32_t kNumInputChannels = 40;
constexpr std::uint32_t kNumAUXBuses = 8;
constexpr std::uint32_t kNumMonitorBuses = 8;

constexpr std::uint32_t kPairFS = 1;         // kAUXPair
constexpr std::uint32_t kChannelPan = 0;     // kInputChannelPan
// Pairs use entries 0 to 5, which leaves entry 6 of kScenePanMode for the mode of the channel pan.
// The eight AUX buses fill only the first four pairs.
constexpr std::uint32_t kNumAUXPanPairs = 6; // kScenePanLink, kInputAUXPan, kScenePanMode
constexpr std::uint32_t kPanModeChannel = 6; // kScenePanMode
constexpr std::uint32_t kSurroundMode = 0;   // kSceneSurroundMode
constexpr std::uint32_t kMonitorMatrix = 0;  // kSetupSurrMonitor
constexpr std::uint32_t kMonitorBusSolo = 22;
constexpr std::uint32_t kMonitorBusOn = 2; // kSetupSurrMoniBus

// kBackupKeySelect
constexpr std::uint32_t kKeySelectPanLink = 9;
constexpr std::uint32_t kKeySelectEffLink = 10;
constexpr std::uint32_t kKeySelectSelCh = 24;

// kInputSurround
constexpr std::uint32_t kSurroundDirection = 0;
constexpr std::uint32_t kSurroundLink = 1;
constexpr std::uint32_t kSurroundPattLink = 2;
constexpr std::uint32_t kSurroundX = 5;
constexpr std::uint32_t kSurroundY = 6;
constexpr std::uint32_t kSurroundWidth = 7;
constexpr std::uint32_t kSurroundDepth = 8;
constexpr std::uint32_t kSurroundOffsetX = 9;
constexpr std::uint32_t kSurroundOffsetY = 10;

// Directions whose width or depth may be negative.
constexpr std::int8_t kDirectionDepth = 4;
constexpr std::int8_t kDirectionWidth = 5;

// Pan and surround X drive each other in both directions; the follow-up writes between them leave
// an entry alone while its flag is set.
bool HasEditFlag(CElement** elements, std::uint32_t element, std::uint32_t channel,
                 std::uint32_t index)
{
    return elements[element]->GetIndEditFlag(channel, index) != 0;
}

bool PanLinkOn(CElement** elements, std::uint32_t auxPair)
{
    return Read(elements, kScenePanLink, 0, auxPair) == 1;
}

bool IsOdd(std::uint32_t channel)
{
    return (channel & 1u) != 0;
}

// Two coordinates of a position: X and Y, or the offsets.
struct Coordinates
{
    std::int8_t a;
    std::int8_t b;
};

std::int8_t Negated(std::int8_t v)
{
    return static_cast<std::int8_t>(-v);
}

// The partner's coordinates by pattern; false for a pattern that does not exist.
bool PlaceByPattern(std::int8_t pattern, bool odd, Coordinates in, Coordinates* out)
{
    const std::int8_t a = in.a;
    const std::int8_t b = in.b;
    switch (pattern) {
    case 0:
        *out = {a, b};
        return true;
    case 1:
        *out = {a, Negated(b)};
        return true;
    case 2:
        *out = {Negated(a), b};
        return true;
    // Patterns 3, 4, 6 and 7 exchange the axes, so a change of Y alone moves the partner's X.
    case 3:
        *out = {b, a};
        return true;
    case 4:
        *out = {Negated(b), Negated(a)};
        return true;
    case 5:
        *out = {Negated(a), Negated(b)};
        return true;
    // Patterns 6 and 7 are quarter turns in opposite senses, and the parity reverses the sense, so
    // the even case undoes the odd one. With pattern 6 an odd channel at (10, 5) gives (-5, 10),
    // and an even channel at (-5, 10) gives (10, 5) again.
    case 6:
        *out = odd ? Coordinates{Negated(b), a} : Coordinates{b, Negated(a)};
        return true;
    case 7:
        *out = odd ? Coordinates{b, Negated(a)} : Coordinates{Negated(b), a};
        return true;
    default:
        return false;
    }
}

void SetShape(SurrParams* out, std::int8_t width, std::int8_t depth)
{
    out->width = width;
    out->depth = depth;
}

// Sets the pan of the partner or of the channel itself through its own rule.
void WritePanThroughRule(CElement** elements, std::uint32_t channel, std::int32_t pan,
                         std::uint32_t flags)
{
    if (!HasEditFlag(elements, kInputChannelPan, channel, kChannelPan))
        SetChannelPanThroughRule(elements, channel, pan, flags);
}

// The pan step of a pair by its pan mode: the same step (1) or the mirrored one (2) for the
// partner, both shortened to what the partner can follow. Answers the step of the channel and
// sets partnerValue to where the partner goes.
std::int32_t PairedPanStep(CElement** elements, std::uint32_t element, std::uint32_t index,
                           std::uint32_t partner, std::int32_t mode, std::int32_t step,
                           std::int32_t* partnerValue)
{
    if (mode == 1) {
        // The step is shortened in place before it is added, so both channels move by the same
        // amount and keep their distance.
        LimitByLinkParam(elements, element, index, partner, &step);
        *partnerValue += step;
    } else if (mode == 2) {
        // The limit applies to the partner's direction of travel, so the step is mirrored first
        // and the shortened result mirrored back. A step of 10 becomes -10 for the partner; if
        // that is cut to -4, the partner moves by -4 and the channel by 4.
        std::int32_t mirrored = -step;
        LimitByLinkParam(elements, element, index, partner, &mirrored);
        *partnerValue += mirrored;
        step = -mirrored;
    }
    // With any other mode the step returns unchanged and partnerValue keeps its value.
    return step;
}

// Takes the new pan as the surround X of c and, if c is surround-linked, places the partner from
// it. The caller decides beforehand, with SurroundFollowsPan, whether pan and surround are coupled
// at all.
void PanFollowsIntoSurround(CElement** elements, std::uint32_t c, std::int32_t pan,
                            std::uint32_t flags)
{
    if (!HasEditFlag(elements, kInputSurround, c, kSurroundX))
        Write(elements, kInputSurround, c, kSurroundX, pan, flags);
    if (Read(elements, kInputSurround, c, kSurroundLink) != 1)
        return;
    const std::uint32_t p = PartnerChannel(c);
    SurrParams position = CurrentSurrParams(elements, c);
    // The new pan goes into the copy explicitly, because the write of X above is skipped when its
    // edit flag is set and the copy would then hold the old X.
    position.x = static_cast<std::int8_t>(pan);
    SurrParams partner = CurrentSurrParams(elements, p);
    SurroudXYSet(c, position, &partner);
    if (!HasEditFlag(elements, kInputSurround, p, kSurroundX))
        Write(elements, kInputSurround, p, kSurroundX, partner.x, flags);
    // The partner's placed X doubles as its stereo pan. With pattern 2 and Y 5, a pan of 10 on c
    // sends both the partner's X and its pan to -10.
    if (!HasEditFlag(elements, kInputChannelPan, p, kChannelPan))
        Write(elements, kInputChannelPan, p, kChannelPan, partner.x, flags);
    if (!HasEditFlag(elements, kInputSurround, p, kSurroundY))
        Write(elements, kInputSurround, p, kSurroundY, partner.y, flags);
}

std::int32_t MonitorMatrixOfMode(std::int32_t mode)
{
    switch (mode) {
    case 0:
        return 2;
    case 1:
        return 1;
    case 2:
        return 0;
    default:
        return 3;
    }
}

} // namespace

SurrParams CurrentSurrParams(CElement** elements, std::uint32_t channel)
{
    const auto field = [&](std::uint32_t index) {
        return static_cast<std::int8_t>(Read(elements, kInputSurround, channel, index));
    };
    // The struct is filled by position, so this order must match the order of its fields. They all
    // have the same type, and a swapped pair would still compile.
    return SurrParams{field(kSurroundDirection), field(kSurroundPattLink), field(kSurroundX),
                      field(kSurroundY),         field(kSurroundWidth),    field(kSurroundDepth),
                      field(kSurroundOffsetX),   field(kSurroundOffsetY)};
}

void SetChannelPanThroughRule(CElement** elements, std::uint32_t channel, std::int32_t pan,
                              std::uint32_t flags)
{
    CElement* panElement = elements[kInputChannelPan];
    // An answer of 0 means that the pan was stored. A pan that the rule refuses, such as one whose
    // step comes out as 0, is not marked with flags.
    if (panElement->SetIndParam(channel, kChannelPan, pan, kAllDirty) == 0)
        panElement->SetIndParamDirty(channel, kChannelPan, flags);
}

bool SurroundFollowsPan(CElement** elements, std::uint32_t channel, bool linked,
                        bool checkEffectLink)
{
    if (IsRecalling(elements))
        return false;
    const std::int32_t selected = Read(elements, kBackupKeySelect, 0, kKeySelectSelCh);
    // For a linked pair it is enough that either channel is the selected one; an unlinked channel
    // has to be selected itself.
    const bool selectedHere =
        selected == static_cast<std::int32_t>(channel) ||
        (linked && selected == static_cast<std::int32_t>(PartnerChannel(channel)));
    if (!selectedHere || Read(elements, kSceneSurroundMode, 0, kSurroundMode) == 0)
        return false;
    if (checkEffectLink && Read(elements, kBackupKeySelect, 0, kKeySelectEffLink) != 0)
        return false;
    return Read(elements, kBackupKeySelect, 0, kKeySelectPanLink) == 1;
}

void SurroudXYSet(std::uint32_t channel, SurrParams in, SurrParams* out)
{
    Coordinates placed{};
    // Callers preload out with the partner's current position, so with an unknown pattern they
    // write back the values the partner already has.
    if (!PlaceByPattern(in.pattern, IsOdd(channel), {in.x, in.y}, &placed))
        return;
    out->x = placed.a;
    out->y = placed.b;
}

void SurroudWDOffsetXYSet(std::uint32_t channel, SurrParams in, SurrParams* out)
{
    const bool odd = IsOdd(channel);
    Coordinates offsets{};
    // This return also guards the switch below: only patterns 0 to 7 get past it, so its default
    // case stands for 7 alone.
    if (!PlaceByPattern(in.pattern, odd, {in.offsetX, in.offsetY}, &offsets))
        return;
    out->offsetX = offsets.a;
    out->offsetY = offsets.b;
    const std::int8_t w = in.width;
    const std::int8_t d = in.depth;
    // Only the value that the direction allows to be negative ever changes sign; the other one is
    // passed on as it is. The direction of out is not changed here.
    const bool depthDirection = in.direction == kDirectionDepth;
    const bool widthDirection = in.direction == kDirectionWidth;
    // The swapping patterns turn the depth into the partner's width (negated where the depth
    // was the direction's negative one) or keep the width's sign in the partner's depth.
    bool depthBecomesWidth = false;
    bool widthNegated = false;
    switch (in.pattern) {
    case 0:
        SetShape(out, w, d);
        return;
    case 1:
        SetShape(out, w, depthDirection ? Negated(d) : d);
        return;
    case 2:
        SetShape(out, widthDirection ? Negated(w) : w, d);
        return;
    case 5:
        SetShape(out, widthDirection ? Negated(w) : w, depthDirection ? Negated(d) : d);
        return;
    case 3:
        SetShape(out, d, w);
        return;
    case 4:
        depthBecomesWidth = depthDirection;
        widthNegated = widthDirection;
        break;
    // The parity picks which sign can flip, as it does for the offsets: an odd channel can negate
    // the depth and an even one the width, and pattern 7 has it the other way round.
    case 6:
        depthBecomesWidth = odd && depthDirection;
        widthNegated = !odd && widthDirection;
        break;
    default: // 7
        depthBecomesWidth = !odd && depthDirection;
        widthNegated = odd && widthDirection;
        break;
    }
    // Both branches swap width and depth, and the flags only settle the sign; at most one is set,
    // since a direction cannot be both. With pattern 4, width 10 and depth -20 in direction 4 give
    // width 20 and depth 10; width -10 and depth 20 in direction 5 give the same.
    if (depthBecomesWidth)
        SetShape(out, Negated(d), w);
    else
        SetShape(out, d, widthNegated ? Negated(w) : w);
}

std::uint8_t SurrXYProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::uint32_t c = *params->channel;
    const std::uint32_t i = *params->index;
    const std::int32_t v = *params->value;
    const std::uint32_t p = PartnerChannel(c);
    const bool linked = Read(elements, kInputSurround, c, kSurroundLink) == 1;
    SurrParams partner = CurrentSurrParams(elements, p);
    if (linked) {
        // The position read here still has the old coordinate, so the value being written replaces
        // it before the partner is placed. The other coordinate comes from the stored state.
        SurrParams position = CurrentSurrParams(elements, c);
        if (i == kSurroundX)
            position.x = static_cast<std::int8_t>(v);
        if (i == kSurroundY)
            position.y = static_cast<std::int8_t>(v);
        SurroudXYSet(c, position, &partner);
        Write(elements, kInputSurround, p, kSurroundX, partner.x, flags);
        Write(elements, kInputSurround, p, kSurroundY, partner.y, flags);
    }
    if (!SurroundFollowsPan(elements, c, linked, true))
        return kAccept;
    // A new X is the channel's own pan. A new Y leaves that pan alone but can move the partner's X
    // under the axis-swapping patterns, so there it is the partner's pan that follows.
    if (i == kSurroundX)
        WritePanThroughRule(elements, c, v, flags);
    else if (linked)
        WritePanThroughRule(elements, p, partner.x, flags);
    return kAccept;
}

void CopyChPanToAUXPan(CElement** elements, std::uint32_t channel, std::int32_t pan,
                       std::uint32_t flags)
{
    // AUX pairs 5 and 6 would be buses 9 to 12, which this console does not have.
    for (std::uint32_t k = 0; 2 * k < kNumAUXBuses; ++k) {
        // Entry k covers the buses 2k and 2k + 1, and the pair is looked up by its first bus: k =
        // 3 asks for bus 6. The pair and its pan link must both be on, or the send keeps its pan.
        if (IsPairOn(elements, kPairElementAUX, 2 * k) && PanLinkOn(elements, k))
            Write(elements, kInputAUXPan, channel, k, pan, flags);
    }
}

std::uint8_t SwapSurrBusAssign(CElement** elements, ElementParams* params, std::uint32_t count,
                               std::uint32_t flags)
{
    const std::uint32_t c = *params->channel;
    const std::uint32_t i = *params->index;
    if (c >= count)
        return kRefuse;
    for (std::uint32_t b = 0; b < count; ++b) {
        // The written bus is left out of the search, so writing the value it already holds finds
        // no match and ends in a refusal, as does a value that none of the count buses holds.
        if (b == c || Read(elements, kSetupSurrBusAssign, b, i) != *params->value)
            continue;
        // The written bus still holds its old value here. With 0, 1, 2, 3 on four buses, writing 2
        // to bus 0 gives bus 2 the 0, and accepting the write completes the swap.
        Write(elements, kSetupSurrBusAssign, b, i, Read(elements, kSetupSurrBusAssign, c, i),
              flags);
        return kAccept;
    }
    return kRefuse;
}

std::uint8_t PanModeProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::uint32_t i = *params->index;
    const std::int32_t v = *params->value;
    if (i > kPanModeChannel)
        return kAccept;
    if (i < kPanModeChannel) {
        // A pair whose pan link is off has a mode of its own, which neither changes nor follows
        // the channel's.
        if (!PanLinkOn(elements, i))
            return kAccept;
        Write(elements, kScenePanMode, 0, kPanModeChannel, v, flags);
    }
    for (std::uint32_t k = 0; k < kNumAUXPanPairs; ++k) {
        // Entry i is skipped because it is the one being written and takes its value when the rule
        // accepts.
        if (k != i && PanLinkOn(elements, k))
            Write(elements, kScenePanMode, 0, k, v, flags);
    }
    // A nonzero pan mode switches the key-select pan link off, which stops SurroundFollowsPan from
    // coupling pan and surround.
    if (v != 0 && Read(elements, kBackupKeySelect, 0, kKeySelectPanLink) == 1)
        Write(elements, kBackupKeySelect, 0, kKeySelectPanLink, 0, flags);
    return kAccept;
}

std::uint8_t PanLinkProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::uint32_t k = *params->index;
    // Switching the link off changes nothing else: the sends keep the pans and the mode they had.
    if (*params->value != 1)
        return kAccept;
    Write(elements, kScenePanMode, 0, k, Read(elements, kScenePanMode, 0, kPanModeChannel), flags);
    // The pans are written directly, because CopyChPanToAUXPan looks at the stored link, which is
    // not on yet while this rule runs.
    for (std::uint32_t ch = 0; ch < kNumInputChannels; ++ch)
        Write(elements, kInputAUXPan, ch, k, Read(elements, kInputChannelPan, ch, kChannelPan),
              flags);
    return kAccept;
}

std::uint8_t SurrModeProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::int32_t mode = *params->value;
    Write(elements, kSetupSurrMonitor, 0, kMonitorMatrix, MonitorMatrixOfMode(mode), flags);
    // SurroundFollowsPan needs a nonzero surround mode, so leaving surround clears the pan link as
    // well.
    if (mode == 0)
        Write(elements, kBackupKeySelect, 0, kKeySelectPanLink, 0, flags);
    // Only the AUX buses from the mode's limit upwards lose the flag; at a limit of 8 or more the
    // loop does nothing.
    for (std::uint32_t a = FrontSurroundPairLimit(mode); a < kNumAUXBuses; ++a)
        Write(elements, kAUXPair, a, kPairFS, 0, flags);
    Write(elements, kSetupSurrMonitor, 0, kMonitorBusSolo, 0, flags);
    for (std::uint32_t b = 0; b < kNumMonitorBuses; ++b)
        Write(elements, kSetupSurrMoniBus, b, kMonitorBusOn, 1, flags);
    return kAccept;
}

std::uint8_t ChPanProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::uint32_t c = *params->channel;
    const std::uint32_t p = PartnerChannel(c);
    const bool recalling = IsRecalling(elements);
    // An unpaired channel counts as mode 0, in which nothing is shortened and the partner's pan is
    // not written below.
    const std::int32_t mode = IsPairOn(elements, kPairElementInput, c)
                                  ? Read(elements, kScenePanMode, 0, kPanModeChannel)
                                  : 0;
    std::int32_t partnerPan = Read(elements, kInputChannelPan, p, kChannelPan);
    if (!recalling) {
        const std::int32_t current = Read(elements, kInputChannelPan, c, kChannelPan);
        const std::int32_t step = PairedPanStep(elements, kInputChannelPan, kChannelPan, p, mode,
                                                *params->value - current, &partnerPan);
        // The step is 0 when the pan is already there or when the partner cannot move at all, and
        // both are refused before anything else is written.
        if (step == 0)
            return kRefuse;
        *params->value = current + step;
    }
    // From here on the shortened value counts. With a pan of 10, a request for 20 and a partner
    // that can follow by only 4, the surround and the sends get 14.
    const std::int32_t pan = *params->value;
    const bool linked = Read(elements, kInputSurround, c, kSurroundLink) == 1;
    if (SurroundFollowsPan(elements, c, linked, true))
        PanFollowsIntoSurround(elements, c, pan, flags);
    CopyChPanToAUXPan(elements, c, pan, flags);
    if ((mode == 1 || mode == 2) && !recalling) {
        Write(elements, kInputChannelPan, p, kChannelPan, partnerPan, flags);
        // The partner's sends take its pan as read back after the write, not the value computed
        // for it.
        CopyChPanToAUXPan(elements, p, Read(elements, kInputChannelPan, p, kChannelPan), flags);
    }
    return kAccept;
}

std::uint8_t ChPanLinkProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::uint32_t c = *params->channel;
    const std::uint32_t k = *params->index;
    if (k >= kNumAUXPanPairs)
        return kRefuse;
    const std::uint32_t aux = 2 * k;
    // Checked before the pan link, so a send of an unpaired bus, or of a pair with this flag set,
    // cannot change the channel pan either.
    if (Read(elements, kAUXPair, aux, kPairFS) == 1 || !IsPairOn(elements, kPairElementAUX, aux))
        return kRefuse;
    if (PanLinkOn(elements, k)) {
        // The send pan is the channel pan: the write becomes one of the channel pan, which has a
        // single parameter.
        *params->element = kInputChannelPan;
        *params->index = kChannelPan;
        // ChPanProc now sees the channel pan as the target and may shorten the value in params, so
        // its refusal has to be passed on.
        if (!ChPanProc(elements, params, flags))
            return kRefuse;
        elements[kInputChannelPan]->SetIndParamDirty(c, kChannelPan, flags);
        return kAccept;
    }
    // A recalled send pan is taken as it is, with no step limit and no write to the partner.
    if (IsRecalling(elements))
        return kAccept;
    const std::uint32_t p = PartnerChannel(c);
    // Each pair of sends has its own mode entry k, while ChPanProc reads entry 6.
    const std::int32_t mode =
        IsPairOn(elements, kPairElementInput, c) ? Read(elements, kScenePanMode, 0, k) : 0;
    const std::int32_t current = Read(elements, kInputAUXPan, c, k);
    std::int32_t partnerPan = Read(elements, kInputAUXPan, p, k);
    const std::int32_t step =
        PairedPanStep(elements, kInputAUXPan, k, p, mode, *params->value - current, &partnerPan);
    if (step == 0)
        return kRefuse;
    *params->value = current + step;
    if (mode == 1 || mode == 2)
        Write(elements, kInputAUXPan, p, k, partnerPan, flags);
    return kAccept;
}

std::uint8_t SurrBusAssignProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    // Buses that take part in the 3.1, 5.1 and 6.1 assignments.
    constexpr std::uint32_t kBusCount[] = {4, 6, 7};
    const std::uint32_t i = *params->index;
    // Entries 0 to 2 select 4, 6 or 7 buses; a higher index is accepted with no swap.
    if (i >= sizeof(kBusCount) / sizeof(kBusCount[0]))
        return kAccept;
    return SwapSurrBusAssign(elements, params, kBusCount[i], flags);
}
