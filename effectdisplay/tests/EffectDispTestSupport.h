#pragma once

#include "effectdisplay/CEffectDisp.h"
#include "memory/CMixerMemory.h"

#include <memory>

// A console memory after its power-on reset, as the display tests start from.
inline std::unique_ptr<CMixerMemory> poweredOnMemory()
{
    auto memory = std::make_unique<CMixerMemory>();
    memory->Initialize();
    memory->PowerOnReset();
    return memory;
}

// An effect display over the memory's elements.
inline std::unique_ptr<CEffectDisp> displayOver(CMixerMemory& memory)
{
    CEffectDisp* display = nullptr;
    fx_displibInit(&display, memory.GetElements());
    return std::unique_ptr<CEffectDisp>(display);
}
