#include "memory/SmtRecords.h"

namespace {

// How a category turns item numbers into stored ids.
enum class NumberRule
{
    None,      // not a category of items
    Upto100,   // 0 .. 0x100; 0x100 is stored as 0xFFFE
    UptoFF,    // 0 .. 0xFF, stored as they are
    PlusOne,   // any number, stored as number + 1
    AsIs,      // any number, stored as it is
    AlwaysOne, // any number, stored as 0 and read back as 0x100
};

constexpr std::uint16_t kWholeLibrary = 0x100;
constexpr std::uint16_t kWholeLibraryId = 0xFFFE;

NumberRule RuleOf(std::uint8_t category)
{
    switch (category) {
    case 0x10: // Scene Memory Library
    case 0x20: // automix library
    case 0x37: // Input Patch Library
    case 0x38: // Output Patch Library
    case 0x39:
    case 0x3A:
        return NumberRule::Upto100;
    case 0x31: // EQ Library
    case 0x32: // Gate Library
    case 0x33: // Comp Library
    case 0x34: // Effect Library
    case 0x35: // Channel Library
    case 0x36:
        return NumberRule::UptoFF;
    case 0x41: // User Define Layer
    case 0x42:
    case 0x44: // User Assignable Layer
        return NumberRule::PlusOne;
    case 0x43: // User Define Keys
    case 0xF0: // Plug-in effect card data
        return NumberRule::AsIs;
    case 0x50: // Setup Memory
    case 0x60: // Program Collection
    case 0x70: // Control Collection
        return NumberRule::AlwaysOne;
    default:
        return NumberRule::None;
    }
}

} // namespace

std::uint16_t smtGet16(const std::uint8_t* at)
{
    return std::uint16_t((at[0] << 8) | at[1]);
}

std::uint32_t smtGet32(const std::uint8_t* at)
{
    return (std::uint32_t(at[0]) << 24) | (std::uint32_t(at[1]) << 16) |
           (std::uint32_t(at[2]) << 8) | std::uint32_t(at[3]);
}

void smtPut16(std::uint8_t* at, std::uint16_t value)
{
    at[0] = std::uint8_t(value >> 8);
    at[1] = std::uint8_t(value);
}

void smtPut32(std::uint8_t* at, std::uint32_t value)
{
    at[0] = std::uint8_t(value >> 24);
    at[1] = std::uint8_t(value >> 16);
    at[2] = std::uint8_t(value >> 8);
    at[3] = std::uint8_t(value);
}

std::uint32_t smtGetRecHdr(_rec_hdr* header, const std::uint8_t* block, std::uint32_t offset)
{
    const std::uint8_t* at = block + offset;
    header->kind = at[0];
    header->flag = at[1];
    header->reserved[0] = at[2];
    header->reserved[1] = at[3];
    header->length = smtGet32(at + 4);
    return offset + kSmtRecHdrSize;
}

std::uint32_t smtGetSubTbl(_sub_rec_tbl* entry, const std::uint8_t* block, std::uint32_t offset)
{
    const std::uint8_t* at = block + offset;
    entry->id = smtGet16(at);
    entry->reserved = smtGet16(at + 2);
    entry->offset = smtGet32(at + 4);
    return offset + kSmtTableEntrySize;
}

bool smtIsCategory(std::uint8_t category)
{
    return RuleOf(category) != NumberRule::None;
}

bool smtStoredId(std::uint8_t category, std::uint16_t number, std::uint16_t* id)
{
    switch (RuleOf(category)) {
    case NumberRule::None:
        return false;
    case NumberRule::Upto100:
        if (number > kWholeLibrary)
            return false;
        *id = number == kWholeLibrary ? kWholeLibraryId : number;
        return true;
    case NumberRule::UptoFF:
        if (number > 0xFF)
            return false;
        *id = number;
        return true;
    case NumberRule::PlusOne:
        *id = std::uint16_t(number + 1);
        return true;
    case NumberRule::AsIs:
        *id = number;
        return true;
    case NumberRule::AlwaysOne:
        *id = 0;
        return true;
    }
    return false;
}

std::uint16_t smtNumberFromId(std::uint8_t category, std::uint16_t id)
{
    switch (RuleOf(category)) {
    case NumberRule::Upto100:
        return id == kWholeLibraryId ? kWholeLibrary : id;
    case NumberRule::PlusOne:
        return std::uint16_t(id - 1);
    case NumberRule::AlwaysOne:
        return kWholeLibrary;
    default:
        return id;
    }
}
