#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The 8-to-7 packing of binary data inside System Exclusive messages: every group of up to seven
// bytes is preceded by one byte that holds their top bits (bit 6 for the first byte of the group,
// bit 5 for the second, ...), and the group's bytes follow with their top bit cleared.
namespace SevenBitPacking {

std::vector<std::uint8_t> pack(const std::uint8_t* data, std::size_t length);

// False when the packed form cannot have come from pack (a byte with its top bit set, or a group
// that holds only its top-bit byte).
bool unpack(const std::uint8_t* packed, std::size_t length, std::vector<std::uint8_t>& out);

// The packed length of length bytes of data.
std::size_t packedLength(std::size_t length);

} // namespace SevenBitPacking
