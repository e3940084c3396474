#pragma once

#include "effectdisplay/FxTypes.h"

#include <cstdint>
#include <type_traits>
#include <utility>

// The parameter index of an effect display address, whichever name the record gives it.
namespace EffectAddress {

template <class Address, class = void>
struct Parameter
{
    static std::uint32_t of(const Address& a) { return a.index; }
};
template <class Address>
struct Parameter<Address, std::void_t<decltype(std::declval<Address>().param)>>
{
    static std::uint32_t of(const Address& a) { return a.param; }
};

inline std::uint32_t parameter(const FX_MEMAPI_ADR& a)
{
    return Parameter<FX_MEMAPI_ADR>::of(a);
}

} // namespace EffectAddress
