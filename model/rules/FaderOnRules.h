#pragma once

#include "model/ElementParams.h"
#include "model/rules/GroupMasters.h"

#include <cstdint>

class CElement;

// Faders and channel-on switches. A fader of a fader-group member moves every other member by the
// same number of decibels; an on switch inside a mute group toggles every other member; outside
// groups the pair partner follows. A channel-on write also drives the channel's DSP-on switch
// unless the channel's mute master holds it off.

// The fader position whose level (0.01 dB) is nearest to `level`; a tie goes to the higher.
std::uint32_t mem_SerachFromFaderTable(std::int32_t level, const std::int16_t* table);

// A member's new fader position when the group's reference moves from refLevel to newLevel
// (positions): the member moves by as many decibels as the reference.
std::uint32_t CalcGroupFaderLevel(std::int32_t newLevel, std::int32_t refLevel,
                                  std::int32_t memberLevel, const std::int16_t* table);

// The fader of an output kind (bus, AUX, matrix, stereo), index 0.
std::uint8_t OutFaderProcCommon(CElement** elements, ElementParams* params, std::uint32_t flags,
                                std::uint32_t pairElement);

// The on switch of an output kind through its group-master record `on`: the switch itself, then
// the other members of its mute group toggled, or else the pair partner.
std::uint8_t OutOnProcCommon(CElement** elements, const GroupMasterChannelClass* on,
                             ElementParams* params, std::uint32_t flags, std::uint32_t pairElement);

std::uint8_t ChFaderProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t BusFaderProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t AUXFaderProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t MatrixFaderProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t StereoFaderProc(CElement** elements, ElementParams* params, std::uint32_t flags);

std::uint8_t ChOnProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t BusOnProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t AUXOnProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t MatrixOnProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t StereoOnProc(CElement** elements, ElementParams* params, std::uint32_t flags);
