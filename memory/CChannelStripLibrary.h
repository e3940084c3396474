#pragma once

#include "ElementNumbers.h"

#include "memory/CLibraryBase.h"

#include <array>

// A library of one section of a channel strip (the gate, the compressor, the EQ): each entry
// holds the section of one channel. An operation that names a table the library does not have,
// or a channel its module kind does not have, is refused with -1 before anything changes:
// collected from no channel, an entry would hold nothing and still check as valid, and a
// recall onto no channel would report success having delivered nothing.
class CChannelStripLibrary : public CLibraryBase
{
public:
    ~CChannelStripLibrary() override;

    int Store(std::uint16_t table, std::uint16_t channel, std::uint16_t entry,
              std::uint32_t mask) override;
    int Recall(std::uint16_t table, std::uint16_t channel, std::uint16_t entry,
               std::uint32_t mask) override;
    int RecallToBuffer(std::uint16_t table, std::uint16_t channel, std::uint16_t entry,
                       void* sceneImage) override;
    int GetCurrentData(std::uint16_t table, std::uint16_t channel, void* buffer,
                       std::uint32_t size) override;
    int SetCurrentData(std::uint16_t table, std::uint16_t channel, std::uint32_t mask,
                       const void* data, std::uint32_t size, std::uint8_t hooks) override;

    // The rows of an entry: the library's title, the version and attribute, the parameters
    // first to last of the section element of the channel an operation names, the checksum.
    static constexpr std::array<ElementRow, 5> SectionRows(std::uint16_t titleElement,
                                                           std::uint16_t element,
                                                           std::uint16_t last, std::uint16_t first)
    {
        return {{
            {1, titleElement, 15, 0, 0xC000, 0},
            {1, kSceneVersion, 0, 0, 0x8000, 0},
            {1, kSceneAttribute, 0, 0, 0x1000, 0},
            {1, element, last, first, 0xE000, 0},
            {1, kSceneCheckSum, 0, 0, 0x1000, 0},
        }};
    }

protected:
    explicit CChannelStripLibrary(CMixerMemoryBase* memory);
    // The element table an operation with this selector works on; null for none. A library of
    // one table uses it whatever the selector.
    virtual const ElementTable* TableFor(std::uint16_t table) const;

private:
    // Whether the selector names a table with rows whose channel rows have the channel.
    bool Takes(std::uint16_t table, std::uint16_t channel) const;
};
