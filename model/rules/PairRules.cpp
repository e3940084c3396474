/*
 * Applies the side effects of a write on an input, bus, AUX, matrix or stereo channel that may
 * belong to a pair. Each procedure receives the pending write in params, sends the related changes
 * to the partner or to dependent elements through Write, and returns accept or refuse. Where a
 * function here refuses by its own test, it does so before its first Write, so a refused switch
 * leaves nothing half changed. Plain copies go through ModulePairProcCommon, while the pair, link
 * and type switches have helpers of their own because they also reset or align other parameters.
 * Several helpers read current values from the elements, so the order of reads and writes matters.
 */
#include "model/rules/PairRules.h"

#include "ElementNumbers.h"
#include "model/CElement.h"
#include "model/RuleOperations.h"
#include "model/rules/RuleAccess.h"

#include <initializer_list>

using RuleAccess::Read;
using RuleAccess::Write;

namespace {

constexpr std::uint8_t kAccept = 1;
constexpr std::uint8_t kRefuse = 0;

constexpr std::uint32_t kNumInputChannels = 40;
// Channels count from 0, so the inputs numbered 1 to 32 are channels 0 to 31.
constexpr std::uint32_t kFirstStereoInput = 32; // 32 to 39 are always pairs

// kInputPair, kBusPair, kAUXPair, kMatrixPair, kStereoPair
constexpr std::uint32_t kPair = 0;
// The same index as kPairFS but in another element: 1 means M/S in kInputPair and front/surround
// in kAUXPair.
constexpr std::uint32_t kPairMS = 1; // kInputPair
constexpr std::uint32_t kPairFS = 1; // kAUXPair

// kInputGate
constexpr std::uint32_t kGateOn = 0;
constexpr std::uint32_t kGateLink = 1;
constexpr std::uint32_t kGateKeyCh = 4;
constexpr std::uint32_t kNumGateParams = 11; // kGateOn .. kGateThreshold
// Used by KeyChannelExists to work out how many key channels the last block offers.
constexpr std::uint32_t kKeyChannelsPerBlock = 12;

constexpr std::uint32_t kCompLink = 2;       // kInputComp, kBusComp, kAUXComp
constexpr std::uint32_t kChannelPan = 0;     // kInputChannelPan
constexpr std::uint32_t kFader = 0;          // kInputFader
constexpr std::uint32_t kInGroupLevel = 24;  // kInputGroup
constexpr std::uint32_t kAUXTypeIndex = 0;   // kAUXType
constexpr std::uint32_t kSurroundMode = 0;   // kSceneSurroundMode
constexpr std::uint32_t kNumAUXPanPairs = 6; // kScenePanLink, kInputAUXPan

// kInputRouting
constexpr std::uint32_t kRoutingStereo = 0;
constexpr std::uint32_t kRoutingDirect = 2;
constexpr std::uint32_t kRoutingBus8 = 10;

// kInputAUX: send a is On at 3a, Pre at 3a+1, Level at 3a+2.
constexpr std::uint32_t kSendParams = 3;
constexpr std::uint32_t kSendOn = 0;
constexpr std::uint32_t kSendPre = 1;
constexpr std::uint32_t kSendLevel = 2;
constexpr std::int32_t kSendLevelUnityPosition = 823; // 0 dB of the +10 dB fader law

// The stereo-routing link of inputs 1 to 32 is a preference (channel = preference number).
constexpr std::uint32_t kStereoLinkPreference = 46;

bool IsStereoInput(std::uint32_t channel)
{
    return channel >= kFirstStereoInput;
}

// Brings the gate of channel to in line with that of from. The gate link is left out because
// GateLinkSwitch writes it itself; skip names one more index to leave alone, and a caller with
// nothing more to spare passes kGateLink again.
void CopyGateParams(CElement** elements, std::uint32_t from, std::uint32_t to, std::uint32_t skip,
                    std::uint32_t flags)
{
    for (std::uint32_t i = 0; i < kNumGateParams; ++i) {
        if (i == kGateLink || i == skip)
            continue;
        Write(elements, kInputGate, to, i, Read(elements, kInputGate, from, i), flags);
    }
}

// Puts the send of every input to one AUX bus back to its starting state, which depends on the
// type. AUX 5 has base 15, so On, Pre and Level are at 15, 16 and 17. Type 1 starts with the send
// off and its level at 823, other types with the send on and its level at 0.
void ResetSendsToAUX(CElement** elements, std::uint32_t aux, std::int32_t type, std::uint32_t flags)
{
    const std::uint32_t base = kSendParams * aux;
    for (std::uint32_t k = 0; k < kNumInputChannels; ++k) {
        Write(elements, kInputAUX, k, base + kSendPre, 0, flags);
        if (type != 1) {
            // The level goes to 0 before the send is switched on, so the send does not open at its
            // old level.
            Write(elements, kInputAUX, k, base + kSendLevel, 0, flags);
            Write(elements, kInputAUX, k, base + kSendOn, 1, flags);
        } else {
            // Here the order is the reverse: the send goes off first, so it is not on while the
            // level rises to 823.
            Write(elements, kInputAUX, k, base + kSendOn, 0, flags);
            Write(elements, kInputAUX, k, base + kSendLevel, kSendLevelUnityPosition, flags);
        }
    }
}

std::uint8_t InputPairSwitch(CElement** elements, std::uint32_t c, std::int32_t v,
                             std::uint32_t flags)
{
    // The pair of a stereo input is fixed, so a write in either direction is refused, even one
    // that would set the switch to the value it has.
    if (IsStereoInput(c))
        return kRefuse;
    const std::uint32_t p = PartnerChannel(c);
    if (v != 0) {
        // Given the first channel of the pair, so the call is the same whichever of the two
        // channels was written.
        elements[0]->ChPairCallback(static_cast<unsigned short>(FirstChannelOfPair(c)));
    } else {
        // M/S and the gate and compressor links must not outlive the pair. They are cleared on
        // both channels, since the write that broke the pair may have come from either one.
        for (const std::uint32_t ch : {c, p}) {
            Write(elements, kInputPair, ch, kPairMS, 0, flags);
            Write(elements, kInputGate, ch, kGateLink, 0, flags);
            Write(elements, kInputComp, ch, kCompLink, 0, flags);
        }
    }
    // Only the partner is written; the switch of channel c is the pending write itself.
    Write(elements, kInputPair, p, kPair, v, flags);
    return kAccept;
}

std::uint8_t InputPairMSSwitch(CElement** elements, std::uint32_t c, std::int32_t v,
                               std::uint32_t flags)
{
    if (IsStereoInput(c))
        return kRefuse;
    const std::uint32_t p = PartnerChannel(c);
    if (v != 0) {
        // Turning M/S on sets the pan of both channels to 0. The AUX pans go to 0 as well, but
        // only for those of the six AUX pairs whose pan link is on; the others keep their own
        // value.
        for (const std::uint32_t ch : {c, p}) {
            Write(elements, kInputChannelPan, ch, kChannelPan, 0, flags);
            for (std::uint32_t k = 0; k < kNumAUXPanPairs; ++k) {
                if (Read(elements, kScenePanLink, 0, k) != 0)
                    Write(elements, kInputAUXPan, ch, k, 0, flags);
            }
        }
    } else if (IsPairOn(elements, kPairElementInput, c)) {
        // On leaving M/S, the second channel takes the fader and group level of the first. The
        // first is the source even when the switch was written on the second, so the result does
        // not depend on which channel was used.
        const std::uint32_t f = FirstChannelOfPair(c);
        Write(elements, kInputFader, f + 1, kFader, Read(elements, kInputFader, f, kFader), flags);
        Write(elements, kInputGroup, f + 1, kInGroupLevel,
              Read(elements, kInputGroup, f, kInGroupLevel), flags);
    }
    Write(elements, kInputPair, p, kPairMS, v, flags);
    return kAccept;
}

std::uint8_t GateLinkSwitch(CElement** elements, std::uint32_t c, std::int32_t v,
                            std::uint32_t flags)
{
    const std::uint32_t p = PartnerChannel(c);
    const bool paired = IsPairOn(elements, kPairElementInput, c);
    // Linking two unpaired gates makes the partner take the settings of channel c, the one on
    // which the link was set. For channels already paired the copy is left out, as ChGateProc
    // carries gate writes across while the pair is on.
    if (v == 1 && !paired)
        CopyGateParams(elements, c, p, kGateLink, flags);
    if (v == 0 && paired)
        return kRefuse; // a paired channel keeps its gate link
    // Switching the link off on an unpaired channel changes nothing but the link: both gates keep
    // the settings they had.
    Write(elements, kInputGate, p, kGateLink, v, flags);
    return kAccept;
}

// The last block of channels has only as many key channels as there are channels left in it.
bool KeyChannelExists(CElement** elements, std::uint32_t c, std::int32_t v)
{
    // With 40 channels the last block starts at 36 and holds 4, so channels 36 to 39 can take key
    // channels 0 to 3 and a value of 4 is refused. If the count divides by 12, as 48 does,
    // lastBlock equals the count and no channel is limited.
    const std::uint32_t n = elements[kInputGate]->GetNumChannels();
    const std::uint32_t lastBlock = (n / kKeyChannelsPerBlock) * kKeyChannelsPerBlock;
    return !(c >= lastBlock && v >= static_cast<std::int32_t>(n % kKeyChannelsPerBlock));
}

std::uint8_t AUXPairSwitch(CElement** elements, std::uint32_t c, std::int32_t v,
                           std::uint32_t flags)
{
    // A front/surround pair blocks the ordinary pair switch in both directions. During a recall
    // the test is skipped, so the pair switch is not refused because of the front/surround state
    // found at that moment.
    if (!IsRecalling(elements) && Read(elements, kAUXPair, c, kPairFS) == 1)
        return kRefuse;
    const std::uint32_t p = PartnerChannel(c);
    // As with the inputs, the compressor link ends with the pair, on both buses.
    if (v == 0) {
        Write(elements, kAUXComp, c, kCompLink, 0, flags);
        Write(elements, kAUXComp, p, kCompLink, 0, flags);
    }
    // Both buses of a pair give the same number: 4 and 5 both give 2.
    const std::uint32_t panPair = c / 2;
    // With the pan link on, the AUX pan of each input is set again from its channel pan. This
    // happens whether the pair is being switched on or off.
    if (Read(elements, kScenePanLink, 0, panPair) != 0) {
        for (std::uint32_t k = 0; k < kNumInputChannels; ++k)
            Write(elements, kInputAUXPan, k, panPair,
                  Read(elements, kInputChannelPan, k, kChannelPan), flags);
    }
    Write(elements, kAUXPair, p, kPair, v, flags);
    // The callback comes after the partner's switch has been written, whereas InputPairSwitch and
    // PairProc make theirs before it.
    if (v == 1)
        elements[0]->AUXPairCallback(static_cast<unsigned short>(FirstChannelOfPair(c)));
    return kAccept;
}

} // namespace

// The result is a count, to be compared with a channel from 0: mode 1 gives 4 and so admits
// channels 0 to 3. A mode other than 1 to 3 gives 0, which admits none.
std::uint32_t FrontSurroundPairLimit(std::int32_t mode)
{
    switch (mode) {
    case 1:
        return 4;
    case 2:
        return 6;
    case 3:
        return 8;
    default:
        return 0;
    }
}

// Has no index filter, so any parameter routed here is treated as one the pair shares. The same
// holds for the next four procedures.
std::uint8_t ChPairProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return ModulePairProcCommon(elements, params, kPairElementInput, flags);
}

std::uint8_t BusPairProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return ModulePairProcCommon(elements, params, kPairElementBus, flags);
}

std::uint8_t AUXModulePairProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return ModulePairProcCommon(elements, params, kPairElementAUX, flags);
}

std::uint8_t StereoPairProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return ModulePairProcCommon(elements, params, kPairElementStereo, flags);
}

std::uint8_t BusInsertProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return ModulePairProcCommon(elements, params, kPairElementBus, flags);
}

std::uint8_t BusToStereoProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    constexpr std::uint32_t kToStereoPan = 2;
    // Accepting the pan without a copy lets the two buses of a pair keep different pan positions.
    if (*params->index == kToStereoPan)
        return kAccept;
    return ModulePairProcCommon(elements, params, kPairElementBus, flags);
}

// Splits the index into send and parameter: index 16 is send 5, parameter 1 (Pre). The type of the
// AUX bus is looked at first, because a type 1 bus follows neither pair except on the stereo
// inputs.
std::uint8_t ChPairAUXProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::uint32_t c = *params->channel;
    const std::uint32_t i = *params->index;
    const std::int32_t v = *params->value;
    const std::uint32_t send = i / kSendParams;
    if (Read(elements, kAUXType, send, kAUXTypeIndex) == 1) {
        // On a type 1 bus only the On switch can be written; Pre and Level stay where
        // ResetSendsToAUX put them.
        if (i % kSendParams != kSendOn)
            return kRefuse;
        // The result of the copy is dropped, so the write is accepted whatever the copy returns.
        // Inputs below channel 32 switch their send alone here, even when paired.
        if (IsStereoInput(c))
            ModulePairProcCommon(elements, params, kPairElementInput, flags);
        return kAccept;
    }
    const bool channelPaired = IsPairOn(elements, kPairElementInput, c);
    if (channelPaired)
        Write(elements, kInputAUX, PartnerChannel(c), i, v, flags);
    if (IsPairOn(elements, kPairElementAUX, send)) {
        // The same parameter of the neighbouring send, three indices away. Index 17 (send 5,
        // Level) gives 14 (send 4, Level), and 14 gives 17.
        const std::uint32_t other = (send % 2 != 0) ? i - kSendParams : i + kSendParams;
        Write(elements, kInputAUX, c, other, v, flags);
        // With both pairs on, four values must agree: two inputs times two sends. This writes the
        // diagonal one, which neither of the two earlier writes reaches.
        if (channelPaired)
            Write(elements, kInputAUX, PartnerChannel(c), other, v, flags);
    }
    return kAccept;
}

std::uint8_t PairProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::uint32_t e = *params->element;
    const std::uint32_t c = *params->channel;
    const std::uint32_t i = *params->index;
    const std::int32_t v = *params->value;
    constexpr std::uint32_t kLastInsertParam = 2;
    // Input and AUX pair switches are not handled here; they have their own rules in InputPairProc
    // and AUXPairProc.
    const bool pairSwitch = (e == kBusPair || e == kMatrixPair || e == kStereoPair) && i == kPair;
    const bool insertSwitch = (e == kMatrixInsert || e == kStereoInsert) && i <= kLastInsertParam;
    if (!pairSwitch && !insertSwitch)
        return kAccept;
    // The filter above leaves only the pair switch for this element, so v is the new pair state.
    // Switching it off ends the compressor link on both buses.
    if (e == kBusPair) {
        if (v != 0) {
            elements[0]->BusPairCallback(static_cast<unsigned short>(FirstChannelOfPair(c)));
        } else {
            Write(elements, kBusComp, c, kCompLink, 0, flags);
            Write(elements, kBusComp, PartnerChannel(c), kCompLink, 0, flags);
        }
    }
    // The partner is written without asking whether a pair is on: for a pair switch, the write is
    // what changes that state.
    Write(elements, e, PartnerChannel(c), i, v, flags);
    return kAccept;
}

std::uint8_t InputPairProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    switch (*params->index) {
    case kPair:
        return InputPairSwitch(elements, *params->channel, *params->value, flags);
    case kPairMS:
        return InputPairMSSwitch(elements, *params->channel, *params->value, flags);
    default:
        return kAccept;
    }
}

// The order of the tests matters. The link switch has its own rule, and an impossible key channel
// must be refused before anything reaches the partner, whether or not the gates are linked.
std::uint8_t ChGateProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::uint32_t c = *params->channel;
    const std::uint32_t i = *params->index;
    const std::int32_t v = *params->value;
    if (i == kGateLink)
        return GateLinkSwitch(elements, c, v, flags);
    if (i == kGateKeyCh && !KeyChannelExists(elements, c, v))
        return kRefuse;
    if (!IsPairOn(elements, kPairElementInput, c) && Read(elements, kInputGate, c, kGateLink) == 0)
        return kAccept;
    const std::uint32_t p = PartnerChannel(c);
    // Sends v first, then brings the partner's other parameters into line, so a single write also
    // removes older differences. Index i is skipped in that copy because the value read from
    // channel c could still be the old one and would overwrite v. During a recall only the written
    // parameter is passed on.
    Write(elements, kInputGate, p, i, v, flags);
    if (!IsRecalling(elements))
        CopyGateParams(elements, c, p, i, flags);
    return kAccept;
}

std::uint8_t InputRoutingProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::uint32_t c = *params->channel;
    const std::uint32_t i = *params->index;
    if (i > kRoutingBus8)
        return kAccept;
    // Must come before the stereo input branch below, which would otherwise copy a direct-out
    // write to the partner instead of refusing it.
    if (i == kRoutingDirect)
        return IsStereoInput(c) ? kRefuse : kAccept;
    if (IsStereoInput(c))
        return ModulePairProcCommon(elements, params, kPairElementInput, flags);
    // Inputs 1 to 32 route independently, except the stereo switch when the preference links it.
    if (i == kRoutingStereo && !IsSceneRecalling(elements) &&
        Read(elements, kSetupPreference, kStereoLinkPreference, 0) == 1)
        return ModulePairProcCommon(elements, params, kPairElementInput, flags);
    return kAccept;
}

std::uint8_t BusToMatrixProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::uint32_t e = *params->element;
    const std::uint32_t c = *params->channel;
    const std::uint32_t i = *params->index;
    const std::int32_t v = *params->value;
    // The buses have no matrix sends of their own on this console.
    if (e != kAUXToMatrix && e != kStereoToMatrix)
        return kRefuse;
    // Matrix m has On at 2m and Level at 2m+1; matrices pair as m and m XOR 1.
    const std::uint32_t paired = (i & 2u) != 0 ? i - 2 : i + 2;
    Write(elements, e, c, paired, v, flags);
    // A paired AUX bus doubles the copies: both buses then hold v for both matrices. The stereo
    // bus stops after the matrix pair.
    if (e == kAUXToMatrix && IsPairOn(elements, kPairElementAUX, c)) {
        Write(elements, e, PartnerChannel(c), i, v, flags);
        Write(elements, e, PartnerChannel(c), paired, v, flags);
    }
    return kAccept;
}

std::uint8_t AUXPairProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::uint32_t c = *params->channel;
    const std::int32_t v = *params->value;
    switch (*params->index) {
    case kPairFS:
        // The limit follows the current surround mode. In mode 2 channels 0 to 5 pass and channel
        // 6 is refused; in a mode with limit 0 the switch cannot be written on any channel.
        if (c >= FrontSurroundPairLimit(Read(elements, kSceneSurroundMode, 0, kSurroundMode)))
            return kRefuse;
        Write(elements, kAUXPair, PartnerChannel(c), kPairFS, v, flags);
        return kAccept;
    case kPair:
        return AUXPairSwitch(elements, c, v, flags);
    default:
        return kAccept;
    }
}

// The channel here is the AUX bus, not an input. The new type is not compared with the old one, so
// writing the same type again also resets the sends.
std::uint8_t AUXTypeProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::uint32_t a = *params->channel;
    const std::int32_t v = *params->value;
    ResetSendsToAUX(elements, a, v, flags);
    // Paired buses must share a type, since ChPairAUXProc decides by the type of the written send
    // alone and then copies to its neighbour. The partner therefore gets the type and the same
    // reset of its sends.
    if (IsPairOn(elements, kPairElementAUX, a)) {
        Write(elements, kAUXType, PartnerChannel(a), kAUXTypeIndex, v, flags);
        ResetSendsToAUX(elements, PartnerChannel(a), v, flags);
    }
    return kAccept;
}
