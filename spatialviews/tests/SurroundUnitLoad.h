#pragma once

#include "ElementNumbers.h"
#include "memory/SceneRecordLoad.h"
#include "server/TMemAPI.h"

#include <QMutexLocker>

#include <cstdint>
#include <vector>

// A surround effect put into an effect unit as an opened file puts it there: the console
// refuses the surround types as a change.
namespace SurroundUnitLoad {

constexpr int kEarlyReflection = 62;
constexpr int kAutoDoppler = 63;
constexpr int kFieldRotation = 64;
constexpr int kEffectTypeIndex = int(SceneRecordLoad::kEffectTypeIndex);
using SceneRecordLoad::kScenes;

using SceneRecordLoad::loadAsFileDoes;
using SceneRecordLoad::sceneRecordWithType;

// The unit of the editor's model given the type as a file opened in the editor gives it; true
// when the unit then holds it.
inline bool intoModel(TMemAPI& server, int unit, int type)
{
    {
        QMutexLocker<TMemAPI> guard(&server);
        if (!SceneRecordLoad::loadEffectType(*server.memory(), unit, type))
            return false;
    }
    return (server.getIndParam(kEffect, kEffectTypeIndex, unit) & 0xFF) == type;
}

} // namespace SurroundUnitLoad
