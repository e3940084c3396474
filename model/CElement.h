#pragma once

#include "model/DirtyPlanes.h"
#include "model/ElementDesc.h"
#include "model/ElementParams.h"
#include "model/IElementMemory.h"

#include <cstdint>

class CLibraryBase;
struct PairTable; // rows of the pair copy; defined with the pair copy itself

// One console element: the values of all its parameters over all its channels, their limits,
// the dirty planes, edit flags, an optional automix play buffer and the element's
// linked-parameter rule. Storage comes from the console memory's regions; the switches shared by
// every element live in the console memory, so setting one through any element sets it for all.
// Results are 0 or a negative status code (model/MemStatus.h).
class CElement
{
public:
    // Number of dirty arrays: kind 0 (per group) and kinds 1..11 (per parameter).
    static constexpr unsigned kNumDirtyKinds = 12;
    static constexpr std::uint32_t kAllDirtyKinds = DirtyPlanes::kAll;

    CElement(const ElementDesc* desc, IElementMemory* memory, std::uint32_t elementNumber);
    virtual ~CElement();

    CElement(const CElement&) = delete;
    CElement& operator=(const CElement&) = delete;

    virtual std::uint32_t GetNumTotalElements() const;
    virtual std::uint32_t GetElementNumber() const;
    virtual int GetElementName(char* buffer) const;
    virtual std::uint32_t GetNumChannels() const;
    virtual std::uint32_t GetNumGroups() const;
    virtual std::uint32_t GetNumParams() const;
    virtual std::int32_t GetIndParamMin(std::uint32_t index) const;
    virtual std::int32_t GetIndParamMin(std::uint32_t index, std::uint32_t channel) const;
    virtual std::int32_t GetIndParamMax(std::uint32_t index) const;
    virtual std::int32_t GetIndParamMax(std::uint32_t index, std::uint32_t channel) const;
    virtual std::int32_t GetIndParamDefault(std::uint32_t index) const;
    virtual std::uint32_t GetIndParamDescIndex(std::uint32_t index) const;
    virtual int SetIndParamAndDirty(std::uint32_t channel, std::uint32_t index, std::int32_t value,
                                    std::uint32_t kinds);
    virtual int SetIndParam(std::uint32_t channel, std::uint32_t index, std::int32_t value,
                            std::uint32_t kinds);
    virtual int SetIndParamAmx(std::uint32_t channel, std::uint32_t index, std::int32_t value);
    // SetIndParam of value on every channel of parameter index, done in one pass over the
    // parameter's stored bytes where no rule and no dirty mark can follow a write: true then;
    // false, and nothing done, where the writes have to go one by one (a rule or direct marking
    // on, a parameter whose range or reading depends on others, or one rewritten unchanged).
    bool FillParam(std::uint32_t index, std::int32_t value);
    virtual std::int32_t GetIndParam(std::uint32_t channel, std::uint32_t index) const;
    virtual std::uint32_t GetIndParamSize(std::uint32_t index) const;
    virtual std::uint32_t GetIndParamKind(std::uint32_t index) const;
    virtual int GetIndParamName(std::uint32_t index, char* buffer) const;
    virtual std::uint32_t GetIndParamGroup(std::uint32_t index) const;
    virtual int GetIndParamBlock(std::uint32_t index, std::uint32_t bufferSize, void* buffer) const;
    virtual std::uint32_t GetIndParamBlockSize(std::uint32_t index) const;
    virtual int CopyIndParamBlock(std::uint32_t srcElement, std::uint32_t srcIndex,
                                  std::uint32_t dstElement, std::uint32_t dstIndex);
    virtual int SetIndParamDirty(std::uint32_t channel, std::uint32_t index, std::uint32_t kinds);
    virtual int SetIndParamDirtyAmx(std::uint32_t channel, std::uint32_t index,
                                    std::uint32_t kinds);
    virtual int SetAllParamDirty(std::uint32_t kinds);
    virtual int GetIndParamDirty(std::uint32_t channel, std::uint32_t index, std::uint32_t kinds,
                                 std::uint8_t clear);
    virtual int ResetIndParamDirty(std::uint32_t channel, std::uint32_t index, std::uint32_t kinds);
    virtual int ResetAllParamDirty(std::uint32_t kinds);
    virtual std::uint32_t GetAllocatedBytesTotal() const;
    virtual std::uint32_t GetMaxParamsInGroup() const;
    virtual int GetParamsInGroup(std::uint32_t group, std::uint32_t channel,
                                 std::uint32_t* firstIndex, std::int32_t* values) const;
    virtual void SetGroupPairEnable(std::uint8_t on);
    virtual std::uint8_t GetGroupPairEnable() const;
    virtual void SetFaderGroupEnable(std::uint8_t on);
    virtual std::uint8_t GetFaderGroupEnable() const;
    virtual void SetFaderPairEnable(std::uint8_t on);
    virtual std::uint8_t GetFaderPairEnable() const;
    virtual void SetSoloPairEnable(std::uint8_t on);
    virtual std::uint8_t GetSoloPairEnable() const;
    virtual int PairCopy(std::uint32_t pairElement, std::uint32_t src, std::uint32_t dst,
                         std::uint8_t resetBoth, std::uint32_t kinds);
    virtual int LinkCopy(std::uint32_t element, std::uint32_t channel, std::uint32_t group,
                         std::uint32_t kinds);
    virtual std::uint32_t GetFlagRequire() const;
    virtual int SetIndEditFlag(std::uint32_t channel, std::uint32_t index, std::uint8_t on);
    virtual int GetIndEditFlag(std::uint32_t channel, std::uint32_t index) const;
    virtual bool IsLockedByAutomix(std::uint32_t channel, std::uint32_t index) const;
    virtual int GetElementDirty(std::uint32_t kinds) const;
    virtual int SetElementDirty(std::uint32_t kinds);
    virtual int SetIndPlayBuffer(std::uint32_t channel, std::uint32_t index, std::int32_t value);
    virtual std::int32_t GetIndPlayBuffer(std::uint32_t channel, std::uint32_t index) const;
    virtual int SyncPlayBufferWithScene();
    virtual int SyncPlayBufferWithScene(std::uint32_t channel);
    virtual std::uint8_t* GetIndParamAddress(std::uint32_t index) const;
    virtual int GetIndParamAddress(std::uint32_t channel, std::uint32_t index,
                                   std::uint8_t** address, std::uint32_t* size,
                                   std::uint32_t* bit) const;
    virtual bool IsReadOnly() const;
    virtual int SetIndParamDirtyCore(std::uint32_t channel, std::uint32_t index,
                                     std::uint32_t kinds);
    virtual int GetIndSceneParamAddessOffset(std::uint32_t channel, std::uint32_t index,
                                             std::uint32_t* offset, std::uint32_t* size,
                                             std::uint32_t* bit) const;
    virtual std::uint8_t* GetSceneBaseAddress() const;
    virtual int GetIndPlayBufferAddessOffset(std::uint32_t channel, std::uint32_t index,
                                             std::uint32_t* offset, std::uint32_t* size,
                                             std::uint32_t* bit) const;
    virtual std::uint8_t* GetPlayBufferBaseAddress() const;
    virtual std::uint8_t GetRecalling() const;
    virtual std::uint8_t GetSceneRecalling() const;
    virtual std::uint8_t GetPairCopying() const;
    virtual void SetEditFlagMask(std::uint8_t on);
    virtual std::uint8_t GetEditFlagMask() const;
    virtual bool IsNonBackup() const;
    virtual void SetCallbackEnable(std::uint8_t on);
    virtual void SetChPairCallbackProc(PairCallbackProc proc);
    virtual void SetBusPairCallbackProc(PairCallbackProc proc);
    virtual void SetAUXPairCallbackProc(PairCallbackProc proc);
    virtual void ChPairCallback(unsigned short channel);
    virtual void BusPairCallback(unsigned short channel);
    virtual void AUXPairCallback(unsigned short channel);
    virtual CLibraryBase** GetLibrary() const;
    // The console memory the element belongs to, for rules that need more of it than the values.
    IElementMemory* GetMemory() const { return m_memory; }
    virtual int SetRelatedParam(std::uint32_t element, std::uint32_t channel, std::uint32_t index,
                                std::int32_t value, std::uint32_t kinds);
    virtual void SetGroupProcPtr(GroupProc proc);
    virtual std::uint8_t ExecGroupProc(std::uint32_t channel, std::uint32_t index,
                                       std::int32_t value, std::uint32_t kinds);
    virtual std::uint32_t GetRelatedDIrtyFlag() const;
    virtual int PairCopyCore(const PairTable* table, std::uint32_t src, std::uint32_t dst,
                             std::uint8_t resetBoth, std::uint32_t kinds);
    virtual int PairCopyChAUX(std::uint32_t srcAUX, std::uint32_t dstAUX, std::uint8_t resetBoth,
                              std::uint32_t kinds);
    virtual int SetIndParamCoreComp(std::uint32_t channel, std::uint32_t index, std::int32_t value,
                                    std::uint8_t compare);

    // Live CElement objects.
    static int sNumAllocatedForClass;

private:
    bool InRange(std::uint32_t channel, std::uint32_t index) const
    {
        return channel < m_numChannels && index < m_numParams;
    }
    const ParamDesc& Param(std::uint32_t index) const;
    std::uint8_t* Relocated(std::uint8_t* address) const;
    bool RewritesUnchangedName(std::uint32_t index) const;
    // The channel-dependent range of a graphic EQ band; false for every other parameter.
    bool GEQBandLimits(std::uint32_t index, std::uint32_t channel, std::int32_t* min,
                       std::int32_t* max) const;
    void RunPairCallback(PairCallbackProc proc, unsigned short channel) const;
    std::int32_t Clamp(std::uint32_t channel, std::uint32_t index, std::int32_t value) const;
    bool IsSceneEditExempt(std::uint32_t index) const;
    void MarkSceneEdited();
    int StoreThroughRule(std::uint32_t channel, std::uint32_t index, std::int32_t value,
                         std::uint32_t kinds, bool markDirty);
    CElement* ElementAt(std::uint32_t element) const;

    // Bit arrays: the bits of one dirty kind or the edit flags.
    std::uint32_t DirtyBitCount(unsigned kind) const;
    std::uint32_t DirtyBitPosition(unsigned kind, std::uint32_t channel, std::uint32_t index) const;
    bool ArrayIsClear(const std::uint8_t* array, std::uint32_t bits) const;
    // The planes with marks; the console memory's list of marked elements follows it.
    void SetSummary(std::uint32_t summary);

    const ElementDesc* m_desc;
    const ParamDesc* m_paramDesc;
    IElementMemory* m_memory;
    CElement** m_elements;
    CLibraryBase** m_libraries;
    std::uint32_t m_elementNumber;
    std::uint32_t m_numChannels;
    std::uint32_t m_numParams;
    std::uint32_t m_numGroups;
    std::uint32_t m_flagRequire;
    bool m_hasEditFlags;
    bool m_hasPlayBuffer;
    bool m_inScene;
    std::uint8_t** m_values;
    std::uint8_t** m_playBuffers;
    std::uint8_t* m_dirty[kNumDirtyKinds];
    std::uint8_t* m_editFlags;
    std::uint32_t m_summary;
    std::uint32_t m_allocatedBytes;
    std::uint32_t m_maxParamsInGroup;
    GroupProc m_groupProc;
};
