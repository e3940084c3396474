#pragma once

#include "model/ElementParams.h"

#include <cstdint>

class CElement;

// The console surface: the display page and cursor, the key selections and the state of each
// effect unit that all four units share.

// Remote targets 2, 3, 4 and 6 drive a DAW.
bool IsDAWRemoteTarget(std::int32_t target);

// Whether the display may change: not while a surface layer of a remote that drives a DAW is
// selected.
std::uint8_t LCDNoChangeProc(CElement** elements);

std::uint8_t BackupLCDProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t BackupLCDPageProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t BackupLCDCursorProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t BackupKeySelectProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t BackupMemoryEfLibraryProc(CElement** elements, ElementParams* params,
                                       std::uint32_t flags);
std::uint8_t BackupEffectProc(CElement** elements, ElementParams* params, std::uint32_t flags);
