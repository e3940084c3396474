#pragma once

#include <cstdint>

// An effect parameter as the console model addresses it. A display position with no stored
// value converts to element 87, parameter 54 (kEffectReserved).
struct FX_MEMAPI_ADR
{
    std::uint32_t element = 0;
    std::uint32_t param = 0;
};

// The display positions that show one address: pos0 the main one, pos1 a second view of the
// same address (255 when there is none).
struct FX_ADR2POS
{
    std::uint8_t pos0 = 255;
    std::uint8_t pos1 = 255;
};

// What the effect display says of one position, as far as the request mask asked.
struct FX_PRMINFO
{
    std::int32_t value = 0;
    std::int32_t maximum = 0;
    std::int32_t minimum = 0;
    std::int32_t defaultValue = 0;
    std::uint8_t visible = 1;
    char text[32] = {};
};

namespace FxRequest {
constexpr unsigned long kValue = 1;
constexpr unsigned long kMaximum = 2;
constexpr unsigned long kMinimum = 4;
constexpr unsigned long kVisibility = 256;
constexpr unsigned long kDefault = 4096;
constexpr unsigned long kAll = 8191;
} // namespace FxRequest
