#pragma once

#include "ElementNumbers.h"
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"
#include "model/MemStatus.h"

#include <cstdint>
#include <vector>

// An effect type put into an effect unit as an opened file puts it there. The type check refuses
// some types as a change (outside a recall), so the current scene is read as a record, as a file
// saved from it holds it, the type written into the record, and the record delivered back as a
// file load delivers the current scene: the memory recalls it. The caller holds the memory's
// lock.
namespace SceneRecordLoad {

constexpr std::uint32_t kEffectTypeIndex = 49;
constexpr std::uint32_t kScenes = 0;
// Every plane a file load delivers.
constexpr std::uint32_t kLoadPlanes = 8159;

// The current scene of a console memory as a record with the unit's type written in; false
// when the record could not be read or written.
inline bool sceneRecordWithType(CMixerMemory& memory, int unit, int type,
                                std::vector<std::uint8_t>* record)
{
    CLibraryBase* scenes = memory.Library(kScenes);
    if (!scenes)
        return false;
    record->assign(scenes->GetDataSize(), 0);
    if (record->empty() ||
        scenes->GetCurrentData(0, 0, record->data(), std::uint32_t(record->size())) != 0)
        return false;
    const int written = scenes->InsertIndParamToBuf(kEffect, kEffectTypeIndex, std::uint32_t(unit),
                                                    type, record->data());
    if (written != kMemStatusOK && written != kMemStatusSameParam)
        return false;
    // A file's record carries its checksum; one written into is summed again.
    return scenes->SetCheckSumToBuffer(record->data(), std::uint32_t(record->size())) == 0;
}

// The record delivered into a console memory as the current scene of an opened file is.
inline bool loadAsFileDoes(CMixerMemory& memory, const std::vector<std::uint8_t>& record)
{
    CLibraryBase* scenes = memory.Library(kScenes);
    return scenes && scenes->SetCurrentData(0, 0, kLoadPlanes, record.data(),
                                            std::uint32_t(record.size()), 0) == 0;
}

// Both steps: the unit given the type as an opened file gives it.
inline bool loadEffectType(CMixerMemory& memory, int unit, int type)
{
    std::vector<std::uint8_t> record;
    return sceneRecordWithType(memory, unit, type, &record) && loadAsFileDoes(memory, record);
}

} // namespace SceneRecordLoad
