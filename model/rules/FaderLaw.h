#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The fader laws: the level of each of the 1024 fader positions in hundredths of a decibel.
// Position 0 is off (minus infinity); from position 1 the level rises in runs of constant step,
// finer towards the top where the ear is most sensitive.

constexpr std::size_t kFaderPositions = 1024;
constexpr std::int16_t kFaderOffLevel = -32768;

using FaderLawTable = std::array<std::int16_t, kFaderPositions>;

// One run of the law: positions first..last rise from `from` in steps of `step` (0.01 dB).
struct FaderLawSegment
{
    std::uint16_t first;
    std::uint16_t last;
    std::int16_t from;
    std::int16_t step;
};

// Faders whose top is 0 dB (the output buses).
inline constexpr FaderLawSegment kFaderLawP00dB[] = {
    // first  last   from (0.01 dB)  step
    {1, 3, -13800, 200},  {3, 35, -13400, 100},  {35, 83, -10200, 50},
    {83, 223, -7800, 20}, {223, 423, -5000, 10}, {423, 1023, -3000, 5},
};

// Faders whose top is +10 dB, 0 dB at position 823 (the input channels).
inline constexpr FaderLawSegment kFaderLawP10dB[] = {
    // first  last   from (0.01 dB)  step
    {1, 15, -13800, 300},  {15, 33, -9600, 100},  {33, 223, -7800, 20},
    {223, 423, -4000, 10}, {423, 1023, -2000, 5},
};

template <std::size_t N>
constexpr FaderLawTable MakeFaderLaw(const FaderLawSegment (&segments)[N])
{
    FaderLawTable table{};
    table[0] = kFaderOffLevel;
    for (const FaderLawSegment& s : segments) {
        for (std::uint32_t p = s.first; p <= s.last; ++p)
            table[p] = std::int16_t(s.from + std::int32_t(p - s.first) * s.step);
    }
    return table;
}

inline constexpr FaderLawTable fad_p00dB = MakeFaderLaw(kFaderLawP00dB);
inline constexpr FaderLawTable fad_p10dB = MakeFaderLaw(kFaderLawP10dB);

// Linear gains of the positions, unity 2^30 for the 0 dB law and 2^29 for the +10 dB law (so
// that +10 dB fits in 31 bits); zero until the compute functions have run.
extern std::uint32_t fad_tbl_p00dB[kFaderPositions];
extern std::uint32_t fad_tbl_p10dB[kFaderPositions];

// Fill the linear tables from the laws; both answer the number of entries, 1024.
std::uint32_t Calc_FadTbl_p10dB();
std::uint32_t Calc_FadTbl_p00dB();
