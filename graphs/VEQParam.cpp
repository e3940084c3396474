#include "graphs/VEQParam.h"

#include "graphs/TruncateTowardZero.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Range = VEQParam::Range;
constexpr int32_t L = VEQParam::Linear;
constexpr int32_t G = VEQParam::Logarithmic;
constexpr int32_t I = VEQParam::Identity;
constexpr int32_t F = VEQParam::FrequencyTable;

// By effect index: the physical range and the kind of scale.
constexpr std::array<Range, VEQParam::kEffectParameters> paramRanges = {{
    {0, 1, 0, L},         //  0
    {0, 1, 0, L},         //  1
    {-18, 18, 0, L},      //  2 input level
    {0, 1, 0, I},         //  3 band 1 type
    {0, 1, 0, L},         //  4 band 1 on
    {-18, 18, 0, L},      //  5 band 1 gain
    {16, 20000, 0, F},    //  6 band 1 frequency
    {0, 1, 0, L},         //  7 band 2 on
    {-18, 18, 0, L},      //  8 band 2 gain
    {0.5f, 16, 0, G},     //  9 band 2 Q
    {16, 20000, 0, F},    // 10 band 2 frequency
    {0, 1, 0, L},         // 11 band 3 on
    {-18, 18, 0, L},      // 12 band 3 gain
    {0.5f, 16, 0, G},     // 13 band 3 Q
    {16, 20000, 0, F},    // 14 band 3 frequency
    {0, 1, 0, L},         // 15 band 4 on
    {-18, 18, 0, L},      // 16 band 4 gain
    {0.5f, 16, 0, G},     // 17 band 4 Q
    {16, 20000, 0, F},    // 18 band 4 frequency
    {0, 1, 0, L},         // 19 band 5 on
    {-18, 18, 0, L},      // 20 band 5 gain
    {0.5f, 16, 0, G},     // 21 band 5 Q
    {16, 20000, 0, F},    // 22 band 5 frequency
    {0, 1, 0, I},         // 23 band 6 type
    {0, 1, 0, L},         // 24 band 6 on
    {-18, 18, 0, L},      // 25 band 6 gain
    {16, 20000, 0, F},    // 26 band 6 frequency
    {-18, 18, 0, L},      // 27 output level
    {0, 1, 0, L},         // 28
    {16, 20000, 0, G},    // 29
    {0, 20, 0, L},        // 30
    {0, 0.1f, 0, L},      // 31
    {-20, 20, 0, L},      // 32
    {-20, 20, 0, L},      // 33
    {0, 1, 0, L},         // 34
    {0, 1, 0, L},         // 35
    {44100, 96000, 0, G}, // 36 sampling rate
    {0, 0, 0, L},         // 37
}};

// By console index (kEffectParam1 first): the effect index it holds. Each band keeps its
// parameters in the order Q (or type), frequency, gain, on.
constexpr std::array<int32_t, VEQParam::kConsoleParameters> s_indexMap = {
    3,  6,  5,  4,  // band 1
    9,  10, 8,  7,  // band 2
    13, 14, 12, 11, // band 3
    17, 18, 16, 15, // band 4
    21, 22, 20, 19, // band 5
    23, 26, 25, 24, // band 6
    2,  27,         // input and output level
};

const std::array<double, VEQParam::kFrequencySteps>& eq_freq_tbl()
{
    // The exponent as (48 + i)/40 rather than 1.2 + i/40 keeps the decades (100, 1000, 10000 Hz)
    // exact.
    static const std::array<double, VEQParam::kFrequencySteps> table = [] {
        std::array<double, VEQParam::kFrequencySteps> steps{};
        for (int i = 0; i < VEQParam::kFrequencySteps; ++i)
            steps[i] = std::pow(10.0, (48 + i) / 40.0);
        return steps;
    }();
    return table;
}

} // namespace

std::unique_ptr<VEQParam> VEQParam::createParam(int kind, int consoleMin, int consoleMax,
                                                float physMin, float physMax)
{
    switch (kind) {
    case Linear:
        return std::make_unique<LinearVEQParam>(consoleMin, consoleMax, physMin, physMax);
    case Logarithmic:
        return std::make_unique<LogVEQParam>(consoleMin, consoleMax, physMin, physMax);
    case Identity:
        return std::make_unique<NullVEQParam>(consoleMin, consoleMax, physMin, physMax);
    case FrequencyTable:
        return std::make_unique<FreqTblVEQParam>(consoleMin, consoleMax, physMin, physMax);
    default:
        return nullptr;
    }
}

int VEQParam::memAPI2Effect(int i)
{
    return i >= 0 && i < kConsoleParameters ? s_indexMap[i] : -1;
}

int VEQParam::effect2MemAPI(int e)
{
    const auto found = std::find(s_indexMap.begin(), s_indexMap.end(), e);
    return found == s_indexMap.end() ? -1 : int(found - s_indexMap.begin());
}

const VEQParam::Range* VEQParam::paramRange(int e)
{
    return e >= 0 && e < kEffectParameters ? &paramRanges[e] : nullptr;
}

double VEQParam::frequencyStep(int i)
{
    return eq_freq_tbl()[std::clamp(i, 0, kFrequencySteps - 1)];
}

float VEQParam::consoleFraction(int v) const
{
    return float(v - m_consoleMin) / float(m_consoleMax - m_consoleMin);
}

float LinearVEQParam::toEffect(int v) const
{
    return m_physMin + consoleFraction(v) * (m_physMax - m_physMin);
}

int LinearVEQParam::toMem(float x) const
{
    return truncateTowardZero(float(m_consoleMin) + (x - m_physMin) / (m_physMax - m_physMin) *
                                                        float(m_consoleMax - m_consoleMin));
}

float LogVEQParam::toEffect(int v) const
{
    const float ratio = std::log(m_physMax / m_physMin);
    return float(m_physMin * std::exp(double(consoleFraction(v) * ratio)));
}

int LogVEQParam::toMem(float x) const
{
    return truncateTowardZero(std::log(x / m_physMin) / std::log(m_physMax / m_physMin) *
                                  float(m_consoleMax - m_consoleMin) +
                              float(m_consoleMin));
}

float NullVEQParam::toEffect(int v) const
{
    return float(v);
}

int NullVEQParam::toMem(float x) const
{
    return truncateTowardZero(x);
}

float FreqTblVEQParam::toEffect(int v) const
{
    // A console value outside the table reads its nearest end.
    return float(frequencyStep(v));
}

int FreqTblVEQParam::toMem(float x) const
{
    const auto& table = eq_freq_tbl();
    for (int i = 0; i < kFrequencySteps - 1; ++i) {
        if (x <= table[i])
            return i;
    }
    return kFrequencySteps - 1;
}
