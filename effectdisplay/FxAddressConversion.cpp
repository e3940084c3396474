#include "effectdisplay/FxAddressConversion.h"

#include "effectdisplay/CEffectDisp.h"

namespace {

// The 32 parameters of an effect unit sit at indexes 16..47 of kEffect. Until the effect
// types' own layouts are laid in, every type shows parameter n at display position n - 1,
// with no second position.
constexpr std::uint16_t kEffectElement = 87;
constexpr std::uint16_t kFirstParam = 16;
constexpr std::uint16_t kParamCount = 32;

} // namespace

int fx_cnvAdrToDispPos(unsigned char effectType, FX_MEMAPI_ADR* address, FX_ADR2POS* position)
{
    if (effectType > kLastEffectType)
        return 2;
    if (!address || !position || address->element != kEffectElement ||
        address->index < kFirstParam || address->index >= kFirstParam + kParamCount)
        return 0;
    position->first = std::uint8_t(address->index - kFirstParam);
    position->second = 255;
    return 1;
}

int fx_cnvDispToAdrOfs(unsigned char effectType, unsigned char position, FX_MEMAPI_ADR* address)
{
    if (effectType > kLastEffectType)
        return 2;
    if (!address || position >= kParamCount)
        return 0;
    address->element = kEffectElement;
    address->index = std::uint16_t(kFirstParam + position);
    return 1;
}

int fx_getConf(int, int, int, int, signed char* out)
{
    if (out)
        *out = 0;
    return 0;
}
