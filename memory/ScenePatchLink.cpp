#include "memory/ScenePatchLink.h"

#include "memory/CMixerMemoryBase.h"
#include "memory/SceneRecordFormat.h"

namespace {

// The live scene, whatever image a library is recalling into.
std::uint8_t* LiveScene(const CMixerMemoryBase* memory)
{
    return memory != nullptr ? memory->GetSceneBaseAddress() : nullptr;
}

std::uint8_t Checked(std::uint16_t patch)
{
    return patch > ScenePatchLink::kMaxPatch ? 0 : std::uint8_t(patch);
}

} // namespace

namespace ScenePatchLink {

void SetCurrentInPatch(CMixerMemoryBase* memory, std::uint16_t patch)
{
    if (std::uint8_t* scene = LiveScene(memory))
        SceneRecordFormat::SetInPatch(scene, Checked(patch));
}

void SetCurrentOutPatch(CMixerMemoryBase* memory, std::uint16_t patch)
{
    if (std::uint8_t* scene = LiveScene(memory))
        SceneRecordFormat::SetOutPatch(scene, Checked(patch));
}

std::uint16_t GetCurrentInPatch(const CMixerMemoryBase* memory)
{
    const std::uint8_t* scene = LiveScene(memory);
    return scene != nullptr ? SceneRecordFormat::GetInPatch(scene) : 0;
}

std::uint16_t GetCurrentOutPatch(const CMixerMemoryBase* memory)
{
    const std::uint8_t* scene = LiveScene(memory);
    return scene != nullptr ? SceneRecordFormat::GetOutPatch(scene) : 0;
}

} // namespace ScenePatchLink
