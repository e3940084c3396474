#pragma once

#include <cstdint>

// An effect parameter as the console memory addresses it: element and parameter index.
struct FX_MEMAPI_ADR
{
    std::uint16_t element = 0;
    std::uint16_t index = 0;
};

// The display positions of an effect parameter; second is 255 when the parameter has one.
struct FX_ADR2POS
{
    std::uint8_t first = 255;
    std::uint8_t second = 255;
};

// The working copy of one effect unit: its 32 raw parameter words and the unit's settings.
struct FX_PRM
{
    std::uint16_t words[32];
    std::uint8_t type;
    std::uint8_t bypass;
    std::uint8_t mix;
    std::uint8_t utility;
    std::uint16_t bpm;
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
