#pragma once

#include <cstdint>

// The fixed-width integer names of the Mac system interfaces. On the original
// 32-bit system `long` was 32 bits; here every such quantity is spelled out.
using UInt8 = std::uint8_t;
using SInt8 = std::int8_t;
using UInt16 = std::uint16_t;
using SInt16 = std::int16_t;
using UInt32 = std::uint32_t;
using SInt32 = std::int32_t;
using OSStatus = std::int32_t;
using OSType = std::uint32_t;

enum : OSStatus
{
    noErr = 0,
    paramErr = -50,
    eventNotHandledErr = -9874,
};

// A four-character code, 'abcd', as the system spells event classes and types.
constexpr OSType FourCharCode(const char (&s)[5])
{
    return (OSType(UInt8(s[0])) << 24) | (OSType(UInt8(s[1])) << 16) | (OSType(UInt8(s[2])) << 8) |
           OSType(UInt8(s[3]));
}
