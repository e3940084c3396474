#pragma once

#include <cstdint>

// The rates of the dual phaser editor's LFO read-outs in thousandths of a hertz, written at
// build time from editors/effects/data/dualphaserrates.txt; entry 0, the sync position, is 0.
inline constexpr int kDualPhaserRateCount = 252;

extern const std::uint16_t dph_Lfo1Rates[kDualPhaserRateCount];
extern const std::uint16_t dph_Lfo2Rates[kDualPhaserRateCount];
