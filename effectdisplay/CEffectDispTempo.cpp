// Tempo-synchronised delay times and modulation speeds. Until the tempo maths is laid in, a
// change of a synchronised parameter touches nothing else.
#include "effectdisplay/CEffectDisp.h"

std::uint32_t CEffectDisp::SyncStart(int, FX_PRM*)
{
    return FxResult::kDone;
}

int CEffectDisp::CheckTempoPrm(int, int, int value, FX_PRM*)
{
    return value;
}
