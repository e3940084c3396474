#pragma once

#include "memory/CCollectionBase.h"

// The user-defined keys: eight banks, one per channel of the keys.
class CUdefKeyCollection : public CCollectionBase
{
public:
    explicit CUdefKeyCollection(CMixerMemoryBase* memory);

    int Initialize() override;
};
