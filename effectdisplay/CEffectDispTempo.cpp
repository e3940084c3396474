// Tempo-synchronised delay times and modulation speeds: with SYNC on, a time and its note stay
// consistent with the unit's tempo, and a tempo change recomputes every time and speed from the
// tempo base (the words and tempo of the last edit), so that repeated changes do not drift.
#include "effectdisplay/CEffectDisp.h"
#include "effectdisplay/FxParamNumbers.h"
#include "effectdisplay/FxTables.h"
#include "effectdisplay/FxTempoMath.h"

#include "ElementNumbers.h"
#include "model/CElement.h"
#include "model/MemStatus.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

using namespace FxParamNumber;

// The base words take parameters 11 to 42 of kBackupEffect, word k at 11 + k, and the tempo they
// belong to follows at 43. Both have to be written together, because a stored time means nothing
// without its tempo.
constexpr std::uint32_t kEffectTempoBasePrm1 = 11;
constexpr std::uint32_t kEffectTempoBaseBPM = 43;
constexpr std::uint32_t kWriteFlags = 0x1FFF;
constexpr std::uint16_t kSyncControl = 39;

// The type's tempo row, or -1 when it has none (or the type is unknown).
int tempoRow(int type)
{
    // The type has to be tested before it indexes fx_type.
    if (type < 0 || type >= kFxTypeCount)
        return -1;
    const int row = fx_type[type].tempoRow;
    // A row number past the table also becomes -1, so callers test just for a negative row.
    return row < kFxTempoRowCount ? row : -1;
}

// Indexes fx_type without a check: call it after tempoRow has accepted the type. The minimum keeps
// the loops below inside FX_PRM's words.
int wordCount(int type)
{
    return std::min<int>(fx_type[type].wordCount, kFxWordCount);
}

int layoutEntry(int type, int ofs)
{
    return fx_prmTypeNum[fx_type[type].layoutGroup][ofs];
}

// The control maximum of a word; 0 for a continuation or a row beyond the table.
std::int32_t controlMax(int type, int ofs)
{
    const int entry = layoutEntry(type, ofs);
    return entry < kFxPrmCtlCount ? fx_prmCtl[entry].maximum : 0;
}

// The word offset of the type's SYNC switch, or -1.
int syncWord(int type)
{
    // The first word whose layout entry is the SYNC control wins.
    for (int k = 0; k < wordCount(type); ++k)
        if (layoutEntry(type, k) == kSyncControl)
            return k;
    return -1;
}

bool validOffset(int ofs)
{
    return ofs >= 0 && ofs < kFxWordCount;
}

// Joins the high word at ofs and the low word after it, 14 bits each: words 1 and 5 give 1 * 16384
// + 5 = 16389. With no room for a low word, the one word counts alone.
std::int32_t twoWords(const FX_PRM* prm, int ofs)
{
    if (!validOffset(ofs) || ofs + 1 >= kFxWordCount)
        return validOffset(ofs) ? prm->words[ofs] & 0x3FFF : 0;
    return std::int32_t((prm->words[ofs] & 0x3FFFu) << 14 | (prm->words[ofs + 1] & 0x3FFFu));
}

void putOneWord(FX_PRM* prm, int ofs, std::int32_t v)
{
    // An offset outside the words is ignored, so a partner offset can be passed on untested.
    // Negative values become 0, and bits above the fourteenth are cut off.
    if (validOffset(ofs))
        prm->words[ofs] = std::uint16_t(std::max(v, 0) & 0x3FFF);
}

// The inverse of twoWords: 16389 is stored as 1 and 5. If the second word would fall outside the
// buffer, neither is written.
void putTwoWords(FX_PRM* prm, int ofs, std::int32_t v)
{
    if (!validOffset(ofs) || ofs + 1 >= kFxWordCount)
        return;
    v = std::max(v, 0);
    prm->words[ofs] = std::uint16_t(v >> 14 & 0x3FFF);
    prm->words[ofs + 1] = std::uint16_t(v & 0x3FFF);
}

int clampToInt(long long v)
{
    return int(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// The note value at or below note whose delay still fits max at the tempo.
int longestFittingNote(int note, std::int32_t max, int bpm)
{
    // Steps down one note at a time and stops at note 0, even if that one does not fit.
    while (note > 0 && noteToDelay(note, bpm) > max)
        --note;
    return note;
}

} // namespace

// Limits a value so that the type's times stay within their control maximum. In mode 1 value is a
// note, tested at prm's own tempo. In mode 0 value is a new tempo and base the tempo at which
// prm's words hold; the answer is value itself or the tempo at which the limit is reached. Null,
// an unknown mode or a type without a tempo row gives value back unchanged.
int checkTempoRange(int mode, const FX_PRM* prm, int value, int base)
{
    if (!prm)
        return value;
    const int row = tempoRow(prm->type);
    if (row < 0 || (mode != 0 && mode != 1))
        return value;

    // The delays are all collected, while the maxima and the speed keep what the last matching
    // word gave. The INT_MAX defaults let every value pass when the type has no such word.
    std::vector<unsigned long> delays;
    std::int32_t delayMax = INT_MAX;
    std::int32_t speed = 0;
    std::int32_t speedMax = INT_MAX;
    bool hasSpeed = false;
    const int count = wordCount(prm->type);
    for (int k = 0; k < count; ++k) {
        if (layoutEntry(prm->type, k) == kFxContinuation)
            continue;
        switch (fxTempoRole(row, k)) {
        case FxTempoRole::kDelay:
            delays.push_back(prm->words[k] & 0x3FFFu);
            delayMax = controlMax(prm->type, k);
            break;
        case FxTempoRole::kDelayHigh:
            delays.push_back(std::uint32_t(twoWords(prm, k)));
            delayMax = controlMax(prm->type, k);
            // Steps over the low word, which twoWords has already read.
            ++k;
            break;
        case FxTempoRole::kSpeed:
            speed = prm->words[k] & 0x3FFF;
            speedMax = controlMax(prm->type, k);
            hasSpeed = true;
            break;
        case FxTempoRole::kSpeedHigh:
            speed = twoWords(prm, k);
            speedMax = controlMax(prm->type, k);
            hasSpeed = true;
            ++k;
            break;
        default:
            break;
        }
    }
    const long long longest = compareDly(delays.data(), int(delays.size()));

    if (mode == 1) {
        if (noteToDelay(value, prm->bpm) <= delayMax)
            return value;
        // The nearest note of the maximum can lie just above it.
        return longestFittingNote(dlyToNote(delayMax, prm->bpm), delayMax, prm->bpm);
    }

    // Both tempos are brought into range before either is used as a divisor.
    const int tempo = fxClampTempo(value);
    const int from = fxClampTempo(base);
    // The longest delay scaled to the new tempo, rounded through one extra decimal digit. A delay
    // of 1000 at 120 becomes 2000 at 60; with a maximum of 1500 the answer is 1000 * 120 / 1500 =
    // 80. That division truncates, so UpdateTempoData still limits each word.
    if ((longest * from * 10 / tempo + 5) / 10 > delayMax)
        return !delays.empty() && delayMax > 0 ? clampToInt(longest * from / delayMax) : value;
    // A stored speed s counts as s + 1 steps, so 1 is added before scaling and taken off
    // afterwards: 9 at 120 gives 10 * 2 - 1 = 19 at 240. The products need 64 bits, as a two-word
    // value can have 28.
    long long t = (((long long)speed + 1) * tempo * 10 / from + 5) / 10;
    if (t >= 1)
        --t;
    if (!hasSpeed || t <= speedMax)
        return value;
    // The tempo at which the speed just reaches its maximum: speed 9 at 120 with a maximum of 15
    // gives 16 * 120 / 10 = 192.
    return clampToInt(((long long)speedMax + 1) * from / ((long long)speed + 1));
}

// Derives each note word from the time or speed it belongs to, then stores those times and speeds
// with the tempo as the new base. It does not look at the SYNC switch. Without the backup element
// the notes are still computed in prm, but no base is kept.
std::uint32_t CEffectDisp::SyncStart(int unit, FX_PRM* prm)
{
    if (!prm)
        return FxResult::kOutOfRange;
    const int row = tempoRow(prm->type);
    if (row < 0)
        return FxResult::kNotOfType;
    CElement* base = element(kBackupEffect);
    auto keep = [&](int k) {
        if (base)
            base->SetIndParamAndDirty(std::uint32_t(unit), kEffectTempoBasePrm1 + std::uint32_t(k),
                                      prm->words[k], kWriteFlags);
    };
    const int count = wordCount(prm->type);
    for (int k = 0; k < count; ++k) {
        const int partner = fxTempoPartner(row, k);
        switch (fxTempoRole(row, k)) {
        case FxTempoRole::kDelay:
            putOneWord(prm, partner, dlyToNote(prm->words[k] & 0x3FFF, prm->bpm));
            keep(k);
            break;
        case FxTempoRole::kDelayHigh:
            putOneWord(prm, partner, dlyToNote(twoWords(prm, k), prm->bpm));
            keep(k);
            // The low word is kept along with its high word, since UpdateTempoData reads the pair
            // from the base.
            if (k + 1 < kFxWordCount)
                keep(k + 1);
            break;
        case FxTempoRole::kSpeed:
            putOneWord(prm, partner, modToNote(prm->words[k] & 0x3FFF, prm->bpm));
            keep(k);
            break;
        case FxTempoRole::kSpeedHigh:
            putOneWord(prm, partner, modToNote(twoWords(prm, k), prm->bpm));
            keep(k);
            if (k + 1 < kFxWordCount)
                keep(k + 1);
            break;
        default:
            break;
        }
    }
    if (base)
        base->SetIndParamAndDirty(std::uint32_t(unit), kEffectTempoBaseBPM, prm->bpm, kWriteFlags);
    return FxResult::kDone;
}

// Applies an edit of word ofs to prm and returns the value, limited if it is a note. Times and
// speeds are stored here; for a note just the partner time or speed is written, and the note
// itself comes back as the return value. Words without a tempo role return at once and leave the
// base alone.
int CEffectDisp::CheckTempoPrm(int unit, int ofs, int value, FX_PRM* prm)
{
    if (!prm || !validOffset(ofs))
        return value;
    const int row = tempoRow(prm->type);
    if (row < 0)
        return value;
    const int sync = syncWord(prm->type);
    // A type without a SYNC word counts as off, so its partner words are not touched.
    const bool syncOn = sync >= 0 && prm->words[sync] != 0;
    const int partner = fxTempoPartner(row, ofs);
    CElement* base = element(kBackupEffect);
    const int baseTempo =
        base ? int(base->GetIndParam(std::uint32_t(unit), kEffectTempoBaseBPM)) : prm->bpm;

    switch (fxTempoRole(row, ofs)) {
    case FxTempoRole::kDelay:
        if (syncOn)
            putOneWord(prm, partner, dlyToNote(value, prm->bpm));
        putOneWord(prm, ofs, value);
        break;
    case FxTempoRole::kDelayHigh:
        if (syncOn)
            putOneWord(prm, partner, dlyToNote(value, prm->bpm));
        putTwoWords(prm, ofs, value);
        break;
    case FxTempoRole::kDelayNote:
        // The note is limited first, so that the time computed from it fits its control.
        value = checkTempoRange(1, prm, value, baseTempo);
        if (syncOn)
            putOneWord(prm, partner, noteToDelay(value, prm->bpm));
        break;
    case FxTempoRole::kDelayNoteWide:
        value = checkTempoRange(1, prm, value, baseTempo);
        if (syncOn)
            putTwoWords(prm, partner, noteToDelay(value, prm->bpm));
        break;
    case FxTempoRole::kSpeed:
        if (syncOn)
            putOneWord(prm, partner, modToNote(value, prm->bpm));
        putOneWord(prm, ofs, value);
        break;
    case FxTempoRole::kSpeedHigh:
        if (syncOn)
            putOneWord(prm, partner, modToNote(value, prm->bpm));
        putTwoWords(prm, ofs, value);
        break;
    case FxTempoRole::kSpeedNote:
        if (syncOn)
            putOneWord(prm, partner, noteToMod(value, prm->bpm));
        break;
    case FxTempoRole::kSpeedNoteWide:
        if (syncOn)
            putTwoWords(prm, partner, noteToMod(value, prm->bpm));
        break;
    // A low word changes nothing in prm, but still goes on to the snapshot.
    case FxTempoRole::kDelayLow:
    case FxTempoRole::kSpeedLow:
        break;
    default:
        return value;
    }

    // The edit is the new snapshot that later tempo changes start from.
    if (base) {
        const int count = wordCount(prm->type);
        for (int k = 0; k < count; ++k)
            base->SetIndParamAndDirty(std::uint32_t(unit), kEffectTempoBasePrm1 + std::uint32_t(k),
                                      prm->words[k], kWriteFlags);
        base->SetIndParamAndDirty(std::uint32_t(unit), kEffectTempoBaseBPM, prm->bpm, kWriteFlags);
    }
    return value;
}

// Reads times and speeds from a copy holding the base and writes the results to prm. Note words
// have no case in the loop and stay as they are: the note is kept and the time moves.
std::uint32_t CEffectDisp::UpdateTempoData(int unit, int bpm, FX_PRM* prm)
{
    if (!prm)
        return FxResult::kOutOfRange;
    const int row = tempoRow(prm->type);
    if (row < 0)
        return FxResult::kNotOfType;

    FX_PRM base = *prm;
    int baseTempo = prm->bpm;
    CElement* backup = element(kBackupEffect);
    const int storedTempo =
        backup ? int(backup->GetIndParam(std::uint32_t(unit), kEffectTempoBaseBPM)) : 0;
    // A base never taken (no tempo of the console's range) would scale every time to nothing:
    // the unit's present words and tempo stand in for it.
    if (storedTempo >= kFxMinBPM && storedTempo <= kFxMaxBPM) {
        baseTempo = storedTempo;
        // Reads every word, although SyncStart may have stored just the times and speeds; no
        // others are used from this copy.
        for (int k = 0; k < kFxWordCount; ++k)
            base.words[k] = std::uint16_t(
                backup->GetIndParam(std::uint32_t(unit), kEffectTempoBasePrm1 + std::uint32_t(k)) &
                0xFFFF);
    }
    baseTempo = fxClampTempo(baseTempo);
    // The requested tempo is limited against the base words, not prm's present ones. The limit may
    // itself lie outside the console's range, hence the second clamp.
    const int tempo = fxClampTempo(checkTempoRange(0, &base, fxClampTempo(bpm), baseTempo));

    const int sync = syncWord(prm->type);
    // With the switch off the times stay and just the tempo changes. A type without a switch goes
    // on and is recomputed.
    if (sync >= 0 && prm->words[sync] != 1) {
        prm->bpm = std::uint16_t(tempo);
        return FxResult::kDone;
    }
    const int count = wordCount(prm->type);
    for (int k = 0; k < count; ++k) {
        const std::int32_t max = controlMax(prm->type, k);
        // The inner maximum keeps the bounds in order, which std::clamp requires.
        auto limited = [max](int v) { return std::clamp(v, 0, std::max(max, 0)); };
        switch (fxTempoRole(row, k)) {
        case FxTempoRole::kDelay:
            putOneWord(prm, k, limited(bpmToDelay(tempo, baseTempo, base.words[k] & 0x3FFF)));
            break;
        case FxTempoRole::kDelayHigh:
            putTwoWords(prm, k, limited(bpmToDelay(tempo, baseTempo, twoWords(&base, k))));
            break;
        case FxTempoRole::kSpeed:
            putOneWord(prm, k, limited(bpmToMod(tempo, baseTempo, base.words[k] & 0x3FFF)));
            break;
        case FxTempoRole::kSpeedHigh:
            putTwoWords(prm, k, limited(bpmToMod(tempo, baseTempo, twoWords(&base, k))));
            break;
        default:
            break;
        }
    }
    prm->bpm = std::uint16_t(tempo);
    return FxResult::kDone;
}

// Loads the unit's words, recomputes them, writes them back and writes the tempo last. Each step
// runs only if the one before reported kDone.
std::uint32_t CEffectDisp::SetBPMData(int unit, int, int bpm, unsigned long flags)
{
    FX_PRM prm{};
    std::uint32_t r = SetPrmBuf(unit, &prm);
    if (!(r & FxResult::kDone))
        return r;
    r = UpdateTempoData(unit, bpm, &prm);
    if (!(r & FxResult::kDone))
        return r;
    r = UpdateMemory(unit, &prm, flags);
    if (!(r & FxResult::kDone))
        return r;
    CElement* effect = element(kEffect);
    if (!effect)
        return FxResult::kRefused;
    // Writes prm.bpm, not the bpm argument, because UpdateTempoData may have limited it.
    const int written =
        effect->SetIndParamAndDirty(std::uint32_t(unit), kEffectBPM, prm.bpm, std::uint32_t(flags));
    // An unchanged tempo counts as done as well.
    if (written == kMemStatusOK || written == kMemStatusSameParam ||
        written == kMemStatusEditFlagIsSet)
        return FxResult::kDone;
    return FxResult::kRefused;
}
