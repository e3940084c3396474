#pragma once

#include "model/ElementDesc.h"

#include <cstdint>

class CElement;
class DirtyElements;
class CLibraryBase;
class ISceneShadow;

// Called when a pair of channels changes; takes the first channel of the pair.
using PairCallbackProc = void (*)(unsigned short channel);

// What an element needs of the console memory that owns it: storage from the memory's regions,
// the arrays of its fellow elements and libraries, the base addresses of scene and play buffer,
// and the switches every element shares, so that setting one through any element sets it for
// all. The console memory, CMixerMemoryBase, implements it.
class IElementMemory
{
public:
    // Storage. Region codes are in bits 28-31, as in the element descriptor's flags.
    virtual void* AllocateMemory(std::uint32_t count, std::uint16_t sizeShift,
                                 std::uint32_t regionCode) = 0;
    // count pointers from a pointer region, aligned for pointers.
    virtual void** AllocatePointers(std::uint32_t count, std::uint32_t regionCode) = 0;
    virtual int DeallocateMemory(void* block) = 0;

    // The element array and its fellow arrays and tables.
    virtual CElement** GetElements() const = 0;
    // Entries of the element array (built or not yet built).
    virtual std::uint32_t GetElementArraySize() const = 0;
    virtual std::uint32_t GetNumElements() const = 0;
    virtual CLibraryBase** GetLibraries() const = 0;
    virtual const ParamDesc* GetParamDescTable() const = 0;

    // Scene elements read and write at the scene target, which may be another copy of a scene.
    virtual std::uint8_t* GetSceneBaseAddress() const = 0;
    virtual std::uint8_t* GetSceneTargetAddress() const = 0;
    virtual std::uint8_t* GetPlayBufferBaseAddress() const = 0;

    // The switches shared by every element.
    virtual std::uint32_t GetRelatedDirtyMask() const = 0;
    virtual void SetRelatedDirtyMask(std::uint32_t kinds) = 0;
    virtual std::uint8_t GetGroupPairEnable() const = 0;
    virtual void SetGroupPairEnable(std::uint8_t on) = 0;
    virtual std::uint8_t GetFaderGroupEnable() const = 0;
    virtual void SetFaderGroupEnable(std::uint8_t on) = 0;
    virtual std::uint8_t GetFaderPairEnable() const = 0;
    virtual void SetFaderPairEnable(std::uint8_t on) = 0;
    virtual std::uint8_t GetSoloPairEnable() const = 0;
    virtual void SetSoloPairEnable(std::uint8_t on) = 0;
    virtual std::uint8_t GetEditFlagMask() const = 0;
    virtual void SetEditFlagMask(std::uint8_t on) = 0;
    virtual std::uint8_t GetDirectDirty() const = 0;
    virtual void SetDirectDirty(std::uint8_t on) = 0;
    virtual std::uint8_t GetPairCopying() const = 0;
    virtual void SetPairCopying(std::uint8_t on) = 0;
    virtual std::uint8_t GetRawAccess() const = 0;
    virtual std::uint8_t GetRecalling() const = 0;
    virtual std::uint8_t GetSceneRecalling() const = 0;

    // The pair callbacks and their switch.
    virtual std::uint8_t GetElmCallbackEnable() const = 0;
    virtual void SetElmCallbackEnable(std::uint8_t on) = 0;
    virtual PairCallbackProc GetChPairCallbackProc() const = 0;
    virtual int SetChPairCallbackProc(PairCallbackProc proc) = 0;
    virtual PairCallbackProc GetBusPairCallbackProc() const = 0;
    virtual int SetBusPairCallbackProc(PairCallbackProc proc) = 0;
    virtual PairCallbackProc GetAUXPairCallbackProc() const = 0;
    virtual int SetAUXPairCallbackProc(PairCallbackProc proc) = 0;

    // Which elements carry marks, per dirty plane; the elements keep it up to date.
    virtual DirtyElements* GetDirtyElements() = 0;

    // The scene memory's shadows of scene auto mode; null while the memory holds no scene memory.
    virtual ISceneShadow* GetSceneShadow() const = 0;

protected:
    // The memory is deleted as itself, never through this interface.
    ~IElementMemory() = default;
};
