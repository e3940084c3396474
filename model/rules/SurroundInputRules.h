#pragma once

#include "model/ElementParams.h"

#include <cstdint>

class CElement;

// The surround panner of an input channel: a surround-linked pair places its partner by the
// pattern, and the divergences can be linked front to rear.

// The partner's direction by pattern (rows) and the channel's direction (columns).
extern const std::uint8_t DirectionTable[8][7];

std::uint8_t InputSurroundProc(CElement** elements, ElementParams* params, std::uint32_t flags);
