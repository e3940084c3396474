// The position maths of the surround effects. Until it is laid in, a change of one of their
// words touches nothing else.
#include "effectdisplay/CEffectDisp.h"

std::uint32_t CEffectDisp::UpdateErxDispPrmData(int, int, FX_PRM*)
{
    return FxResult::kDone;
}

std::uint32_t CEffectDisp::UpdateAdopDispPrmData(int, int, FX_PRM*)
{
    return FxResult::kDone;
}

std::uint32_t CEffectDisp::UpdateFrotDispPrmData(int, int, FX_PRM*)
{
    return FxResult::kDone;
}
