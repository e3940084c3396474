/*
 * Carries a change of one channel over to its partner as a difference rather than as a value. The
 * procedures filter on the parameter index and name the pair switch; the common functions then
 * check the recall state and, for delays, the delay mode. The step is the written value minus the
 * one the element still holds, so these rules rely on running before the write is stored. When the
 * partner runs out of range, the shortened result goes back through params->value, and the
 * caller's own write changes with it.
 */
#include "model/rules/OffsetLinkRules.h"

#include "ElementNumbers.h"
#include "model/CElement.h"
#include "model/RuleOperations.h"

namespace {

constexpr std::uint8_t kAccept = 1;
constexpr std::uint8_t kRefuse = 0;

constexpr std::uint32_t kAtt = 0;          // the attenuators
constexpr std::uint32_t kInDelayTime = 3;  // kInputDelay
constexpr std::uint32_t kOutDelayTime = 1; // kBusDelay, kAUXDelay, kMatrixDelay, kStereoDelay
constexpr std::uint32_t kDelayMode = 0;    // kSceneDelayMode

// Moves the partner by the step of the write, both as far as the partner can go.
std::uint8_t SameDirectionLink(CElement** elements, ElementParams* params, std::uint32_t flags,
                               std::uint32_t pairElement)
{
    const std::uint32_t c = *params->channel;
    if (!IsPairOn(elements, pairElement, c))
        return kAccept;
    // From here on the pair is on. With the pair off, the value has been accepted exactly as
    // written and the partner left alone.
    const std::uint32_t e = *params->element;
    const std::uint32_t t = *params->index;
    const std::uint32_t p = PartnerChannel(c);
    const std::int32_t current = elements[e]->GetIndParam(c, t);
    std::int32_t step = *params->value - current;
    // The written value must be corrected after this call, or the channel would move further than
    // its partner and the offset would be lost. Channel at 10, write 20, partner at 95 with
    // maximum 100: the step shrinks from 10 to 5, the write becomes 15 and the partner goes to
    // 100.
    LimitByLinkParam(elements, e, t, p, &step);
    *params->value = current + step;
    // Reached when the write repeats the current value and also when the partner already stands at
    // its limit in that direction. The value has by then been set back to the current one.
    if (step == 0)
        return kRefuse;
    elements[0]->SetRelatedParam(e, p, t, elements[e]->GetIndParam(p, t) + step, flags);
    return kAccept;
}

} // namespace

void LimitByLinkParam(CElement** elements, std::uint32_t element, std::uint32_t index,
                      std::uint32_t partnerChannel, std::int32_t* step)
{
    const CElement* target = elements[element];
    const std::int32_t min = target->GetIndParamMin(index);
    const std::int32_t max = target->GetIndParamMax(index);
    const std::int32_t q = target->GetIndParam(partnerChannel, index);
    // Expects the partner's value to lie within the range, so that a shortened step keeps its sign
    // or becomes zero. With q = 2, min = 0 and a step of -5, the step becomes -2.
    if (*step >= 1 && q + *step > max)
        *step = max - q;
    else if (*step < 0 && q + *step < min)
        *step = min - q;
}

std::uint8_t ChAttProcCommon(CElement** elements, ElementParams* params, std::uint32_t flags,
                             std::uint32_t pairElement)
{
    // During a recall each write stands as given. Moving the partner by the step as well would
    // shift a value that the write was not meant for.
    if (IsRecalling(elements))
        return kAccept;
    return SameDirectionLink(elements, params, flags, pairElement);
}

std::uint8_t ChDelayProcCommon(CElement** elements, ElementParams* params, std::uint32_t flags,
                               std::uint32_t pairElement)
{
    if (IsRecalling(elements))
        return kAccept;
    // With the mode at 0 the two delay times can be set independently, and the offset they then
    // have is the one kept once the mode is on.
    if (elements[kSceneDelayMode]->GetIndParam(0, kDelayMode) == 0)
        return kAccept;
    return SameDirectionLink(elements, params, flags, pairElement);
}

// Keeps the sum of the two balances constant: what one channel gains the partner loses. Neither
// the pair switch nor the recall state is consulted, and unlike SameDirectionLink a zero step is
// accepted, with the partner written back at its own value.
std::uint8_t BalanceProcCommon(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::uint32_t e = *params->element;
    const std::uint32_t c = *params->channel;
    const std::uint32_t i = *params->index;
    const std::uint32_t p = PartnerChannel(c);
    const CElement* balance = elements[e];
    const std::int32_t min = balance->GetIndParamMin(i);
    const std::int32_t max = balance->GetIndParamMax(i);
    const std::int32_t current = balance->GetIndParam(c, i);
    const std::int32_t q = balance->GetIndParam(p, i);
    std::int32_t d = *params->value - current;
    // The partner moves by -d, so a downward step is limited by its maximum and an upward one by
    // its minimum. In a range of -10 to 10 with current 0, q = 8 and a write of -5, q - d would be
    // 13; d becomes -2, the write -2 and the partner 10.
    if (d < 0 && q - d > max)
        d = q - max;
    else if (d >= 0 && q - d < min)
        d = q - min;
    *params->value = current + d;
    elements[0]->SetRelatedParam(e, p, i, q - d, flags);
    return kAccept;
}

std::uint8_t InputAttenuatorProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    // Other indices of the element are accepted without touching the partner; the bus, AUX and
    // delay procedures below filter in the same way.
    return *params->index == kAtt ? ChAttProcCommon(elements, params, flags, kPairElementInput)
                                  : kAccept;
}

std::uint8_t BusAttenuatorProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return *params->index == kAtt ? ChAttProcCommon(elements, params, flags, kPairElementBus)
                                  : kAccept;
}

std::uint8_t AUXAttenuatorProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return *params->index == kAtt ? ChAttProcCommon(elements, params, flags, kPairElementAUX)
                                  : kAccept;
}

std::uint8_t ChDelayProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return *params->index == kInDelayTime
               ? ChDelayProcCommon(elements, params, flags, kPairElementInput)
               : kAccept;
}

std::uint8_t BusDelayProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return *params->index == kOutDelayTime
               ? ChDelayProcCommon(elements, params, flags, kPairElementBus)
               : kAccept;
}

std::uint8_t AUXDelayProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return *params->index == kOutDelayTime
               ? ChDelayProcCommon(elements, params, flags, kPairElementAUX)
               : kAccept;
}

std::uint8_t MatrixDelayProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return *params->index == kOutDelayTime
               ? ChDelayProcCommon(elements, params, flags, kPairElementMatrix)
               : kAccept;
}

std::uint8_t StereoDelayProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return *params->index == kOutDelayTime
               ? ChDelayProcCommon(elements, params, flags, kPairElementStereo)
               : kAccept;
}

// There is no index filter here, so a write to any index of the element is mirrored.
std::uint8_t MatrixBalanceProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return BalanceProcCommon(elements, params, flags);
}

std::uint8_t StereoBalanceProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return BalanceProcCommon(elements, params, flags);
}
