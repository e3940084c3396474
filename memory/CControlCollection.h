#pragma once

#include "memory/CCollectionBase.h"

// The MIDI control-change table: one bank.
class CControlCollection : public CCollectionBase
{
public:
    explicit CControlCollection(CMixerMemoryBase* memory);

    int Initialize() override;
};
