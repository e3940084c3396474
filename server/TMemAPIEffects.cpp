// Effect parameters reach the model through the effect display, which knows where each
// effect type keeps its parameters.
#include "server/TMemAPI.h"

#include "ElementNumbers.h"

#include "effectdisplay/CEffectDisp.h"
#include "effectdisplay/FxAddressConversion.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "model/FxTypeChecks.h"

#include <QMutexLocker>

#include <cstdlib>

namespace {

constexpr std::uint32_t kEffectType = 49;

} // namespace

// The second position when there is one and the address is not the converted one, else the
// first.
bool TMemAPI::effectPosition(std::uint32_t element, std::uint32_t index, int channel, int* unit,
                             int* position, std::uint32_t* convertedIndex, bool* paired) const
{
    QMutexLocker<const TMemAPI> guard(this);
    const int u = std::abs(channel);
    CElement* effect = m_memory->GetElements()[kEffect];
    if (!effect || std::uint32_t(u) >= effect->GetNumChannels())
        return false;
    const auto type = std::uint8_t(effect->GetIndParam(std::uint32_t(u), kEffectType) & 0xFF);
    FX_MEMAPI_ADR address{element, index};
    FX_ADR2POS found;
    if (fx_cnvAdrToDispPos(type, &address, &found) != 1)
        return false;
    FX_MEMAPI_ADR converted;
    if (fx_cnvDispToAdrOfs(type, found.pos0, &converted) != 1)
        return false;
    *unit = u;
    *position = (found.pos1 < 255 && index != converted.param) ? found.pos1 : found.pos0;
    if (convertedIndex)
        *convertedIndex = converted.param;
    if (paired)
        *paired = found.pos1 < 255;
    return true;
}

bool TMemAPI::getFxParam(FX_PRMINFO& info, std::uint32_t e, std::uint32_t index, int channel,
                         int what) const
{
    QMutexLocker<const TMemAPI> guard(this);
    int unit = 0;
    int position = 0;
    if (!m_effectDisp || !effectPosition(e, index, channel, &unit, &position))
        return false;
    // A position the display cannot read (a foreign type, a field the type has no value for)
    // leaves the answer to the model.
    return (m_effectDisp->GetParam(unit, position, &info, static_cast<unsigned long>(what)) &
            FxResult::kDone) != 0;
}

bool TMemAPI::setFxParam(std::uint32_t e, std::uint32_t index, int channel, std::int32_t value,
                         std::uint32_t planes)
{
    QMutexLocker<TMemAPI> guard(this);
    int unit = 0;
    int position = 0;
    if (!m_effectDisp || !effectPosition(e, index, channel, &unit, &position))
        return false;
    setDocumentDirty(true);
    m_effectDisp->SetParam(unit, position, value, planes);
    return true;
}

bool TMemAPI::isHiddenFxParam(int unit, int position) const
{
    FX_PRMINFO info;
    // The display object is replaced under the lock when the memory is reset.
    QMutexLocker<const TMemAPI> guard(this);
    if (!m_effectDisp)
        return false;
    // A position the display does not know at all is as hidden as one the type does not use.
    const std::uint32_t answer =
        m_effectDisp->GetParam(unit, position, &info, FxRequest::kVisibility);
    return !(answer & FxResult::kDone) || info.enabled == 0;
}

unsigned long TMemAPI::chkHugeFxType(unsigned char unit, unsigned char type) const
{
    QMutexLocker<const TMemAPI> guard(this);
    return fx_chkHugeFxType(unit, type, m_memory->GetElements());
}

int TMemAPI::getFxConfirm(int unit, int a, int b, int c, signed char* out) const
{
    return fx_getConf(unit, a, b, c, out);
}
