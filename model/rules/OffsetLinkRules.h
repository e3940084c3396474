#pragma once

#include "model/ElementParams.h"

#include <cstdint>

class CElement;

// Links of a pair that keep the offset between the two channels: attenuators and delay times
// move by the same step, balances in mirror image. A step the partner cannot follow in full is
// shortened for both channels.

// Shortens step so that the partner's value at index of element stays within the parameter's
// range; a zero step is left alone.
void LimitByLinkParam(CElement** elements, std::uint32_t element, std::uint32_t index,
                      std::uint32_t partnerChannel, std::int32_t* step);

// The attenuator link (index 0) of the pair switched by pairElement.
std::uint8_t ChAttProcCommon(CElement** elements, ElementParams* params, std::uint32_t flags,
                             std::uint32_t pairElement);
// The delay-time link while the delay mode is on: index 3 for inputs, 1 for the outputs.
std::uint8_t ChDelayProcCommon(CElement** elements, ElementParams* params, std::uint32_t flags,
                               std::uint32_t pairElement);
// The mirrored balance link of the matrix and stereo buses, always pairs.
std::uint8_t BalanceProcCommon(CElement** elements, ElementParams* params, std::uint32_t flags);

std::uint8_t InputAttenuatorProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t BusAttenuatorProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t AUXAttenuatorProc(CElement** elements, ElementParams* params, std::uint32_t flags);

std::uint8_t ChDelayProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t BusDelayProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t AUXDelayProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t MatrixDelayProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t StereoDelayProc(CElement** elements, ElementParams* params, std::uint32_t flags);

std::uint8_t MatrixBalanceProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t StereoBalanceProc(CElement** elements, ElementParams* params, std::uint32_t flags);
