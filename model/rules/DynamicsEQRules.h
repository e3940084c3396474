#pragma once

#include "model/ElementParams.h"

#include <cstdint>

class CElement;

// Compressor and EQ links: through the pair (for compressors also the compressor link of an
// unpaired pair) and through the dynamics and EQ groups, where a change on one member is made on
// every member.

// Keeps ratio and knee inside what the compressor type allows: lowers the written value, or on a
// type change the stored ratio or knee.
void LimitCompParam(CElement** elements, ElementParams* params, std::uint32_t flags);

// Copies compressor indices 0-9 from one compressor to another, except the link, skippedIndex
// and, with skipLocation, the location. Nothing while a recall runs.
void ForceCopyCompParam(CElement** elements, std::uint32_t sourceElement,
                        std::uint32_t skippedIndex, std::uint32_t sourceChannel,
                        std::uint32_t targetElement, std::uint32_t targetChannel,
                        std::uint32_t flags, bool skipLocation);

// Marks for the console display the EQ parameters whose meaning a band-type or mode change
// alters (the display redraws them).
void EQHpfLpf(CElement** elements, ElementParams* params);
void EQMode(CElement** elements, ElementParams* params);

std::uint8_t ChCompProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t BusCompProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t AUXCompProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t MatrixCompProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t StereoCompProc(CElement** elements, ElementParams* params, std::uint32_t flags);

std::uint8_t ChEQProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t BusEQProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t AUXEQProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t MatrixEQProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t StereoEQProc(CElement** elements, ElementParams* params, std::uint32_t flags);
