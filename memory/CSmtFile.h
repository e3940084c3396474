#pragma once

#include "memory/CSmtRecHdr.h"

#include <cstdint>
#include <memory>

// A file or sub-file of a container: its header, its table and its child records. A file of
// category 0 is a directory whose children are sub-files, one per run of items of one category.
class CSmtFile : public CSmtRecHdr
{
public:
    CSmtFile(std::uint16_t fileType, std::uint8_t category);

    std::uint32_t GetSize() const override;
    std::uint32_t Assemble(std::uint8_t* buffer, std::uint32_t offset,
                           std::uint32_t tableOffset) override;
    // Appends a data record to the children and counts the entry.
    std::uint32_t AddData(std::uint16_t id, const void* data, std::uint32_t size) override;

    // Adds an item of category under id: in a directory into the last sub-file, opening a new
    // one when the category differs from the last one's; in a single-category file only an
    // item of its own category. Answers the size, or 0 when nothing was added.
    std::uint32_t AddRecord(std::uint8_t category, std::uint16_t id, const void* data,
                            std::uint32_t size);

    bool IsDirectory() const { return m_flags & 0x80; }
    std::uint8_t Category() const { return m_category; }
    std::uint16_t NumEntries() const { return m_numEntries; }

private:
    void AppendChild(std::unique_ptr<CSmtRecHdr> child);

    std::uint16_t m_fileType;
    std::uint16_t m_version;
    std::uint8_t m_category;
    std::uint8_t m_flags;
    std::uint16_t m_numEntries;
    std::unique_ptr<CSmtRecHdr> m_firstChild;
    CSmtRecHdr* m_lastChild;
    // The category of the sub-file added last; 0 before the first one.
    std::uint8_t m_lastSubCategory;
};
