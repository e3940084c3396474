#pragma once

#include "memory/CModuleKindLibrary.h"

// The EQ library: one channel's four-band EQ per entry, entries 1 to 200 on the console, the
// first 40 of them built-in presets. Every module kind's EQ has the same settings, so an entry
// of one kind recalls onto another.
class CEQLibrary : public CModuleKindLibrary
{
public:
    static constexpr std::uint32_t kNumEntries = 201;
    static constexpr std::uint32_t kNumPresets = 40;
    static constexpr std::uint32_t kRecordLength = 42;

    explicit CEQLibrary(CMixerMemoryBase* memory);
    ~CEQLibrary() override;

    int Initialize() override;
    int AutomixRecallNotify(std::uint16_t module, std::uint16_t channel,
                            std::uint16_t entry) override;

    // The built-in records, kNumPresets of kRecordLength bytes.
    static const std::uint8_t* PresetRecords();
};
