#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// The conversions of the graphs truncate toward zero as a C cast does; a value beyond the 32-bit
// range (or the infinity of a zero span) saturates and NaN gives 0, where the cast would be
// undefined.
inline int32_t truncateTowardZero(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}
