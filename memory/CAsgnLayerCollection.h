#pragma once

#include "memory/CCollectionBase.h"

// The user-assignable layers: four banks, one per channel of the layers.
class CAsgnLayerCollection : public CCollectionBase
{
public:
    explicit CAsgnLayerCollection(CMixerMemoryBase* memory);

    int Initialize() override;
};
