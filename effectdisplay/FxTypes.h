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
    std::int32_t max = 0;
    std::int32_t min = 0;
    char name[9] = {};
    char text[9] = {};
    std::uint32_t element = 0;
    std::uint32_t channel = 0;
    std::uint32_t param = 0;
    std::uint8_t enabled = 0;
    std::uint32_t controlKind = 0;
    std::uint8_t effectType = 0;
    std::uint32_t status = 0;
    std::int32_t defaultValue = 0;
};

// The request mask: one bit per field of FX_PRMINFO.
namespace FxRequest {
constexpr unsigned long kValue = 0x1;
constexpr unsigned long kMaximum = 0x2;
constexpr unsigned long kMinimum = 0x4;
constexpr unsigned long kName = 0x8;
constexpr unsigned long kText = 0x10;
constexpr unsigned long kElement = 0x20;
constexpr unsigned long kChannel = 0x40;
constexpr unsigned long kParam = 0x80;
constexpr unsigned long kVisibility = 0x100;
constexpr unsigned long kControlKind = 0x200;
constexpr unsigned long kEffectType = 0x400;
constexpr unsigned long kStatus = 0x800;
constexpr unsigned long kDefault = 0x1000;
constexpr unsigned long kAll = 0x1FFF;
} // namespace FxRequest

// The answers of the effect display's reads, writes and dirty operations. Bit 0 means done; a
// value text shown as a picture answers done with one of the picture bits.
namespace FxResult {
constexpr std::uint32_t kDone = 1;
constexpr std::uint32_t kNotOfType = 2;  // type above 67, or the position is not of this type
constexpr std::uint32_t kOutOfRange = 4; // no such position or word
constexpr std::uint32_t kWrongEqPosition = 8;
constexpr std::uint32_t kRefused = 16; // the model refused a write
constexpr std::uint32_t kPictureBits = 0xE0;
} // namespace FxResult
