#pragma once

#include "memory/CLibraryBase.h"

// The gate library: one input channel's gate settings per entry, entries 1 to 128 on the
// console, the first four of them built-in presets.
class CGateLibrary : public CLibraryBase
{
public:
    static constexpr std::uint32_t kNumEntries = 129;
    static constexpr std::uint32_t kNumPresets = 4;
    static constexpr std::uint32_t kRecordLength = 28;

    explicit CGateLibrary(CMixerMemoryBase* memory);
    ~CGateLibrary() override;

    int Initialize() override;
    int AutomixRecallNotify(std::uint16_t module, std::uint16_t channel,
                            std::uint16_t entry) override;

    // The built-in records, kNumPresets of kRecordLength bytes.
    static const std::uint8_t* PresetRecords();
};
