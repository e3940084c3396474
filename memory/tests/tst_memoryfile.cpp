/*
 * Checks a small file system that keeps numbered files as chains of fixed-size sectors inside one
 * memory region. Each test starts on a freshly formatted file system, fills files with a computed
 * byte pattern, then writes, truncates or reopens them and compares status, sector count, free
 * bytes and contents. A second file is often written beside the first, to show that its chain and
 * bytes stay as they were. ReadAll closes and reopens a file, so position checks have to come
 * before it.
 */
#include "memory/CMemFile.h"
#include "memory/CMixerMemoryBase.h"
#include "model/MemStatus.h"

#include <QtTest>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// A console memory with nothing built in it: only the allocator of the regions.
class CBareMemory : public CMixerMemoryBase
{
public:
    // The tests here use nothing of the base but its region allocator, so both pointers stay null.
    CBareMemory() : CMixerMemoryBase(nullptr, nullptr) {}
    int Initialize() override { return 0; }
    int PowerOnReset() override { return 0; }
};

// The scene memory's memory file: 201 files of 512-byte sectors, 1,026 sectors.
constexpr std::uint16_t kSectorSize = 512;
// 1,026 sectors of 512 bytes give 525,312 bytes for file data; the free-space checks below all
// count down from this product.
constexpr std::uint16_t kSectors = 1026;
// File numbers run from 0 to 200; kFiles itself is the first number that Open refuses.
constexpr std::uint16_t kFiles = 201;

// The term i >> 8 makes the sectors differ. 7 * 512 is a multiple of 256, so without it each
// sector would hold the same bytes and a mixed-up chain would go unseen. With it, byte 0 of the
// second sector is seed + 2. The pattern repeats after 65,536 bytes.
std::vector<std::uint8_t> Pattern(std::uint32_t size, std::uint8_t seed)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::uint32_t i = 0; i < size; ++i)
        bytes[i] = std::uint8_t(seed + i * 7 + (i >> 8));
    return bytes;
}

// The status is dropped; count starts at 0 so that the answer is defined even if the call writes
// nothing.
std::uint16_t SectorsOf(const CMemFile& file, std::uint16_t number)
{
    std::uint16_t count = 0;
    file.GetNumSectorsForFile(number, &count);
    return count;
}

// Walks a file's chain and answers its last sector.
std::uint16_t LastSector(const CMemFile& file, std::uint16_t number)
{
    // One link fewer than the sector count is followed: three sectors take two steps. For an empty
    // file the loop does not run and the answer is just what FirstSector gives, so callers check
    // for at least one sector first.
    std::uint16_t sector = file.FirstSector(number);
    for (std::uint16_t i = 1; i < SectorsOf(file, number); ++i)
        sector = file.ChainEntry(sector);
    return sector;
}

} // namespace

class TestMemoryFile : public QObject
{
    Q_OBJECT

    std::unique_ptr<CBareMemory> m_memory;
    // Built with a plain pointer to m_memory. Being declared after it, this member is destroyed
    // first; keep that order.
    std::unique_ptr<CMemFile> m_file;

    // A file of size bytes of the pattern, left open for writing at its end.
    void MakeFile(std::uint16_t number, std::uint32_t size, std::uint8_t seed = 1)
    {
        // A failing QCOMPARE returns from this helper only. The test is marked as failed, but its
        // remaining lines still run.
        QCOMPARE(m_file->Open(number, CMemFile::kOpenWrite), 0);
        std::vector<std::uint8_t> bytes = Pattern(size, seed);
        // Write takes the wanted length and gives back the written one through the same variable,
        // hence the copy that is compared with size afterwards.
        std::uint32_t length = size;
        QCOMPARE(m_file->Write(number, &length, bytes.data()), 0);
        QCOMPARE(length, size);
    }

    // The size is taken first, with 0 as last argument for the exact byte count. The file is then
    // reopened because one open for writing refuses reads, and because reading has to start at
    // byte 0. It is left open for reading. Statuses are not checked here; the caller compares the
    // bytes.
    std::vector<std::uint8_t> ReadAll(std::uint16_t number)
    {
        std::uint32_t size = 0;
        m_file->GetEOF(number, &size, 0);
        m_file->Close(number);
        m_file->Open(number, CMemFile::kOpenRead);
        std::vector<std::uint8_t> bytes(size);
        std::uint32_t length = size;
        m_file->Read(number, &length, bytes.data());
        bytes.resize(length);
        return bytes;
    }

private slots:
    // Qt Test runs this before each test function and again for each data row, so no row sees
    // files of another. The last argument, 1, asks for formatting.
    void init()
    {
        m_memory = std::make_unique<CBareMemory>();
        m_file = std::make_unique<CMemFile>(m_memory.get());
        QCOMPARE(m_file->Initialize(kSectorSize, kSectors, kFiles, 1), 0);
    }
    void cleanup()
    {
        // The file goes before the memory whose pointer it was given.
        m_file.reset();
        m_memory.reset();
    }

    // Of the 534,684 bytes, 525,312 are sectors and the other 9,372 are the tables. An overflow of
    // 0 shows that the whole request came from the pool and none of it from the heap.
    void takesItsRegion()
    {
        // File table, records, chain table, sector table and sectors of region 6.
        QCOMPARE(m_memory->GetMemorySize(CMemFile::kRegionCode), 534684u);
        QCOMPARE(m_file->FreeMem(), 1026u * 512u);
        QCOMPARE(m_memory->GetOverflowTotal(), 0u);
    }

    void initializeTwice()
    {
        MakeFile(3, 700);
        // Without clear the files stay; with it the file system is formatted. Both answer -1007.
        QCOMPARE(m_file->Initialize(kSectorSize, kSectors, kFiles, 0),
                 int(kFileStatusInitializedTwice));
        // 700 bytes need two sectors of 512, and both are still there. The non-zero status
        // therefore does not tell whether the files were kept or formatted away; the clear
        // argument decides that.
        QCOMPARE(SectorsOf(*m_file, 3), std::uint16_t(2));
        QCOMPARE(m_file->Initialize(kSectorSize, kSectors, kFiles, 1),
                 int(kFileStatusInitializedTwice));
        QCOMPARE(SectorsOf(*m_file, 3), std::uint16_t(0));
        QCOMPARE(m_file->FreeMem(), 1026u * 512u);
    }

    void notInitialized()
    {
        // A second object on the same memory, since init() has already initialised m_file.
        CMemFile file(m_memory.get());
        std::uint32_t length = 4;
        char bytes[4] = {};
        QCOMPARE(file.Open(0, CMemFile::kOpenWrite), int(kFileStatusNotInitialized));
        QCOMPARE(file.Write(0, &length, bytes), int(kFileStatusNotInitialized));
        QCOMPARE(file.FreeMem(), 0u);
        // An initialisation with 0xFFFF sectors is refused but still counts as done.
        QCOMPARE(file.Initialize(512, 0xFFFF, 4, 1), int(kFileStatusOutOfRange));
        QCOMPARE(file.Initialize(512, 16, 4, 1), int(kFileStatusInitializedTwice));
        // The status has changed from not initialised to out of range: the refused call left the
        // object counted as initialised, but file number 0 is still not usable.
        QCOMPARE(file.Open(0, CMemFile::kOpenWrite), int(kFileStatusOutOfRange));
    }

    void writeSizes_data()
    {
        QTest::addColumn<uint>("length");
        QTest::addColumn<int>("status");
        QTest::addColumn<uint>("sectors");
        QTest::newRow("1 byte") << 1u << 0 << 1u;
        QTest::newRow("512 bytes: one sector") << 512u << 0 << 1u;
        QTest::newRow("513 bytes: two sectors") << 513u << 0 << 2u;
        // 524,800 is 1,025 * 512, which leaves one sector free. One sector more is 525,312, equal
        // to the free space and so not less than it: a single write cannot take the last sector of
        // an empty file system.
        QTest::newRow("524,800 bytes fit") << 524800u << 0 << 1025u;
        // The rounded length must be less than the free space.
        QTest::newRow("525,312 bytes: no room") << 525312u << int(kFileStatusNoRoom) << 0u;
        QTest::newRow("0 bytes take no sector") << 0u << 0 << 0u;
    }
    void writeSizes()
    {
        QFETCH(uint, length);
        QFETCH(int, status);
        QFETCH(uint, sectors);
        QCOMPARE(m_file->Open(7, CMemFile::kOpenWrite), 0);
        std::vector<std::uint8_t> bytes = Pattern(length, 3);
        std::uint32_t written = length;
        QCOMPARE(m_file->Write(7, &written, bytes.data()), status);
        // A refused write has to leave no trace: no sector taken, free space at its full 525,312
        // bytes and a file size of 0.
        QCOMPARE(uint(SectorsOf(*m_file, 7)), sectors);
        QCOMPARE(m_file->FreeMem(), (1026u - sectors) * 512u);
        std::uint32_t size = 0;
        m_file->GetEOF(7, &size, 0);
        QCOMPARE(size, status == 0 ? length : 0u);
        if (status == 0)
            QCOMPARE(ReadAll(7), bytes);
    }

    // Writing inside a chain goes on into the sectors it has; only bytes past its last sector
    // take new ones.
    void overwriteKeepsTheChain_data()
    {
        QTest::addColumn<uint>("size");
        QTest::addColumn<uint>("position");
        QTest::addColumn<uint>("length");
        QTest::addColumn<uint>("sectors");
        // Ends exactly where the chain ends, which must not fetch a third sector.
        QTest::newRow("whole file again") << 1024u << 0u << 1024u << 2u;
        QTest::newRow("across a boundary inside") << 1500u << 100u << 900u << 3u;
        // 100 + 1,000 is 1,100, past the old 600 bytes, so the file grows from two sectors to
        // three.
        QTest::newRow("past the end") << 600u << 100u << 1000u << 3u;
        // The first sector is full and the position stands just behind it, so the 10 bytes need a
        // new sector linked on.
        QTest::newRow("at the end on a boundary") << 512u << 512u << 10u << 2u;
        // The write stops at 1,024 with two more sectors behind it; those must stay in the chain.
        QTest::newRow("ending on a boundary") << 2048u << 0u << 1024u << 4u;
    }
    void overwriteKeepsTheChain()
    {
        QFETCH(uint, size);
        QFETCH(uint, position);
        QFETCH(uint, length);
        QFETCH(uint, sectors);
        MakeFile(2, size, 1);
        // Another file's sectors between, so that the chains interleave.
        MakeFile(9, 100, 50);
        // Builds the wanted contents in plain memory: the old bytes, lengthened if the write
        // passes the end, with the new ones laid over them from position on.
        std::vector<std::uint8_t> expected = Pattern(size, 1);
        const std::vector<std::uint8_t> fresh = Pattern(length, 90);
        expected.resize(std::max(size, position + length));
        std::copy(fresh.begin(), fresh.end(), expected.begin() + position);

        // MakeFile leaves the position at the end, so it has to be moved back first.
        QCOMPARE(m_file->SetFPos(2, position), 0);
        std::uint32_t written = length;
        QCOMPARE(m_file->Write(2, &written, fresh.data()), 0);
        QCOMPARE(written, length);
        QCOMPARE(uint(SectorsOf(*m_file, 2)), sectors);
        // The extra 1 is the single sector of file 9.
        QCOMPARE(m_file->FreeMem(), (1026u - sectors - 1u) * 512u);
        std::uint32_t now = 0;
        m_file->GetFPos(2, &now);
        QCOMPARE(now, position + length);
        QCOMPARE(ReadAll(2), expected);
        QCOMPARE(ReadAll(9), Pattern(100, 50));
    }

    void setEOF_data()
    {
        QTest::addColumn<uint>("size");
        QTest::addColumn<uint>("position");
        QTest::addColumn<uint>("newSize");
        QTest::addColumn<int>("status");
        QTest::addColumn<uint>("sectors");
        QTest::addColumn<uint>("positionAfter");
        QTest::newRow("shorter, position past the new end")
            << 1500u << 1500u << 600u << 0 << 2u << 600u;
        QTest::newRow("shorter, position before it") << 1500u << 100u << 600u << 0 << 2u << 100u;
        // 512 bytes fill one sector exactly; no empty second one may stay behind.
        QTest::newRow("to a sector boundary") << 1500u << 1500u << 512u << 0 << 1u << 512u;
        // 1,100 lies beyond 1,024, so all three sectors are still needed and only the size
        // changes.
        QTest::newRow("inside the last sector") << 1500u << 1500u << 1100u << 0 << 3u << 1100u;
        QTest::newRow("same size") << 1500u << 1500u << 1500u << 0 << 3u << 1500u;
        QTest::newRow("to 0") << 1500u << 700u << 0u << 0 << 0u << 0u;
        // SetEOF only shortens. 1,501 is refused although the third sector reaches to 1,536.
        QTest::newRow("longer") << 1500u << 1500u << 1501u << int(kFileStatusOutOfRange) << 3u
                                << 1500u;
        // A file without data is refused even when the new size equals its size of 0.
        QTest::newRow("empty file") << 0u << 0u << 0u << int(kFileStatusNoData) << 0u << 0u;
    }
    void setEOF()
    {
        QFETCH(uint, size);
        QFETCH(uint, position);
        QFETCH(uint, newSize);
        QFETCH(int, status);
        QFETCH(uint, sectors);
        QFETCH(uint, positionAfter);
        MakeFile(5, size, 4);
        MakeFile(6, 300, 60);
        QCOMPARE(m_file->SetFPos(5, position), 0);

        QCOMPARE(m_file->SetEOF(5, newSize), status);
        QCOMPARE(uint(SectorsOf(*m_file, 5)), sectors);
        // Every sector behind the new end is free again; the other file keeps its one.
        QCOMPARE(m_file->FreeMem(), (1026u - sectors - 1u) * 512u);
        QCOMPARE(uint(m_file->NumFreeSectors()), 1026u - sectors - 1u);
        // Only a file that still has sectors has a last one, and its entry must be the end mark,
        // or the chain would run on into freed sectors.
        if (sectors > 0)
            QCOMPARE(m_file->ChainEntry(LastSector(*m_file, 5)), CMemFile::kChainEnd);
        std::uint32_t now = 0;
        m_file->GetFPos(5, &now);
        QCOMPARE(now, positionAfter);
        std::uint32_t eof = 0;
        m_file->GetEOF(5, &eof, 0);
        // A refused call leaves the old size, and the contents are compared at that length.
        const uint sizeAfter = status == 0 ? newSize : size;
        QCOMPARE(eof, sizeAfter);
        std::vector<std::uint8_t> expected = Pattern(size, 4);
        expected.resize(sizeAfter);
        QCOMPARE(ReadAll(5), expected);
        QCOMPARE(ReadAll(6), Pattern(300, 60));
    }

    void writeAfterSetEOF()
    {
        // Sectors freed by a truncation serve the next write, and the chain stays one chain.
        MakeFile(1, 1500, 8);
        // Cuts three sectors to two and moves the position from 1,500 to 600. The next write puts
        // 424 bytes into the rest of the second sector and 576 into two new ones, which makes four
        // sectors for 1,600 bytes.
        QCOMPARE(m_file->SetEOF(1, 600), 0);
        std::vector<std::uint8_t> tail = Pattern(1000, 33);
        std::uint32_t length = 1000;
        QCOMPARE(m_file->Write(1, &length, tail.data()), 0);
        std::vector<std::uint8_t> expected = Pattern(600, 8);
        expected.insert(expected.end(), tail.begin(), tail.end());
        QCOMPARE(uint(SectorsOf(*m_file, 1)), 4u);
        QCOMPARE(m_file->FreeMem(), (1026u - 4u) * 512u);
        QCOMPARE(ReadAll(1), expected);
    }

    void openAndPermissions()
    {
        QCOMPARE(m_file->SetAttribute(4, CMemFile::kWriteProtected), 0);
        QCOMPARE(m_file->Open(4, CMemFile::kOpenWrite), int(kFileStatusReadOnly));
        QCOMPARE(m_file->Open(4, CMemFile::kOpenRead), 0);
        QCOMPARE(m_file->Open(4, CMemFile::kOpenRead), int(kFileStatusAlreadyOpened));
        // Mode 3 is refused and file 8 stays closed, which the first write below relies on.
        QCOMPARE(m_file->Open(8, 3), int(kFileStatusOutOfRange));
        QCOMPARE(m_file->Open(kFiles, CMemFile::kOpenRead), int(kFileStatusOutOfRange));

        std::uint32_t length = 4;
        char bytes[4] = {1, 2, 3, 4};
        QCOMPARE(m_file->Write(8, &length, bytes), int(kFileStatusClosed));
        QCOMPARE(m_file->Write(4, &length, bytes), int(kFileStatusWrongPermission));
        QCOMPARE(m_file->Open(8, CMemFile::kOpenWrite), 0);
        QCOMPARE(m_file->Read(8, &length, bytes), int(kFileStatusWrongPermission));
        // File 8 is empty, so position 1 already lies past its end.
        QCOMPARE(m_file->SetFPos(8, 1), int(kFileStatusOutOfRange));
        QCOMPARE(m_file->FreeMem(), 1026u * 512u);
    }

    void readStopsAtTheEnd()
    {
        MakeFile(3, 10, 5);
        // Gives another file real data, so that a read running past its own file would bring in
        // foreign bytes.
        MakeFile(4, 512, 77);
        m_file->Close(3);
        m_file->Open(3, CMemFile::kOpenRead);
        // 0xEE does not occur in the ten pattern bytes, so an untouched byte can be told from a
        // read one.
        std::vector<std::uint8_t> bytes(100, 0xEE);
        std::uint32_t length = 100;
        QCOMPARE(m_file->Read(3, &length, bytes.data()), 0);
        QCOMPARE(length, 10u);
        QCOMPARE(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 10), Pattern(10, 5));
        QCOMPARE(bytes[10], std::uint8_t(0xEE));
        // An empty file reads nothing, not another file's sector.
        m_file->Open(0, CMemFile::kOpenRead);
        // Has to be set again, as the read before lowered it to 10.
        length = 100;
        QCOMPARE(m_file->Read(0, &length, bytes.data()), 0);
        QCOMPARE(length, 0u);
    }

    // With 1 as last argument the size is rounded up to whole sectors, so 1 byte answers 512; with
    // 0 it is exact.
    void eofRounding()
    {
        MakeFile(2, 1, 1);
        std::uint32_t size = 0;
        QCOMPARE(m_file->GetEOF(2, &size, 1), 0);
        QCOMPARE(size, 512u);
        QCOMPARE(m_file->GetEOF(2, &size, 0), 0);
        QCOMPARE(size, 1u);
    }
};

QTEST_APPLESS_MAIN(TestMemoryFile)
#include "tst_memoryfile.moc"
