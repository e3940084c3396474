/*
 * Keeps the surround settings of an input channel consistent and carries them over to its pair
 * partner. InputSurroundProc sorts a write by index; direction, link, pattern and shape changes
 * build the channel's position with the new value in it, derive the partner's from that and write
 * it as related parameters. This detour through PositionWith is needed because the rule runs
 * before the requested value is stored. X and Y are left to SurrXYProc, and the two divergence
 * values are coupled within one channel.
 */
#include "model/rules/SurroundInputRules.h"

#include "ElementNumbers.h"
#include "model/CElement.h"
#include "model/RuleOperations.h"
#include "model/rules/PanRules.h"

// The row is the pattern, the column the channel's direction, the entry the partner's direction.
// With pattern 3, direction 4 gives the partner 5. Each row is its own inverse, so 5 gives 4 back
// and either channel of the pair can lead; a changed row must keep this. Direction 6 maps to
// itself throughout.
const std::uint8_t DirectionTable[8][7] = {
    {0, 1, 2, 3, 4, 5, 6}, // 0
    {0, 1, 3, 2, 4, 5, 6}, // 1
    {0, 1, 3, 2, 4, 5, 6}, // 2
    {1, 0, 2, 3, 5, 4, 6}, // 3
    {1, 0, 2, 3, 5, 4, 6}, // 4
    {0, 1, 2, 3, 4, 5, 6}, // 5
    {1, 0, 3, 2, 5, 4, 6}, // 6
    {1, 0, 3, 2, 5, 4, 6}, // 7
};

namespace {

constexpr std::uint8_t kAccept = 1;

// kInputSurround
constexpr std::uint32_t kSurroundDirection = 0;
constexpr std::uint32_t kSurroundLink = 1;
constexpr std::uint32_t kSurroundPattLink = 2;
// Divergence, with a second value at index 12. Index 11 links the two on the same channel; the
// partner is not involved.
constexpr std::uint32_t kSurroundDiv = 4;
constexpr std::uint32_t kSurroundX = 5;
constexpr std::uint32_t kSurroundY = 6;
constexpr std::uint32_t kSurroundWidth = 7;
constexpr std::uint32_t kSurroundDepth = 8;
constexpr std::uint32_t kSurroundOffsetX = 9;
constexpr std::uint32_t kSurroundOffsetY = 10;
constexpr std::uint32_t kSurroundDivLink = 11;
constexpr std::uint32_t kSurroundDivRear = 12;

constexpr std::int32_t kWidthDirection = 5; // the direction whose width may be negative
constexpr std::int32_t kDepthDirection = 4; // the direction whose depth may be negative
constexpr std::int32_t kFullWidth = 63;

std::int32_t Surround(CElement** elements, std::uint32_t channel, std::uint32_t index)
{
    return elements[kInputSurround]->GetIndParam(channel, index);
}

// Written through element 0 as a related parameter, with the flags of the request that caused it.
void SetSurround(CElement** elements, std::uint32_t channel, std::uint32_t index,
                 std::int32_t value, std::uint32_t flags)
{
    elements[0]->SetRelatedParam(kInputSurround, channel, index, value, flags);
}

// c's position with the value being written in its field.
SurrParams PositionWith(CElement** elements, std::uint32_t c, std::uint32_t index, std::int32_t v)
{
    // Starts from the stored position, where the field being written still has its old value, and
    // replaces that one field. The fields are 8 bits wide, so the value has to fit in -128 to 127.
    // An index without a field, such as the link, leaves the position as stored.
    SurrParams position = CurrentSurrParams(elements, c);
    const auto value = static_cast<std::int8_t>(v);
    switch (index) {
    case kSurroundDirection:
        position.direction = value;
        break;
    case kSurroundPattLink:
        position.pattern = value;
        break;
    case kSurroundX:
        position.x = value;
        break;
    case kSurroundY:
        position.y = value;
        break;
    case kSurroundWidth:
        position.width = value;
        break;
    case kSurroundDepth:
        position.depth = value;
        break;
    case kSurroundOffsetX:
        position.offsetX = value;
        break;
    case kSurroundOffsetY:
        position.offsetY = value;
        break;
    default:
        break;
    }
    return position;
}

// The partner's direction, or its present one where the table has no entry.
std::int32_t PartnerDirection(std::int32_t pattern, std::int32_t direction, std::int32_t present)
{
    // The bounds test has to precede the lookup, as pattern and direction arrive as signed values
    // and would otherwise index outside the 8 by 7 table.
    if (pattern < 0 || pattern >= 8 || direction < 0 || direction >= 7)
        return present;
    return DirectionTable[pattern][direction];
}

void WritePartnerShape(CElement** elements, std::uint32_t p, const SurrParams& partner,
                       std::uint32_t flags)
{
    SetSurround(elements, p, kSurroundWidth, partner.width, flags);
    SetSurround(elements, p, kSurroundDepth, partner.depth, flags);
    SetSurround(elements, p, kSurroundOffsetX, partner.offsetX, flags);
    SetSurround(elements, p, kSurroundOffsetY, partner.offsetY, flags);
}

// A new link or pattern places the whole partner, whose stereo pan then follows its X.
void UpdatePartner(CElement** elements, std::uint32_t c, const SurrParams& position,
                   std::uint32_t flags)
{
    // The partner's stored position is the starting point, and the two helpers then fill in place
    // and shape from the channel's. Its old direction serves as the fallback for PartnerDirection.
    const std::uint32_t p = PartnerChannel(c);
    SurrParams partner = CurrentSurrParams(elements, p);
    SurroudXYSet(c, position, &partner);
    SurroudWDOffsetXYSet(c, position, &partner);
    SetSurround(elements, p, kSurroundDirection,
                PartnerDirection(position.pattern, position.direction, partner.direction), flags);
    SetSurround(elements, p, kSurroundX, partner.x, flags);
    SetSurround(elements, p, kSurroundY, partner.y, flags);
    WritePartnerShape(elements, p, partner, flags);
    // The partner update only happens on a linked pair.
    if (!SurroundFollowsPan(elements, c, true, false))
        return;
    // X is read back from the element, so the pan follows the value that is stored there now; the
    // write of X above must therefore come first.
    SetChannelPanThroughRule(elements, p, Surround(elements, p, kSurroundX), flags);
}

// A new direction resets the channel's shape: width 63, or -63 for direction 5, depth 63 and both
// offsets 0. These writes must come before PositionWith, which reads them back for the partner. On
// a linked pair with pattern 3, choosing 5 gives the channel width -63 and the partner direction
// 4. The partner's X and Y are not written here, unlike in UpdatePartner.
std::uint8_t DirectionChange(CElement** elements, std::uint32_t c, std::int32_t v,
                             std::uint32_t flags)
{
    SetSurround(elements, c, kSurroundWidth, v == kWidthDirection ? -kFullWidth : kFullWidth,
                flags);
    SetSurround(elements, c, kSurroundDepth, kFullWidth, flags);
    SetSurround(elements, c, kSurroundOffsetX, 0, flags);
    SetSurround(elements, c, kSurroundOffsetY, 0, flags);
    if (Surround(elements, c, kSurroundLink) != 1)
        return kAccept;
    // The partner takes the shape the new direction just gave the channel.
    const SurrParams position = PositionWith(elements, c, kSurroundDirection, v);
    const std::uint32_t p = PartnerChannel(c);
    SurrParams partner = CurrentSurrParams(elements, p);
    SurroudWDOffsetXYSet(c, position, &partner);
    SetSurround(elements, p, kSurroundDirection,
                PartnerDirection(position.pattern, v, partner.direction), flags);
    WritePartnerShape(elements, p, partner, flags);
    return kAccept;
}

std::uint8_t ShapeChange(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::uint32_t c = *params->channel;
    const std::uint32_t i = *params->index;
    const std::int32_t direction = Surround(elements, c, kSurroundDirection);
    // A negative width is kept only in direction 5 and a negative depth only in direction 4: width
    // -20 becomes 0 in direction 2 but stays in direction 5. Negative offsets pass in any
    // direction.
    if (*params->value < 0) {
        if (i == kSurroundWidth && direction != kWidthDirection)
            *params->value = 0;
        if (i == kSurroundDepth && direction != kDepthDirection)
            *params->value = 0;
    }
    if (Surround(elements, c, kSurroundLink) != 1)
        return kAccept;
    // Uses the value after the correction above, so the partner's shape is derived from what the
    // channel will really store.
    const SurrParams position = PositionWith(elements, c, i, *params->value);
    const std::uint32_t p = PartnerChannel(c);
    SurrParams partner = CurrentSurrParams(elements, p);
    SurroudWDOffsetXYSet(c, position, &partner);
    WritePartnerShape(elements, p, partner, flags);
    return kAccept;
}

} // namespace

// Every path shown here except X and Y accepts the write, so the work lies in the related writes
// made first. The value is copied at the start; only ShapeChange and SurrXYProc receive params
// itself.
std::uint8_t InputSurroundProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::uint32_t c = *params->channel;
    const std::uint32_t i = *params->index;
    const std::int32_t v = *params->value;
    const std::uint32_t p = PartnerChannel(c);
    switch (i) {
    case kSurroundDirection:
        return DirectionChange(elements, c, v, flags);
    case kSurroundLink:
        // The partner gets the link value for on and off alike, so both channels agree on it. Only
        // switching on places the partner; switching off leaves it where it is.
        SetSurround(elements, p, kSurroundLink, v, flags);
        if (v == 1)
            UpdatePartner(elements, c, PositionWith(elements, c, i, v), flags);
        return kAccept;
    case kSurroundPattLink:
        // The pattern is shared even by an unlinked pair, but moves the partner only when linked.
        // PositionWith supplies the new pattern, since the channel still stores the old one.
        SetSurround(elements, p, kSurroundPattLink, v, flags);
        if (Surround(elements, c, kSurroundLink) == 1)
            UpdatePartner(elements, c, PositionWith(elements, c, i, v), flags);
        return kAccept;
    case kSurroundDiv:
    case kSurroundDivRear:
        // Whichever of the two is written, the other takes the same value: with the link on,
        // writing 30 at index 4 also writes 30 at index 12.
        if (Surround(elements, c, kSurroundDivLink) == 1)
            SetSurround(elements, c, i == kSurroundDiv ? kSurroundDivRear : kSurroundDiv, v, flags);
        return kAccept;
    case kSurroundX:
    case kSurroundY:
        return SurrXYProc(elements, params, flags);
    case kSurroundWidth:
    case kSurroundDepth:
    case kSurroundOffsetX:
    case kSurroundOffsetY:
        return ShapeChange(elements, params, flags);
    case kSurroundDivLink:
        // Switching the link on makes index 4 the leading value, and the one at index 12 is
        // overwritten. Switching it off changes neither.
        if (v == 1)
            SetSurround(elements, c, kSurroundDivRear, Surround(elements, c, kSurroundDiv), flags);
        return kAccept;
    default:
        return kAccept;
    }
}
