/*
 * Passes the scene operations of CSceneAccess on to library 0 of a console memory. Scenes() looks
 * the library up and tests its type on every call, so nothing is cached and a library put in place
 * later is found by the next call. Where the lookup fails, a method gives its own fallback instead
 * of reaching into a scene.
 */
#include "memory/SceneAccess.h"

#include "memory/CMixerMemoryBase.h"
#include "memory/CSceneMemory.h"
#include "model/MemStatus.h"

namespace {

// The scene memory of a console memory, its library 0; a memory without one answers "not
// available" to everything.
class CSceneMemoryAccess : public CSceneAccess
{
public:
    // memory must not be null, as Scenes() dereferences it, and it must outlive this object, which
    // only keeps the pointer.
    explicit CSceneMemoryAccess(CMixerMemoryBase* memory) : m_memory(memory) {}

    bool HasValidData(std::uint16_t scene) override
    {
        return Scenes() != nullptr && Scenes()->HasValidData(scene);
    }
    bool IsReadOnly(std::uint16_t scene) override
    {
        // Without a scene memory the answer is true, so a caller that asks before storing is held
        // back.
        return Scenes() == nullptr || Scenes()->IsReadOnly(scene);
    }
    int GetProtect(std::uint16_t scene) override
    {
        return Scenes() != nullptr ? Scenes()->GetProtect(scene) : 1;
    }
    bool IsSceneAutoMode() override { return Scenes() != nullptr && Scenes()->IsSceneAutoMode(); }
    std::uint32_t GetWorkSize() override
    {
        return Scenes() != nullptr ? Scenes()->GetWorkSize() : 0;
    }
    int GetDataWithExpand(std::uint16_t scene, void* out, std::uint8_t* converted) override
    {
        return Scenes() != nullptr ? Scenes()->GetDataWithExpand(scene, out, converted)
                                   : kMemStatusNotAvailable;
    }
    int SetDataWithCompress(std::uint16_t scene, void* record) override
    {
        return Scenes() != nullptr ? Scenes()->SetDataWithCompress(scene, record)
                                   : kMemStatusNotAvailable;
    }
    int GetDataInfo(std::uint16_t scene, void** address, std::uint32_t* size) override
    {
        // Both outputs are cleared before the failure is returned, so the caller never sees
        // leftover values in them.
        if (Scenes() == nullptr) {
            *address = nullptr;
            *size = 0;
            return kMemStatusNotAvailable;
        }
        return Scenes()->GetDataInfo(scene, address, size);
    }
    int GetData(std::uint16_t scene, void* buffer, std::uint32_t size) override
    {
        return Scenes() != nullptr ? Scenes()->GetData(scene, buffer, size)
                                   : kMemStatusNotAvailable;
    }
    int SetSceneDataCore(std::uint16_t scene, void* data, std::uint32_t size, std::uint32_t kinds,
                         std::uint8_t force) override
    {
        return Scenes() != nullptr ? Scenes()->SetSceneDataCore(scene, data, size, kinds, force)
                                   : kMemStatusNotAvailable;
    }
    void ClearGlobalPasteUndo() override
    {
        if (Scenes() != nullptr)
            Scenes()->ClearGlobalPasteUndo();
    }

private:
    CSceneMemory* Scenes() const
    {
        CLibraryBase** libraries = m_memory->GetLibraries();
        // A null entry or a library of another class also ends as null here, because dynamic_cast
        // tests the object's real type.
        return libraries != nullptr ? dynamic_cast<CSceneMemory*>(libraries[0]) : nullptr;
    }

    CMixerMemoryBase* m_memory;
};

} // namespace

CSceneAccess* mem_NewSceneAccess(CMixerMemoryBase* memory)
{
    // The caller owns the object and may delete it through the base class, whose destructor is
    // virtual.
    return new CSceneMemoryAccess(memory);
}
