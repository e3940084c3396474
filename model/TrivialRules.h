#pragma once

#include "model/ElementParams.h"

#include <cstdint>

class CElement;

// Rules that decide without looking at the write.

// Always accept: the element has a rule slot but nothing to link.
std::uint8_t SetupAutomixProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t SetupMIDICasLinkProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t EsamSetupProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t EsamMachineProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t RejectCommAccessForFirm(CElement** elements, ElementParams* params,
                                     std::uint32_t flags);

// Always refuse. The channel-DSP-on elements are driven only by the channel-on rules through
// SetRelatedParam, never by a direct write.
std::uint8_t RejectDirectAccess(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t GEQInsertProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t MatrixPairProc(CElement** elements, ElementParams* params, std::uint32_t flags);
