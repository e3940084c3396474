/*
 * Recomputes effect-unit values that depend on other parameters, on the effect type or on the
 * sampling rate. The type-specific fix-ups first test the unit's type and do nothing when it
 * differs, so callers run them in turn without choosing. They then raise the edit flag mask for
 * their own scope, read from kEffect and write back to kEffect or kEffectAdditional. fx_comnInit
 * runs a first pass and installs the two recall callbacks, which later repeat the work for all
 * units or for the recalled one.
 */
#include "memory/FxFixups.h"
#include "ElementNumbers.h"

#include "model/CElement.h"
#include "model/DirtyPlanes.h"
#include "model/FxTypeChecks.h"
#include "model/MemStatus.h"

#include <algorithm>

namespace {

constexpr int kNumFxUnits = 4;

// kEffect
constexpr std::uint32_t kFirstEffectParam = 16; // kEffectParam1
constexpr std::uint32_t kLastEffectParam = 47;  // kEffectParam32
constexpr std::uint32_t kEffectType = 49;
constexpr std::uint32_t kEffectBPM = 50;
constexpr std::uint32_t kEffectUtility = 53;
// kBackupEffect: kEffectTempoBasePrm1 lies five below kEffectParam1.
constexpr std::uint32_t kTempoBaseOffset = 5;
// Parameters 16 to 47 land on 11 to 42 after the offset of five, so the BPM takes the index
// directly behind them.
constexpr std::uint32_t kEffectTempoBaseBPM = 43;
// kBackupCurrentFs
constexpr std::uint32_t kCurrentFs = 0;

// Effect types that keep derived values.
constexpr std::int32_t kFreezeType = 41;
constexpr std::int32_t kEQType = 56;
constexpr std::int32_t kReelhausType = 57;
constexpr std::int32_t kEarlyRefType = 62;
constexpr std::int32_t kAutoDopplerType = 63;
constexpr std::int32_t kLastSurroundType = 64;

constexpr std::uint32_t kAllPlanes = DirtyPlanes::kAll;
// The tempo base is the editor's own copy: it is not marked for the editor's display.
constexpr std::uint32_t kTempoBasePlanes = 0x1FDF;

constexpr std::uint32_t kScnLibrary = 0;
constexpr std::uint32_t kEffectLibrary = 6;
constexpr std::uint32_t kRecallCallbackBit = 0x2000000;
constexpr std::uint32_t kRecallEvent = CLibraryBase::kEventRecalled;

std::int32_t effectParam(CElement** elements, int unit, std::uint32_t index)
{
    return elements[kEffect]->GetIndParam(std::uint32_t(unit), index);
}

void setEffectParam(CElement** elements, int unit, std::uint32_t index, std::int32_t value)
{
    elements[kEffect]->SetIndParamAndDirty(std::uint32_t(unit), index, value, kAllPlanes);
}

void setAdditional(CElement** elements, int unit, std::uint32_t index, std::int32_t value)
{
    elements[kEffectAdditional]->SetIndParamAndDirty(std::uint32_t(unit), index, value, kAllPlanes);
}

std::int32_t samplingRateClass(CElement** elements)
{
    return elements[kBackupCurrentFs]->GetIndParam(0, kCurrentFs) & 3;
}

// Only the low two bits of the current rate count here: classes 2 and 3 are the double rates, 0
// and 1 the single ones.
bool isDoubleRate(CElement** elements)
{
    return samplingRateClass(elements) >= 2;
}

bool validUnit(CElement** elements, int unit)
{
    return elements != nullptr && unit >= 0 && unit < kNumFxUnits;
}

// The range is inclusive at both ends. The unit is checked before the read, so null elements or a
// unit outside 0 to 3 answers false, and the fix-ups rely on this before they touch elements[0].
bool unitHasType(CElement** elements, int unit, std::int32_t first, std::int32_t last)
{
    if (!validUnit(elements, unit))
        return false;
    const std::int32_t type = effectParam(elements, unit, kEffectType);
    return type >= first && type <= last;
}

// The writes of a fix-up bring the unit into line with itself; they are no edit of the scene.
// The mask in force before is put back, so that a fix-up inside a delivery that holds it
// raised does not lower it.
class EditFlagMaskRaised
{
public:
    explicit EditFlagMaskRaised(CElement** elements)
        : m_first(elements[0]), m_before(m_first->GetEditFlagMask())
    {
        m_first->SetEditFlagMask(1);
    }
    ~EditFlagMaskRaised() { m_first->SetEditFlagMask(m_before); }
    EditFlagMaskRaised(const EditFlagMaskRaised&) = delete;
    EditFlagMaskRaised& operator=(const EditFlagMaskRaised&) = delete;

private:
    // Must stay declared before m_before: members are initialised in this order, and m_before is
    // read through m_first.
    CElement* m_first;
    std::uint8_t m_before;
};

// Two 14-bit parameters, high part first, as one 28-bit value.
std::int32_t position28(CElement** elements, int unit, std::uint32_t high)
{
    // Each half is cut to 14 bits so that stray upper bits of the low part cannot spill into the
    // high part. High 7 and low 16312 give 7 * 16384 + 16312 = 131000.
    const std::uint32_t hi = std::uint32_t(effectParam(elements, unit, high)) & 0x3FFF;
    const std::uint32_t lo = std::uint32_t(effectParam(elements, unit, high + 1)) & 0x3FFF;
    return std::int32_t(hi << 14 | lo);
}

void setPosition28(CElement** elements, int unit, std::uint32_t high, std::int32_t value)
{
    setEffectParam(elements, unit, high, value >> 14 & 0x3FFF);
    setEffectParam(elements, unit, high + 1, value & 0x3FFF);
}

// Two 14-bit parameters, high part first, as one 27-bit value.
std::int32_t value27(CElement** elements, int unit, std::uint32_t high)
{
    const std::uint32_t hi = std::uint32_t(effectParam(elements, unit, high));
    const std::uint32_t lo = std::uint32_t(effectParam(elements, unit, high + 1));
    // The mask keeps the result between 0 and 134217727, so the difference of two such values
    // always fits a signed 32-bit integer.
    return std::int32_t((hi << 14 | lo) & 0x7FFFFFF);
}

// Expects low not to exceed high; callers with unordered bounds must sort them first.
std::int32_t clamped(std::int32_t value, std::int32_t low, std::int32_t high)
{
    return value < low ? low : value > high ? high : value;
}

// For a unit of type 62 both the early-reflection step and the automation step act; the other
// calls return at their type test.
void fixUnitAfterRecall(CElement** elements, int unit)
{
    fx_frzClipSample(elements, unit);
    fx_InitReelhausRelatePrm(elements, unit);
    fx_InitErxRelatePrm(elements, unit);
    fx_InitAdopRelatePrm(elements, unit);
    fx_InitIsspAutomation(elements, unit);
    fx_clipEQFreqValue(elements, unit);
}

// The additional parameters exist for the first unit only.
void fixSurroundOfFirstUnit(CElement** elements)
{
    fx_InitErxRelatePrm(elements, 0);
    fx_InitAdopRelatePrm(elements, 0);
    fx_InitIsspAutomation(elements, 0);
}

} // namespace

int fx_InitTempoPrmBase(CElement** elements, int unit)
{
    if (!validUnit(elements, unit))
        return kMemStatusOutOfRange;
    CElement* tempoBase = elements[kBackupEffect];
    const auto channel = std::uint32_t(unit);
    // The copies are plain current values, taken when this runs. A later change to kEffect does
    // not reach the tempo base until the function is called again.
    for (std::uint32_t p = kFirstEffectParam; p <= kLastEffectParam; ++p)
        tempoBase->SetIndParamAndDirty(channel, p - kTempoBaseOffset,
                                       effectParam(elements, unit, p), kTempoBasePlanes);
    // Only this last write's status is answered; those of the 32 parameter writes above are
    // dropped.
    return tempoBase->SetIndParamAndDirty(
        channel, kEffectTempoBaseBPM, effectParam(elements, unit, kEffectBPM), kTempoBasePlanes);
}

void fx_setAllocAndUtility(CElement** elements)
{
    if (elements == nullptr)
        return;
    EditFlagMaskRaised raised(elements);
    for (int unit = 0; unit < kNumFxUnits; ++unit) {
        // An answer below kNoFxDsp is a real DSP, so kNoFxDsp itself and anything above it clear
        // the flag.
        const bool hasDsp = fx_unitDsp(std::uint8_t(unit), elements) < kNoFxDsp;
        setEffectParam(elements, unit, kEffectUtility, hasDsp ? 1 : 0);
    }
}

void fx_frzClipSample(CElement** elements, int unit)
{
    if (!unitHasType(elements, unit, kFreezeType, kFreezeType))
        return;
    EditFlagMaskRaised raised(elements);
    // Largest sample position for the rate; the double rates allow twice as many samples.
    const std::int32_t limit = isDoubleRate(elements) ? 262000 : 131000;
    const std::int32_t s1 = std::min(position28(elements, unit, 21), limit);
    const std::int32_t s3 = std::min(position28(elements, unit, 23), limit);
    // The middle position is stored in the last pair, 25 and 26, while the far end sits in 23 and
    // 24.
    std::int32_t s2 = std::min(position28(elements, unit, 25), limit);
    // The ends may be in either order, so the bounds are swapped when s1 is not the smaller. At a
    // single rate s1 = 200000, s3 = 50000 and s2 = 10000 become 131000, 50000 and 50000. The ends
    // must be limited first, or the middle could be held to a bound that no longer applies.
    s2 = s1 < s3 ? clamped(s2, s1, s3) : clamped(s2, s3, s1);
    setPosition28(elements, unit, 21, s1);
    setPosition28(elements, unit, 25, s2);
    setPosition28(elements, unit, 23, s3);
}

void fx_InitReelhausRelatePrm(CElement** elements, int unit)
{
    if (!unitHasType(elements, unit, kReelhausType, kReelhausType))
        return;
    EditFlagMaskRaised raised(elements);
    // Index 16 is the first parameter, so 17 and 21 are the second and sixth. Their sum wraps at
    // 16 bits: 30000 + 10000 = 40000 is written as -25536.
    const std::int32_t p2 = effectParam(elements, unit, 17);
    const std::int32_t p6 = effectParam(elements, unit, 21);
    // The sum is kept as the 16 bits the console stores; the element takes it as a signed value.
    setEffectParam(elements, unit, 28, std::int16_t(std::uint16_t((p2 + p6) & 0xFFFF)));
    setEffectParam(elements, unit, 27, p2);
}

void fx_InitErxRelatePrm(CElement** elements, int unit)
{
    if (!unitHasType(elements, unit, kEarlyRefType, kEarlyRefType))
        return;
    EditFlagMaskRaised raised(elements);
    setAdditional(elements, unit, 0, effectParam(elements, unit, 38) & 0xFFFF);
}

void fx_InitAdopRelatePrm(CElement** elements, int unit)
{
    if (!unitHasType(elements, unit, kAutoDopplerType, kAutoDopplerType))
        return;
    EditFlagMaskRaised raised(elements);
    const std::int32_t start = value27(elements, unit, 32);
    const std::int32_t end1 = value27(elements, unit, 34);
    const std::int32_t end2 = value27(elements, unit, 36);
    // The distances are signed: an end point before the start gives a negative value. Additional
    // index 0 is also used for early reflections, but a unit has one type at a time, so the two
    // never compete for it.
    setAdditional(elements, unit, 0, end1 - start);
    setAdditional(elements, unit, 1, end2 - start);
}

void fx_InitIsspAutomation(CElement** elements, int unit)
{
    if (!unitHasType(elements, unit, kEarlyRefType, kLastSurroundType))
        return;
    EditFlagMaskRaised raised(elements);
    setAdditional(elements, unit, 2, 1);
}

void fx_clipEQFreqValue(CElement** elements, int unit)
{
    if (!unitHasType(elements, unit, kEQType, kEQType))
        return;
    EditFlagMaskRaised raised(elements);
    // Only the upper end is limited, since a frequency value that was valid at a double rate may
    // lie above 124 after a change to a single rate. Lower values are written back unchanged.
    const std::int32_t top = isDoubleRate(elements) ? 136 : 124;
    for (const std::uint32_t p : {17u, 21u, 25u, 29u, 33u, 37u})
        setEffectParam(elements, unit, p, std::min(effectParam(elements, unit, p), top));
}

// Null elements end the call before any callback is installed. Null libraries, or a null entry
// among the two used, skip just the installation, after the fix-ups have been done.
void fx_comnInit(CElement** elements, CLibraryBase** libraries)
{
    if (elements == nullptr)
        return;
    fx_setAllocAndUtility(elements);
    for (int unit = 0; unit < kNumFxUnits; ++unit)
        fx_InitTempoPrmBase(elements, unit);
    for (int unit = 0; unit < kNumFxUnits; ++unit)
        fx_InitReelhausRelatePrm(elements, unit);
    fixSurroundOfFirstUnit(elements);
    if (libraries == nullptr)
        return;
    if (libraries[kScnLibrary] != nullptr)
        libraries[kScnLibrary]->SetLibraryCallbackProc(kRecallCallbackBit, fx_ScnRecallCallBack);
    if (libraries[kEffectLibrary] != nullptr)
        libraries[kEffectLibrary]->SetLibraryCallbackProc(kRecallCallbackBit, fx_LibRecallCallBack);
}

// The channel in the parameters is ignored, as a scene covers all units. The tempo bases are
// filled first, so they copy the parameters as they stand before the freeze and EQ limits below
// are applied.
void fx_ScnRecallCallBack(std::uint32_t event, CallbackParams params)
{
    CElement** elements = params.elements;
    if (event != kRecallEvent || elements == nullptr)
        return;
    for (int unit = 0; unit < kNumFxUnits; ++unit)
        fx_InitTempoPrmBase(elements, unit);
    fx_setAllocAndUtility(elements);
    for (int unit = 0; unit < kNumFxUnits; ++unit)
        fx_frzClipSample(elements, unit);
    for (int unit = 0; unit < kNumFxUnits; ++unit)
        fx_InitReelhausRelatePrm(elements, unit);
    fixSurroundOfFirstUnit(elements);
    for (int unit = 0; unit < kNumFxUnits; ++unit)
        fx_clipEQFreqValue(elements, unit);
}

void fx_LibRecallCallBack(std::uint32_t event, CallbackParams params)
{
    CElement** elements = params.elements;
    const int unit = params.channel;
    // validUnit also covers null elements and a negative channel, so nothing is read from the
    // parameters' elements before this test.
    if (event != kRecallEvent || !validUnit(elements, unit))
        return;
    fx_InitTempoPrmBase(elements, unit);
    // Refreshes the utility flag of all four units, although a single unit was recalled.
    fx_setAllocAndUtility(elements);
    fixUnitAfterRecall(elements, unit);
}
