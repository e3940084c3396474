#pragma once

#include <cstdint>

// The pieces of a container file: the big-endian record tree of library files and of the console
// data in editor and console files. Every container of this system carries file type 0x0300.
constexpr std::uint16_t kSmtFileType = 0x0300;
constexpr std::uint16_t kSmtFormatVersion = 0x0100;
// Category 0 is a directory of sub-files, one per category.
constexpr std::uint8_t kSmtDirectory = 0x00;
constexpr std::uint8_t kSmtDirectoryFlags = 0x80;

enum SmtRecordKind : std::uint8_t
{
    kSmtKindFile = 1,
    kSmtKindTable = 2,
    kSmtKindData = 3,
};

// Bytes of a record header, of a file's header with its table header, and of a table entry.
constexpr std::uint32_t kSmtRecHdrSize = 8;
constexpr std::uint32_t kSmtFileHdrSize = 24;
constexpr std::uint32_t kSmtTableEntrySize = 8;

// The header in front of every part of a file.
struct _rec_hdr
{
    std::uint8_t kind;
    std::uint8_t flag; // data records: 1 when one zero byte pads the length to even
    std::uint8_t reserved[2];
    std::uint32_t length; // bytes behind the header
};

// One entry of a file's table: the item's stored number (or a directory's sub-file category)
// and the offset of its record from the start of the whole block.
struct _sub_rec_tbl
{
    std::uint16_t id;
    std::uint16_t reserved;
    std::uint32_t offset;
};

// Read a header or table entry at offset of block and answer the offset behind it. The caller
// has checked that the 8 bytes lie inside the block.
std::uint32_t smtGetRecHdr(_rec_hdr* header, const std::uint8_t* block, std::uint32_t offset);
std::uint32_t smtGetSubTbl(_sub_rec_tbl* entry, const std::uint8_t* block, std::uint32_t offset);

void smtPut16(std::uint8_t* at, std::uint16_t value);
void smtPut32(std::uint8_t* at, std::uint32_t value);
std::uint16_t smtGet16(const std::uint8_t* at);
std::uint32_t smtGet32(const std::uint8_t* at);

// The number rules of the categories: whether a category may be stored at all, the id under
// which an item number is stored (false when the number is out of range for the category), and
// the number an id reads back as.
bool smtIsCategory(std::uint8_t category);
bool smtStoredId(std::uint8_t category, std::uint16_t number, std::uint16_t* id);
std::uint16_t smtNumberFromId(std::uint8_t category, std::uint16_t id);
