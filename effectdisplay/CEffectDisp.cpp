#include "effectdisplay/CEffectDisp.h"

#include "effectdisplay/FxAddressConversion.h"
#include "model/CElement.h"

#include <cstdio>

namespace {
constexpr int kEffectElement = 87;
constexpr std::uint32_t kEffectType = 49;
} // namespace

CElement* CEffectDisp::effectElement() const
{
    return m_elements ? m_elements[kEffectElement] : nullptr;
}

bool CEffectDisp::address(int unit, int position, FX_MEMAPI_ADR* out) const
{
    CElement* effect = effectElement();
    if (!effect || unit < 0 || std::uint32_t(unit) >= effect->GetNumChannels() || position < 0 ||
        position > 254)
        return false;
    const auto type = std::uint8_t(effect->GetIndParam(std::uint32_t(unit), kEffectType) & 0xFF);
    return fx_cnvDispToAdrOfs(type, std::uint8_t(position), out) == 1;
}

int CEffectDisp::GetParam(int unit, int position, FX_PRMINFO* info, unsigned long mask) const
{
    FX_MEMAPI_ADR a;
    if (!info || !address(unit, position, &a))
        return 0;
    CElement* effect = effectElement();
    const auto ch = std::uint32_t(unit);
    if (mask & FxRequest::kValue)
        info->value = effect->GetIndParam(ch, a.param);
    if (mask & FxRequest::kMaximum)
        info->maximum = effect->GetIndParamMax(a.param, ch);
    if (mask & FxRequest::kMinimum)
        info->minimum = effect->GetIndParamMin(a.param, ch);
    if (mask & FxRequest::kDefault)
        info->defaultValue = effect->GetIndParamDefault(a.param);
    if (mask & FxRequest::kVisibility)
        info->visible = 1;
    // The effect types' own value texts come with their layouts; until then the number.
    if ((mask & FxRequest::kAll) == FxRequest::kAll)
        std::snprintf(info->text, sizeof info->text, "%d", int(effect->GetIndParam(ch, a.param)));
    return 1;
}

int CEffectDisp::SetParam(int unit, int position, int value, unsigned long planes)
{
    FX_MEMAPI_ADR a;
    if (!address(unit, position, &a))
        return 0;
    const int result =
        effectElement()->SetIndParamAndDirty(std::uint32_t(unit), a.param, value, planes);
    return result >= 0 ? 1 : result;
}

void CEffectDisp::SetParamDirty(int unit, int position, unsigned long planes)
{
    FX_MEMAPI_ADR a;
    if (address(unit, position, &a))
        effectElement()->SetIndParamDirty(std::uint32_t(unit), a.param, std::uint32_t(planes));
}
