#pragma once

#include "model/ElementParams.h"

#include <cstdint>

class CElement;

// Rules that guard single values: selections of all items or of single items, the paste
// destination range, effect types, plug-in knob limits, the port trim reset, the pair mode and
// the graphic EQ.

// kScenePairMode: only its one channel.
std::uint8_t PairModeProc(CElement** elements, ElementParams* params, std::uint32_t flags);

// kSceneRecallSafeEnable and kGlobalRecallSafeEnable: the mode (all or individual items) and the
// individual selection keep each other consistent, except while a recall runs.
std::uint8_t SceneRecallSafeEnableProc(CElement** elements, ElementParams* params,
                                       std::uint32_t flags);

// kGlobalPasteEnable: mode and individual selection as for recall safe, and a destination range
// at most ten channels wide.
std::uint8_t GlobalPasteProc(CElement** elements, ElementParams* params, std::uint32_t flags);

// kEffect: a type the unit cannot take is refused, except while a recall runs.
std::uint8_t EffectProc(CElement** elements, ElementParams* params, std::uint32_t flags);

// kSetupPluginUDFKnob: a new minimum or maximum of a knob of the current bank pulls the knob's
// value inside it.
std::uint8_t PluginKnobMinMaxProc(CElement** elements, ElementParams* params, std::uint32_t flags);

// kOutPortTrimParam: the reset trigger clears every output port trim and resets itself.
std::uint8_t OutPortTrimInitProc(CElement** elements, ElementParams* params, std::uint32_t flags);

// kGEQ: only index 39 may be written.
std::uint8_t GEQProc(CElement** elements, ElementParams* params, std::uint32_t flags);
