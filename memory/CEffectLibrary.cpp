/*
 * Stores and recalls the programs of four effect units and turns away a program whose type the
 * unit cannot take. A store checks the type in the unit, a recall the type in the entry or record,
 * and the base class then moves the data through the row table. The title lives in the unit's
 * effect element, so collecting and delivering copy it between element and record around the base
 * call. Current, last and undo numbers share one element with a channel per unit, and SetTitle
 * uses the last numbers to find the units that show an entry.
 */
#include "memory/CEffectLibrary.h"
#include "ElementNumbers.h"

#include "memory/CMixerMemoryBase.h"
#include "memory/LibraryAutomix.h"
#include "memory/PresetRecordWriter.h"
#include "model/FxTypeChecks.h"
#include "model/MemStatus.h"

#include <array>

namespace {

using Row = CCollectionBase::ElementRow;

// Bound for a unit number, tested before a unit from outside is used as a channel of the effect
// element.
constexpr std::uint32_t kNumUnits = 4;

// kEffect
constexpr std::uint32_t kEffectParams = 32;
// The table row ends at this index and starts at 16: the 32 parameters take 16 to 47, the mix 48
// and the type 49. The indexes below 16 hold the title.
constexpr std::uint32_t kEffectType = 49;
// Lies past the type, so it is not part of a record. A delivery to a unit without a DSP sets it to
// 0.
constexpr std::uint32_t kEffectUtility = 53;

// kBackupMemoryEfLibrary, one channel per unit
constexpr std::uint32_t kMemEfLibNow = 0;
// SetTitle compares this number with the entry to find the units to retitle.
constexpr std::uint32_t kMemEfLibLast = 1;
constexpr std::uint32_t kMemEfLibUndoKind = 4;
constexpr std::uint32_t kMemEfLibUndoNum = 5;

// Planes a current title is not marked in.
constexpr std::uint32_t kTitleUnmarkedPlanes = 0x64;
// Taken out of the mask when a title is delivered with enable set: a mask of 0x7 then marks only
// 0x6.
constexpr std::uint32_t kPlane0 = 0x1;

// The title comes from the unit's effect element, not from the title element: its row only
// keeps the title's place. kEffectParam1 .. kEffectType of the unit given by the caller.
constexpr Row kEffectRows[] = {
    {1, kBackupEfLibraryTitle, 15, 0, 0x1000, 0}, {1, kSceneVersion, 0, 0, 0x8000, 0},
    {1, kSceneAttribute, 0, 0, 0x1000, 0},        {1, kEffect, kEffectType, 16, 0xE000, 0},
    {1, kSceneCheckSum, 0, 0, 0x1000, 0},
};
constexpr CCollectionBase::ElementTable kEffectTable = {std::size(kEffectRows), kEffectRows};
constexpr CCollectionBase::VerCtrl EffectVerTable[] = {{&kEffectTable, nullptr}};

// kAutomixEffectLib: kAutomixEfLibLast, one channel per unit
constexpr std::uint32_t kAutomixEfLibLast = 0;

// Holds just what differs between the presets; BuildPresets fills in the rest.
struct EffectPreset
{
    const char* title;
    // Not the position in the table. The two agree up to 42, but position 43 has type 49 and
    // position 55 has type 67.
    std::uint8_t type;
};

// The console's effect presets; each one's parameters start at 0 and its mix at 100 %.
constexpr EffectPreset kEffectPresets[CEffectLibrary::kNumPresets] = {
    {"Reverb Hall", 0},   {"Reverb Room", 1},   {"Reverb Stage", 2},    {"Reverb Plate", 3},
    {"Early Ref.", 4},    {"Gate Reverb", 5},   {"Reverse Gate", 6},    {"Mono Delay", 7},
    {"Stereo Delay", 8},  {"Mod.Delay", 9},     {"Delay LCR", 10},      {"Echo", 11},
    {"Chorus", 12},       {"Flange", 13},       {"Symphonic", 14},      {"Phaser", 15},
    {"Auto Pan", 16},     {"Tremolo", 17},      {"HQ.Pitch", 18},       {"Dual Pitch", 19},
    {"Rotary", 20},       {"Ring Mod.", 21},    {"Mod.Filter", 22},     {"Distortion", 23},
    {"Amp Simulate", 24}, {"Dyna.Filter", 25},  {"Dyna.Flange", 26},    {"Dyna.Phaser", 27},
    {"Rev+Chorus", 28},   {"Rev->Chorus", 29},  {"Rev+Flange", 30},     {"Rev->Flange", 31},
    {"Rev+Sympho.", 32},  {"Rev->Sympho.", 33}, {"Rev->Pan", 34},       {"Delay+ER.", 35},
    {"Delay->ER.", 36},   {"Delay+Rev", 37},    {"Delay->Rev", 38},     {"Dist->Delay", 39},
    {"Multi Filter", 40}, {"Freeze", 41},       {"Stereo Reverb", 42},  {"M.Band Dyna.", 49},
    {"Osprey", 52},       {"OspreyS", 53},      {"Kestrel", 54},        {"KestrelS", 55},
    {"Ferrule", 56},      {"Reelhaus", 57},     {"Halo Hall", 58},      {"Halo Room", 59},
    {"Halo Plate", 60},   {"Tamber", 65},       {"Vintage Phaser", 66}, {"Dual Phaser", 67},
};
constexpr std::uint8_t kPresetMix = 100;

using PresetBlock =
    std::array<std::uint8_t, CEffectLibrary::kNumPresets * CEffectLibrary::kRecordLength>;

// Writes each record in the field order of kEffectRows: title, 32 parameter words, mix, type. The
// writer calls carry no index, so their order alone places the values, and a change of the row
// table needs the same change here. Position 43, for example, starts at byte 43 * 88 = 3784 and
// ends its fields with mix 100 and type 49.
PresetBlock BuildPresets()
{
    PresetBlock block{};
    for (std::uint32_t i = 0; i < CEffectLibrary::kNumPresets; ++i) {
        const EffectPreset& p = kEffectPresets[i];
        PresetRecordWriter record(block.data() + i * CEffectLibrary::kRecordLength,
                                  CEffectLibrary::kRecordLength, p.title, 0);
        for (std::uint32_t param = 0; param < kEffectParams; ++param)
            record.Word(0);
        record.Byte(kPresetMix);
        record.Byte(p.type);
        record.Finish();
    }
    return block;
}

// -12 and -13 refuse a program; -14 takes it onto a unit without a DSP.
bool Refuses(int validity)
{
    // 0 and -14 pass. Any other negative code stops the caller, which hands that code on
    // unchanged.
    return validity < 0 && validity != kFxNoDsp;
}

} // namespace

const std::uint8_t* CEffectLibrary::PresetRecords()
{
    // Built on the first call and kept for the life of the program, so the pointer that the
    // constructor puts in m_presetTable stays valid.
    static const PresetBlock presets = BuildPresets();
    return presets.data();
}

CEffectLibrary::CEffectLibrary(CMixerMemoryBase* memory) : CLibraryBase(memory)
{
    // The count includes entry 0, which has no number on the console: 129 entries give the numbers
    // 1 to 128.
    m_numEntries = kNumEntries;
    m_numPresets = kNumPresets;
    m_numExtraBlocks = kNumExtraBlocks;
    m_presetTable = PresetRecords();
    m_readOnlyFirst = 0;
    m_readOnlyLast = kNumPresets;
    m_firstDisplayNumber = 1;
    m_numberElement = kBackupMemoryEfLibrary;
    // Has to stay equal to kMemEfLibLast, the index that SetLibNumberLast writes.
    m_numberLastIndex = 1;
    m_titleElement = kBackupEfLibraryTitle;
}

CEffectLibrary::~CEffectLibrary() = default;

int CEffectLibrary::Initialize()
{
    m_verCtrlTable = EffectVerTable;
    InitializeSizes();
    return kMemStatusOK;
}

// While this is true, DeliverParamsWithEnableCore and Recall leave out the type check, and a
// delivery does not reset the utility parameter either.
bool CEffectLibrary::Redirected() const
{
    return m_memory->GetSceneTargetAddress() != m_memory->GetSceneBaseAddress();
}

// The result has two sources: the read status if the type cannot be taken from the record,
// otherwise the validity code. Callers pass both through Refuses.
int CEffectLibrary::CheckRecordType(std::uint16_t unit, const void* record)
{
    std::int32_t type = 0;
    const int read = ExtractIndParamCore(kEffect, kEffectType, 0, &type, record);
    if (read != kMemStatusOK)
        return read;
    return mem_FxTypeValidity(unit, type, m_elements);
}

int CEffectLibrary::CollectParamsCore(std::uint32_t unit, void* buffer)
{
    const int result = CLibraryBase::CollectParamsCore(unit, buffer);
    if (result != kMemStatusOK)
        return result;
    // The base has just filled the title's place from the title element, so the unit's own title
    // must be copied in afterwards; copied earlier, it would be overwritten. The title is the
    // first row of kEffectRows and therefore starts at byte 0.
    auto* title = static_cast<std::uint8_t*>(buffer);
    for (std::uint32_t i = 0; i < kTitleLength; ++i)
        title[i] = std::uint8_t(m_elements[kEffect]->GetIndParam(unit, i));
    return kMemStatusOK;
}

int CEffectLibrary::DeliverParamsWithEnableCore(std::uint32_t unit, std::uint32_t mask,
                                                std::uint8_t enable, void* record)
{
    int validity = kFxValid;
    if (!Redirected()) {
        // Checked ahead of the title loop, so a refused program leaves the unit's title and
        // parameters as they were.
        validity = CheckRecordType(std::uint16_t(unit), record);
        if (Refuses(validity))
            return validity;
    }
    CElement* effect = m_elements[kEffect];
    const auto* title = static_cast<const std::uint8_t*>(record);
    // With enable clear, no title value is written and the indexes are only marked dirty. With it
    // set, an index is marked only if its value was accepted. The signed cast stores a character
    // 0xE9 as -23, and the cast in CollectParamsCore turns it back into 0xE9.
    for (std::uint32_t i = 0; i < kTitleLength; ++i) {
        if (!enable)
            effect->SetIndParamDirty(unit, i, mask);
        else if (effect->SetIndParam(unit, i, std::int8_t(title[i]), DirtyPlanes::kAll) ==
                 kMemStatusOK)
            effect->SetIndParamDirty(unit, i, mask & ~kPlane0);
    }
    const int result = CLibraryBase::DeliverParamsWithEnableCore(unit, mask, enable, record);
    // Waits for the base result, so a failed delivery does not touch the utility parameter. When
    // redirected, validity is still kFxValid and this step is skipped.
    if (result == kMemStatusOK && validity == kFxNoDsp)
        effect->SetIndParamAndDirty(unit, kEffectUtility, 0, mask);
    return result;
}

int CEffectLibrary::Store(std::uint16_t table, std::uint16_t unit, std::uint16_t entry,
                          std::uint32_t mask)
{
    // The type is read from the unit, because the entry is what gets overwritten. For a unit of 4
    // or more, 0 stands in so that the element is not read with a channel out of range; the calls
    // below still receive the unit as given.
    const std::int32_t type =
        unit < kNumUnits ? m_elements[kEffect]->GetIndParam(unit, kEffectType) : 0;
    const int validity = mem_FxTypeValidity(unit, type, m_elements);
    if (Refuses(validity))
        return validity;
    return CLibraryBase::Store(table, unit, entry, mask);
}

int CEffectLibrary::Recall(std::uint16_t table, std::uint16_t unit, std::uint16_t entry,
                           std::uint32_t mask)
{
    // An entry without a program is refused by the recall itself, with its own codes.
    if (!Redirected() && HasValidData(entry)) {
        std::int32_t type = 0;
        const int read = ExtractIndParam(entry, kEffect, kEffectType, &type);
        if (read != kMemStatusOK)
            return read;
        // A refusal returns here, before the base recall has started.
        const int validity = mem_FxTypeValidity(unit, type, m_elements);
        if (Refuses(validity))
            return validity;
    }
    return CLibraryBase::Recall(table, unit, entry, mask);
}

int CEffectLibrary::RecallFromBufferPreProc(std::uint16_t table, std::uint16_t unit,
                                            const void* record, std::uint32_t mask)
{
    // A recall of an entry hands in no record: Recall has checked the entry's type itself.
    if (record != nullptr) {
        // Unlike the checks in Recall and DeliverParamsWithEnableCore, this one is made while
        // redirected as well.
        const int validity = CheckRecordType(unit, record);
        if (Refuses(validity))
            return validity;
    }
    return CLibraryBase::RecallFromBufferPreProc(table, unit, record, mask);
}

int CEffectLibrary::SetTitle(std::uint16_t entry, const char* title, std::uint32_t mask)
{
    // The title written into the entry becomes the current title of the units that last stored
    // or recalled the entry, and of no other: unit 0 is not special here.
    const int result = SetTitleOfEntry(entry, title, mask);
    if (result != kMemStatusOK)
        return result;
    // Several units can match: if units 0 and 2 both have 60 as their last number, a new title for
    // entry 60 goes to both. A mask of 0xFF marks their titles in 0x9B.
    for (std::uint16_t unit = 0; unit < kNumUnits; ++unit) {
        if (m_elements[kBackupMemoryEfLibrary]->GetIndParam(unit, kMemEfLibLast) == entry)
            SetCurrentTitle(0, unit, title, mask & ~kTitleUnmarkedPlanes);
    }
    return result;
}

int CEffectLibrary::SetTitleOfEntry(std::uint16_t entry, const char* title, std::uint32_t mask)
{
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    if (!InRange(entry))
        return kMemStatusOutOfRange;
    if (IsReadOnly(entry))
        return kMemStatusReadOnly;
    // Protection is asked only of an entry with data, so an empty one answers "not available" and
    // not "protected".
    const bool valid = HasValidData(entry);
    if (valid && GetProtect(entry))
        return kMemStatusProtected;
    if (!valid || IsPreset(entry))
        return kMemStatusNotAvailable;
    const int result = SetTitleToBuffer(Record(entry), title);
    // Raised after the title is in the record, so a handler that reads the entry finds the new
    // title.
    if (result == kMemStatusOK)
        RaiseEvent(kEventContentChanged, entry, 0, 0, mask);
    return result;
}

// Declared again because the three-argument overload would otherwise hide this one in the class.
int CEffectLibrary::GetCurrentTitle(char* text)
{
    return CLibraryBase::GetCurrentTitle(text);
}

int CEffectLibrary::GetCurrentTitle(std::uint16_t, std::uint16_t unit, char* text)
{
    // The caller's buffer needs kTitleLength + 1 characters for the terminator. A unit out of
    // range still yields an empty string, so text is terminated on both paths.
    if (unit >= kNumUnits) {
        text[0] = '\0';
        return kMemStatusOutOfRange;
    }
    for (std::uint32_t i = 0; i < kTitleLength; ++i)
        text[i] = char(m_elements[kEffect]->GetIndParam(unit, i));
    text[kTitleLength] = '\0';
    return kMemStatusOK;
}

int CEffectLibrary::SetCurrentTitle(std::uint16_t, std::uint16_t unit, const char* title,
                                    std::uint32_t mask)
{
    if (unit >= kNumUnits)
        return kMemStatusOutOfRange;
    if (title == nullptr)
        return kMemStatusNotAvailable;
    // Has no room for a terminator, since the characters go into the element one index at a time.
    // Writing the full length also replaces the tail of a longer old title.
    char padded[kTitleLength];
    PadTitle(title, padded);
    for (std::uint32_t i = 0; i < kTitleLength; ++i)
        m_elements[kEffect]->SetIndParamAndDirty(unit, i, std::int8_t(padded[i]), mask);
    return kMemStatusOK;
}

// The module is not used: the units share one automix element and the unit selects the channel in
// it.
int CEffectLibrary::AutomixRecallNotify(std::uint16_t, std::uint16_t unit, std::uint16_t entry)
{
    return LibraryAutomix::Notify(m_elements, kAutomixEffectLib, unit, kAutomixEfLibLast, entry);
}

int CEffectLibrary::SetLibNumberNow(std::uint16_t unit, std::uint16_t entry)
{
    return m_elements[kBackupMemoryEfLibrary]->SetIndParamAndDirty(unit, kMemEfLibNow, entry,
                                                                   kNumberPlanes);
}

int CEffectLibrary::SetLibNumberLast(std::uint16_t unit, std::uint16_t entry)
{
    return m_elements[kBackupMemoryEfLibrary]->SetIndParamAndDirty(unit, kMemEfLibLast, entry,
                                                                   kNumberPlanes);
}

int CEffectLibrary::SetLibUndoInfo(std::uint16_t unit, std::uint16_t kind, std::uint16_t entry)
{
    CElement* numbers = m_elements[kBackupMemoryEfLibrary];
    // A recall saves the number that was last before it, so this has to run before
    // SetLibNumberLast: with 12 as last number and 60 being recalled, the undo number is 12.
    // kUndoRecallOfUndo saves 0, and other kinds keep the entry passed in.
    std::int32_t undoNumber = entry;
    if (kind == CLibraryBase::kUndoRecall)
        undoNumber = numbers->GetIndParam(unit, kMemEfLibLast);
    else if (kind == CLibraryBase::kUndoRecallOfUndo)
        undoNumber = 0;
    numbers->SetIndParamAndDirty(unit, kMemEfLibUndoKind, kind, kNumberPlanes);
    return numbers->SetIndParamAndDirty(unit, kMemEfLibUndoNum, undoNumber, kNumberPlanes);
}

int CEffectLibrary::RecallToBuffer(std::uint16_t table, std::uint16_t unit, std::uint16_t entry,
                                   void* sceneImage)
{
    // A unit of 4 or more is turned away before the base sees the scene image. The two methods
    // below guard their buffers in the same way.
    if (unit >= kNumUnits)
        return kMemStatusOutOfRange;
    return CLibraryBase::RecallToBuffer(table, unit, entry, sceneImage);
}

int CEffectLibrary::GetCurrentData(std::uint16_t table, std::uint16_t unit, void* buffer,
                                   std::uint32_t size)
{
    if (unit >= kNumUnits)
        return kMemStatusOutOfRange;
    return CLibraryBase::GetCurrentData(table, unit, buffer, size);
}

int CEffectLibrary::SetCurrentData(std::uint16_t table, std::uint16_t unit, std::uint32_t mask,
                                   const void* data, std::uint32_t size, std::uint8_t hooks)
{
    if (unit >= kNumUnits)
        return kMemStatusOutOfRange;
    return CLibraryBase::SetCurrentData(table, unit, mask, data, size, hooks);
}
