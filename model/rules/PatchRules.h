#pragma once

#include "model/ElementParams.h"

#include <cstdint>

class CElement;

// Patch rules: which port values each patch can take, an input port serving either as a cascade
// input or as a channel source, unique cascade inputs and direct outs, and direct outs that
// give way to the output patches claiming their ports. Port values are numbers of the
// console's port lists, 0 for none.

// Refuses the values the written patch cannot take; accepts everything else. kEffectInput's
// rule, and the first step of every other patch rule.
std::uint8_t DataLimitProc(CElement** elements, ElementParams* params, std::uint32_t flags);

// Channel inputs and inserts: a port in use as a cascade input cannot also feed a channel.
std::uint8_t InputPatchProc(CElement** elements, ElementParams* params, std::uint32_t flags);

// Cascade inputs: a port taken from another cascade input leaves it; otherwise every channel
// source on the port is unpatched.
std::uint8_t CascadeInProc(CElement** elements, ElementParams* params, std::uint32_t flags);

// Direct outs: one channel per port, none on a port an output patch claims; with automatic
// direct routing the channels' direct routing follows.
std::uint8_t DirectOutProc(CElement** elements, ElementParams* params, std::uint32_t flags);

// Slot, omni and two-track outputs: patching one to a direct-out source takes its port from
// the channel whose direct out uses it.
std::uint8_t SlotOutProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t OmniOutProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t D2TrOutProc(CElement** elements, ElementParams* params, std::uint32_t flags);
