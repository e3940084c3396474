#pragma once

#include <cstdint>

// The parameters of the effect elements the display reads and writes.
namespace FxParamNumber {
// kEffect: the unit's 32 words from kEffectParam1, then its own settings.
constexpr std::uint32_t kEffectParam1 = 16;
constexpr std::uint32_t kEffectMix = 48;
constexpr std::uint32_t kEffectType = 49;
constexpr std::uint32_t kEffectBPM = 50;
constexpr std::uint32_t kEffectBypass = 52;
constexpr std::uint32_t kEffectUtility = 53;
// kBackupEffect
constexpr std::uint32_t kEffectMidiClkFlag = 0;
constexpr std::uint32_t kEffectPlayFlag = 2;
constexpr std::uint32_t kEffectRecFlag = 3;
constexpr std::uint32_t kEffectRecTimer = 4;
constexpr std::uint32_t kEffectPanTrig = 5;
constexpr std::uint32_t kEffectGRSelect = 6;
// kBackupKeySelect, channel 0 only
constexpr std::uint32_t kKeySelectEffLink = 10;
} // namespace FxParamNumber
