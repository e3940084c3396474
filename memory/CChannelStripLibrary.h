#pragma once

#include "memory/CLibraryBase.h"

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

protected:
    explicit CChannelStripLibrary(CMixerMemoryBase* memory);
    // The element table an operation with this selector works on; null for none. A library of
    // one table uses it whatever the selector.
    virtual const ElementTable* TableFor(std::uint16_t table) const;

private:
    // Whether the selector names a table with rows whose channel rows have the channel.
    bool Takes(std::uint16_t table, std::uint16_t channel) const;
};
