#include "memory/CSmtDataDecoder.h"

#include "memory/SmtRecords.h"

CSmtDataDecoder::CSmtDataDecoder()
    : m_block(nullptr), m_size(0), m_fileType(0), m_position(0), m_tableNext(0), m_tableEnd(0),
      m_version(0), m_category(0), m_flags(0), m_numEntries(0), m_headerFileType(0),
      m_status(kNotStarted)
{
}

CSmtDataDecoder::~CSmtDataDecoder() = default;

bool CSmtDataDecoder::Fail(Status status)
{
    m_status = status;
    return false;
}

bool CSmtDataDecoder::Inside(std::uint64_t offset, std::uint64_t count) const
{
    return offset <= m_size && count <= m_size - offset;
}

bool CSmtDataDecoder::Start(std::uint16_t fileType, const void* data, std::uint32_t size,
                            std::uint32_t offset)
{
    m_block = static_cast<const std::uint8_t*>(data);
    m_size = m_block ? size : 0;
    m_fileType = fileType;
    return StartFile(offset, false);
}

bool CSmtDataDecoder::StartFile(std::uint32_t offset, bool subFile)
{
    m_status = kNotStarted;
    m_position = offset;
    if (!Inside(offset, kSmtFileHdrSize))
        return Fail(kTruncated);
    _rec_hdr header;
    std::uint32_t at = smtGetRecHdr(&header, m_block, offset);
    if (header.kind != kSmtKindFile || header.length != 8)
        return Fail(kBadFileHeader);
    m_version = smtGet16(m_block + at);
    m_category = m_block[at + 2];
    m_flags = m_block[at + 3];
    m_numEntries = smtGet16(m_block + at + 4);
    m_headerFileType = smtGet16(m_block + at + 6);
    if (m_version > kSmtFormatVersion)
        return Fail(kWrongVersion);
    at = smtGetRecHdr(&header, m_block, at + 8);
    if (header.kind != kSmtKindTable || header.length % kSmtTableEntrySize != 0)
        return Fail(kBadTable);
    if (!Inside(at, header.length))
        return Fail(kTruncated);
    m_tableNext = at;
    m_tableEnd = at + header.length;

    if (m_category != kSmtDirectory) {
        if (m_flags != 0)
            return Fail(kBadFileHeader);
        m_status = kOK;
        return true;
    }
    // A directory holds single-category files only; one that pointed at a directory, itself
    // or the file around it, would be read again and again without end.
    if (subFile)
        return Fail(kNestedDirectory);
    if (m_flags != kSmtDirectoryFlags)
        return Fail(kBadFileHeader);
    if (m_tableNext >= m_tableEnd)
        return Fail(kEmptyDirectory);
    if (!StartNextSubFile())
        return false;
    m_status = kOK;
    return true;
}

bool CSmtDataDecoder::StartNextSubFile()
{
    _sub_rec_tbl entry;
    m_tableNext = smtGetSubTbl(&entry, m_block, m_tableNext);
    if (entry.id == 0)
        return Fail(kBadTable);
    if (!m_child)
        m_child = std::make_unique<CSmtDataDecoder>();
    m_child->m_block = m_block;
    m_child->m_size = m_size;
    m_child->m_fileType = m_fileType;
    if (!m_child->StartFile(entry.offset, true))
        return Fail(m_child->m_status);
    return true;
}

const std::uint8_t* CSmtDataDecoder::GetData(std::uint16_t* category, std::uint16_t* number,
                                             std::uint32_t* size)
{
    if (m_status != kOK)
        return nullptr;
    if (m_category == kSmtDirectory)
        return NextOfDirectory(category, number, size);
    return NextOfFile(category, number, size);
}

const std::uint8_t* CSmtDataDecoder::NextOfDirectory(std::uint16_t* category, std::uint16_t* number,
                                                     std::uint32_t* size)
{
    for (;;) {
        if (const std::uint8_t* item = m_child->GetData(category, number, size))
            return item;
        if (m_child->Failed()) {
            Fail(m_child->m_status);
            return nullptr;
        }
        if (m_tableNext >= m_tableEnd) {
            m_status = kEnd;
            return nullptr;
        }
        if (!StartNextSubFile())
            return nullptr;
    }
}

const std::uint8_t* CSmtDataDecoder::NextOfFile(std::uint16_t* category, std::uint16_t* number,
                                                std::uint32_t* size)
{
    if (m_tableNext >= m_tableEnd) {
        m_status = kEnd;
        return nullptr;
    }
    _sub_rec_tbl entry;
    m_tableNext = smtGetSubTbl(&entry, m_block, m_tableNext);
    if (!Inside(entry.offset, kSmtRecHdrSize)) {
        Fail(kTruncated);
        return nullptr;
    }
    _rec_hdr header;
    const std::uint32_t data = smtGetRecHdr(&header, m_block, entry.offset);
    if (header.kind != kSmtKindData) {
        Fail(kBadRecord);
        return nullptr;
    }
    // The padding byte is counted in the length; a padded record of length 0 has none, and
    // its size would wrap round to 0xFFFFFFFF.
    const std::uint32_t padding = header.flag & 1u;
    if (padding > header.length) {
        Fail(kBadPadding);
        return nullptr;
    }
    if (!Inside(data, header.length)) {
        Fail(kTruncated);
        return nullptr;
    }
    *category = m_category;
    *number = smtNumberFromId(m_category, entry.id);
    *size = header.length - padding;
    return m_block + data;
}
