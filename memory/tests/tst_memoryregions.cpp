/*
 * Checks the allocator that divides console memory into sixteen fixed pools, chosen by a region
 * code. It covers the size and place of each pool, the decoding of codes, and how requests advance
 * a pool's byte counter with alignment. It also covers the move to the heap when a request does
 * not fit. Tests either ask CMemoryRegions directly or go through a bare console memory, whose
 * requests change the same pools that Pools() shows.
 */
#include "memory/CMemoryRegions.h"
#include "memory/CMixerMemoryBase.h"

#include <QtTest>

#include <cstdint>

namespace {

// A console memory with nothing built in it: only the allocator of the regions.
class CBareMemory : public CMixerMemoryBase
{
public:
    CBareMemory() : CMixerMemoryBase(nullptr, nullptr) {}
    int Initialize() override { return 0; }
    int PowerOnReset() override { return 0; }
    // Gives the tests the pool addresses and overflow counts behind the allocation calls.
    CMemoryRegions& Pools() { return Regions(); }
};

// Addresses are compared as integers, because ordering pointers into separate blocks, such as pool
// and heap, is not defined by the language.
std::uintptr_t Address(const void* p)
{
    return reinterpret_cast<std::uintptr_t>(p);
}

} // namespace

class TestMemoryRegions : public QObject
{
    Q_OBJECT

private slots:
    void poolSizes_data()
    {
        QTest::addColumn<uint>("region");
        QTest::addColumn<uint>("bytes");
        // Pools that hold pointers grow with the pointer size: the factor is 1 for 4-byte and 2
        // for 8-byte pointers, so region 0x8 has 14,752 or 29,504 bytes.
        const uint pointerScale = sizeof(void*) / 4;
        QTest::newRow("0x0 scene") << 0x0u << 6976u;
        QTest::newRow("0x1 input patch") << 0x1u << 1536u;
        QTest::newRow("0x2 output patch") << 0x2u << 768u;
        QTest::newRow("0x3 setup") << 0x3u << 18560u;
        QTest::newRow("0x4 backup") << 0x4u << 2896u;
        QTest::newRow("0x5 scene index") << 0x5u << 512u;
        // 100 bytes more than the memory file takes with its 1,026 sectors.
        QTest::newRow("0x6 memory file") << 0x6u << 534784u;
        QTest::newRow("0x7 library stores") << 0x7u << 175104u;
        QTest::newRow("0x8 address arrays") << 0x8u << 14752u * pointerScale;
        QTest::newRow("0x9 play buffers") << 0x9u << 3840u;
        QTest::newRow("0xA non-backup") << 0xAu << 2976u;
        QTest::newRow("0xB element array") << 0xBu << 1696u * pointerScale;
        QTest::newRow("0xC library array") << 0xCu << 64u * pointerScale;
        QTest::newRow("0xD collection array") << 0xDu << 64u * pointerScale;
        QTest::newRow("0xE work buffers") << 0xEu << 77312u;
        QTest::newRow("0xF flag arrays") << 0xFu << 11264u;
    }
    void poolSizes()
    {
        QFETCH(uint, region);
        QFETCH(uint, bytes);
        QCOMPARE(CMemoryRegions::PoolSize(region), bytes);
        // 0x7 and 0xF are left out of the next check as the last pools of their blocks, 0x0 to 0x7
        // and 0x8 to 0xF; after 0xF there is no further region to ask for.
        CMemoryRegions regions;
        // Within a block each pool follows the one before it.
        if (region != 0x7 && region != 0xF)
            QCOMPARE(Address(regions.Base(region + 1)), Address(regions.Base(region)) + bytes);
        // Requests are aligned relative to the pool, so the pool itself must start on a multiple
        // of 8 for 8-byte pointers to be aligned in it.
        QCOMPARE(Address(regions.Base(region)) % 8, std::uintptr_t(0));
    }

    // The region is the top four bits, and the other 28 must be zero: 0x30000000 is region 3,
    // while 0x30000001 is refused. Code 0 is a valid region, so refusal is -1.
    void regionCodes_data()
    {
        QTest::addColumn<uint>("code");
        QTest::addColumn<int>("region");
        QTest::newRow("0x00000000") << 0x00000000u << 0;
        QTest::newRow("0x30000000") << 0x30000000u << 3;
        QTest::newRow("0xF0000000") << 0xF0000000u << 15;
        QTest::newRow("0x0F000000") << 0x0F000000u << -1;
        QTest::newRow("0x12345678") << 0x12345678u << -1;
        QTest::newRow("0x30000001") << 0x30000001u << -1;
    }
    void regionCodes()
    {
        QFETCH(uint, code);
        QFETCH(int, region);
        QCOMPARE(CMemoryRegions::RegionOf(code), region);
        CBareMemory memory;
        // Must be null exactly for a refused code. In a valid region, 4 items with shift 2 are 4 *
        // 4 = 16 bytes, which the next line expects.
        QCOMPARE(memory.AllocateMemory(4, 2, code) == nullptr, region < 0);
        QCOMPARE(memory.GetMemorySize(code), region < 0 ? 0u : 16u);
    }

    // The arguments are a count, a shift giving items of 1 << shift bytes, and the region code.
    // The counter goes 3, 8, 9, 16: each request starts at the next multiple of its item size, and
    // skipped bytes stay counted.
    void bumpAllocation()
    {
        CBareMemory memory;
        std::uint8_t* base = memory.Pools().Base(0x4);
        QCOMPARE(memory.AllocateMemory(3, 0, 0x40000000u), static_cast<void*>(base));
        QCOMPARE(memory.GetMemorySize(0x40000000u), 3u);
        // A 2-byte request after an odd count starts one byte later; the skipped byte counts.
        QCOMPARE(memory.AllocateMemory(2, 1, 0x40000000u), static_cast<void*>(base + 4));
        QCOMPARE(memory.GetMemorySize(0x40000000u), 8u);
        QCOMPARE(memory.AllocateMemory(1, 0, 0x40000000u), static_cast<void*>(base + 8));
        // The counter stands at 9, so a 4-byte item starts at 12 and ends at 16.
        QCOMPARE(memory.AllocateMemory(1, 2, 0x40000000u), static_cast<void*>(base + 12));
        QCOMPARE(memory.GetMemorySize(0x40000000u), 16u);
        // Nothing is handed out for a count of 0.
        QCOMPARE(memory.AllocateMemory(0, 2, 0x40000000u), static_cast<void*>(base + 16));
        QCOMPARE(memory.GetMemorySize(0x40000000u), 16u);
        // Items of 8 bytes are refused: shift 3 gives null and leaves the counter alone.
        QCOMPARE(memory.AllocateMemory(4, 3, 0x40000000u), static_cast<void*>(nullptr));
        QCOMPARE(memory.GetMemorySize(0x40000000u), 16u);
        // Answers 0 but gives nothing back; the counter stays at 16, so freed space is not reused.
        QCOMPARE(memory.DeallocateMemory(base), 0);
        QCOMPARE(memory.GetMemorySize(0x40000000u), 16u);
        // Other regions are untouched.
        QCOMPARE(memory.GetMemorySize(0x30000000u), 0u);
        QCOMPARE(memory.AllocateMemory(1, 0, 0x30000000u),
                 static_cast<void*>(memory.Pools().Base(0x3)));
    }

    void overflowGoesToTheHeap_data()
    {
        QTest::addColumn<uint>("shift");
        QTest::newRow("bytes") << 0u;
        QTest::newRow("16-bit items") << 1u;
        QTest::newRow("32-bit items") << 2u;
    }
    void overflowGoesToTheHeap()
    {
        QFETCH(uint, shift);
        CBareMemory memory;
        const std::uint32_t size = CMemoryRegions::PoolSize(0x5);
        std::uint8_t* base = memory.Pools().Base(0x5);
        // Bytes per item. With shift 1 the 512-byte pool first gives 254 items, 508 bytes. Two
        // more would end exactly at 512 and go to the heap, but one more, ending at 510, still
        // comes from the pool.
        const std::uint32_t item = 1u << shift;
        // One item short of the end still fits.
        void* fits = memory.AllocateMemory(size / item - 2, shift, 0x50000000u);
        QCOMPARE(fits, static_cast<void*>(base));
        QCOMPARE(memory.GetMemorySize(0x50000000u), size - 2 * item);
        // A request that would exactly fill the pool goes to the heap.
        auto* heap = static_cast<std::uint8_t*>(memory.AllocateMemory(2, shift, 0x50000000u));
        QVERIFY(heap != nullptr);
        QVERIFY(Address(heap) < Address(base) || Address(heap) >= Address(base) + size);
        // Touches the first and the last byte of the heap block, which must be at least two items
        // long.
        heap[0] = 1;
        heap[2 * item - 1] = 1;
        QCOMPARE(memory.GetMemorySize(0x50000000u), size - 2 * item);
        QCOMPARE(memory.Pools().Overflow(0x5), 2 * item);
        QCOMPARE(memory.Pools().OverflowTotal(), 2 * item);
        // The pool is still there for what fits.
        QCOMPARE(memory.AllocateMemory(1, shift, 0x50000000u),
                 static_cast<void*>(base + size - 2 * item));
    }

    // One byte is taken, then far more than the pool holds. The counter was rounded from 1 up to 4
    // for the 4-byte items before the request went to the heap, and it stays there. The overflow
    // counts only the 4 * size bytes asked for, not the skipped ones.
    void alignmentStaysRaisedOnOverflow()
    {
        CBareMemory memory;
        const std::uint32_t size = CMemoryRegions::PoolSize(0xC);
        QVERIFY(memory.AllocateMemory(1, 0, 0xC0000000u) != nullptr);
        QVERIFY(memory.AllocateMemory(size, 2, 0xC0000000u) != nullptr);
        QCOMPARE(memory.GetMemorySize(0xC0000000u), 4u);
        QCOMPARE(memory.Pools().Overflow(0xC), 4 * size);
    }

    void pointerArraysAreAligned()
    {
        CBareMemory memory;
        // Three single bytes put the counter off any pointer boundary. The array then starts one
        // pointer size in, so with 8-byte pointers the total is 8 + 40 = 48.
        QVERIFY(memory.AllocateMemory(3, 0, 0x80000000u) != nullptr);
        void** pointers = memory.AllocatePointers(5, 0x80000000u);
        QCOMPARE(Address(pointers) % alignof(void*), std::uintptr_t(0));
        QCOMPARE(memory.GetMemorySize(0x80000000u),
                 std::uint32_t(sizeof(void*) + 5 * sizeof(void*)));
        for (int i = 0; i < 5; ++i)
            pointers[i] = &memory;
    }

    void clearingAPool()
    {
        CBareMemory memory;
        auto* bytes = static_cast<std::uint8_t*>(memory.AllocateMemory(8, 0, 0x10000000u));
        bytes[0] = 0x11;
        bytes[7] = 0x77;
        // Clearing zeroes the bytes but leaves the counter at 8; ResetCounters is the separate
        // step that brings it to 0.
        memory.Pools().ClearPool(0x1);
        QCOMPARE(int(bytes[0]), 0);
        QCOMPARE(int(bytes[7]), 0);
        QCOMPARE(memory.GetMemorySize(0x10000000u), 8u);
        memory.Pools().ResetCounters();
        QCOMPARE(memory.GetMemorySize(0x10000000u), 0u);
    }
};

QTEST_APPLESS_MAIN(TestMemoryRegions)
#include "tst_memoryregions.moc"
