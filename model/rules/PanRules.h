#pragma once

#include "model/ElementParams.h"

#include <cstdint>

class CElement;

// Pans of a channel pair, the link of a channel's pan to its sends to paired AUX buses, the
// surround position that follows the stereo pan, and the assignment of buses to surround
// channels.

// A surround position of an input channel.
struct SurrParams
{
    std::int8_t direction;
    std::int8_t pattern;
    std::int8_t x;
    std::int8_t y;
    std::int8_t width;
    std::int8_t depth;
    std::int8_t offsetX;
    std::int8_t offsetY;
};

// The current surround position of an input channel.
SurrParams CurrentSurrParams(CElement** elements, std::uint32_t channel);

// Whether the stereo pan and the surround X of channel follow each other: outside a recall, in a
// surround mode, with the pan link of the key-select panel on (and, where checkEffectLink, its
// effect link off), for the selected channel or, when linked, for its partner.
bool SurroundFollowsPan(CElement** elements, std::uint32_t channel, bool linked,
                        bool checkEffectLink);

// Writes the stereo pan of an input channel through its own pan rule, so that its links follow,
// and marks it with flags once it is stored.
void SetChannelPanThroughRule(CElement** elements, std::uint32_t channel, std::int32_t pan,
                              std::uint32_t flags);

// The partner's X and Y of a surround-linked pair, placed by the pattern of in (the channel's
// parity decides patterns 6 and 7). An unknown pattern leaves out untouched.
void SurroudXYSet(std::uint32_t channel, SurrParams in, SurrParams* out);
// The partner's width, depth and offsets, likewise.
void SurroudWDOffsetXYSet(std::uint32_t channel, SurrParams in, SurrParams* out);

// A write of the surround X or Y of an input: places the partner and links X with the pan.
std::uint8_t SurrXYProc(CElement** elements, ElementParams* params, std::uint32_t flags);

// The sends of channel to each paired AUX bus whose pan link is on take pan.
void CopyChPanToAUXPan(CElement** elements, std::uint32_t channel, std::int32_t pan,
                       std::uint32_t flags);

// Keeps the surround bus assignment of the first count buses a permutation: the bus that held
// the written value takes the written bus's old one.
std::uint8_t SwapSurrBusAssign(CElement** elements, ElementParams* params, std::uint32_t count,
                               std::uint32_t flags);

std::uint8_t PanModeProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t PanLinkProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t SurrModeProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t ChPanProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t ChPanLinkProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t SurrBusAssignProc(CElement** elements, ElementParams* params, std::uint32_t flags);
