#pragma once

#include "memory/CChannelStripLibrary.h"

#include <array>

// A library of one strip section that every module kind has with the same settings (the
// compressor, the EQ): one element table per module kind, 0 input to 4 stereo, all of one
// layout, so that an entry made on one kind recalls onto another and is read as the input one.
// A selector that is no module kind, or a kind the console does not have (its table has no
// rows), is refused by every operation that names one, before anything changes.
class CModuleKindLibrary : public CChannelStripLibrary
{
public:
    static constexpr std::uint16_t kInputModule = 0;
    static constexpr std::uint16_t kNumModuleKinds = 5;

    ~CModuleKindLibrary() override;

    // The section's element of each module kind, input first, and the kind the console does
    // not have (its table has no rows).
    struct Section
    {
        std::uint16_t titleElement;
        std::uint16_t last;
        std::uint16_t first;
        std::array<std::uint16_t, kNumModuleKinds> elements;
        std::uint16_t absentModule;
    };

    // -1 for a selector past the stereo, the table kept.
    int SwitchElementTable(std::uint16_t module) override;
    int ExtractIndParam(std::uint16_t entry, std::uint32_t element, std::uint32_t index,
                        std::int32_t* value) override;
    int ExtractIndParam(std::uint16_t entry, std::uint32_t element, std::uint32_t index,
                        std::uint16_t channel, std::int32_t* value) override;

protected:
    CModuleKindLibrary(CMixerMemoryBase* memory, const Section& section);
    // Selects the input table, sizes and allocates the library.
    void InitializeWithInputTable();
    const ElementTable* TableFor(std::uint16_t module) const override;

private:
    // The input kind's element of the section for any module kind's.
    std::uint32_t AsInputElement(std::uint32_t element) const;

    Section m_section;
    std::array<std::array<ElementRow, 5>, kNumModuleKinds> m_rows;
    std::array<ElementTable, kNumModuleKinds> m_tables;
    std::array<std::array<VerCtrl, 1>, kNumModuleKinds> m_verTables;
};
