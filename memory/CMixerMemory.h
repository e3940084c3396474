#pragma once

#include "memory/CMixerMemoryBase.h"

// The whole console memory: the 416 elements of the console built from the descriptor tables,
// laid out so that region 0 is byte for byte one scene record, and their power-on state.
class CMixerMemory : public CMixerMemoryBase
{
public:
    static constexpr std::uint32_t kNumElements = 416;

    CMixerMemory();
    ~CMixerMemory() override;

    // Builds every element and installs the linked-parameter rules; answers the result of the
    // initial transient state.
    int Initialize() override;
    // Sets the whole model to its power-on state.
    int PowerOnReset() override;
    // The library of a kind (0 to 10), or null for a kind not built.
    CLibraryBase* Library(std::uint32_t kind) const;

private:
    void BuildElements();
    void BuildLibraries();
    void DestroyLibraries();
    void ClearLibraries();
    void WriteModuleCounts();
    void WriteDescriptorDefaults();
    void PairLastInputChannels();
    void ResetMemoryNumbers();
    void RecallEffectPresets();
    void RecallPatchPresets();
};
