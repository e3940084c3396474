/*
 * Keeps a fixed set of numbered files in one memory block cut into equal sectors. A chain table
 * has one word per sector, holding the free mark, the end mark or the number of the file's next
 * sector, and each file's record holds its first sector, size, position and open mode. Initialize
 * must lay out the tables before a file can be used; Open then sets the mode that Read, Write and
 * SetEOF check. Read and Write both go through Transfer, which walks the chain from the record's
 * position, and only a write adds sectors there. The code keeps the position at or below the size,
 * and Transfer relies on that.
 */
#include "memory/CMemFile.h"

#include "model/IElementMemory.h"
#include "model/MemStatus.h"
#include "model/MemUtilities.h"

#include <algorithm>

namespace {

// Offsets within a sector are taken with the mask sectorSize - 1, which works only for powers of
// two: 512 & 511 is 0, while 768 & 767 is 512. Zero is ruled out separately because it would pass
// the bit test.
bool IsPowerOfTwo(std::uint16_t value)
{
    return value != 0 && (value & (value - 1)) == 0;
}

} // namespace

// Allocates nothing; until Initialize has run, CheckFile turns file operations away.
CMemFile::CMemFile(IElementMemory* owner)
    : m_owner(owner), m_numFiles(0), m_sectorSize(0), m_numSectors(0), m_fileTable(nullptr),
      m_chainTable(nullptr), m_sectorTable(nullptr), m_initialized(0), m_records(nullptr),
      m_sectors(nullptr)
{
}

// The tables are given back in Terminate, not here.
CMemFile::~CMemFile() = default;

int CMemFile::Initialize(std::uint16_t sectorSize, std::uint16_t numSectors, std::uint16_t numFiles,
                         std::uint8_t clear)
{
    // A repeated call keeps the existing layout and ignores the new sizes. With clear set it still
    // wipes all files, although the result is a negative status.
    if (m_initialized) {
        if (clear)
            Format();
        return kFileStatusInitializedTwice;
    }
    // Set before the sizes are checked, so after a refusal another Initialize is answered as a
    // repeat until Terminate resets the flag.
    m_initialized = 1;
    // The sizes are not stored, so every later operation finds no file and no sector.
    if (numSectors == 0xFFFF || !IsPowerOfTwo(sectorSize))
        return kFileStatusOutOfRange;

    m_sectorSize = sectorSize;
    m_numSectors = numSectors;
    m_numFiles = numFiles;
    // In these calls the second argument is the unit's width as a power of two (2 for 32-bit
    // words, 1 for 16-bit, 0 for bytes) and the first counts such units, hence the record bytes
    // divided by 4.
    m_fileTable = static_cast<std::uint32_t*>(m_owner->AllocateMemory(numFiles, 2, kRegionCode));
    m_records = static_cast<FileRecord*>(
        m_owner->AllocateMemory(numFiles * sizeof(FileRecord) / 4, 2, kRegionCode));
    m_chainTable = static_cast<std::uint16_t*>(m_owner->AllocateMemory(numSectors, 1, kRegionCode));
    m_sectorTable =
        static_cast<std::uint32_t*>(m_owner->AllocateMemory(numSectors, 2, kRegionCode));
    m_sectors = static_cast<std::uint8_t*>(
        m_owner->AllocateMemory(std::uint32_t(numSectors) * sectorSize, 0, kRegionCode));
    for (std::uint16_t f = 0; f < numFiles; ++f)
        m_fileTable[f] = f * sizeof(FileRecord);
    for (std::uint16_t s = 0; s < numSectors; ++s)
        m_sectorTable[s] = std::uint32_t(s) * sectorSize;
    // Without clear, the records and the chain table stay as the allocated memory holds them; only
    // the two offset tables are rebuilt.
    if (clear)
        Format();
    return kMemStatusOK;
}

void CMemFile::Terminate()
{
    // Blocks go back in the reverse order of their allocation. Zeroing the counts and the flag
    // lets Initialize run again, with other sizes if wanted.
    if (!m_owner)
        return;
    m_owner->DeallocateMemory(m_sectors);
    m_owner->DeallocateMemory(m_sectorTable);
    m_owner->DeallocateMemory(m_chainTable);
    m_owner->DeallocateMemory(m_records);
    m_owner->DeallocateMemory(m_fileTable);
    m_sectors = nullptr;
    m_sectorTable = nullptr;
    m_chainTable = nullptr;
    m_records = nullptr;
    m_fileTable = nullptr;
    m_numFiles = 0;
    m_numSectors = 0;
    m_sectorSize = 0;
    m_initialized = 0;
}

std::uint16_t CMemFile::NumFreeSectors() const
{
    std::uint16_t count = 0;
    for (std::uint16_t s = 0; s < m_numSectors; ++s)
        if (m_chainTable[s] == kSectorFree)
            ++count;
    return count;
}

// Counts whole free sectors only; unused bytes in a file's last sector are left out. Write accepts
// less than this figure, since it wants a sector left over.
std::uint32_t CMemFile::FreeMem() const
{
    if (!m_initialized)
        return 0;
    return std::uint32_t(m_sectorSize) * NumFreeSectors();
}

// Callers test the result as a truth value, so kMemStatusOK has to stay 0.
int CMemFile::CheckFile(std::uint16_t file) const
{
    if (!m_initialized)
        return kFileStatusNotInitialized;
    if (file >= m_numFiles)
        return kFileStatusOutOfRange;
    return kMemStatusOK;
}

// The file table holds byte offsets, not indexes, hence the byte pointer arithmetic. The file
// number must have passed CheckFile.
CMemFile::FileRecord& CMemFile::Record(std::uint16_t file) const
{
    return *reinterpret_cast<FileRecord*>(reinterpret_cast<std::uint8_t*>(m_records) +
                                          m_fileTable[file]);
}

std::uint8_t* CMemFile::Sector(std::uint16_t sector) const
{
    return m_sectors + m_sectorTable[sector];
}

void CMemFile::ResetRecord(FileRecord& record)
{
    record.size = 0;
    record.position = 0;
    record.firstSector = kChainEnd;
    record.openMode = kClosed;
    record.attribute = 0;
}

// Also closes open files and drops write protection. The sector bytes themselves are not touched;
// they just become unreachable.
void CMemFile::Format()
{
    for (std::uint16_t f = 0; f < m_numFiles; ++f)
        ResetRecord(Record(f));
    for (std::uint16_t s = 0; s < m_numSectors; ++s)
        m_chainTable[s] = kSectorFree;
}

int CMemFile::Open(std::uint16_t file, std::uint8_t mode)
{
    if (int status = CheckFile(file))
        return status;
    FileRecord& record = Record(file);
    // Tested before the open state, so a protected file asked for writing answers read-only even
    // while it is open.
    if (mode == kOpenWrite && record.attribute == kWriteProtected)
        return kFileStatusReadOnly;
    if (mode != kOpenRead && mode != kOpenWrite)
        return kFileStatusOutOfRange;
    if (record.openMode != kClosed)
        return kFileStatusAlreadyOpened;
    // Opening for writing does not truncate: the old size and chain stay, and writes overwrite
    // from the start.
    record.position = 0;
    record.openMode = mode;
    return kMemStatusOK;
}

// Closing a file that is already closed succeeds as well.
int CMemFile::Close(std::uint16_t file)
{
    if (int status = CheckFile(file))
        return status;
    FileRecord& record = Record(file);
    record.position = 0;
    record.openMode = kClosed;
    return kMemStatusOK;
}

int CMemFile::SetFPos(std::uint16_t file, std::uint32_t position)
{
    if (int status = CheckFile(file))
        return status;
    FileRecord& record = Record(file);
    if (record.openMode == kClosed)
        return kFileStatusClosed;
    // A position equal to the size is allowed, so that a write can append there. Going further
    // would leave a gap with no sectors behind it.
    if (position > record.size)
        return kFileStatusOutOfRange;
    record.position = position;
    return kMemStatusOK;
}

int CMemFile::GetFPos(std::uint16_t file, std::uint32_t* position) const
{
    if (int status = CheckFile(file))
        return status;
    *position = Record(file).position;
    return kMemStatusOK;
}

int CMemFile::GetEOF(std::uint16_t file, std::uint32_t* size, std::uint8_t roundToSectors) const
{
    if (int status = CheckFile(file))
        return status;
    // Rounds up to whole sectors: with 512-byte sectors, 513 gives (513 + 511) & ~511 = 1024, and
    // an empty file stays 0.
    const std::uint32_t mask = m_sectorSize - 1u;
    const std::uint32_t bytes = Record(file).size;
    *size = roundToSectors ? (bytes + mask) & ~mask : bytes;
    return kMemStatusOK;
}

int CMemFile::GetNumSectorsForFile(std::uint16_t file, std::uint16_t* count) const
{
    if (int status = CheckFile(file))
        return status;
    std::uint16_t n = 0;
    // The count is capped at the number of sectors, so a chain that loops back on itself cannot
    // hang the walk.
    for (std::uint16_t s = Record(file).firstSector; s != kChainEnd && n < m_numSectors;
         s = m_chainTable[s])
        ++n;
    *count = n;
    return kMemStatusOK;
}

// Reserves nothing: the caller must mark the sector in the chain table before the next search, or
// it is found again.
std::uint16_t CMemFile::LowestFreeSector() const
{
    for (std::uint16_t s = 0; s < m_numSectors; ++s)
        if (m_chainTable[s] == kSectorFree)
            return s;
    return kChainEnd;
}

// Adds room without changing the file's size, and the file need not be open. A later write running
// into the new sector uses it instead of taking another.
int CMemFile::AppendSectorForFile(std::uint16_t file)
{
    if (int status = CheckFile(file))
        return status;
    const std::uint16_t fresh = LowestFreeSector();
    if (fresh == kChainEnd)
        return kFileStatusNoRoom;
    FileRecord& record = Record(file);
    // Marks the new sector as taken and as the end before it is linked, so the chain is terminated
    // at each step.
    m_chainTable[fresh] = kChainEnd;
    if (record.firstSector == kChainEnd) {
        record.firstSector = fresh;
        return kMemStatusOK;
    }
    std::uint16_t last = record.firstSector;
    for (std::uint16_t steps = 1; m_chainTable[last] != kChainEnd && steps < m_numSectors; ++steps)
        last = m_chainTable[last];
    m_chainTable[last] = fresh;
    return kMemStatusOK;
}

// With 512-byte sectors, position 1300 takes 1300 / 512 = 2 links and gives the third sector. A
// position just past a full chain gives kChainEnd, which Transfer takes as the sign to extend or
// stop.
std::uint16_t CMemFile::SectorAt(const FileRecord& record, std::uint32_t position) const
{
    std::uint16_t sector = record.firstSector;
    for (std::uint32_t steps = position / m_sectorSize; steps > 0 && sector != kChainEnd; --steps)
        sector = m_chainTable[sector];
    return sector;
}

// Unlike SectorAt, stays on a real sector: at position 1024 of a chain of two 512-byte sectors it
// reports the second sector with offset 0. An empty chain gives sector 0 and offset 0, which does
// not mean the file owns sector 0.
int CMemFile::GetSectorFromFilePosition(std::uint16_t file, std::uint16_t* sector,
                                        std::uint16_t* offset) const
{
    if (int status = CheckFile(file))
        return status;
    const FileRecord& record = Record(file);
    if (record.firstSector == kChainEnd) {
        *sector = 0;
        *offset = 0;
        return kMemStatusOK;
    }
    // Never past the chain's last sector.
    std::uint16_t s = record.firstSector;
    for (std::uint32_t steps = record.position / m_sectorSize;
         steps > 0 && m_chainTable[s] != kChainEnd; --steps)
        s = m_chainTable[s];
    *sector = s;
    *offset = std::uint16_t(record.position & (m_sectorSize - 1u));
    return kMemStatusOK;
}

int CMemFile::SetAttribute(std::uint16_t file, std::uint8_t attribute)
{
    if (int status = CheckFile(file))
        return status;
    // Write and SetEOF read the attribute on each call, so protecting a file takes effect even
    // while it is open for writing.
    Record(file).attribute = attribute;
    return kMemStatusOK;
}

int CMemFile::GetAttribute(std::uint16_t file, std::uint8_t* attribute) const
{
    if (int status = CheckFile(file))
        return status;
    *attribute = Record(file).attribute;
    return kMemStatusOK;
}

std::uint32_t CMemFile::Transfer(FileRecord& record, std::uint8_t* buffer, std::uint32_t length,
                                 bool toFile)
{
    const std::uint32_t mask = m_sectorSize - 1u;
    std::uint16_t sector = SectorAt(record, record.position);
    std::uint32_t done = 0;
    while (done < length) {
        // A write that reaches past the chain takes a new sector; one inside the chain goes on
        // into the sector that is already there.
        if (sector == kChainEnd) {
            // A read ends early here, and the return value tells how much was copied.
            if (!toFile)
                break;
            // The result is not tested for kChainEnd because Write has already made sure that
            // enough sectors are free.
            const std::uint16_t fresh = LowestFreeSector();
            m_chainTable[fresh] = kChainEnd;
            // The chain has run out exactly at a sector boundary, so the byte before the position
            // lies in the last sector, the one to link from. An empty chain has no such byte and
            // is handled first.
            if (record.firstSector == kChainEnd)
                record.firstSector = fresh;
            else
                m_chainTable[SectorAt(record, record.position - 1)] = fresh;
            sector = fresh;
        }
        const std::uint32_t offset = record.position & mask;
        // Each copy stays within one sector: 600 bytes from position 500 with 512-byte sectors go
        // as 12, 512 and 76.
        const std::uint32_t chunk = std::min(length - done, m_sectorSize - offset);
        // mem_Copy takes the source first and the destination second, the reverse of memcpy.
        if (toFile)
            mem_Copy(buffer + done, Sector(sector) + offset, chunk);
        else
            mem_Copy(Sector(sector) + offset, buffer + done, chunk);
        done += chunk;
        record.position += chunk;
        // Moves on only when a sector is used up. This may leave kChainEnd, but a new sector is
        // taken only if bytes remain, so a write that exactly fills a sector claims no extra one.
        if ((record.position & mask) == 0)
            sector = m_chainTable[sector];
    }
    return done;
}

int CMemFile::Write(std::uint16_t file, std::uint32_t* length, const void* source)
{
    if (int status = CheckFile(file))
        return status;
    // Worked out in 64 bits so that a length near the 32-bit limit cannot wrap to a small value.
    const std::uint64_t rounded =
        (std::uint64_t(*length) + m_sectorSize - 1) & ~std::uint64_t(m_sectorSize - 1);
    // Counts the length as if it all needed new sectors, even when it overwrites old data, and
    // wants one more free: with 4 free sectors of 512 bytes, 1536 bytes pass and 1537 do not. It
    // comes before the open check, so a full store answers no room even for a closed file.
    if (rounded >= std::uint64_t(NumFreeSectors()) * m_sectorSize)
        return kFileStatusNoRoom;
    FileRecord& record = Record(file);
    if (record.openMode == kClosed)
        return kFileStatusClosed;
    if (record.openMode != kOpenWrite && record.openMode != kOpenReadWrite)
        return kFileStatusWrongPermission;
    if (record.attribute == kWriteProtected)
        return kFileStatusReadOnly;
    // Nothing to write takes no sector.
    *length =
        Transfer(record, static_cast<std::uint8_t*>(const_cast<void*>(source)), *length, true);
    // Overwriting inside the file leaves its size alone; only a write past the old end raises it.
    record.size = std::max(record.size, record.position);
    return kMemStatusOK;
}

int CMemFile::Read(std::uint16_t file, std::uint32_t* length, void* destination)
{
    if (int status = CheckFile(file))
        return status;
    FileRecord& record = Record(file);
    if (record.openMode == kClosed)
        return kFileStatusClosed;
    // A file opened for writing cannot be read back until it is reopened for reading. At the end
    // of file a read succeeds with length 0.
    if (record.openMode == kOpenWrite)
        return kFileStatusWrongPermission;
    // Bytes past the end of file are not the file's: an empty file's sector 0 belongs to
    // another file, and past the chain the walk would stay on its last sector.
    const std::uint32_t left = record.size > record.position ? record.size - record.position : 0;
    *length = std::min(*length, left);
    *length = Transfer(record, static_cast<std::uint8_t*>(destination), *length, false);
    return kMemStatusOK;
}

// Frees from the given sector to the chain's end. The caller must also reset whatever pointed at
// that sector, the record or the previous link, or the file would keep sectors that others can
// take.
void CMemFile::FreeChain(std::uint16_t sector)
{
    for (std::uint16_t steps = 0; sector != kChainEnd && steps < m_numSectors; ++steps) {
        // The link has to be read before the free mark overwrites it.
        const std::uint16_t next = m_chainTable[sector];
        m_chainTable[sector] = kSectorFree;
        sector = next;
    }
}

// Only shortens; files grow through Write. An empty file answers no data, even for a new size of
// 0.
int CMemFile::SetEOF(std::uint16_t file, std::uint32_t newSize)
{
    if (int status = CheckFile(file))
        return status;
    FileRecord& record = Record(file);
    if (record.openMode == kClosed)
        return kFileStatusClosed;
    if (record.openMode != kOpenWrite && record.openMode != kOpenReadWrite)
        return kFileStatusWrongPermission;
    if (record.attribute == kWriteProtected)
        return kFileStatusReadOnly;
    if (record.size == 0)
        return kFileStatusNoData;
    if (newSize > record.size)
        return kFileStatusOutOfRange;
    // The sector holding the last byte stays and ends the chain; every sector behind it is
    // freed, and the end marker is never among them.
    if (newSize == 0) {
        FreeChain(record.firstSector);
        record.firstSector = kChainEnd;
    } else {
        // The last kept byte is newSize - 1: for 1024 with 512-byte sectors that is byte 1023 in
        // the second sector, whereas 1024 itself would keep a third. Passing the current size
        // trims sectors appended but not yet used.
        const std::uint16_t last = SectorAt(record, newSize - 1);
        FreeChain(m_chainTable[last]);
        m_chainTable[last] = kChainEnd;
    }
    record.size = newSize;
    // Pulls the position back so that it never lies beyond the new end.
    record.position = std::min(record.position, newSize);
    return kMemStatusOK;
}
