#include "memory/CSmtMemRec.h"

#include "memory/SmtRecords.h"

#include <algorithm>

CSmtMemRec::CSmtMemRec(std::uint16_t id, const void* data, std::uint32_t size)
    : CSmtRecHdr(id, kSmtKindData)
{
    m_flag = size & 1u;
    m_length = size + (size & 1u);
    m_bytes.assign(m_length, 0);
    if (size != 0)
        std::copy_n(static_cast<const std::uint8_t*>(data), size, m_bytes.begin());
}

std::uint32_t CSmtMemRec::GetSize() const
{
    return kSmtRecHdrSize + m_length;
}

std::uint32_t CSmtMemRec::Assemble(std::uint8_t* buffer, std::uint32_t offset,
                                   std::uint32_t tableOffset)
{
    offset = WriteHeader(buffer, offset, tableOffset);
    std::copy(m_bytes.begin(), m_bytes.end(), buffer + offset);
    return offset + m_length;
}

std::uint32_t CSmtMemRec::AddData(std::uint16_t id, const void* data, std::uint32_t size)
{
    CSmtRecHdr* last = this;
    while (last->Next())
        last = last->Next();
    last->SetNext(std::make_unique<CSmtMemRec>(id, data, size));
    return size;
}
