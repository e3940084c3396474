#pragma once

#include "memory/CPatchLibrary.h"

// The input patch library: the whole input patch with the input channel names per entry,
// entries 0 to 32 on the console; entry 1 is the built-in initial patch. A store or a recall
// links the current scene to the entry.
class CInPatchLibrary : public CPatchLibrary
{
public:
    static constexpr std::uint32_t kRecordLength = 990;

    explicit CInPatchLibrary(CMixerMemoryBase* memory);
    ~CInPatchLibrary() override;

    // The built-in record, kRecordLength bytes.
    static const std::uint8_t* PresetRecords();
};
