#include "memory/CMemoryRegions.h"

#include <cstdlib>
#include <cstring>

namespace {

// The pools that hold pointer arrays (element value-array addresses, the element, library and
// collection arrays) were sized for 4-byte pointers; they grow with the pointer width so that a
// 64-bit build keeps them inside their pools.
constexpr std::uint32_t kPointerScale = sizeof(void*) / 4;

constexpr std::uint32_t kPoolSize[CMemoryRegions::kNumRegions] = {
    6976,                  // 0x0 scene edit buffer
    1536,                  // 0x1 input patch edit buffer
    768,                   // 0x2 output patch edit buffer
    18560,                 // 0x3 setup
    2896,                  // 0x4 backup
    512,                   // 0x5 scene index table
    534784,                // 0x6 scene memory file
    175104,                // 0x7 library entry stores
    14752 * kPointerScale, // 0x8 value-array address arrays
    3840,                  // 0x9 play buffers
    2976,                  // 0xA never backed up
    1696 * kPointerScale,  // 0xB element array
    64 * kPointerScale,    // 0xC library array
    64 * kPointerScale,    // 0xD collection array
    77312,                 // 0xE work buffers
    11264,                 // 0xF dirty and edit-flag arrays
};

std::uint32_t BlockBytes(unsigned first, unsigned last)
{
    std::uint32_t bytes = 0;
    for (unsigned r = first; r <= last; ++r)
        bytes += kPoolSize[r];
    return bytes;
}

} // namespace

CMemoryRegions::CMemoryRegions()
    : m_sceneBlock(static_cast<std::uint8_t*>(std::calloc(BlockBytes(0x0, 0x7), 1))),
      m_systemBlock(static_cast<std::uint8_t*>(std::calloc(BlockBytes(0x8, 0xF), 1))),
      m_overflowTotal(0)
{
    // Every pool size is a multiple of 16, so each pool starts as aligned as its block.
    std::uint8_t* next = m_sceneBlock;
    for (unsigned r = 0; r < kNumRegions; ++r) {
        if (r == 8)
            next = m_systemBlock;
        m_base[r] = next;
        next += kPoolSize[r];
    }
    ResetCounters();
}

CMemoryRegions::~CMemoryRegions()
{
    for (void* block : m_heapBlocks)
        std::free(block);
    std::free(m_systemBlock);
    std::free(m_sceneBlock);
}

int CMemoryRegions::RegionOf(std::uint32_t regionCode)
{
    if ((regionCode & 0x0FFFFFFFu) != 0)
        return -1;
    return static_cast<int>(regionCode >> 28);
}

std::uint32_t CMemoryRegions::PoolSize(unsigned region)
{
    return region < kNumRegions ? kPoolSize[region] : 0;
}

bool CMemoryRegions::MakeRequest(std::uint32_t regionCode, AllocMemPrm* request)
{
    const int region = RegionOf(regionCode);
    if (region < 0)
        return false;
    request->used = &m_used[region];
    request->base = m_base[region];
    request->size = kPoolSize[region];
    request->overflow = &m_overflow[region];
    return true;
}

void* CMemoryRegions::Allocate(std::uint32_t count, std::uint16_t shift, AllocMemPrm* request)
{
    std::uint32_t& used = *request->used;
    if (count == 0)
        return request->base + used;
    if (shift > 2)
        return nullptr;

    const std::uint32_t itemSize = 1u << shift;
    // The counter stays raised to the item alignment even when the request then overflows.
    used = (used + itemSize - 1) & ~(itemSize - 1);
    const std::uint64_t bytes = std::uint64_t(count) * itemSize;
    if (bytes > 0xFFFFFFFFu)
        return nullptr;
    // A shift-0 request that would exactly fill the pool goes to the heap like the others.
    if (std::uint64_t(used) + bytes >= request->size)
        return TakeFromHeap(static_cast<std::uint32_t>(bytes), request->overflow);
    void* block = request->base + used;
    used += static_cast<std::uint32_t>(bytes);
    return block;
}

void* CMemoryRegions::TakeFromHeap(std::uint32_t bytes, std::uint32_t* overflow)
{
    void* block = std::calloc(bytes, 1);
    if (block == nullptr)
        return nullptr;
    // Kept so that the console memory can release them with its pools.
    m_heapBlocks.push_back(block);
    *overflow += bytes;
    m_overflowTotal += bytes;
    return block;
}

void CMemoryRegions::ClearPool(unsigned region)
{
    if (region < kNumRegions)
        std::memset(m_base[region], 0, kPoolSize[region]);
}

void CMemoryRegions::ResetCounters()
{
    for (unsigned r = 0; r < kNumRegions; ++r) {
        m_used[r] = 0;
        m_overflow[r] = 0;
    }
    m_overflowTotal = 0;
}
