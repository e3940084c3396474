/*
 * Gives the effect units their starting state. powerOn writes each unit's type and then calls
 * loadFactorySetting, which reads that type back, copies the matching default record into the
 * unit's parameters and runs the library's recall callback on the result. Everything is written
 * through the effect element of the mixer memory; no state is kept here.
 */
#include "console/CConsoleEffectUnits.h"

#include "ElementNumbers.h"

#include "effectdisplay/FxTables.h"
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"
#include "memory/FxFixups.h"
#include "model/CElement.h"

namespace {

// The loops add 0 to 31 to kEffectParam1, so the parameter numbers must be consecutive and each
// default record must hold this many words.
constexpr std::uint32_t kNumWords = 32;
constexpr std::uint32_t kTitleLength = 16;
constexpr std::uint32_t kAllKinds = CElement::kAllDirtyKinds;

} // namespace

int CConsoleEffectUnits::defaultRecord(int type)
{
    for (int r = 0; r < kFxDefaultCount; ++r)
        if (EffDefault[r].type == type)
            return r;
    return -1;
}

// The unit's type must be set beforehand, as it picks the record. False means nothing was written:
// no effect element, a unit out of range or an unknown type.
bool CConsoleEffectUnits::loadFactorySetting(CMixerMemory& memory, std::uint32_t unit)
{
    CElement** elements = memory.GetElements();
    CElement* effect = elements ? elements[kEffect] : nullptr;
    if (!effect || unit >= kNumUnits || unit >= effect->GetNumChannels())
        return false;
    const std::int32_t type = effect->GetIndParam(unit, kEffectType);
    if (!knownType(type))
        return false;
    const int r = defaultRecord(type);
    if (r >= 0) {
        const FxDefaultRecord& record = EffDefault[r];
        for (std::uint32_t k = 0; k < kNumWords; ++k)
            effect->SetIndParamAndDirty(unit, kEffectParam1 + k, record.words[k], kAllKinds);
        for (std::uint32_t k = 0; k < kTitleLength; ++k)
            effect->SetIndParamAndDirty(unit, kEffectTitle1 + k, std::uint8_t(record.title[k]),
                                        kAllKinds);
        effect->SetIndParamAndDirty(unit, kEffectMix, record.mix, kAllKinds);
    } else {
        // Without a default record only the words are zeroed; title and mix keep their values.
        for (std::uint32_t k = 0; k < kNumWords; ++k)
            effect->SetIndParamAndDirty(unit, kEffectParam1 + k, 0, kAllKinds);
    }
    // What a recall of an effect into the unit brings into line: tempo base, the unit's DSP,
    // the freeze points, the derived words of the tape machine and surround effects.
    CallbackParams params{};
    params.elements = elements;
    params.mask = kAllKinds;
    params.channel = std::uint16_t(unit);
    fx_LibRecallCallBack(CLibraryBase::kEventRecalled, params);
    return true;
}

void CConsoleEffectUnits::powerOn(CMixerMemory& memory)
{
    CElement** elements = memory.GetElements();
    CElement* effect = elements ? elements[kEffect] : nullptr;
    if (!effect)
        return;
    // Switching on edits no scene: the mask keeps the scene's edited mark as the reset left it.
    const std::uint8_t mask = elements[0]->GetEditFlagMask();
    elements[0]->SetEditFlagMask(1);
    for (std::uint32_t unit = 0; unit < kNumUnits && unit < effect->GetNumChannels(); ++unit) {
        effect->SetIndParamAndDirty(unit, kEffectType, kPowerOnTypes[unit], kAllKinds);
        loadFactorySetting(memory, unit);
    }
    // Puts back the mask found on entry, not a fixed value, so a caller's own setting survives.
    elements[0]->SetEditFlagMask(mask);
}
