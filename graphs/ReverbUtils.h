#pragma once

#include "graphs/TruncateTowardZero.h"

#include <cstdint>

// Conversions of the reverb graph between the console's parameter numbers, physical values,
// pixel positions and the texts of its read-outs. Pixel ranges p0 to p1 are integer coordinates.
// A degenerate range (p0 = p1, min = max, or a logarithm of a value that is not positive) gives
// the range's start rather than a division by zero.

// The ranges of the reverb parameters in the model; a knob narrows them further to what its
// console parameter holds.
inline constexpr std::int16_t kReverbTimeParamMax = 69;
inline constexpr std::int16_t kInitialDelayParamMax = 1250;
inline constexpr std::int16_t kDiffusionMax = 10;
inline constexpr std::int16_t kRoomSizeMax = 31;
inline constexpr std::int16_t kDecayMax = 63;
inline constexpr std::int16_t kHPFParamMin = 0;
inline constexpr std::int16_t kHPFParamMax = 52;
inline constexpr std::int16_t kLPFParamMin = 34;
inline constexpr std::int16_t kLPFParamMax = 60;
inline constexpr std::int16_t kHighRatioMin = 1;
inline constexpr std::int16_t kHighRatioMax = 10;
inline constexpr std::int16_t kLowRatioMin = 1;
inline constexpr std::int16_t kLowRatioMax = 14;
inline constexpr std::int16_t kLowFreqParamMin = 1;
inline constexpr std::int16_t kLowFreqParamMax = 59;
inline constexpr std::int16_t kMixMin = 1;
inline constexpr std::int16_t kMixMax = 127;

// Linear: p0 + (v - min)/(max - min)(p1 - p0), rounded half away from zero, and its inverse.
int Float2Pos(double v, double min, double max, int p0, int p1);
double Pos2Float(double p, double min, double max, int p0, int p1);
// Logarithmic: p0 + ln(v/min)(p1 - p0)/ln(max/min), truncated, and its inverse.
int Log2Pos(double v, double min, double max, int p0, int p1);
double Pos2Log(double p, double min, double max, int p0, int p1);

// The reverb time in seconds of a type (0 hall, 1 room, 2 plate) at a room size and reverb-time
// index, to the whole millisecond. Each step of room size below the type's base shortens the
// time by 3.5 %, each step above lengthens it by 3.5 %. The index is taken into 0 to 69.
double GetActualReverbTime(std::int16_t type, std::int16_t room, std::int16_t index);
// The room factor of that conversion alone.
double GetRoomSizeFactor(std::int16_t type, std::int16_t room);

// Filter frequencies in Hz of the console's parameters (truncated, then taken into the range).
float ConvTLIBtoDisp_HPF(float v);
float ConvTLIBtoDisp_LPF(float v);
float ConvTLIBtoDisp_LowFreq(float v);
// The index of the table frequency nearest to f on a logarithmic scale, and that index taken
// into each filter's range.
std::int16_t ConvDisptoTLIB_Freq(double f);
float ConvDisptoTLIB_HPF(double f);
float ConvDisptoTLIB_LPF(double f);
float ConvDisptoTLIB_LowFreq(double f);

// The initial delay: tenths of a millisecond (0 to 1250) to milliseconds and back; the way back
// takes whole milliseconds.
float ConvTLIBtoDisp_InitDly(float v);
float ConvDisptoTLIB_InitDly(float ms);
// clamp(v + 0.5 truncated, lo, hi)/10; a and b play no part.
float ConvTLIBtoDispLog(float v, float a, float b, std::int16_t lo, std::int16_t hi);
// clamp(truncate(clamp(v, a, b))*10 + 0.5 truncated, lo, hi).
float ConvDisptoTLIBExp(float v, float a, float b, std::int16_t lo, std::int16_t hi);

// The read-out texts, written into the caller's buffer, which the type makes long enough for
// every value.
inline constexpr int kReverbTextSize = 32;
using ReverbText = char[kReverbTextSize];

// Seconds: "500ms" below 1 s, "2.90 s" below 10 s, "12.0 s" from there.
void Float2RevTimeStr(double s, ReverbText& text);
// Tenths of a millisecond: "0.500ms" below 1 ms, "5.00ms" below 10 ms, "20.0ms" from there.
void Float2InitDlyStr(float v, ReverbText& text);
// Filter parameters: " 800Hz", "1.0kHz", " 10kHz".
void Float2HPFStr(float v, ReverbText& text);
void Float2LPFStr(float v, ReverbText& text);
void Float2LowFreqStr(float v, ReverbText& text);
// The mix, 1 to 127, as 0 to 100.
void Float2MixStr(float v, ReverbText& text);
// "Hall", "Room", "Plate".
void Float2TypeStr(float v, ReverbText& text);
// Tenths: "0.8".
void Float2RatioStr(float v, ReverbText& text);
// The all-pass coefficient, 1000 for 0: "0.250".
void Float2ApfStr(float v, ReverbText& text);
// The all-pass delay in hundredths of a millisecond: "1.25ms".
void Float2ApfDStr(float v, ReverbText& text);
void Float2StrShort(float v, ReverbText& text);
