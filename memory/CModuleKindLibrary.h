#pragma once

#include "memory/CLibraryBase.h"

// A library of one strip section that every module kind has with the same settings (the
// compressor, the EQ): one element table per module kind, 0 input to 4 stereo, all of one
// layout, so that an entry made on one kind recalls onto another and is read as the input one.
// A selector that is no module kind, or a kind the console does not have (its table has no
// rows), is refused by every operation that names one, before anything changes.
class CModuleKindLibrary : public CLibraryBase
{
public:
    static constexpr std::uint16_t kInputModule = 0;
    static constexpr std::uint16_t kNumModuleKinds = 5;

    ~CModuleKindLibrary() override;

    // -1 for a selector past the stereo, the table kept.
    int SwitchElementTable(std::uint16_t module) override;
    int ExtractIndParam(std::uint16_t entry, std::uint32_t element, std::uint32_t index,
                        std::int32_t* value) override;
    int ExtractIndParam(std::uint16_t entry, std::uint32_t element, std::uint32_t index,
                        std::uint16_t channel, std::int32_t* value) override;
    int Store(std::uint16_t table, std::uint16_t channel, std::uint16_t entry,
              std::uint32_t mask) override;
    int Recall(std::uint16_t table, std::uint16_t channel, std::uint16_t entry,
               std::uint32_t mask) override;
    int RecallToBuffer(std::uint16_t table, std::uint16_t channel, std::uint16_t entry,
                       void* sceneImage) override;
    int GetCurrentData(std::uint16_t table, std::uint16_t channel, void* buffer,
                       std::uint32_t size) override;
    int SetCurrentData(std::uint16_t table, std::uint16_t channel, std::uint32_t mask,
                       const void* data, std::uint32_t size, std::uint8_t hooks) override;

protected:
    // tables: one version table per module kind, input first.
    CModuleKindLibrary(CMixerMemoryBase* memory, const VerCtrl* const* tables);
    // Selects the input table, sizes and allocates the library.
    void InitializeWithInputTable();
    // The input kind's element of the section for any module kind's.
    virtual std::uint32_t AsInputElement(std::uint32_t element) const = 0;

private:
    bool HasModuleTable(std::uint16_t module) const;

    const VerCtrl* const* m_moduleTables;
};
