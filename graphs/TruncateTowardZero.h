#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// The conversions of the graphs truncate toward zero as a C cast does; a value beyond the 32-bit
// range (or the infinity of a zero span) saturates and NaN gives 0, where the cast would be
// undefined. Every float is a double exactly, so one function serves both.
inline int32_t truncateTowardZero(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// The same into the 16 bits of the bins, switches and parameters kept as shorts.
inline int16_t truncateToShort(double value)
{
    return int16_t(std::clamp<int32_t>(truncateTowardZero(value),
                                       std::numeric_limits<int16_t>::min(),
                                       std::numeric_limits<int16_t>::max()));
}
