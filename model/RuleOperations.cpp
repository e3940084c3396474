/*
 * Small helpers for the linked-parameter rules: they read shared switches from the element array
 * or pass a write on to another element or channel. They keep no state of their own. Element
 * numbers index the array directly, without a range check, so the caller has to hand in valid
 * ones.
 */
#include "model/RuleOperations.h"

#include "ElementNumbers.h"
#include "model/CElement.h"

namespace {

constexpr std::uint32_t kSoloStatus = 5;
constexpr std::uint32_t kSoloFaderRelease = 9;

} // namespace

bool IsRecalling(CElement** elements)
{
    return elements[0]->GetRecalling() != 0;
}

bool IsSceneRecalling(CElement** elements)
{
    return elements[0]->GetSceneRecalling() != 0;
}

bool IsPairOn(CElement** elements, std::uint32_t pairElement, std::uint32_t channel)
{
    return elements[pairElement]->GetIndParam(channel, 0) != 0;
}

bool mem_FaderSoloReleaseEnable(CElement** elements)
{
    const CElement* setup = elements[kSetupSolo];
    return setup->GetIndParam(0, kSoloFaderRelease) == 1 && setup->GetIndParam(0, kSoloStatus) == 0;
}

int SetIndParamFromGroupProc(CElement** elements, std::uint32_t element, std::uint32_t channel,
                             std::uint32_t index, std::int32_t value, std::uint32_t flags)
{
    CElement* target = elements[element];
    const int result = target->SetIndParam(channel, index, value, flags);
    // Code 0 means the write succeeded. After any other code nothing is marked dirty, and the
    // caller gets that code back.
    if (result == 0)
        target->SetIndParamDirty(channel, index, flags);
    return result;
}

std::uint8_t ModulePairProcCommon(CElement** elements, ElementParams* params,
                                  std::uint32_t pairElement, std::uint32_t flags)
{
    // The partner differs in the lowest bit only: a write on channel 4 goes on to 5, and one on 5
    // goes on to 4.
    const std::uint32_t channel = *params->channel;
    if (IsPairOn(elements, pairElement, channel)) {
        // A partner the element does not have fails out of range inside SetRelatedParam; the
        // requested write goes on regardless.
        elements[0]->SetRelatedParam(*params->element, PartnerChannel(channel), *params->index,
                                     *params->value, flags);
    }
    return 1;
}
