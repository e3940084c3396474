#include "memory/CSmtDataEncoder.h"

#include "memory/CSmtFile.h"
#include "memory/SmtRecords.h"

CSmtDataEncoder::CSmtDataEncoder() = default;

CSmtDataEncoder::~CSmtDataEncoder() = default;

bool CSmtDataEncoder::Start(std::uint16_t fileType, std::uint8_t category)
{
    m_root.reset();
    m_block.clear();
    if (category != kSmtDirectory && !smtIsCategory(category))
        return false;
    m_root = std::make_unique<CSmtFile>(fileType, category);
    return true;
}

std::uint32_t CSmtDataEncoder::SetData(std::uint8_t category, std::uint16_t number,
                                       const void* data, std::uint32_t size)
{
    std::uint16_t id = 0;
    if (!m_root || !smtStoredId(category, number, &id))
        return 0;
    return m_root->AddRecord(category, id, data, size);
}

const std::uint8_t* CSmtDataEncoder::End(std::uint32_t* size)
{
    *size = 0;
    if (!m_root)
        return nullptr;
    m_block.assign(m_root->GetSize(), 0);
    m_root->Assemble(m_block.data(), 0, 0);
    *size = std::uint32_t(m_block.size());
    return m_block.data();
}
