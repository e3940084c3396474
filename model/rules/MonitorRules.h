#pragma once

#include "model/ElementParams.h"

#include <cstdint>

class CElement;

// The control-room monitor with its dim, talkback, slate and oscillator, and the surround monitor
// with its bass management, monitor buses, SPL-85 calibration and speaker oscillator.

// One bass-management preset: high-pass, low-pass 1, low-pass 2, attenuation, amplification.
struct BassManagePreset
{
    std::int8_t hpf;
    std::int8_t lpf1;
    std::int8_t lpf2;
    std::int8_t att;
    std::int8_t amp;
};
extern const BassManagePreset BassManagementTable[8];

// A dim request of talkback, slate or the oscillator going on or off: the control-room dim goes
// off only when the last request ends.
std::uint8_t DimOnProc(CElement** elements, ElementParams* params, std::uint32_t flags);
// Loads a preset into the surround monitor's bass management. With keep set, an amplification
// that suits the preset stays (and is answered); otherwise the preset's is written and the
// answer is that write's code. A preset above 7 writes nothing and answers keep.
int LoadBassManagePreset(CElement** elements, std::uint32_t preset, std::uint32_t flags,
                         std::uint8_t keep);

std::uint8_t BackupMonitorProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t BackupOscSettingProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t SetupSurrMonitorProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t SetupSurrMoniBusProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t SetupSurrMoniPatchProc(CElement** elements, ElementParams* params,
                                    std::uint32_t flags);
