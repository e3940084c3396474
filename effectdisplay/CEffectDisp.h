#pragma once

#include "effectdisplay/FxTypes.h"

class CElement;

// The effect display: reads and writes effect parameters by display position of a unit,
// mapping each position to the console memory address behind it.
class CEffectDisp
{
public:
    explicit CEffectDisp(CElement** elements) : m_elements(elements) {}

    // Fills info for the parts mask asks; answers 1 for a plain value, 0 for no position.
    int GetParam(int unit, int position, FX_PRMINFO* info, unsigned long mask) const;
    // 1 when the value was written.
    int SetParam(int unit, int position, int value, unsigned long planes);
    void SetParamDirty(int unit, int position, unsigned long planes);

private:
    CElement* effectElement() const;
    bool address(int unit, int position, FX_MEMAPI_ADR* out) const;

    CElement** m_elements;
};
