/*
 * Implements a library of fixed-size records that are filled from the live elements by a store and
 * delivered back to them by a recall. Entry 0 is the undo entry, the entries from 1 to
 * m_numPresets are read from a constant table, and the rest live in the entry store. Outside the
 * presets, an entry counts as filled only while its checksum matches. Store and Clear save the old
 * entry in entry 0, whereas Recall saves the live state there, by way of m_workRecord.
 * m_workBuffer is shared scratch space for imports and preset copies, so its contents do not
 * outlast an operation.
 */
#include "memory/CLibraryBase.h"

#include "memory/CMixerMemoryBase.h"
#include "model/CElement.h"
#include "model/MemStatus.h"
#include "model/MemUtilities.h"

#include <cstring>

int CLibraryBase::sNumAllocatedForClass = 0;

namespace {

constexpr std::uint32_t kEntryStoreRegion = 0x70000000u;
constexpr std::uint32_t kWorkRegion = 0xE0000000u;

// These titles are copied with a fixed length of kTitleLength and no search for their end, so
// neither may be shortened below that.
constexpr char kNoDataTitle[] = "[   No Data!   ]";
constexpr char kUndoTitle[] = "   Undo Data    ";
constexpr char kUndoNumber[] = "  U.";

// The callback bits in the order they are called, and whether the operation's mask must have
// the bit for its procedure to be called.
struct CallbackOrder
{
    std::uint32_t bit;
    bool always;
};
// The always entries run whatever the mask says. With mask 0x8 and every procedure set, the calls
// are the effect procedure, then bit 0x8, then bit 0x2.
constexpr CallbackOrder kCallbackOrder[CLibraryBase::kNumCallbacks] = {
    {0x4, false},   {0x20, false},  {0x40, false}, {0x80, false},
    {0x200, false}, {0x400, false}, {0x1, false},  {CLibraryBase::kEffectCallbackBit, true},
    {0x10, false},  {0x8, false},   {0x2, true}};

// The slot of a callback bit; kNumCallbacks for a bit that has none.
std::uint32_t CallbackSlot(std::uint32_t bit)
{
    // The position in this list is the index into m_callbacks and has nothing to do with the call
    // order: bit 0x4 is called first but sits in slot 2. Every bit in kCallbackOrder must also be
    // listed here, because ExecLibraryCallbackProc uses the slot without checking it.
    constexpr std::uint32_t bits[CLibraryBase::kNumCallbacks] = {
        0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x80, 0x200, 0x400, CLibraryBase::kEffectCallbackBit};
    for (std::uint32_t i = 0; i < CLibraryBase::kNumCallbacks; ++i) {
        if (bits[i] == bit)
            return i;
    }
    return CLibraryBase::kNumCallbacks;
}

// Event 3 of the undo entry reaches only the procedure of bit 8.
constexpr std::uint32_t kUndoEventMask = 0x8;

// Record words are stored high byte first whatever the host's own order, and are read bytewise so
// that p needs no alignment. The bytes 0x01 0x2C give 300.
std::uint16_t ReadBE16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

void WriteBE16(std::uint8_t* p, std::uint16_t value)
{
    p[0] = static_cast<std::uint8_t>(value >> 8);
    p[1] = static_cast<std::uint8_t>(value);
}

// Titles in a record carry no terminator, so the target needs kTitleLength + 1 bytes.
void CopyTitle(const void* record, char* title)
{
    std::memcpy(title, record, CLibraryBase::kTitleLength);
    title[CLibraryBase::kTitleLength] = '\0';
}

// Rounds up to whole 4-byte words, the unit AllocateMemory is asked in: 990 bytes become 248
// words, which is 992 bytes.
std::uint32_t Words(std::uint32_t bytes)
{
    return (bytes + 3) / 4;
}

} // namespace

// An element number of 0 means that the library has no such element. m_numberLastIndex starts at 1
// because SetLibNumberNow writes the parameter just before it.
CLibraryBase::CLibraryBase(CMixerMemoryBase* memory)
    : CCollectionBase(memory), m_numEntries(0), m_numPresets(0), m_numExtraBlocks(0),
      m_presetTable(nullptr), m_workRecord(nullptr), m_entryStore(nullptr), m_readOnlyFirst(0),
      m_readOnlyLast(0), m_firstDisplayNumber(1), m_forceWriteEnable(0),
      m_libraries(memory != nullptr ? memory->GetLibraries() : nullptr), m_numberElement(0),
      m_numberLastIndex(1), m_titleElement(0), m_callbacks{}
{
    ++sNumAllocatedForClass;
}

// Both blocks go back through the memory object that handed them out, so that object has to
// outlive the library.
CLibraryBase::~CLibraryBase()
{
    if (m_memory != nullptr) {
        m_memory->DeallocateMemory(m_workRecord);
        m_memory->DeallocateMemory(m_entryStore);
    }
    --sNumAllocatedForClass;
}

int CLibraryBase::Initialize()
{
    // A kind builds its element table and stores; a plain library stays invalid.
    return 0;
}

// Presets need no block, but the undo entry does. With 33 entries, 1 preset and no extra blocks
// this gives 32: block 0 for entry 0 and blocks 1 to 31 for entries 2 to 32.
std::uint32_t CLibraryBase::NumBlocks() const
{
    return m_numEntries > m_numPresets ? m_numEntries - m_numPresets + m_numExtraBlocks : 0;
}

void* CLibraryBase::AllocateMemory()
{
    // The entry counts and the record size must be settled before this runs, since both blocks are
    // sized from them here.
    const std::uint32_t storeBytes = NumBlocks() * EntrySize();
    // A request of no bytes would answer the region's next free byte without handing it out.
    if (storeBytes != 0) {
        m_entryStore = static_cast<std::uint8_t*>(
            m_memory->AllocateMemory(Words(storeBytes), 2, kEntryStoreRegion));
    }
    // Room for one record: the live state as it was before a recall, held until it may go into the
    // undo entry.
    if (EntrySize() != 0) {
        m_workRecord = static_cast<std::uint8_t*>(
            m_memory->AllocateMemory(Words(EntrySize()), 2, kWorkRegion));
    }
    return CCollectionBase::AllocateMemory();
}

// --- Where entries live ----------------------------------------------------------------------

int CLibraryBase::IsPreset(std::uint16_t entry) const
{
    // Entry 0 is never a preset, even in a library that has presets.
    return entry >= 1 && entry <= m_numPresets ? 1 : 0;
}

std::uint32_t CLibraryBase::PresetIndex(std::uint16_t entry) const
{
    // Meaningful only after IsPreset has agreed, since entry 0 would wrap to the largest 32-bit
    // value.
    return static_cast<std::uint32_t>(entry) - 1;
}

std::uint32_t CLibraryBase::MemblockIndex(std::uint16_t entry) const
{
    // Extra blocks lie between the undo entry and the first stored one. With 1 preset and 2 extra
    // blocks, entry 2 lives in block 3 and blocks 1 and 2 belong to no entry. A preset number must
    // not be passed in.
    return entry == 0 ? 0 : entry - m_numPresets + m_numExtraBlocks;
}

int CLibraryBase::GetIndLibAddress(std::uint16_t entry, std::uint8_t** address)
{
    *address = nullptr;
    if (!InRange(entry))
        return kMemStatusOutOfRange;
    if (IsPreset(entry)) {
        if (m_presetTable == nullptr)
            return kMemStatusNotAvailable;
        // The preset table is constant data: callers only read a preset's record.
        *address = const_cast<std::uint8_t*>(m_presetTable) + PresetIndex(entry) * EntrySize();
        return kMemStatusOK;
    }
    // Without a store there is no record to point at, so the address stays null and the status
    // tells why.
    if (m_entryStore == nullptr)
        return kMemStatusNotAvailable;
    *address = m_entryStore + MemblockIndex(entry) * EntrySize();
    return kMemStatusOK;
}

std::uint8_t* CLibraryBase::Record(std::uint16_t entry)
{
    std::uint8_t* address = nullptr;
    // Folds an uninitialized library, a bad entry number and a missing store into one null
    // pointer, so callers need a single test.
    return IsInitialized() && GetIndLibAddress(entry, &address) == kMemStatusOK ? address : nullptr;
}

// --- Checksums -------------------------------------------------------------------------------

std::uint16_t CLibraryBase::CalcCheckSumCore(const void* record, std::uint32_t size)
{
    if (record == nullptr || size < 2)
        return 0;
    const std::uint16_t stored = mem_CalcCheckSum(record, size);
    std::uint8_t bytes[2];
    // The result of mem_CalcCheckSum is taken as the two bytes it occupies in memory and reread
    // high byte first. That makes it directly comparable with the word GetCheckSumCore reads from
    // a record.
    std::memcpy(bytes, &stored, 2);
    return ReadBE16(bytes);
}

int CLibraryBase::SetCheckSumCore(void* record, std::uint32_t size)
{
    if (record == nullptr || size < 2)
        return kMemStatusWrongDataSize;
    // The checksum is the last whole word of the record, and an odd size is rounded down first:
    // sizes 990 and 991 both put it at offset 988. Any change to the record has to come before
    // this call.
    WriteBE16(static_cast<std::uint8_t*>(record) + (size & ~1u) - 2,
              CalcCheckSumCore(record, size));
    return kMemStatusOK;
}

std::uint16_t CLibraryBase::GetCheckSumCore(const void* record, std::uint32_t size)
{
    if (record == nullptr || size < 2)
        return 0;
    return ReadBE16(static_cast<const std::uint8_t*>(record) + (size & ~1u) - 2);
}

int CLibraryBase::CheckCheckSumCore(const void* record, std::uint32_t size)
{
    if (record == nullptr || size < 2)
        return 0;
    // This comparison decides whether a stored entry counts as filled, so code that edits a record
    // without renewing the checksum makes the entry look empty.
    return GetCheckSumCore(record, size) == CalcCheckSumCore(record, size) ? 1 : 0;
}

int CLibraryBase::SetCheckSumToBuffer(void* record, std::uint32_t size)
{
    return SetCheckSumCore(record, size);
}

// An entry's checksum never reaches past its record.
std::uint16_t CLibraryBase::CalcCheckSum(std::uint16_t entry, std::uint32_t size)
{
    return CalcCheckSumCore(Record(entry), size < EntrySize() ? size : EntrySize());
}

int CLibraryBase::SetCheckSum(std::uint16_t entry, std::uint32_t size)
{
    // A preset is constant data and is left alone. The answer is still OK, so this status does not
    // show that a checksum was written.
    if (IsPreset(entry))
        return kMemStatusOK;
    std::uint8_t* record = Record(entry);
    if (record == nullptr)
        return kMemStatusNotAvailable;
    return SetCheckSumCore(record, size < EntrySize() ? size : EntrySize());
}

std::uint16_t CLibraryBase::GetCheckSum(std::uint16_t entry, std::uint32_t size)
{
    // An entry that has no record answers 0 through the null check of the core, which looks the
    // same as a stored checksum of 0.
    return GetCheckSumCore(Record(entry), size < EntrySize() ? size : EntrySize());
}

int CLibraryBase::CheckCheckSum(std::uint16_t entry, std::uint32_t size)
{
    return CheckCheckSumCore(Record(entry), size < EntrySize() ? size : EntrySize());
}

std::uint16_t CLibraryBase::CalcCheckSumForTable(std::uint16_t entry, std::uint32_t size)
{
    return CalcCheckSum(entry, size);
}

bool CLibraryBase::HasValidData(std::uint16_t entry)
{
    if (!IsInitialized() || !InRange(entry))
        return false;
    // Presets are built into the program and always hold data, whatever their checksum word
    // (CopyLibrary recomputes it for a copy).
    if (IsPreset(entry))
        return m_presetTable != nullptr;
    // The whole record is checked, so a single stale byte is enough to make the entry count as
    // empty.
    return CheckCheckSum(entry, EntrySize()) == 1;
}

// --- Attributes and protection ---------------------------------------------------------------

int CLibraryBase::GetLibAttributeCore(const void* record)
{
    if (record == nullptr)
        return 0;
    return static_cast<const std::uint8_t*>(record)[kAttributeOffset] & kAttributeBits;
}

int CLibraryBase::GetLibAttribute(std::uint16_t entry)
{
    return GetLibAttributeCore(Record(entry));
}

int CLibraryBase::SetLibAttributeCore(void* record, std::uint32_t size, std::uint8_t attribute)
{
    // The record must hold at least the header and the checksum word behind it.
    if (record == nullptr || size < kRecordHeaderSize + 2)
        return kMemStatusWrongDataSize;
    std::uint8_t& byte = static_cast<std::uint8_t*>(record)[kAttributeOffset];
    // Only the bits in kAttributeBits are replaced; the others in this byte keep their value.
    byte = static_cast<std::uint8_t>((byte & ~kAttributeBits) | (attribute & kAttributeBits));
    return SetCheckSumCore(record, size);
}

int CLibraryBase::SetLibAttributeCore(std::uint16_t entry, std::uint8_t attribute)
{
    // This form looks neither at the read-only range nor at whether the entry is filled.
    // SetLibAttribute makes those checks before it calls here.
    if (IsPreset(entry))
        return kMemStatusNotAvailable;
    return SetLibAttributeCore(Record(entry), EntrySize(), attribute);
}

int CLibraryBase::SetLibAttribute(std::uint16_t entry, std::uint8_t attribute)
{
    if (!InRange(entry))
        return kMemStatusOutOfRange;
    if (IsReadOnly(entry))
        return kMemStatusReadOnly;
    // An empty entry has to stop here, because the core renews the checksum and would thereby turn
    // leftover bytes into a filled entry.
    if (!HasValidData(entry) || IsPreset(entry))
        return kMemStatusNotAvailable;
    return SetLibAttributeCore(entry, attribute);
}

int CLibraryBase::GetProtectFromBuffer(const void* record)
{
    return (GetLibAttributeCore(record) & kProtectBit) != 0 ? 1 : 0;
}

int CLibraryBase::SetProtectToBuffer(void* record, std::uint32_t size, std::uint8_t on)
{
    if (record == nullptr || size < kRecordHeaderSize + 2)
        return kMemStatusWrongDataSize;
    std::uint8_t& byte = static_cast<std::uint8_t*>(record)[kAttributeOffset];
    // Touches the protect bit alone, unlike SetLibAttributeCore, which replaces all attribute bits
    // at once.
    byte = static_cast<std::uint8_t>(on ? byte | kProtectBit : byte & ~kProtectBit);
    return SetCheckSumCore(record, size);
}

int CLibraryBase::GetProtect(std::uint16_t entry)
{
    if (!IsInitialized())
        return 0;
    // A number beyond the library answers protected, so a caller that asks only this question does
    // not go on to write.
    if (!InRange(entry))
        return 1;
    // The protect bit of an entry without valid data means nothing; answering 0 lets a store fill
    // that entry.
    if (!HasValidData(entry))
        return 0;
    return GetProtectFromBuffer(Record(entry));
}

int CLibraryBase::SetProtect(std::uint16_t entry, std::uint8_t on, std::uint32_t mask)
{
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    if (!InRange(entry))
        return kMemStatusOutOfRange;
    if (!HasValidData(entry))
        return kMemStatusNotAvailable;
    // The other attributes are read first and written back with the one bit changed, since
    // SetLibAttribute replaces them all. It also does the refusing for read-only entries and
    // presets.
    const int attribute = GetLibAttribute(entry);
    const auto changed =
        static_cast<std::uint8_t>(on ? attribute | kProtectBit : attribute & ~kProtectBit);
    const int result = SetLibAttribute(entry, changed);
    // Observers hear of a protection that changed, not of a refused one.
    if (result == kMemStatusOK)
        RaiseEvent(kEventProtectChanged, entry, on ? 1 : 0, 0, mask);
    return result;
}

bool CLibraryBase::IsReadOnly(std::uint16_t entry)
{
    // The range includes both ends. While both bounds have their starting value of 0, entry 0 is
    // the only read-only entry, so Store, SetTitle and Clear refuse the undo entry.
    if (m_forceWriteEnable || entry < m_readOnlyFirst)
        return false;
    return entry <= m_readOnlyLast;
}

void CLibraryBase::ForceWriteEnable(std::uint8_t on)
{
    // Lifts the read-only range only. Presets and protected entries are still refused by Store,
    // SetTitle and Clear.
    m_forceWriteEnable = on;
}

// --- Raw records -----------------------------------------------------------------------------

int CLibraryBase::GetDataInfo(std::uint32_t entry, void** address, std::uint32_t* size)
{
    *address = nullptr;
    *size = 0;
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    // Compared in full width before the cast to 16 bits; otherwise 65536 would turn into 0 and
    // reach the undo entry.
    if (entry >= m_numEntries)
        return kMemStatusOutOfRange;
    // The caller gets the record itself and not a copy. For a preset that is constant data, which
    // may only be read.
    std::uint8_t* record = Record(static_cast<std::uint16_t>(entry));
    if (record == nullptr)
        return kMemStatusNotAvailable;
    *address = record;
    *size = EntrySize();
    return kMemStatusOK;
}

int CLibraryBase::GetData(std::uint32_t entry, void* buffer, std::uint32_t size)
{
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    if (entry >= m_numEntries || size < EntrySize())
        return kMemStatusOutOfRange;
    const std::uint8_t* record = Record(static_cast<std::uint16_t>(entry));
    if (record == nullptr)
        return kMemStatusNotAvailable;
    // mem_Copy takes the source first, the reverse of memcpy. The checksum is not looked at, so an
    // empty entry is copied out as it stands.
    mem_Copy(record, buffer, EntrySize());
    return kMemStatusOK;
}

int CLibraryBase::SetData(std::uint32_t entryNumber, const void* data, std::uint32_t size,
                          std::uint32_t mask, std::uint8_t force)
{
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    if (entryNumber >= m_numEntries)
        return kMemStatusOutOfRange;
    const auto entry = static_cast<std::uint16_t>(entryNumber);
    if (IsPreset(entry))
        return kMemStatusReadOnly;
    // The force flag overrides the protection of a filled entry but not the refusal of presets
    // above.
    if (!force && HasValidData(entry) && GetProtect(entry) == 1)
        return kMemStatusProtected;
    std::uint8_t* record = Record(entry);
    if (record == nullptr || m_workBuffer == nullptr || data == nullptr)
        return kMemStatusNotAvailable;
    // The record is checked and converted in the work buffer first, so that a refused one
    // leaves the entry as it was.
    bool converted = false;
    const int result = ImportData(data, size, m_workBuffer, m_workSize, entry, &converted);
    if (result != kMemStatusOK)
        return result;
    // The old contents are not saved in entry 0 here, so an import cannot be undone by recalling
    // the undo entry.
    mem_Copy(m_workBuffer, record, EntrySize());
    RaiseEvent(kEventImported, entry, 0, 0, mask);
    return kMemStatusOK;
}

int CLibraryBase::GetInitialData(void* buffer, std::uint32_t size, std::uint32_t)
{
    if (size != EntrySize())
        return kMemStatusWrongDataSize;
    // A library with exactly one preset uses it as its initial record. With none or several, the
    // record is built from the element defaults, and the 0 passed there only has to satisfy the
    // range check.
    if (m_numPresets == 1 && m_presetTable != nullptr) {
        mem_Copy(m_presetTable, buffer, EntrySize());
        return kMemStatusOK;
    }
    return SetDefaultCore(0, buffer);
}

int CLibraryBase::FillZero(std::uint16_t entry)
{
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    if (!InRange(entry))
        return kMemStatusOutOfRange;
    if (IsPreset(entry))
        return kMemStatusNotAvailable;
    std::uint8_t* record = Record(entry);
    if (record == nullptr)
        return kMemStatusNotAvailable;
    // No checksum is written afterwards, because a matching one would mark the entry as filled.
    mem_Clear(record, EntrySize());
    return kMemStatusOK;
}

int CLibraryBase::CopyLibrary(std::uint16_t source, std::uint16_t destination)
{
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    if (!InRange(source) || !InRange(destination) || IsPreset(destination))
        return kMemStatusOutOfRange;
    const std::uint8_t* from = Record(source);
    std::uint8_t* to = Record(destination);
    if (from == nullptr || to == nullptr)
        return kMemStatusNotAvailable;
    // Copying an entry onto itself is accepted and leaves it unchanged.
    if (from != to)
        mem_Copy(from, to, EntrySize());
    // Presets count as filled without a look at their checksum, but the copy lies outside the
    // preset range and has to pass that test itself.
    if (IsPreset(source))
        SetCheckSum(destination, EntrySize());
    return kMemStatusOK;
}

int CLibraryBase::CopyToUndoMemory(const void* record)
{
    std::uint8_t* undo = Record(0);
    if (undo == nullptr || record == nullptr)
        return kMemStatusNotAvailable;
    // The record may already be the undo entry. Otherwise it must be at least EntrySize bytes
    // long, as no size is passed.
    if (undo != record)
        mem_Copy(record, undo, EntrySize());
    return kMemStatusOK;
}

int CLibraryBase::InitUndo()
{
    std::uint8_t* undo = Record(0);
    if (undo == nullptr)
        return kMemStatusNotAvailable;
    // The title goes in without a checksum, so the text is there for whoever reads the raw record.
    mem_Clear(undo, EntrySize());
    if (EntrySize() >= kTitleLength)
        std::memcpy(undo, kNoDataTitle, kTitleLength);
    return kMemStatusOK;
}

int CLibraryBase::GetVersion(std::uint16_t entry, std::uint16_t* version)
{
    *version = 0;
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    if (!InRange(entry))
        return kMemStatusOutOfRange;
    const std::uint8_t* record = Record(entry);
    // The version is read whether or not the entry is filled, so an entry that was cleared to zero
    // reports version 0.
    if (record == nullptr || EntrySize() < kVersionOffset + 2)
        return kMemStatusNotAvailable;
    *version = ReadBE16(record + kVersionOffset);
    return kMemStatusOK;
}

// --- Default records -------------------------------------------------------------------------

namespace {

void PutValue(std::uint8_t* image, std::uint32_t offset, std::uint32_t bits, std::uint32_t kind,
              std::int32_t value)
{
    // The conversion keeps the two's complement bits, so signed and unsigned kinds share the cases
    // below: -10 as a 16-bit value is stored as 0xFF 0xF6.
    const auto v = static_cast<std::uint32_t>(value);
    switch (kind & ~kParamKindSigned) {
    case kParamKindBit:
        // Bits are only ever set, never cleared, so the image must be zeroed beforehand. A bit
        // position of 3 sets 0x08 and keeps its neighbours.
        if (v & 1)
            image[offset] = static_cast<std::uint8_t>(image[offset] | (1u << bits));
        break;
    case kParamKindU8:
        image[offset] = static_cast<std::uint8_t>(v);
        break;
    case kParamKindU16:
        WriteBE16(image + offset, static_cast<std::uint16_t>(v));
        break;
    case kParamKindU32:
        // High word first, and each word high byte first: 0x00012345 is stored as 00 01 23 45.
        WriteBE16(image + offset, static_cast<std::uint16_t>(v >> 16));
        WriteBE16(image + offset + 2, static_cast<std::uint16_t>(v));
        break;
    default:
        break;
    }
}

} // namespace

int CLibraryBase::SetDefaultCore(std::uint16_t entry, void* buffer)
{
    // Walks the table in record order, by row, then parameter, then channel, and writes each
    // default at the running position. The entry number is used only for the range check; the
    // output goes to buffer, which must hold EntrySize bytes.
    const ElementTable* table = GetCurrentElementTable();
    if (!InRange(entry) || table == nullptr || buffer == nullptr)
        return kMemStatusOutOfRange;
    auto* image = static_cast<std::uint8_t*>(buffer);
    mem_Clear(image, EntrySize());
    // The previous raw access comes back afterwards: a default record may be built while a
    // power-on reset already holds raw access on.
    const std::uint8_t rawAccess = m_memory->GetRawAccess();
    m_memory->SetRawAccess(1);
    // The byte offset and the bit position form one cursor. CountOffsetParam adjusts it before
    // each parameter and CountOffsetChannel after each channel, so leaving out either call would
    // shift everything behind it.
    std::uint32_t offset = 0;
    std::uint32_t bits = 0;
    for (std::uint32_t r = 0; r < table->count; ++r) {
        const ElementRow& row = table->rows[r];
        const CElement* element = ElementAt(row.element);
        // A row that is neither collected nor delivered still takes its space, but as zeros.
        const bool collected = (row.flags & (kRowCollect | kRowDeliver)) != 0;
        for (std::uint32_t index = row.first; index <= row.last; ++index) {
            // An element that does not exist is laid out as single bits, with 0 as its default.
            const std::uint32_t kind =
                element != nullptr ? element->GetIndParamKind(index) : kParamKindBit;
            CountOffsetParam(kind, &offset, &bits);
            const std::int32_t def =
                collected && element != nullptr ? element->GetIndParamDefault(index) : 0;
            for (std::uint32_t c = 0; c < row.channels; ++c) {
                // The kind without its sign flag serves as the width in bytes. A value of width 2
                // at offset 989 of a 990-byte record would end at 991 and is dropped. The break
                // leaves only the channel loop.
                if (offset + (kind & ~kParamKindSigned) > EntrySize())
                    break;
                PutValue(image, offset, bits, kind, def);
                CountOffsetChannel(kind, &offset, &bits);
            }
        }
    }
    // No checksum is computed here; a caller that needs the record to count as filled has to set
    // it.
    m_memory->SetRawAccess(rawAccess);
    return kMemStatusOK;
}

int CLibraryBase::SetDefault(std::uint16_t entry)
{
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    if (!InRange(entry))
        return kMemStatusOutOfRange;
    if (IsPreset(entry))
        return kMemStatusNotAvailable;
    std::uint8_t* record = Record(entry);
    if (record == nullptr)
        return kMemStatusNotAvailable;
    return SetDefaultCore(entry, record);
}

// --- Titles ----------------------------------------------------------------------------------

void CLibraryBase::PadTitle(const char* text, char* title)
{
    // Longer text is cut and shorter text padded with spaces. No terminator is written, so the
    // target needs exactly kTitleLength bytes.
    std::uint32_t i = 0;
    for (; i < kTitleLength && text[i] != '\0'; ++i)
        title[i] = text[i];
    for (; i < kTitleLength; ++i)
        title[i] = ' ';
}

int CLibraryBase::SetTitleToBuffer(void* record, const char* title)
{
    if (record == nullptr || title == nullptr || EntrySize() < kRecordHeaderSize + 2)
        return kMemStatusNotAvailable;
    // The title starts at offset 0 of the record, and the checksum is renewed after it because it
    // covers these bytes too.
    PadTitle(title, static_cast<char*>(record));
    return SetCheckSumCore(record, EntrySize());
}

int CLibraryBase::GetTitleFromBuffer(const void* record, char* title)
{
    if (record == nullptr)
        return kMemStatusNotAvailable;
    CopyTitle(record, title);
    return kMemStatusOK;
}

int CLibraryBase::GetTitle(std::uint16_t entry, char* title)
{
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    if (!InRange(entry))
        return kMemStatusOutOfRange;
    // The test for valid data comes first, so an empty undo entry shows the no-data title. A
    // filled one shows the fixed undo title and not the one inside its record.
    if (!HasValidData(entry))
        CopyTitle(kNoDataTitle, title);
    else if (entry == 0)
        CopyTitle(kUndoTitle, title);
    else
        CopyTitle(Record(entry), title);
    return kMemStatusOK;
}

int CLibraryBase::GetCurrentTitle(char* title)
{
    const CElement* element = m_titleElement != 0 ? ElementAt(m_titleElement) : nullptr;
    // A library without a title element answers OK with an empty string, so the status alone does
    // not show that a title exists.
    if (element == nullptr) {
        title[0] = '\0';
        return kMemStatusOK;
    }
    for (std::uint32_t i = 0; i < kTitleLength; ++i)
        title[i] = static_cast<char>(element->GetIndParam(0, i));
    title[kTitleLength] = '\0';
    return kMemStatusOK;
}

int CLibraryBase::GetCurrentTitle(std::uint16_t, std::uint16_t, char* title)
{
    return GetCurrentTitle(title);
}

int CLibraryBase::SetCurrentTitle(std::uint16_t, std::uint16_t, const char* title,
                                  std::uint32_t mask)
{
    CElement* element = m_titleElement != 0 ? ElementAt(m_titleElement) : nullptr;
    if (element == nullptr || title == nullptr)
        return kMemStatusNotAvailable;
    char padded[kTitleLength];
    PadTitle(title, padded);
    // Each character is a parameter of its own. The cast to unsigned char keeps codes from 0x80 up
    // positive where char is signed.
    for (std::uint32_t i = 0; i < kTitleLength; ++i)
        element->SetIndParamAndDirty(0, i, static_cast<unsigned char>(padded[i]), mask);
    return kMemStatusOK;
}

int CLibraryBase::SetTitle(std::uint16_t entry, const char* title, std::uint32_t mask)
{
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    if (!InRange(entry))
        return kMemStatusOutOfRange;
    if (IsReadOnly(entry))
        return kMemStatusReadOnly;
    // Protection is tested before the general refusal below, so a protected entry gets its own
    // status.
    if (HasValidData(entry) && GetProtect(entry) == 1)
        return kMemStatusProtected;
    // SetTitleToBuffer renews the checksum, so titling an empty entry would make it look filled.
    if (!HasValidData(entry) || IsPreset(entry))
        return kMemStatusNotAvailable;
    const int result = SetTitleToBuffer(Record(entry), title);
    if (result != kMemStatusOK)
        return result;
    RaiseEvent(kEventContentChanged, entry, 0, 0, mask);
    if (m_numberElement != 0) {
        // A patch library shows the title of its last recalled entry only.
        const bool current =
            m_numBanks == 0 || ReadNumberParam(m_numberLastIndex) == static_cast<int>(entry);
        if (current)
            SetCurrentTitle(0, 0, title, mask & ~kTitleUnmarked);
    }
    return result;
}

int CLibraryBase::SetTitleWithNum(std::uint16_t number, const char* title)
{
    // Turns a displayed number into an entry. If the display starts at 0, number 0 is entry 1. If
    // it starts at 5, number 3 wraps to 65535, far above the entries, and is refused by the range
    // check.
    return SetTitle(static_cast<std::uint16_t>(number - m_firstDisplayNumber + 1), title,
                    kAllPlanes);
}

int CLibraryBase::GetNumberString(std::uint16_t entry, char* text)
{
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    if (!InRange(entry))
        return kMemStatusOutOfRange;
    if (entry == 0) {
        std::memcpy(text, kUndoNumber, sizeof kUndoNumber);
        return kMemStatusOK;
    }
    // The number is taken modulo 256, so the text always fits three digits. The caller's buffer
    // needs 5 bytes.
    const std::uint32_t number = (m_firstDisplayNumber + entry - 1u) % 256u;
    const std::uint32_t hundreds = number / 100;
    const std::uint32_t tens = number / 10 % 10;
    text[0] = hundreds != 0 ? static_cast<char>('0' + hundreds) : ' ';
    // A zero in the tens place is printed only behind a hundreds digit: 105 gives "105." whereas 7
    // gives "  7.".
    text[1] = tens != 0 ? static_cast<char>('0' + tens) : hundreds != 0 ? '0' : ' ';
    text[2] = static_cast<char>('0' + number % 10);
    text[3] = '.';
    text[4] = '\0';
    return kMemStatusOK;
}

// --- The library number element --------------------------------------------------------------

std::int32_t CLibraryBase::ReadNumberParam(std::uint32_t index) const
{
    const CElement* element = m_numberElement != 0 ? ElementAt(m_numberElement) : nullptr;
    // Without a number element this answers 0, the same as a parameter that holds 0.
    return element != nullptr ? element->GetIndParam(0, index) : 0;
}

int CLibraryBase::WriteNumberParam(std::uint32_t index, std::int32_t value)
{
    CElement* element = m_numberElement != 0 ? ElementAt(m_numberElement) : nullptr;
    if (element == nullptr)
        return kMemStatusNotAvailable;
    return element->SetIndParamAndDirty(0, index, value, kNumberPlanes);
}

int CLibraryBase::SetLibNumberNow(std::uint16_t, std::uint16_t entry)
{
    // Store and Recall write this number before they move any data and the last number only after
    // success, so the two differ while an operation runs or after it has failed.
    return WriteNumberParam(m_numberLastIndex - 1, entry);
}

int CLibraryBase::SetLibNumberLast(std::uint16_t, std::uint16_t entry)
{
    return WriteNumberParam(m_numberLastIndex, entry);
}

int CLibraryBase::SetLibUndoInfo(std::uint16_t, std::uint16_t kind, std::uint16_t entry)
{
    if (m_numberElement == 0)
        return kMemStatusOK;
    // For a recall, the undo entry holds the live state from before it, so its number is the entry
    // recalled before. If 3 was last and 8 is being recalled, 3 is noted here. SetLibNumberLast
    // must therefore come later, or 8 would be read instead.
    std::int32_t number = entry;
    if (kind == kUndoRecall)
        number = ReadNumberParam(m_numberLastIndex);
    else if (kind == kUndoRecallOfUndo)
        number = 0;
    WriteNumberParam(kUndoKindParam, kind);
    WriteNumberParam(kUndoNumberParam, number);
    return kMemStatusOK;
}

// --- Callbacks -------------------------------------------------------------------------------

void CLibraryBase::SetCallbackEnable(std::uint8_t on)
{
    // The switch belongs to the memory object, so it acts on every library that uses the same one.
    m_memory->SetLibCallbackEnable(on);
}

std::uint8_t CLibraryBase::GetCallbackEnable() const
{
    return m_memory->GetLibCallbackEnable();
}

bool CLibraryBase::CallbacksEnabled() const
{
    return m_memory != nullptr && m_memory->GetLibCallbackEnable() != 0;
}

int CLibraryBase::SetLibraryCallbackProc(std::uint32_t bit, LibraryCallbackProc proc)
{
    const std::uint32_t slot = CallbackSlot(bit);
    if (slot >= kNumCallbacks)
        return 0;
    // Each bit has one procedure: a new one replaces the old, and null removes it. The answer is 1
    // or 0 and not a memory status.
    m_callbacks[slot] = proc;
    return 1;
}

void CLibraryBase::ExecLibraryCallbackProc(std::uint16_t event, CallbackParams params,
                                           std::uint32_t mask)
{
    if (!CallbacksEnabled())
        return;
    // The parameters are passed by value, so filling in the elements and the mask here does not
    // reach the caller's copy.
    params.elements = m_elements;
    params.mask = mask;
    for (const CallbackOrder& order : kCallbackOrder) {
        const LibraryCallbackProc proc = m_callbacks[CallbackSlot(order.bit)];
        if (proc != nullptr && (order.always || (mask & order.bit) != 0))
            proc(event, params);
    }
}

void CLibraryBase::RaiseEvent(std::uint16_t event, std::uint16_t entry, std::uint16_t table,
                              std::uint16_t channel, std::uint32_t mask)
{
    if (!CallbacksEnabled())
        return;
    CallbackParams params{};
    params.entry = entry;
    params.table = table;
    params.channel = channel;
    ExecLibraryCallbackProc(event, params, mask);
}

void CLibraryBase::CallRecallCallback(std::uint16_t table, std::uint16_t channel,
                                      std::uint16_t entry, std::uint32_t mask)
{
    RaiseEvent(kEventRecalled, entry, table, channel, mask);
}

void CLibraryBase::CallEffectRecallCallback(std::uint16_t table, std::uint16_t channel,
                                            std::uint16_t entry, std::uint32_t mask)
{
    // Calls the effect procedure alone and directly; the mask is handed on to it but does not
    // decide whether it is called.
    const LibraryCallbackProc proc = m_callbacks[CallbackSlot(kEffectCallbackBit)];
    if (!CallbacksEnabled() || proc == nullptr)
        return;
    CallbackParams params{};
    params.elements = m_elements;
    params.mask = mask;
    params.entry = entry;
    params.table = table;
    params.channel = channel;
    proc(kEventRecalled, params);
}

void CLibraryBase::CallStoreCallback(std::uint16_t table, std::uint16_t channel,
                                     std::uint16_t entry, std::uint32_t mask)
{
    RaiseEvent(kEventStored, entry, table, channel, mask);
}

// --- Collect and deliver ---------------------------------------------------------------------

int CLibraryBase::SwitchElementTable(std::uint16_t)
{
    // The base has a single table and nothing to switch. A kind with several selects one here,
    // which is why callers switch first and then pass table 0 to CCollectionBase.
    return kMemStatusOK;
}

int CLibraryBase::CollectParamsToBuffer(std::uint32_t table, std::uint32_t channel, void* buffer,
                                        std::uint8_t withChecksum)
{
    SwitchElementTable(static_cast<std::uint16_t>(table));
    return CCollectionBase::CollectParamsToBuffer(0, channel, buffer, withChecksum);
}

int CLibraryBase::DeliverParamsFromBuffer(std::uint32_t table, std::uint32_t channel,
                                          std::uint32_t mask, void* buffer)
{
    SwitchElementTable(static_cast<std::uint16_t>(table));
    return CCollectionBase::DeliverParamsFromBuffer(0, channel, mask, buffer);
}

int CLibraryBase::CollectParamsToLib(std::uint16_t table, std::uint16_t channel,
                                     std::uint16_t entry)
{
    if (!InRange(entry))
        return kMemStatusOutOfRange;
    // Presets live in constant data.
    if (IsPreset(entry))
        return kMemStatusReadOnly;
    std::uint8_t* record = Record(entry);
    if (record == nullptr)
        return kMemStatusNotAvailable;
    SwitchElementTable(table);
    // The record has no valid checksum of its own making at this point; Store sets it once the
    // collect has succeeded.
    return CollectParamsCore(channel, record);
}

int CLibraryBase::DeliverParams(std::uint16_t table, std::uint16_t channel, std::uint16_t entry,
                                std::uint32_t mask)
{
    SwitchElementTable(table);
    return DeliverParamsWithEnable(channel, entry, mask, 1);
}

int CLibraryBase::DeliverParamsWithEnable(std::uint16_t channel, std::uint16_t entry,
                                          std::uint32_t mask, std::uint8_t enable)
{
    // An entry beyond the library also ends here, since HasValidData covers the range check.
    if (!HasValidData(entry))
        return kMemStatusInvalidCheckSum;
    std::uint8_t* record = Record(entry);
    if (record == nullptr)
        return kMemStatusNotAvailable;
    // A delivery may adjust its image; a preset is delivered from a copy.
    if (IsPreset(entry)) {
        if (m_workBuffer == nullptr)
            return kMemStatusNotAvailable;
        mem_Copy(record, m_workBuffer, EntrySize());
        record = m_workBuffer;
    }
    // From here on, record is either the writable entry itself or the copy of a preset in the work
    // buffer.
    return DeliverParamsWithEnableCore(channel, mask, enable, record);
}

int CLibraryBase::SetLibParamDirty(std::uint16_t table, std::uint32_t mask)
{
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    SwitchElementTable(table);
    return SetDirtyForElementTable(0, mask);
}

std::uint32_t CLibraryBase::GetNumLibrary() const
{
    // The count includes entry 0, so the highest valid entry number is one less.
    return m_numEntries;
}

int CLibraryBase::ExtractIndParam(std::uint16_t entry, std::uint32_t element,
                                  std::uint32_t parameter, std::int32_t* value)
{
    return ExtractIndParam(entry, element, parameter, 0, value);
}

int CLibraryBase::ExtractIndParam(std::uint16_t entry, std::uint32_t element,
                                  std::uint32_t parameter, std::uint16_t channel,
                                  std::int32_t* value)
{
    *value = 0;
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    if (!InRange(entry))
        return kMemStatusOutOfRange;
    if (!HasValidData(entry))
        return kMemStatusInvalidCheckSum;
    const std::uint8_t* record = Record(entry);
    if (record == nullptr)
        return kMemStatusNotAvailable;
    // The value is read straight from the stored record; nothing is delivered, and the live
    // elements stay as they are.
    return ExtractIndParamCore(element, parameter, channel, value, record);
}

// --- Store, recall, clear --------------------------------------------------------------------

int CLibraryBase::Store(std::uint16_t table, std::uint16_t channel, std::uint16_t entry,
                        std::uint32_t mask)
{
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    if (!InRange(entry))
        return kMemStatusOutOfRange;
    // A preset is constant data: read-only even while writes are forced.
    if (IsReadOnly(entry) || IsPreset(entry))
        return kMemStatusReadOnly;
    // Taken before anything is written and used twice: an empty entry has neither a protection to
    // respect nor contents worth saving.
    const bool valid = HasValidData(entry);
    if (valid && GetProtect(entry) == 1)
        return kMemStatusProtected;
    SetLibNumberNow(channel, entry);
    if (valid) {
        // The old record has to be saved before the collect overwrites it. When the entry was
        // empty, the undo entry keeps what it already held.
        CopyLibrary(entry, 0);
        SetLibUndoInfo(channel, kUndoStore, entry);
        RaiseEvent(kEventContentChanged, 0, 0, 0, mask & kUndoEventMask);
    }
    const int result = CollectParamsToLib(table, channel, entry);
    if (result != kMemStatusOK)
        return result;
    // Only a collected record gets its checksum: one computed over an entry the collect did
    // not write would make an empty entry look stored.
    SetCheckSum(entry, EntrySize());
    // Observers are called only once the record is complete with its checksum, so they may already
    // read the entry.
    CallStoreCallback(table, channel, entry, mask);
    if (m_numberElement != 0)
        SetLibNumberLast(channel, entry);
    return result;
}

int CLibraryBase::StoreWithNum(std::uint16_t table, std::uint16_t channel, std::uint16_t number)
{
    return Store(table, channel, static_cast<std::uint16_t>(number - m_firstDisplayNumber + 1),
                 kAllPlanes);
}

// The title is written only into an entry that the store has just filled; a refused store
// leaves the entry, title included, as it was.
int CLibraryBase::StoreWithTitle(std::uint16_t table, std::uint16_t channel, std::uint16_t entry,
                                 const char* title, std::uint32_t mask)
{
    const int result = Store(table, channel, entry, mask);
    // A title that is refused does not change the answer, which is that of the store.
    if (result == kMemStatusOK && title != nullptr)
        SetTitle(entry, title, mask);
    return result;
}

int CLibraryBase::Recall(std::uint16_t table, std::uint16_t channel, std::uint16_t entry,
                         std::uint32_t mask)
{
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    // An empty undo entry means there is nothing to undo and gets a status of its own; other
    // entries without valid data report the checksum.
    if (!HasValidData(entry))
        return entry == 0 ? kMemStatusNotAvailable : kMemStatusInvalidCheckSum;
    SetLibNumberNow(channel, entry);
    // The live state is collected before the delivery replaces it. It goes to m_workRecord and not
    // straight to entry 0, because entry 0 may be the very record being recalled.
    int result = RecallFromBufferPreProc(table, channel, nullptr, mask);
    if (result != kMemStatusOK)
        return result;
    // The title is taken before the delivery: recalling the undo entry does not change it, but
    // a kind's delivery may reuse the collection work buffer a preset is delivered from.
    char title[kTitleLength + 1];
    CopyTitle(Record(entry), title);
    CCollectionBase::SetRecalling(1);
    result = DeliverParams(table, channel, entry, mask & ~kRecallUnmarked);
    // Switched off before the result is looked at, so that a failed delivery does not leave the
    // recalling state on.
    CCollectionBase::SetRecalling(0);
    if (result != kMemStatusOK)
        return result;
    SetCurrentTitle(table, channel, title, mask & ~kTitleUnmarked);
    CallRecallCallback(table, channel, entry, mask);
    // Only now does the saved state replace entry 0, so a failed delivery keeps the previous undo.
    // After a recall of entry 0, the undo entry holds the state just left, and recalling it again
    // returns to that state. The last number is updated afterwards because the undo information
    // still reads the old one.
    StoreToUndoAsRecall(channel, mask, entry == 0 ? 1 : 0);
    if (m_numberElement != 0)
        SetLibNumberLast(channel, entry);
    return kMemStatusOK;
}

int CLibraryBase::RecallWithNum(std::uint16_t table, std::uint16_t channel, std::uint16_t number,
                                std::uint32_t mask)
{
    return Recall(table, channel, static_cast<std::uint16_t>(number - m_firstDisplayNumber + 1),
                  mask);
}

// An entry beyond the library answers -1 before its data is looked at, as in every other
// operation that names an entry.
int CLibraryBase::RecallToBuffer(std::uint16_t table, std::uint16_t channel, std::uint16_t entry,
                                 void* sceneImage)
{
    if (!IsInitialized() || sceneImage == nullptr)
        return kMemStatusNotAvailable;
    if (!InRange(entry))
        return kMemStatusOutOfRange;
    if (!HasValidData(entry))
        return entry == 0 ? kMemStatusNotAvailable : kMemStatusInvalidCheckSum;
    std::uint8_t* record = Record(entry);
    if (IsPreset(entry)) {
        if (m_workBuffer == nullptr)
            return kMemStatusNotAvailable;
        mem_Copy(record, m_workBuffer, EntrySize());
        record = m_workBuffer;
    }
    // The delivery is pointed at the caller's image for this one call and back at the scene base
    // straight after, before the result is returned. Without that step, later deliveries would
    // still go to the caller's buffer. Nothing is saved for undo, and no recall callback is raised
    // here.
    m_memory->SetSceneTargetAddress(static_cast<std::uint8_t*>(sceneImage));
    const int result = DeliverParamsFromBuffer(table, channel, 0, record);
    m_memory->SetSceneTargetAddress(m_memory->GetSceneBaseAddress());
    return result;
}

int CLibraryBase::Clear(std::uint16_t entry, std::uint32_t mask)
{
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    if (!InRange(entry))
        return kMemStatusOutOfRange;
    if (!HasValidData(entry))
        return kMemStatusInvalidCheckSum;
    if (IsReadOnly(entry))
        return kMemStatusReadOnly;
    // A preset cannot be zeroed (FillZero's answer), and the undo entry must not change for it.
    if (IsPreset(entry))
        return kMemStatusNotAvailable;
    // Reached only for a filled entry, so a protect bit left in an invalid record cannot matter
    // here.
    if (GetProtect(entry) == 1)
        return kMemStatusProtected;
    // The copy must precede FillZero. Recalling entry 0 afterwards brings the cleared contents
    // into the live state; it does not refill the entry.
    CopyLibrary(entry, 0);
    SetLibUndoInfo(0, kUndoClear, entry);
    const int result = FillZero(entry);
    RaiseEvent(kEventCleared, entry, 0, 0, mask);
    return result;
}

int CLibraryBase::StoreToUndoAsRecall(std::uint16_t channel, std::uint32_t mask, std::uint8_t undo)
{
    SetLibUndoInfo(channel, undo ? kUndoRecallOfUndo : kUndoRecall, 0);
    // m_workRecord must have been filled by RecallFromBufferPreProc in the same operation,
    // otherwise an older state would become the undo.
    const int result = CopyToUndoMemory(m_workRecord);
    RaiseEvent(kEventContentChanged, 0, 0, 0, mask & kUndoEventMask);
    return result;
}

int CLibraryBase::RecallFromBufferPreProc(std::uint16_t table, std::uint16_t channel, const void*,
                                          std::uint32_t)
{
    if (m_workRecord == nullptr)
        return kMemStatusNotAvailable;
    // The record is collected with its checksum, so that the later plain copy into entry 0 counts
    // as filled and can be recalled.
    return CollectParamsToBuffer(table, channel, m_workRecord, 1);
}

int CLibraryBase::RecallFromBufferPostProc(std::int16_t result, std::uint16_t table,
                                           std::uint16_t channel, const void* record,
                                           std::uint32_t mask)
{
    // A failed delivery leaves both the undo entry and the live title untouched, and its status is
    // passed on.
    if (result != kMemStatusOK)
        return result;
    StoreToUndoAsRecall(channel, mask, 0);
    if (record != nullptr) {
        char title[kTitleLength + 1];
        CopyTitle(record, title);
        SetCurrentTitle(table, channel, title, mask & ~kTitleUnmarked);
    }
    return kMemStatusOK;
}

int CLibraryBase::GetCurrentData(std::uint16_t table, std::uint16_t channel, void* buffer,
                                 std::uint32_t size)
{
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    if (buffer == nullptr || size < EntrySize())
        return kMemStatusBufferTooSmall;
    // The full size is cleared and not just one record, so a larger buffer holds zeros behind the
    // collected data.
    mem_Clear(buffer, size);
    return CollectParamsToBuffer(table, channel, buffer, 1);
}

int CLibraryBase::SetCurrentData(std::uint16_t table, std::uint16_t channel, std::uint32_t mask,
                                 const void* data, std::uint32_t size, std::uint8_t hooks)
{
    if (!IsInitialized() || m_workBuffer == nullptr || data == nullptr)
        return kMemStatusNotAvailable;
    bool converted = false;
    // The data is checked and converted in the work buffer before any live element changes, so a
    // refused record has no effect. The channel stands where SetData passes the entry number.
    const int imported = ImportData(data, size, m_workBuffer, m_workSize, channel, &converted);
    if (imported != kMemStatusOK)
        return imported;
    // Without the hooks, neither the undo entry nor the live title is updated. With them, the old
    // state is collected into m_workRecord, which leaves the imported record in m_workBuffer
    // intact.
    if (hooks) {
        const int pre = RecallFromBufferPreProc(table, channel, m_workBuffer, mask);
        if (pre != kMemStatusOK)
            return pre;
    }
    // Group processing is forced only for a record that had to be converted, and is switched off
    // right after the delivery, whatever its result.
    if (converted)
        ForceGroupProcAsDeliver(1);
    const int result = DeliverParamsFromBuffer(table, channel, mask, m_workBuffer);
    if (converted)
        ForceGroupProcAsDeliver(0);
    if (hooks)
        RecallFromBufferPostProc(static_cast<std::int16_t>(result), table, channel, m_workBuffer,
                                 mask);
    // The effect procedure is told of the recall with entry 0, as the data came from the caller
    // and not from a library entry.
    CallEffectRecallCallback(table, channel, 0, mask);
    return result;
}

int CLibraryBase::AutomixRecallNotify(std::uint16_t, std::uint16_t, std::uint16_t)
{
    return kMemStatusOK;
}
