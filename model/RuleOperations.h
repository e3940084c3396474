#pragma once

#include "model/ElementParams.h"

#include <cstdint>

class CElement;

// Operations shared by the linked-parameter rules. Every rule receives the console memory's
// element array, indexed by global element number; element 0 is the entry point for what acts on
// the whole model (recall state, shared switches, SetRelatedParam, pair callbacks).

// The five pair elements: parameter 0 on a channel is that channel's pair switch.
enum PairElement : std::uint32_t
{
    kPairElementInput = 23,  // kInputPair
    kPairElementBus = 38,    // kBusPair
    kPairElementAUX = 51,    // kAUXPair
    kPairElementMatrix = 64, // kMatrixPair
    kPairElementStereo = 74, // kStereoPair
};

// Channels pair as even/odd neighbours.
inline std::uint32_t PartnerChannel(std::uint32_t channel)
{
    return channel ^ 1u;
}
inline std::uint32_t FirstChannelOfPair(std::uint32_t channel)
{
    return channel & ~1u;
}

// Recalled data already holds the linked values, so most rules skip their follow-up writes while
// a recall runs.
bool IsRecalling(CElement** elements);
bool IsSceneRecalling(CElement** elements);

// Whether the pair switch of the pair element is on for channel.
bool IsPairOn(CElement** elements, std::uint32_t pairElement, std::uint32_t channel);

// Fader solo release is in force: raising a soloed fader releases its solo. kSetupSolo's
// kSoloFaderRelease is 1 and its kSoloStatus is 0.
bool mem_FaderSoloReleaseEnable(CElement** elements);

// A related write that must itself run the target's rule (releasing a solo, removing a
// group-master assignment): the target's full SetIndParam, then on success its dirty marking
// with the same kinds. Answers the code of the write.
int SetIndParamFromGroupProc(CElement** elements, std::uint32_t element, std::uint32_t channel,
                             std::uint32_t index, std::int32_t value, std::uint32_t flags);

// The pair copy of a rule: while the pair switch of the written channel is on, the same element,
// index and value go to the partner channel (without the partner's rule). Always accepts.
std::uint8_t ModulePairProcCommon(CElement** elements, ElementParams* params,
                                  std::uint32_t pairElement, std::uint32_t flags);
