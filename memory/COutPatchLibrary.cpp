/*
 * Describes the record layout of the output patch and builds its single preset record, then passes
 * both to CPatchLibrary, which does the storing, recalling and scene linking. The row table and
 * BuildPresets describe the same byte sequence from two sides, so a change to one needs the same
 * change in the other. The order is header, slot and omni ports, inserts, direct outputs,
 * two-track and stereo outputs, names, checksum.
 */
#include "memory/COutPatchLibrary.h"
#include "ElementNumbers.h"

#include "memory/PresetRecordWriter.h"
#include "memory/ScenePatchLink.h"

#include <array>
#include <string>

namespace {

using Row = CCollectionBase::ElementRow;

constexpr std::uint16_t kCurrentVersion = CPatchLibrary::kCurrentVersion;

constexpr std::uint16_t kSlots = 3;
constexpr std::uint16_t kSlotOutputs = 16;
constexpr std::uint16_t kOmniOutputs = 4;
constexpr std::uint16_t kBuses = 8;
constexpr std::uint16_t kAUXes = 8;
constexpr std::uint16_t kStereoSides = 2;
constexpr std::uint16_t kDirectOuts = 32;
constexpr std::uint16_t kShortName = 4;
constexpr std::uint16_t kLongName = 16;

// The whole output patch, every channel from the first.
constexpr Row kOutPatchRows[] = {
    {1, kBackupOutPatchTitle, 15, 0, 0xC000, 0},
    {1, kSceneVersion, 0, 0, 0x8000, 0},
    {1, kSceneAttribute, 0, 0, 0x1000, 0},
    {kSlots, kSlotOutput, kSlotOutputs - 1, 0, 0xC000, 0},
    {kOmniOutputs, kOmniOutput, 0, 0, 0xC000, 0},
    {kBuses, kBusInsertInput, 0, 0, 0xC000, 0},
    {kAUXes, kAUXInsertInput, 0, 0, 0xC000, 0},
    {kStereoSides, kStereoInsertInput, 0, 0, 0xC000, 0},
    {kDirectOuts, kDirectOut, 0, 0, 0xC000, 0},
    {kStereoSides, kDigital2trOut, 0, 0, 0xC000, 0},
    {kStereoSides, kStereoOut, 0, 0, 0xC000, 0},
    {kBuses, kBusModuleName, kShortName + kLongName - 1, 0, 0xC000, 0},
    {kAUXes, kAUXModuleName, kShortName + kLongName - 1, 0, 0xC000, 0},
    {1, kStereoOutModuleName, kShortName + kLongName - 1, 0, 0xC000, 0},
    {1, kSceneCheckSum, 0, 0, 0x1000, 0},
};
constexpr CCollectionBase::ElementTable kOutPatchTable = {std::size(kOutPatchRows), kOutPatchRows};
// Records of version 3 are known to exist, but their layout is not this library's to read.
constexpr CCollectionBase::VerCtrl OutPatchVerTable[kCurrentVersion + 1] = {
    {}, {}, {}, {}, {&kOutPatchTable, nullptr}};

// kBackupMemoryOutPatch
constexpr std::uint32_t kMemOutPatchUndoNum = 5;
// kAutomixOutPatchLib
constexpr std::uint32_t kAutomixOutPatchLibLast = 0;

// The initial patch: the port of each direct output; those past the 16th are not patched.
constexpr std::uint16_t kInitialDirectOut[16] = {17, 18, 19, 20, 21, 22, 23, 24,
                                                 1,  2,  3,  4,  5,  6,  7,  8};

using PresetBlock = std::array<std::uint8_t, COutPatchLibrary::kRecordLength>;

// Names are stored character by character: the first character of every module, then the
// second, and so on. Short names are the long name's first four characters.
void WriteNames(PresetRecordWriter& record, std::uint16_t modules, const char* prefix,
                bool numbered)
{
    // Twenty passes: c 0 to 3 give the short name, c 4 to 19 the long one from its start. For the
    // eight buses this writes eight B, eight U, eight S and the digits 1 to 8, then the long
    // names; "STEREO" gives STER, then STEREO and ten spaces.
    for (std::uint16_t c = 0; c < kShortName + kLongName; ++c) {
        for (std::uint16_t module = 0; module < modules; ++module) {
            const std::string name = numbered ? prefix + std::to_string(module + 1) : prefix;
            const std::uint16_t at = c < kShortName ? c : std::uint16_t(c - kShortName);
            const bool inName = at < name.size() && (c >= kShortName || at < kShortName);
            record.Byte(inName ? name[at] : ' ');
        }
    }
}

PresetBlock BuildPresets()
{
    PresetBlock block{};
    PresetRecordWriter record(block.data(), COutPatchLibrary::kRecordLength, "Initial Data",
                              kCurrentVersion);
    // Output n of every slot carries port n.
    for (std::uint16_t output = 0; output < kSlotOutputs; ++output) {
        // Slots vary fastest, as modules do in the names, so the words run 1, 1, 1, 2, 2, 2 and so
        // on up to 16.
        for (std::uint16_t slot = 0; slot < kSlots; ++slot)
            record.Word(output + 1);
    }
    for (std::uint16_t omni = 0; omni < kOmniOutputs; ++omni)
        record.Word(omni + 1);
    // Fills three rows of the table in one run: 8 + 8 + 2 gives 18 words.
    for (std::uint16_t insert = 0; insert < kBuses + kAUXes + kStereoSides; ++insert)
        record.Word(0);
    // Direct output 0 gets port 17, output 8 gets port 1, and outputs 16 to 31 get 0.
    for (std::uint16_t direct = 0; direct < kDirectOuts; ++direct)
        record.Word(direct < std::size(kInitialDirectOut) ? kInitialDirectOut[direct] : 0);
    for (std::uint16_t side = 0; side < kStereoSides; ++side)
        record.Word(0); // the digital two-track output
    for (std::uint16_t side = 0; side < kStereoSides; ++side)
        record.Word(0);
    WriteNames(record, kBuses, "BUS", true);
    WriteNames(record, kAUXes, "AUX", true);
    WriteNames(record, 1, "STEREO", false);
    record.Finish();
    return block;
}

} // namespace

const std::uint8_t* COutPatchLibrary::PresetRecords()
{
    // Built on the first call and kept for the life of the program, so the pointer handed to the
    // library base stays valid.
    static const PresetBlock presets = BuildPresets();
    return presets.data();
}

namespace {

// CPatchLibrary holds a reference to this record rather than a copy, so it needs static storage;
// the values must follow the field order of Side.
constexpr CPatchLibrary::Side kOutSide = {
    OutPatchVerTable,        &COutPatchLibrary::PresetRecords,
    kBackupMemoryOutPatch,   kMemOutPatchUndoNum,
    kBackupOutPatchTitle,    kAutomixOutPatchLib,
    kAutomixOutPatchLibLast, ScenePatchLink::SetCurrentOutPatch,
};

} // namespace

COutPatchLibrary::COutPatchLibrary(CMixerMemoryBase* memory) : CPatchLibrary(memory, kOutSide) {}

COutPatchLibrary::~COutPatchLibrary() = default;
