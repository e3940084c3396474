/*
 * Stands in for the scene memory in copier tests. SceneStore holds the scenes and the switches
 * that provoke refusals, and SceneAccessDouble answers the CSceneAccess calls from it. Both sides
 * share the store, so a test can fill it, hand the double to a copier and then inspect what was
 * written. Images are plain bytes here: the calls that expand or compress merely copy.
 */
#pragma once

#include "memory/CGlobalCopy.h"
#include "memory/CMixerMemory.h"
#include "memory/SceneAccess.h"
#include "model/CElement.h"
#include "model/MemStatus.h"

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <vector>

// Stored scenes for the copier tests: each scene is kept expanded, as the region-0 image of the
// console memory, so that a test reads its values through the elements (SceneValue). Scenes
// above 100 are the second copies of the scene auto mode.
struct SceneStore
{
    // The console is not owned and has to outlive the store, since SceneValue reads through it
    // later.
    explicit SceneStore(CMixerMemory* console)
        : memory(console), workSize(console->GetMemorySize(0x00000000u))
    {
    }

    // The console memory's edit buffer as it is now becomes the stored scene.
    void StoreEditBuffer(std::uint16_t scene)
    {
        const std::uint8_t* base = memory->GetSceneBaseAddress();
        scenes[scene].assign(base, base + workSize);
    }

    // Points the console's scene target at the stored image, reads one parameter and points it
    // back at the edit buffer. Without the last step later reads through the elements would still
    // land in the stored scene. A scene that was not stored makes at() throw before the target is
    // moved.
    std::int32_t SceneValue(std::uint16_t scene, std::uint32_t element, std::uint32_t channel,
                            std::uint32_t index)
    {
        memory->SetSceneTargetAddress(scenes.at(scene).data());
        const std::int32_t value = memory->GetElements()[element]->GetIndParam(channel, index);
        memory->SetSceneTargetAddress(memory->GetSceneBaseAddress());
        return value;
    }

    CMixerMemory* memory;
    std::uint32_t workSize;
    std::map<std::uint16_t, std::vector<std::uint8_t>> scenes;
    std::set<std::uint16_t> protectedScenes;
    std::set<std::uint16_t> readOnlyScenes;
    // Writes of these scenes fail with the code given.
    std::map<std::uint16_t, int> failingWrites;
    // Reads of the stored form of these scenes fail.
    std::set<std::uint16_t> failingReads;
    // Makes SetDataWithCompress write the second copy too; SetSceneDataCore ignores it.
    bool autoMode = false;
    // May stay null: ClearGlobalPasteUndo then just counts the call.
    CGlobalCopy* globalCopy = nullptr;
    int globalUndoClears = 0;
};

class SceneAccessDouble : public CSceneAccess
{
public:
    explicit SceneAccessDouble(std::shared_ptr<SceneStore> store) : m_store(std::move(store)) {}

    bool HasValidData(std::uint16_t scene) override { return Has(scene); }
    bool IsReadOnly(std::uint16_t scene) override { return m_store->readOnlyScenes.count(scene); }
    int GetProtect(std::uint16_t scene) override
    {
        return m_store->protectedScenes.count(scene) != 0 ? 1 : 0;
    }
    bool IsSceneAutoMode() override { return m_store->autoMode; }
    std::uint32_t GetWorkSize() override { return m_store->workSize; }
    int GetDataWithExpand(std::uint16_t scene, void* out, std::uint8_t* converted) override
    {
        *converted = 0;
        if (!Has(scene))
            return kMemStatusNotAvailable;
        std::memcpy(out, m_store->scenes[scene].data(), m_store->workSize);
        return kMemStatusOK;
    }
    // In scene auto mode a stored scene's second copy follows it.
    int SetDataWithCompress(std::uint16_t scene, void* record) override
    {
        // Tested before anything is stored, so a failing write leaves the old scene in place.
        const auto failing = m_store->failingWrites.find(scene);
        if (failing != m_store->failingWrites.end())
            return failing->second;
        const auto* bytes = static_cast<const std::uint8_t*>(record);
        m_store->scenes[scene].assign(bytes, bytes + m_store->workSize);
        // Storing scene 5 also fills scene 105, while storing scene 105 itself copies nothing
        // further.
        if (m_store->autoMode && scene <= kShadowOffset)
            m_store->scenes[std::uint16_t(scene + kShadowOffset)] = m_store->scenes[scene];
        return kMemStatusOK;
    }
    // A missing scene is reported by a null address and size 0, with an OK status.
    int GetDataInfo(std::uint16_t scene, void** address, std::uint32_t* size) override
    {
        *address = nullptr;
        *size = 0;
        if (Has(scene)) {
            *address = m_store->scenes[scene].data();
            *size = std::uint32_t(m_store->scenes[scene].size());
        }
        return kMemStatusOK;
    }
    int GetData(std::uint16_t scene, void* buffer, std::uint32_t size) override
    {
        // Has comes first so that the operator[] behind it cannot create an empty entry for an
        // unknown scene. Only this read consults failingReads.
        if (!Has(scene) || size < m_store->scenes[scene].size() ||
            m_store->failingReads.count(scene) != 0)
            return kMemStatusOutOfRange;
        std::memcpy(buffer, m_store->scenes[scene].data(), m_store->scenes[scene].size());
        return kMemStatusOK;
    }
    // Takes the bytes at the length given, which may differ from workSize, and ignores the last
    // two arguments.
    int SetSceneDataCore(std::uint16_t scene, void* data, std::uint32_t size, std::uint32_t,
                         std::uint8_t) override
    {
        const auto failing = m_store->failingWrites.find(scene);
        if (failing != m_store->failingWrites.end())
            return failing->second;
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        m_store->scenes[scene].assign(bytes, bytes + size);
        return kMemStatusOK;
    }
    void ClearGlobalPasteUndo() override
    {
        ++m_store->globalUndoClears;
        if (m_store->globalCopy != nullptr)
            m_store->globalCopy->ClearUndo();
    }

private:
    static constexpr std::uint16_t kShadowOffset = 100;

    // An entry without bytes counts as absent, and find keeps the question from adding one to the
    // map.
    bool Has(std::uint16_t scene) const
    {
        const auto found = m_store->scenes.find(scene);
        return found != m_store->scenes.end() && !found->second.empty();
    }

    std::shared_ptr<SceneStore> m_store;
};
