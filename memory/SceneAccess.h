#pragma once

#include <cstdint>

class CMixerMemoryBase;

// What the channel and global copiers need of the scene memory: whether a stored scene can be
// read or written, the scene expanded into a block and stored back compressed, and the stored
// (compressed) form of a scene for the global paste's undo. Scene numbers are the scene memory's
// entries; 101 to 200 are the second copies of scenes 1 to 100.
class CSceneAccess
{
public:
    virtual ~CSceneAccess() = default;

    virtual bool HasValidData(std::uint16_t scene) = 0;
    virtual bool IsReadOnly(std::uint16_t scene) = 0;
    virtual int GetProtect(std::uint16_t scene) = 0;
    virtual bool IsSceneAutoMode() = 0;
    // The bytes an expanded scene may take.
    virtual std::uint32_t GetWorkSize() = 0;
    virtual int GetDataWithExpand(std::uint16_t scene, void* out, std::uint8_t* converted) = 0;
    virtual int SetDataWithCompress(std::uint16_t scene, void* record) = 0;
    virtual int GetDataInfo(std::uint16_t scene, void** address, std::uint32_t* size) = 0;
    virtual int GetData(std::uint16_t scene, void* buffer, std::uint32_t size) = 0;
    virtual int SetSceneDataCore(std::uint16_t scene, void* data, std::uint32_t size,
                                 std::uint32_t kinds, std::uint8_t force) = 0;
    virtual void ClearGlobalPasteUndo() = 0;
};

// The access to the scene memory of a console memory (its library 0).
CSceneAccess* mem_NewSceneAccess(CMixerMemoryBase* memory);
