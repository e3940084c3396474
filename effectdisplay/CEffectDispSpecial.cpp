// The special display positions 64 to 131: mix, bypass, tempo, freeze, meters, switches and the
// surround effects' automation. Until they are laid in, no special position exists for any type.
#include "effectdisplay/CEffectDisp.h"

std::uint32_t CEffectDisp::GetSubParam(int, int, FX_PRMINFO*, int)
{
    return FxResult::kNotOfType;
}

std::uint32_t CEffectDisp::SetSubParam(int, int, int, unsigned long)
{
    return FxResult::kNotOfType;
}

std::uint32_t CEffectDisp::GetSubParamDirty(int, int, unsigned long, unsigned char)
{
    return FxResult::kNotOfType;
}

std::uint32_t CEffectDisp::SetSubParamDirty(int, int, unsigned long)
{
    return FxResult::kNotOfType;
}

std::uint32_t CEffectDisp::ResetSubParamDirty(int, int, unsigned long)
{
    return FxResult::kNotOfType;
}
