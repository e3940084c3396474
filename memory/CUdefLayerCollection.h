#pragma once

#include "memory/CCollectionBase.h"

// The remote user-defined layers: four banks of sixteen channels.
class CUdefLayerCollection : public CCollectionBase
{
public:
    explicit CUdefLayerCollection(CMixerMemoryBase* memory);

    int Initialize() override;
};
