#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// Values worked out in a wider type go back into an int by saturating: what lies beyond int's
// range becomes its nearest end, and a double that is no number becomes 0, never undefined
// behaviour. A double's fraction is cut off towards zero.
namespace NS_Saturate {

inline int toInt(double v)
{
    if (!(v == v))
        return 0;
    if (v >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(v);
}

inline int toInt(std::int64_t v)
{
    return int(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                        std::numeric_limits<int>::max()));
}

} // namespace NS_Saturate
