#pragma once

#include <cstdint>

// The number tables behind the effect value texts, written at build time from
// effectdisplay/formats/fxnumbertables.txt. Entries are fixed-point; the formatter that reads a
// table knows its decimals.

constexpr int kFxRevTimeCount = 84;
constexpr int kFxOspreyCount = 201;
constexpr int kFxKestrelAttackCount = 288, kFxKestrelReleaseCount = 301, kFxKestrelRatioCount = 121;
constexpr int kFxSpeedCount = 252;  // the rate knobs: 0 is SYNC, 1-251 the table
constexpr int kFxAmountCount = 251; // manual, depth, feedback and colour knobs
constexpr int kFxRateRowCount = 6;  // hold and decay rows, by sample rate
constexpr int kFxHoldCount1 = 52, kFxHoldCount2 = 128, kFxHoldCount3 = 36, kFxDecayCount = 160;
constexpr std::uint16_t kFxInfiniteRatio = 3000;

extern const std::uint16_t revtim[kFxRevTimeCount];
extern const std::uint16_t fx_sscmpLvlStr[kFxOspreyCount];
extern const std::uint16_t fx_sscmpAtckTimeStr[kFxOspreyCount];
extern const std::uint16_t fx_sscmpRlsTimeStr[kFxOspreyCount];
extern const std::uint16_t fx_160dxAtkTimeStr[kFxKestrelAttackCount];
extern const std::uint16_t fx_160dxRlsTimeStr[kFxKestrelReleaseCount];
extern const std::uint16_t fx_160dxRatioStr[kFxKestrelRatioCount];
extern const std::uint16_t fx_TamberSpdStr[kFxSpeedCount];
extern const std::uint16_t fx_VPhaSpdStr[kFxSpeedCount];
extern const std::uint16_t fx_DPhaRate1Str[kFxSpeedCount];
extern const std::uint16_t fx_DPhaRate2Str[kFxSpeedCount];
extern const std::uint16_t fx_VPhaManuStr[kFxAmountCount];
extern const std::uint16_t fx_VPhaDepStr[kFxAmountCount];
extern const std::uint16_t fx_VPhaFBStr[kFxAmountCount];
extern const std::uint16_t fx_VPhaClrStr[kFxAmountCount];
extern const std::uint16_t fx_DPhaFBStr[kFxAmountCount];
extern const std::uint16_t fx_DPhaDepStr[kFxAmountCount];
// Hold times in units of 10 microseconds (the third table in units of 100), decay times in
// milliseconds, per sample-rate row (fx_FsToDim).
extern const std::uint8_t fx_dyn_hld_dt[kFxRateRowCount][kFxHoldCount1];
extern const std::uint16_t fx_dyn_hld_dt2[kFxRateRowCount][kFxHoldCount2];
extern const std::uint16_t fx_dyn_hld_dt3[kFxRateRowCount][kFxHoldCount3];
extern const std::uint16_t fx_dyn_decay[kFxRateRowCount][kFxDecayCount];
