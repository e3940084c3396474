#pragma once

#include <cstdint>
#include <memory>

// Walks a container held in memory and hands its items back one by one. The block stays the
// caller's; the items' bytes are answered inside it. Every offset and length read from the
// block is checked against its size, and the reason a Start or GetData gave nothing is kept.
class CSmtDataDecoder
{
public:
    enum Status
    {
        kOK = 0,
        kEnd,             // every item has been read
        kNotStarted,      // no successful Start
        kTruncated,       // a header, table or record reaches beyond the block
        kBadFileHeader,   // not a file header of length 8, or flags that do not fit the category
        kWrongVersion,    // format version above 0x0100
        kBadTable,        // no table record, a table not of whole entries, or an entry id 0
        kEmptyDirectory,  // a directory without entries
        kNestedDirectory, // a directory entry pointing at a directory (the root included)
        kBadRecord,       // an entry pointing at something other than a data record
        kBadPadding,      // a data record of length 0 that says it is padded
    };

    CSmtDataDecoder();
    ~CSmtDataDecoder();

    CSmtDataDecoder(const CSmtDataDecoder&) = delete;
    CSmtDataDecoder& operator=(const CSmtDataDecoder&) = delete;

    // Reads and checks the file header at offset; the file type is kept for sub-files and not
    // compared with the header's.
    bool Start(std::uint16_t fileType, const void* data, std::uint32_t size, std::uint32_t offset);
    // The next item's bytes with its category, number and size; null at the end or at damage
    // (GetStatus tells which), and from then on.
    const std::uint8_t* GetData(std::uint16_t* category, std::uint16_t* number,
                                std::uint32_t* size);
    Status GetStatus() const { return m_status; }
    // Whether the reading ended at damage rather than at the end or before a Start.
    bool Failed() const { return m_status != kOK && m_status != kEnd; }

    std::uint16_t Version() const { return m_version; }
    std::uint8_t Category() const { return m_category; }
    std::uint8_t Flags() const { return m_flags; }
    std::uint16_t NumEntries() const { return m_numEntries; }
    std::uint16_t FileType() const { return m_headerFileType; }

private:
    bool StartFile(std::uint32_t offset, bool subFile);
    bool Fail(Status status);
    // Whether count bytes from offset lie inside the block.
    bool Inside(std::uint64_t offset, std::uint64_t count) const;
    const std::uint8_t* NextOfDirectory(std::uint16_t* category, std::uint16_t* number,
                                        std::uint32_t* size);
    const std::uint8_t* NextOfFile(std::uint16_t* category, std::uint16_t* number,
                                   std::uint32_t* size);
    // Starts the child at the directory's next table entry.
    bool StartNextSubFile();

    const std::uint8_t* m_block;
    std::uint32_t m_size;
    std::uint16_t m_fileType;
    std::uint32_t m_position;
    std::uint32_t m_tableNext;
    std::uint32_t m_tableEnd;
    std::uint16_t m_version;
    std::uint8_t m_category;
    std::uint8_t m_flags;
    std::uint16_t m_numEntries;
    std::uint16_t m_headerFileType;
    std::unique_ptr<CSmtDataDecoder> m_child;
    Status m_status;
};
