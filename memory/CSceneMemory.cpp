/*
 * Keeps scenes as compressed records in a file store and moves them in and out of the live edit
 * buffer, which has the byte layout of a record. An entry number passes through the index table to
 * a raw number and then to a file; file 0 is the undo scene, held uncompressed, and a scene can
 * have a shadow file. Four equal work buffers are shared between operations, so the order of steps
 * matters: in a recall m_workRecord holds the state being left and m_workBuffer the expanded
 * scene, while m_compressed and m_conversion serve packing and copying. Initialize must run first.
 */
#include "memory/CSceneMemory.h"
#include "ElementNumbers.h"

#include "memory/CMemFile.h"
#include "memory/CMixerMemoryBase.h"
#include "memory/SceneIndexTable.h"
#include "memory/SceneRecallSafe.h"
#include "memory/SceneRecordFormat.h"
#include "model/CElement.h"
#include "model/MemStatus.h"
#include "model/MemUtilities.h"
#include "model/RuleOperations.h"
#include "model/rules/GroupRules.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr std::uint32_t kIndexTableRegion = 0x50000000u;
constexpr std::uint32_t kWorkRegion = 0xE0000000u;

constexpr char kNoDataTitle[] = "[   No Data!   ]";
constexpr char kInitialTitle[] = "Initial Data    ";

// Preferences: channels of kSetupPreference, parameter 0.
constexpr std::uint32_t kPreferenceInitialFaders = 15;
constexpr std::uint32_t kPreferenceSceneAuto = 17;

// Parameters.
constexpr std::uint32_t kNumberLastParam = 1;
constexpr std::uint32_t kFaderParam = 0;
constexpr std::uint32_t kPanModeChannelParam = 6;
constexpr std::uint32_t kKeySelectPanLinkParam = 9;
constexpr std::uint32_t kSoloChOnParam = 0;
constexpr std::uint32_t kNumPanLinks = 6;

// Event 3 of the undo scene reaches only the procedure of bit 8.
constexpr std::uint32_t kUndoEventMask = 0x8;
// Planes of the solo releases a recall causes: the delivered ones and plane 6.
constexpr std::uint32_t kSoloReleasePlane = 0x40;
// Linked patches are recalled without planes 2 and 5.
constexpr std::uint32_t kPatchUnmarked = 0x24;
// The recall reads the shadow when the mask has this bit.
constexpr std::uint32_t kShadowBit = 0x2;
// A moved scene reaches the procedure of bit 8.
constexpr std::uint32_t kIndexEventMask = 0x8;
// The automix scene is marked in plane 1.
constexpr std::uint32_t kAutomixPlane = 0x2;

constexpr std::uint16_t kInPatchLibrary = 7;
constexpr std::uint16_t kOutPatchLibrary = 8;

std::uint32_t Words(std::uint32_t bytes)
{
    // Rounds up, so 5 bytes take 2 words.
    return (bytes + 3) / 4;
}

// A plain function with an untyped owner, as the index table's condition check takes its read-only
// test; const is cast away because IsReadOnly is not a const method.
bool SceneReadOnly(const void* owner, std::uint16_t entry)
{
    return const_cast<CSceneMemory*>(static_cast<const CSceneMemory*>(owner))->IsReadOnly(entry);
}

} // namespace

// m_extracted starts at kNumRawNumbers, a value no scene has, meaning that the conversion buffer
// holds no extracted scene.
CSceneMemory::CSceneMemory(CMixerMemoryBase* memory)
    : CLibraryBase(memory), m_compressed(nullptr), m_conversion(nullptr), m_indexTable(nullptr),
      m_useShadow(0), m_memoryBase(nullptr), m_fadeProcs{}, m_undoClear(nullptr),
      m_undoClearContext(nullptr), m_rows{}, m_table{0, nullptr}, m_verCtrl{},
      m_extracted(kNumRawNumbers), m_touchCount(0)
{
    m_numEntries = kNumScenes;
    m_numPresets = 1;
    // The read-only range runs from the undo scene to the initial scene; IsReadOnly applies it to
    // raw numbers, after the index table.
    m_readOnlyFirst = 0;
    m_readOnlyLast = kInitialScene;
    m_firstDisplayNumber = 0;
    m_numberElement = kBackupMemoryScene;
    m_numberLastIndex = kNumberLastParam;
    m_titleElement = 0;
    m_currentVersion = SceneRecordFormat::kCurrentVersion;
    m_lastVersion = SceneRecordFormat::kCurrentVersion;
    m_numBanks = 1;
}

CSceneMemory::~CSceneMemory()
{
    if (m_memory != nullptr) {
        // Unregisters only itself, so a shadow registered later by another object is kept.
        if (m_memory->GetSceneShadow() == this)
            m_memory->SetSceneShadow(nullptr);
        m_memory->DeallocateMemory(m_compressed);
        m_memory->DeallocateMemory(m_conversion);
    }
}

// --- Initialisation --------------------------------------------------------------------------

void CSceneMemory::BuildElementTable()
{
    // The scene elements in the order their values lie in region 0, so that the record image of
    // the table is region 0 itself. Elements without channels take no bytes there and get no row.
    struct Placed
    {
        std::uint32_t offset;
        std::uint16_t element;
    };
    // Holds at most one slot per element from kSceneTitle to kSceneCheckSum; widening that range
    // needs more room here and in m_rows.
    std::array<Placed, 105> placed{};
    std::uint32_t count = 0;
    for (std::uint16_t e = kSceneTitle; e <= kSceneCheckSum; ++e) {
        const CElement* element = ElementAt(e);
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
        std::uint32_t bit = 0;
        // An element with no channels, no parameters or no offset in the scene is left out; a
        // non-zero answer from the offset query means the last.
        if (element == nullptr || element->GetNumChannels() == 0 || element->GetNumParams() == 0 ||
            element->GetIndSceneParamAddessOffset(0, 0, &offset, &size, &bit) != 0)
            continue;
        placed[count++] = {offset, e};
    }
    // The table is walked row by row against the record, so rows must stand in offset order:
    // elements at offsets 40, 0 and 16 become rows for 0, 16 and 40.
    std::sort(placed.begin(), placed.begin() + count,
              [](const Placed& a, const Placed& b) { return a.offset < b.offset; });
    for (std::uint32_t r = 0; r < count; ++r) {
        const std::uint16_t e = placed[r].element;
        const CElement* element = ElementAt(e);
        // Rows are both collected and delivered unless listed below; kNumModules is collected but
        // not delivered, so a recall keeps the model's own value.
        std::uint16_t flags = kRowCollect | kRowDeliver;
        // The version is the memory's own, the attribute belongs to the stored scene and the
        // checksum is computed; none of them is delivered into the model.
        if (e == kSceneVersion || e == kSceneAttribute)
            flags = kRowCollect | 0x1000;
        else if (e == kSceneCheckSum)
            flags = 0x1000;
        else if (e == kNumModules)
            flags = kRowCollect;
        // The last parameter is an inclusive index, hence the minus one; the filter above ensures
        // at least one parameter, so it cannot wrap.
        m_rows[r] = ElementRow{static_cast<std::uint16_t>(element->GetNumChannels()),
                               e,
                               static_cast<std::uint16_t>(element->GetNumParams() - 1),
                               0,
                               flags,
                               0};
    }
    m_table = ElementTable{count, m_rows.data()};
    // Older scene versions have no table here: their images answer -9.
    m_verCtrl.fill(VerCtrl{nullptr, nullptr});
    // The version number is the index, so m_verCtrl must have more than kCurrentVersion entries.
    m_verCtrl[SceneRecordFormat::kCurrentVersion] = VerCtrl{&m_table, nullptr};
    m_verCtrlTable = m_verCtrl.data();
}

int CSceneMemory::Initialize()
{
    // The element array has to be filled by now, because BuildElementTable asks the elements for
    // their channel counts and offsets.
    m_elements = m_memory->GetElements();
    m_indexTable = static_cast<std::uint8_t*>(
        m_memory->AllocateMemory(SceneIndexTable::kNumEntries, 1, kIndexTableRegion));
    // A base address set before this call is kept.
    if (m_memoryBase == nullptr)
        m_memoryBase = m_memory->GetSceneBaseAddress();
    BuildElementTable();
    // Sizes and the four buffers (AllocateMemory); the memory file keeps what region 6 holds
    // until the first power-on reset formats it.
    InitializeSizes();
    m_files = std::make_unique<CMemFile>(m_memory);
    // The final 0 opens the file area without formatting it; FileInitialize makes the same call
    // with 1.
    m_files->Initialize(SceneFileStore::kSectorSize, SceneFileStore::kNumSectors,
                        SceneFileStore::kNumFiles, 0);
    // Needs m_workSize, which InitializeSizes has settled by now.
    m_store = std::make_unique<SceneFileStore>(m_files.get(), m_workSize);
    // From here the memory can hand this object out as the scene shadow; the destructor takes it
    // back.
    m_memory->SetSceneShadow(this);
    return kMemStatusOK;
}

std::uint32_t CSceneMemory::CalcWorkSize()
{
    // The floor applies when the table gives a smaller size; all four work buffers are cut from
    // this one figure.
    return std::max(CCollectionBase::CalcWorkSize(), kMinWorkSize);
}

void* CSceneMemory::AllocateMemory()
{
    // No entry store: the scenes live in the memory file.
    const std::uint32_t words = Words(m_workSize + 3);
    // The 3 added before rounding leaves at least three spare bytes past m_workSize: a work size
    // of 10 becomes 13, which rounds up to 4 words or 16 bytes.
    auto take = [&]() {
        return static_cast<std::uint8_t*>(m_memory->AllocateMemory(words, 2, kWorkRegion));
    };
    m_compressed = take();
    m_conversion = take();
    m_workRecord = take();
    m_workBuffer = take();
    // The returned buffer is the one scenes are expanded into; the other three are kept in their
    // own members.
    return m_workBuffer;
}

int CSceneMemory::FileInitialize()
{
    if (!m_files)
        return kMemStatusNotAvailable;
    const int status = m_files->Initialize(SceneFileStore::kSectorSize, SceneFileStore::kNumSectors,
                                           SceneFileStore::kNumFiles, 1);
    // A formatted file system answers that it was initialised already.
    return status == kFileStatusInitializedTwice ? kMemStatusOK : status;
}

void CSceneMemory::LibIndexTableInitialize()
{
    if (m_indexTable != nullptr)
        SceneIndexTable::SetIdentity(m_indexTable);
}

// --- Numbers and files -----------------------------------------------------------------------

std::uint16_t CSceneMemory::RawNumber(std::uint16_t entry) const
{
    // An entry past the scenes comes back unchanged, as does any entry while there is no table.
    if (m_indexTable == nullptr || entry >= kNumScenes)
        return entry;
    const std::uint16_t raw = SceneIndexTable::Get(m_indexTable, entry);
    // A table that was never initialised must not name files beyond the scenes.
    return raw < kNumScenes ? raw : entry;
}

std::uint16_t CSceneMemory::GetFileIDFromRawLib(std::uint16_t raw) const
{
    // The undo scene has no shadow, so file 0 is the same with or without m_useShadow.
    if (raw == 0)
        return 0;
    // Recall sets m_useShadow for the length of its delivery and clears it again; in that time a
    // scene number leads to the shadow file.
    return m_useShadow ? static_cast<std::uint16_t>(raw + SceneFileStore::kShadowOffset) : raw;
}

std::uint16_t CSceneMemory::FileOf(std::uint16_t number) const
{
    // Numbers below kNumScenes are entries; higher ones name the shadow of entry number minus
    // kShadowOffset. If the offset were 100, number 107 would be the shadow of entry 7 and would
    // go through the index table just as entry 7 does.
    if (number < kNumScenes)
        return GetFileIDFromRawLib(RawNumber(number));
    return ShadowFileOf(static_cast<std::uint16_t>(number - SceneFileStore::kShadowOffset));
}

std::uint16_t CSceneMemory::ShadowFileOf(std::uint16_t entry) const
{
    // Shadows follow the raw number, so moving a scene in the index table takes its shadow along
    // without touching a file.
    return static_cast<std::uint16_t>(RawNumber(entry) + SceneFileStore::kShadowOffset);
}

int CSceneMemory::ReadFile(std::uint16_t file, std::uint32_t* size, void* data)
{
    // m_workSize is passed on as the capacity, so data must be a buffer of at least that size.
    return m_store->Read(file, size, data, m_workSize);
}

int CSceneMemory::WriteIfSpaceAvailable(std::uint16_t file, std::uint32_t* size, const void* data)
{
    return m_store->WriteIfSpaceAvailable(file, size, data);
}

int CSceneMemory::CheckMemoryAvailable(std::uint16_t number, std::uint32_t size)
{
    if (number >= kNumRawNumbers)
        return kMemStatusOutOfRange;
    // A plain scene number is checked against its own file even while m_useShadow is set; the auto
    // mode flag tells the store whether scenes are kept with a shadow.
    const std::uint16_t file = number < kNumScenes ? RawNumber(number) : FileOf(number);
    return m_store->CheckMemoryAvailable(file, size, IsSceneAutoMode());
}

std::int32_t CSceneMemory::CompressToBuffer(const void* record, void* compressed)
{
    // Answers the packed length; callers treat zero and negative lengths as failure.
    return SceneRecordFormat::Compress(record, EntrySize(), compressed, m_workSize);
}

std::int32_t CSceneMemory::CompressForStore(std::uint16_t entry, const void* record)
{
    const std::uint32_t size = EntrySize();
    const auto* bytes = static_cast<const std::uint8_t*>(record);
    // Packing the initial scene is cached: the last record and its packed form are kept, and an
    // identical record is answered from the copy. Other entries are compressed each time.
    if (entry != kInitialScene)
        return CompressToBuffer(record, m_compressed);
    // The size test comes before std::equal, which then reads exactly one record's length from the
    // caller.
    if (!m_initialCompressed.empty() && m_initialRecord.size() == size &&
        std::equal(m_initialRecord.begin(), m_initialRecord.end(), bytes)) {
        std::copy(m_initialCompressed.begin(), m_initialCompressed.end(), m_compressed);
        return std::int32_t(m_initialCompressed.size());
    }
    const std::int32_t length = CompressToBuffer(record, m_compressed);
    // The cache is emptied before it is refilled, so a failed compression leaves no pair that
    // would match later.
    m_initialRecord.clear();
    m_initialCompressed.clear();
    if (length > 0) {
        m_initialRecord.assign(bytes, bytes + size);
        m_initialCompressed.assign(m_compressed, m_compressed + length);
    }
    return length;
}

int CSceneMemory::ExpandConvertSceneToBuffer(const void* compressed, std::uint32_t size,
                                             void* record, std::uint8_t* converted)
{
    if (converted != nullptr)
        *converted = 0;
    // Only the current version has a table; an older scene answers -9 before anything is
    // expanded.
    return SceneRecordFormat::Expand(compressed, size, record, m_workSize, EntrySize());
}

int CSceneMemory::ReadCompressed(std::uint16_t file, std::uint32_t* size)
{
    return m_store->Read(file, size, m_compressed, m_workSize);
}

namespace {

// Reads file 0, the plain undo record, and refuses one that is not a whole, valid record.
int ReadPlain(SceneFileStore& store, std::uint16_t file, void* record, std::uint32_t capacity,
              std::uint32_t recordSize)
{
    std::uint32_t size = 0;
    if (int status = store.Read(file, &size, record, capacity))
        return status;
    // The undo record is stored whole, so any other length means that it is not one of this
    // layout.
    if (size != recordSize)
        return kMemStatusWrongDataSize;
    return SceneRecordFormat::CheckCheckSum(record, size) ? kMemStatusOK
                                                          : kMemStatusInvalidCheckSum;
}

} // namespace

int CSceneMemory::ReadFileWithExpand(std::uint16_t file, void* record, std::uint8_t* converted)
{
    if (converted != nullptr)
        *converted = 0;
    if (file >= kNumRawNumbers)
        return kMemStatusOutOfRange;
    // An empty file answers OK and leaves the record as it was, so a caller that needs contents
    // must check for data first, as Recall, Clear and the extraction do.
    if (!m_store->HasData(file))
        return kMemStatusOK;
    // File 0 is uncompressed and needs only the size and checksum test; any other file passes
    // through m_compressed, whose former contents are lost.
    if (file == 0)
        return ReadPlain(*m_store, 0, record, m_workSize, EntrySize());
    std::uint32_t size = 0;
    if (int status = ReadCompressed(file, &size))
        return status;
    return ExpandConvertSceneToBuffer(m_compressed, size, record, converted);
}

int CSceneMemory::WriteFileWithCompress(std::uint16_t file, const void* record)
{
    // The undo path writes through m_conversion, so a scene extracted there earlier is no longer
    // available.
    ReleaseConversion();
    if (file >= kNumRawNumbers)
        return kMemStatusOutOfRange;
    std::uint32_t size = EntrySize();
    if (file == 0) {
        // Skips the copy when the caller's record is already m_conversion; the checksum is written
        // into that buffer, not into the caller's const record.
        if (record != m_conversion)
            mem_Copy(record, m_conversion, size);
        SceneRecordFormat::SetCheckSum(m_conversion, size);
        return m_store->WriteIfSpaceAvailable(0, &size, m_conversion);
    }
    const std::int32_t length = CompressToBuffer(record, m_compressed);
    // Compression failures are negative codes and pass through; a length of 0 has no code of its
    // own and becomes out of range.
    if (length <= 0)
        return length < 0 ? length : kMemStatusOutOfRange;
    size = static_cast<std::uint32_t>(length);
    return m_store->WriteIfSpaceAvailable(file, &size, m_compressed);
}

int CSceneMemory::CopyScene(std::uint16_t sourceFile, std::uint16_t destinationFile)
{
    ReleaseConversion();
    if (sourceFile >= kNumRawNumbers || destinationFile >= kNumRawNumbers)
        return kMemStatusOutOfRange;
    // An empty source copies nothing, whichever the files.
    if (!m_store->HasData(sourceFile))
        return kMemStatusOK;
    // Two compressed files are copied in packed form, with no expansion.
    if (sourceFile != 0 && destinationFile != 0)
        return m_store->CopyCompressed(sourceFile, destinationFile, m_conversion, m_workSize);
    // One side is the plain undo record: expand through the conversion buffer into the
    // collection work buffer, so that the compressed buffer keeps what the caller holds there.
    int status = kMemStatusOK;
    if (sourceFile == 0) {
        status = ReadPlain(*m_store, 0, m_workBuffer, m_workSize, EntrySize());
    } else {
        std::uint32_t size = 0;
        status = m_store->Read(sourceFile, &size, m_conversion, m_workSize);
        if (status == kMemStatusOK)
            status = ExpandConvertSceneToBuffer(m_conversion, size, m_workBuffer, nullptr);
    }
    if (status != kMemStatusOK)
        return status;
    // With file 0 as destination this writes through m_conversion and leaves m_compressed alone,
    // which Store depends on: it already holds the new scene there.
    return WriteFileWithCompress(destinationFile, m_workBuffer);
}

// --- Model state -----------------------------------------------------------------------------

std::int32_t CSceneMemory::ReadNumber(std::uint32_t index) const
{
    const CElement* element = ElementAt(kBackupMemoryScene);
    // Without the element this reads 0, which IsSceneDirty takes as unedited.
    return element != nullptr ? element->GetIndParam(0, index) : 0;
}

void CSceneMemory::WriteEditFlag(std::int32_t value)
{
    // Written past the rules: the edit mark is the memory's own bookkeeping.
    CElement* element = ElementAt(kBackupMemoryScene);
    if (element == nullptr)
        return;
    element->SetIndParamCoreComp(0, kEditFlagParam, value, 0);
    // The planes that carry the scene number are marked in a separate step after the value is in
    // place.
    element->SetIndParamDirtyCore(0, kEditFlagParam, kNumberPlanes);
}

bool CSceneMemory::IsSceneAutoMode() const
{
    const CElement* preference = ElementAt(kSetupPreference);
    return preference != nullptr && preference->GetIndParam(kPreferenceSceneAuto, 0) == 1;
}

bool CSceneMemory::IsSceneDirty() const
{
    return ReadNumber(kEditFlagParam) == 1;
}

bool CSceneMemory::InitialFadersRaised(std::uint16_t entry) const
{
    const CElement* preference = ElementAt(kSetupPreference);
    return entry == kInitialScene && preference != nullptr &&
           preference->GetIndParam(kPreferenceInitialFaders, 0) != 0;
}

void CSceneMemory::RaiseInitialFaders(bool throughFilter, std::uint32_t mask)
{
    CElement* fader = ElementAt(kInputFader);
    if (fader == nullptr)
        return;
    // With throughFilter set, each channel is put to the recall-safe test and the ones written are
    // marked for the planes in mask. Without it all channels are written and this method marks
    // none, as RecallToBuffer needs for an image outside the edit buffer.
    for (std::uint32_t channel = 0; channel < fader->GetNumChannels(); ++channel) {
        if (throughFilter && !mem_SceneRecallSafe(m_elements, kInputFader, kFaderParam, channel,
                                                  kInitialFaderLevel, mask))
            continue;
        fader->SetIndParam(channel, kFaderParam, kInitialFaderLevel, kAllPlanes);
        if (throughFilter)
            fader->SetIndParamDirty(channel, kFaderParam, mask);
    }
}

// --- Slots of the library base ---------------------------------------------------------------

int CSceneMemory::GetIndLibAddress(std::uint16_t, std::uint8_t** address)
{
    *address = nullptr;
    // Scenes have no fixed address, because they are packed in files; access goes through reading
    // and expanding.
    return kMemStatusNotAvailable;
}

bool CSceneMemory::IsReadOnly(std::uint16_t entry)
{
    // Being read-only belongs to the raw scene, not to its place in the list.
    return CLibraryBase::IsReadOnly(RawNumber(entry));
}

bool CSceneMemory::HasValidData(std::uint16_t number)
{
    // Tells only that the file holds something: neither size nor checksum is tested in this
    // method, so a damaged scene still counts.
    if (!IsInitialized() || number >= kNumRawNumbers)
        return false;
    return m_store->HasData(FileOf(number));
}

namespace {

struct Header
{
    std::uint8_t bytes[SceneRecordFormat::kHeaderBytes];
};

} // namespace

int CSceneMemory::ReadEntryHead(std::uint16_t entry, std::uint32_t size, void* head)
{
    if (!HasValidData(entry))
        return kMemStatusNotAvailable;
    // The header lies unpacked at the front of a compressed scene, so title, version, attribute
    // and patch links can be read without loading or checking the whole file.
    return m_store->ReadHead(FileOf(entry), size, head);
}

int CSceneMemory::GetProtect(std::uint16_t entry)
{
    if (!IsInitialized())
        return 0;
    // Numbers past the scenes count as protected, so a caller that tests for protection refuses
    // them; an empty or unreadable scene counts as unprotected.
    if (entry >= kNumScenes)
        return 1;
    Header header{};
    if (ReadEntryHead(entry, sizeof header, &header) != 0)
        return 0;
    return (SceneRecordFormat::GetAttribute(header.bytes) & SceneRecordFormat::kProtectBit) != 0
               ? 1
               : 0;
}

int CSceneMemory::GetVersion(std::uint16_t entry, std::uint16_t* version)
{
    *version = 0;
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    if (entry >= kNumScenes)
        return kMemStatusOutOfRange;
    if (IsReadOnly(entry))
        return kMemStatusReadOnly;
    Header header{};
    if (int status = ReadEntryHead(entry, sizeof header, &header))
        return status;
    *version = SceneRecordFormat::GetVersion(header.bytes);
    return kMemStatusOK;
}

int CSceneMemory::GetLibAttribute(std::uint16_t entry)
{
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    if (entry >= kNumScenes)
        return kMemStatusOutOfRange;
    if (IsReadOnly(entry))
        return kMemStatusReadOnly;
    Header header{};
    if (int status = ReadEntryHead(entry, sizeof header, &header))
        return status;
    // The attribute and the error codes share this return value, so callers have to tell them
    // apart.
    return SceneRecordFormat::GetAttribute(header.bytes);
}

int CSceneMemory::RewriteHeader(std::uint16_t file, const void* header)
{
    // m_compressed holds the whole file with the changed header in front; its checksum is
    // recomputed and only the header and the checksum are written back.
    std::uint32_t size = m_store->Size(file);
    // At least the header and the two checksum bytes must be there for the two patches below.
    if (size < SceneRecordFormat::kHeaderBytes + 2)
        return kMemStatusWrongDataSize;
    mem_Copy(header, m_compressed, SceneRecordFormat::kHeaderBytes);
    SceneRecordFormat::SetCheckSum(m_compressed, size);
    if (int status = m_store->Patch(file, 0, SceneRecordFormat::kHeaderBytes, m_compressed))
        return status;
    // The checksum sits in the last whole 16-bit word: a size of 300 puts it at 298, and 301 also
    // at 298, with one byte after it.
    return m_store->Patch(file, (size & ~1u) - 2, 2, m_compressed + (size & ~1u) - 2);
}

int CSceneMemory::PatchHeaderOf(std::uint16_t file,
                                int (*change)(std::uint8_t* header, const void* arg),
                                const void* arg)
{
    // The whole file has to be in m_compressed even for a one-byte change, because the new
    // checksum covers all of it.
    std::uint32_t size = 0;
    if (int status = ReadCompressed(file, &size))
        return status;
    // A damaged scene keeps its bad checksum: rewriting it would make it look whole.
    if (!SceneRecordFormat::CheckCheckSum(m_compressed, size))
        return kMemStatusInvalidCheckSum;
    Header header{};
    mem_Copy(m_compressed, header.bytes, sizeof header.bytes);
    // The change is made on a copy of the header and can refuse; in that case the file is still
    // untouched.
    if (int status = change(header.bytes, arg))
        return status;
    return RewriteHeader(file, header.bytes);
}

namespace {

int ChangeTitle(std::uint8_t* header, const void* arg)
{
    // The argument must hold kTitleBytes characters, already padded; no terminator is expected.
    std::memcpy(header, arg, SceneRecordFormat::kTitleBytes);
    return kMemStatusOK;
}

int ChangeAttribute(std::uint8_t* header, const void* arg)
{
    SceneRecordFormat::SetAttribute(header, *static_cast<const std::uint8_t*>(arg));
    return kMemStatusOK;
}

int ChangeInPatch(std::uint8_t* header, const void* arg)
{
    SceneRecordFormat::SetInPatch(header, *static_cast<const std::uint8_t*>(arg));
    return kMemStatusOK;
}

int ChangeOutPatch(std::uint8_t* header, const void* arg)
{
    SceneRecordFormat::SetOutPatch(header, *static_cast<const std::uint8_t*>(arg));
    return kMemStatusOK;
}

} // namespace

int CSceneMemory::SetLibAttribute(std::uint16_t entry, std::uint8_t attribute)
{
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    if (entry >= kNumScenes)
        return kMemStatusOutOfRange;
    if (IsReadOnly(entry))
        return kMemStatusReadOnly;
    if (!HasValidData(entry))
        return kMemStatusNotAvailable;
    // Bits outside kAttributeBits are dropped without an error.
    const std::uint8_t value = attribute & kAttributeBits;
    int status = PatchHeaderOf(FileOf(entry), ChangeAttribute, &value);
    const std::uint16_t shadow = ShadowFileOf(entry);
    // Keeps an existing shadow in step with its scene; outside auto mode the shadow is left as it
    // is.
    if (status == kMemStatusOK && IsSceneAutoMode() && m_store->HasData(shadow))
        status = PatchHeaderOf(shadow, ChangeAttribute, &value);
    return status;
}

int CSceneMemory::SetTitleToCompressedBuffer(void* compressed, std::uint32_t size,
                                             const char* title)
{
    if (compressed == nullptr || title == nullptr || size < SceneRecordFormat::kMinCompressedBytes)
        return kMemStatusNotAvailable;
    // The title lies unpacked at the front, so it can be replaced without expanding; the checksum
    // must then be redone over the packed bytes.
    PadTitle(title, static_cast<char*>(compressed));
    SceneRecordFormat::SetCheckSum(compressed, size);
    return kMemStatusOK;
}

int CSceneMemory::GetTitleFromCompressedBuffer(const void* compressed, char* title)
{
    return GetTitleFromBuffer(compressed, title);
}

int CSceneMemory::SetTitle(std::uint16_t entry, const char* title, std::uint32_t mask)
{
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    if (entry >= kNumScenes || title == nullptr)
        return kMemStatusOutOfRange;
    if (IsReadOnly(entry))
        return kMemStatusReadOnly;
    if (GetProtect(entry) == 1)
        return kMemStatusProtected;
    if (!HasValidData(entry))
        return kMemStatusNotAvailable;
    char text[kTitleLength];
    // This buffer has no terminator: it is exactly kTitleLength characters, the form the header
    // stores.
    PadTitle(title, text);
    const int status = PatchHeaderOf(FileOf(entry), ChangeTitle, text);
    if (status != kMemStatusOK)
        return status;
    const std::uint16_t shadow = ShadowFileOf(entry);
    if (IsSceneAutoMode() && entry != 0 && m_store->HasData(shadow))
        PatchHeaderOf(shadow, ChangeTitle, text);
    RaiseEvent(kEventContentChanged, entry, 0, 0, mask);
    // If the renamed scene is the one last stored or recalled, the title in the edit buffer
    // changes with it, marked without the planes in kTitleUnmarked.
    if (ReadNumber(kNumberLastParam) == entry)
        SetCurrentTitle(0, 0, title, mask & ~kTitleUnmarked);
    return kMemStatusOK;
}

int CSceneMemory::GetTitle(std::uint16_t entry, char* title)
{
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    if (entry >= kNumScenes)
        return kMemStatusOutOfRange;
    Header header{};
    // A scene that is empty or cannot be read gives the placeholder title instead of the read
    // error.
    if (ReadEntryHead(entry, sizeof header, &header) != 0)
        return GetTitleFromBuffer(kNoDataTitle, title);
    return GetTitleFromBuffer(header.bytes, title);
}

int CSceneMemory::GetCurrentTitle(char* title)
{
    const CElement* element = ElementAt(kSceneTitle);
    if (element == nullptr) {
        title[0] = '\0';
        return kMemStatusNotAvailable;
    }
    for (std::uint32_t i = 0; i < kTitleLength; ++i)
        title[i] = static_cast<char>(element->GetIndParam(0, i));
    // The caller's buffer must hold kTitleLength + 1 characters.
    title[kTitleLength] = '\0';
    return kMemStatusOK;
}

int CSceneMemory::SetCurrentTitle(std::uint16_t, std::uint16_t, const char* title,
                                  std::uint32_t mask)
{
    CElement* element = ElementAt(kSceneTitle);
    if (element == nullptr || title == nullptr)
        return kMemStatusNotAvailable;
    char padded[kTitleLength];
    PadTitle(title, padded);
    // The cast through unsigned char stores a character of 0xE9 as 233 and not as -23.
    for (std::uint32_t i = 0; i < kTitleLength; ++i)
        element->SetIndParamAndDirty(0, i, static_cast<unsigned char>(padded[i]), mask);
    return kMemStatusOK;
}

int CSceneMemory::FillZero(std::uint16_t raw)
{
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    // The argument is a raw number: it is not passed through the index table, unlike the entry
    // numbers elsewhere.
    if (raw >= kNumScenes)
        return kMemStatusOutOfRange;
    return m_store->Empty(GetFileIDFromRawLib(raw));
}

int CSceneMemory::CopyLibrary(std::uint16_t, std::uint16_t)
{
    return kMemStatusOK;
}

std::uint16_t CSceneMemory::GetCheckSum(std::uint16_t entry, std::uint32_t)
{
    std::uint32_t size = 0;
    // Answers 0 for a missing or unreadable scene, which a real checksum of 0 cannot be told from.
    if (!HasValidData(entry) || ReadCompressed(FileOf(entry), &size) != 0 || size < 2)
        return 0;
    return SceneRecordFormat::GetCheckSum(m_compressed, size);
}

int CSceneMemory::CheckCheckSum(std::uint16_t entry, std::uint32_t)
{
    std::uint32_t size = 0;
    if (!HasValidData(entry) || ReadCompressed(FileOf(entry), &size) != 0)
        return 0;
    return SceneRecordFormat::CheckCheckSum(m_compressed, size) ? 1 : 0;
}

int CSceneMemory::InitUndo()
{
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    return m_store->Empty(0);
}

void CSceneMemory::SetRecalling(std::uint8_t on)
{
    m_memory->SetRecalling(on, on);
}

int CSceneMemory::AutomixRecallNotify(std::uint16_t, std::uint16_t, std::uint16_t entry)
{
    CElement* element = ElementAt(kAutomixScene);
    if (element == nullptr)
        return kMemStatusNotAvailable;
    element->SetIndParam(0, 0, entry, kAllPlanes);
    element->SetIndParamDirty(0, 0, kAutomixPlane);
    return kMemStatusOK;
}

int CSceneMemory::CollectParamsToBuffer(std::uint32_t, std::uint32_t, void* buffer,
                                        std::uint8_t withChecksum)
{
    if (!IsInitialized() || buffer == nullptr || m_memoryBase == nullptr)
        return kMemStatusNotAvailable;
    // The scene edit buffer is byte for byte a scene record; its version is the memory's.
    auto* record = static_cast<std::uint8_t*>(buffer);
    // Copied from the base, not from the target address, so a recall into another image does not
    // change what is collected.
    mem_Copy(m_memoryBase, record, EntrySize());
    // High byte first: version 0x0203 becomes 02, then 03. Both bytes go in before the checksum,
    // which is computed over the finished record.
    record[kVersionOffset] = static_cast<std::uint8_t>(m_currentVersion >> 8);
    record[kVersionOffset + 1] = static_cast<std::uint8_t>(m_currentVersion);
    if (withChecksum)
        SceneRecordFormat::SetCheckSum(record, EntrySize());
    return kMemStatusOK;
}

int CSceneMemory::GetInitialData(void* buffer, std::uint32_t size, std::uint32_t)
{
    // The caller must pass exactly the record size; a larger buffer is refused too.
    if (size != EntrySize() || buffer == nullptr)
        return kMemStatusWrongDataSize;
    if (!HasValidData(kInitialScene))
        return kMemStatusNotAvailable;
    return ReadFileWithExpand(FileOf(kInitialScene), buffer, nullptr);
}

// --- Delivery --------------------------------------------------------------------------------

int CSceneMemory::DeliverParamsWithEnableCore(std::uint32_t channel, std::uint32_t mask,
                                              std::uint8_t enable, void* record)
{
    CElement* surround = ElementAt(kSceneSurroundMode);
    // Surround mode is read before the delivery, so that its group rule runs below only when the
    // delivery changed it.
    const std::int32_t surroundBefore = surround != nullptr ? surround->GetIndParam(0, 0) : 0;
    const int result = CCollectionBase::DeliverParamsWithEnableCore(channel, mask, enable, record);
    // Only a delivery into the edit buffer itself touches the rest of the model.
    if (result != kMemStatusOK || !enable || record == nullptr ||
        m_memory->GetSceneTargetAddress() != m_memory->GetSceneBaseAddress())
        return result;

    // Only the links are written here, straight into the edit buffer; the patches themselves are
    // recalled later, by the recall that called this.
    SetCurrentInPatch(SceneRecordFormat::GetInPatch(record));
    SetCurrentOutPatch(SceneRecordFormat::GetOutPatch(record));
    CElement* title = ElementAt(kSceneTitle);
    // The edit flag mask is on for the whole follow-up below and goes off just before the final
    // return; a return added in between would leave it on.
    if (title != nullptr)
        title->SetEditFlagMask(1);

    // Linked AUX pans follow the channel pans.
    const CElement* panLink = ElementAt(kScenePanLink);
    CElement* auxPan = ElementAt(kInputAUXPan);
    for (std::uint32_t k = 0; panLink != nullptr && auxPan != nullptr && k < kNumPanLinks; ++k) {
        // Link k governs AUX pan parameter k: with links 0 and 3 set, the channel pan is copied to
        // AUX pan parameters 0 and 3, and the other four stay as delivered.
        if (panLink->GetIndParam(0, k) != 0)
            auxPan->CopyIndParamBlock(kInputChannelPan, 0, kInputAUXPan, k);
    }

    // A delivery replaces many members of a group at once, so the fader and mute groups are reset
    // for inputs and outputs after the last row is in.
    mem_ResetAllFaderGroupInput(m_elements, mask);
    mem_ResetAllFaderGroupOutput(m_elements, mask);
    mem_ResetAllMuteGroupInput(m_elements, mask);
    mem_ResetAllMuteGroupOutput(m_elements, mask);

    if (surround != nullptr) {
        const std::int32_t surroundAfter = surround->GetIndParam(0, 0);
        if (surroundAfter != surroundBefore)
            surround->ExecGroupProc(0, 0, surroundAfter, mask);
    }

    const CElement* panMode = ElementAt(kScenePanMode);
    CElement* keySelect = ElementAt(kBackupKeySelect);
    // A pan mode parameter other than 0 switches the key select's pan link off, but only if it is
    // on, so that nothing is marked without need.
    if (panMode != nullptr && keySelect != nullptr &&
        panMode->GetIndParam(0, kPanModeChannelParam) != 0 &&
        keySelect->GetIndParam(0, kKeySelectPanLinkParam) == 1)
        keySelect->SetIndParamAndDirty(0, kKeySelectPanLinkParam, 0, mask);

    if (mem_FaderSoloReleaseEnable(m_elements)) {
        // A recalled fader that is up releases its solo.
        const CElement* fader = ElementAt(kInputFader);
        CElement* solo = ElementAt(kSetupSoloChOn);
        // The two elements may have different channel counts, so the smaller one bounds the loop.
        for (std::uint32_t c = 0; fader != nullptr && solo != nullptr &&
                                  c < std::min(fader->GetNumChannels(), solo->GetNumChannels());
             ++c) {
            // A fader left at 0 keeps its solo. The release adds plane 6 to the delivered planes,
            // so a mask of 0x01 becomes 0x41.
            if (fader->GetIndParam(c, kFaderParam) != 0)
                solo->SetIndParamAndDirty(c, kSoloChOnParam, 0, mask | kSoloReleasePlane);
        }
        // The same release for the group solos, judged by the input fader group masters.
        const CElement* master = ElementAt(kInFaderGrpMaster);
        CElement* groupSolo = ElementAt(kSetupGroupSoloChOn);
        for (std::uint32_t c = 0;
             master != nullptr && groupSolo != nullptr &&
             c < std::min(master->GetNumChannels(), groupSolo->GetNumChannels());
             ++c) {
            if (master->GetIndParam(c, kFaderParam) != 0)
                groupSolo->SetIndParamAndDirty(c, kSoloChOnParam, 0, mask | kSoloReleasePlane);
        }
    }

    if (title != nullptr)
        title->SetEditFlagMask(0);
    return result;
}

int CSceneMemory::DeliverParams(std::uint16_t, std::uint16_t channel, std::uint16_t entry,
                                std::uint32_t mask)
{
    return DeliverParamsWithEnable(channel, entry, mask, 1);
}

int CSceneMemory::DeliverParamsWithEnable(std::uint16_t channel, std::uint16_t entry,
                                          std::uint32_t mask, std::uint8_t enable)
{
    // An empty scene is answered with the checksum code, as in Recall and Clear.
    if (!HasValidData(entry))
        return kMemStatusInvalidCheckSum;
    std::uint8_t converted = 0;
    if (int status = ReadFileWithExpand(FileOf(entry), m_workBuffer, &converted))
        return status;
    if (converted)
        ForceGroupProcAsDeliver(1);
    const int result = DeliverParamsWithEnableCore(channel, mask, enable, m_workBuffer);
    if (converted)
        ForceGroupProcAsDeliver(0);
    return result;
}

// --- Store, recall, undo, clear --------------------------------------------------------------

int CSceneMemory::Store(std::uint16_t table, std::uint16_t channel, std::uint16_t entry,
                        std::uint32_t mask)
{
    ReleaseConversion();
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    if (entry >= kNumScenes)
        return kMemStatusOutOfRange;
    if (IsReadOnly(entry))
        return kMemStatusReadOnly;
    // Taken before the write: it later tells whether there is an old scene to move to undo.
    const bool valid = HasValidData(entry);
    if (valid && GetProtect(entry) == 1)
        return kMemStatusProtected;
    const std::uint16_t file = FileOf(entry);

    // The scene is compressed and its room checked before anything changes, so a full memory
    // leaves the stored scene, the undo scene and the numbers as they were.
    CollectParamsToBuffer(table, channel, m_workRecord, 1);
    // The packed scene stays in m_compressed until WriteSceneWithShadow takes it; the steps in
    // between must not use that buffer.
    const std::int32_t length = CompressForStore(entry, m_workRecord);
    if (length <= 0)
        return kMemStatusOutOfRange;
    const auto size = static_cast<std::uint32_t>(length);
    if (int status = CheckMemoryAvailable(entry, size))
        return status;

    SetLibNumberNow(channel, entry);
    if (valid) {
        // The undo scene takes the one being overwritten; the compressed buffer is left alone.
        const int status = CopyScene(file, 0);
        // Only bit 3 of the caller's mask passes, so a mask of 0x0B raises the event with 0x08 and
        // one of 0x03 with 0.
        RaiseEvent(kEventContentChanged, 0, 0, 0, mask & kUndoEventMask);
        // A failed undo copy ends the store with the old scene still in its file.
        if (status != kMemStatusOK)
            return status;
    }
    SetLibUndoInfo(channel, kUndoStore, entry);

    if (int status = m_store->WriteSceneWithShadow(file, size, m_compressed, IsSceneAutoMode(),
                                                   m_conversion, m_workSize))
        return status;

    // The last number and the edit mark move only after the write has succeeded: the edit buffer
    // now equals the stored scene, so it counts as unedited.
    SetLibNumberLast(channel, entry);
    WriteEditFlag(0);
    CallStoreCallback(table, channel, entry, mask);
    ClearGlobalPasteUndo();
    return kMemStatusOK;
}

int CSceneMemory::Recall(std::uint16_t table, std::uint16_t channel, std::uint16_t entry,
                         std::uint32_t mask)
{
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    // Entry 0 is the undo scene, which has its own way back and swaps places with the current
    // state.
    if (entry == 0)
        return Undo(table, channel, 0, mask);
    if (entry >= kNumScenes)
        return kMemStatusOutOfRange;
    if (!HasValidData(entry))
        return kMemStatusInvalidCheckSum;

    // The scene is read and expanded before anything changes: a damaged scene is refused with
    // the model, the undo scene and the numbers untouched.
    const std::uint8_t useShadow = (mask & kShadowBit) != 0 ? RecallFromShadow(entry) : 0;
    // The scene's own file is the default; the shadow is read only when it was chosen and holds
    // data.
    std::uint16_t file = FileOf(entry);
    if (useShadow && m_store->HasData(ShadowFileOf(entry)))
        file = ShadowFileOf(entry);
    std::uint8_t converted = 0;
    if (int status = ReadFileWithExpand(file, m_workBuffer, &converted))
        return status;

    SetLibNumberNow(channel, entry);
    // The state before the recall goes into m_workRecord. Both the shadow backup and the undo
    // scene are made from it, so it must be collected before the delivery.
    CollectParamsToBuffer(table, channel, m_workRecord, 1);
    // The backup packs into m_compressed, which is free again since the new scene is already
    // expanded in m_workBuffer.
    if ((mask & kShadowBit) != 0) {
        if (int status = BackupToShadow())
            return status;
    }

    // The recalling switches, the filter and m_useShadow are set around the delivery and the
    // initial faders, and are taken back whatever the result.
    SetRecalling(1);
    SetDeliverFilter(mem_SceneRecallSafe);
    m_useShadow = useShadow;
    // The planes in kRecallUnmarked are kept out of the delivery, while the steps after it start
    // from the caller's full mask.
    const std::uint32_t delivered = mask & ~kRecallUnmarked;
    if (converted)
        ForceGroupProcAsDeliver(1);
    const int result = DeliverParamsWithEnableCore(channel, delivered, 1, m_workBuffer);
    if (converted)
        ForceGroupProcAsDeliver(0);
    if (result == kMemStatusOK && InitialFadersRaised(entry))
        RaiseInitialFaders(true, delivered);
    SetDeliverFilter(nullptr);
    m_useShadow = 0;
    SetRecalling(0);

    StoreToUndoAsRecall(channel, mask, 0);
    CallRecallCallback(table, channel, entry, mask);
    // Runs after m_useShadow is cleared, so the links come from the scene's own file.
    RecallLinkedPatchLibrary(entry, mask);
    if (result == kMemStatusOK)
        SetLibNumberLast(channel, entry);
    // Comes after the patch recalls, so the mark written here stands whatever they did to it; the
    // comparison reuses m_compressed and m_conversion.
    ResetEditMark(entry, mask, useShadow);
    StartSceneFade(mask);
    return result;
}

int CSceneMemory::StoreToUndoAsRecall(std::uint16_t channel, std::uint32_t mask, std::uint8_t undo)
{
    // The undo of a recall and the undo of an undo get different kinds, which lets Undo judge
    // later whether the state came from a recalled scene.
    SetLibUndoInfo(channel, undo ? kUndoRecallOfUndo : kUndoRecall, 0);
    // Relies on m_workRecord still holding the state collected before the delivery.
    const int result = CopyToUndoMemory(m_workRecord);
    RaiseEvent(kEventContentChanged, 0, 0, 0, mask & kUndoEventMask);
    return result;
}

int CSceneMemory::CopyToUndoMemory(const void* record)
{
    if (record == nullptr || !IsInitialized())
        return kMemStatusNotAvailable;
    return WriteFileWithCompress(0, record);
}

namespace {

// Offset of parameter index, channel 0, of an element in the scene edit buffer.
bool SceneOffset(CElement** elements, std::uint32_t element, std::uint32_t index,
                 std::uint32_t* offset)
{
    std::uint32_t size = 0;
    std::uint32_t bit = 0;
    return elements[element]->GetIndSceneParamAddessOffset(0, index, offset, &size, &bit) == 0;
}

} // namespace

namespace {

// The end of an element's values in the scene edit buffer.
bool SceneEnd(CElement** elements, std::uint32_t element, std::uint32_t* end)
{
    const CElement* e = elements[element];
    // The end is taken from the last parameter of the last channel, which assumes that this value
    // lies behind the element's others; a size of 0 counts as one byte.
    const std::uint32_t channels = e->GetNumChannels();
    const std::uint32_t params = e->GetNumParams();
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
    std::uint32_t bit = 0;
    if (channels == 0 || params == 0 ||
        e->GetIndSceneParamAddessOffset(channels - 1, params - 1, &offset, &size, &bit) != 0)
        return false;
    *end = offset + std::max<std::uint32_t>(size, 1);
    return true;
}

} // namespace

std::int32_t CSceneMemory::UndoEditMark(const std::uint8_t* delivered)
{
    // Group memberships from the level index on and the group levels are not edits of the
    // scene: the tail of each group element, from the parameter named here to the element's
    // end, is left out. Every other word counts, wherever it lies.
    struct Tail
    {
        std::uint32_t element;
        std::uint32_t index;
    };
    constexpr Tail tails[] = {{kSceneInputGroup, 24}, {kSceneOutputGroup, 16},
                              {kInputGroup, 24},      {kBusOutGroup, 16},
                              {kAUXOutGroup, 16},     {kStereoOutGroup, 16}};
    std::uint32_t ranges[std::size(tails)][2] = {};
    std::uint32_t numRanges = 0;
    for (const Tail& tail : tails) {
        std::uint32_t start = 0;
        std::uint32_t end = 0;
        // An element without an offset or with an empty tail adds no range, so its words then all
        // count.
        if (SceneOffset(m_elements, tail.element, tail.index, &start) &&
            SceneEnd(m_elements, tail.element, &end) && start < end) {
            ranges[numRanges][0] = start;
            ranges[numRanges][1] = end;
            ++numRanges;
        }
    }
    // The last two bytes, the checksum, are left out: a record of 1000 bytes gives 499 words,
    // bytes 0 to 997.
    const std::uint32_t words = (EntrySize() - 2) / 2;
    // Compares against m_conversion, which Undo has just filled with the stored scene.
    for (std::uint32_t w = 0; w < words; ++w) {
        const std::uint32_t at = 2 * w;
        if (delivered[at] == m_conversion[at] && delivered[at + 1] == m_conversion[at + 1])
            continue;
        bool ignored = false;
        // The end is exclusive: with a range of 40 to 48, a difference in the word at 46 is
        // ignored and one at 48 counts.
        for (std::uint32_t r = 0; r < numRanges && !ignored; ++r)
            ignored = at >= ranges[r][0] && at < ranges[r][1];
        if (!ignored)
            return 1;
    }
    return 0;
}

int CSceneMemory::Undo(std::uint16_t table, std::uint16_t channel, std::uint16_t,
                       std::uint32_t mask)
{
    ReleaseConversion();
    if (!IsInitialized() || !m_store->HasData(0))
        return kMemStatusNotAvailable;
    // The undo record is read and checked before anything changes, so a damaged one leaves the
    // model as it is.
    if (int status = ReadPlain(*m_store, 0, m_workBuffer, m_workSize, EntrySize()))
        return status;
    SetLibNumberNow(channel, 0);
    CollectParamsToBuffer(table, channel, m_workRecord, 1);
    const std::uint8_t inPatch = SceneRecordFormat::GetInPatch(m_workBuffer);
    const std::uint8_t outPatch = SceneRecordFormat::GetOutPatch(m_workBuffer);
    // Both values are read now because StoreToUndoAsRecall below records new undo information over
    // the kind and number that the final check needs.
    const std::int32_t undoKind = ReadNumber(kUndoKindParam);
    const std::int32_t undoNumber = ReadNumber(kUndoNumberParam);

    // Unlike Recall, no recall-safe filter is installed here, so an undo also restores values that
    // a recall would spare.
    SetRecalling(1);
    const int result =
        DeliverParamsWithEnableCore(channel, mask & ~kRecallUnmarked, 1, m_workBuffer);
    SetRecalling(0);
    if (result != kMemStatusOK)
        return result;

    // The state just left becomes the new undo scene, so a second undo brings it back.
    StoreToUndoAsRecall(channel, mask, 1);
    CallRecallCallback(table, channel, 0, mask);
    const std::uint32_t patchMask = mask & ~kPatchUnmarked;
    RecallLinkedPatch(kInPatchLibrary, inPatch, patchMask, true);
    RecallLinkedPatch(kOutPatchLibrary, outPatch, patchMask, true);
    SetLibNumberLast(channel, 0);

    // The state brought back is unedited when it is the scene it was recalled from.
    std::int32_t edited = 1;
    // The mark starts as edited and is worked out anew only when the undo scene came from a recall
    // and the scene it names still exists and reads back.
    if (undoNumber > 0 && undoNumber < kNumScenes && undoKind == kUndoRecall &&
        HasValidData(static_cast<std::uint16_t>(undoNumber)) &&
        ReadFileWithExpand(FileOf(static_cast<std::uint16_t>(undoNumber)), m_conversion, nullptr) ==
            kMemStatusOK)
        edited = UndoEditMark(m_workBuffer);
    WriteEditFlag(edited);
    return kMemStatusOK;
}

int CSceneMemory::Clear(std::uint16_t entry, std::uint32_t mask)
{
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    if (entry >= kNumScenes)
        return kMemStatusOutOfRange;
    if (!HasValidData(entry))
        return kMemStatusInvalidCheckSum;
    if (IsReadOnly(entry))
        return kMemStatusReadOnly;
    if (GetProtect(entry) == 1)
        return kMemStatusProtected;
    SetLibNumberNow(0, entry);
    const std::uint16_t file = FileOf(entry);
    // A damaged scene can still be cleared; only a whole one becomes the undo scene.
    const bool expanded = ReadFileWithExpand(file, m_workRecord, nullptr) == kMemStatusOK;
    if (expanded)
        SetLibUndoInfo(0, kUndoClear, entry);
    // The file is emptied before the undo record is written, which frees its room for that record;
    // the copy in m_workRecord carries the scene across.
    int status = m_store->Empty(file);
    if (status == kMemStatusOK && IsSceneAutoMode())
        status = m_store->Empty(ShadowFileOf(entry));
    if (status != kMemStatusOK)
        return status;
    if (expanded)
        status = WriteFileWithCompress(0, m_workRecord);
    if (status == kMemStatusOK) {
        RaiseEvent(kEventCleared, entry, 0, 0, mask);
        ClearGlobalPasteUndo();
    }
    return status;
}

int CSceneMemory::RecallToBuffer(std::uint16_t table, std::uint16_t channel, std::uint16_t entry,
                                 void* sceneImage)
{
    if (!IsInitialized() || sceneImage == nullptr)
        return kMemStatusNotAvailable;
    if (entry == 0 || entry >= kNumScenes)
        return kMemStatusOutOfRange;
    if (!HasValidData(entry))
        return kMemStatusInvalidCheckSum;
    std::uint8_t converted = 0;
    if (int status = ReadFileWithExpand(FileOf(entry), m_workBuffer, &converted))
        return status;
    // Sends the scene elements' writes to the caller's image, so each path from here must reach
    // the line that puts the base back. While the two addresses differ,
    // DeliverParamsWithEnableCore stops after the plain delivery.
    m_memory->SetSceneTargetAddress(static_cast<std::uint8_t*>(sceneImage));
    if (converted)
        ForceGroupProcAsDeliver(1);
    const int result = CLibraryBase::DeliverParamsFromBuffer(table, channel, 0, m_workBuffer);
    if (converted)
        ForceGroupProcAsDeliver(0);
    // While the target points at the image, the faders' writes land there.
    if (result == kMemStatusOK && InitialFadersRaised(entry))
        RaiseInitialFaders(false, 0);
    m_memory->SetSceneTargetAddress(m_memory->GetSceneBaseAddress());
    return result;
}

int CSceneMemory::RecallFromBufferPreProc(std::uint16_t table, std::uint16_t channel, const void*,
                                          std::uint32_t)
{
    // Keeps the state before the delivery for the undo scene. RecallFromBufferPostProc reads it
    // and removes the filter, so the two calls belong together.
    const int status = CollectParamsToBuffer(table, channel, m_workRecord, 1);
    if (status == kMemStatusOK)
        SetDeliverFilter(mem_SceneRecallSafe);
    return status;
}

int CSceneMemory::RecallFromBufferPostProc(std::int16_t result, std::uint16_t,
                                           std::uint16_t channel, const void* record,
                                           std::uint32_t mask)
{
    // The filter comes off before the result is looked at, so a failed delivery does not leave it
    // on.
    SetDeliverFilter(nullptr);
    if (result != kMemStatusOK)
        return result;
    StoreToUndoAsRecall(channel, mask, 0);
    if (record != nullptr)
        RecallLinkedPatchLibrary(record, mask);
    StartSceneFade(mask);
    return kMemStatusOK;
}

int CSceneMemory::DeliverParamsExpandFromBuffer(std::uint16_t table, std::uint16_t channel,
                                                std::uint16_t, std::uint32_t mask,
                                                const void* compressed, std::uint32_t size,
                                                std::uint8_t hooks)
{
    if (!IsInitialized() || compressed == nullptr)
        return kMemStatusNotAvailable;
    // Expanding comes first, so a damaged scene is refused before the hooks collect the state or
    // set the filter.
    if (int status =
            SceneRecordFormat::Expand(compressed, size, m_workBuffer, m_workSize, EntrySize()))
        return status;
    // Without hooks this call sets no filter, makes no undo scene, recalls no linked patches and
    // starts no fade.
    if (hooks) {
        if (int status = RecallFromBufferPreProc(table, channel, m_workBuffer, mask))
            return status;
    }
    const int result = CLibraryBase::DeliverParamsFromBuffer(table, channel, mask, m_workBuffer);
    if (hooks)
        RecallFromBufferPostProc(static_cast<std::int16_t>(result), table, channel, m_workBuffer,
                                 mask);
    CallEffectRecallCallback(table, channel, 0, mask);
    return result;
}

// --- Shadows ---------------------------------------------------------------------------------

std::uint32_t CSceneMemory::FreeMemRatio()
{
    return m_store ? m_store->FreeMemRatio() : 0;
}

int CSceneMemory::CopySceneShadow(std::uint8_t restore)
{
    ReleaseConversion();
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    // The restore flag picks the direction of the copy; m_conversion is lent as the transfer
    // buffer.
    return m_store->CopyShadows(restore != 0, m_conversion, m_workSize);
}

int CSceneMemory::FreeShadow()
{
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    return m_store->FreeShadows();
}

int CSceneMemory::BackupToShadow()
{
    if (!IsSceneAutoMode() || IsAutomixRec())
        return kMemStatusOK;
    // This is the scene being left, since Recall moves the last number only afterwards. Numbers 0
    // and 1 are not backed up, nor is a scene without edits.
    const std::int32_t current = ReadNumber(kNumberLastParam);
    if (current < 2 || current >= kNumScenes || !IsSceneDirty())
        return kMemStatusOK;
    const auto entry = static_cast<std::uint16_t>(current);
    if (!m_store->HasData(FileOf(entry)))
        return kMemStatusOK;
    // Relies on the caller having collected the edit buffer into m_workRecord beforehand.
    return WriteFileWithCompress(ShadowFileOf(entry), m_workRecord);
}

std::uint8_t CSceneMemory::RecallFromShadow(std::uint16_t entry) const
{
    if (!IsSceneAutoMode() || IsAutomixRec())
        return 0;
    // With scene 5 last recalled, recalling 7 reads the shadow of 7. Recalling 5 again reads its
    // shadow if it is unedited and the stored scene if it has edits, so that a repeated recall
    // discards them.
    if (ReadNumber(kNumberLastParam) != entry)
        return 1;
    return IsSceneDirty() ? 0 : 1;
}

int CSceneMemory::ResetEditMark(std::uint16_t entry, std::uint32_t, std::uint8_t fromShadow)
{
    ReleaseConversion();
    std::int32_t edited = 0;
    // A scene recalled from its own file is unedited. One recalled from its shadow counts as
    // edited when the shadow differs from the stored scene; the packed forms are compared, so
    // neither is expanded.
    if (fromShadow) {
        std::uint32_t ownSize = 0;
        std::uint32_t shadowSize = 0;
        const int own = m_store->Read(FileOf(entry), &ownSize, m_compressed, m_workSize);
        const int shadow =
            m_store->Read(ShadowFileOf(entry), &shadowSize, m_conversion, m_workSize);
        // A failed read or a different length counts as edited without comparing any bytes.
        if (own != 0 || shadow != 0 || ownSize != shadowSize) {
            edited = 1;
        } else if (GetProtect(entry) == 1) {
            // A protected scene compares without its attribute byte and its checksum.
            for (std::uint32_t i = 0; ownSize >= 3 && i < ownSize - 3; ++i) {
                // Stopping at size - 3 keeps clear of the checksum for odd and even sizes: it
                // starts at 298 both for 300 bytes, where the loop ends before 297, and for 301,
                // where it ends before 298.
                if (i != kAttributeOffset && m_compressed[i] != m_conversion[i]) {
                    edited = 1;
                    break;
                }
            }
        } else {
            edited = mem_Compare(m_compressed, m_conversion, ownSize) ? 0 : 1;
        }
    }
    WriteEditFlag(edited);
    return kMemStatusOK;
}

int CSceneMemory::SetFadeTimeCallbackProc(std::uint16_t index, FadeTimeProc proc)
{
    if (index >= kNumFadeProcs)
        return kMemStatusOutOfRange;
    // A null procedure empties the slot, which StartSceneFade then skips.
    m_fadeProcs[index] = proc;
    return kMemStatusOK;
}

void CSceneMemory::StartSceneFade(std::uint32_t mask)
{
    for (const FadeTimeProc proc : m_fadeProcs) {
        if (proc != nullptr)
            proc(mask);
    }
}

void CSceneMemory::SetGlobalPasteUndoClear(UndoClearProc proc, void* context)
{
    m_undoClear = proc;
    // The context is kept and handed back on each call, so it must stay valid while the procedure
    // is registered.
    m_undoClearContext = context;
}

void CSceneMemory::ClearGlobalPasteUndo()
{
    if (m_undoClear != nullptr)
        m_undoClear(m_undoClearContext);
}

// --- Patch links -----------------------------------------------------------------------------

int CSceneMemory::SetInPatch(std::uint16_t entry, std::uint8_t patch, std::uint32_t mask)
{
    return SetPatchLink(entry, patch, mask, true);
}

int CSceneMemory::SetOutPatch(std::uint16_t entry, std::uint8_t patch, std::uint32_t mask)
{
    return SetPatchLink(entry, patch, mask, false);
}

int CSceneMemory::SetPatchLink(std::uint16_t entry, std::uint8_t patch, std::uint32_t mask,
                               bool input)
{
    if (entry >= kNumScenes || patch > SceneRecordFormat::kMaxPatch)
        return kMemStatusOutOfRange;
    // The undo scene may be relinked although it lies in the read-only range; the initial scene
    // may not.
    if (entry != 0 && IsReadOnly(entry))
        return kMemStatusReadOnly;
    if (!HasValidData(entry))
        return kMemStatusNotAvailable;
    if (GetProtect(entry) == 1)
        return kMemStatusProtected;
    const auto change = input ? ChangeInPatch : ChangeOutPatch;
    if (int status = PatchHeaderOf(FileOf(entry), change, &patch))
        return status;
    const std::uint16_t shadow = ShadowFileOf(entry);
    // Scenes 0 and 1 are left out here; BackupToShadow makes no shadow for them either.
    if (IsSceneAutoMode() && entry >= 2 && m_store->HasData(shadow))
        PatchHeaderOf(shadow, change, &patch);
    std::uint8_t other = 0;
    // The event carries both links in the order input, output, so the side not changed is read
    // back: setting output 9 on a scene with input 4 sends 4 and 9.
    GetPatchLink(entry, &other, !input);
    RaiseEvent(kEventPatchLinkChanged, entry, input ? patch : other, input ? other : patch, mask);
    return kMemStatusOK;
}

int CSceneMemory::GetInPatch(std::uint16_t entry, std::uint8_t* patch)
{
    return GetPatchLink(entry, patch, true);
}

int CSceneMemory::GetOutPatch(std::uint16_t entry, std::uint8_t* patch)
{
    return GetPatchLink(entry, patch, false);
}

int CSceneMemory::GetPatchLink(std::uint16_t entry, std::uint8_t* patch, bool input)
{
    *patch = 0;
    if (entry >= kNumScenes)
        return kMemStatusOutOfRange;
    Header header{};
    // On a failure the caller is left with 0, no linked patch, which RecallLinkedPatchLibrary
    // counts on.
    if (int status = ReadEntryHead(entry, sizeof header, &header))
        return status;
    *patch = input ? SceneRecordFormat::GetInPatch(header.bytes)
                   : SceneRecordFormat::GetOutPatch(header.bytes);
    return kMemStatusOK;
}

int CSceneMemory::SetInPatchToBuffer(void* record, std::uint8_t patch)
{
    if (record == nullptr || patch > SceneRecordFormat::kMaxPatch)
        return kMemStatusOutOfRange;
    SceneRecordFormat::SetInPatch(record, patch);
    return kMemStatusOK;
}

int CSceneMemory::SetOutPatchToBuffer(void* record, std::uint8_t patch)
{
    if (record == nullptr || patch > SceneRecordFormat::kMaxPatch)
        return kMemStatusOutOfRange;
    SceneRecordFormat::SetOutPatch(record, patch);
    return kMemStatusOK;
}

std::uint8_t CSceneMemory::GetInPatchFromBuffer(const void* record)
{
    return record != nullptr ? SceneRecordFormat::GetInPatch(record) : 0;
}

std::uint8_t CSceneMemory::GetOutPatchFromBuffer(const void* record)
{
    return record != nullptr ? SceneRecordFormat::GetOutPatch(record) : 0;
}

void CSceneMemory::SetCurrentInPatch(std::uint8_t patch)
{
    // Written into the edit buffer through the header layout, past the elements and their dirty
    // marks.
    if (m_memoryBase != nullptr)
        SceneRecordFormat::SetInPatch(m_memoryBase, patch);
}

void CSceneMemory::SetCurrentOutPatch(std::uint8_t patch)
{
    if (m_memoryBase != nullptr)
        SceneRecordFormat::SetOutPatch(m_memoryBase, patch);
}

std::uint8_t CSceneMemory::GetCurrentInPatch() const
{
    return m_memoryBase != nullptr ? SceneRecordFormat::GetInPatch(m_memoryBase) : 0;
}

std::uint8_t CSceneMemory::GetCurrentOutPatch() const
{
    return m_memoryBase != nullptr ? SceneRecordFormat::GetOutPatch(m_memoryBase) : 0;
}

int CSceneMemory::RecallLinkedPatch(std::uint32_t kind, std::uint8_t patch, std::uint32_t mask,
                                    bool undo)
{
    auto setCurrent = [&](std::uint8_t value) {
        if (kind == kInPatchLibrary)
            SetCurrentInPatch(value);
        else
            SetCurrentOutPatch(value);
    };
    // Patch 0 means no linked patch: only the link is cleared, and the patch in use stays.
    if (patch == 0) {
        setCurrent(0);
        return kMemStatusOK;
    }
    CLibraryBase* library = m_libraries != nullptr ? m_libraries[kind] : nullptr;
    if (library == nullptr)
        return kMemStatusNotAvailable;
    if (undo) {
        // The patch recall that the scene recall made is undone with it.
        const std::uint32_t numberElement =
            kind == kInPatchLibrary ? kBackupMemoryInPatch : kBackupMemoryOutPatch;
        const CElement* numbers = ElementAt(numberElement);
        // If the patch library's own undo entry came from a recall, entry 0 is recalled instead of
        // the numbered patch, which brings back the patch as it was, edits included.
        if (numbers != nullptr && numbers->GetIndParam(0, kUndoKindParam) == kUndoRecall) {
            const int status = library->Recall(0, 0, 0, mask);
            // The library's recall links the scene from its own undo number; the value the scene
            // held is written over that.
            setCurrent(patch);
            return status;
        }
    }
    // Here the link is left to the library, whose Recall sets it when it succeeds.
    return library->Recall(0, 0, patch, mask);
}

int CSceneMemory::RecallLinkedPatchLibrary(std::uint16_t entry, std::uint32_t mask)
{
    std::uint8_t in = 0;
    std::uint8_t out = 0;
    GetInPatch(entry, &in);
    GetOutPatch(entry, &out);
    // Clears bits 2 and 5, so a mask of 0xFF becomes 0xDB.
    const std::uint32_t patchMask = mask & ~kPatchUnmarked;
    const int inStatus = RecallLinkedPatch(kInPatchLibrary, in, patchMask, false);
    const int outStatus = RecallLinkedPatch(kOutPatchLibrary, out, patchMask, false);
    // Both sides are tried even if the first fails; an input error is reported before an output
    // one.
    return inStatus != kMemStatusOK ? inStatus : outStatus;
}

int CSceneMemory::RecallLinkedPatchLibrary(const void* record, std::uint32_t mask)
{
    if (record == nullptr)
        return kMemStatusNotAvailable;
    const std::uint32_t patchMask = mask & ~kPatchUnmarked;
    const int inStatus =
        RecallLinkedPatch(kInPatchLibrary, SceneRecordFormat::GetInPatch(record), patchMask, false);
    const int outStatus = RecallLinkedPatch(
        kOutPatchLibrary, SceneRecordFormat::GetOutPatch(record), patchMask, false);
    return inStatus != kMemStatusOK ? inStatus : outStatus;
}

// --- Sorting ---------------------------------------------------------------------------------

int CSceneMemory::CheckInsSwapCondition(std::uint16_t source, std::uint16_t destination,
                                        std::uint16_t count, std::uint8_t swap)
{
    return SceneIndexTable::CheckCondition(source, destination, count, swap != 0, SceneReadOnly,
                                           this);
}

int CSceneMemory::InsertLibrary(std::uint16_t source, std::uint16_t destination,
                                std::uint16_t count, std::uint32_t)
{
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    if (int status = CheckInsSwapCondition(source, destination, count, 0))
        return status;
    // Scenes move by renumbering alone: the files and their shadows stay where they are. No event
    // is raised here; SortScene does that for its move.
    SceneIndexTable::Insert(m_indexTable, source, destination, count);
    return kMemStatusOK;
}

int CSceneMemory::SwapLibrary(std::uint16_t source, std::uint16_t destination, std::uint16_t count,
                              std::uint32_t)
{
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    if (int status = CheckInsSwapCondition(source, destination, count, 1))
        return status;
    SceneIndexTable::Swap(m_indexTable, source, destination, count);
    return kMemStatusOK;
}

int CSceneMemory::SortScene(std::uint16_t from, std::uint16_t to, std::uint32_t mask)
{
    // The insertion point is the place before which the scene goes, counted before the move: scene
    // 5 to place 8 passes 9, while scene 8 to place 5 passes 5.
    const std::uint16_t destination = to > from ? static_cast<std::uint16_t>(to + 1) : to;
    const int status = InsertLibrary(from, destination, 1, mask);
    if (status == kMemStatusOK) {
        RaiseEvent(kEventSceneMoved, from, to, 0, mask);
        ClearGlobalPasteUndo();
    }
    return status;
}

int CSceneMemory::GetLibIndexTable(std::uint16_t* table) const
{
    if (m_indexTable == nullptr || table == nullptr)
        return kMemStatusNotAvailable;
    std::memcpy(table, m_indexTable, SceneIndexTable::kSizeBytes);
    return kMemStatusOK;
}

int CSceneMemory::SetLibIndexTable(const std::uint16_t* table)
{
    if (m_indexTable == nullptr || table == nullptr)
        return kMemStatusNotAvailable;
    std::uint8_t incoming[SceneIndexTable::kSizeBytes];
    // Copied into bytes first, because SceneIndexTable reads its entries from a byte array.
    std::memcpy(incoming, table, sizeof incoming);
    // Only a permutation of the scenes that keeps the read-only scenes in place names every
    // file once; anything else would lose scenes or show one twice.
    bool seen[kNumScenes] = {};
    for (std::uint16_t e = 0; e < kNumScenes; ++e) {
        const std::uint16_t raw = SceneIndexTable::Get(incoming, e);
        // With the read-only range ending at 1, a table that swaps 1 and 5 fails at e = 1, and one
        // that names 7 twice fails at the second 7.
        const bool readOnly = e <= m_readOnlyLast || raw <= m_readOnlyLast;
        if (raw >= kNumScenes || seen[raw] || (readOnly && raw != e))
            return kMemStatusOutOfRange;
        seen[raw] = true;
    }
    // Applied only after the whole table has passed, so a refused one leaves the order unchanged;
    // each place that changes raises its own event.
    for (std::uint16_t e = 0; e < kNumScenes; ++e) {
        const std::uint16_t raw = SceneIndexTable::Get(incoming, e);
        if (raw == SceneIndexTable::Get(m_indexTable, e))
            continue;
        SceneIndexTable::Set(m_indexTable, e, raw);
        RaiseEvent(kEventContentChanged, e, 0, 0, kIndexEventMask);
    }
    ClearGlobalPasteUndo();
    return kMemStatusOK;
}

// --- Raw data exchange -----------------------------------------------------------------------

int CSceneMemory::GetDataInfo(std::uint32_t number, void** address, std::uint32_t* size)
{
    ReleaseConversion();
    *address = nullptr;
    *size = 0;
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    if (number >= kNumRawNumbers)
        return kMemStatusOutOfRange;
    const auto n = static_cast<std::uint16_t>(number);
    if (!HasValidData(n))
        return kMemStatusNotAvailable;
    const std::uint16_t file = FileOf(n);
    std::uint32_t length = 0;
    if (file == 0) {
        // The undo scene leaves compressed, like every other.
        if (int status = ReadPlain(*m_store, 0, m_conversion, m_workSize, EntrySize()))
            return status;
        const std::int32_t packed = CompressToBuffer(m_conversion, m_compressed);
        if (packed <= 0)
            return kMemStatusOutOfRange;
        length = static_cast<std::uint32_t>(packed);
    } else if (int status = ReadCompressed(file, &length)) {
        return status;
    }
    *address = m_compressed;
    *size = length;
    // The address points into the shared m_compressed, so the data holds good only until the next
    // operation that packs or reads a scene.
    return kMemStatusOK;
}

int CSceneMemory::GetData(std::uint32_t number, void* buffer, std::uint32_t size)
{
    void* address = nullptr;
    std::uint32_t length = 0;
    if (int status = GetDataInfo(number, &address, &length))
        return status;
    // A buffer that is too small gets nothing, not a shortened scene.
    if (buffer == nullptr || size < length)
        return kMemStatusOutOfRange;
    mem_Copy(address, buffer, length);
    return kMemStatusOK;
}

int CSceneMemory::SetData(std::uint32_t number, const void* data, std::uint32_t size,
                          std::uint32_t mask, std::uint8_t force)
{
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    if (number >= kNumRawNumbers)
        return kMemStatusOutOfRange;
    const int status =
        SetSceneDataCore(static_cast<std::uint16_t>(number), data, size, mask, force);
    // The paste undo is dropped whether or not the import succeeded.
    ClearGlobalPasteUndo();
    return status;
}

int CSceneMemory::SetSceneDataCore(std::uint16_t number, const void* data, std::uint32_t size,
                                   std::uint32_t mask, std::uint8_t force)
{
    ReleaseConversion();
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    // The version is read only from data long enough to hold a header.
    if (data == nullptr || size < SceneRecordFormat::kMinCompressedBytes)
        return kMemStatusWrongDataSize;
    if (SceneRecordFormat::GetVersion(data) != m_currentVersion)
        return kMemStatusWrongVersion;
    if (number >= kNumRawNumbers)
        return kMemStatusOutOfRange;
    if (int status = CheckMemoryAvailable(number, size))
        return status;
    if (size > 2 * EntrySize())
        return kMemStatusWrongDataSize;
    // For a shadow number this is the scene it belongs to, so the protection and current-scene
    // checks below are made for that scene.
    const std::uint16_t entry =
        number < kNumScenes ? number
                            : static_cast<std::uint16_t>(number - SceneFileStore::kShadowOffset);
    // Protection stops overwriting only: an empty place of a protected scene, such as a missing
    // shadow, can still be filled, and force overrides the test.
    if (!force && GetProtect(entry) == 1 && HasValidData(number))
        return kMemStatusProtected;
    // A scene that cannot be recalled is never stored. The edit buffer's entry is kept
    // expanded; any other is stored as it comes, so it is checked without expanding it.
    if (int status =
            number == 0
                ? SceneRecordFormat::Expand(data, size, m_workBuffer, m_workSize, EntrySize())
                : SceneRecordFormat::CheckExpands(data, size, m_workSize, EntrySize()))
        return status;

    const std::uint16_t file = FileOf(number);
    const bool current = number != 0 && number < kNumScenes &&
                         ReadNumber(kNumberLastParam) == static_cast<std::int32_t>(number);
    bool differs = false;
    if (current) {
        std::uint32_t oldSize = 0;
        // Compared before the write, while the old scene can still be read; the last two bytes are
        // left out, and a failed read counts as different.
        differs = m_store->Read(file, &oldSize, m_conversion, m_workSize) != 0 || oldSize != size ||
                  !mem_Compare(m_conversion, data, size - 2);
    }
    int status = kMemStatusOK;
    if (number == 0) {
        // The check above has already expanded the data into m_workBuffer, and file 0 is stored in
        // that form.
        status = WriteFileWithCompress(0, m_workBuffer);
    } else {
        // A shadow number is written alone; a scene number takes its shadow along in auto mode.
        const bool shadowToo = number < kNumScenes && IsSceneAutoMode();
        status =
            m_store->WriteSceneWithShadow(file, size, data, shadowToo, m_conversion, m_workSize);
    }
    if (status != kMemStatusOK)
        return status;
    // This import leaves the edit buffer's sound values alone, so they no longer match the stored
    // scene and count as edited.
    if (current && differs)
        WriteEditFlag(1);
    // The console sent the shadow of its current scene, which holds the console's edits. The
    // current number moves to the initial scene, so that the next recall neither backs the
    // editor's edit buffer up over that shadow (no backup below scene 2) nor takes the scene
    // for the current one: it reads the shadow the console sent.
    if (number >= kNumScenes && ReadNumber(kNumberLastParam) == static_cast<std::int32_t>(entry)) {
        if (CElement* numbers = ElementAt(kBackupMemoryScene))
            numbers->SetIndParam(0, kNumberLastParam, 1, kAllPlanes);
    }
    RaiseEvent(kEventImported, number, 0, 0, mask);
    return kMemStatusOK;
}

int CSceneMemory::GetDataWithExpand(std::uint16_t entry, void* record, std::uint8_t* converted)
{
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    if (entry >= kNumRawNumbers || record == nullptr)
        return kMemStatusOutOfRange;
    if (!HasValidData(entry))
        return kMemStatusNotAvailable;
    return ReadFileWithExpand(FileOf(entry), record, converted);
}

int CSceneMemory::SetDataWithCompress(std::uint16_t number, const void* record)
{
    ReleaseConversion();
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    if (record == nullptr)
        return kMemStatusOutOfRange;
    // Works on a copy so that the checksum can be set without touching the caller's record.
    mem_Copy(record, m_conversion, EntrySize());
    SceneRecordFormat::SetCheckSum(m_conversion, EntrySize());
    const std::int32_t length = CompressToBuffer(m_conversion, m_compressed);
    if (length <= 0)
        return kMemStatusOutOfRange;
    // SetSceneDataCore reads the conversion buffer for its comparison: hand it its own copy.
    std::uint8_t* compressed = m_workRecord;
    mem_Copy(m_compressed, compressed, static_cast<std::uint32_t>(length));
    // The range and protection checks are left to this call, which runs with all planes and
    // without force.
    return SetSceneDataCore(number, compressed, static_cast<std::uint32_t>(length), kAllPlanes, 0);
}

int CSceneMemory::CollectParamsCompressToBuffer(std::uint16_t table, std::uint16_t channel,
                                                void* buffer, std::uint32_t* size)
{
    ReleaseConversion();
    if (buffer == nullptr || size == nullptr)
        return kMemStatusNotAvailable;
    if (int status = CollectParamsToBuffer(table, channel, m_conversion, 1))
        return status;
    // The packer may use up to m_workSize bytes, so the caller has to provide that much; size is
    // output only and is not read as a limit.
    const std::int32_t length = CompressToBuffer(m_conversion, buffer);
    if (length <= 0)
        return kMemStatusOutOfRange;
    *size = static_cast<std::uint32_t>(length);
    return kMemStatusOK;
}

// --- Values of stored scenes -----------------------------------------------------------------

int CSceneMemory::ExtractIndParam(std::uint16_t entry, std::uint32_t element,
                                  std::uint32_t parameter, std::int32_t* value)
{
    return ExtractIndParam(entry, element, parameter, 0, value);
}

int CSceneMemory::ExtractIndParam(std::uint16_t entry, std::uint32_t element,
                                  std::uint32_t parameter, std::uint16_t channel,
                                  std::int32_t* value)
{
    *value = 0;
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    if (entry >= kNumScenes)
        return kMemStatusOutOfRange;
    // Answers what a recall would leave in the model, where RaiseInitialFaders replaces the stored
    // level.
    if (element == kInputFader && parameter == kFaderParam && InitialFadersRaised(entry)) {
        *value = kInitialFaderLevel;
        return kMemStatusOK;
    }
    if (!HasValidData(entry))
        return kMemStatusInvalidCheckSum;
    // Unmarked before the read and marked after it, so a failed read cannot leave m_conversion
    // passing for a scene.
    m_extracted = kNumRawNumbers;
    if (int status = ReadFileWithExpand(FileOf(entry), m_conversion, nullptr))
        return status;
    m_extracted = entry;
    // The expanded scene stays in m_conversion, so ExtractIndParamCont can take further values
    // without reading the file again.
    return ExtractIndParamCore(element, parameter, channel, value, m_conversion);
}

void CSceneMemory::ReleaseConversion()
{
    // The conversion buffer is taken for other work: it no longer holds an extracted scene.
    m_extracted = kNumRawNumbers;
}

int CSceneMemory::ExtractIndParamCont(std::uint32_t element, std::uint32_t parameter,
                                      std::uint16_t channel, std::int32_t* value)
{
    *value = 0;
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    // For the initial scene the values come from the elements' defaults, not from m_conversion.
    if (m_extracted == kInitialScene) {
        const CElement* e = ElementAt(element);
        if (e == nullptr || parameter >= e->GetNumParams())
            return kMemStatusOutOfRange;
        *value = e->GetIndParamDefault(parameter);
        return kMemStatusOK;
    }
    // The conversion buffer serves other operations too: only right after an extraction does
    // it hold that scene.
    if (m_extracted >= kNumScenes)
        return kMemStatusNotAvailable;
    return ExtractIndParamCore(element, parameter, channel, value, m_conversion);
}

std::uint16_t CSceneMemory::GetCheckSumBuf(const void* compressed, std::uint32_t size) const
{
    return compressed != nullptr && size >= 2 ? SceneRecordFormat::GetCheckSum(compressed, size)
                                              : 0;
}

int CSceneMemory::CheckCheckSumBuf(const void* compressed, std::uint32_t size) const
{
    return compressed != nullptr && SceneRecordFormat::CheckCheckSum(compressed, size) ? 1 : 0;
}

int CSceneMemory::PrepareTouchSafe()
{
    m_touchCount = 0;
    return kMemStatusOK;
}

int CSceneMemory::WrapupTouchSafe()
{
    // Nothing was captured, so nothing is written back.
    m_touchCount = 0;
    return kMemStatusOK;
}

int CSceneMemory::SetDefault(std::uint16_t entry)
{
    if (!IsInitialized())
        return kMemStatusNotAvailable;
    if (entry >= kNumScenes)
        return kMemStatusOutOfRange;
    if (IsReadOnly(entry))
        return kMemStatusReadOnly;
    if (int status = SetDefaultCore(entry, m_workBuffer))
        return status;
    // The header fields are set over the defaults just filled in, and the checksum comes last
    // because it covers both.
    std::memcpy(m_workBuffer, kInitialTitle, kTitleLength);
    m_workBuffer[kVersionOffset] = static_cast<std::uint8_t>(m_currentVersion >> 8);
    m_workBuffer[kVersionOffset + 1] = static_cast<std::uint8_t>(m_currentVersion);
    SceneRecordFormat::SetAttribute(m_workBuffer, 0);
    SceneRecordFormat::SetCheckSum(m_workBuffer, EntrySize());
    return WriteFileWithCompress(FileOf(entry), m_workBuffer);
}
