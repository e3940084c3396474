/*
 * Presents the effect parameters that the model holds for each unit as knob values, maxima, names
 * and texts, and writes knob moves back into the model. A knob position is turned by
 * fxDispToAdrOfsTbl into a word offset, and parameterSpan turns that offset into one or two words
 * plus the control row that gives range and name. A write runs in a fixed order: SetPrmBuf copies
 * the unit into an FX_PRM, UpdateDispPrmData changes the value and the words tied to it, and
 * UpdateMemory sends the words back and marks them dirty. The calls share only the element array
 * passed to Initialize; with a null array unitType answers 256 and the knob calls refuse the unit.
 */
#include "effectdisplay/CEffectDisp.h"

#include "ElementNumbers.h"

#include "effectdisplay/FxParamNumbers.h"
#include "effectdisplay/FxTables.h"
#include "effectdisplay/FxTypeNumbers.h"
#include "memory/FxFixups.h"
#include "model/CElement.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

using namespace FxParamNumber;
using namespace FxTypeNumber;

constexpr int kLastType = 67;
constexpr int kWords = kFxWordCount;
// Positions 32 to 63 still go to the main functions, which answer kOutOfRange for them; the sub
// functions start at 64.
constexpr int kLastKnob = 31;
constexpr int kLastMainPosition = 63;
constexpr std::uint32_t kPlainWriteFlags = 0x1FFF;
constexpr std::uint32_t kRoomSizeDirty = 8;
// A model word carries 14 bits of value, so anything above 16383 needs two words.
constexpr std::uint32_t kWordMask = 0x3FFF;

// Model write answers that leave the value as the caller wanted it.
constexpr int kModelWritten = 0;
// These two negative answers are not failures: refused() lets them pass, and UpdateMemory then
// neither marks the word dirty nor reports kRefused.
constexpr int kModelSameParam = -4;
constexpr int kModelEditFlagIsSet = -10;

constexpr int kFirstHalo = 58;
constexpr int kLastHalo = 60;

constexpr std::uint16_t kRowSync = 39;
constexpr std::uint16_t kRowFreezeStart = 139;
constexpr std::uint16_t kRowFreezeEnd = 140;
constexpr std::uint16_t kRowFreezeLoop = 141;
constexpr std::uint16_t kRowCmpThreshold = 169;
constexpr std::uint16_t kRowLimThreshold = 170;
constexpr std::uint16_t kRowLowMidXover = 185;
constexpr std::uint16_t kRowMidHighXover = 186;

constexpr std::int32_t kSingleRateSamples = 131000;
constexpr std::int32_t kDoubleRateSamples = 262000;
// The compressor threshold may lie at most this far above the limiter threshold; UpdateDispPrmData
// moves the other one along when an edit would widen the gap.
constexpr std::int32_t kThresholdGap = 120;
constexpr std::int32_t kMakeUpRange = 1140;

// The tables indexed by type are read without further checks, so this test has to come before any
// use of fx_type or fxDispToAdrOfsTbl.
bool validType(int type)
{
    return type >= 0 && type <= kLastType;
}

// The cap at kWords keeps loops over a type's words inside FX_PRM::words, whatever count the table
// gives.
int wordCount(int type)
{
    return std::min<int>(fx_type[type].wordCount, kWords);
}

// The layout entry of a word of a type; a continuation mark for anything outside the tables, so
// that such a word never counts as a parameter of its own.
std::uint16_t layoutEntry(int type, int ofs)
{
    const int group = fx_type[type].layoutGroup;
    if (group >= kFxLayoutGroupCount || ofs < 0 || ofs >= kWords)
        return kFxContinuation;
    return fx_prmTypeNum[group][ofs];
}

// Both marks mean that the word is the low half of the parameter that starts one word earlier.
bool isSecondWord(std::uint16_t entry)
{
    return entry == kFxContinuation || entry == kFxSampleRow;
}

// A continuation counts too, so that asking by the second word of a freeze point gives the same
// answer as asking by the first. The test is only meaningful for kFreeze, since other types may
// use continuations for other parameters.
bool isFreezePointRow(std::uint16_t entry)
{
    return (entry >= kRowFreezeStart && entry <= kFxSampleRow) || entry == kFxContinuation;
}

// The first word holds the upper 14 bits: words 7 and 16312 give 7 * 16384 + 16312 = 131000.
std::int32_t twoWords(const FX_PRM* prm, int first)
{
    return std::int32_t(((prm->words[first] & kWordMask) << 14) |
                        (prm->words[first + 1] & kWordMask));
}

void storeTwoWords(FX_PRM* prm, int first, std::int32_t value)
{
    prm->words[first] = std::uint16_t((value >> 14) & kWordMask);
    prm->words[first + 1] = std::uint16_t(value & kWordMask);
}

// Where the parameter that a word belongs to lies: its first word, its width and the control row
// of its first word. False when the tables give the word no parameter that fits the type's words.
struct Span
{
    int first = 0;
    int count = 1;
    std::uint16_t row = 0;
};

// Accepts either half of a two-word parameter. If word 6 is a second word, the span becomes first
// 5, count 2, with the row of word 5; a first word counts as two wide when its row's maximum
// reaches kFxTwoWordMaximum. The span may be partly filled when the answer is false, so callers
// must not use it then.
bool parameterSpan(int type, int ofs, Span* span)
{
    if (ofs < 0 || ofs >= wordCount(type))
        return false;
    const std::uint16_t entry = layoutEntry(type, ofs);
    if (isSecondWord(entry)) {
        // Word 0 has no word before it that it could continue.
        if (ofs == 0)
            return false;
        span->first = ofs - 1;
        span->count = 2;
        span->row = layoutEntry(type, ofs - 1);
        // The word before must itself start a parameter with a row in the control table, since
        // callers index fx_prmCtl with this row unchecked.
        return !isSecondWord(span->row) && span->row < kFxPrmCtlCount;
    }
    if (entry >= kFxPrmCtlCount)
        return false;
    span->first = ofs;
    span->row = entry;
    span->count = fx_prmCtl[entry].maximum >= kFxTwoWordMaximum ? 2 : 1;
    // The second word of a two-word parameter must be one of the type's own words.
    return span->count == 1 || ofs + 1 < wordCount(type);
}

// The span of a type's word as the buffer operations answer for it: a type past the console's
// is not of this type, a word that is no parameter's out of range.
std::uint32_t findSpan(int type, int ofs, Span* span)
{
    if (!validType(type))
        return FxResult::kNotOfType;
    return parameterSpan(type, ofs, span) ? FxResult::kDone : FxResult::kOutOfRange;
}

std::int32_t spanValue(const FX_PRM* prm, const Span& span)
{
    return span.count == 2 ? twoWords(prm, span.first)
                           : std::int32_t(prm->words[span.first] & kWordMask);
}

bool refused(int modelAnswer)
{
    return modelAnswer < 0 && modelAnswer != kModelSameParam && modelAnswer != kModelEditFlagIsSet;
}

// Callers add in long long and narrow here, so a huge step ends at the int limit instead of
// overflowing.
int clampToInt(long long v)
{
    return int(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// Where a special position that a relative or switch write accepts keeps its value.
struct StoredAddress
{
    std::uint32_t element;
    std::uint32_t param;
    bool firstChannel; // on channel 0 rather than the unit's
};

// Switch writes are refused for the mix and the BPM, which are not on/off values. The address is
// filled in even then, so only the return value tells whether it may be used.
bool relativeWriteAddress(int pos, bool switchWrite, StoredAddress* out)
{
    switch (pos) {
    case 64:
        *out = {kEffect, kEffectMix, false};
        return !switchWrite;
    case 65:
        *out = {kEffect, kEffectBypass, false};
        return true;
    case 66:
        *out = {kEffect, kEffectBPM, false};
        return !switchWrite;
    case 67:
        *out = {kBackupEffect, kEffectMidiClkFlag, false};
        return true;
    case 72:
        *out = {kBackupKeySelect, kKeySelectEffLink, true};
        return true;
    case 79:
        *out = {kBackupEffect, kEffectPanTrig, false};
        return true;
    // Positions 81 to 83 map to words 29 to 31, the same words that UpdateMemory stores separately
    // for kMultiBandDyna.
    case 81:
    case 82:
    case 83:
        *out = {kEffect, kEffectParam1 + 29 + std::uint32_t(pos - 81), false};
        return true;
    case 85:
        *out = {kBackupEffect, kEffectGRSelect, false};
        return true;
    default:
        return false;
    }
}

} // namespace

CEffectDisp::~CEffectDisp() = default;

CElement* CEffectDisp::element(std::uint32_t number) const
{
    return m_elements ? m_elements[number] : nullptr;
}

// Answers 256 when there is no effect element or the unit is out of range. That value fails
// validType, so a valid type also proves that the effect element exists and that the unit is one
// of its channels; the dirty functions rely on this.
int CEffectDisp::unitType(int unit) const
{
    const CElement* effect = element(kEffect);
    if (!effect || unit < 0 || std::uint32_t(unit) >= effect->GetNumChannels())
        return 256;
    return int(effect->GetIndParam(std::uint32_t(unit), kEffectType));
}

std::uint32_t CEffectDisp::Initialize(CElement** elements)
{
    // Only the pointer is kept, so the array must outlive this object.
    m_elements = elements;
    return FxResult::kDone;
}

std::uint32_t CEffectDisp::GetParam(int unit, int pos, FX_PRMINFO* info, unsigned long mask)
{
    if (!info)
        return FxResult::kOutOfRange;
    const std::uint32_t result = pos > kLastMainPosition ? GetSubParam(unit, pos, info, int(mask))
                                                         : GetMainParam(unit, pos, info, mask);
    // The status is filled in for refused requests too, so a caller can read the outcome from info
    // alone.
    if (mask & FxRequest::kStatus)
        info->status = result;
    return result;
}

std::uint32_t CEffectDisp::SetParam(int unit, int pos, int value, unsigned long flags)
{
    return pos > kLastMainPosition ? SetSubParam(unit, pos, value, flags)
                                   : SetMainParam(unit, pos, value, flags);
}

// Positions 64 and above that a relative or switch write accepts: the value stored in the model.
static bool storedSpecialValue(CElement** elements, int unit, int pos, bool switchWrite,
                               std::int32_t* value)
{
    StoredAddress a{};
    if (!relativeWriteAddress(pos, switchWrite, &a))
        return false;
    const CElement* e = elements ? elements[a.element] : nullptr;
    // A negative unit turns into a very large channel number here and fails the channel test
    // below.
    const std::uint32_t channel = a.firstChannel ? 0 : std::uint32_t(unit);
    if (!e || channel >= e->GetNumChannels() || a.param >= e->GetNumParams())
        return false;
    *value = e->GetIndParam(channel, a.param);
    return true;
}

// The type is used as a table index before anything checks it, so callers must have passed it
// through validType first, as SetParam2 and SetParam3 do.
std::uint32_t CEffectDisp::shownKnobValue(int unit, int pos, std::int32_t* value)
{
    const int type = unitType(unit);
    if (pos < 0 || pos > kLastKnob || fxDispToAdrOfsTbl[type][pos] >= wordCount(type))
        return FxResult::kOutOfRange;
    FX_PRM prm{};
    SetPrmBuf(unit, &prm);
    const int ofs = fxDispToAdrOfsTbl[type][pos];
    const std::uint32_t r = GetDispPrmValue(ofs, &prm, value);
    if (!(r & FxResult::kDone))
        return r;
    std::int32_t max = 0;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. If no maximum is found, the value stays unclamped.
    if (GetDispPrmMax(type, ofs, &max) & FxResult::kDone)
        *value = std::clamp(*value, 0, std::max(max, 0));
    return FxResult::kDone;
}

// Relative write. With a maximum of 100 and a stored word of 150 the knob shows 100, so a step of
// -1 writes 99; stepping from the stored 150 would give 149, which clamps back to 100 and seems to
// do nothing.
std::uint32_t CEffectDisp::SetParam2(int unit, int pos, int difference, unsigned long flags)
{
    if (!validType(unitType(unit)))
        return FxResult::kNotOfType;
    if (pos > kLastMainPosition) {
        std::int32_t stored = 0;
        if (!storedSpecialValue(m_elements, unit, pos, false, &stored))
            return FxResult::kOutOfRange;
        return SetSubParam(unit, pos, clampToInt((long long)stored + difference), flags);
    }
    // A step goes from the value as it is shown.
    std::int32_t current = 0;
    const std::uint32_t r = shownKnobValue(unit, pos, &current);
    if (!(r & FxResult::kDone))
        return r;
    return SetMainParam(unit, pos, clampToInt((long long)current + difference), flags);
}

// Switch write: 1 turns a 0 into 1 and 0 turns a 1 into 0. Any other request, or a current value
// other than 0 or 1, leaves the value as it is.
std::uint32_t CEffectDisp::SetParam3(int unit, int pos, int value, unsigned long flags)
{
    if (!validType(unitType(unit)))
        return FxResult::kNotOfType;
    auto switched = [value](std::int32_t current) {
        if (value == 1 && current == 0)
            return 1;
        if (value == 0 && current == 1)
            return 0;
        return int(current);
    };
    if (pos > kLastMainPosition) {
        std::int32_t stored = 0;
        if (!storedSpecialValue(m_elements, unit, pos, true, &stored))
            return FxResult::kOutOfRange;
        // Unlike the knob path below, this passes the value on even when the switch did not change
        // it.
        return SetSubParam(unit, pos, switched(stored), flags);
    }
    // A switch switches from what it shows; one that already shows the asked state stays as the
    // console left it.
    std::int32_t current = 0;
    const std::uint32_t r = shownKnobValue(unit, pos, &current);
    if (!(r & FxResult::kDone))
        return r;
    const int next = switched(current);
    if (next == current)
        return FxResult::kDone;
    return SetMainParam(unit, pos, next, flags);
}

std::uint32_t CEffectDisp::GetParamDirty(int unit, int pos, unsigned long kind, unsigned char flag)
{
    return pos > kLastMainPosition ? GetSubParamDirty(unit, pos, kind, flag)
                                   : GetMainParamDirty(unit, pos, kind, flag);
}

std::uint32_t CEffectDisp::SetParamDirty(int unit, int pos, unsigned long flags)
{
    return pos > kLastMainPosition ? SetSubParamDirty(unit, pos, flags)
                                   : SetMainParamDirty(unit, pos, flags);
}

std::uint32_t CEffectDisp::ResetParamDirty(int unit, int pos, unsigned long flags)
{
    return pos > kLastMainPosition ? ResetSubParamDirty(unit, pos, flags)
                                   : ResetMainParamDirty(unit, pos, flags);
}

// On failure the buffer is left all zero, and its type 0 would pass validType. Callers therefore
// check unitType first or look at the answer.
std::uint32_t CEffectDisp::SetPrmBuf(int unit, FX_PRM* prm)
{
    if (!prm)
        return FxResult::kOutOfRange;
    *prm = FX_PRM{};
    CElement* effect = element(kEffect);
    if (!effect || unit < 0 || std::uint32_t(unit) >= effect->GetNumChannels())
        return FxResult::kNotOfType;
    const auto ch = std::uint32_t(unit);
    prm->type = std::uint8_t(effect->GetIndParam(ch, kEffectType));
    prm->bypass = std::uint8_t(effect->GetIndParam(ch, kEffectBypass));
    prm->bpm = std::uint16_t(effect->GetIndParam(ch, kEffectBPM));
    prm->mix = std::uint8_t(effect->GetIndParam(ch, kEffectMix));
    prm->utility = std::uint8_t(effect->GetIndParam(ch, kEffectUtility));
    // All words are read, not just those of the type, because some types keep hidden words that
    // UpdateDispPrmData and UpdateMemory use.
    for (int k = 0; k < kWords; ++k)
        prm->words[k] = std::uint16_t(effect->GetIndParam(ch, kEffectParam1 + std::uint32_t(k)));
    return FxResult::kDone;
}

std::uint32_t CEffectDisp::GetMainParam(int unit, int pos, FX_PRMINFO* info, unsigned long mask)
{
    if (!info)
        return FxResult::kOutOfRange;
    const int type = unitType(unit);
    if (!validType(type))
        return FxResult::kNotOfType;
    // Filled in before the position is checked, so a caller gets the type even for a position that
    // is refused below.
    if (mask & FxRequest::kEffectType)
        info->effectType = std::uint8_t(type);
    if (pos < 0 || pos > kLastKnob)
        return FxResult::kOutOfRange;
    const int ofs = fxDispToAdrOfsTbl[type][pos];
    if (ofs >= wordCount(type)) {
        // A knob that the type does not use is a valid answer when visibility is asked for: it is
        // reported as disabled, and the other requested fields stay untouched. Without that
        // request the position is out of range.
        if (ofs == kFxNoOffset && (mask & FxRequest::kVisibility)) {
            info->enabled = 0;
            return FxResult::kDone;
        }
        return FxResult::kOutOfRange;
    }
    FX_PRM prm{};
    SetPrmBuf(unit, &prm);
    // Result codes are combined as bits, which is why success is tested with & kDone rather than
    // by equality.
    std::uint32_t result = FxResult::kDone;
    if (mask & FxRequest::kValue) {
        std::int32_t value = 0;
        std::int32_t max = 0;
        const std::uint32_t r = GetDispPrmValue(ofs, &prm, &value);
        if (!(r & FxResult::kDone))
            return r;
        // A word beyond the control's range (from the console or a file) shows as its limit,
        // as its text does; the word itself stays as it is until the knob is written.
        if (GetDispPrmMax(type, ofs, &max) & FxResult::kDone)
            value = std::clamp(value, 0, std::max(max, 0));
        info->value = value;
        result |= r;
    }
    if (mask & FxRequest::kMaximum) {
        std::int32_t max = 0;
        const std::uint32_t r = GetDispPrmMax(type, ofs, &max);
        if (!(r & FxResult::kDone))
            return r;
        info->max = max;
        result |= r;
    }
    if (mask & FxRequest::kMinimum)
        info->min = 0;
    if (mask & FxRequest::kName) {
        std::memset(info->name, 0, sizeof info->name);
        const std::uint32_t r =
            GetDispPrmName(type, ofs, reinterpret_cast<signed char*>(info->name));
        if (!(r & FxResult::kDone))
            return r;
        result |= r;
    }
    if (mask & FxRequest::kText) {
        std::memset(info->text, 0, sizeof info->text);
        const std::uint32_t r =
            GetDispPrmData(ofs, &prm, reinterpret_cast<signed char*>(info->text));
        // Ends the text inside the buffer even if the formatter filled it to the last byte.
        info->text[sizeof info->text - 1] = 0;
        if (!(r & FxResult::kDone))
            return r;
        result |= r;
    }
    if (mask & FxRequest::kElement)
        info->element = kEffect;
    if (mask & FxRequest::kChannel)
        info->channel = std::uint32_t(unit);
    if (mask & FxRequest::kParam)
        info->param = std::uint32_t(ofs) + kEffectParam1;
    if (mask & FxRequest::kVisibility)
        info->enabled = 1;
    if (mask & FxRequest::kControlKind)
        info->controlKind = 0;
    // Has to stay after the value and text requests, because it overwrites the words of the local
    // buffer with the type's defaults and reads the knob from them. The unit's type stays in the
    // buffer, so the same layout applies.
    if (mask & FxRequest::kDefault) {
        unsigned char index = 0;
        if (GetDefaultTblIndex(std::uint8_t(type), &index) != FxResult::kDone)
            return FxResult::kNotOfType;
        for (int k = 0; k < kWords; ++k)
            prm.words[k] = EffDefault[index].words[k];
        std::int32_t value = 0;
        const std::uint32_t r = GetDispPrmValue(ofs, &prm, &value);
        if (!(r & FxResult::kDone))
            return r;
        info->defaultValue = value;
    }
    return result;
}

std::uint32_t CEffectDisp::SetMainParam(int unit, int pos, int value, unsigned long flags)
{
    const int type = unitType(unit);
    if (!validType(type))
        return FxResult::kNotOfType;
    if (pos < 0 || pos > kLastKnob || fxDispToAdrOfsTbl[type][pos] >= wordCount(type))
        return FxResult::kOutOfRange;
    FX_PRM prm{};
    SetPrmBuf(unit, &prm);
    // The whole unit goes through the buffer because one knob can move other words. The edit
    // touches the copy, and UpdateMemory then sends all of the type's words, so linked words reach
    // the model in the same call.
    const std::uint32_t r = UpdateDispPrmData(unit, fxDispToAdrOfsTbl[type][pos], value, &prm);
    if (!(r & FxResult::kDone))
        return r;
    return UpdateMemory(unit, &prm, flags);
}

std::uint32_t CEffectDisp::GetDispPrmValue(int ofs, FX_PRM* prm, std::int32_t* value)
{
    if (!prm || !value)
        return FxResult::kOutOfRange;
    const int type = prm->type;
    Span span;
    const std::uint32_t found = findSpan(type, ofs, &span);
    if (found != FxResult::kDone)
        return found;
    std::int32_t v = spanValue(prm, span);
    const std::uint16_t entry = layoutEntry(type, ofs);
    // Bit 1 of currentFs selects the double-rate range. Without it a stored freeze point above
    // 131000 reads as 131000, while the word in the buffer keeps its value.
    if (type == kFreeze && isFreezePointRow(entry) && !(currentFs() & 2))
        v = std::min(v, kSingleRateSamples);
    *value = v;
    return FxResult::kDone;
}

std::uint32_t CEffectDisp::GetDispPrmMax(int type, int ofs, std::int32_t* max)
{
    if (!max)
        return FxResult::kOutOfRange;
    Span span;
    const std::uint32_t found = findSpan(type, ofs, &span);
    if (found != FxResult::kDone)
        return found;
    // Freeze points take their limit from the current rate rather than from the control table.
    if (type == kFreeze && isFreezePointRow(span.row))
        *max = (currentFs() & 2) ? kDoubleRateSamples : kSingleRateSamples;
    else
        *max = fx_prmCtl[span.row].maximum;
    return FxResult::kDone;
}

// The name buffer must hold at least 9 bytes: 8 copied from the table, which need not be
// terminated there, and the closing zero.
std::uint32_t CEffectDisp::GetDispPrmName(int type, int ofs, signed char* name)
{
    if (!name)
        return FxResult::kOutOfRange;
    Span span;
    const std::uint32_t found = findSpan(type, ofs, &span);
    if (found != FxResult::kDone)
        return found;
    // The sample count of a freeze point has a name of its own.
    const std::uint16_t entry = layoutEntry(type, ofs);
    const std::uint16_t row = entry == kFxSampleRow ? entry : span.row;
    std::memcpy(name, fx_prmCtl[row].name, 8);
    name[8] = 0;
    return FxResult::kDone;
}

// Searches the default table by type, as its entries need not be in type order. When the type has
// no entry the index is set to 0, which is itself a valid index, so the answer must be checked.
std::uint32_t CEffectDisp::GetDefaultTblIndex(unsigned char type, unsigned char* index)
{
    for (int i = 0; i < kFxDefaultCount; ++i) {
        if (EffDefault[i].type == type) {
            if (index)
                *index = std::uint8_t(i);
            return FxResult::kDone;
        }
    }
    if (index)
        *index = 0;
    return FxResult::kNotOfType;
}

int CEffectDisp::InitTempoPrmBase(int unit)
{
    return fx_InitTempoPrmBase(m_elements, unit);
}

// A missing element reads as 0, which the callers treat as single rate.
int CEffectDisp::currentFs() const
{
    const CElement* fs = element(kBackupCurrentFs);
    return fs ? int(fs->GetIndParam(0, 0)) : 0;
}

// Edits only the buffer for the value itself: the request is clamped, adjusted by the rules of the
// type, stored, and then followed by the words linked to it. The type comes from the buffer, so
// the buffer must have been filled for this same unit.
std::uint32_t CEffectDisp::UpdateDispPrmData(int unit, int ofs, int value, FX_PRM* prm)
{
    if (!prm)
        return FxResult::kOutOfRange;
    const int type = prm->type;
    Span span;
    const std::uint32_t found = findSpan(type, ofs, &span);
    if (found != FxResult::kDone)
        return found;
    // From here on the offset is the parameter's first word, so both halves of a two-word
    // parameter lead to the same edit.
    ofs = span.first;
    const std::uint16_t row = span.row;
    const std::int32_t current = spanValue(prm, span);

    // This is the same test of bit 1 as in GetDispPrmMax, so the limit for writing matches the
    // maximum that is shown.
    const bool singleRate = (currentFs() & 3) < 2;
    const std::int32_t limit = type == kFreeze && isFreezePointRow(row)
                                   ? (singleRate ? kSingleRateSamples : kDoubleRateSamples)
                                   : fx_prmCtl[row].maximum;
    std::int32_t v = std::clamp(value, 0, std::max(limit, 0));
    // Compared with the stored word, not the shown value: a stored 150 with a limit of 100 is
    // brought down to 100 by a write of 150. A value that is already stored ends here, before any
    // tempo or link handling runs.
    if (v == current)
        return FxResult::kDone;

    // SyncStart sees the buffer with the old sync word, since the new one is stored further down.
    // For the other knobs CheckTempoPrm may replace the value, so it is clamped again.
    if (fx_type[type].tempoRow != kFxNoTempoRow) {
        if (row == kRowSync)
            SyncStart(unit, prm);
        else
            v = std::clamp(CheckTempoPrm(unit, ofs, v, prm), 0, std::max(limit, 0));
    }

    // Start, end and loop lie in words 5, 7 and 9, each with its low half in the next word. All
    // three are written back together because an edit to one can move the loop point, and at
    // single rate the untouched ones are limited as well.
    if (type == kFreeze && row >= kRowFreezeStart && row <= kRowFreezeLoop) {
        std::int32_t start = twoWords(prm, 5);
        std::int32_t end = twoWords(prm, 7);
        std::int32_t loop = twoWords(prm, 9);
        if (singleRate) {
            start = std::min(start, kSingleRateSamples);
            end = std::min(end, kSingleRateSamples);
            loop = std::min(loop, kSingleRateSamples);
        }
        (row == kRowFreezeStart ? start : row == kRowFreezeEnd ? end : loop) = v;
        // The loop point stays between the other two, also when start lies past end. With start
        // 1000, end 5000 and loop 3000, an end of 2000 pulls the loop to 2000, and a start of 6000
        // instead pushes it to 5000.
        if (start >= end)
            loop = std::max(end, std::min(start, loop));
        else
            loop = std::min(end, std::max(start, loop));
        storeTwoWords(prm, 5, start);
        storeTwoWords(prm, 7, end);
        storeTwoWords(prm, 9, loop);
        // Taken again because a loop request may just have been limited; the general store below
        // would otherwise put the unlimited value back.
        v = row == kRowFreezeStart ? start : row == kRowFreezeEnd ? end : loop;
    }

    if (type == kMultiBandDyna || type == kComp51 || type == kCompand51) {
        // Word of the lower crossover in each type; the upper one is the word after it.
        const int lowMid = type == kMultiBandDyna ? 20 : type == kComp51 ? 11 : 12;
        const int midHigh = lowMid + 1;
        // The crossovers never pass each other: the one being moved pushes the other along. With
        // the upper at 40, setting the lower to 50 makes both 50.
        if (row == kRowLowMidXover) {
            prm->words[lowMid] = std::uint16_t(v & kWordMask);
            if ((prm->words[midHigh] & kWordMask) <= std::uint32_t(v))
                prm->words[midHigh] = std::uint16_t(v & kWordMask);
        } else if (row == kRowMidHighXover) {
            prm->words[midHigh] = std::uint16_t(v & kWordMask);
            if ((prm->words[lowMid] & kWordMask) >= std::uint32_t(v))
                prm->words[lowMid] = std::uint16_t(v & kWordMask);
        }
    }
    if (type == kMultiBandDyna) {
        constexpr int kCmpThreshold = 8, kLimThreshold = 14;
        // With the limiter threshold at 300, a compressor threshold of 500 reaches past 300 + 120,
        // so the limiter moves to 380. The other branch does the reverse and lowers the compressor
        // when the limiter goes down.
        if (row == kRowCmpThreshold && v >= prm->words[kLimThreshold] + kThresholdGap)
            prm->words[kLimThreshold] = std::uint16_t(v - kThresholdGap);
        else if (row == kRowLimThreshold && v + kThresholdGap <= prm->words[kCmpThreshold])
            prm->words[kCmpThreshold] = std::uint16_t(v + kThresholdGap);
    }

    // Stored before the links below, which read the new value back from the buffer.
    if (span.count == 2)
        storeTwoWords(prm, ofs, v);
    else
        prm->words[ofs] = std::uint16_t(v & kWordMask);

    if (type >= kFirstHalo && type <= kLastHalo && ofs == 5) {
        // The reverb time's text depends on the room size.
        if (CElement* effect = element(kEffect); effect && unit >= 0)
            effect->SetIndParamDirty(std::uint32_t(unit), kEffectParam1, kRoomSizeDirty);
    } else if (type == kKestrel) {
        // Words 0 to 4 and 6 to 10 are the two linked sets; words 5 and 11 are not copied. With
        // the link on, setting word 2 also sets word 8, and setting word 7 also sets word 1.
        // Switching the link on copies the first set over the second.
        constexpr int kLink = 12, kSecondChannel = 6, kLinkedWords = 5;
        if (prm->words[kLink] == 1) {
            if (ofs < kLinkedWords) {
                prm->words[ofs + kSecondChannel] = prm->words[ofs];
            } else if (ofs >= kSecondChannel && ofs < kSecondChannel + kLinkedWords) {
                prm->words[ofs - kSecondChannel] = prm->words[ofs];
            } else if (ofs == kLink) {
                for (int k = 0; k < kLinkedWords; ++k)
                    prm->words[k + kSecondChannel] = prm->words[k];
            }
        }
    } else if (type == kFerrule) {
        constexpr int kHiType = 20, kHiFreq = 21;
        constexpr std::uint16_t kShelfFloor = 72, kSingleRateTop = 124, kDoubleRateTop = 136;
        // Types 2 and 3 need a frequency of at least 72. This is checked when either word changes,
        // so choosing such a type raises a frequency that was lower.
        if ((ofs == kHiType || ofs == kHiFreq) &&
            (prm->words[kHiType] == 2 || prm->words[kHiType] == 3) &&
            prm->words[kHiFreq] < kShelfFloor)
            prm->words[kHiFreq] = kShelfFloor;
        // Selects words 1, 5, 9, 13, 17 and 21, whose upper limit depends on the rate. Both limits
        // lie above the floor of 72, so the two rules cannot conflict. Rate values of 4 and up
        // leave the word alone.
        if (ofs % 4 == 1 && ofs <= kHiFreq) {
            const int fs = currentFs();
            if (fs < 2)
                prm->words[ofs] = std::min(prm->words[ofs], kSingleRateTop);
            else if (fs < 4)
                prm->words[ofs] = std::min(prm->words[ofs], kDoubleRateTop);
        }
    } else if (type == kRoomEr) {
        UpdateErxDispPrmData(unit, ofs, prm);
    } else if (type == kAutoDoppler) {
        UpdateAdopDispPrmData(unit, ofs, prm);
    } else if (type == kFieldRotation) {
        UpdateFrotDispPrmData(unit, ofs, prm);
    } else if (type == kReelhaus && (ofs == 1 || ofs == 5 || ofs == 10)) {
        // Words 11 and 12 remember the last record level and the sum of both levels, which lets a
        // later call tell which level was moved.
        constexpr int kRec = 1, kRepr = 5, kMakeUp = 10, kLastRec = 11, kSum = 12;
        const std::int32_t rec = prm->words[kRec];
        if (prm->words[kMakeUp] == 0) {
            prm->words[kSum] = std::uint16_t(rec + prm->words[kRepr]);
        } else {
            // While the link is on, a change of the record level moves the other level to hold the
            // sum. With 600 and 500 the sum is 1100, so raising the record level to 700 lowers the
            // other to 400. Moving the other level by hand away from that difference switches the
            // link off.
            const std::int32_t d =
                std::clamp(std::int32_t(prm->words[kSum]) - rec, 0, kMakeUpRange);
            if (rec != prm->words[kLastRec])
                prm->words[kRepr] = std::uint16_t(d);
            else if (prm->words[kRepr] != d)
                prm->words[kMakeUp] = 0;
        }
        prm->words[kLastRec] = std::uint16_t(rec);
    }
    return FxResult::kDone;
}

// The words a knob's dirty flag covers: its own, and its partner when it is half of a two-word
// parameter. Answers how many.
static int dirtyWords(int type, int ofs, int words[2])
{
    Span span;
    // A word that belongs to no parameter stands for itself, so the caller always gets at least
    // one word to mark.
    if (!parameterSpan(type, ofs, &span) || span.count == 1) {
        words[0] = ofs;
        return 1;
    }
    words[0] = span.first;
    words[1] = span.first + 1;
    return 2;
}

// Sends every word of the type, not just the edited one, since linked words may have changed. A
// refused word does not stop the loop: the others are still written, and the answer becomes
// kRefused.
std::uint32_t CEffectDisp::UpdateMemory(int unit, FX_PRM* prm, unsigned long flags)
{
    if (!prm)
        return FxResult::kOutOfRange;
    const int type = prm->type;
    if (!validType(type))
        return FxResult::kNotOfType;
    CElement* effect = element(kEffect);
    if (!effect || unit < 0 || std::uint32_t(unit) >= effect->GetNumChannels())
        return FxResult::kNotOfType;
    const auto ch = std::uint32_t(unit);
    std::uint32_t result = FxResult::kDone;
    const int count = wordCount(type);
    for (int k = 0; k < count; ++k) {
        const int answer = effect->SetIndParam(ch, kEffectParam1 + std::uint32_t(k), prm->words[k],
                                               kPlainWriteFlags);
        // Both halves are marked even if just one was written. Going from 131000 to 131001 changes
        // only the low word, from 16312 to 16313, yet a reader must fetch the pair.
        if (answer >= kModelWritten) {
            int words[2];
            const int n = dirtyWords(type, k, words);
            for (int i = 0; i < n; ++i)
                effect->SetIndParamDirty(ch, kEffectParam1 + std::uint32_t(words[i]),
                                         std::uint32_t(flags));
        } else if (refused(answer)) {
            result = FxResult::kRefused;
        }
    }
    // Words the type keeps beyond its knobs: the band solo switches, the make-up link's memory
    // of the last levels, and the auto-doppler path's point of closest approach, which its
    // geometry knobs move and the console needs stored.
    int hiddenFirst = 0;
    // With last below first the loop further down does nothing for types without hidden words.
    int hiddenLast = -1;
    if (type == kMultiBandDyna) {
        hiddenFirst = 29;
        hiddenLast = 31;
    } else if (type == kReelhaus) {
        hiddenFirst = 11;
        hiddenLast = 12;
    } else if (type == kAutoDoppler) {
        hiddenFirst = 26;
        hiddenLast = 27;
    }
    for (int k = hiddenFirst; k <= hiddenLast; ++k)
        if (refused(effect->SetIndParamAndDirty(ch, kEffectParam1 + std::uint32_t(k), prm->words[k],
                                                std::uint32_t(flags))))
            result = FxResult::kRefused;
    return result;
}

// The words the dirty operations of a knob touch, or why the position has none.
static std::uint32_t knobDirtyWords(int type, int pos, int words[2], int* count)
{
    if (!validType(type))
        return FxResult::kNotOfType;
    if (pos < 0 || pos > kLastKnob || fxDispToAdrOfsTbl[type][pos] >= wordCount(type))
        return FxResult::kOutOfRange;
    *count = dirtyWords(type, fxDispToAdrOfsTbl[type][pos], words);
    return FxResult::kDone;
}

std::uint32_t CEffectDisp::GetMainParamDirty(int unit, int pos, unsigned long kind,
                                             unsigned char flag)
{
    int words[2];
    int n = 0;
    const std::uint32_t found = knobDirtyWords(unitType(unit), pos, words, &n);
    if (found != FxResult::kDone)
        return found;
    CElement* effect = element(kEffect);
    // Only a positive answer from the model counts as dirty; a negative one reads as not dirty.
    bool dirty = false;
    // Both words are asked, so that a clearing read clears both.
    for (int i = 0; i < n; ++i)
        dirty |=
            effect->GetIndParamDirty(std::uint32_t(unit), kEffectParam1 + std::uint32_t(words[i]),
                                     std::uint32_t(kind), flag) > 0;
    return dirty ? 1 : 0;
}

// Sets (or resets) the dirty flags of a knob's words.
static std::uint32_t markKnobDirty(CElement* effect, int unit, int type, int pos,
                                   unsigned long flags, bool set)
{
    int words[2];
    int n = 0;
    const std::uint32_t found = knobDirtyWords(type, pos, words, &n);
    if (found != FxResult::kDone)
        return found;
    // The effect pointer needs no test here: knobDirtyWords has accepted the type, and unitType
    // gives a valid type only when the element and the channel exist.
    std::uint32_t result = FxResult::kDone;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t param = kEffectParam1 + std::uint32_t(words[i]);
        const int answer =
            set ? effect->SetIndParamDirty(std::uint32_t(unit), param, std::uint32_t(flags))
                : effect->ResetIndParamDirty(std::uint32_t(unit), param, std::uint32_t(flags));
        // Any negative answer counts as a refusal here, including the two that refused() lets pass
        // for value writes.
        if (answer < 0)
            result = FxResult::kRefused;
    }
    return result;
}

std::uint32_t CEffectDisp::SetMainParamDirty(int unit, int pos, unsigned long flags)
{
    return markKnobDirty(element(kEffect), unit, unitType(unit), pos, flags, true);
}

std::uint32_t CEffectDisp::ResetMainParamDirty(int unit, int pos, unsigned long flags)
{
    return markKnobDirty(element(kEffect), unit, unitType(unit), pos, flags, false);
}

// The new object is handed over through out and no other reference to it is kept here, so
// releasing it is up to the caller. With a null out nothing is created.
void fx_displibInit(CEffectDisp** out, CElement** elements)
{
    if (!out)
        return;
    *out = new CEffectDisp;
    (*out)->Initialize(elements);
}
