// Effect parameters reach the model through the effect display, which knows where each
// effect type keeps its parameters.
#include "server/TMemAPI.h"

#include "editors/effects/CEffectDisp.h"
#include "editors/effects/FxAddressConversion.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"

#include <QMutexLocker>

#include <cstdlib>

namespace {

constexpr std::uint32_t kEffect = 87;
constexpr std::uint32_t kEffectType = 49;

struct Redirection
{
    int unit = 0;
    int position = 0;
};

// The display position of an effect address for the unit's current effect type: the second
// position when there is one and the address is not the converted one, else the first.
bool redirect(CMixerMemory& memory, std::uint32_t element, std::uint32_t index, int channel,
              Redirection* out)
{
    const int unit = std::abs(channel);
    CElement* effect = memory.GetElements()[kEffect];
    if (!effect || std::uint32_t(unit) >= effect->GetNumChannels())
        return false;
    const auto type = std::uint8_t(effect->GetIndParam(std::uint32_t(unit), kEffectType) & 0xFF);
    FX_MEMAPI_ADR address{std::uint16_t(element), std::uint16_t(index)};
    FX_ADR2POS position;
    if (fx_cnvAdrToDispPos(type, &address, &position) != 1)
        return false;
    FX_MEMAPI_ADR converted;
    if (fx_cnvDispToAdrOfs(type, position.first, &converted) != 1)
        return false;
    out->unit = unit;
    out->position =
        (position.second < 255 && index != converted.index) ? position.second : position.first;
    return true;
}

} // namespace

bool TMemAPI::getFxParam(FX_PRMINFO& info, std::uint32_t e, std::uint32_t index, int channel,
                         int what) const
{
    QMutexLocker<TMemAPI> guard(const_cast<TMemAPI*>(this));
    Redirection r;
    if (!m_effectDisp || !redirect(*m_memory, e, index, channel, &r))
        return false;
    return m_effectDisp->GetParam(r.unit, r.position, &info, static_cast<unsigned long>(what)) != 0;
}

bool TMemAPI::setFxParam(std::uint32_t e, std::uint32_t index, int channel, std::int32_t value,
                         std::uint32_t planes)
{
    QMutexLocker<TMemAPI> guard(this);
    Redirection r;
    if (!m_effectDisp || !redirect(*m_memory, e, index, channel, &r))
        return false;
    setDocumentDirty(true);
    m_effectDisp->SetParam(r.unit, r.position, value, planes);
    return true;
}

bool TMemAPI::isHiddenFxParam(int unit, int position) const
{
    if (!m_effectDisp)
        return false;
    FX_PRMINFO info;
    QMutexLocker<TMemAPI> guard(const_cast<TMemAPI*>(this));
    m_effectDisp->GetParam(unit, position, &info, FxRequest::kVisibility);
    return info.visible == 0;
}

int TMemAPI::getFxConfirm(int unit, int a, int b, int c, signed char* out) const
{
    return fx_getConf(unit, a, b, c, out);
}
