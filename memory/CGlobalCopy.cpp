/*
 * Copies the edit buffer into a range of stored scenes and can put the old scenes back.
 * ExecCopyPaste checks the settings and the range, collects the edit buffer, saves the scenes to
 * the undo slots and only then pastes scene by scene. Undo writes the slots back. In scene auto
 * mode the second copies, numbered kShadowOffset above their scenes, are saved and restored too. A
 * slot owns its memory block until it is freed.
 */
#include "memory/CGlobalCopy.h"
#include "ElementNumbers.h"

#include "memory/CLibraryBase.h"
#include "memory/SceneAccess.h"
#include "memory/SceneRecallSafe.h"
#include "model/CElement.h"
#include "model/MemStatus.h"
#include "model/MemUtilities.h"

namespace {

constexpr std::uint32_t kGlobalPasteDstMin = 2;
constexpr std::uint32_t kGlobalPasteDstMax = 3;
constexpr std::uint32_t kAllKinds = CElement::kAllDirtyKinds;

} // namespace

CGlobalCopy::CGlobalCopy(CMixerMemoryBase* memory, std::uint32_t libraryIndex,
                         CCollectionBase::DeliverFilter filter)
    : CChCopy(memory, libraryIndex, filter)
{
    // The block pointers must be null before the first BackupToUndo, because its ClearUndo frees
    // the block of each slot.
    for (GlobalCopyUndoInfo& info : m_undo)
        InitUndoInfo(&info);
}

CGlobalCopy::~CGlobalCopy()
{
    ClearUndo();
}

void CGlobalCopy::InitUndoInfo(GlobalCopyUndoInfo* info)
{
    info->scene = 0;
    info->block = nullptr;
    info->size = 0;
}

void CGlobalCopy::FreeUndo(GlobalCopyUndoInfo* info)
{
    mem_FreeTemp(info->block);
    // The reset keeps a later FreeUndo from freeing the same block again, and size 0 marks the
    // slot as empty for HasValidUndo and Undo.
    InitUndoInfo(info);
}

int CGlobalCopy::Copy()
{
    if (m_buffer == nullptr)
        return kMemStatusNotAvailable;
    // The scene memory collects the whole edit buffer.
    return CopyFromEditBuffer(0, 0);
}

int CGlobalCopy::Paste()
{
    // A global paste needs a scene number, which the next overload takes.
    return kMemStatusNotAvailable;
}

int CGlobalCopy::Paste(std::uint16_t scene)
{
    if (m_buffer == nullptr || !m_validData)
        return kMemStatusNotAvailable;
    const int status = CheckDstSceneStatus(scene);
    if (status != kMemStatusOK)
        return status;
    CLibraryBase* scenes = Library();
    // Switched on for this paste alone. It is switched off again whatever PasteToScene returns, so
    // an error does not leave it on for later scene operations.
    if (scenes != nullptr)
        scenes->ForceGroupProcAsDeliver(1);
    const int result = PasteToScene(scene, 0, 0);
    if (scenes != nullptr)
        scenes->ForceGroupProcAsDeliver(0);
    return result;
}

bool CGlobalCopy::IsEmpty(std::uint16_t* module)
{
    *module = 0;
    return !m_validData;
}

bool CGlobalCopy::SourceIsScene()
{
    return false;
}

bool CGlobalCopy::DstIsScene()
{
    return true;
}

// On a refusal, first and last keep the caller's values. A minimum above the maximum is not
// refused here, but the loops over such a range find no scene, so CheckDstSceneStatus answers "not
// available" and ExecCopyPaste stops.
int CGlobalCopy::GetDstRange(std::uint16_t* first, std::uint16_t* last) const
{
    const CElement* enable = m_elements[kGlobalPasteEnable];
    const std::int32_t min = enable->GetIndParam(0, kGlobalPasteDstMin);
    const std::int32_t max = enable->GetIndParam(0, kGlobalPasteDstMax);
    // The undo has room for every scene a paste may write; a range beyond them could not be
    // undone and is refused.
    if (min < kFirstDstScene || max > kLastDstScene)
        return kMemStatusOutOfRange;
    *first = static_cast<std::uint16_t>(min);
    *last = static_cast<std::uint16_t>(max);
    return kMemStatusOK;
}

int CGlobalCopy::CheckDstSceneStatus(std::uint16_t scene)
{
    if (m_scenes == nullptr || !m_scenes->HasValidData(scene))
        return kMemStatusNoData;
    // A second copy has no protection of its own: it is its scene's. (The scene memory answers
    // "protected" for every number past its entries, which would skip every second copy.)
    const std::uint16_t own = scene > kShadowOffset ? scene - kShadowOffset : scene;
    if (m_scenes->GetProtect(own) == 1)
        return kMemStatusProtected;
    return kMemStatusOK;
}

int CGlobalCopy::CheckDstSceneStatus()
{
    std::uint16_t first = 0, last = 0;
    if (GetDstRange(&first, &last) != kMemStatusOK)
        return kMemStatusNotAvailable;
    // One writable scene is enough to go ahead.
    for (std::uint32_t scene = first; scene <= last; ++scene) {
        if (CheckDstSceneStatus(static_cast<std::uint16_t>(scene)) == kMemStatusOK)
            return kMemStatusOK;
    }
    return kMemStatusNotAvailable;
}

int CGlobalCopy::BackupToUndoCore(std::uint16_t scene, std::uint32_t slot)
{
    if (slot >= kNumUndo)
        return kMemStatusOutOfRange;
    // Reports success with nothing saved: the paste passes over such a scene by the same test, so
    // it needs no undo.
    if (CheckDstSceneStatus(scene) != kMemStatusOK)
        return kMemStatusOK;
    void* address = nullptr;
    std::uint32_t size = 0;
    int result = m_scenes->GetDataInfo(scene, &address, &size);
    if (result != kMemStatusOK || size == 0)
        return result;
    auto* block = static_cast<std::uint8_t*>(mem_MallocTemp(size));
    if (block == nullptr)
        return kMemStatusBufferTooSmall;
    result = m_scenes->GetData(scene, block, size);
    if (result != kMemStatusOK) {
        mem_FreeTemp(block);
        return result;
    }
    // The slot's old block is freed only when the new one is complete, so a failure above leaves
    // the slot as it was. From here on the slot owns the new block.
    FreeUndo(&m_undo[slot]);
    m_undo[slot] = GlobalCopyUndoInfo{scene, block, size};
    return kMemStatusOK;
}

int CGlobalCopy::BackupToUndo()
{
    // The previous undo is given up at this point, even if the new backup then fails.
    ClearUndo();
    std::uint16_t first = 0, last = 0;
    int result = GetDstRange(&first, &last);
    const bool shadows = m_scenes != nullptr && m_scenes->IsSceneAutoMode();
    std::uint32_t slot = 0;
    // Each number uses up a slot, saved or not. For scenes 3 to 5 in auto mode, slots 0 to 2
    // belong to the scenes and slots 3 to 5 to their second copies.
    for (std::uint32_t pass = 0; result == kMemStatusOK && pass < (shadows ? 2u : 1u); ++pass) {
        const std::uint32_t offset = pass * kShadowOffset;
        for (std::uint32_t scene = first; result == kMemStatusOK && scene <= last; ++scene)
            result = BackupToUndoCore(static_cast<std::uint16_t>(scene + offset), slot++);
    }
    // All or nothing: with only part of the range saved, Undo would restore some scenes and not
    // the others.
    if (result != kMemStatusOK)
        ClearUndo();
    return result;
}

int CGlobalCopy::ExecCopyPaste()
{
    if (mem_CheckPasteSettingValidity(m_elements) == 0)
        return kMemStatusNotAvailable;
    std::uint16_t first = 0, last = 0;
    int result = GetDstRange(&first, &last);
    if (result != kMemStatusOK)
        return result;
    result = CheckDstSceneStatus();
    if (result != kMemStatusOK)
        return result;
    result = Copy();
    if (result != kMemStatusOK)
        return result;
    // A paste that could not be undone is not made.
    result = BackupToUndo();
    if (result != kMemStatusOK)
        return result;
    for (std::uint32_t scene = first; scene <= last; ++scene) {
        const std::uint16_t number = static_cast<std::uint16_t>(scene);
        // Empty and protected scenes of the range are passed over, as the range check allows.
        if (CheckDstSceneStatus(number) != kMemStatusOK)
            continue;
        const int pasted = Paste(number);
        // A failed scene does not stop the ones after it, and the first error is the one returned.
        if (pasted != kMemStatusOK && result == kMemStatusOK)
            result = pasted;
    }
    return result;
}

bool CGlobalCopy::HasValidUndo() const
{
    for (const GlobalCopyUndoInfo& info : m_undo) {
        if (info.size != 0)
            return true;
    }
    return false;
}

int CGlobalCopy::Undo()
{
    if (!HasValidUndo())
        return kMemStatusNotAvailable;
    const bool shadows = m_scenes != nullptr && m_scenes->IsSceneAutoMode();
    int result = kMemStatusOK;
    for (GlobalCopyUndoInfo& info : m_undo) {
        if (info.size == 0 || info.block == nullptr)
            continue;
        // Second copies are not written back outside auto mode. Their slots are released by the
        // ClearUndo below once the other scenes are restored.
        if (info.scene > kShadowOffset && !shadows)
            continue;
        const int written =
            m_scenes != nullptr
                ? m_scenes->SetSceneDataCore(info.scene, info.block, info.size, kAllKinds, 0)
                : kMemStatusNotAvailable;
        // A scene that could not be written back keeps its undo, so that it is not lost.
        if (written != kMemStatusOK) {
            if (result == kMemStatusOK)
                result = written;
            continue;
        }
        // Freed at once, so a repeated Undo after a failure does not write this scene again.
        FreeUndo(&info);
    }
    if (result == kMemStatusOK)
        ClearUndo();
    return result;
}

int CGlobalCopy::ClearUndo()
{
    for (GlobalCopyUndoInfo& info : m_undo)
        FreeUndo(&info);
    return kMemStatusOK;
}

int CGlobalCopy::ClearShodowUndo()
{
    for (GlobalCopyUndoInfo& info : m_undo) {
        // An empty slot has scene 0 and is passed over, and the slots of the scenes themselves
        // stay usable for Undo.
        if (info.scene > kShadowOffset)
            FreeUndo(&info);
    }
    return kMemStatusOK;
}
