#pragma once

#include "memory/CLibraryBase.h"

// The output patch library: the whole output patch with the output module names per entry,
// entries 0 to 32 on the console; entry 1 is the built-in initial patch. A store or a recall
// links the current scene to the entry.
class COutPatchLibrary : public CLibraryBase
{
public:
    static constexpr std::uint32_t kNumEntries = 34;
    static constexpr std::uint32_t kNumPresets = 1;
    static constexpr std::uint32_t kRecordLength = 574;

    explicit COutPatchLibrary(CMixerMemoryBase* memory);
    ~COutPatchLibrary() override;

    int Initialize() override;
    int AutomixRecallNotify(std::uint16_t module, std::uint16_t channel,
                            std::uint16_t entry) override;
    int Store(std::uint16_t table, std::uint16_t channel, std::uint16_t entry,
              std::uint32_t mask) override;
    int Recall(std::uint16_t table, std::uint16_t channel, std::uint16_t entry,
               std::uint32_t mask) override;

    // The built-in record, kRecordLength bytes.
    static const std::uint8_t* PresetRecords();
};
