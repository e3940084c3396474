#pragma once

#include "model/ElementParams.h"
#include "model/rules/SoloOperations.h"

#include <cstdint>

class CElement;

// The solo switches, the solo setup and the solo mode. A solo goes on only while the solo
// function is on; soloing one source while another is active moves the console to the new source
// (saving or clearing the old one's solos), and the pair partner follows.

// The shared body of the four solo-switch rules for the source of the record.
std::uint8_t SoloOnCommonProc(CElement** elements, ElementParams* params, const SoloAtrbt* record,
                              std::uint32_t flags);

std::uint8_t SetupSolo(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t SetupSoloChOnProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t SetupSoloMasterOnProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t SetupSoloInGroupOnProc(CElement** elements, ElementParams* params,
                                    std::uint32_t flags);
std::uint8_t SetupSoloOutGroupOnProc(CElement** elements, ElementParams* params,
                                     std::uint32_t flags);
std::uint8_t SoloInOutGlobalProc(CElement** elements, ElementParams* params, std::uint32_t flags);
