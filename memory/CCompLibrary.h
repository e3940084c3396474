#pragma once

#include "memory/CLibraryBase.h"

// The compressor library: one channel's compressor settings per entry, entries 1 to 128 on
// the console, the first 36 of them built-in presets. Every module kind's compressor has the
// same settings, so an entry of one kind recalls onto another.
class CCompLibrary : public CLibraryBase
{
public:
    static constexpr std::uint32_t kNumEntries = 129;
    static constexpr std::uint32_t kNumPresets = 36;
    static constexpr std::uint32_t kRecordLength = 30;

    explicit CCompLibrary(CMixerMemoryBase* memory);
    ~CCompLibrary() override;

    int Initialize() override;
    int ExtractIndParam(std::uint16_t entry, std::uint32_t element, std::uint32_t index,
                        std::int32_t* value) override;
    int ExtractIndParam(std::uint16_t entry, std::uint32_t element, std::uint32_t index,
                        std::uint16_t channel, std::int32_t* value) override;
    int AutomixRecallNotify(std::uint16_t module, std::uint16_t channel,
                            std::uint16_t entry) override;
    // Selector: the module kind, 0 input to 4 stereo; -1 for another, the table kept.
    int SwitchElementTable(std::uint16_t module) override;

    // The built-in records, kNumPresets of kRecordLength bytes.
    static const std::uint8_t* PresetRecords();
};
