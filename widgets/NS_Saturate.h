#pragma once

#include <algorithm>
#include <limits>
#include <type_traits>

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

// Any integer type, qint64 and std::int64_t alike, without the ambiguity of two overloads.
template <class I, std::enable_if_t<std::is_integral_v<I>, int> = 0>
int toInt(I v)
{
    return int(std::clamp<long long>(static_cast<long long>(v), std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max()));
}

} // namespace NS_Saturate
