#pragma once

#include <cstdint>

class IElementMemory;

// A tiny file system in memory: numbered files whose contents are chains of fixed-size sectors
// from one shared pool in region 6 of the console memory. The scene memory keeps every stored
// scene as one file here, so scenes of different compressed lengths share the region.
class CMemFile
{
public:
    static constexpr std::uint32_t kRegionCode = 0x60000000;
    // Chain table entries and the first sector of an empty file.
    static constexpr std::uint16_t kSectorFree = 0xFFFF;
    static constexpr std::uint16_t kChainEnd = 0xFFFE;

    enum OpenMode : std::uint8_t
    {
        kClosed = 0,
        kOpenRead = 1,
        kOpenWrite = 2,
        kOpenReadWrite = 3, // accepted by Read, Write and SetEOF; Open never sets it
    };
    static constexpr std::uint8_t kWriteProtected = 1;

    // One file, 12 bytes in region 6.
    struct FileRecord
    {
        std::uint32_t size;
        std::uint32_t position;
        std::uint16_t firstSector;
        std::uint8_t openMode;
        std::uint8_t attribute;
    };
    static_assert(sizeof(FileRecord) == 12, "a file record takes 12 bytes of region 6");

    explicit CMemFile(IElementMemory* owner);
    virtual ~CMemFile();

    CMemFile(const CMemFile&) = delete;
    CMemFile& operator=(const CMemFile&) = delete;

    int Initialize(std::uint16_t sectorSize, std::uint16_t numSectors, std::uint16_t numFiles,
                   std::uint8_t clear);
    void Terminate();
    std::uint32_t FreeMem() const;

    int Open(std::uint16_t file, std::uint8_t mode);
    int Close(std::uint16_t file);
    int SetFPos(std::uint16_t file, std::uint32_t position);
    int GetFPos(std::uint16_t file, std::uint32_t* position) const;
    int SetEOF(std::uint16_t file, std::uint32_t newSize);
    int GetEOF(std::uint16_t file, std::uint32_t* size, std::uint8_t roundToSectors) const;
    int GetNumSectorsForFile(std::uint16_t file, std::uint16_t* count) const;
    int AppendSectorForFile(std::uint16_t file);
    int GetSectorFromFilePosition(std::uint16_t file, std::uint16_t* sector,
                                  std::uint16_t* offset) const;
    int SetAttribute(std::uint16_t file, std::uint8_t attribute);
    int GetAttribute(std::uint16_t file, std::uint8_t* attribute) const;
    int Write(std::uint16_t file, std::uint32_t* length, const void* source);
    int Read(std::uint16_t file, std::uint32_t* length, void* destination);

    // For the owner's checks: sectors marked free in the chain table, and a chain entry.
    std::uint16_t NumFreeSectors() const;
    std::uint16_t ChainEntry(std::uint16_t sector) const { return m_chainTable[sector]; }
    std::uint16_t FirstSector(std::uint16_t file) const { return Record(file).firstSector; }
    std::uint16_t NumSectors() const { return m_numSectors; }
    std::uint16_t NumFiles() const { return m_numFiles; }
    bool IsInitialized() const { return m_initialized != 0; }

private:
    // 0, or the status of a file number that cannot be used now.
    int CheckFile(std::uint16_t file) const;
    FileRecord& Record(std::uint16_t file) const;
    std::uint8_t* Sector(std::uint16_t sector) const;
    void ResetRecord(FileRecord& record);
    void Format();
    // The sector of the chain holding byte position, or kChainEnd when the chain is shorter.
    std::uint16_t SectorAt(const FileRecord& record, std::uint32_t position) const;
    std::uint16_t LowestFreeSector() const;
    // Marks every sector of the chain starting at sector free.
    void FreeChain(std::uint16_t sector);
    // Copies between the file and a buffer from the position on; toFile says which way. Answers
    // the bytes moved.
    std::uint32_t Transfer(FileRecord& record, std::uint8_t* buffer, std::uint32_t length,
                           bool toFile);

    IElementMemory* m_owner;
    std::uint16_t m_numFiles;
    std::uint16_t m_sectorSize;
    std::uint16_t m_numSectors;
    // The file table and the sector table hold 32-bit byte offsets into the block of records and
    // the block of sectors, so that they take the region's 32-bit words on any host and stay
    // right when a block had to come from the heap.
    std::uint32_t* m_fileTable;
    std::uint16_t* m_chainTable;
    std::uint32_t* m_sectorTable;
    std::uint8_t m_initialized;
    FileRecord* m_records;
    std::uint8_t* m_sectors;
};
