/*
 * Supplies the data that makes the shared patch library an input patch library: the row table that
 * lays out a record, the built-in preset record and the Side structure that hands both to
 * CPatchLibrary. The preset is built field by field in memory, so its write order has to follow
 * the row table exactly. Storing, recalling and undo all run in the base classes, which reach this
 * data through kInSide.
 */
#include "memory/CInPatchLibrary.h"
#include "ElementNumbers.h"

#include "memory/PresetRecordWriter.h"
#include "memory/ScenePatchLink.h"

#include <array>
#include <string>

namespace {

using Row = CCollectionBase::ElementRow;

constexpr std::uint16_t kCurrentVersion = CPatchLibrary::kCurrentVersion;

constexpr std::uint16_t kInputChannels = 40;
constexpr std::uint16_t kInsertChannels = 32;
constexpr std::uint16_t kEffectUnits = 4;
constexpr std::uint16_t kEffectInputs = 8;
constexpr std::uint16_t kNamedChannels = 32;
constexpr std::uint16_t kStereoInputs = 4;
constexpr std::uint16_t kShortName = 4;
constexpr std::uint16_t kLongName = 16;

// The whole input patch, every channel from the first.
constexpr Row kInPatchRows[] = {
    {1, kBackupInPatchTitle, 15, 0, 0xC000, 0},
    {1, kSceneVersion, 0, 0, 0x8000, 0},
    {1, kSceneAttribute, 0, 0, 0x1000, 0},
    {kInputChannels, kChannelInput, 0, 0, 0xC000, 0},
    {kInsertChannels, kChannelInsertInput, 0, 0, 0xC000, 0},
    {kEffectUnits, kEffectInput, kEffectInputs - 1, 0, 0xC000, 0},
    {8, kBusCascadeInput, 0, 0, 0xC000, 0},
    {8, kAUXCascadeInput, 0, 0, 0xC000, 0},
    {2, kStereoCascadeInput, 0, 0, 0xC000, 0},
    {2, kSoloCascadeInput, 0, 0, 0xC000, 0},
    {kNamedChannels, kInputChannelName, kShortName + kLongName - 1, 0, 0xC000, 0},
    {kStereoInputs, kStereoInChannelName, kShortName + kLongName - 1, 0, 0xC000, 0},
    {1, kSceneCheckSum, 0, 0, 0x1000, 0},
};
constexpr CCollectionBase::ElementTable kInPatchTable = {std::size(kInPatchRows), kInPatchRows};
// Records of version 3 are known to exist, but their layout is not this library's to read.
constexpr CCollectionBase::VerCtrl InPatchVerTable[kCurrentVersion + 1] = {
    {}, {}, {}, {}, {&kInPatchTable, nullptr}};

// kBackupMemoryInPatch
constexpr std::uint32_t kMemInPatchUndoNum = 5;
// kAutomixInPatchLib
constexpr std::uint32_t kAutomixInPatchLibLast = 0;

// The initial patch: the port of each input channel.
constexpr std::uint16_t kInitialChannelInput[kInputChannels] = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,  14,  15,  16,  41,  42,  43,  44,
    45, 46, 47, 48, 25, 26, 27, 28, 29, 30, 31, 32, 121, 122, 129, 130, 137, 138, 139, 140,
};

using PresetBlock = std::array<std::uint8_t, CInPatchLibrary::kRecordLength>;

// Names are stored character by character: the first character of every channel, then the
// second, and so on.
void WriteNames(PresetRecordWriter& record, std::uint16_t channels, const char* shortPrefix,
                const char* longPrefix)
{
    // The character position is the outer loop, so round 0 writes 32 times 'C' before round 1
    // writes 32 times 'H'. Channel 12 gets the short name "CH12", then the long name "CH12"
    // followed by 12 spaces.
    for (std::uint16_t c = 0; c < kShortName + kLongName; ++c) {
        for (std::uint16_t ch = 0; ch < channels; ++ch) {
            const std::string number = std::to_string(ch + 1);
            const std::string name = c < kShortName ? shortPrefix + number : longPrefix + number;
            const std::uint16_t at = c < kShortName ? c : std::uint16_t(c - kShortName);
            // Positions past the end of the name are filled with spaces: "STEREO IN1" has 10
            // characters, so the last 6 rounds write blanks.
            record.Byte(at < name.size() ? name[at] : ' ');
        }
    }
}

PresetBlock BuildPresets()
{
    // The writes below keep the order of kInPatchRows, with all channels of one parameter before
    // the next parameter. A row that is added or moved there needs the same change here, or the
    // later fields land at wrong offsets.
    PresetBlock block{};
    PresetRecordWriter record(block.data(), CInPatchLibrary::kRecordLength, "Initial Data",
                              kCurrentVersion);
    for (const std::uint16_t port : kInitialChannelInput)
        record.Word(port);
    for (std::uint16_t ch = 0; ch < kInsertChannels; ++ch)
        record.Word(0);
    // Effect unit k takes input k on its first input.
    for (std::uint16_t input = 0; input < kEffectInputs; ++input) {
        for (std::uint16_t unit = 0; unit < kEffectUnits; ++unit)
            record.Word(input == 0 ? unit + 1 : 0);
    }
    // One word for each channel of the four cascade rows, 20 in all.
    for (std::uint16_t cascade = 0; cascade < 8 + 8 + 2 + 2; ++cascade)
        record.Word(0);
    WriteNames(record, kNamedChannels, "CH", "CH");
    WriteNames(record, kStereoInputs, "STI", "STEREO IN");
    record.Finish();
    return block;
}

} // namespace

const std::uint8_t* CInPatchLibrary::PresetRecords()
{
    // Built on the first call and kept until the program ends, so the returned pointer stays valid
    // and later calls cost nothing.
    static const PresetBlock presets = BuildPresets();
    return presets.data();
}

namespace {

constexpr CPatchLibrary::Side kInSide = {
    InPatchVerTable,        &CInPatchLibrary::PresetRecords,
    kBackupMemoryInPatch,   kMemInPatchUndoNum,
    kBackupInPatchTitle,    kAutomixInPatchLib,
    kAutomixInPatchLibLast, ScenePatchLink::SetCurrentInPatch,
};

} // namespace

CInPatchLibrary::CInPatchLibrary(CMixerMemoryBase* memory) : CPatchLibrary(memory, kInSide) {}

CInPatchLibrary::~CInPatchLibrary() = default;
