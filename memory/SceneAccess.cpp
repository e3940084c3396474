#include "memory/SceneAccess.h"

#include "memory/CGlobalCopy.h"
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"
#include "model/MemStatus.h"

namespace {

// The scene memory of a console memory, its library 0. What only a scene memory can do (expand,
// compress, write back a stored scene) answers "not available" while the memory has none.
class CSceneMemoryAccess : public CSceneAccess
{
public:
    explicit CSceneMemoryAccess(CMixerMemoryBase* memory) : m_memory(memory) {}

    bool HasValidData(std::uint16_t scene) override
    {
        return Scenes() != nullptr && Scenes()->HasValidData(scene);
    }
    bool IsReadOnly(std::uint16_t scene) override
    {
        return Scenes() == nullptr || Scenes()->IsReadOnly(scene);
    }
    int GetProtect(std::uint16_t scene) override
    {
        return Scenes() != nullptr ? Scenes()->GetProtect(scene) : 1;
    }
    bool IsSceneAutoMode() override { return false; }
    std::uint32_t GetWorkSize() override { return 0; }
    int GetDataWithExpand(std::uint16_t, void*, std::uint8_t*) override
    {
        return kMemStatusNotAvailable;
    }
    int SetDataWithCompress(std::uint16_t, void*) override { return kMemStatusNotAvailable; }
    int GetDataInfo(std::uint16_t scene, void** address, std::uint32_t* size) override
    {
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
    int SetSceneDataCore(std::uint16_t, void*, std::uint32_t, std::uint32_t, std::uint8_t) override
    {
        return kMemStatusNotAvailable;
    }
    void ClearGlobalPasteUndo() override
    {
        auto* console = dynamic_cast<CMixerMemory*>(m_memory);
        if (console != nullptr && console->GetGlobalCopy() != nullptr)
            console->GetGlobalCopy()->ClearUndo();
    }

private:
    CLibraryBase* Scenes() const
    {
        CLibraryBase** libraries = m_memory->GetLibraries();
        return libraries != nullptr ? libraries[0] : nullptr;
    }

    CMixerMemoryBase* m_memory;
};

} // namespace

CSceneAccess* mem_NewSceneAccess(CMixerMemoryBase* memory)
{
    return new CSceneMemoryAccess(memory);
}
