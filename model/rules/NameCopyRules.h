#pragma once

#include "model/ElementParams.h"

#include <cstdint>

class CElement;

// Short (four characters) and long (sixteen) names of channels, buses and ports kept in step
// while their switch of kSetupNameAutoCopy is on: the short name is the start of the long one.

// The copy for one written character of element's name, under switch copySwitch (an index of
// kSetupNameAutoCopy). Writing one of the first four long characters makes the short name
// those four; writing a short character makes the long name the short one followed by blanks.
// Nothing while a recall runs or the switch is off, nor for the long characters past the
// fourth.
void ShortLongNameCopy(CElement** elements, ElementParams* params, std::uint32_t copySwitch,
                       std::uint32_t element, std::uint32_t shortStart, std::uint32_t longStart,
                       std::uint32_t flags);

std::uint8_t ChNameCopyProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t StereoInNameCopyProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t BusNameCopyProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t AUXNameCopyProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t MatrixNameCopyProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t StereoNameCopyProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t ADNameCopyProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t SlotInNameCopyProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t D2TrInNameCopyProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t A2TrNameCopyProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t SlotOutNameCopyProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t OmniOutNameCopyProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t D2TrOutNameCopyProc(CElement** elements, ElementParams* params, std::uint32_t flags);
