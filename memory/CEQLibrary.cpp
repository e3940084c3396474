/*
 * Turns a readable table of equalizer settings into packed preset records and sets up the shared
 * module-kind library base to serve them. Packing happens once, on the first request for the
 * records, and all instances share the resulting read-only block. Construction supplies the
 * section description, entry counts and element numbers; Initialize then performs the setup based
 * on the input table. When an entry is recalled, the automix side is told through a common helper,
 * using the index reserved for EQ.
 */
#include "memory/CEQLibrary.h"
#include "ElementNumbers.h"

#include "memory/LibraryAutomix.h"
#include "memory/PresetRecordWriter.h"
#include "model/MemStatus.h"

#include <array>

namespace {

// Parameters 0 to 14 of the channel's section element; this console has no matrix.
constexpr CModuleKindLibrary::Section kEQSection = {
    kBackupEQLibraryTitle, 14, 0, {kInputEQ, kBusEQ, kAUXEQ, kMatrixEQ, kStereoEQ}, 3};

// kAutomixInputLib .. kAutomixStereoLib: kAutomixEQLibLast
constexpr std::uint32_t kAutomixEQLibLast = 1;

// One preset in unpacked form, with fifteen values after the title, as many as section parameters
// 0 to 14 in kEQSection. The table fills it by position, so moving a member here silently
// reassigns the numbers in every row.
struct EQPreset
{
    const char* title;
    std::uint8_t mode;
    std::uint8_t lowQ;
    std::uint8_t lowF;
    std::int16_t lowG;
    std::uint8_t hpfOn;
    std::uint8_t lowMidQ;
    std::uint8_t lowMidF;
    // Gains are signed and need 16 bits: Piano 3 has -130 in this band, just past the -128 limit
    // of a signed byte.
    std::int16_t lowMidG;
    std::uint8_t hiMidQ;
    std::uint8_t hiMidF;
    std::int16_t hiMidG;
    std::uint8_t hiQ;
    std::uint8_t hiF;
    std::int16_t hiG;
    std::uint8_t lpfOn;
};

// The console's EQ presets, in stored values.
constexpr EQPreset kEQPresets[CEQLibrary::kNumPresets] = {
    // title          mode  low: Q F G HPF  low mid: Q F G  hi mid: Q F G  high: Q F G LPF
    {"Bass Drum 1", 0, 18, 32, 35, 0, 0, 49, -35, 21, 73, 0, 42, 101, 40, 0},
    {"Bass Drum 2", 0, 17, 28, 80, 0, 7, 56, -70, 13, 88, 60, 43, 116, 0, 1},
    {"Snare Drum 1", 0, 18, 37, -5, 0, 7, 72, 0, 39, 92, 30, 42, 100, 45, 0},
    {"Snare Drum 2", 0, 41, 42, 15, 0, 0, 53, -85, 23, 87, 25, 40, 96, 40, 0},
    {"Tom-tom 1", 0, 17, 45, 20, 0, 0, 65, -75, 18, 98, 20, 31, 104, 10, 0},
    {"Cymbal", 0, 41, 33, -20, 0, 2, 57, 0, 21, 73, 0, 42, 117, 30, 0},
    {"High Hat", 0, 41, 31, -40, 0, 26, 57, -25, 20, 90, 10, 42, 107, 5, 0},
    {"Percussion", 0, 41, 32, -45, 0, 7, 56, 0, 25, 90, 20, 42, 121, 0, 0},
    {"E.Bass 1", 0, 41, 14, -75, 0, 6, 34, 45, 7, 84, 25, 42, 96, 0, 0},
    {"E.Bass 2", 0, 40, 34, 30, 0, 6, 34, 0, 4, 86, 25, 42, 96, 5, 0},
    {"Syn.Bass 1", 0, 40, 29, 35, 0, 2, 71, 85, 7, 96, 0, 42, 116, 0, 0},
    {"Syn.Bass 2", 0, 16, 36, 25, 0, 2, 42, 0, 13, 74, 15, 42, 116, 0, 0},
    {"Piano 1", 0, 41, 31, -60, 0, 2, 71, 0, 21, 92, 20, 42, 107, 40, 0},
    {"Piano 2", 0, 5, 46, 35, 0, 0, 63, -85, 23, 92, 15, 42, 101, 30, 0},
    {"E.G.Clean", 0, 35, 49, 20, 0, 0, 56, -55, 4, 77, 5, 42, 98, 25, 0},
    {"E.G.Crunch 1", 0, 2, 38, 45, 0, 7, 72, 0, 24, 83, 40, 1, 102, 20, 0},
    {"E.G.Crunch 2", 0, 2, 36, 25, 0, 28, 58, 15, 36, 93, 25, 42, 123, 0, 0},
    {"E.G.Dist. 1", 0, 41, 54, 50, 0, 1, 71, 0, 0, 93, 35, 42, 116, 0, 0},
    {"E.G.Dist. 2", 0, 41, 52, 60, 0, 0, 73, -85, 8, 97, 45, 42, 116, 40, 0},
    {"A.G.Stroke 1", 0, 21, 33, -20, 0, 7, 72, 0, 9, 83, 10, 42, 101, 40, 0},
    {"A.G.Stroke 2", 0, 41, 51, -35, 0, 1, 67, -20, 7, 84, 0, 42, 94, 20, 0},
    {"A.G.Arpeg. 1", 0, 41, 46, -5, 0, 7, 72, 0, 7, 96, 0, 38, 105, 20, 0},
    {"A.G.Arpeg. 2", 0, 41, 42, 0, 0, 3, 54, -55, 7, 96, 0, 42, 97, 40, 0},
    {"Brass Sec.", 0, 11, 30, -20, 0, 14, 69, -10, 23, 85, 15, 3, 98, 30, 0},
    {"Male Vocal 1", 0, 39, 43, -5, 0, 7, 72, 0, 25, 84, 20, 39, 105, 35, 0},
    {"Male Vocal 2", 0, 39, 41, 20, 0, 0, 47, -50, 5, 89, -25, 42, 105, 40, 0},
    {"Female Vo. 1", 0, 35, 35, -10, 0, 27, 56, 10, 25, 89, 15, 37, 103, 20, 0},
    {"Female Vo. 2", 0, 41, 34, -70, 0, 36, 53, 15, 34, 84, 15, 42, 105, 25, 0},
    {"Chorus&Harmo", 0, 11, 30, -20, 0, 14, 69, -10, 23, 85, 15, 3, 98, 30, 0},
    {"Total EQ 1", 0, 3, 31, -5, 0, 13, 71, 0, 5, 85, 30, 42, 120, 65, 0},
    {"Total EQ 2", 0, 3, 31, 40, 0, 11, 67, 15, 5, 82, 20, 42, 122, 60, 0},
    {"Total EQ 3", 0, 41, 25, 15, 0, 31, 69, 5, 23, 83, 20, 42, 119, 40, 0},
    {"Bass Drum 3", 0, 14, 35, 35, 0, 0, 52, -100, 28, 97, 35, 28, 124, 0, 0},
    {"Snare Drum 3", 0, 41, 46, 0, 0, 7, 62, 20, 11, 97, 35, 40, 96, 0, 0},
    {"Tom-tom 2", 0, 41, 30, -90, 0, 7, 45, 15, 18, 101, 20, 42, 121, 0, 0},
    {"Piano 3", 0, 2, 32, 45, 0, 0, 59, -130, 1, 87, 45, 42, 112, 25, 0},
    {"Piano Low", 0, 0, 43, -55, 0, 4, 56, 15, 13, 105, 60, 42, 116, 0, 0},
    {"Piano High", 0, 0, 43, -55, 0, 4, 56, 15, 13, 105, 50, 40, 102, 30, 0},
    {"Fine-EQ Cass", 0, 41, 27, -15, 0, 7, 72, 0, 15, 96, 10, 42, 116, 30, 0},
    {"Narrator", 0, 8, 33, -40, 0, 3, 66, -10, 24, 88, 20, 42, 112, 0, 0},
};

using PresetBlock = std::array<std::uint8_t, CEQLibrary::kNumPresets * CEQLibrary::kRecordLength>;

PresetBlock BuildPresets()
{
    // Starts out all zero, so bits and bytes the writer does not set have a defined value.
    PresetBlock block{};
    // The table must have exactly kNumPresets rows. An extra row fails to compile, but a missing
    // one is filled with zeros and would pass a null title to the writer.
    for (std::uint32_t i = 0; i < CEQLibrary::kNumPresets; ++i) {
        const EQPreset& p = kEQPresets[i];
        // Each record begins at a multiple of kRecordLength, so Snare Drum 1, at index 2, starts
        // two record lengths into the block.
        PresetRecordWriter record(block.data() + i * CEQLibrary::kRecordLength,
                                  CEQLibrary::kRecordLength, p.title, 0);
        // The three switches go in through Bit, the eight Q and F values through Byte and the four
        // gains through Word. These widths and their order define the packed form, so a change
        // here must be matched by whatever layout reads the records.
        record.Bit(p.mode);
        record.Byte(p.lowQ);
        record.Byte(p.lowF);
        record.Word(p.lowG);
        // This switch is written between the low and low mid bands, not beside lpfOn; grouping the
        // two would shift the values in between.
        record.Bit(p.hpfOn);
        record.Byte(p.lowMidQ);
        record.Byte(p.lowMidF);
        record.Word(p.lowMidG);
        record.Byte(p.hiMidQ);
        record.Byte(p.hiMidF);
        record.Word(p.hiMidG);
        record.Byte(p.hiQ);
        record.Byte(p.hiF);
        record.Word(p.hiG);
        record.Bit(p.lpfOn);
        // Comes after all fifteen values, once per record, before the next writer is created.
        record.Finish();
    }
    return block;
}

} // namespace

const std::uint8_t* CEQLibrary::PresetRecords()
{
    // Built during the first call and never again; the language guarantees this even if several
    // threads arrive together. Later calls just return the same address.
    static const PresetBlock presets = BuildPresets();
    return presets.data();
}

// The base constructor receives the section first, so the assignments in the body replace whatever
// it put in these inherited members.
CEQLibrary::CEQLibrary(CMixerMemoryBase* memory) : CModuleKindLibrary(memory, kEQSection)
{
    m_numEntries = kNumEntries;
    m_numPresets = kNumPresets;
    m_numExtraBlocks = 0;
    m_presetTable = PresetRecords();
    // Starts at 0 although display numbers start at 1, so entry 0 falls in the read-only range
    // together with the presets.
    m_readOnlyFirst = 0;
    m_readOnlyLast = kNumPresets;
    m_firstDisplayNumber = 1;
    m_numberElement = kBackupMemoryEQLibrary;
    m_numberLastIndex = 1;
    m_titleElement = kBackupEQLibraryTitle;
}

CEQLibrary::~CEQLibrary() = default;

// Kept apart from the constructor, so the counts and preset table are already in place when the
// input table is applied. The status is OK on every call.
int CEQLibrary::Initialize()
{
    InitializeWithInputTable();
    return kMemStatusOK;
}

// The module selects the record element, while the channel and entry pass through as given, with
// no range check at this level. The notifier's status goes straight back to the caller.
int CEQLibrary::AutomixRecallNotify(std::uint16_t module, std::uint16_t channel,
                                    std::uint16_t entry)
{
    // Index 1 identifies an EQ recall within the record element, where the compressor library uses
    // 3.
    return LibraryAutomix::Notify(m_elements, LibraryAutomix::RecordElementOfModule(module),
                                  channel, kAutomixEQLibLast, entry);
}
