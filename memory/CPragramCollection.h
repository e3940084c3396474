#pragma once

#include "memory/CCollectionBase.h"

// The MIDI program-change table: one bank.
class CPragramCollection : public CCollectionBase
{
public:
    explicit CPragramCollection(CMixerMemoryBase* memory);

    int Initialize() override;
};
