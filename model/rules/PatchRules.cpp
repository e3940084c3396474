/*
 * Checks the port numbers written to the input, cascade, direct-out and output patches and settles
 * collisions between patches that want the same port. DataLimitProc comes first and changes
 * nothing, so an invalid value is refused before another patch is touched. After that, either the
 * write is refused because the port is taken, or the earlier holder is set to no port and the
 * write goes through. The written value itself is not stored here, so Read still gives the old
 * one.
 */
#include "model/rules/PatchRules.h"

#include "ElementNumbers.h"
#include "model/CElement.h"
#include "model/MemUtilities.h"
#include "model/RuleOperations.h"
#include "model/rules/RuleAccess.h"

#include <algorithm>
#include <iterator>

using RuleAccess::Read;
using RuleAccess::Write;

namespace {

constexpr std::uint8_t kAccept = 1;
constexpr std::uint8_t kRefuse = 0;
// No refusal table contains 0, so clearing a patch passes them.
constexpr std::int32_t kNoPort = 0;

// kInputRouting's kRoutingDirect; preference 20 of kSetupPreference, automatic direct routing.
constexpr std::uint32_t kRoutingDirect = 2;
constexpr std::uint32_t kAutoDirectRouting = 20;
// The number of kEffectInput's inputs per unit, kEffectIn1 to kEffectIn8.
constexpr std::uint32_t kEffectInputsPerUnit = 8;
// kSlotOutput's outputs per slot, kSlotOut1 to kSlotOut16.
constexpr std::uint32_t kSlotOutputsPerSlot = 16;

struct ValueRange
{
    std::int32_t first;
    std::int32_t last;
};

// Both ends of a range belong to it, and a value beyond the last range is not refused: for
// kInputRefused 148 is refused and 149 is not.
template <std::size_t N>
bool inAny(const ValueRange (&ranges)[N], std::int32_t value)
{
    return std::any_of(std::begin(ranges), std::end(ranges), [value](const ValueRange& range) {
        return value >= range.first && value <= range.last;
    });
}

bool inRange(std::int32_t value, std::int32_t first, std::int32_t last)
{
    return value >= first && value <= last;
}

// Port values each patch cannot take.
constexpr ValueRange kInputRefused[] = {{17, 24},   {49, 56},   {73, 120},
                                        {123, 128}, {131, 136}, {141, 148}};
constexpr ValueRange kEffectInRefused[] = {{9, 12}, {45, 108}, {125, 136}};
constexpr ValueRange kOutputRefused[] = {{17, 28}, {63, 126}, {143, 154}, {157, 166}};
constexpr ValueRange kDirectOutRefused[] = {{25, 32}, {49, 96}, {101, 104}, {107, 110}};
// Its direct-out sources start at 159 instead of 167, so the last refused range ends at 158 where
// kOutputRefused runs on to 166.
constexpr ValueRange kD2TrOutRefused[] = {{17, 28}, {63, 126}, {143, 154}, {157, 158}};
constexpr ValueRange kCascadeRefused[] = {{17, 20}, {45, 52}};

// Output patch values that take a channel's direct out as source.
constexpr std::int32_t kDirectOutSourceFirst = 167;
constexpr std::int32_t kDirectOutSourceLast = 186;
constexpr std::int32_t kD2TrDirectOutSourceFirst = 159;
constexpr std::int32_t kD2TrDirectOutSourceLast = 178;

// The patches a cascade port can collide with, each over its channels.
struct PatchChannels
{
    std::uint32_t element;
    std::uint32_t channels;
};
constexpr PatchChannels kCascadeInputs[] = {
    {kBusCascadeInput, 8}, {kAUXCascadeInput, 8}, {kStereoCascadeInput, 2}, {kSoloCascadeInput, 2}};
constexpr PatchChannels kChannelSources[] = {{kChannelInput, 40},
                                             {kChannelInsertInput, 32},
                                             {kBusInsertInput, 8},
                                             {kAUXInsertInput, 8},
                                             {kStereoInsertInput, 2}};
constexpr PatchChannels kDirectOuts = {kDirectOut, 32};

// A range longer than the element's channels stops at its last channel.
std::uint32_t channelsOf(CElement** elements, const PatchChannels& patch)
{
    // Without this limit a table entry longer than the element would make the loops read past its
    // channels.
    return std::min(patch.channels, elements[patch.element]->GetNumChannels());
}

// The same port numbered in the cascade-input list and in the channel-input list; kNoPort where
// the other list has no such port.
std::int32_t channelPortOfCascade(std::int32_t cascade)
{
    // This mapping and cascadePortOfChannel are inverses and must change together. Cascade port 21
    // is channel port 25 and 53 is 149; the gaps 17 to 20 and 45 to 52 are the values
    // kCascadeRefused turns down.
    if (inRange(cascade, 1, 16))
        return cascade;
    if (inRange(cascade, 21, 44))
        return cascade + 4;
    if (inRange(cascade, 53, 54))
        return cascade + 96;
    return kNoPort;
}

std::int32_t cascadePortOfChannel(std::int32_t port)
{
    if (inRange(port, 1, 16))
        return port;
    if (inRange(port, 25, 48))
        return port - 4;
    if (inRange(port, 149, 150))
        return port - 96;
    return kNoPort;
}

bool isInputPatch(std::uint32_t element)
{
    return element == kChannelInput || element == kChannelInsertInput ||
           element == kBusInsertInput || element == kAUXInsertInput ||
           element == kStereoInsertInput;
}

bool isCascadeInput(std::uint32_t element)
{
    // Relies on the four cascade inputs having consecutive element numbers, with the bus input
    // first and the solo input last.
    return element >= kBusCascadeInput && element <= kSoloCascadeInput;
}

bool valueAllowed(std::uint32_t element, std::uint32_t channel, std::uint32_t index,
                  std::int32_t value)
{
    // Only index 0 of these patches holds a port; other indexes fall through to the switch, whose
    // default accepts them.
    if (isInputPatch(element) && index == 0)
        return !inAny(kInputRefused, value);
    if (isCascadeInput(element) && index == 0)
        return !inAny(kCascadeRefused, value);
    switch (element) {
    case kEffectInput:
        if (index >= kEffectInputsPerUnit)
            return true;
        // The validity check counts inputs across all units, so input 3 of unit 2 is number 19. It
        // runs only for values the table lets through.
        return !inAny(kEffectInRefused, value) &&
               mem_FxInPatchValidity(std::int32_t(channel * kEffectInputsPerUnit + index), value) !=
                   0;
    case kSlotOutput:
        return index >= kSlotOutputsPerSlot || !inAny(kOutputRefused, value);
    case kOmniOutput:
        return index != 0 || !inAny(kOutputRefused, value);
    case kDirectOut:
        return index != 0 || !inAny(kDirectOutRefused, value);
    case kDigital2trOut:
        return index != 0 || !inAny(kD2TrOutRefused, value);
    default:
        return true;
    }
}

bool cascadeHolds(CElement** elements, std::int32_t port)
{
    for (const PatchChannels& cascade : kCascadeInputs)
        for (std::uint32_t c = 0; c < channelsOf(elements, cascade); ++c)
            if (Read(elements, cascade.element, c, 0) == port)
                return true;
    return false;
}

// Takes the port from the first other cascade input that holds it; false when none does.
bool takeFromOtherCascade(CElement** elements, std::uint32_t element, std::uint32_t channel,
                          std::int32_t port, std::uint32_t flags)
{
    for (const PatchChannels& cascade : kCascadeInputs) {
        for (std::uint32_t c = 0; c < channelsOf(elements, cascade); ++c) {
            // The entry being written is left out, or writing a port to the input that already
            // holds it would clear that input. Stopping at the first match is enough as long as
            // each port has at most one cascade holder, which this function maintains.
            if ((cascade.element != element || c != channel) &&
                Read(elements, cascade.element, c, 0) == port) {
                Write(elements, cascade.element, c, 0, kNoPort, flags);
                return true;
            }
        }
    }
    return false;
}

void unpatchChannelSources(CElement** elements, std::int32_t port, std::uint32_t flags)
{
    // There is no early exit, unlike in the cascade search: one port can feed several channel and
    // insert inputs, and each of them has to let go.
    for (const PatchChannels& source : kChannelSources)
        for (std::uint32_t c = 0; c < channelsOf(elements, source); ++c)
            if (Read(elements, source.element, c, 0) == port)
                Write(elements, source.element, c, 0, kNoPort, flags);
}

bool autoDirectRoutingOn(CElement** elements)
{
    // The preference number takes the place of the channel here, and the index is 0.
    return Read(elements, kSetupPreference, kAutoDirectRouting, 0) != 0;
}

void setDirectRouting(CElement** elements, std::uint32_t channel, std::int32_t on,
                      std::uint32_t flags)
{
    Write(elements, kInputRouting, channel, kRoutingDirect, on, flags);
}

// The first channel other than skip whose direct out is port loses it, and with automatic
// routing its direct routing too.
void releaseDirectOut(CElement** elements, std::int32_t port, std::uint32_t skip, bool autoRouting,
                      std::uint32_t flags)
{
    for (std::uint32_t c = 0; c < channelsOf(elements, kDirectOuts); ++c) {
        if (c != skip && Read(elements, kDirectOut, c, 0) == port) {
            Write(elements, kDirectOut, c, 0, kNoPort, flags);
            if (autoRouting)
                setDirectRouting(elements, c, 0, flags);
            // One release is enough while a port belongs to a single channel, which DirectOutProc
            // maintains by calling this for each new port.
            return;
        }
    }
}

bool heldAsDirectOutSource(CElement** elements, std::uint32_t element, std::uint32_t channel,
                           std::uint32_t index)
{
    const std::int32_t value = Read(elements, element, channel, index);
    // The digital 2-track output numbers the direct-out sources 8 lower than the other outputs, so
    // it needs its own range.
    if (element == kDigital2trOut)
        return inRange(value, kD2TrDirectOutSourceFirst, kD2TrDirectOutSourceLast);
    return inRange(value, kDirectOutSourceFirst, kDirectOutSourceLast);
}

// Whether an output patch takes the channel's direct out as the source of the output that the
// direct-out port names.
bool claimedByOutputPatch(CElement** elements, std::int32_t port)
{
    // Ports 1 to 24 count through slot 0 and into slot 1: port 20 is output 19, which is slot 1,
    // index 3. Port 0 matches none of the ranges, so clearing a direct out is never refused here.
    if (inRange(port, 1, 24)) {
        const std::uint32_t output = std::uint32_t(port - 1);
        return heldAsDirectOutSource(elements, kSlotOutput, output / kSlotOutputsPerSlot,
                                     output % kSlotOutputsPerSlot);
    }
    if (inRange(port, 97, 100))
        return heldAsDirectOutSource(elements, kOmniOutput, std::uint32_t(port - 97), 0);
    if (inRange(port, 105, 106))
        return heldAsDirectOutSource(elements, kDigital2trOut, std::uint32_t(port - 105), 0);
    return false;
}

// An output patched to a direct-out source frees the direct-out port of that output.
std::uint8_t outputPatch(CElement** elements, ElementParams* params, std::int32_t port,
                         std::int32_t sourceFirst, std::int32_t sourceLast, std::uint32_t flags)
{
    if (!DataLimitProc(elements, params, flags))
        return kRefuse;
    // Only a direct-out source needs the port freed; with any other source the direct outs stay as
    // they are.
    if (!inRange(*params->value, sourceFirst, sourceLast))
        return kAccept;
    // No channel number reaches this value, so the release skips nobody.
    constexpr std::uint32_t kNoChannel = ~0u;
    releaseDirectOut(elements, port, kNoChannel, autoDirectRoutingOn(elements), flags);
    return kAccept;
}

} // namespace

std::uint8_t DataLimitProc(CElement**, ElementParams* params, std::uint32_t)
{
    return valueAllowed(*params->element, *params->channel, *params->index, *params->value)
               ? kAccept
               : kRefuse;
}

std::uint8_t InputPatchProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    if (!DataLimitProc(elements, params, flags))
        return kRefuse;
    // Channel port 25 is refused while a cascade input holds port 21. A port with no cascade
    // counterpart cannot collide, and neither can 0. Here the write gives way, whereas a cascade
    // input takes the port from the channels.
    const std::int32_t cascadePort = cascadePortOfChannel(*params->value);
    if (cascadePort != kNoPort && cascadeHolds(elements, cascadePort))
        return kRefuse;
    return kAccept;
}

std::uint8_t CascadeInProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    if (!DataLimitProc(elements, params, flags))
        return kRefuse;
    const std::int32_t port = *params->value;
    if (port == kNoPort)
        return kAccept;
    // A port that another cascade input held feeds no channel already.
    if (takeFromOtherCascade(elements, *params->element, *params->channel, port, flags))
        return kAccept;
    // Cascade port 53 clears each source patched to channel port 149.
    const std::int32_t channelPort = channelPortOfCascade(port);
    if (channelPort != kNoPort)
        unpatchChannelSources(elements, channelPort, flags);
    return kAccept;
}

std::uint8_t DirectOutProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    if (*params->index != 0)
        return kAccept;
    if (!DataLimitProc(elements, params, flags))
        return kRefuse;
    const std::int32_t port = *params->value;
    // Comes before the release below, so a refused direct out takes no port from another channel.
    if (claimedByOutputPatch(elements, port))
        return kRefuse;
    const std::uint32_t channel = *params->channel;
    // In a recall the port still moves between channels, but the direct routing is not touched.
    const bool autoRouting = !IsRecalling(elements) && autoDirectRoutingOn(elements);
    if (port != kNoPort) {
        releaseDirectOut(elements, port, channel, autoRouting, flags);
        // The old value is read here, so routing is switched on only when the channel goes from no
        // port to one. A move from one port to another leaves the routing as it was.
        if (Read(elements, kDirectOut, channel, 0) == kNoPort && autoRouting)
            setDirectRouting(elements, channel, 1, flags);
    } else if (autoRouting) {
        setDirectRouting(elements, channel, 0, flags);
    }
    return kAccept;
}

std::uint8_t SlotOutProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    // Slots have 16 outputs and ports start at 1, so slot 1, index 7 is port 24, the last one that
    // can free a direct out.
    const std::int32_t port =
        std::int32_t(kSlotOutputsPerSlot * *params->channel + *params->index + 1);
    // Only slot 0 and the first eight outputs of slot 1 are direct-out ports (1 to 24), the
    // ones a direct out refuses while a slot output claims them; the count runs on into the
    // USB ports, which no slot output claims.
    constexpr std::int32_t kLastSlotDirectOutPort = 24;
    if (port > kLastSlotDirectOutPort)
        return DataLimitProc(elements, params, flags);
    return outputPatch(elements, params, port, kDirectOutSourceFirst, kDirectOutSourceLast, flags);
}

std::uint8_t OmniOutProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::uint32_t output = *params->channel;
    // The first eight outputs are ports 97 to 104. Output 8 continues at 111, past the numbers 105
    // to 110, of which D2TrOutProc uses 105 and up.
    const std::int32_t port = std::int32_t(output < 8 ? 97 + output : output + 103);
    return outputPatch(elements, params, port, kDirectOutSourceFirst, kDirectOutSourceLast, flags);
}

std::uint8_t D2TrOutProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::int32_t port = std::int32_t(105 + *params->channel);
    return outputPatch(elements, params, port, kD2TrDirectOutSourceFirst, kD2TrDirectOutSourceLast,
                       flags);
}
