/*
 * Describes the gate settings of one input channel to the library base and supplies four built-in
 * records. The constructor sets the entry ranges, the elements and the preset table, and
 * Initialize adds the row table that lays out a record. An automix recall is reported to an
 * element chosen by the module.
 */
#include "memory/CGateLibrary.h"
#include "ElementNumbers.h"

#include "memory/LibraryAutomix.h"
#include "memory/PresetRecordWriter.h"
#include "model/MemStatus.h"

#include <array>

namespace {

// kInputGate kGateType .. kGateThreshold of the channel given by the caller.
constexpr auto kGateRows =
    CChannelStripLibrary::SectionRows(kBackupGtLibraryTitle, kInputGate, 10, 5);
constexpr CCollectionBase::ElementTable kGateTable = {kGateRows.size(), kGateRows.data()};
constexpr CCollectionBase::VerCtrl GateVerTable[] = {{&kGateTable, nullptr}};

// kAutomixInputLib .. kAutomixStereoLib: kAutomixGtLibLast
constexpr std::uint32_t kAutomixGtLibLast = 2;

// The fields stand in the order in which BuildPresets writes them to the record.
struct GatePreset
{
    const char* title;
    std::int8_t type;
    std::int8_t attack;
    std::int8_t range;
    // Unsigned, unlike range: the 202 of "Ducking" is above 127, the limit of a signed byte.
    std::uint8_t hold;
    std::uint8_t decay;
    // Needs a word, as -260 is below the -128 that a signed byte can hold.
    std::int16_t threshold;
};

// The console's gate presets, in stored values.
constexpr GatePreset kGatePresets[CGateLibrary::kNumPresets] = {
    // title       type attack range hold decay threshold
    {"Gate", 0, 0, -56, 60, 44, -260},
    {"Ducking", 1, 93, -22, 202, 113, -190},
    {"A.Dr.BD", 0, 0, -53, 53, 49, -110},
    {"A.Dr.SN", 0, 1, -23, 27, 36, -80},
};

using PresetBlock =
    std::array<std::uint8_t, CGateLibrary::kNumPresets * CGateLibrary::kRecordLength>;

// The order of the writer calls alone places the values. "Ducking" has position 1 and starts at
// byte 28, with type bit 1, then 93, -22, 202 and 113 as bytes and -190 as a word.
PresetBlock BuildPresets()
{
    PresetBlock block{};
    for (std::uint32_t i = 0; i < CGateLibrary::kNumPresets; ++i) {
        const GatePreset& p = kGatePresets[i];
        PresetRecordWriter record(block.data() + i * CGateLibrary::kRecordLength,
                                  CGateLibrary::kRecordLength, p.title, 0);
        record.Bit(p.type);
        record.Byte(p.attack);
        record.Byte(p.range);
        record.Byte(p.hold);
        record.Byte(p.decay);
        record.Word(p.threshold);
        record.Finish();
    }
    return block;
}

} // namespace

const std::uint8_t* CGateLibrary::PresetRecords()
{
    // Built once, on the first call; the pointer stays valid for the life of the program.
    static const PresetBlock presets = BuildPresets();
    return presets.data();
}

CGateLibrary::CGateLibrary(CMixerMemoryBase* memory) : CChannelStripLibrary(memory)
{
    m_numEntries = kNumEntries;
    m_numPresets = kNumPresets;
    m_numExtraBlocks = 0;
    m_presetTable = PresetRecords();
    m_readOnlyFirst = 0;
    m_readOnlyLast = kNumPresets;
    m_firstDisplayNumber = 1;
    m_numberElement = kBackupMemoryGtLibrary;
    m_numberLastIndex = 1;
    m_titleElement = kBackupGtLibraryTitle;
}

CGateLibrary::~CGateLibrary() = default;

int CGateLibrary::Initialize()
{
    m_verCtrlTable = GateVerTable;
    InitializeSizes();
    return kMemStatusOK;
}

int CGateLibrary::AutomixRecallNotify(std::uint16_t module, std::uint16_t channel,
                                      std::uint16_t entry)
{
    // The module picks the element and the channel its place there, while the index is the same
    // for each module.
    return LibraryAutomix::Notify(m_elements, LibraryAutomix::RecordElementOfModule(module),
                                  channel, kAutomixGtLibLast, entry);
}
