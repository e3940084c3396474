#pragma once

#include "model/CElement.h"

#include <cstdint>

// Reads and related writes of the rules, by global element number, channel and index.
namespace RuleAccess {

inline std::int32_t Read(CElement** elements, std::uint32_t element, std::uint32_t channel,
                         std::uint32_t index)
{
    return elements[element]->GetIndParam(channel, index);
}

// The write primitive of the rules: no clamp, no rule of the target. Fails out of range on a
// channel the element does not have (the matrix buses have none in this console).
inline int Write(CElement** elements, std::uint32_t element, std::uint32_t channel,
                 std::uint32_t index, std::int32_t value, std::uint32_t flags)
{
    return elements[0]->SetRelatedParam(element, channel, index, value, flags);
}

inline std::uint32_t Channels(CElement** elements, std::uint32_t element)
{
    return elements[element]->GetNumChannels();
}

inline bool HasChannel(CElement** elements, std::uint32_t element, std::uint32_t channel)
{
    return channel < Channels(elements, element);
}

} // namespace RuleAccess
