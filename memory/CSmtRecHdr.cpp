#include "memory/CSmtRecHdr.h"

#include "memory/SmtRecords.h"

CSmtRecHdr::CSmtRecHdr(std::uint16_t id, std::uint8_t kind)
    : m_id(id), m_reserved(0), m_offset(0), m_kind(kind), m_flag(0), m_headerReserved{0, 0},
      m_length(0)
{
}

CSmtRecHdr::~CSmtRecHdr()
{
    // One record after the other, so that a long chain does not destroy itself recursively.
    std::unique_ptr<CSmtRecHdr> next = std::move(m_next);
    while (next)
        next = std::move(next->m_next);
}

std::uint32_t CSmtRecHdr::GetSize() const
{
    return kSmtRecHdrSize;
}

std::uint32_t CSmtRecHdr::Assemble(std::uint8_t* buffer, std::uint32_t offset,
                                   std::uint32_t tableOffset)
{
    return offset;
}

std::uint32_t CSmtRecHdr::AddData(std::uint16_t id, const void* data, std::uint32_t size)
{
    return 0;
}

std::uint32_t CSmtRecHdr::GetChainSize() const
{
    std::uint32_t size = 0;
    for (const CSmtRecHdr* record = this; record; record = record->Next())
        size += record->GetSize();
    return size;
}

std::uint32_t CSmtRecHdr::AssembleChain(std::uint8_t* buffer, std::uint32_t offset,
                                        std::uint32_t tableOffset)
{
    for (CSmtRecHdr* record = this; record; record = record->Next()) {
        offset = record->Assemble(buffer, offset, tableOffset);
        if (tableOffset != 0)
            tableOffset += kSmtTableEntrySize;
    }
    return offset;
}

std::uint32_t CSmtRecHdr::WriteHeader(std::uint8_t* buffer, std::uint32_t offset,
                                      std::uint32_t tableOffset)
{
    m_offset = offset;
    if (tableOffset != 0) {
        smtPut16(buffer + tableOffset, m_id);
        smtPut16(buffer + tableOffset + 2, m_reserved);
        smtPut32(buffer + tableOffset + 4, offset);
    }
    std::uint8_t* at = buffer + offset;
    at[0] = m_kind;
    at[1] = m_flag;
    at[2] = m_headerReserved[0];
    at[3] = m_headerReserved[1];
    smtPut32(at + 4, m_length);
    return offset + kSmtRecHdrSize;
}
