/*
 * Turns numbers and 8-bit data into bytes whose top bit stays clear, and back. The readers of
 * elements and values check their bytes before they store anything, so refused input leaves the
 * caller's variable untouched. The 8-to-7 packing moves the top bits of a group into a leading
 * byte, and the output buffer must already hold packedLength(length) bytes. Nothing is kept
 * between calls.
 */
#include "server/NS_SysExPacking.h"

namespace NS_SysExPacking {

bool appendElement(std::vector<std::uint8_t>& out, std::uint32_t element)
{
    // Tested before adding 1, so that 0xFFFFFFFF cannot wrap to 0. The largest element accepted is
    // 16509, sent as 00 7F 7F.
    if (element >= kMaxEscapedElementPlusOne)
        return false;
    const std::uint32_t plusOne = element + 1;
    if (plusOne <= 127) {
        out.push_back(static_cast<std::uint8_t>(plusOne));
        return true;
    }
    // Zero is free to mark the escape, since element + 1 is at least 1. Element 127 goes out as 00
    // 00 01.
    out.push_back(0x00);
    append14(out, plusOne - 127);
    return true;
}

std::size_t readElement(const std::uint8_t* bytes, std::size_t available, std::uint32_t* element)
{
    if (available < 1 || bytes[0] & 0x80)
        return 0;
    if (bytes[0] != 0) {
        *element = bytes[0] - 1u;
        return 1;
    }
    std::uint32_t escaped = 0;
    // The count is tested first, so read14 does not reach past the available bytes.
    if (available < 3 || !read14(bytes + 1, &escaped))
        return 0;
    *element = 127 + escaped - 1;
    return 3;
}

void appendValue(std::vector<std::uint8_t>& out, std::int32_t value)
{
    // Bits 28 to 31 are dropped, so only -134217728 to 134217727 survive a round trip.
    const auto bits = static_cast<std::uint32_t>(value);
    out.push_back(static_cast<std::uint8_t>((bits >> 21) & 0x7F));
    out.push_back(static_cast<std::uint8_t>((bits >> 14) & 0x7F));
    out.push_back(static_cast<std::uint8_t>((bits >> 7) & 0x7F));
    out.push_back(static_cast<std::uint8_t>(bits & 0x7F));
}

bool readValue(const std::uint8_t* bytes, std::int32_t* value)
{
    if (!allDataBytes(bytes, 4))
        return false;
    std::uint32_t bits = (std::uint32_t(bytes[0]) << 21) | (std::uint32_t(bytes[1]) << 14) |
                         (std::uint32_t(bytes[2]) << 7) | std::uint32_t(bytes[3]);
    // Copies the sign upwards: 7F 7F 7F 7F gives 0x0FFFFFFF, which becomes -1.
    if (bits & 0x08000000u)
        bits |= 0xF0000000u;
    *value = static_cast<std::int32_t>(bits);
    return true;
}

void append14(std::vector<std::uint8_t>& out, std::uint32_t number)
{
    // Numbers above kMax14Bit lose their upper bits here without notice, so the caller checks the
    // range.
    out.push_back(static_cast<std::uint8_t>((number >> 7) & 0x7F));
    out.push_back(static_cast<std::uint8_t>(number & 0x7F));
}

bool read14(const std::uint8_t* bytes, std::uint32_t* number)
{
    if (!allDataBytes(bytes, 2))
        return false;
    *number = std::uint32_t(bytes[0]) * 128 + bytes[1];
    return true;
}

std::size_t packedLength(std::size_t length)
{
    return length + (length + 6) / 7;
}

std::size_t unpackedLength(std::size_t length)
{
    const std::size_t groups = length / 8;
    const std::size_t rest = length % 8;
    // Ten packed bytes are one full group and a rest of two: 7 + 1 = 8.
    return groups * 7 + (rest > 1 ? rest - 1 : 0);
}

std::size_t convert8to7(const std::uint8_t* in, std::size_t length, std::uint8_t* out)
{
    std::size_t written = 0;
    for (std::size_t start = 0; start < length; start += 7) {
        const std::size_t count = length - start < 7 ? length - start : 7;
        std::uint8_t top = 0;
        for (std::size_t k = 0; k < count; ++k)
            if (in[start + k] & 0x80)
                top |= static_cast<std::uint8_t>(0x40 >> k);
        // C1 02 becomes 40 41 02. The output runs ahead of the input, so the two buffers must not
        // overlap.
        out[written++] = top;
        for (std::size_t k = 0; k < count; ++k)
            out[written++] = in[start + k] & 0x7F;
    }
    return written;
}

std::size_t convert7to8(std::uint8_t* in, std::size_t length, std::uint8_t* out)
{
    // In place the write position stays behind the read position: each group of up to 8
    // packed bytes yields one byte fewer.
    std::uint8_t* target = out ? out : in;
    std::size_t written = 0;
    for (std::size_t start = 0; start < length; start += 8) {
        const std::size_t count = length - start < 8 ? length - start - 1 : 7;
        // Copied first, because in place the first write of the first group lands on this byte.
        const std::uint8_t top = in[start];
        for (std::size_t k = 0; k < count; ++k) {
            std::uint8_t byte = in[start + 1 + k] & 0x7F;
            if (top & (0x40 >> k))
                byte |= 0x80;
            target[written++] = byte;
        }
    }
    return written;
}

std::uint8_t calcChecksum(const std::uint8_t* bytes, long length)
{
    std::uint32_t sum = 0;
    for (long k = 0; k < length; ++k)
        sum += bytes[k];
    // A sum of 0x90 gives 0x70; together they make 0x100, whose low 7 bits are zero.
    return static_cast<std::uint8_t>((0u - sum) & 0x7F);
}

bool allDataBytes(const std::uint8_t* bytes, std::size_t length)
{
    for (std::size_t k = 0; k < length; ++k)
        if (bytes[k] & 0x80)
            return false;
    return true;
}

} // namespace NS_SysExPacking
