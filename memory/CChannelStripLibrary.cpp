/*
 * Puts a range check in front of the five library operations that name a table and a channel. Each
 * asks Takes first and goes on to CLibraryBase only if the pair fits; otherwise it answers
 * kMemStatusOutOfRange. Takes gets its rows from TableFor, so a derived library that overrides
 * TableFor changes what all five accept.
 */
#include "memory/CChannelStripLibrary.h"

#include "model/CElement.h"
#include "model/MemStatus.h"

CChannelStripLibrary::CChannelStripLibrary(CMixerMemoryBase* memory) : CLibraryBase(memory) {}

CChannelStripLibrary::~CChannelStripLibrary() = default;

// The selector is ignored here, so any value gives the current table. An override that answers
// null for a selector makes Takes refuse it.
const CCollectionBase::ElementTable* CChannelStripLibrary::TableFor(std::uint16_t) const
{
    return GetCurrentElementTable();
}

bool CChannelStripLibrary::Takes(std::uint16_t table, std::uint16_t channel) const
{
    const ElementTable* elementTable = TableFor(table);
    if (elementTable == nullptr || elementTable->count == 0 || elementTable->rows == nullptr)
        return false;
    for (std::uint32_t r = 0; r < elementTable->count; ++r) {
        const ElementRow& row = elementTable->rows[r];
        // Only a row that starts at the named channel is tested; a table without such a row takes
        // any channel.
        if ((row.flags & kRowChannelModeMask) != kRowChannelIsBank)
            continue;
        // The sum is formed in 32 bits, so channel 65535 cannot wrap round and pass. For a
        // one-channel row and an element of 40 channels, channel 39 gives 40 and fits, channel 40
        // gives 41 and is refused.
        const CElement* element = ElementAt(row.element);
        if (element == nullptr || std::uint32_t(channel) + row.channels > element->GetNumChannels())
            return false;
    }
    return true;
}

int CChannelStripLibrary::Store(std::uint16_t table, std::uint16_t channel, std::uint16_t entry,
                                std::uint32_t mask)
{
    if (!Takes(table, channel))
        return kMemStatusOutOfRange;
    return CLibraryBase::Store(table, channel, entry, mask);
}

int CChannelStripLibrary::Recall(std::uint16_t table, std::uint16_t channel, std::uint16_t entry,
                                 std::uint32_t mask)
{
    if (!Takes(table, channel))
        return kMemStatusOutOfRange;
    return CLibraryBase::Recall(table, channel, entry, mask);
}

int CChannelStripLibrary::RecallToBuffer(std::uint16_t table, std::uint16_t channel,
                                         std::uint16_t entry, void* sceneImage)
{
    if (!Takes(table, channel))
        return kMemStatusOutOfRange;
    return CLibraryBase::RecallToBuffer(table, channel, entry, sceneImage);
}

int CChannelStripLibrary::GetCurrentData(std::uint16_t table, std::uint16_t channel, void* buffer,
                                         std::uint32_t size)
{
    if (!Takes(table, channel))
        return kMemStatusOutOfRange;
    return CLibraryBase::GetCurrentData(table, channel, buffer, size);
}

int CChannelStripLibrary::SetCurrentData(std::uint16_t table, std::uint16_t channel,
                                         std::uint32_t mask, const void* data, std::uint32_t size,
                                         std::uint8_t hooks)
{
    if (!Takes(table, channel))
        return kMemStatusOutOfRange;
    return CLibraryBase::SetCurrentData(table, channel, mask, data, size, hooks);
}
