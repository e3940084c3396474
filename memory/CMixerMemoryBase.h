#pragma once

#include "memory/CMemoryRegions.h"
#include "model/CElement.h"
#include "model/DirtyElements.h"
#include "model/ElementDesc.h"
#include "model/IElementMemory.h"

#include <cstdint>

class CLibraryBase;
class CCollectionBase;

// What every element, library and collection of the console memory shares: the regions they
// take their storage from, the element, library and collection arrays, and the switches and base
// addresses that all elements read. CMixerMemory builds the console's contents on top of it; a
// memory over other descriptor tables can be built the same way.
class CMixerMemoryBase : public IElementMemory
{
public:
    static constexpr std::uint32_t kNumLibraries = 11;
    static constexpr std::uint32_t kNumCollections = 12;

    CMixerMemoryBase(const std::uint32_t* elementDescTable, const ParamDesc* paramDescTable);
    virtual ~CMixerMemoryBase();

    CMixerMemoryBase(const CMixerMemoryBase&) = delete;
    CMixerMemoryBase& operator=(const CMixerMemoryBase&) = delete;

    virtual int Initialize() = 0;
    virtual int PowerOnReset() = 0;
    void* AllocateMemory(std::uint32_t count, std::uint16_t sizeShift,
                         std::uint32_t regionCode) override;
    virtual void* AllocateMemoryCommon(std::uint32_t count, std::uint16_t sizeShift,
                                       AllocMemPrm* request);
    int DeallocateMemory(void* block) override;
    virtual std::uint32_t GetMemorySize(std::uint32_t regionCode) const;
    virtual std::uint8_t GetLibCallbackEnable() const;
    virtual void SetLibCallbackEnable(std::uint8_t on);
    virtual std::uint8_t GetColFlipBalanceCh() const;
    virtual void SetColFlipBalanceCh(std::uint8_t on);
    std::uint8_t GetElmCallbackEnable() const override;
    void SetElmCallbackEnable(std::uint8_t on) override;
    PairCallbackProc GetChPairCallbackProc() const override;
    int SetChPairCallbackProc(PairCallbackProc proc) override;
    PairCallbackProc GetBusPairCallbackProc() const override;
    int SetBusPairCallbackProc(PairCallbackProc proc) override;
    PairCallbackProc GetAUXPairCallbackProc() const override;
    int SetAUXPairCallbackProc(PairCallbackProc proc) override;
    ISceneShadow* GetSceneShadow() const override { return m_sceneShadow; }
    DirtyElements* GetDirtyElements() override { return &m_dirtyElements; }
    // The scene memory registers itself here when it is built and clears it when it goes.
    void SetSceneShadow(ISceneShadow* shadow) { m_sceneShadow = shadow; }

    // Bytes that did not fit their region and came from the heap.
    std::uint32_t GetOverflowTotal() const { return m_regions.OverflowTotal(); }

    // count pointers from a pointer region (0x8, 0xB, 0xC, 0xD), aligned for pointers.
    void** AllocatePointers(std::uint32_t count, std::uint32_t regionCode) override;

    CElement** GetElements() const override { return m_elements; }
    // Entries of the element array (built or not yet built).
    std::uint32_t GetElementArraySize() const override { return m_elementArraySize; }
    std::uint32_t GetNumElements() const override { return m_numElements; }
    CLibraryBase** GetLibraries() const override { return m_libraries; }
    CCollectionBase** GetCollections() const { return m_collections; }
    const std::uint32_t* GetElementDescTable() const { return m_elementDescTable; }
    const ParamDesc* GetParamDescTable() const override { return m_paramDescTable; }

    std::uint32_t GetRelatedDirtyMask() const override { return m_relatedDirtyMask; }
    void SetRelatedDirtyMask(std::uint32_t kinds) override { m_relatedDirtyMask = kinds; }

    std::uint8_t* GetSceneBaseAddress() const override { return m_sceneBase; }
    std::uint8_t* GetSceneTargetAddress() const override { return m_sceneTarget; }
    // Points the scene elements at another copy of a scene; the scene base puts them back.
    void SetSceneTargetAddress(std::uint8_t* target) { m_sceneTarget = target; }
    std::uint8_t* GetPlayBufferBaseAddress() const override { return m_playBufferBase; }

    std::uint8_t GetGroupPairEnable() const override { return m_groupPairEnable; }
    void SetGroupPairEnable(std::uint8_t on) override { m_groupPairEnable = on; }
    std::uint8_t GetFaderGroupEnable() const override { return m_faderGroupEnable; }
    void SetFaderGroupEnable(std::uint8_t on) override { m_faderGroupEnable = on; }
    std::uint8_t GetFaderPairEnable() const override { return m_faderPairEnable; }
    void SetFaderPairEnable(std::uint8_t on) override { m_faderPairEnable = on; }
    std::uint8_t GetSoloPairEnable() const override { return m_soloPairEnable; }
    void SetSoloPairEnable(std::uint8_t on) override { m_soloPairEnable = on; }
    std::uint8_t GetEditFlagMask() const override { return m_editFlagMask; }
    void SetEditFlagMask(std::uint8_t on) override { m_editFlagMask = on; }
    std::uint8_t GetDirectDirty() const override { return m_directDirty; }
    void SetDirectDirty(std::uint8_t on) override { m_directDirty = on; }
    std::uint8_t GetPairCopying() const override { return m_pairCopying; }
    void SetPairCopying(std::uint8_t on) override { m_pairCopying = on; }

    std::uint8_t GetRawAccess() const override { return m_rawAccess; }
    void SetRawAccess(std::uint8_t on) { m_rawAccess = on; }
    std::uint8_t GetRecalling() const override { return m_recalling; }
    std::uint8_t GetSceneRecalling() const override { return m_sceneRecalling; }
    // The scene memory sets both together.
    void SetRecalling(std::uint8_t recalling, std::uint8_t sceneRecalling)
    {
        m_recalling = recalling;
        m_sceneRecalling = sceneRecalling;
    }

protected:
    // The state of a freshly built memory before anything is allocated.
    void ClearState();
    // Takes the element array from its region; its entries start empty.
    void AllocateElementArray(std::uint32_t count);
    // Counts the element and builds it at its number in the element array.
    void BuildElement(const ElementDesc* desc, std::uint32_t number);
    void AllocateLibraryArray();
    // Scene base and target at the start of region 0, play-buffer base at region 9.
    void SetBaseAddresses();
    // Deletes every element built so far, in index order.
    void DestroyElements();
    CMemoryRegions& Regions() { return m_regions; }

    CElement** m_elements;
    CLibraryBase** m_libraries;
    CCollectionBase** m_collections;
    std::uint32_t m_elementArraySize;
    std::uint32_t m_numElements;
    std::uint32_t m_relatedDirtyMask;
    std::uint8_t* m_sceneBase;
    std::uint8_t* m_sceneTarget;
    std::uint8_t* m_playBufferBase;
    std::uint8_t m_groupPairEnable;
    std::uint8_t m_faderGroupEnable;
    std::uint8_t m_faderPairEnable;
    std::uint8_t m_soloPairEnable;
    std::uint8_t m_editFlagMask;
    std::uint8_t m_elmCallbackEnable;
    std::uint8_t m_directDirty;
    std::uint8_t m_pairCopying;
    PairCallbackProc m_chPairCallback;
    PairCallbackProc m_busPairCallback;
    PairCallbackProc m_auxPairCallback;
    std::uint32_t m_numLibraries;
    std::uint8_t m_libCallbackEnable;
    std::uint32_t m_numCollections;
    std::uint8_t m_colFlipBalanceCh;
    const std::uint32_t* m_elementDescTable;
    const ParamDesc* m_paramDescTable;
    std::uint8_t m_rawAccess;
    std::uint8_t m_recalling;
    std::uint8_t m_sceneRecalling;
    ISceneShadow* m_sceneShadow = nullptr;
    DirtyElements m_dirtyElements;

private:
    CMemoryRegions m_regions;
};
