#pragma once

#include <cstdint>

class CMemFile;

// The files of the scene memory in its memory file: file 0 holds the undo scene as a plain
// record, files 1 to 100 the compressed scenes, file f + 100 the shadow of file f in scene auto
// mode. Writes check the free sectors first, so a full memory file leaves the stored file as it
// was.
class SceneFileStore
{
public:
    static constexpr std::uint16_t kNumFiles = 201;
    static constexpr std::uint16_t kFirstShadow = 101;
    static constexpr std::uint16_t kShadowOffset = 100;
    static constexpr std::uint16_t kSectorSize = 512;
    static constexpr std::uint16_t kNumSectors = 1026;
    static constexpr std::uint16_t kInitialSceneFile = 1;
    // Sectors the scenes share.
    static constexpr std::uint32_t kStoreBytes = std::uint32_t{kSectorSize} * kNumSectors;

    // workSize: the largest scene the memory expands, kept free for an uncompressed undo scene.
    SceneFileStore(CMemFile* files, std::uint32_t workSize);

    std::uint32_t RoundUp(std::uint32_t bytes) const;
    std::uint32_t Size(std::uint16_t file) const;
    std::uint32_t RoundedSize(std::uint16_t file) const;
    bool HasData(std::uint16_t file) const { return Size(file) != 0; }

    // Reads the whole file into data, which holds capacity bytes; *size receives its length.
    // -6 when the file does not fit.
    int Read(std::uint16_t file, std::uint32_t* size, void* data, std::uint32_t capacity);
    // Replaces the file's contents; -1005 when the free sectors (counting the file's own) do
    // not hold it, leaving the file as it was.
    int WriteIfSpaceAvailable(std::uint16_t file, std::uint32_t* size, const void* data);
    int Empty(std::uint16_t file);
    // Reads the first size bytes of a file (a stored scene's clear header); -6 when the file is
    // shorter.
    int ReadHead(std::uint16_t file, std::uint32_t size, void* data);
    // Overwrites size bytes at offset inside the file; the file keeps its length and sectors, so
    // a title or link change needs no room beyond one sector of the pool.
    int Patch(std::uint16_t file, std::uint32_t offset, std::uint32_t size, const void* data);

    std::uint32_t FreeMem() const;
    // Free bytes beyond what an uncompressed undo scene needs.
    std::uint32_t FreeMemExceptUndo() const;
    // FreeMemExceptUndo in percent of what scenes besides the initial one may use.
    std::uint32_t FreeMemRatio() const;
    // 0, or -15 when a scene of size bytes does not fit file (with its shadow in scene auto
    // mode); -1 for a file number out of range.
    int CheckMemoryAvailable(std::uint16_t file, std::uint32_t size, bool autoMode) const;

    // Copies the stored bytes of source to destination; an empty source copies nothing.
    int CopyCompressed(std::uint16_t source, std::uint16_t destination, void* buffer,
                       std::uint32_t capacity);
    // Writes a compressed scene into file and, in scene auto mode, into its shadow too. When
    // the shadow cannot be written, the file gets back what it held before (nothing for a file
    // that was empty), so a failed shadow never costs the stored scene. save holds capacity
    // bytes for the file's previous contents.
    int WriteSceneWithShadow(std::uint16_t file, std::uint32_t size, const void* data,
                             bool autoMode, void* save, std::uint32_t capacity);
    // Copies files 1..100 to their shadows, or back with restore set; stops at the first failure.
    int CopyShadows(bool restore, void* buffer, std::uint32_t capacity);
    // Empties the shadow of every scene that holds data; an open failure ends the pass.
    int FreeShadows();

    CMemFile* Files() const { return m_files; }

private:
    CMemFile* m_files;
    std::uint32_t m_workSize;
};
