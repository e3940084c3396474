/*
 * Packs a fixed table of compressor settings into preset records and configures the shared
 * module-kind library base to use them. The packed block is built once, on first use, and every
 * library instance then points at that same block. The constructor only fills in sizes, ranges and
 * element numbers, while the setup that works from the input table follows in Initialize. Recall
 * notifications for automix go to a common helper, with the index that belongs to this library.
 */
#include "memory/CCompLibrary.h"
#include "ElementNumbers.h"

#include "memory/LibraryAutomix.h"
#include "memory/PresetRecordWriter.h"
#include "model/MemStatus.h"

#include <array>

namespace {

// Parameters 3 to 9 of the channel's section element; this console has no matrix.
constexpr CModuleKindLibrary::Section kCompSection = {
    kBackupCoLibraryTitle, 9, 3, {kInputComp, kBusComp, kAUXComp, kMatrixComp, kStereoComp}, 3};

// kAutomixInputLib .. kAutomixStereoLib: kAutomixCoLibLast
constexpr std::uint32_t kAutomixCoLibLast = 3;

// One preset in unpacked form. The seven values after the title correspond in number to section
// parameters 3 to 9 in kCompSection.
struct CompPreset
{
    const char* title;
    std::uint8_t type;
    std::uint8_t attack;
    std::uint8_t release;
    std::uint8_t ratio;
    // Unsigned matters here: the table goes up to 180, which a signed byte could not hold.
    std::uint8_t gain;
    std::uint8_t knee;
    // Signed and 16 bits wide because the table reaches down to -330 (Click Erase), far below what
    // a byte can store.
    std::int16_t threshold;
};

// The console's compressor presets, in stored values.
constexpr CompPreset kCompPresets[CCompLibrary::kNumPresets] = {
    // title           type attack release ratio gain knee threshold
    {"Comp", 0, 60, 37, 6, 0, 2, -80},
    {"Expand", 1, 1, 11, 4, 35, 2, -230},
    {"Compander(H)", 2, 1, 37, 8, 180, 5, -100},
    {"Compander(S)", 3, 25, 30, 9, 180, 23, -80},
    {"A.Dr.BD", 0, 9, 9, 7, 55, 2, -240},
    {"A.Dr.BD", 2, 1, 32, 8, 165, 6, -110},
    {"A.Dr.SN", 0, 8, 1, 6, 35, 2, -170},
    {"A.Dr.SN", 1, 0, 25, 5, 5, 2, -230},
    {"A.Dr.SN", 3, 11, 21, 4, 180, 9, -80},
    {"A.Dr.Tom", 1, 2, 64, 5, 50, 2, -200},
    {"A.Dr.OverTop", 3, 38, 66, 5, 145, 53, -240},
    {"E.B.Finger", 0, 15, 52, 5, 45, 2, -120},
    {"E.B.Slap", 0, 6, 22, 4, 40, 0, -120},
    {"Syn.Bass", 0, 9, 37, 8, 30, 0, -100},
    {"Piano1", 0, 17, 36, 6, 10, 0, -90},
    {"Piano2", 0, 7, 29, 8, 60, 2, -180},
    {"E.Guitar", 0, 7, 38, 8, 25, 4, -80},
    {"A.Guitar", 0, 5, 36, 6, 15, 2, -100},
    {"Strings1", 0, 33, 64, 5, 15, 2, -110},
    {"Strings2", 0, 93, 77, 3, 15, 4, -120},
    {"Strings3", 0, 76, 31, 3, 25, 2, -170},
    {"BrassSection", 0, 18, 35, 4, 40, 1, -180},
    {"Syn.Pad", 0, 58, 36, 5, 20, 1, -130},
    {"SamplingPerc", 3, 8, 36, 4, 155, 17, -180},
    {"Sampling BD", 0, 2, 5, 5, 35, 4, -140},
    {"Sampling SN", 0, 8, 46, 9, 80, 0, -180},
    {"Hip Comp", 3, 15, 27, 14, 180, 14, -230},
    {"Solo Vocal1", 0, 31, 45, 6, 20, 1, -200},
    {"Solo Vocal2", 0, 26, 44, 6, 15, 3, -80},
    {"Chorus", 0, 39, 35, 4, 25, 2, -90},
    {"Click Erase", 1, 1, 40, 5, 20, 2, -330},
    {"Announcer", 2, 1, 30, 6, 155, 17, -140},
    {"Limiter1", 3, 20, 101, 7, 150, 89, -90},
    {"Limiter2", 0, 0, 43, 15, 0, 0, 0},
    {"Total Comp1", 0, 94, 51, 8, 25, 0, -180},
    {"Total Comp2", 0, 11, 30, 11, 60, 1, -160},
};

using PresetBlock =
    std::array<std::uint8_t, CCompLibrary::kNumPresets * CCompLibrary::kRecordLength>;

PresetBlock BuildPresets()
{
    // Zeroed first, so any byte the writer leaves untouched reads as 0.
    PresetBlock block{};
    for (std::uint32_t i = 0; i < CCompLibrary::kNumPresets; ++i) {
        const CompPreset& p = kCompPresets[i];
        // Records lie end to end, 30 bytes apart: index 2, Compander(H), starts at byte 60 of the
        // 1080.
        PresetRecordWriter record(block.data() + i * CCompLibrary::kRecordLength,
                                  CCompLibrary::kRecordLength, p.title, 0);
        // The writer is given widths, not names, so call order alone decides where a value lands.
        // Swapping two Byte calls would still compile and would exchange two settings in every
        // preset.
        record.Byte(p.type);
        record.Byte(p.attack);
        record.Byte(p.release);
        record.Byte(p.ratio);
        record.Byte(p.gain);
        record.Byte(p.knee);
        record.Word(p.threshold);
        record.Finish();
    }
    return block;
}

} // namespace

const std::uint8_t* CCompLibrary::PresetRecords()
{
    // A function-local static is initialized exactly once, even with concurrent first calls, and
    // the pointer stays valid for the rest of the program.
    static const PresetBlock presets = BuildPresets();
    return presets.data();
}

CCompLibrary::CCompLibrary(CMixerMemoryBase* memory) : CModuleKindLibrary(memory, kCompSection)
{
    // 129 counts entry 0 as well as entries 1 to 128 of the console.
    m_numEntries = kNumEntries;
    m_numPresets = kNumPresets;
    m_numExtraBlocks = 0;
    m_presetTable = PresetRecords();
    // The range 0 to 36 takes in entry 0 besides the 36 presets, which begin at entry 1.
    m_readOnlyFirst = 0;
    m_readOnlyLast = kNumPresets;
    m_firstDisplayNumber = 1;
    m_numberElement = kBackupMemoryCoLibrary;
    m_numberLastIndex = 1;
    m_titleElement = kBackupCoLibraryTitle;
}

CCompLibrary::~CCompLibrary() = default;

int CCompLibrary::Initialize()
{
    InitializeWithInputTable();
    return kMemStatusOK;
}

// Maps the module to its automix record element and returns the notifier's result unchanged. Index
// 3 marks a compressor recall; the EQ library passes 1 in the same place.
int CCompLibrary::AutomixRecallNotify(std::uint16_t module, std::uint16_t channel,
                                      std::uint16_t entry)
{
    return LibraryAutomix::Notify(m_elements, LibraryAutomix::RecordElementOfModule(module),
                                  channel, kAutomixCoLibLast, entry);
}
