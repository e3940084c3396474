#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The byte-level encodings that every System Exclusive message to and from the console
// shares. Pure functions, so that each rule can be tested and fuzzed on its own.
namespace NS_SysExPacking {

// MIDI data bytes carry 7 bits; these are the widest numbers the formats can carry.
constexpr std::uint32_t kMax14Bit = 0x3FFF;
// The element escape adds 127 to a 14-bit number, so this is the largest element + 1.
constexpr std::uint32_t kMaxEscapedElementPlusOne = 127 + kMax14Bit;

// Appends element number e (within its kind) as e + 1: one byte up to 127, else 00 hi lo
// of (e + 1 - 127). False, and nothing appended, when e is too large for the escape.
bool appendElement(std::vector<std::uint8_t>& out, std::uint32_t element);

// Reads an element number written by appendElement from at most `available` bytes.
// Answers the bytes used (1 or 3), or 0 when the bytes are too few or one has its top bit set.
std::size_t readElement(const std::uint8_t* bytes, std::size_t available, std::uint32_t* element);

// Appends a value as four 7-bit groups, most significant first (bits 27..21 .. 6..0).
void appendValue(std::vector<std::uint8_t>& out, std::int32_t value);

// Rebuilds the 28-bit value of four groups; bit 27 (bit 6 of the first group) is the sign.
// False when a byte has its top bit set.
bool readValue(const std::uint8_t* bytes, std::int32_t* value);

// A 14-bit number as two 7-bit bytes, high first.
void append14(std::vector<std::uint8_t>& out, std::uint32_t number);
// False when either byte has its top bit set.
bool read14(const std::uint8_t* bytes, std::uint32_t* number);

// Bytes convert8to7 produces for `length` bytes: one leading byte per group of 7.
std::size_t packedLength(std::size_t length);
// Bytes convert7to8 produces for `length` packed bytes; a lone leading byte carries no data.
std::size_t unpackedLength(std::size_t length);

// Packs 8-bit data into 7-bit bytes: groups of 7 bytes, each preceded by one byte with the
// top bits of the group (bit 6 for the first byte of the group, bit 5 for the second, ...).
// Answers the bytes written (packedLength(length)).
std::size_t convert8to7(const std::uint8_t* in, std::size_t length, std::uint8_t* out);

// Reverses convert8to7. With out == nullptr it unpacks in place (the output never runs ahead
// of the input). Answers the bytes written (unpackedLength(length)).
std::size_t convert7to8(std::uint8_t* in, std::size_t length, std::uint8_t* out = nullptr);

// The console's checksum: (-(sum of the bytes)) & 0x7F.
std::uint8_t calcChecksum(const std::uint8_t* bytes, long length);

// True when every byte of the range is a MIDI data byte (top bit clear).
bool allDataBytes(const std::uint8_t* bytes, std::size_t length);

} // namespace NS_SysExPacking
