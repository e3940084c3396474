#pragma once

#include "effectdisplay/FxTypes.h"

#include <cstdint>

class CElement;

// The effect display: what the 32 raw parameter words of an effect unit mean for the unit's
// effect type, position by position, and how a new display value goes back into the words with
// the console's cross-parameter rules. It keeps nothing but the model's element array: every
// operation reads the model afresh into a buffer of its own, so a change made at the console is
// seen by the next call. It has no lock; the memory server calls it under its model lock only.
// Answers are the FxResult codes.
class CEffectDisp
{
public:
    CEffectDisp() = default;
    virtual ~CEffectDisp();

    CEffectDisp(const CEffectDisp&) = delete;
    CEffectDisp& operator=(const CEffectDisp&) = delete;

    // Parameter knobs, positions 0 to 31
    virtual std::uint32_t Initialize(CElement** elements);
    // Positions above 63 are the special items; the others the knobs.
    virtual std::uint32_t GetParam(int unit, int pos, FX_PRMINFO* info, unsigned long mask);
    virtual std::uint32_t SetParam(int unit, int pos, int value, unsigned long flags);
    // The current display value plus difference.
    virtual std::uint32_t SetParam2(int unit, int pos, int difference, unsigned long flags);
    // Switches an on/off position: 1 turns an off one on, 0 an on one off.
    virtual std::uint32_t SetParam3(int unit, int pos, int value, unsigned long flags);
    virtual std::uint32_t GetParamDirty(int unit, int pos, unsigned long kind, unsigned char flag);
    virtual std::uint32_t SetParamDirty(int unit, int pos, unsigned long flags);
    virtual std::uint32_t ResetParamDirty(int unit, int pos, unsigned long flags);
    // Writes the buffer's words back into the model.
    virtual std::uint32_t UpdateMemory(int unit, FX_PRM* prm, unsigned long flags);
    // Takes the unit's tempo base; the model's answer of the last write.
    virtual int InitTempoPrmBase(int unit);
    virtual std::uint32_t GetMainParam(int unit, int pos, FX_PRMINFO* info, unsigned long mask);
    virtual std::uint32_t SetMainParam(int unit, int pos, int value, unsigned long flags);
    // 1 when the knob's word (either word of a two-word one) is dirty, else 0.
    virtual std::uint32_t GetMainParamDirty(int unit, int pos, unsigned long kind,
                                            unsigned char flag);
    virtual std::uint32_t SetMainParamDirty(int unit, int pos, unsigned long flags);
    virtual std::uint32_t ResetMainParamDirty(int unit, int pos, unsigned long flags);
    virtual std::uint32_t SetPrmBuf(int unit, FX_PRM* prm);
    // Value, range and name of the parameter at a word offset.
    virtual std::uint32_t GetDispPrmName(int type, int ofs, signed char* name);
    virtual std::uint32_t GetDispPrmMax(int type, int ofs, std::int32_t* max);
    virtual std::uint32_t GetDispPrmValue(int ofs, FX_PRM* prm, std::int32_t* value);
    // A new display value into the buffer, with every rule that ties other words to it.
    virtual std::uint32_t UpdateDispPrmData(int unit, int ofs, int value, FX_PRM* prm);
    // The type's record in the default table: 1, or 2 (index 0) when it has none.
    virtual std::uint32_t GetDefaultTblIndex(unsigned char type, unsigned char* index);

    // Special display positions
    virtual std::uint32_t GetSubParam(int unit, int pos, FX_PRMINFO* info, int mask);
    virtual std::uint32_t SetSubParam(int unit, int pos, int value, unsigned long flags);
    virtual std::uint32_t GetSubParamDirty(int unit, int pos, unsigned long kind,
                                           unsigned char flag);
    virtual std::uint32_t SetSubParamDirty(int unit, int pos, unsigned long flags);
    virtual std::uint32_t ResetSubParamDirty(int unit, int pos, unsigned long flags);

    // Value texts
    virtual std::uint32_t GetDispPrmData(int ofs, FX_PRM* prm, signed char* text);

    // Tempo-synchronised parameters
    virtual std::uint32_t SyncStart(int unit, FX_PRM* prm);
    // The value to store, possibly limited.
    virtual int CheckTempoPrm(int unit, int ofs, int value, FX_PRM* prm);

    // Surround effect positions
    virtual std::uint32_t UpdateErxDispPrmData(int unit, int ofs, FX_PRM* prm);
    virtual std::uint32_t UpdateAdopDispPrmData(int unit, int ofs, FX_PRM* prm);
    virtual std::uint32_t UpdateFrotDispPrmData(int unit, int ofs, FX_PRM* prm);

protected:
    CElement* element(std::uint32_t number) const;
    // The unit's kEffectType, or 256 when the unit or the effect element is missing.
    int unitType(int unit) const;
    // The console's sampling-rate code, kCurrentFs: 0 and 1 the single rates, 2 and 3 the double.
    int currentFs() const;

    CElement** m_elements = nullptr;
};

// Creates a display object over the model's element array and stores it in out.
void fx_displibInit(CEffectDisp** out, CElement** elements);
