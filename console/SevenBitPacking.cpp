/*
 * Works group by group in both directions, up to seven data bytes against up to eight packed ones,
 * with packedLength giving pack its exact output size.
 */
#include "console/SevenBitPacking.h"

namespace SevenBitPacking {

std::vector<std::uint8_t> pack(const std::uint8_t* data, std::size_t length)
{
    std::vector<std::uint8_t> out;
    out.reserve(packedLength(length));
    for (std::size_t start = 0; start < length; start += 7) {
        const std::size_t count = length - start < 7 ? length - start : 7;
        std::uint8_t top = 0;
        for (std::size_t j = 0; j < count; ++j)
            top |= std::uint8_t(((data[start + j] >> 7) & 1u) << (6 - j));
        out.push_back(top);
        for (std::size_t j = 0; j < count; ++j)
            out.push_back(std::uint8_t(data[start + j] & 0x7F));
    }
    return out;
}

bool unpack(const std::uint8_t* packed, std::size_t length, std::vector<std::uint8_t>& out)
{
    // Cleared before the checks, so a refusal partway leaves only the bytes decoded up to then.
    out.clear();
    out.reserve(length - length / 8);
    for (std::size_t start = 0; start < length; start += 8) {
        // A short last group holds one data byte fewer than is left: 10 packed bytes make groups
        // of 7 and 1, while 9 end in a count of 0.
        const std::size_t count = length - start < 8 ? length - start - 1 : 7;
        if (count == 0)
            return false;
        const std::uint8_t top = packed[start];
        if (top & 0x80)
            return false;
        for (std::size_t j = 0; j < count; ++j) {
            const std::uint8_t low = packed[start + 1 + j];
            if (low & 0x80)
                return false;
            out.push_back(std::uint8_t(low | (((top >> (6 - j)) & 1u) << 7)));
        }
    }
    return true;
}

std::size_t packedLength(std::size_t length)
{
    // Adds length / 7 rounded up: 8 bytes give 8 + 14 / 7 = 10.
    return length + (length + 6) / 7;
}

} // namespace SevenBitPacking
