#pragma once

#include "model/ElementParams.h"

#include <cstdint>

class CElement;

// Channel pairs: the pair switches themselves, the plain parameters that a pair copies to the
// partner, the gate link that must agree with the pair, the sends of paired AUX buses and the
// reset of the input sends when an AUX bus changes its type.

// How many AUX buses, from the first, may be front/surround paired in a surround mode.
std::uint32_t FrontSurroundPairLimit(std::int32_t mode);

// Pair copies: the same write goes to the partner while the pair of the named kind is on.
std::uint8_t ChPairProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t BusPairProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t AUXModulePairProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t StereoPairProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t BusInsertProc(CElement** elements, ElementParams* params, std::uint32_t flags);

// A bus's send to the stereo bus: on and level follow the bus pair, the pan stays its own.
std::uint8_t BusToStereoProc(CElement** elements, ElementParams* params, std::uint32_t flags);

// An input's send to an AUX bus: follows both the input pair and the AUX pair.
std::uint8_t ChPairAUXProc(CElement** elements, ElementParams* params, std::uint32_t flags);

// The pair and insert switches of buses, matrices and the stereo bus.
std::uint8_t PairProc(CElement** elements, ElementParams* params, std::uint32_t flags);

// The input pair and M/S switches.
std::uint8_t InputPairProc(CElement** elements, ElementParams* params, std::uint32_t flags);

// The gate of an input: linked to the partner by the pair or the gate link.
std::uint8_t ChGateProc(CElement** elements, ElementParams* params, std::uint32_t flags);

// The routing of an input: stereo inputs route as one.
std::uint8_t InputRoutingProc(CElement** elements, ElementParams* params, std::uint32_t flags);

// The sends of a bus, an AUX bus or the stereo bus to the matrices, which come in pairs.
std::uint8_t BusToMatrixProc(CElement** elements, ElementParams* params, std::uint32_t flags);

// The AUX pair and front/surround pair switches.
std::uint8_t AUXPairProc(CElement** elements, ElementParams* params, std::uint32_t flags);

// The type of an AUX bus: every input's send to it starts over.
std::uint8_t AUXTypeProc(CElement** elements, ElementParams* params, std::uint32_t flags);
