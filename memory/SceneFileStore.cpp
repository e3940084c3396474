/*
 * Stores scenes as numbered files in a pool of sectors and decides beforehand whether a write
 * fits. Sizes are compared after rounding to whole sectors, and writes to scene files also leave
 * room for an undo scene of the largest size. The scene-level operations are built from Read,
 * WriteIfSpaceAvailable and Empty, each of which opens and closes its file itself, so no file
 * stays open between calls.
 */
#include "memory/SceneFileStore.h"
#include "memory/CMemFile.h"
#include "model/MemStatus.h"

SceneFileStore::SceneFileStore(CMemFile* files, std::uint32_t workSize)
    : m_files(files), m_workSize(workSize)
{
}

std::uint32_t SceneFileStore::RoundUp(std::uint32_t bytes) const
{
    // The mask works because the sector size is a power of two: 0 stays 0, 1 and 512 give 512, 513
    // gives 1024.
    return (bytes + kSectorSize - 1u) & ~(kSectorSize - 1u);
}

std::uint32_t SceneFileStore::Size(std::uint16_t file) const
{
    std::uint32_t size = 0;
    // A failed query counts as length 0, so such a file looks empty to HasData and the callers.
    return m_files->GetEOF(file, &size, 0) == 0 ? size : 0;
}

std::uint32_t SceneFileStore::RoundedSize(std::uint16_t file) const
{
    std::uint32_t size = 0;
    return m_files->GetEOF(file, &size, 1) == 0 ? size : 0;
}

int SceneFileStore::Read(std::uint16_t file, std::uint32_t* size, void* data,
                         std::uint32_t capacity)
{
    if (file >= kNumFiles)
        return kMemStatusOutOfRange;
    std::uint32_t length = Size(file);
    // Tested before the file is opened, so a file that is too long never reaches the caller's
    // buffer. *size is left untouched on this and the other early returns.
    if (length > capacity)
        return kMemStatusWrongDataSize;
    if (int status = m_files->Open(file, CMemFile::kOpenRead))
        return status;
    const int status = m_files->Read(file, &length, data);
    m_files->Close(file);
    *size = status == 0 ? length : 0;
    return status;
}

int SceneFileStore::WriteIfSpaceAvailable(std::uint16_t file, std::uint32_t* size, const void* data)
{
    if (file >= kNumFiles)
        return kMemStatusOutOfRange;
    if (int status = m_files->Open(file, CMemFile::kOpenWrite))
        return status;
    // The undo file may use the reserve that is kept for it; the other files see only what lies
    // beyond.
    const std::uint32_t free = file == 0 ? FreeMem() : FreeMemExceptUndo();
    const std::uint32_t current = RoundedSize(file);
    int status = kMemStatusOK;
    // The file's own sectors count as free because the truncation below releases them. An exact
    // fit is refused: with 1024 bytes free and 512 held, 1100 bytes round up to 1536 and fail,
    // while 1024 bytes pass.
    if (RoundUp(*size) >= free + current)
        status = kFileStatusNoRoom;
    // Cutting the file to nothing first keeps the tail of a longer old record from surviving
    // behind a shorter new one. It comes after the room check, so a refusal leaves the old
    // contents alone.
    if (status == 0 && Size(file) != 0)
        status = m_files->SetEOF(file, 0);
    if (status == 0)
        status = m_files->Write(file, size, data);
    m_files->Close(file);
    return status;
}

int SceneFileStore::Empty(std::uint16_t file)
{
    if (int status = m_files->Open(file, CMemFile::kOpenWrite))
        return status;
    const int status = Size(file) != 0 ? m_files->SetEOF(file, 0) : kMemStatusOK;
    m_files->Close(file);
    return status;
}

int SceneFileStore::ReadHead(std::uint16_t file, std::uint32_t size, void* data)
{
    if (file >= kNumFiles)
        return kMemStatusOutOfRange;
    if (Size(file) < size)
        return kMemStatusWrongDataSize;
    if (int status = m_files->Open(file, CMemFile::kOpenRead))
        return status;
    std::uint32_t length = size;
    const int status = m_files->Read(file, &length, data);
    m_files->Close(file);
    return status;
}

int SceneFileStore::Patch(std::uint16_t file, std::uint32_t offset, std::uint32_t size,
                          const void* data)
{
    if (file >= kNumFiles)
        return kMemStatusOutOfRange;
    // The offset is tested first so that the subtraction cannot wrap. In a file of 100 bytes, 20
    // bytes at offset 90 are refused because only 10 remain.
    if (offset > Size(file) || size > Size(file) - offset)
        return kMemStatusWrongDataSize;
    if (int status = m_files->Open(file, CMemFile::kOpenWrite))
        return status;
    int status = m_files->SetFPos(file, offset);
    std::uint32_t length = size;
    if (status == 0)
        status = m_files->Write(file, &length, data);
    m_files->Close(file);
    return status;
}

std::uint32_t SceneFileStore::FreeMem() const
{
    return m_files->FreeMem();
}

std::uint32_t SceneFileStore::FreeMemExceptUndo() const
{
    const std::uint32_t work = RoundUp(m_workSize);
    const std::uint32_t undo = RoundedSize(0);
    // Sectors the undo file already holds need no second reservation. A work size of 1500 rounds
    // to 1536; with 512 held by undo, 1024 stay reserved, and 4096 free bytes are reported as
    // 3072.
    const std::uint32_t reserve = work > undo ? work - undo : 0;
    const std::uint32_t free = FreeMem();
    return free > reserve ? free - reserve : 0;
}

std::uint32_t SceneFileStore::FreeMemRatio() const
{
    const std::uint32_t fixed = RoundedSize(kInitialSceneFile) + RoundUp(m_workSize);
    // Guards the division below against a zero or wrapped divisor.
    if (fixed >= kStoreBytes)
        return 0;
    // With 50 sectors fixed, 976 of the 1026 remain; 244 free ones give 25 percent. Fractions are
    // dropped.
    return static_cast<std::uint32_t>(std::uint64_t{FreeMemExceptUndo()} * 100u /
                                      (kStoreBytes - fixed));
}

int SceneFileStore::CheckMemoryAvailable(std::uint16_t file, std::uint32_t size,
                                         bool autoMode) const
{
    if (file >= kNumFiles)
        return kMemStatusOutOfRange;
    const std::uint64_t need = RoundUp(size);
    std::uint64_t available = FreeMemExceptUndo() + std::uint64_t{RoundedSize(file)};
    // Strictly less, to agree with WriteIfSpaceAvailable, which also refuses an exact fit.
    bool fits = need < available;
    // The undo scene has no shadow: file 100 is a scene of its own.
    if (autoMode && file != 0 && file < kFirstShadow) {
        available += RoundedSize(static_cast<std::uint16_t>(file + kShadowOffset));
        // Both copies must fit together, with the sectors of both old files counted as free. For a
        // need of 1024, 1024 free bytes and 512 in each file, the scene alone fits (1024 < 1536)
        // but the pair does not (2048 < 2048 fails).
        fits = 2 * need < available;
    }
    return fits ? kMemStatusOK : kMemStatusMemoryFull;
}

int SceneFileStore::CopyCompressed(std::uint16_t source, std::uint16_t destination, void* buffer,
                                   std::uint32_t capacity)
{
    if (source >= kNumFiles || destination >= kNumFiles)
        return kMemStatusOutOfRange;
    // The destination keeps its old contents in this case; it is not emptied.
    if (!HasData(source))
        return kMemStatusOK;
    std::uint32_t size = 0;
    if (int status = Read(source, &size, buffer, capacity))
        return status;
    return WriteIfSpaceAvailable(destination, &size, buffer);
}

int SceneFileStore::WriteSceneWithShadow(std::uint16_t file, std::uint32_t size, const void* data,
                                         bool autoMode, void* save, std::uint32_t capacity)
{
    std::uint32_t saved = 0;
    if (autoMode) {
        // The old contents are read before anything is written, so a failure here changes nothing.
        // save must not overlap data, which is still needed for both writes.
        if (int status = Read(file, &saved, save, capacity))
            return status;
    }
    std::uint32_t written = size;
    if (int status = WriteIfSpaceAvailable(file, &written, data))
        return status;
    if (!autoMode)
        return kMemStatusOK;
    const std::uint16_t shadow = static_cast<std::uint16_t>(file + kShadowOffset);
    // Set again because the first write received this variable by address and may have changed it.
    written = size;
    const int status = WriteIfSpaceAvailable(shadow, &written, data);
    if (status == 0)
        return kMemStatusOK;
    // Put the old scene back into the sectors the new one gives up.
    if (saved == 0)
        Empty(file);
    else
        WriteIfSpaceAvailable(file, &saved, save);
    return status;
}

int SceneFileStore::CopyShadows(bool restore, void* buffer, std::uint32_t capacity)
{
    for (std::uint16_t f = 1; f < kFirstShadow; ++f) {
        const std::uint16_t shadow = static_cast<std::uint16_t>(f + kShadowOffset);
        // Files copied before a failure stay copied; there is no rollback.
        const int status = restore ? CopyCompressed(shadow, f, buffer, capacity)
                                   : CopyCompressed(f, shadow, buffer, capacity);
        if (status != 0)
            return status;
    }
    return kMemStatusOK;
}

int SceneFileStore::FreeShadows()
{
    for (std::uint16_t f = 1; f < kFirstShadow; ++f) {
        if (!HasData(f))
            continue;
        if (int status = Empty(static_cast<std::uint16_t>(f + kShadowOffset)))
            return status;
    }
    return kMemStatusOK;
}
