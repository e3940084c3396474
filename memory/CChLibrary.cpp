/*
 * Keeps a library of channel settings whose record layout depends on the channel's module, on top
 * of a base class that works with one layout at a time. SwitchElementTable makes one module's
 * table, data size and presets current; operations on an entry often borrow that entry's module
 * through EntryModuleScope and then put the former one back. Stored records sit in slots as long
 * as the largest module's image, and each image carries marks for its module, channel and AUX
 * pairs, so that it can be recognised later. Initialize has to run before AllocateMemory, because
 * it works out the sizes the slots need.
 */
#include "memory/CChLibrary.h"
#include "ElementNumbers.h"

#include "memory/CMixerMemoryBase.h"
#include "memory/ChLibTables.h"
#include "memory/ChannelCopyFilter.h"
#include "model/CElement.h"
#include "model/MemStatus.h"
#include "model/MemUtilities.h"
#include "model/rules/GroupRules.h"

#include <algorithm>
#include <cstring>

namespace {

// Also the index of the current table within each module's version tables, so both must change
// together.
constexpr std::uint16_t kCurrentVersion = 2;
constexpr std::uint32_t kNumPresets = 2;
// Read-only entries run from 0, the undo record, up to this number.
constexpr std::uint16_t kReadOnlyLast = 2;
constexpr std::uint16_t kFirstDisplayNumber = 1;
constexpr std::uint32_t kNumAUXPairMarks = 6;
constexpr std::uint32_t kAllKinds = CElement::kAllDirtyKinds;
constexpr std::int32_t kNominalFader = 823;

// Padded with blanks to 16 characters. BuildDefaultImages copies kTitleLength bytes from each
// title, so a shortened text must keep its padding.
constexpr char kResetTitle[] = "Reset(-oodB)    ";
constexpr char kResetNominalTitle[] = "Reset(0dB)      ";

// The automix library element of each module.
constexpr std::uint32_t LibKindTable[CChLibrary::kNumModules] = {
    kAutomixInputLib, kAutomixBusLib, kAutomixAUXLib, kAutomixMatrixLib, kAutomixStereoLib};
// The fader of each module.
constexpr std::uint32_t kFader[CChLibrary::kNumModules] = {kInputFader, kBusFader, kAUXFader,
                                                           kMatrixFader, kStereoFader};

void WriteVersion(std::uint8_t* image, std::uint16_t version)
{
    // High byte first, whatever the processor's byte order: version 2 is stored as the bytes 0 and
    // 2.
    image[CCollectionBase::kVersionOffset] = static_cast<std::uint8_t>(version >> 8);
    image[CCollectionBase::kVersionOffset + 1] = static_cast<std::uint8_t>(version);
}

} // namespace

// Makes an entry's module current for the length of a base-class call and restores the previous
// one on every way out.
class CChLibrary::EntryModuleScope
{
public:
    EntryModuleScope(CChLibrary* library, std::uint16_t entry)
        : m_library(library), m_previous(library->m_module)
    {
        // An entry that cannot be read counts as module 0. A mark that belongs to no module has
        // size 0, and the current tables then stay in place.
        const std::uint16_t module = library->EntryModule(entry);
        if (library->ModuleDataSize(module) != 0)
            library->SwitchElementTable(module);
    }
    ~EntryModuleScope() { m_library->SwitchElementTable(m_previous); }
    EntryModuleScope(const EntryModuleScope&) = delete;
    EntryModuleScope& operator=(const EntryModuleScope&) = delete;

private:
    CChLibrary* m_library;
    std::uint16_t m_previous;
};

CChLibrary::CChLibrary(CMixerMemoryBase* memory)
    : CLibraryBase(memory), m_module(kModuleInput), m_maxDataSize(0), m_moduleDataSize{}
{
    m_currentVersion = kCurrentVersion;
    m_lastVersion = kCurrentVersion;
    m_numEntries = kNumEntries;
    m_numPresets = kNumPresets;
    m_readOnlyFirst = 0;
    m_readOnlyLast = kReadOnlyLast;
    m_firstDisplayNumber = kFirstDisplayNumber;
    m_numberElement = kBackupMemoryChLibrary;
    m_numberLastIndex = 1;
    m_titleElement = kBackupChLibraryTitle;
    m_rawDelivery = 1;
}

CChLibrary::~CChLibrary() = default;

int CChLibrary::Initialize()
{
    m_verCtrlTable = ChLibTables::ChLibVerTables[kModuleInput];
    for (std::uint16_t module = 0; module < kNumModules; ++module) {
        const VerCtrl* versions = ChLibTables::ChLibVerTables[module];
        // Each size is computed once here. The largest one later sets the spacing of the stored
        // records.
        m_moduleDataSize[module] = CalcDataSize(versions[kCurrentVersion].table);
        m_maxDataSize = std::max(m_maxDataSize, m_moduleDataSize[module]);
    }
    InitializeSizes();
    BuildDefaultImages();
    // Must come last: building the default images leaves the table and size of the last module
    // handled in the members, and this call makes them agree with m_module again.
    SwitchElementTable(kModuleInput);
    return kMemStatusOK;
}

void* CChLibrary::AllocateMemory()
{
    // Every block of the entry store, the work record and the collection work buffer hold the
    // largest module's image.
    const std::uint32_t current = m_dataSize;
    // The base class allocates by m_dataSize, so the largest size is lent to it for this one call.
    // If the current module needs 300 bytes and the largest 500, the base sees 500 and m_dataSize
    // is 300 again afterwards. The raised m_workSize is kept.
    m_dataSize = std::max(m_dataSize, m_maxDataSize);
    m_workSize = std::max(m_workSize, m_maxDataSize);
    void* result = CLibraryBase::AllocateMemory();
    m_dataSize = current;
    return result;
}

std::uint32_t CChLibrary::ModuleDataSize(std::uint16_t module) const
{
    // 0 stands both for an unknown module and for one without data; callers use it as their test
    // for a usable module.
    return module < kNumModules ? m_moduleDataSize[module] : 0;
}

void CChLibrary::BuildDefaultImages()
{
    for (std::uint16_t module = 0; module < kNumModules; ++module) {
        const std::uint32_t size = m_moduleDataSize[module];
        std::vector<std::uint8_t>& images = m_defaultImages[module];
        // The presets of a module lie back to back, the second starting at offset size. Filling
        // with zeros gives bytes that nothing writes later a fixed value.
        images.assign(static_cast<std::size_t>(size) * kNumPresets, 0);
        if (size == 0)
            continue;
        // The base-class helpers below work from these two members, so they must describe this
        // module before the first image is filled. m_module is not changed here.
        m_verCtrlTable = ChLibTables::ChLibVerTables[module];
        m_dataSize = size;
        std::uint8_t* reset = images.data();
        SetDefaultCore(1, reset);
        std::memcpy(reset, kResetTitle, kTitleLength);
        WriteVersion(reset, kCurrentVersion);
        SetModule(module, reset);
        SetChannel(0, reset);
        reset[kSendPairOffset] = 0;
        // Comes after the title, version and marks, because a later change to the image would make
        // the checksum stale.
        SetCheckSumToBuffer(reset, size);
        std::uint8_t* nominal = reset + size;
        // The second preset starts as a full copy, checksum included. Its title and fader value
        // then change, so the checksum is set again at the end.
        std::memcpy(nominal, reset, size);
        std::memcpy(nominal, kResetNominalTitle, kTitleLength);
        InsertIndParamToBuf(kFader[module], 0, 0, kNominalFader, nominal);
        SetCheckSumToBuffer(nominal, size);
    }
}

int CChLibrary::GetElementTable(std::uint16_t module, const VerCtrl** table) const
{
    // On failure the caller's pointer is left as it was.
    if (module >= kNumModules)
        return kMemStatusOutOfRange;
    *table = ChLibTables::ChLibVerTables[module];
    return kMemStatusOK;
}

int CChLibrary::SwitchElementTable(std::uint16_t module)
{
    const VerCtrl* table = nullptr;
    const int result = GetElementTable(module, &table);
    if (result != kMemStatusOK)
        return result;
    // These four members describe one module and must change together; with a mixed set, records
    // would be read with the wrong layout or length. An unknown module returns above with none of
    // them changed. A module without default images gets a null preset table, which HasValidData
    // reports as no valid preset.
    m_module = module;
    m_verCtrlTable = table;
    m_dataSize = m_moduleDataSize[module];
    m_presetTable = m_defaultImages[module].empty() ? nullptr : m_defaultImages[module].data();
    return kMemStatusOK;
}

// --- Marks -----------------------------------------------------------------------------------

std::uint8_t CChLibrary::GetModule(const void* image) const
{
    return static_cast<const std::uint8_t*>(image)[kModuleOffset];
}

std::uint8_t CChLibrary::GetChannel(const void* image) const
{
    return static_cast<const std::uint8_t*>(image)[kChannelOffset];
}

void CChLibrary::SetModule(std::uint16_t module, void* image)
{
    static_cast<std::uint8_t*>(image)[kModuleOffset] = static_cast<std::uint8_t>(module);
}

void CChLibrary::SetChannel(std::uint16_t channel, void* image)
{
    static_cast<std::uint8_t*>(image)[kChannelOffset] = static_cast<std::uint8_t>(channel);
}

void CChLibrary::SetSendPair(void* image)
{
    // Bit 7 for the pair of AUX 1 (channel 0), bit 6 for AUX 3, ... bit 2 for AUX 11.
    std::uint8_t pairs = 0;
    const CElement* pair = m_elements[kAUXPair];
    for (std::uint32_t k = 0; k < kNumAUXPairMarks; ++k) {
        const std::uint32_t channel = 2 * k;
        // The channel is checked first, so a console with fewer AUX channels leaves the remaining
        // bits at 0. With AUX 1 and AUX 5 paired, k = 0 gives 0x80 and k = 2 gives 0x20, so the
        // mark is 0xA0.
        if (channel < pair->GetNumChannels() && pair->GetIndParam(channel, 0) != 0)
            pairs |= static_cast<std::uint8_t>(0x80u >> k);
    }
    static_cast<std::uint8_t*>(image)[kSendPairOffset] = pairs;
}

std::uint8_t CChLibrary::EntryByte(std::uint16_t entry, std::uint32_t offset)
{
    std::uint8_t* address = nullptr;
    // An entry that cannot be reached answers 0, which looks the same as a stored 0. Callers that
    // must tell them apart have to check the entry first.
    if (entry >= kNumEntries || GetIndLibAddress(entry, &address) != kMemStatusOK ||
        address == nullptr)
        return 0;
    return address[offset];
}

std::uint8_t CChLibrary::GetModule(std::uint16_t entry)
{
    return EntryByte(entry, kModuleOffset);
}

std::uint8_t CChLibrary::GetChannel(std::uint16_t entry)
{
    return EntryByte(entry, kChannelOffset);
}

std::uint8_t CChLibrary::GetSendPair(std::uint16_t entry)
{
    return EntryByte(entry, kSendPairOffset);
}

std::uint16_t CChLibrary::EntryModule(std::uint16_t entry)
{
    // Presets are held once for each module under the same entry numbers, so a preset belongs to
    // whichever module is current. A stored entry names its module in its own mark.
    return IsPreset(entry) ? m_module : GetModule(entry);
}

// --- Entries ---------------------------------------------------------------------------------

int CChLibrary::GetIndLibAddress(std::uint16_t entry, std::uint8_t** address)
{
    // Stored records are spaced by the largest image, not by m_dataSize, so their addresses stay
    // put when the current module changes. With a largest size of 500, block 3 starts at 1500
    // under each module.
    if (!InRange(entry) || IsPreset(entry))
        return CLibraryBase::GetIndLibAddress(entry, address);
    *address = nullptr;
    if (m_entryStore == nullptr)
        return kMemStatusNotAvailable;
    *address = m_entryStore + MemblockIndex(entry) * m_maxDataSize;
    return kMemStatusOK;
}

bool CChLibrary::HasValidData(std::uint16_t entry)
{
    if (!IsInitialized() || !InRange(entry))
        return false;
    if (IsPreset(entry))
        return m_presetTable != nullptr;
    // The length comes from the record's own mark, so an entry can be checked while another module
    // is current. An unknown mark gives size 0 and the entry counts as invalid before its checksum
    // is read.
    const std::uint8_t* record = Record(entry);
    const std::uint32_t size = record != nullptr ? ModuleDataSize(record[kModuleOffset]) : 0;
    return size != 0 && CheckCheckSumCore(record, size) == 1;
}

int CChLibrary::GetDataInfo(std::uint32_t entry, void** address, std::uint32_t* size)
{
    // Limited before it is narrowed to 16 bits: 65537 would otherwise turn into entry 1 and select
    // that entry's module. The base class still receives the full number and judges its range
    // itself.
    EntryModuleScope scope(this, static_cast<std::uint16_t>(std::min(entry, kNumEntries)));
    return CLibraryBase::GetDataInfo(entry, address, size);
}

int CChLibrary::GetData(std::uint32_t entry, void* buffer, std::uint32_t size)
{
    EntryModuleScope scope(this, static_cast<std::uint16_t>(std::min(entry, kNumEntries)));
    return CLibraryBase::GetData(entry, buffer, size);
}

int CChLibrary::CopyLibrary(std::uint16_t source, std::uint16_t destination)
{
    // A preset is copied at the current module's length, and gets its checksum there.
    if (!IsInitialized() || !InRange(source) || IsPreset(source))
        return CLibraryBase::CopyLibrary(source, destination);
    if (!InRange(destination) || IsPreset(destination))
        return kMemStatusOutOfRange;
    const std::uint8_t* from = Record(source);
    std::uint8_t* to = Record(destination);
    if (from == nullptr || to == nullptr)
        return kMemStatusNotAvailable;
    // The whole slot is copied, so marks and checksum travel with the data and the source's module
    // need not be known. Copying an entry onto itself changes nothing and succeeds.
    if (from != to)
        mem_Copy(from, to, m_maxDataSize);
    return kMemStatusOK;
}

int CChLibrary::FillZero(std::uint16_t entry)
{
    const int result = CLibraryBase::FillZero(entry);
    // Cleared over the full slot, since the record may belong to a module with a longer image than
    // the current one. The module mark becomes 0 as well.
    if (result == kMemStatusOK)
        mem_Clear(Record(entry), m_maxDataSize);
    return result;
}

int CChLibrary::InitUndo()
{
    std::uint8_t* undo = Record(0);
    if (undo == nullptr)
        return kMemStatusNotAvailable;
    // The undo record can hold any module's image, so its whole slot is cleared, not just the
    // current module's length.
    mem_Clear(undo, m_maxDataSize);
    return CLibraryBase::InitUndo();
}

int CChLibrary::SetTitle(std::uint16_t entry, const char* title, std::uint32_t mask)
{
    // The record may belong to a module other than the current one, and the base class must work
    // with that record's table and size.
    EntryModuleScope scope(this, entry);
    return CLibraryBase::SetTitle(entry, title, mask);
}

int CChLibrary::SetLibAttributeCore(std::uint16_t entry, std::uint8_t attribute)
{
    EntryModuleScope scope(this, entry);
    return CLibraryBase::SetLibAttributeCore(entry, attribute);
}

int CChLibrary::CollectParamsToLib(std::uint16_t module, std::uint16_t channel, std::uint16_t entry)
{
    if (ModuleDataSize(module) == 0)
        return kMemStatusOutOfRange;
    const int result = CLibraryBase::CollectParamsToLib(module, channel, entry);
    std::uint8_t* record = result == kMemStatusOK ? Record(entry) : nullptr;
    if (record != nullptr) {
        SetModule(module, record);
        SetChannel(channel, record);
        SetSendPair(record);
    }
    return result;
}

// --- Collect and deliver ---------------------------------------------------------------------

int CChLibrary::CollectParamsToBuffer(std::uint32_t module, std::uint32_t channel, void* image,
                                      std::uint8_t withChecksum)
{
    // Tested at full width before the narrowing cast; 65536 would otherwise pass as module 0.
    if (module >= kNumModules || ModuleDataSize(static_cast<std::uint16_t>(module)) == 0)
        return kMemStatusOutOfRange;
    const int result = CLibraryBase::CollectParamsToBuffer(module, channel, image, withChecksum);
    if (result != kMemStatusOK)
        return result;
    // CChCopy relies on this mark to tell which kind of channel its buffer holds, and
    // DeliverPreProc compares the channel mark with the target.
    SetModule(static_cast<std::uint16_t>(module), image);
    SetChannel(static_cast<std::uint16_t>(channel), image);
    SetSendPair(image);
    // The marks are part of the image, so the checksum is set after them; one taken earlier would
    // no longer match.
    if (withChecksum != 0)
        SetCheckSumToBuffer(image, m_dataSize);
    return result;
}

// Leaves the input module current when it returns; the former module is not restored.
int CChLibrary::SetDefault(std::uint16_t entry)
{
    // The default record is an input channel's.
    SwitchElementTable(kModuleInput);
    const int result = CLibraryBase::SetDefault(entry);
    if (result != kMemStatusOK)
        return result;
    std::uint8_t* record = Record(entry);
    if (record != nullptr) {
        SetModule(kModuleInput, record);
        SetChannel(0, record);
        SetSendPair(record);
    }
    return result;
}

int CChLibrary::ImportData(const void* data, std::uint32_t size, void* work, std::uint32_t workSize,
                           std::uint32_t, bool* converted)
{
    *converted = false;
    // The module mark lies past the header; a shorter record is refused before it is read.
    if (data == nullptr || size <= kSendPairOffset)
        return kMemStatusWrongDataSize;
    // The incoming record decides the module, because the base class needs the matching table to
    // import it. After a successful import that module stays current; an unknown mark returns
    // before anything has changed.
    const std::uint16_t previous = m_module;
    const int switched = SwitchElementTable(GetModule(data));
    if (switched != kMemStatusOK)
        return switched;
    const int result = CLibraryBase::ImportData(data, size, work, workSize, 0, converted);
    // A refused record leaves the library as it was.
    if (result != kMemStatusOK)
        SwitchElementTable(previous);
    return result;
}

int CChLibrary::ExtractIndParam(std::uint16_t entry, std::uint32_t element, std::uint32_t index,
                                std::int32_t* value)
{
    // Without a channel argument, channel 0 of the element is read.
    return ExtractIndParam(entry, element, index, 0, value);
}

int CChLibrary::ExtractIndParam(std::uint16_t entry, std::uint32_t element, std::uint32_t index,
                                std::uint16_t channel, std::int32_t* value)
{
    EntryModuleScope scope(this,
                           static_cast<std::uint16_t>(std::min<std::uint32_t>(entry, kNumEntries)));
    return CLibraryBase::ExtractIndParam(entry, element, index, channel, value);
}

int CChLibrary::Recall(std::uint16_t module, std::uint16_t channel, std::uint16_t entry,
                       std::uint32_t kinds)
{
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    // Checked before the entry's data, so that a number past the library answers "out of range"
    // rather than the base's "no valid data".
    if (entry >= kNumEntries)
        return kMemStatusOutOfRange;
    // The presets are the target module's own.
    const int switched = SwitchElementTable(module);
    if (switched != kMemStatusOK)
        return switched;
    // Entry 0 is the undo record, which may simply be empty, so it answers "not available" where
    // other entries report a bad checksum. The target module stays current even if the recall is
    // refused from here on.
    if (!HasValidData(entry))
        return entry == 0 ? kMemStatusNotAvailable : kMemStatusInvalidCheckSum;
    // Presets skip this test because the switch above has already selected the target module's own
    // images.
    if (!IsPreset(entry) && GetModule(entry) != module)
        return kMemStatusDifferentKind;
    // The filter applies to this recall only and is removed whatever the result, so later
    // deliveries start without one.
    SetDeliverFilter(mem_ChLibFilter);
    const int result = CLibraryBase::Recall(module, channel, entry, kinds);
    SetDeliverFilter(nullptr);
    return result;
}

int CChLibrary::RecallFromBufferPreProc(std::uint16_t module, std::uint16_t channel,
                                        const void* image, std::uint32_t kinds)
{
    // A null image is passed on, leaving the base class to answer for it.
    if (image != nullptr && GetModule(image) != module)
        return kMemStatusDifferentKind;
    return CLibraryBase::RecallFromBufferPreProc(module, channel, image, kinds);
}

int CChLibrary::DeliverParams(std::uint16_t module, std::uint16_t channel, std::uint16_t entry,
                              std::uint32_t kinds)
{
    if (ModuleDataSize(module) == 0)
        return kMemStatusOutOfRange;
    const int pre = DeliverPreProc(module, channel, entry);
    if (pre != kMemStatusOK)
        return pre;
    const int result = CLibraryBase::DeliverParams(module, channel, entry, kinds);
    // Runs even when the delivery failed, because the balance flag set beforehand has to be
    // cleared again.
    DeliverPostProc(module, channel, kinds);
    return result;
}

int CChLibrary::DeliverParamsFromBuffer(std::uint32_t module, std::uint32_t channel,
                                        std::uint32_t kinds, void* image)
{
    if (module >= kNumModules || ModuleDataSize(static_cast<std::uint16_t>(module)) == 0)
        return kMemStatusOutOfRange;
    const auto m = static_cast<std::uint16_t>(module);
    const auto c = static_cast<std::uint16_t>(channel);
    const int pre = DeliverPreProc(m, c, static_cast<const void*>(image));
    if (pre != kMemStatusOK)
        return pre;
    const int result = CLibraryBase::DeliverParamsFromBuffer(module, channel, kinds, image);
    // As with an entry, this follows a failed delivery too, so that no balance flag is left for
    // the next one.
    DeliverPostProc(m, c, kinds);
    return result;
}

int CChLibrary::DeliverPreProc(std::uint16_t module, std::uint16_t channel, std::uint16_t entry)
{
    std::uint8_t* address = nullptr;
    const int result = GetIndLibAddress(entry, &address);
    if (result != kMemStatusOK)
        return result;
    return DeliverPreProc(module, channel, static_cast<const void*>(address));
}

int CChLibrary::DeliverPreProc(std::uint16_t module, std::uint16_t channel, const void* image)
{
    // Cleared first, so that a flag from an earlier delivery cannot carry over. It stays set
    // during the delivery, until DeliverPostProc clears it.
    SetFlipBalanceCh(0);
    // A left side recalled onto a right one (or back) mirrors its balance.
    if ((module == kModuleMatrix || module == kModuleStereo) &&
        ((channel ^ GetChannel(image)) & 1u) != 0)
        SetFlipBalanceCh(1);
    return kMemStatusOK;
}

int CChLibrary::DeliverPostProc(std::uint16_t module, std::uint16_t channel, std::uint32_t kinds)
{
    SetFlipBalanceCh(0);
    // The delivery may have changed the fader of a grouped channel, so that group's level is reset
    // afterwards. Input channels are looked up by channel alone, the other modules by their fader
    // element as well. A negative group number skips the reset.
    if (module == kModuleInput) {
        const std::int32_t group = mem_ChFaderFindGroup(m_elements, channel);
        if (group >= 0)
            mem_ResetFaderGroupLevelInput(m_elements, static_cast<std::uint32_t>(group), kinds);
    } else if (module < kNumModules) {
        const std::int32_t group = mem_OutFaderFindGroup(m_elements, kFader[module], channel);
        if (group >= 0)
            mem_ResetFaderGroupLevelOutput(m_elements, static_cast<std::uint32_t>(group), kinds);
    }
    return kMemStatusOK;
}

int CChLibrary::AutomixRecallNotify(std::uint16_t module, std::uint16_t channel,
                                    std::uint16_t entry)
{
    if (module >= kNumModules)
        return kMemStatusOutOfRange;
    // These elements have no channels on this console: both writes answer out of range.
    CElement* automix = m_elements[LibKindTable[module]];
    // Only this write's status is returned; the result of the dirty marking after it is not looked
    // at.
    const int result = automix->SetIndParam(channel, 0, entry, kAllKinds);
    automix->SetIndParamDirty(channel, 0, 2);
    return result;
}
