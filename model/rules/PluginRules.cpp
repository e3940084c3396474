/*
 * Decides what may be written to the plug-in card element, changing the requested value in place
 * where a limit applies. The target depends on the card in the slot of the same channel, the knob
 * data on the bank in force. A bank change adjusts the stored knob data through related writes,
 * while a knob change adjusts only the incoming value.
 */
#include "model/rules/PluginRules.h"

#include "ElementNumbers.h"
#include "model/CElement.h"

#include <algorithm>

namespace {

constexpr std::uint8_t kAccept = 1;
constexpr std::uint8_t kRefuse = 0;

// kPlugin
constexpr std::uint32_t kPluginTarget = 3;
constexpr std::uint32_t kPluginBank = 4;
constexpr std::uint32_t kPluginKnobData1 = 5;
constexpr std::uint32_t kKnobsPerBank = 4; // kPluginKnobData1 to kPluginKnobData4

// kSetupPluginUDFKnob, one channel per knob
constexpr std::uint32_t kPluginKnobMin = 16;
constexpr std::uint32_t kPluginKnobMax = 17;

constexpr std::uint32_t kSlotCardID = 0; // kBackupDIOSlot
constexpr std::int32_t kCardWithFixedTarget = 9;

struct KnobLimits
{
    std::int32_t lo;
    std::int32_t hi;
};

// The limits of a knob, or none when the knob setup does not describe that knob (on this
// console it describes none): its defaults would clamp every value to 0.
bool LimitsOfKnob(CElement** elements, std::uint32_t knob, KnobLimits* limits)
{
    const CElement* setup = elements[kSetupPluginUDFKnob];
    if (knob >= setup->GetNumChannels())
        return false;
    // Sorting the two gives lo <= hi whichever way round the setup stores them; std::clamp in
    // PluginProc needs that order.
    const std::int32_t a = setup->GetIndParam(knob, kPluginKnobMin);
    const std::int32_t b = setup->GetIndParam(knob, kPluginKnobMax);
    *limits = KnobLimits{std::min(a, b), std::max(a, b)};
    return true;
}

std::uint32_t KnobOfBank(std::int32_t bank, std::uint32_t k)
{
    // Bank 2 with k 1 gives knob 9. Bank -1 with k 0 wraps to 4294967292, which LimitsOfKnob turns
    // down as out of range.
    return static_cast<std::uint32_t>(bank) * kKnobsPerBank + k;
}

void ClampBankKnobs(CElement** elements, std::uint32_t c, std::int32_t bank, std::uint32_t flags)
{
    for (std::uint32_t k = 0; k < kKnobsPerBank; ++k) {
        KnobLimits limits{};
        if (!LimitsOfKnob(elements, KnobOfBank(bank, k), &limits))
            continue;
        const std::int32_t data = elements[kPlugin]->GetIndParam(c, kPluginKnobData1 + k);
        if (data < limits.lo)
            elements[0]->SetRelatedParam(kPlugin, c, kPluginKnobData1 + k, limits.lo, flags);
        else if (data > limits.hi)
            elements[0]->SetRelatedParam(kPlugin, c, kPluginKnobData1 + k, limits.hi, flags);
    }
}

} // namespace

std::uint8_t PluginProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::uint32_t c = *params->channel;
    const std::uint32_t i = *params->index;
    if (i == kPluginTarget) {
        if (elements[kBackupDIOSlot]->GetIndParam(c, kSlotCardID) == kCardWithFixedTarget) {
            *params->value = 1;
            return kAccept;
        }
        // Target 1 belongs to card 9 alone: there every request becomes 1, elsewhere a request for
        // 1 is refused.
        return *params->value == 1 ? kRefuse : kAccept;
    }
    if (i == kPluginBank) {
        // The limits follow the requested bank, not the stored one, so the knob data is fitted to
        // the bank being switched to.
        ClampBankKnobs(elements, c, *params->value, flags);
        return kAccept;
    }
    if (i >= kPluginKnobData1 && i < kPluginKnobData1 + kKnobsPerBank) {
        const std::int32_t bank = elements[kPlugin]->GetIndParam(c, kPluginBank);
        KnobLimits limits{};
        if (LimitsOfKnob(elements, KnobOfBank(bank, i - kPluginKnobData1), &limits))
            *params->value = std::clamp(*params->value, limits.lo, limits.hi);
    }
    return kAccept;
}
