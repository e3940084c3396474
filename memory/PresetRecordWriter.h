#pragma once

#include "model/MemUtilities.h"

#include <cstdint>
#include <cstring>

// Builds one built-in library record in the collection image layout: the 16 title characters,
// the version, the attribute, the values in row order (16-bit values aligned to even offsets
// and big-endian, bits packed from the least significant bit) and the checksum in the last word.
class PresetRecordWriter
{
public:
    static constexpr std::uint32_t kTitleLength = 16;
    static constexpr std::uint32_t kFirstValue = 19;

    PresetRecordWriter(std::uint8_t* record, std::uint32_t size, const char* title,
                       std::uint16_t version)
        : m_record(record), m_size(size), m_position(kFirstValue)
    {
        std::memset(record, 0, size);
        const std::size_t length = std::strlen(title);
        for (std::uint32_t i = 0; i < kTitleLength; ++i)
            record[i] = i < length ? std::uint8_t(title[i]) : std::uint8_t(' ');
        record[16] = std::uint8_t(version >> 8);
        record[17] = std::uint8_t(version);
    }

    // One byte-wide value or one bit parameter of a single channel.
    void Byte(std::int32_t value) { m_record[m_position++] = std::uint8_t(value); }
    void Bit(std::int32_t value) { Byte(value & 1); }
    void Word(std::int32_t value)
    {
        m_position += m_position & 1;
        m_record[m_position++] = std::uint8_t(std::uint32_t(value) >> 8);
        m_record[m_position++] = std::uint8_t(value);
    }
    // count characters of text, space-padded.
    void Text(const char* text, std::uint32_t count)
    {
        const std::size_t length = std::strlen(text);
        for (std::uint32_t i = 0; i < count; ++i)
            Byte(i < length ? text[i] : ' ');
    }

    std::uint32_t Position() const { return m_position; }

    // Writes the checksum; answers whether the values ended where the checksum begins.
    bool Finish()
    {
        const std::uint16_t sum = mem_CalcCheckSum(m_record, m_size);
        std::memcpy(m_record + (m_size & ~1u) - 2, &sum, sizeof sum);
        return ((m_position + 1) & ~1u) == (m_size & ~1u) - 2;
    }

private:
    std::uint8_t* m_record;
    std::uint32_t m_size;
    std::uint32_t m_position;
};
