#include "memory/CSmtFile.h"

#include "memory/CSmtMemRec.h"
#include "memory/SmtRecords.h"

CSmtFile::CSmtFile(std::uint16_t fileType, std::uint8_t category)
    : CSmtRecHdr(category, kSmtKindFile), m_fileType(fileType), m_version(kSmtFormatVersion),
      m_category(category), m_flags(category == kSmtDirectory ? kSmtDirectoryFlags : 0),
      m_numEntries(0), m_lastChild(nullptr), m_lastSubCategory(0)
{
    m_length = 8;
}

std::uint32_t CSmtFile::GetSize() const
{
    const std::uint32_t children = m_firstChild ? m_firstChild->GetChainSize() : 0;
    return kSmtFileHdrSize + kSmtTableEntrySize * m_numEntries + children;
}

std::uint32_t CSmtFile::Assemble(std::uint8_t* buffer, std::uint32_t offset,
                                 std::uint32_t tableOffset)
{
    const std::uint32_t start = offset;
    offset = WriteHeader(buffer, offset, tableOffset);
    std::uint8_t* at = buffer + offset;
    smtPut16(at, m_version);
    at[2] = m_category;
    at[3] = m_flags;
    smtPut16(at + 4, m_numEntries);
    smtPut16(at + 6, m_fileType);
    at += 8;
    // The table's own header.
    at[0] = kSmtKindTable;
    at[1] = 0;
    at[2] = 0;
    at[3] = 0;
    smtPut32(at + 4, kSmtTableEntrySize * m_numEntries);
    offset = start + kSmtFileHdrSize + kSmtTableEntrySize * m_numEntries;
    if (m_firstChild)
        offset = m_firstChild->AssembleChain(buffer, offset, start + kSmtFileHdrSize);
    return offset;
}

void CSmtFile::AppendChild(std::unique_ptr<CSmtRecHdr> child)
{
    CSmtRecHdr* added = child.get();
    if (m_lastChild)
        m_lastChild->SetNext(std::move(child));
    else
        m_firstChild = std::move(child);
    m_lastChild = added;
    ++m_numEntries;
}

std::uint32_t CSmtFile::AddData(std::uint16_t id, const void* data, std::uint32_t size)
{
    if (m_numEntries == 0xFFFF)
        return 0;
    AppendChild(std::make_unique<CSmtMemRec>(id, data, size));
    return size;
}

std::uint32_t CSmtFile::AddRecord(std::uint8_t category, std::uint16_t id, const void* data,
                                  std::uint32_t size)
{
    if (!IsDirectory())
        return category == m_category ? AddData(id, data, size) : 0;
    if (category == kSmtDirectory)
        return 0;
    if (!m_lastChild || category != m_lastSubCategory) {
        if (m_numEntries == 0xFFFF)
            return 0;
        AppendChild(std::make_unique<CSmtFile>(m_fileType, category));
        m_lastSubCategory = category;
    }
    return static_cast<CSmtFile*>(m_lastChild)->AddData(id, data, size);
}
