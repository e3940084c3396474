#pragma once

#include "model/ElementParams.h"

#include <cstdint>

class CElement;

// The setup rules of the console's communication and preferences. Ports and terminals change
// only while stored data is recalled or by a write that carries both bits 0x04 and 0x20; the
// settings that depend on them follow.

// A port write passes while a recall runs or with both bits 0x04 and 0x20 in its flags.
bool PortGatePasses(CElement** elements, std::uint32_t flags);
// Stores the requested write itself, tells the port status and accepts.
std::uint8_t SetPortStatusProc(CElement** elements, ElementParams* params, std::uint32_t flags);

std::uint8_t SetupMIDIRxProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t SetupMIDITxProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t SetupMIDIThruPortProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t SetupHalvardPortProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t SetupProToolsPortProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t SetupTimeReferenceProc(CElement** elements, ElementParams* params,
                                    std::uint32_t flags);
std::uint8_t SetupMachineConfigProc(CElement** elements, ElementParams* params,
                                    std::uint32_t flags);
std::uint8_t SetupPluginUDTPortProc(CElement** elements, ElementParams* params,
                                    std::uint32_t flags);
std::uint8_t SetupRemoteProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t SetModeToHostProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t SetRemoteTerminalProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t SetupMachineControlProc(CElement** elements, ElementParams* params,
                                     std::uint32_t flags);
std::uint8_t SetupCorvaneProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t PreferenceProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t SetupExtraPreferenceProc(CElement** elements, ElementParams* params,
                                      std::uint32_t flags);
std::uint8_t SetupDIOParamProc(CElement** elements, ElementParams* params, std::uint32_t flags);
