/*
 * Judges a write to one parameter and answers 1 to accept it or 0 to refuse it. The new value
 * comes from params, while the values it must agree with are read from the elements; where two
 * parameters have to match, the rule writes the other one with the caller's flags and leaves the
 * new value alone. The recall-safe and paste rules share modeAndSelection, and paste then adds
 * keepPasteRange. Only the port trim reset changes the value in params itself.
 */
#include "model/rules/ValueRules.h"

#include "ElementNumbers.h"
#include "model/CElement.h"
#include "model/FxTypeChecks.h"
#include "model/RuleOperations.h"
#include "model/rules/RuleAccess.h"

#include <algorithm>

using RuleAccess::Read;
using RuleAccess::Write;

namespace {

constexpr std::uint8_t kAccept = 1;
constexpr std::uint8_t kRefuse = 0;

// kSceneRecallSafeEnable / kGlobalRecallSafeEnable.
constexpr std::uint32_t kRecallSafeMode = 1;
constexpr std::uint32_t kRecallSafeIndMode = 2;
// kGlobalPasteEnable.
constexpr std::uint32_t kGlobalPasteMode = 0;
constexpr std::uint32_t kGlobalPasteIndMode = 1;
constexpr std::uint32_t kGlobalPasteDstMin = 2;
constexpr std::uint32_t kGlobalPasteDstMax = 3;
constexpr std::int32_t kMaxPasteSpan = 9; // ten destinations, both ends included
// kEffect.
constexpr std::uint32_t kEffectType = 49;
// kPlugin.
constexpr std::uint32_t kPluginBank = 4;
constexpr std::uint32_t kPluginKnobData1 = 5;
// kSetupPluginUDFKnob: one channel per bank and knob.
constexpr std::uint32_t kPluginKnobMin = 16;
constexpr std::uint32_t kPluginKnobMax = 17;
constexpr std::uint32_t kKnobsPerBank = 4;
// kOutPortTrimParam / kOutPortTrimLevel.
constexpr std::uint32_t kOutPortTrimInit = 1;
constexpr std::uint32_t kOutPortLevel = 0;
constexpr std::uint32_t kNumOutPorts = 34;
// kGEQ.
constexpr std::uint32_t kGEQWritableIndex = 39;

// A mode of all items (nonzero) or of individual items (0) beside the selection of individual
// items: the mode cannot leave "all" while nothing is selected, and choosing "all" clears the
// selection; a new selection leaves "all" unless it is empty.
std::uint8_t modeAndSelection(CElement** elements, ElementParams* params, std::uint32_t mode,
                              std::uint32_t selection, std::uint32_t flags)
{
    const std::uint32_t element = *params->element;
    const std::uint32_t channel = *params->channel;
    const std::int32_t value = *params->value;
    if (*params->index == mode) {
        // Switching to individual items needs a stored selection: with 0 stored the write is
        // refused, with 5 it passes and the selection stays as it is.
        if (value == 0)
            return Read(elements, element, channel, selection) != 0 ? kAccept : kRefuse;
        Write(elements, element, channel, selection, 0, flags);
    } else if (*params->index == selection) {
        // A selection of 5 sets the mode to 0; emptying the selection sets the mode to 1.
        Write(elements, element, channel, mode, value == 0 ? 1 : 0, flags);
    }
    // Indices other than these two pass untouched, which GlobalPasteProc relies on for the two
    // range ends.
    return kAccept;
}

// Moves the end that is not being written, so that the maximum lies between the minimum and the
// minimum + 9. A new minimum of 12 raises a maximum of 5 to 12, lowers one of 30 to 21 and leaves
// one of 15 alone.
void keepPasteRange(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::uint32_t channel = *params->channel;
    const std::int32_t v = *params->value;
    if (*params->index == kGlobalPasteDstMin) {
        const std::int32_t max = Read(elements, kGlobalPasteEnable, channel, kGlobalPasteDstMax);
        if (max < v)
            Write(elements, kGlobalPasteEnable, channel, kGlobalPasteDstMax, v, flags);
        else if (max > v + kMaxPasteSpan)
            Write(elements, kGlobalPasteEnable, channel, kGlobalPasteDstMax, v + kMaxPasteSpan,
                  flags);
    } else if (*params->index == kGlobalPasteDstMax) {
        // The mirror case: a new maximum of 20 pulls a minimum of 25 down to 20 and lifts a
        // minimum of 3 to 11.
        const std::int32_t min = Read(elements, kGlobalPasteEnable, channel, kGlobalPasteDstMin);
        if (min > v)
            Write(elements, kGlobalPasteEnable, channel, kGlobalPasteDstMin, v, flags);
        else if (min < v - kMaxPasteSpan)
            Write(elements, kGlobalPasteEnable, channel, kGlobalPasteDstMin, v - kMaxPasteSpan,
                  flags);
    }
}

} // namespace

std::uint8_t PairModeProc(CElement**, ElementParams* params, std::uint32_t)
{
    return *params->channel == 0 ? kAccept : kRefuse;
}

std::uint8_t SceneRecallSafeEnableProc(CElement** elements, ElementParams* params,
                                       std::uint32_t flags)
{
    // With the coupling active, a recalled mode 0 would be refused while the selection is still 0,
    // and a nonzero mode would clear a selection already recalled.
    if (IsRecalling(elements))
        return kAccept;
    return modeAndSelection(elements, params, kRecallSafeMode, kRecallSafeIndMode, flags);
}

std::uint8_t GlobalPasteProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    // The two helpers act on different indices, so one write sets off at most one of them. Unlike
    // recall safe, this rule keeps its couplings during a recall.
    if (!modeAndSelection(elements, params, kGlobalPasteMode, kGlobalPasteIndMode, flags))
        return kRefuse;
    keepPasteRange(elements, params, flags);
    return kAccept;
}

std::uint8_t EffectProc(CElement** elements, ElementParams* params, std::uint32_t)
{
    if (*params->index != kEffectType || IsRecalling(elements))
        return kAccept;
    // A unit without a DSP at this rate may still be given a type; only types the unit can never
    // take are refused.
    const int validity = mem_FxTypeValidity(*params->channel, *params->value, elements);
    return validity == kFxNotAvailable || validity == kFxAddOnDisabled ? kRefuse : kAccept;
}

std::uint8_t PluginKnobMinMaxProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::uint32_t index = *params->index;
    if (index != kPluginKnobMin && index != kPluginKnobMax)
        return kAccept;
    const std::uint32_t knob = *params->channel;
    // Only knobs of the current bank have their value in kPlugin. Knob 6 belongs to bank 1, so its
    // limits move nothing while bank 0 is current.
    if (std::int64_t(knob / kKnobsPerBank) != Read(elements, kPlugin, 0, kPluginBank))
        return kAccept;
    const std::uint32_t other = index == kPluginKnobMin ? kPluginKnobMax : kPluginKnobMin;
    const std::int32_t written = *params->value;
    const std::int32_t stored = Read(elements, kSetupPluginUDFKnob, knob, other);
    // Sorting the limits keeps the range usable when a new minimum lies above the stored maximum:
    // 80 against 50 gives 50 to 80, and a value of 30 becomes 50.
    const std::int32_t lo = std::min(written, stored);
    const std::int32_t hi = std::max(written, stored);
    // For knob 6 this is 5 + 6 % 4 = 7.
    const std::uint32_t data = kPluginKnobData1 + knob % kKnobsPerBank;
    const std::int32_t x = Read(elements, kPlugin, 0, data);
    if (x < lo)
        Write(elements, kPlugin, 0, data, lo, flags);
    else if (x > hi)
        Write(elements, kPlugin, 0, data, hi, flags);
    return kAccept;
}

std::uint8_t OutPortTrimInitProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    if (*params->index != kOutPortTrimInit || *params->value != 1)
        return kAccept;
    // The smaller count bounds the loop, so with 16 channels only ports 0 to 15 are written.
    const std::uint32_t ports =
        std::min(kNumOutPorts, elements[kOutPortTrimLevel]->GetNumChannels());
    for (std::uint32_t port = 0; port < ports; ++port)
        Write(elements, kOutPortTrimLevel, port, kOutPortLevel, 0, flags);
    *params->value = 0;
    return kAccept;
}

std::uint8_t GEQProc(CElement**, ElementParams* params, std::uint32_t)
{
    // The index alone decides; value, channel and a running recall make no difference.
    return *params->index == kGEQWritableIndex ? kAccept : kRefuse;
}
