#pragma once

#include <cstdint>

// The meter scale tables of the effect editors' picture meters, written at build time from
// server/data/metertables.txt. Each holds rising raw thresholds and ends with 65535.

constexpr int kOspreyGainReductionCount = 41;
constexpr int kOspreyVuLevelCount = 52;
constexpr int kKestrelLevelCount = 20;

extern const std::uint16_t s_tblSSCompVUGR[kOspreyGainReductionCount];
extern const std::uint16_t s_tblSSCompVULvl[kOspreyVuLevelCount];
extern const std::uint16_t s_tblDbxLvl[kKestrelLevelCount];
