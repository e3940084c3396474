#pragma once

#include "memory/CSmtRecHdr.h"

#include <cstdint>
#include <vector>

// A data record: one item's bytes, padded with a zero byte to an even length.
class CSmtMemRec : public CSmtRecHdr
{
public:
    CSmtMemRec(std::uint16_t id, const void* data, std::uint32_t size);

    std::uint32_t GetSize() const override;
    std::uint32_t Assemble(std::uint8_t* buffer, std::uint32_t offset,
                           std::uint32_t tableOffset) override;
    // Appends a new data record at the end of this record's chain.
    std::uint32_t AddData(std::uint16_t id, const void* data, std::uint32_t size) override;

private:
    std::vector<std::uint8_t> m_bytes; // padded
};
