#pragma once

#include "model/ElementParams.h"

#include <cstdint>

class CElement;

// The plug-in card: its target and the knob data of the selected bank, kept within the limits
// the knob setup gives each knob.
std::uint8_t PluginProc(CElement** elements, ElementParams* params, std::uint32_t flags);
