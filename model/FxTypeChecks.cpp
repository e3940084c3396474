#include "model/FxTypeChecks.h"
#include "ElementNumbers.h"

#include "model/CElement.h"

namespace {

constexpr std::uint8_t kNumFxUnits = 4;
constexpr std::uint8_t kLastFxType = 67;

// kEffect's kEffectType, kBackupCurrentFs's kCurrentFs, kEffectAddOnEnable's kAddOnEnable.
constexpr std::uint32_t kEffectType = 49;
constexpr std::uint32_t kCurrentFs = 0;
constexpr std::uint32_t kAddOnEnable = 0;

// The DSP of each unit: one row for the single sampling rates (classes 0 and 1), one for the
// double rates (2 and 3), where the last two units have none.
constexpr std::uint8_t kFxDspAssign[2][kNumFxUnits] = {
    {0, 1, 0, 1},
    {0, 1, kNoFxDsp, kNoFxDsp},
};

bool addOnEnabled(std::uint8_t type, CElement** elements)
{
    const CElement* enable = elements ? elements[kEffectAddOnEnable] : nullptr;
    return enable && type < enable->GetNumChannels() &&
           enable->GetIndParam(type, kAddOnEnable) != 0;
}

// The console counts its effect units from one and keeps the types 18 and 41 to its units 1
// and 2; counted as channels here, those are units 0 and 1.
bool firstTwoUnitsOnly(FxTypeClass typeClass, std::uint8_t unit)
{
    return typeClass == FxTypeClass::FirstTwoUnits && unit >= 2;
}

bool outsideConsole(std::uint8_t unit, std::uint8_t type)
{
    return unit >= kNumFxUnits || type > kLastFxType;
}

// A value that does not fit the checks' byte arguments is outside every range they accept.
std::uint8_t narrowed(std::int64_t value)
{
    return value < 0 || value > 254 ? 255 : std::uint8_t(value);
}

std::uint8_t currentType(CElement** elements, std::uint32_t unit)
{
    return narrowed(elements ? elements[kEffect]->GetIndParam(unit, kEffectType) : 0);
}

} // namespace

FxTypeClass fx_typeClass(std::uint8_t type)
{
    if (type == 18 || type == 41)
        return FxTypeClass::FirstTwoUnits;
    if ((type >= 52 && type <= 60) || (type >= 65 && type <= 67))
        return FxTypeClass::AddOn;
    if ((type >= 43 && type <= 48) || type == 50 || type == 51 || (type >= 61 && type <= 64) ||
        type > kLastFxType)
        return FxTypeClass::NotAvailable;
    return FxTypeClass::Standard;
}

std::uint8_t fx_unitDsp(std::uint8_t unit, CElement** elements)
{
    if (unit >= kNumFxUnits)
        return kNoFxDsp;
    const CElement* fs = elements ? elements[kBackupCurrentFs] : nullptr;
    const std::int32_t rate = fs ? fs->GetIndParam(0, kCurrentFs) : 0;
    return kFxDspAssign[(rate >> 1) & 1][unit];
}

std::int16_t fx_chkRclValidity(std::uint8_t unit, std::uint8_t type, std::uint8_t, std::uint8_t,
                               CElement** elements)
{
    if (outsideConsole(unit, type))
        return kFxNotAvailable;
    const std::uint8_t dsp = fx_unitDsp(unit, elements);
    const FxTypeClass typeClass = fx_typeClass(type);
    if (typeClass == FxTypeClass::NotAvailable || firstTwoUnitsOnly(typeClass, unit))
        return kFxNotAvailable;
    if (typeClass == FxTypeClass::AddOn && !addOnEnabled(type, elements))
        return kFxAddOnDisabled;
    return dsp < kNoFxDsp ? kFxValid : kFxNoDsp;
}

std::uint32_t fx_chkUsableFxType(std::uint8_t unit, std::uint8_t type, CElement** elements)
{
    const FxTypeClass typeClass = fx_typeClass(type);
    if (outsideConsole(unit, type) || typeClass == FxTypeClass::NotAvailable)
        return 1;
    if (firstTwoUnitsOnly(typeClass, unit))
        return 2;
    if (typeClass == FxTypeClass::AddOn && !addOnEnabled(type, elements))
        return 3;
    return 0;
}

std::uint32_t fx_chkHugeFxType(std::uint8_t unit, std::uint8_t type, CElement** elements)
{
    const FxTypeClass typeClass = fx_typeClass(type);
    if (outsideConsole(unit, type) || typeClass == FxTypeClass::NotAvailable)
        return 1;
    if (typeClass == FxTypeClass::AddOn && !addOnEnabled(type, elements))
        return 1;
    return 0;
}

int mem_FxTypeValidity(std::uint32_t unit, std::int32_t type, CElement** elements)
{
    return fx_chkRclValidity(narrowed(unit), narrowed(type), currentType(elements, 0),
                             currentType(elements, 1), elements);
}

int mem_FxTypeCombiValidity(std::uint32_t unit, const std::int32_t types[4], CElement** elements)
{
    // The unit picks its own entry of the four; a unit past them has no entry to read.
    if (unit >= kNumFxUnits || types == nullptr)
        return kFxNotAvailable;
    return fx_chkRclValidity(narrowed(unit), narrowed(types[unit]), narrowed(types[0]),
                             narrowed(types[1]), elements);
}
