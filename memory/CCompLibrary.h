#pragma once

#include "memory/CModuleKindLibrary.h"

// The compressor library: one channel's compressor settings per entry, entries 1 to 128 on
// the console, the first 36 of them built-in presets. Every module kind's compressor has the
// same settings, so an entry of one kind recalls onto another.
class CCompLibrary : public CModuleKindLibrary
{
public:
    static constexpr std::uint32_t kNumEntries = 129;
    static constexpr std::uint32_t kNumPresets = 36;
    static constexpr std::uint32_t kRecordLength = 30;

    explicit CCompLibrary(CMixerMemoryBase* memory);
    ~CCompLibrary() override;

    int Initialize() override;
    int AutomixRecallNotify(std::uint16_t module, std::uint16_t channel,
                            std::uint16_t entry) override;

    // The built-in records, kNumPresets of kRecordLength bytes.
    static const std::uint8_t* PresetRecords();
};
