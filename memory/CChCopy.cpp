/*
 * Copies one channel's settings into a buffer and pastes them onto another channel, with a library
 * doing the collecting and the delivering. A selected-channel number is first turned into a module
 * and channel, and the work then branches to the edit buffer or to a stored scene. For a scene,
 * the data is expanded into a temporary block and the elements are pointed at it while the same
 * core routine runs; a paste then compresses the block back. Initialize must have taken the buffer
 * before a copy, and ChannelPaste refuses until a copy has succeeded.
 */
#include "memory/CChCopy.h"
#include "ElementNumbers.h"

#include "memory/CChLibrary.h"
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemoryBase.h"
#include "memory/SceneAccess.h"
#include "model/CElement.h"
#include "model/MemStatus.h"
#include "model/MemUtilities.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kKeySelectSelCh = 24;
constexpr std::uint32_t kMemSceneNow = 0;
constexpr std::uint32_t kMemSceneLast = 1;
constexpr std::uint32_t kAllKinds = CElement::kAllDirtyKinds;
constexpr std::uint32_t kWorkRegion = 0xE0000000u;

// Selected-channel numbers of each kind and the module of the channel library it copies as.
struct SelectedRange
{
    std::uint32_t first;
    std::uint32_t last;
    std::uint16_t module;
};
// Both ends of a range are included and channels count from its first number: 42 lies in 40 to 47
// and becomes channel 2 of the AUX module. Numbers above 57 match no row, so GetModuleCh refuses
// them.
constexpr SelectedRange kSelectedRanges[] = {
    {0, 39, CChLibrary::kModuleInput},
    {40, 47, CChLibrary::kModuleAUX},
    {48, 55, CChLibrary::kModuleBus},
    {56, 57, CChLibrary::kModuleStereo},
};

// Puts the scene elements back on the edit buffer when a copy or paste of a stored scene ends.
class SceneTargetScope
{
public:
    SceneTargetScope(CMixerMemoryBase* memory, std::uint8_t* target) : m_memory(memory)
    {
        m_memory->SetSceneTargetAddress(target);
    }
    // Goes back to the scene base address, not to the target found at construction. Scopes must
    // therefore not be nested: the end of an inner one would also end the outer one's redirection.
    ~SceneTargetScope() { m_memory->SetSceneTargetAddress(m_memory->GetSceneBaseAddress()); }
    SceneTargetScope(const SceneTargetScope&) = delete;
    SceneTargetScope& operator=(const SceneTargetScope&) = delete;

private:
    CMixerMemoryBase* m_memory;
};

} // namespace

// No buffer is taken here, so copies answer "not available" until Initialize has run.
CChCopy::CChCopy(CMixerMemoryBase* memory, std::uint32_t libraryIndex,
                 CCollectionBase::DeliverFilter filter)
    : m_memory(memory), m_elements(memory->GetElements()), m_libraries(memory->GetLibraries()),
      m_libraryIndex(libraryIndex), m_buffer(nullptr), m_bufferSize(0), m_validData(false),
      m_filter(filter), m_pasteCallback1(nullptr), m_pasteCallback2(nullptr),
      m_scenes(mem_NewSceneAccess(memory))
{
}

CChCopy::~CChCopy()
{
    // The block came from m_memory, which must therefore outlive the copier.
    if (m_buffer != nullptr)
        m_memory->DeallocateMemory(m_buffer);
}

void CChCopy::SetSceneAccess(std::unique_ptr<CSceneAccess> scenes)
{
    m_scenes = std::move(scenes);
}

CLibraryBase* CChCopy::Library() const
{
    // Looked up at each use, so the array entry may be filled in after construction. Callers must
    // handle null.
    if (m_libraries == nullptr || m_libraryIndex >= CMixerMemoryBase::kNumLibraries)
        return nullptr;
    return m_libraries[m_libraryIndex];
}

std::uint32_t CChCopy::LibraryDataSize() const
{
    CLibraryBase* library = Library();
    if (library == nullptr)
        return 0;
    // The channel library's image changes size with the module; the buffer must hold the
    // largest.
    if (const auto* channels = dynamic_cast<const CChLibrary*>(library))
        return std::max(channels->GetMaxDataSize(), library->GetDataSize());
    return library->GetDataSize();
}

void* CChCopy::Initialize()
{
    // Rounded up to whole words: 10 bytes of data take 3 words, and m_bufferSize becomes 12. A
    // repeated call returns the block already held, and after a failed allocation a later call
    // tries again.
    const std::uint32_t words = (LibraryDataSize() + 3) / 4;
    if (m_buffer == nullptr && words != 0) {
        m_buffer = static_cast<std::uint8_t*>(m_memory->AllocateMemory(words, 2, kWorkRegion));
        m_bufferSize = m_buffer != nullptr ? words * 4 : 0;
    }
    return m_buffer;
}

std::uint32_t CChCopy::GetSelKeyChannel() const
{
    return static_cast<std::uint32_t>(
        m_elements[kBackupKeySelect]->GetIndParam(0, kKeySelectSelCh));
}

std::uint16_t CChCopy::CurrentScene() const
{
    return static_cast<std::uint16_t>(m_elements[kBackupMemoryScene]->GetIndParam(0, kMemSceneNow));
}

bool CChCopy::SourceIsScene()
{
    // The scene chosen for store and recall is not the one last recalled: the user looks at a
    // stored scene rather than at the edit buffer.
    const CElement* numbers = m_elements[kBackupMemoryScene];
    return numbers->GetIndParam(0, kMemSceneNow) != numbers->GetIndParam(0, kMemSceneLast);
}

bool CChCopy::DstIsScene()
{
    // The qualified name bypasses virtual dispatch: a derived class that overrides SourceIsScene
    // does not change the paste target unless it overrides this method too.
    return CChCopy::SourceIsScene();
}

int CChCopy::GetModuleCh(std::uint32_t selected, std::uint16_t* module,
                         std::uint16_t* channel) const
{
    for (const SelectedRange& range : kSelectedRanges) {
        if (selected >= range.first && selected <= range.last) {
            *module = range.module;
            *channel = static_cast<std::uint16_t>(selected - range.first);
            return kMemStatusOK;
        }
    }
    return kMemStatusOutOfRange;
}

int CChCopy::Copy()
{
    return ChannelCopy(GetSelKeyChannel(), SourceIsScene());
}

int CChCopy::ChannelCopy(std::uint32_t selected, bool fromScene)
{
    if (m_buffer == nullptr)
        return kMemStatusNotAvailable;
    std::uint16_t module = 0, channel = 0;
    const int found = GetModuleCh(selected, &module, &channel);
    if (found != kMemStatusOK)
        return found;
    return fromScene ? CopyFromScene(CurrentScene(), module, channel)
                     : CopyFromEditBuffer(module, channel);
}

int CChCopy::CopyFromEditBuffer(std::uint16_t module, std::uint16_t channel)
{
    return CopyCore(module, channel);
}

// The caller owns the block and hands it back with mem_FreeTemp.
std::uint8_t* CChCopy::NewSceneBlock() const
{
    // An expanded scene may take the scene memory's whole work size before it is converted.
    const std::uint32_t size = m_scenes != nullptr ? m_scenes->GetWorkSize() : 0;
    return size != 0 ? static_cast<std::uint8_t*>(mem_MallocTemp(size)) : nullptr;
}

int CChCopy::CopyFromScene(std::uint16_t scene, std::uint16_t module, std::uint16_t channel)
{
    if (m_scenes == nullptr || !m_scenes->HasValidData(scene))
        return kMemStatusNotAvailable;
    std::uint8_t* block = NewSceneBlock();
    if (block == nullptr)
        return kMemStatusBufferTooSmall;
    std::uint8_t converted = 0;
    int result = m_scenes->GetDataWithExpand(scene, block, &converted);
    if (result == kMemStatusOK) {
        // The inner braces matter: the scope ends, and the elements leave the block, before the
        // block is freed below.
        SceneTargetScope target(m_memory, block);
        result = CopyCore(module, channel);
    }
    mem_FreeTemp(block);
    return result;
}

int CChCopy::CopyCore(std::uint16_t module, std::uint16_t channel)
{
    CLibraryBase* library = Library();
    if (m_buffer == nullptr || library == nullptr)
        return kMemStatusNotAvailable;
    // A library whose image outgrew the buffer since it was taken would write past it.
    if (LibraryDataSize() > m_bufferSize)
        return kMemStatusBufferTooSmall;
    // Images differ in length between modules, so the whole buffer is cleared; otherwise the tail
    // of a longer earlier image would remain behind a shorter one.
    mem_Clear(m_buffer, m_bufferSize);
    const int result = library->CollectParamsToBuffer(module, channel, m_buffer, 1);
    // The buffer is already overwritten here, so a failed collection also cancels the previous
    // copy. The earlier returns leave both the buffer and this flag alone, and the previous copy
    // can still be pasted.
    m_validData = result == kMemStatusOK;
    return result;
}

std::uint16_t CChCopy::BufferModule() const
{
    // Another kind of library has no module mark and counts as module 0. The buffer must not be
    // null when this is called.
    const auto* channels = dynamic_cast<const CChLibrary*>(Library());
    return channels != nullptr ? channels->GetModule(m_buffer) : 0;
}

int CChCopy::Paste()
{
    return ChannelPaste(GetSelKeyChannel(), DstIsScene(), kAllKinds);
}

int CChCopy::ChannelPaste(std::uint32_t selected, bool toScene, std::uint32_t kinds)
{
    if (m_buffer == nullptr || !m_validData)
        return kMemStatusNotAvailable;
    std::uint16_t module = 0, channel = 0;
    const int found = GetModuleCh(selected, &module, &channel);
    if (found != kMemStatusOK)
        return found;
    // The image's layout follows its module, so an input channel's copy is refused on an AUX or
    // bus channel instead of being read with the wrong table.
    if (BufferModule() != module)
        return kMemStatusDifferentKind;
    if (!toScene)
        return PasteToEditBuffer(module, channel, kinds);
    // The caller's kinds are not handed on: PasteToScene delivers with 0.
    const int result = PasteToScene(CurrentScene(), module, channel);
    // The global paste's undo would write back scenes older than this paste.
    if (result == kMemStatusOK && m_scenes != nullptr)
        m_scenes->ClearGlobalPasteUndo();
    return result;
}

int CChCopy::PasteToEditBuffer(std::uint16_t module, std::uint16_t channel, std::uint32_t kinds)
{
    const int result = PasteCore(module, channel, kinds);
    if (result != kMemStatusOK)
        return result;
    // The callbacks run in this order and only after a successful delivery; a paste into a stored
    // scene calls neither.
    if (m_pasteCallback1 != nullptr)
        m_pasteCallback1(module, channel, 0);
    if (m_pasteCallback2 != nullptr)
        m_pasteCallback2(module, channel, 0);
    return result;
}

int CChCopy::PasteToScene(std::uint16_t scene, std::uint16_t module, std::uint16_t channel)
{
    if (m_scenes == nullptr || !m_scenes->HasValidData(scene))
        return kMemStatusNotAvailable;
    // Read-only and protected scenes are turned away before a block is taken or anything is
    // expanded.
    if (m_scenes->IsReadOnly(scene))
        return kMemStatusReadOnly;
    if (m_scenes->GetProtect(scene) == 1)
        return kMemStatusProtected;
    std::uint8_t* block = NewSceneBlock();
    if (block == nullptr)
        return kMemStatusBufferTooSmall;
    std::uint8_t converted = 0;
    int result = m_scenes->GetDataWithExpand(scene, block, &converted);
    if (result == kMemStatusOK) {
        SceneTargetScope target(m_memory, block);
        result = PasteCore(module, channel, 0);
    }
    // Written back only after a successful delivery, so a paste that fails earlier leaves the
    // stored scene as it was. The scope above has ended by now, and the elements no longer point
    // at the block.
    if (result == kMemStatusOK)
        result = m_scenes->SetDataWithCompress(scene, block);
    mem_FreeTemp(block);
    return result;
}

int CChCopy::PasteCore(std::uint16_t module, std::uint16_t channel, std::uint32_t kinds)
{
    CLibraryBase* library = Library();
    if (m_buffer == nullptr || library == nullptr)
        return kMemStatusNotAvailable;
    library->SetDeliverFilter(m_filter);
    const int result = library->DeliverParamsFromBuffer(module, channel, kinds, m_buffer);
    // The library is not the copier's own, so the filter is removed whatever the result; left in
    // place, it would also apply to later deliveries by others.
    library->SetDeliverFilter(nullptr);
    return result;
}

bool CChCopy::IsEmpty(std::uint16_t* module)
{
    // The module is written in both cases. An answer of 0 can also come from a filled buffer, so
    // the return value decides.
    if (!m_validData) {
        *module = 0;
        return true;
    }
    *module = BufferModule();
    return false;
}

bool CChCopy::HasValidData() const
{
    return m_validData;
}

bool CChCopy::SetPasteCallbackProc(std::uint32_t which, PasteCallbackProc proc)
{
    // Callbacks are numbered from 1. Passing null removes one, and another number changes nothing.
    if (which == 1)
        m_pasteCallback1 = proc;
    else if (which == 2)
        m_pasteCallback2 = proc;
    else
        return false;
    return true;
}
