#pragma once

#include "memory/CPatchLibrary.h"

// The output patch library: the whole output patch with the output module names per entry,
// entries 0 to 32 on the console; entry 1 is the built-in initial patch. A store or a recall
// links the current scene to the entry.
class COutPatchLibrary : public CPatchLibrary
{
public:
    static constexpr std::uint32_t kRecordLength = 574;

    explicit COutPatchLibrary(CMixerMemoryBase* memory);
    ~COutPatchLibrary() override;

    // The built-in record, kRecordLength bytes.
    static const std::uint8_t* PresetRecords();
};
