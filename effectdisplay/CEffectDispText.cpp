// The 8-character value texts of the effect parameters. Until the formatters are laid in, a
// parameter's text is its display value as a number.
#include "effectdisplay/CEffectDisp.h"

#include <cstdio>

std::uint32_t CEffectDisp::GetDispPrmData(int ofs, FX_PRM* prm, signed char* text)
{
    std::int32_t value = 0;
    const std::uint32_t r = GetDispPrmValue(ofs, prm, &value);
    if (!(r & FxResult::kDone) || !text)
        return r;
    char shown[9] = {};
    std::snprintf(shown, sizeof shown, "%8d", int(value));
    for (int i = 0; i < 9; ++i)
        text[i] = static_cast<signed char>(shown[i]);
    return FxResult::kDone;
}
