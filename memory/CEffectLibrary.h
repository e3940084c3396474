#pragma once

#include "memory/CLibraryBase.h"

// The effect library: one effect unit's program per entry (its title, the 32 parameters, mix
// and type), entries 1 to 128 on the console, the first 56 of them built-in presets. The
// channel of every operation is the effect unit, 0 to 3; each unit keeps its own current and
// last number, and its title lives in the unit's effect element. A program whose effect type
// the unit cannot take is neither stored nor recalled.
class CEffectLibrary : public CLibraryBase
{
public:
    static constexpr std::uint32_t kNumEntries = 129;
    static constexpr std::uint32_t kNumPresets = 56;
    static constexpr std::uint32_t kNumExtraBlocks = 3;
    static constexpr std::uint32_t kRecordLength = 88;

    explicit CEffectLibrary(CMixerMemoryBase* memory);
    ~CEffectLibrary() override;

    int Initialize() override;
    int CollectParamsCore(std::uint32_t unit, void* buffer) override;
    int DeliverParamsWithEnableCore(std::uint32_t unit, std::uint32_t mask, std::uint8_t enable,
                                    void* record) override;
    int Store(std::uint16_t table, std::uint16_t unit, std::uint16_t entry,
              std::uint32_t mask) override;
    int Recall(std::uint16_t table, std::uint16_t unit, std::uint16_t entry,
               std::uint32_t mask) override;
    int SetTitle(std::uint16_t entry, const char* title, std::uint32_t mask) override;
    int GetCurrentTitle(char* text) override;
    int GetCurrentTitle(std::uint16_t table, std::uint16_t unit, char* text) override;
    int SetCurrentTitle(std::uint16_t table, std::uint16_t unit, const char* title,
                        std::uint32_t mask) override;
    int AutomixRecallNotify(std::uint16_t module, std::uint16_t unit, std::uint16_t entry) override;
    int SetLibNumberNow(std::uint16_t unit, std::uint16_t entry) override;
    int SetLibNumberLast(std::uint16_t unit, std::uint16_t entry) override;
    int SetLibUndoInfo(std::uint16_t unit, std::uint16_t kind, std::uint16_t entry) override;
    int RecallFromBufferPreProc(std::uint16_t table, std::uint16_t unit, const void* record,
                                std::uint32_t mask) override;

    // The built-in records, kNumPresets of kRecordLength bytes.
    static const std::uint8_t* PresetRecords();

private:
    // The base's title write into the entry, without making it the current title of a unit.
    int SetTitleOfEntry(std::uint16_t entry, const char* title, std::uint32_t mask);
    // The type check of a program for a unit: 0, -14 (accepted, the unit without a DSP) or the
    // refusal -12 or -13; the code of a record that cannot be read.
    int CheckRecordType(std::uint16_t unit, const void* record);
    bool Redirected() const;
};
