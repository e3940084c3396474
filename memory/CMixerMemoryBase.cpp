/*
 * Takes storage for elements, libraries and pointer arrays from a set of regions, and holds the
 * switches and base addresses that elements read back through the memory interface. A derived
 * class must allocate the element array before it builds elements, because the array size bounds
 * the valid numbers. Elements are separate heap objects, while the array of pointers to them comes
 * from a region. Region storage is not released piece by piece, so teardown deletes the elements
 * and leaves the rest to the region object.
 */
#include "memory/CMixerMemoryBase.h"

CMixerMemoryBase::CMixerMemoryBase(const std::uint32_t* elementDescTable,
                                   const ParamDesc* paramDescTable)
    : m_elements(nullptr), m_libraries(nullptr), m_collections(nullptr), m_elementArraySize(0),
      m_elementDescTable(elementDescTable), m_paramDescTable(paramDescTable)
{
    // Does not touch the array pointers, the array size or the two table pointers, which is why
    // the initialiser list sets them.
    ClearState();
}

CMixerMemoryBase::~CMixerMemoryBase()
{
    // Both callback switches go off before the elements are deleted, so code run from an element's
    // destructor reads them as disabled.
    m_libCallbackEnable = 0;
    m_elmCallbackEnable = 0;
    DestroyElements();
}

void CMixerMemoryBase::ClearState()
{
    m_rawAccess = 0;
    m_recalling = 0;
    m_sceneRecalling = 0;
    m_numElements = 0;
    m_relatedDirtyMask = CElement::kAllDirtyKinds;
    m_sceneBase = nullptr;
    m_sceneTarget = nullptr;
    m_playBufferBase = nullptr;
    m_groupPairEnable = 0;
    m_faderGroupEnable = 1;
    m_faderPairEnable = 1;
    m_soloPairEnable = 1;
    m_editFlagMask = 0;
    m_elmCallbackEnable = 0;
    m_directDirty = 0;
    m_pairCopying = 0;
    m_chPairCallback = nullptr;
    m_busPairCallback = nullptr;
    m_auxPairCallback = nullptr;
    m_numLibraries = 0;
    m_numCollections = 0;
    m_libCallbackEnable = 0;
    m_colFlipBalanceCh = 0;
    m_regions.ResetCounters();
}

void* CMixerMemoryBase::AllocateMemory(std::uint32_t count, std::uint16_t sizeShift,
                                       std::uint32_t regionCode)
{
    AllocMemPrm request;
    if (!m_regions.MakeRequest(regionCode, &request))
        return nullptr;
    return AllocateMemoryCommon(count, sizeShift, &request);
}

void* CMixerMemoryBase::AllocateMemoryCommon(std::uint32_t count, std::uint16_t sizeShift,
                                             AllocMemPrm* request)
{
    return m_regions.Allocate(count, sizeShift, request);
}

int CMixerMemoryBase::DeallocateMemory(void*)
{
    // Pools are given back only as a whole, with the console memory.
    return 0;
}

std::uint32_t CMixerMemoryBase::GetMemorySize(std::uint32_t regionCode) const
{
    const int region = CMemoryRegions::RegionOf(regionCode);
    return region < 0 ? 0 : m_regions.Used(static_cast<unsigned>(region));
}

std::uint8_t CMixerMemoryBase::GetLibCallbackEnable() const
{
    return m_libCallbackEnable;
}

void CMixerMemoryBase::SetLibCallbackEnable(std::uint8_t on)
{
    m_libCallbackEnable = on;
}

std::uint8_t CMixerMemoryBase::GetColFlipBalanceCh() const
{
    return m_colFlipBalanceCh;
}

void CMixerMemoryBase::SetColFlipBalanceCh(std::uint8_t on)
{
    m_colFlipBalanceCh = on;
}

std::uint8_t CMixerMemoryBase::GetElmCallbackEnable() const
{
    return m_elmCallbackEnable;
}

void CMixerMemoryBase::SetElmCallbackEnable(std::uint8_t on)
{
    m_elmCallbackEnable = on;
}

PairCallbackProc CMixerMemoryBase::GetChPairCallbackProc() const
{
    return m_chPairCallback;
}

int CMixerMemoryBase::SetChPairCallbackProc(PairCallbackProc proc)
{
    m_chPairCallback = proc;
    return 1;
}

PairCallbackProc CMixerMemoryBase::GetBusPairCallbackProc() const
{
    return m_busPairCallback;
}

int CMixerMemoryBase::SetBusPairCallbackProc(PairCallbackProc proc)
{
    m_busPairCallback = proc;
    return 1;
}

PairCallbackProc CMixerMemoryBase::GetAUXPairCallbackProc() const
{
    return m_auxPairCallback;
}

int CMixerMemoryBase::SetAUXPairCallbackProc(PairCallbackProc proc)
{
    m_auxPairCallback = proc;
    return 1;
}

void** CMixerMemoryBase::AllocatePointers(std::uint32_t count, std::uint32_t regionCode)
{
    constexpr std::uint32_t words = sizeof(void*) / 4;
    AllocMemPrm request;
    if (!m_regions.MakeRequest(regionCode, &request))
        return nullptr;
    // With 8-byte pointers and 12 bytes used, 12 % 8 leaves 4, so 4 single bytes are taken first
    // and the array starts at offset 16. A count of 0 takes no padding.
    const std::uint32_t misalign = *request.used % sizeof(void*);
    if (misalign != 0 && count != 0)
        AllocateMemoryCommon(sizeof(void*) - misalign, 0, &request);
    // Asked for in 4-byte units: 10 pointers of 8 bytes become 20 units with shift 2.
    return static_cast<void**>(AllocateMemoryCommon(count * words, 2, &request));
}

void CMixerMemoryBase::AllocateElementArray(std::uint32_t count)
{
    m_elements = reinterpret_cast<CElement**>(AllocatePointers(count, 0xB0000000u));
    // A failed allocation leaves the size at 0, and that size bounds BuildElement, DestroyElements
    // and the loop below, so none of them touches a null array.
    m_elementArraySize = m_elements != nullptr ? count : 0;
    for (std::uint32_t i = 0; i < m_elementArraySize; ++i)
        m_elements[i] = nullptr;
    m_dirtyElements.reset(m_elementArraySize);
}

void CMixerMemoryBase::BuildElement(const ElementDesc* desc, std::uint32_t number)
{
    if (number >= m_elementArraySize)
        return;
    // The count rises before the constructor runs, so an element that asks its memory for the
    // count during construction is already included.
    ++m_numElements;
    m_elements[number] = new CElement(desc, this, number);
}

void CMixerMemoryBase::AllocateLibraryArray()
{
    m_libraries = reinterpret_cast<CLibraryBase**>(AllocatePointers(kNumLibraries, 0xC0000000u));
    for (std::uint32_t i = 0; m_libraries != nullptr && i < kNumLibraries; ++i)
        m_libraries[i] = nullptr;
}

void CMixerMemoryBase::SetBaseAddresses()
{
    m_sceneBase = m_regions.Base(0x0);
    m_sceneTarget = m_sceneBase;
    m_playBufferBase = m_regions.Base(0x9);
}

void CMixerMemoryBase::DestroyElements()
{
    for (std::uint32_t i = 0; i < m_elementArraySize; ++i) {
        // Slots not built hold null, which delete accepts; clearing each slot makes a second call
        // delete nothing.
        delete m_elements[i];
        m_elements[i] = nullptr;
    }
}
