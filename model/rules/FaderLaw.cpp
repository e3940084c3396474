/*
 * Checks the fader laws at compile time and turns their decibel levels into integer linear gains
 * at run time. Each compute function overwrites one whole table, so calling it again gives the
 * same values.
 */
#include "model/rules/FaderLaw.h"

#include <cmath>

namespace {

template <std::size_t N>
constexpr bool RunsJoin(const FaderLawSegment (&segments)[N])
{
    for (std::size_t i = 1; i < N; ++i) {
        const FaderLawSegment& before = segments[i - 1];
        const FaderLawSegment& s = segments[i];
        // Neighbouring runs share a position, so both must give it the same level: -13800 + (3 -
        // 1) * 200 = -13400, where the second 0 dB run starts.
        if (s.first != before.last ||
            s.from != before.from + (before.last - before.first) * before.step)
            return false;
    }
    return segments[0].first == 1 && segments[N - 1].last == kFaderPositions - 1;
}

constexpr bool StrictlyAscending(const FaderLawTable& table)
{
    for (std::size_t i = 1; i < table.size(); ++i) {
        if (table[i] <= table[i - 1])
            return false;
    }
    return true;
}

static_assert(RunsJoin(kFaderLawP00dB) && RunsJoin(kFaderLawP10dB),
              "each run of a fader law starts where the one before it ends");
// The binary search in mem_SerachFromFaderTable relies on this order.
static_assert(StrictlyAscending(fad_p00dB) && StrictlyAscending(fad_p10dB));
static_assert(fad_p00dB[1023] == 0 && fad_p10dB[823] == 0 && fad_p10dB[1023] == 1000);

void FillLinear(const FaderLawTable& levels, double unity, std::uint32_t* out)
{
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Position 0 needs no special case: at -327.68 dB the product is far below 0.5, so adding
        // 0.5 and truncating gives 0.
        const double gain = std::pow(10.0, double(levels[i]) / 100.0 / 20.0);
        const double scaled = gain * unity + 0.5;
        // A product beyond the signed 32-bit range reads as the integer indefinite value; no
        // position of either law comes near it.
        out[i] = scaled < 2147483648.0 ? std::uint32_t(std::int32_t(scaled)) : 0x80000000u;
    }
}

} // namespace

std::uint32_t fad_tbl_p00dB[kFaderPositions] = {};
std::uint32_t fad_tbl_p10dB[kFaderPositions] = {};

std::uint32_t Calc_FadTbl_p10dB()
{
    FillLinear(fad_p10dB, 536870912.0, fad_tbl_p10dB); // 2^29
    return kFaderPositions;
}

std::uint32_t Calc_FadTbl_p00dB()
{
    FillLinear(fad_p00dB, 1073741824.0, fad_tbl_p00dB); // 2^30
    return kFaderPositions;
}
