/*
 * Packs the parameters of the mixer's elements into images and delivers images back, guided by
 * tables whose rows name an element, a parameter range and a channel count. Sizing, collecting,
 * lookup, conversion and delivery walk a table with the same two counters, a byte offset and a bit
 * position, and must step alike or they read the wrong bytes. The version inside an image selects
 * its table; SetData has ImportData check and, if need be, convert the image before delivery.
 * InitializeSizes has to run before the data calls, which share one work buffer.
 */
#include "memory/CCollectionBase.h"

#include "ElementNumbers.h"

#include "memory/CMixerMemoryBase.h"
#include "model/CElement.h"
#include "model/FxTypeChecks.h"
#include "model/MemStatus.h"

#include <algorithm>
#include <cstring>

// Goes up in the constructor and down in the destructor, so it counts the objects alive now, those
// of derived classes included.
int CCollectionBase::sNumAllocatedForClass = 0;

namespace {

// A kind is an item's size in bytes with a sign flag in the top bit. Size 0 stands for single bits
// packed eight to a byte.
constexpr std::uint32_t kKindMask = 0x7FFFFFFFu;
constexpr std::uint32_t kWorkRegion = 0xE0000000u;
// The counts m_moduleNum holds between walks. A delivery puts the image's own counts over them and
// restores these at its end.
constexpr std::uint16_t kDefaultModuleNum[CCollectionBase::kNumModuleKinds] = {40, 8, 8, 0, 2,
                                                                               0,  4, 1, 1, 0};
// An image holds at least its title and version; anything shorter has no version to read and
// no room for a checksum.
constexpr std::uint32_t kMinImageSize = CCollectionBase::kVersionOffset + 2;

constexpr std::uint32_t kMemSceneEditFlag = 2;
// The scene-edited mark leaves out the same three kinds as an edit through an element does.
constexpr std::uint32_t kSceneEditedLeftOut = 0x64;

// Parameters of the pre-process of a scene image.
constexpr std::uint32_t kPairIndex = 0;
constexpr std::uint32_t kGateLink = 1;
constexpr std::uint32_t kCompLink = 2;
constexpr std::uint32_t kSurroundLink = 1;
// In the effect element the channel is the unit, so these are parameter numbers that are read once
// for each unit.
constexpr std::uint32_t kEffectType = 49;
constexpr std::uint32_t kEffectUtility = 53;
constexpr std::uint32_t kNumEffectParams = 55;
constexpr std::uint32_t kNumEffectUnits = 4;

std::uint32_t KindSize(std::uint32_t kind)
{
    return kind & kKindMask;
}

bool IsSigned(std::uint32_t kind)
{
    return (kind & kParamKindSigned) != 0;
}

// Bits are rounded up to whole bytes: 10 channels of a bit kind take (10 + 7) / 8 = 2 bytes, while
// 10 channels of a 2-byte kind take 20.
std::uint32_t BlockSize(std::uint32_t kind, std::uint32_t channels)
{
    const std::uint32_t size = KindSize(kind);
    return size == 0 ? (channels + 7) / 8 : size * channels;
}

// Where channel c of a parameter block starts, the block itself starting on a whole byte.
std::uint32_t ChannelOffset(std::uint32_t kind, std::uint32_t channel, std::uint32_t* bit)
{
    // Channel 10 of a bit kind lies in byte 1, bit 2; channel 10 of a 2-byte kind lies at byte 20,
    // bit 0.
    const std::uint32_t size = KindSize(kind);
    *bit = size == 0 ? channel % 8 : 0;
    return size == 0 ? channel / 8 : channel * size;
}

// Items are stored high byte first and read a byte at a time, so neither the processor's byte
// order nor the alignment of p matters. The bytes FF FE give -2 for a signed 2-byte kind and 65534
// for an unsigned one. The bit number counts from the lowest bit and is used for a bit kind only.
std::int32_t DecodeItem(const std::uint8_t* p, std::uint32_t kind, std::uint32_t bit)
{
    switch (KindSize(kind)) {
    case 0:
        return (p[0] >> bit) & 1;
    case 1:
        return IsSigned(kind) ? std::int32_t(std::int8_t(p[0])) : std::int32_t(p[0]);
    case 2: {
        const auto raw = static_cast<std::uint16_t>((p[0] << 8) | p[1]);
        return IsSigned(kind) ? std::int32_t(std::int16_t(raw)) : std::int32_t(raw);
    }
    // The sign flag makes no difference at this width: an unsigned value above 2147483647 comes
    // out negative, and EncodeItem turns it back into the same four bytes.
    case 4:
        return static_cast<std::int32_t>((std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) |
                                         (std::uint32_t(p[2]) << 8) | p[3]);
    default:
        return 0;
    }
}

// The inverse of DecodeItem. A value is cut to the width of the item without a range test: 300 in
// a 1-byte kind is stored as 44.
void EncodeItem(std::uint8_t* p, std::uint32_t kind, std::uint32_t bit, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    switch (KindSize(kind)) {
    // Any value but 0 sets the bit. The other seven bits of the byte belong to neighbouring
    // channels and have to be kept.
    case 0: {
        const auto mask = static_cast<std::uint8_t>(1u << bit);
        p[0] = static_cast<std::uint8_t>(value != 0 ? (p[0] | mask) : (p[0] & ~mask));
        break;
    }
    case 1:
        p[0] = static_cast<std::uint8_t>(bits);
        break;
    case 2:
        p[0] = static_cast<std::uint8_t>(bits >> 8);
        p[1] = static_cast<std::uint8_t>(bits);
        break;
    case 4:
        p[0] = static_cast<std::uint8_t>(bits >> 24);
        p[1] = static_cast<std::uint8_t>(bits >> 16);
        p[2] = static_cast<std::uint8_t>(bits >> 8);
        p[3] = static_cast<std::uint8_t>(bits);
        break;
    default:
        break;
    }
}

std::uint16_t ReadU16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

void WriteU16(std::uint8_t* p, std::uint16_t value)
{
    p[0] = static_cast<std::uint8_t>(value >> 8);
    p[1] = static_cast<std::uint8_t>(value);
}

// The stored item of a channel, at the scene target for scene elements; null when the element
// has no storage there.
std::uint8_t* StoredItem(CElement* element, std::uint32_t channel, std::uint32_t index,
                         std::uint32_t* bit)
{
    *bit = 0;
    // The bounds are tested before the address is asked for, so a table row wider than the element
    // gets null and not an address past the element's storage.
    if (channel >= element->GetNumChannels() || index >= element->GetNumParams())
        return nullptr;
    std::uint8_t* array = element->GetIndParamAddress(index);
    if (array == nullptr)
        return nullptr;
    return array + ChannelOffset(element->GetIndParamKind(index), channel, bit);
}

// Steps over count channels of one parameter.
void SkipChannels(std::uint32_t kind, std::uint32_t count, std::uint32_t* offset,
                  std::uint32_t* bits)
{
    const std::uint32_t size = KindSize(kind);
    // Lands where count calls of CountOffsetChannel would for bits and for items of 1, 2 or 4
    // bytes: 10 bits from bit 0 move one byte on and leave bit 2. The offset has to be moved
    // first, because it needs the old bit position.
    if (size == 0) {
        *offset += (*bits + count) / 8;
        *bits = (*bits + count) % 8;
    } else {
        *offset += size * count;
    }
}

} // namespace

// A null memory is taken here: m_elements is then null too, and ElementAt answers null for any
// number. The version table starts out empty and must be set before InitializeSizes, which
// measures the images by it.
CCollectionBase::CCollectionBase(CMixerMemoryBase* memory)
    : m_memory(memory), m_elements(memory != nullptr ? memory->GetElements() : nullptr),
      m_currentVersion(0), m_lastVersion(0), m_numBanks(0), m_verCtrlTable(nullptr), m_dataSize(0),
      m_workSize(0), m_workBuffer(nullptr), m_moduleNum{}, m_rawMode(0), m_forceRule(0),
      m_rawDelivery(0), m_initialized(false), m_deliverFilter(nullptr)
{
    RestoreModuleNum();
    ++sNumAllocatedForClass;
}

// The work buffer goes back to the memory object it came from, so that object must outlive this
// one.
CCollectionBase::~CCollectionBase()
{
    if (m_workBuffer != nullptr && m_memory != nullptr)
        m_memory->DeallocateMemory(m_workBuffer);
    --sNumAllocatedForClass;
}

// Succeeds without setting m_initialized, so the data calls keep answering kMemStatusNotAvailable
// until InitializeSizes has run.
int CCollectionBase::Initialize()
{
    return kMemStatusOK;
}

// The order counts: the data size needs the elements for their kinds, the work size starts from
// the data size, and the allocation uses the work size. The flag comes last because it opens the
// data calls.
void CCollectionBase::InitializeSizes()
{
    m_elements = m_memory->GetElements();
    m_dataSize = CalcDataSize(TableOf(m_currentVersion));
    m_workSize = CalcWorkSize();
    AllocateMemory();
    m_initialized = true;
}

// m_lastVersion is itself a valid version. Null means either a version past it or a version in
// range without a table, and callers treat the two alike.
const CCollectionBase::ElementTable* CCollectionBase::TableOf(std::uint32_t version) const
{
    if (m_verCtrlTable == nullptr || version > m_lastVersion)
        return nullptr;
    return m_verCtrlTable[version].table;
}

// An element number beyond the array gives null, not an error. The walks still step over a row of
// such an element, with its parameters taken as kParamKindBit unless a conversion row says
// otherwise, so that the rows behind it are still found.
CElement* CCollectionBase::ElementAt(std::uint32_t element) const
{
    if (m_memory == nullptr || m_elements == nullptr || element >= m_memory->GetElementArraySize())
        return nullptr;
    return m_elements[element];
}

// The current version is tried first because versions may share a table; among the others the
// lowest match wins. For -1, a table outside the list, callers fall back to the current version.
int CCollectionBase::VersionOfTable(const ElementTable* elementTable) const
{
    if (elementTable == nullptr)
        return -1;
    if (TableOf(m_currentVersion) == elementTable)
        return m_currentVersion;
    for (std::uint32_t v = 0; m_verCtrlTable != nullptr && v <= m_lastVersion; ++v) {
        if (m_verCtrlTable[v].table == elementTable)
            return static_cast<int>(v);
    }
    return -1;
}

// For another version the kind comes from that version's conversion list if it has a row for the
// parameter, and else from the element as it is now. A parameter whose width has changed therefore
// needs a conversion row: without one, an old 1-byte item that is now 2 bytes wide would be
// stepped over as 2, and what follows it would be read from the wrong place.
std::uint32_t CCollectionBase::LayoutKindOfVersion(std::uint32_t version, std::uint32_t element,
                                                   std::uint32_t index)
{
    if (version != m_currentVersion) {
        std::uint32_t oldKind = 0;
        ValueConvertProc function = nullptr;
        if (GetConvertInfo(element, index, static_cast<std::uint16_t>(version), &oldKind,
                           &function) == kMemStatusOK)
            return oldKind;
    }
    const CElement* e = ElementAt(element);
    return e != nullptr ? e->GetIndParamKind(index) : kParamKindBit;
}

std::uint32_t CCollectionBase::LayoutKind(const ElementTable* elementTable, std::uint32_t element,
                                          std::uint32_t index)
{
    const int version = VersionOfTable(elementTable);
    return LayoutKindOfVersion(version < 0 ? m_currentVersion : std::uint32_t(version), element,
                               index);
}

std::uint32_t CCollectionBase::ImageSize(const ElementTable* elementTable, std::uint32_t version)
{
    if (elementTable == nullptr)
        return 0;
    std::uint32_t offset = 0;
    std::uint32_t bits = 0;
    for (std::uint32_t r = 0; r < elementTable->count; ++r) {
        const ElementRow& row = elementTable->rows[r];
        // Both ends of the range belong to the row, so a row with first and last both 0 has one
        // parameter.
        for (std::uint32_t index = row.first; index <= row.last; ++index) {
            const std::uint32_t kind = LayoutKindOfVersion(version, row.element, index);
            CountOffsetParam(kind, &offset, &bits);
            SkipChannels(kind, row.channels, &offset, &bits);
        }
    }
    // A byte begun by bits counts as a whole one, and the total is then made even to suit the
    // 2-byte checksum word at the end: 20 bytes and 3 bits give 21, then 22.
    if (bits != 0)
        ++offset;
    return (offset + 1) & ~1u;
}

std::uint32_t CCollectionBase::CalcDataSize(const ElementTable* elementTable)
{
    const int version = VersionOfTable(elementTable);
    return ImageSize(elementTable, version < 0 ? m_currentVersion : std::uint32_t(version));
}

// Takes the largest image of any version, since an older layout can be longer than the current one
// and ImportData refuses a work buffer shorter than either.
std::uint32_t CCollectionBase::CalcWorkSize()
{
    std::uint32_t size = m_dataSize;
    for (std::uint32_t v = 0; m_verCtrlTable != nullptr && v <= m_lastVersion; ++v) {
        if (m_verCtrlTable[v].table != nullptr)
            size = std::max(size, ImageSize(m_verCtrlTable[v].table, v));
    }
    return size;
}

void* CCollectionBase::AllocateMemory()
{
    // The request is made in 4-byte words, rounded up: a work size of 22 bytes asks for 6 words.
    const std::uint32_t words = (m_workSize + 3) / 4;
    m_workBuffer = static_cast<std::uint8_t*>(m_memory->AllocateMemory(words, 2, kWorkRegion));
    return m_workBuffer;
}

std::uint16_t CCollectionBase::GetNumBanks() const
{
    return m_numBanks;
}

std::uint32_t CCollectionBase::GetDataSize() const
{
    return m_dataSize;
}

// The address handed out is the shared work buffer, which stays owned by this object and keeps its
// content only until the next call that fills it. The outputs are cleared first, so a failed call
// leaves null and 0.
int CCollectionBase::GetDataInfo(std::uint32_t bank, void** address, std::uint32_t* size)
{
    *address = nullptr;
    *size = 0;
    if (!m_initialized)
        return kMemStatusNotAvailable;
    if (bank >= m_numBanks)
        return kMemStatusOutOfRange;
    const int result = CollectParamsToBuffer(0, bank, m_workBuffer, 1);
    if (result != kMemStatusOK)
        return result;
    *address = m_workBuffer;
    *size = m_dataSize;
    return kMemStatusOK;
}

// The size is the room the caller has. A larger buffer gets m_dataSize bytes and keeps the rest as
// it was; a smaller one is refused before anything is collected.
int CCollectionBase::GetData(std::uint32_t bank, void* buffer, std::uint32_t size)
{
    if (!m_initialized)
        return kMemStatusNotAvailable;
    if (bank >= m_numBanks || size < m_dataSize)
        return kMemStatusOutOfRange;
    const int result = CollectParamsToBuffer(0, bank, m_workBuffer, 1);
    if (result != kMemStatusOK)
        return result;
    // The source comes first in mem_Copy, the other way round from memcpy.
    mem_Copy(m_workBuffer, buffer, m_dataSize);
    return kMemStatusOK;
}

int CCollectionBase::SetData(std::uint32_t bank, const void* data, std::uint32_t size,
                             std::uint32_t kinds, std::uint8_t)
{
    if (!m_initialized)
        return kMemStatusNotAvailable;
    if (bank >= m_numBanks)
        return kMemStatusOutOfRange;
    bool converted = false;
    // The import writes to the work buffer only, so an image that is refused for its version,
    // checksum or size has changed no element.
    const int imported = ImportData(data, size, m_workBuffer, m_workSize, bank, &converted);
    if (imported != kMemStatusOK)
        return imported;
    // A converted image may hold combinations the rules never saw; they run on every value.
    if (converted)
        ForceGroupProcAsDeliver(1);
    const int result = DeliverParamsFromBuffer(0, bank, kinds, m_workBuffer);
    // The force is taken off whether or not the delivery succeeded; if it stayed on, later raw
    // deliveries would go through SetIndParam as well.
    if (converted)
        ForceGroupProcAsDeliver(0);
    return result;
}

// For bank 3, a row of 2 channels starts at channel 3 in bank mode and at channel 6 in block mode.
// In any other mode it starts at 0, so that its channels are the same for every bank.
std::uint32_t CCollectionBase::FirstChannel(const ElementRow& row, std::uint32_t bank) const
{
    switch (row.flags & kRowChannelModeMask) {
    case kRowChannelIsBank:
        return bank;
    case kRowChannelIsBankBlock:
        return bank * row.channels;
    default:
        return 0;
    }
}

int CCollectionBase::CollectParamsCore(std::uint32_t bank, void* buffer)
{
    const ElementTable* table = TableOf(m_currentVersion);
    if (table == nullptr)
        return kMemStatusOutOfRange;
    auto* out = static_cast<std::uint8_t*>(buffer);
    // Alignment gaps, unused bits and rows that are not collected stay 0, so equal parameters give
    // equal bytes and an equal checksum. The buffer must hold m_dataSize bytes.
    mem_Clear(out, m_dataSize);
    std::uint32_t offset = 0;
    std::uint32_t bits = 0;
    for (std::uint32_t r = 0; r < table->count; ++r) {
        const ElementRow& row = table->rows[r];
        CElement* element = ElementAt(row.element);
        // Either flag is enough to collect. A row with neither keeps its place in the image and
        // stays 0, except for a title row, which is filled with spaces.
        const bool collect = (row.flags & (kRowCollect | kRowDeliver)) != 0;
        const std::uint32_t first = FirstChannel(row, bank);
        for (std::uint32_t index = row.first; index <= row.last; ++index) {
            const std::uint32_t kind = LayoutKindOfVersion(m_currentVersion, row.element, index);
            CountOffsetParam(kind, &offset, &bits);
            for (std::uint32_t c = 0; c < row.channels; ++c) {
                std::uint8_t* item = out + offset;
                // The version comes from m_currentVersion and not from an element, because a
                // reader picks its table by this number and it must match the table walked here.
                if (row.element == kSceneVersion && collect) {
                    EncodeItem(item, kind, bits, m_currentVersion);
                } else if (collect && element != nullptr) {
                    // In raw mode an item of whole bytes is copied as stored, since storage has
                    // the same byte order as the image. Bits, whose position in the byte may
                    // differ, and items without storage are fetched with GetIndParam and encoded.
                    std::uint32_t storedBit = 0;
                    const std::uint8_t* stored =
                        m_rawMode && KindSize(kind) != 0
                            ? StoredItem(element, first + c, index, &storedBit)
                            : nullptr;
                    if (stored != nullptr)
                        std::memcpy(item, stored, KindSize(kind));
                    else
                        EncodeItem(item, kind, bits, element->GetIndParam(first + c, index));
                } else if (row.element == kSceneTitle) {
                    EncodeItem(item, kind, bits, ' ');
                }
                CountOffsetChannel(kind, &offset, &bits);
            }
        }
    }
    return kMemStatusOK;
}

int CCollectionBase::CollectParamsToBuffer(std::uint32_t, std::uint32_t bank, void* buffer,
                                           std::uint8_t withChecksum)
{
    const int result = CollectParamsCore(bank, buffer);
    if (result == kMemStatusOK && withChecksum && m_dataSize >= 2) {
        // The checksum is made once the rest of the image is settled. It is copied in without a
        // byte swap, unlike the version, and ImportData reads it back the same way.
        const std::uint16_t checksum = mem_CalcCheckSum(buffer, m_dataSize);
        std::memcpy(static_cast<std::uint8_t*>(buffer) + m_dataSize - 2, &checksum, 2);
    }
    return result;
}

// The initial data is the present state of the bank, without a checksum. The size has to match
// exactly; a larger buffer is refused too.
int CCollectionBase::GetInitialData(void* buffer, std::uint32_t size, std::uint32_t bank)
{
    if (size != m_dataSize)
        return kMemStatusWrongDataSize;
    return CollectParamsCore(bank, buffer);
}

// Reads two bytes without a length test, so the caller has to know that the data reaches past the
// version word.
int CCollectionBase::GetVersionCore(const void* data, std::uint16_t* version)
{
    *version = ReadU16(static_cast<const std::uint8_t*>(data) + kVersionOffset);
    return kMemStatusOK;
}

int CCollectionBase::ImportData(const void* data, std::uint32_t size, void* work,
                                std::uint32_t workSize, std::uint32_t bank, bool* converted)
{
    *converted = false;
    // The version and the checksum word lie inside the image; a shorter one is refused before
    // either is read.
    if (data == nullptr || size < kMinImageSize)
        return kMemStatusWrongDataSize;
    std::uint16_t version = 0;
    GetVersionCore(data, &version);
    const ElementTable* table = TableOf(version);
    if (table == nullptr)
        return kMemStatusWrongVersion;
    std::uint16_t stored = 0;
    // The word is taken from the end of the size the caller gave, which can be an odd address in
    // data, hence memcpy. An image that was cut short will usually fail on this checksum before
    // its length is compared.
    std::memcpy(&stored, static_cast<const std::uint8_t*>(data) + size - 2, 2);
    if (stored != mem_CalcCheckSum(data, size))
        return kMemStatusInvalidCheckSum;
    // Every version's image has the size its own table gives, older ones included; a longer or
    // shorter one would be read past its end or cut.
    if (size != ImageSize(table, version))
        return kMemStatusWrongDataSize;
    // Nothing has been written to the work buffer up to here, so each refusal above leaves it as
    // it was.
    if (workSize < m_dataSize || workSize < size)
        return kMemStatusBufferTooSmall;
    // With a matching version converted stays false, and SetData then delivers without forcing the
    // rules.
    if (version == m_currentVersion) {
        mem_Copy(data, work, size);
        return kMemStatusOK;
    }
    // The whole buffer is cleared because ConvertData fills only the first m_dataSize bytes, and
    // the buffer may be longer.
    mem_Clear(work, workSize);
    const int result = ConvertData(data, size, work, workSize, bank);
    if (result != kMemStatusOK)
        return result;
    *converted = true;
    return kMemStatusOK;
}

// Success means that a row was found, even one without a function; it then gives only the old
// kind, and the bytes are copied as they are. The first matching row wins. On failure the kind is
// 0 and must not be used: callers take the element's present kind instead.
int CCollectionBase::GetConvertInfo(std::uint32_t element, std::uint32_t index,
                                    std::uint16_t version, std::uint32_t* oldKind,
                                    ValueConvertProc* function)
{
    *oldKind = 0;
    *function = nullptr;
    if (TableOf(version) == nullptr)
        return kMemStatusWrongVersion;
    const ConvertList* list = m_verCtrlTable[version].conversion;
    if (list == nullptr || list->count == 0 || list->rows == nullptr)
        return kMemStatusNotAvailable;
    for (std::uint32_t i = 0; i < list->count; ++i) {
        const ConvertRow& row = list->rows[i];
        if (row.element == element && row.index == index) {
            *oldKind = row.kind;
            *function = row.function;
            return kMemStatusOK;
        }
    }
    return kMemStatusNotAvailable;
}

void CCollectionBase::CopyConvertedBlock(const std::uint8_t* oldImage, std::uint32_t oldOffset,
                                         std::uint32_t oldKind, std::uint32_t oldChannels,
                                         ValueConvertProc function, std::uint8_t* newImage,
                                         std::uint32_t element, std::uint32_t index)
{
    std::uint32_t newOffset = 0;
    std::uint32_t newBit = 0;
    std::uint32_t newChannels = 0;
    // A parameter that the current table no longer has is dropped here. This is no error, and the
    // walk over the old image goes on.
    if (GetIndParamOffset(TableOf(m_currentVersion), element, index, 0, &newOffset, &newBit,
                          &newChannels) != kMemStatusOK)
        return;
    const std::uint32_t newKind = LayoutKindOfVersion(m_currentVersion, element, index);
    // The shorter block sets the length: 8 old channels of 1 byte copied into a row of 16 fill
    // channels 0 to 7, and 8 to 15 keep their initial values. The bytes are not spread out again,
    // so a parameter whose item width changed needs a function.
    if (function == nullptr) {
        mem_Copy(oldImage + oldOffset, newImage + newOffset,
                 std::min(BlockSize(oldKind, oldChannels), BlockSize(newKind, newChannels)));
        return;
    }
    // Each channel is decoded by the old kind and encoded by the new one, so its place may move:
    // channel 3 goes from byte 3 of a 1-byte block to byte 6 of a 2-byte block.
    const std::uint32_t channels = std::min(oldChannels, newChannels);
    for (std::uint32_t c = 0; c < channels; ++c) {
        std::uint32_t oldBit = 0;
        std::uint32_t bit = 0;
        const std::uint8_t* from = oldImage + oldOffset + ChannelOffset(oldKind, c, &oldBit);
        std::uint8_t* to = newImage + newOffset + ChannelOffset(newKind, c, &bit);
        std::int32_t value = 0;
        // A value outside the conversion's table keeps the current one.
        if (function(DecodeItem(from, oldKind, oldBit), &value) == kMemStatusOK)
            EncodeItem(to, newKind, bit, value);
    }
}

// The new image is filled before the old one is read, so the two must not overlap. The old image
// is never written.
int CCollectionBase::ConvertData(const void* oldImage, std::uint32_t oldSize, void* newImage,
                                 std::uint32_t newSize, std::uint32_t bank)
{
    const auto* from = static_cast<const std::uint8_t*>(oldImage);
    auto* to = static_cast<std::uint8_t*>(newImage);
    if (oldSize < kMinImageSize)
        return kMemStatusWrongDataSize;
    std::uint16_t version = 0;
    GetVersionCore(oldImage, &version);
    const ElementTable* oldTable = TableOf(version);
    if (oldTable == nullptr)
        return kMemStatusWrongVersion;
    // The walk below reads the old image by its table; it must be exactly that long.
    if (oldSize != ImageSize(oldTable, version) || newSize < m_dataSize ||
        m_dataSize < kMinImageSize)
        return kMemStatusWrongDataSize;
    // The new image begins as the bank's present state and the old values are laid over it, so a
    // parameter the old version did not have keeps its current value.
    const int initial = GetInitialData(newImage, m_dataSize, bank);
    if (initial != kMemStatusOK)
        return initial;
    std::uint32_t offset = 0;
    std::uint32_t bits = 0;
    for (std::uint32_t r = 0; r < oldTable->count; ++r) {
        const ElementRow& row = oldTable->rows[r];
        for (std::uint32_t index = row.first; index <= row.last; ++index) {
            std::uint32_t oldKind = 0;
            ValueConvertProc function = nullptr;
            // This has to choose the kind just as LayoutKindOfVersion does, because ImageSize
            // measured the old image that way; any difference would make the offset drift from row
            // to row.
            if (GetConvertInfo(row.element, index, version, &oldKind, &function) != kMemStatusOK) {
                const CElement* element = ElementAt(row.element);
                oldKind = element != nullptr ? element->GetIndParamKind(index) : kParamKindBit;
                function = nullptr;
            }
            // The alignment must come first, as CopyConvertedBlock expects the start of the block.
            // SkipChannels then passes the row's full old width, including channels the new layout
            // has no room for.
            CountOffsetParam(oldKind, &offset, &bits);
            CopyConvertedBlock(from, offset, oldKind, row.channels, function, to, row.element,
                               index);
            SkipChannels(oldKind, row.channels, &offset, &bits);
        }
    }
    // The walk may have copied the old version number and checksum along with the other rows. The
    // current version is written over it first, as the checksum has to cover it; with the old
    // number left in, the image would be read by the wrong table.
    WriteU16(to + kVersionOffset, m_currentVersion);
    const std::uint16_t checksum = mem_CalcCheckSum(to, m_dataSize);
    std::memcpy(to + m_dataSize - 2, &checksum, 2);
    return kMemStatusOK;
}

// Walks the table from its start at every call, as nothing is remembered. The channel counts from
// the start of the row and not of the mixer, so in an image of one channel it is 0 whichever
// channel was collected. If an element has several rows, the first that holds both the index and
// the channel wins. When none does, the outputs stay 0.
int CCollectionBase::GetIndParamOffset(const ElementTable* elementTable, std::uint32_t element,
                                       std::uint32_t index, std::uint32_t channel,
                                       std::uint32_t* offset, std::uint32_t* bit,
                                       std::uint32_t* channels)
{
    *offset = 0;
    *bit = 0;
    *channels = 0;
    if (elementTable == nullptr) {
        RestoreModuleNum();
        return kMemStatusOutOfRange;
    }
    const int tableVersion = VersionOfTable(elementTable);
    const std::uint32_t version = tableVersion < 0 ? m_currentVersion : std::uint32_t(tableVersion);
    std::uint32_t position = 0;
    std::uint32_t bits = 0;
    for (std::uint32_t r = 0; r < elementTable->count; ++r) {
        const ElementRow& row = elementTable->rows[r];
        for (std::uint32_t i = row.first; i <= row.last; ++i) {
            const std::uint32_t kind = LayoutKindOfVersion(version, row.element, i);
            CountOffsetParam(kind, &position, &bits);
            if (row.element == element && i == index && channel < row.channels) {
                *offset = position + ChannelOffset(kind, channel, bit);
                *channels = row.channels;
                // The way out with a result and the ways out without one all put the default
                // module counts back, so counts read from an image do not outlast a lookup.
                RestoreModuleNum();
                return kMemStatusOK;
            }
            SkipChannels(kind, row.channels, &position, &bits);
        }
    }
    RestoreModuleNum();
    return kMemStatusOutOfRange;
}

// Takes the table from the image's own version, so the image must reach past its version word. A
// failed lookup leaves the value 0, which may also be a real value; only the status tells them
// apart.
int CCollectionBase::ExtractIndParamCore(std::uint32_t element, std::uint32_t index,
                                         std::uint32_t channel, std::int32_t* value,
                                         const void* image)
{
    *value = 0;
    std::uint16_t version = 0;
    GetVersionCore(image, &version);
    const ElementTable* table = TableOf(version);
    if (table == nullptr)
        return kMemStatusWrongVersion;
    std::uint32_t offset = 0;
    std::uint32_t bit = 0;
    std::uint32_t channels = 0;
    const int result = GetIndParamOffset(table, element, index, channel, &offset, &bit, &channels);
    if (result != kMemStatusOK)
        return result;
    const CElement* e = ElementAt(element);
    const std::uint32_t kind = e != nullptr ? e->GetIndParamKind(index) : kParamKindBit;
    *value = DecodeItem(static_cast<const std::uint8_t*>(image) + offset, kind, bit);
    return kMemStatusOK;
}

// Changes one item in place and leaves the checksum as it was, so an image that is to be imported
// again needs a new one.
int CCollectionBase::InsertIndParamToBuf(std::uint32_t element, std::uint32_t index,
                                         std::uint32_t channel, std::int32_t value, void* image)
{
    std::uint16_t version = 0;
    GetVersionCore(image, &version);
    const ElementTable* table = TableOf(version);
    if (table == nullptr)
        return kMemStatusWrongVersion;
    std::uint32_t offset = 0;
    std::uint32_t bit = 0;
    std::uint32_t channels = 0;
    const int result = GetIndParamOffset(table, element, index, channel, &offset, &bit, &channels);
    if (result != kMemStatusOK)
        return result;
    const CElement* e = ElementAt(element);
    const std::uint32_t kind = e != nullptr ? e->GetIndParamKind(index) : kParamKindBit;
    std::uint8_t* item = static_cast<std::uint8_t*>(image) + offset;
    std::uint8_t before[4] = {};
    // A bit kind has size 0, yet its byte must be saved and compared, hence at least 1. The array
    // of four takes the widest kind.
    std::memcpy(before, item, std::max<std::uint32_t>(KindSize(kind), 1));
    EncodeItem(item, kind, bit, value);
    // Comparing after the encoding means that a value cut down to what was already stored counts
    // as unchanged too: 300 written over 44 in a 1-byte kind gives kMemStatusSameParam.
    if (std::memcmp(before, item, std::max<std::uint32_t>(KindSize(kind), 1)) == 0)
        return kMemStatusSameParam;
    return kMemStatusOK;
}

int CCollectionBase::DeliverParamsFromBuffer(std::uint32_t, std::uint32_t bank, std::uint32_t kinds,
                                             void* buffer)
{
    if (!m_initialized)
        return kMemStatusNotAvailable;
    // The recalling mark covers just the delivery and is taken off whatever the result.
    SetRecalling(1);
    const int result = DeliverParamsWithEnableCore(bank, kinds, 1, buffer);
    SetRecalling(0);
    return result;
}

// Compares a whole row with the scene storage at once, to spare decoding it item by item. The row
// reaches from its own scene offset to that of the next row with channels, so the last row is
// never skipped. This relies on the image having the same layout as the scene storage.
bool CCollectionBase::SkipUnchangedSceneRow(const ElementTable* elementTable, std::uint32_t row,
                                            const std::uint8_t* image, std::uint32_t* position)
{
    const CElement* element = ElementAt(elementTable->rows[row].element);
    std::uint32_t start = 0;
    std::uint32_t size = 0;
    std::uint32_t bit = 0;
    if (element == nullptr ||
        element->GetIndSceneParamAddessOffset(0, 0, &start, &size, &bit) != kMemStatusOK)
        return false;
    for (std::uint32_t next = row + 1; next < elementTable->count; ++next) {
        if (elementTable->rows[next].channels == 0)
            continue;
        const CElement* following = ElementAt(elementTable->rows[next].element);
        std::uint32_t end = 0;
        // An end at or before the start means the two elements do not follow each other in
        // storage, and an end past m_dataSize would take the comparison out of the image. Both
        // send the row to the normal walk.
        if (following == nullptr ||
            following->GetIndSceneParamAddessOffset(0, 0, &end, &size, &bit) != kMemStatusOK ||
            end <= start || end > m_dataSize)
            return false;
        if (!mem_Compare(image + start, m_memory->GetSceneTargetAddress() + start, end - start))
            return false;
        *position = end;
        return true;
    }
    return false;
}

// Leaves the element alone if it has no storage for the item, if the value is the stored one or if
// the filter refuses. Decoded values are compared, not bytes, so the image and the element may use
// different widths.
void CCollectionBase::DeliverRowValue(CElement* element, std::uint32_t channel, std::uint32_t index,
                                      std::uint32_t kind, const std::uint8_t* item,
                                      std::uint32_t bit, std::uint32_t kinds, bool direct,
                                      bool* rawWritten)
{
    std::uint32_t storedBit = 0;
    std::uint8_t* stored = StoredItem(element, channel, index, &storedBit);
    if (stored == nullptr)
        return;
    const std::uint32_t storedKind = element->GetIndParamKind(index);
    const std::int32_t value = DecodeItem(item, kind, bit);
    if (value == DecodeItem(stored, storedKind, storedBit))
        return;
    // The filter is asked only about values that would change something, and its refusal keeps the
    // present value.
    if (m_deliverFilter != nullptr &&
        !m_deliverFilter(m_elements, element->GetElementNumber(), index, channel, value, kinds))
        return;
    // A direct write goes past the element's SetIndParam and so has to mark the item dirty itself.
    // The other way marks it only if the element took the value. The rawWritten flag is set and
    // never cleared here, so it gathers over the whole walk.
    if (direct) {
        EncodeItem(stored, storedKind, storedBit, value);
        element->SetIndParamDirtyCore(channel, index, kinds);
        *rawWritten = true;
    } else if (element->SetIndParam(channel, index, value, kinds) == kMemStatusOK) {
        element->SetIndParamDirty(channel, index, kinds);
    }
}

int CCollectionBase::DeliverParamsWithEnableCore(std::uint32_t bank, std::uint32_t kinds,
                                                 std::uint8_t fromBuffer, void* image)
{
    // Without a buffer no value moves: the current ones are only marked dirty, and the image is
    // not looked at.
    if (!fromBuffer)
        return SetDirtyForElementTable(bank, kinds);
    auto* bytes = static_cast<std::uint8_t*>(image);
    std::uint16_t version = 0;
    GetVersionCore(image, &version);
    const ElementTable* table = TableOf(version);
    if (table == nullptr)
        return kMemStatusWrongVersion;
    const bool flipBalance = m_memory->GetColFlipBalanceCh() != 0;
    bool rawWritten = false;
    std::uint32_t offset = 0;
    std::uint32_t bits = 0;
    for (std::uint32_t r = 0; r < table->count; ++r) {
        const ElementRow& row = table->rows[r];
        // The pre-process runs when the walk reaches this row, after the rows before it were
        // delivered. It may rewrite effect values in the image, which effect rows further on then
        // deliver, so the image has to be writable.
        if (row.element == kAUXPair && m_rawMode)
            DeliverPreProcess(kinds, 1, image);
        // A skipped row has already moved the offset to the start of the next one, which is a
        // whole byte, so the bit position must go back to 0.
        if (m_rawMode && SkipUnchangedSceneRow(table, r, bytes, &offset)) {
            bits = 0;
            continue;
        }
        CElement* element = ElementAt(row.element);
        const bool deliverable =
            (row.flags & kRowDeliver) != 0 && element != nullptr && !element->IsReadOnly();
        // The force wins over raw delivery, which is how a converted image gets through the rules.
        // A row can also ask for the rules by its own flag.
        const bool direct =
            m_rawDelivery && !m_forceRule && (row.flags & kRowAlwaysThroughRule) == 0;
        const bool flips =
            flipBalance && (row.element == kMatrixBalance || row.element == kStereoBalance);
        const bool modules = row.element == kNumModules && (row.flags & kRowCollect) != 0;
        const std::uint32_t first = FirstChannel(row, bank);
        for (std::uint32_t index = row.first; index <= row.last; ++index) {
            const std::uint32_t kind = LayoutKindOfVersion(version, row.element, index);
            CountOffsetParam(kind, &offset, &bits);
            for (std::uint32_t c = 0; c < row.channels; ++c) {
                const std::uint8_t* item = bytes + offset;
                // The counts are taken from the image even if the row itself cannot be delivered.
                // The index test keeps a longer row inside m_moduleNum.
                if (modules && c == 0 && index < kNumModuleKinds)
                    m_moduleNum[index] = static_cast<std::uint16_t>(DecodeItem(item, kind, bits));
                std::uint32_t channel = first + c;
                // Swaps the two partners of each pair, 0 with 1 and 2 with 3. Only the target
                // changes; the item is still read from its own place in the image.
                if (flips)
                    channel ^= 1u;
                // A row may have more channels than the element. The surplus is not delivered but
                // is still counted below, so the next parameter is found in its place.
                if (deliverable && channel < element->GetNumChannels())
                    DeliverRowValue(element, channel, index, kind, item, bits, kinds, direct,
                                    &rawWritten);
                CountOffsetChannel(kind, &offset, &bits);
            }
        }
    }
    RestoreModuleNum();
    CElement* memoryScene = ElementAt(kBackupMemoryScene);
    // Direct writes went past SetIndParam, so the scene is marked as edited here, once for the
    // whole walk and only if something was written that way.
    if (m_rawMode && rawWritten && memoryScene != nullptr) {
        memoryScene->SetIndParamCoreComp(0, kMemSceneEditFlag, 1, 0);
        memoryScene->SetIndParamDirtyCore(0, kMemSceneEditFlag, kinds & ~kSceneEditedLeftOut);
    }
    return kMemStatusOK;
}

// Delivers one parameter for all channels of its element. The image is addressed by the scene
// storage offset and not through a table, so it must have the layout of the scene storage.
int CCollectionBase::DeliverIndParam(std::uint32_t element, std::uint32_t index,
                                     std::uint32_t kinds, const void* sceneImage)
{
    CElement* e = ElementAt(element);
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
    std::uint32_t bit = 0;
    if (e == nullptr || e->GetIndSceneParamAddessOffset(0, index, &offset, &size, &bit) != 0)
        return kMemStatusOutOfRange;
    const auto* image = static_cast<const std::uint8_t*>(sceneImage);
    std::uint8_t* scene = m_memory->GetSceneTargetAddress();
    const std::uint32_t kind = e->GetIndParamKind(index);
    const bool direct = m_rawDelivery && !m_forceRule;
    for (std::uint32_t channel = 0; channel < e->GetNumChannels(); ++channel) {
        std::uint32_t itemBit = 0;
        const std::uint32_t at = offset + ChannelOffset(kind, channel, &itemBit);
        // Later channels lie further on, so the first item that would pass the end of the image
        // ends the loop. A bit still needs its whole byte, hence at least 1.
        if (at + std::max<std::uint32_t>(KindSize(kind), 1) > m_dataSize)
            break;
        const std::int32_t value = DecodeItem(image + at, kind, itemBit);
        if (value == DecodeItem(scene + at, kind, itemBit))
            continue;
        if (m_deliverFilter != nullptr &&
            !m_deliverFilter(m_elements, element, index, channel, value, kinds))
            continue;
        if (direct)
            EncodeItem(scene + at, kind, itemBit, value);
        else
            e->SetIndParam(channel, index, value, CElement::kAllDirtyKinds);
        e->SetIndParamDirtyCore(channel, index, kinds);
    }
    return kMemStatusOK;
}

// Acts in raw mode only. Values delivered here are in storage before the row walk comes to them,
// which then finds them equal and passes over them.
int CCollectionBase::DeliverPreProcess(std::uint32_t kinds, std::uint8_t enable, void* image)
{
    if (!enable || !m_rawMode)
        return kMemStatusOK;
    // Pairs and links first, so that the values after them land on the right partners.
    DeliverIndParam(kInputPair, kPairIndex, kinds, image);
    DeliverIndParam(kBusPair, kPairIndex, kinds, image);
    DeliverIndParam(kAUXPair, kPairIndex, kinds, image);
    DeliverIndParam(kInputGate, kGateLink, kinds, image);
    DeliverIndParam(kInputComp, kCompLink, kinds, image);
    DeliverIndParam(kInputSurround, kSurroundLink, kinds, image);
    DeliverIndParam(kBusComp, kCompLink, kinds, image);
    DeliverIndParam(kAUXComp, kCompLink, kinds, image);

    // All the types are read before the first check, because the validity of one unit is judged
    // with the whole set at hand. A type the image does not hold counts as 0.
    std::int32_t types[kNumEffectUnits] = {};
    for (std::uint32_t unit = 0; unit < kNumEffectUnits; ++unit) {
        if (ExtractIndParamCore(kEffect, kEffectType, unit, &types[unit], image) != kMemStatusOK)
            types[unit] = 0;
    }
    CElement* effect = ElementAt(kEffect);
    for (std::uint32_t unit = 0; unit < kNumEffectUnits && effect != nullptr; ++unit) {
        // For a refused unit the present parameters are written over those in the image, so the
        // row walk finds no difference there and leaves the unit alone.
        const int validity = mem_FxTypeCombiValidity(unit, types, m_elements);
        if (validity == kFxNotAvailable || validity == kFxAddOnDisabled) {
            // The unit keeps its present effect.
            for (std::uint32_t index = 0; index < kNumEffectParams; ++index)
                InsertIndParamToBuf(kEffect, index, unit, effect->GetIndParam(unit, index), image);
        } else {
            // Goes into the image and not to the element, so that it is delivered by the row walk
            // along with the rest of the effect: 0 for kFxNoDsp, 1 for the other results that are
            // let through.
            InsertIndParamToBuf(kEffect, kEffectUtility, unit, validity == kFxNoDsp ? 0 : 1, image);
        }
    }
    return kMemStatusOK;
}

// Marks the deliverable rows of the current table dirty for this bank without reading or changing
// a value. With no kinds there is nothing to mark, and the call succeeds even without a table.
int CCollectionBase::SetDirtyForElementTable(std::uint32_t bank, std::uint32_t kinds)
{
    if (kinds == 0)
        return kMemStatusOK;
    const ElementTable* table = TableOf(m_currentVersion);
    if (table == nullptr)
        return kMemStatusOutOfRange;
    for (std::uint32_t r = 0; r < table->count; ++r) {
        const ElementRow& row = table->rows[r];
        CElement* element = ElementAt(row.element);
        if ((row.flags & kRowDeliver) == 0 || element == nullptr)
            continue;
        const std::uint32_t first = FirstChannel(row, bank);
        for (std::uint32_t index = row.first; index <= row.last; ++index) {
            for (std::uint32_t c = 0; c < row.channels; ++c) {
                // The row's channel count may go past the end of the element; those channels are
                // left out.
                if (first + c < element->GetNumChannels())
                    element->SetIndParamDirtyCore(first + c, index, kinds);
            }
        }
    }
    return kMemStatusOK;
}

// The filter stays in force for later deliveries until it is replaced; null lets every value
// through.
void CCollectionBase::SetDeliverFilter(DeliverFilter filter)
{
    m_deliverFilter = filter;
}

void CCollectionBase::ForceGroupProcAsDeliver(std::uint8_t on)
{
    m_forceRule = on;
}

void CCollectionBase::SetRecalling(std::uint8_t on)
{
    // The call sets both marks together, so the scene's mark is read and passed back to keep it as
    // it is.
    m_memory->SetRecalling(on, m_memory->GetSceneRecalling());
}

// The switch lives in the memory object and not here, so it also holds for other collections that
// use the same object, until it is set back.
void CCollectionBase::SetFlipBalanceCh(std::uint8_t on)
{
    m_memory->SetColFlipBalanceCh(on);
}

void CCollectionBase::RestoreModuleNum()
{
    std::memcpy(m_moduleNum, kDefaultModuleNum, sizeof m_moduleNum);
}

// Moves on by one channel. The eighth bit closes its byte: offset 5, bit 7 becomes offset 6, bit
// 0.
void CCollectionBase::CountOffsetChannel(std::uint32_t kind, std::uint32_t* offset,
                                         std::uint32_t* bits)
{
    const std::uint32_t size = KindSize(kind);
    if (size == 0) {
        if (++*bits == 8) {
            ++*offset;
            *bits = 0;
        }
        return;
    }
    if (size == 1 || size == 2 || size == 4)
        *offset += size;
}

// Has to be called before the channels of each parameter. A byte begun by bits is closed first,
// then the offset is aligned to the item size. From offset 5 with 3 bits used it becomes 6: a
// 1-byte or 2-byte kind starts there, a 4-byte kind at 8. Offsets count from the start of the
// image, so the address of the buffer plays no part.
void CCollectionBase::CountOffsetParam(std::uint32_t kind, std::uint32_t* offset,
                                       std::uint32_t* bits)
{
    if (*bits != 0) {
        ++*offset;
        *bits = 0;
    }
    const std::uint32_t size = KindSize(kind);
    if (size == 2)
        *offset = (*offset + 1) & ~1u;
    else if (size == 4)
        *offset = (*offset + 3) & ~3u;
}
