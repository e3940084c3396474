#pragma once

#include "memory/CLibraryBase.h"

// What the input and output patch libraries share: one built-in initial patch in entries 0 to
// 33, records of version 4, and the current scene's link to the entry a store or a recall
// names (the undo entry names the entry it undoes).
class CPatchLibrary : public CLibraryBase
{
public:
    static constexpr std::uint32_t kNumEntries = 34;
    static constexpr std::uint32_t kNumPresets = 1;
    static constexpr std::uint16_t kCurrentVersion = 4;

    ~CPatchLibrary() override;

    // The elements and the scene link of one side of the patch.
    struct Side
    {
        const VerCtrl* verTable;
        const std::uint8_t* (*presets)();
        std::uint32_t numberElement;
        std::uint32_t undoNumberIndex;
        std::uint32_t titleElement;
        std::uint32_t automixElement;
        std::uint32_t automixLast;
        void (*setLink)(CMixerMemoryBase* memory, std::uint16_t patch);
    };


    int Initialize() override;
    int AutomixRecallNotify(std::uint16_t module, std::uint16_t channel,
                            std::uint16_t entry) override;
    int Store(std::uint16_t table, std::uint16_t channel, std::uint16_t entry,
              std::uint32_t mask) override;
    int Recall(std::uint16_t table, std::uint16_t channel, std::uint16_t entry,
               std::uint32_t mask) override;

protected:
    CPatchLibrary(CMixerMemoryBase* memory, const Side& side);

private:
    // The entry the scene links to after an operation on entry: the undo entry stands for the
    // entry it was taken from.
    std::uint16_t LinkedEntry(std::uint16_t entry, std::int32_t undoNumber) const;
    std::int32_t UndoNumber() const;

    const Side& m_side;
};
