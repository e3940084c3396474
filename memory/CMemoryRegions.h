#pragma once

#include <cstdint>
#include <vector>

// One allocation request: where the region's counters are and how big its pool is.
struct AllocMemPrm
{
    std::uint32_t* used; // bytes handed out so far
    std::uint8_t* base;
    std::uint32_t size;
    std::uint32_t* overflow; // bytes of this region served from the heap
};

// The sixteen fixed pools of the console memory. A region is selected by the top nibble of a
// region code; storage is handed out by a bump pointer and never given back one block at a
// time. A request that does not fit is served from the heap and counted as overflow.
class CMemoryRegions
{
public:
    static constexpr unsigned kNumRegions = 16;

    CMemoryRegions();
    ~CMemoryRegions();

    CMemoryRegions(const CMemoryRegions&) = delete;
    CMemoryRegions& operator=(const CMemoryRegions&) = delete;

    // Region number of a region code, or -1 when the code names no region.
    static int RegionOf(std::uint32_t regionCode);
    // Pool bytes of a region number.
    static std::uint32_t PoolSize(unsigned region);

    // Fills request for the region of regionCode; false for a code that names no region.
    bool MakeRequest(std::uint32_t regionCode, AllocMemPrm* request);
    // count items of 1, 2 or 4 bytes (shift 0, 1, 2); null for any other shift.
    void* Allocate(std::uint32_t count, std::uint16_t shift, AllocMemPrm* request);

    std::uint32_t Used(unsigned region) const { return m_used[region]; }
    std::uint32_t Overflow(unsigned region) const { return m_overflow[region]; }
    std::uint32_t OverflowTotal() const { return m_overflowTotal; }
    std::uint8_t* Base(unsigned region) const { return m_base[region]; }

    // Zeroes a whole pool; its counter stays as it is.
    void ClearPool(unsigned region);
    // Every used counter, overflow counter and the overflow total back to 0.
    void ResetCounters();

private:
    void* TakeFromHeap(std::uint32_t bytes, std::uint32_t* overflow);

    std::uint8_t* m_sceneBlock;  // regions 0x0 .. 0x7
    std::uint8_t* m_systemBlock; // regions 0x8 .. 0xF
    std::uint8_t* m_base[kNumRegions];
    std::uint32_t m_used[kNumRegions];
    std::uint32_t m_overflow[kNumRegions];
    std::uint32_t m_overflowTotal;
    std::vector<void*> m_heapBlocks;
};
