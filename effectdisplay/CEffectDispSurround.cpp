// The surround effects' words that depend on each other geometrically: a source or listener set
// to face the other turns when either moves, key frames stay in order, a rotation sits on its
// step, and the auto-doppler path's point of closest approach and its times stay consistent.
#include "effectdisplay/CEffectDisp.h"
#include "effectdisplay/FxParamNumbers.h"
#include "effectdisplay/FxSurroundMath.h"
#include "effectdisplay/FxTypeNumbers.h"

#include "ElementNumbers.h"
#include "model/CElement.h"

#include <algorithm>

namespace {

using namespace FxParamNumber;
using namespace FxTypeNumber;

// The meaning of these two parameters depends on the effect type: for ROOM ER the first holds key
// 2 as last settled, while for AUTO DOPPLER they hold the start and end times as offsets from the
// pass time.
constexpr std::uint32_t kEffectAddParam1 = 0;
constexpr std::uint32_t kEffectAddParam2 = 1;
constexpr std::uint32_t kTimeRefFrames = 4;
constexpr std::uint32_t kWriteFlags = 0x1FFF;
constexpr std::uint32_t kOffsetDirtyKind = 1;

// ROOM ER words
constexpr int kErSrcLR = 0, kErSrcFR = 1, kErSrcDir = 2, kErLisLR = 4, kErLisFR = 5, kErLisDir = 6,
              kErAspect = 9, kErSrcMode = 12, kErLisMode = 13, kErFrmLen = 20, kErKey1 = 21,
              kErKey2 = 22, kErDivF = 24;
constexpr int kFaceOther = 2; // SRC MODE "LIS", LIS MODE "SRC"

// AUTO DOPPLER words
constexpr int kAdSpeed = 0, kAdInflLR = 4, kAdInflFR = 5, kAdAngle = 6, kAdCurve = 7, kAdDivF = 12,
              kAdPass = 16, kAdStart = 18, kAdEnd = 20, kAdApproachX = 26, kAdApproachY = 27;
// Shares the high word of the pass time, in bit 13, just above the 13 bits that belong to the
// time.
constexpr std::uint16_t kTriggerFlag = 0x2000;

// FLD ROTATION words
constexpr int kFrDegree = 0, kFrDegStep = 1, kFrDivF = 26;

int word(const FX_PRM* prm, int ofs)
{
    return prm->words[ofs] & 0x3FFF;
}

// Clamps rather than masks, so a negative result becomes 0 instead of wrapping to a large 14-bit
// value.
void put(FX_PRM* prm, int ofs, int v)
{
    prm->words[ofs] = std::uint16_t(std::clamp(v, 0, 0x3FFF));
}

// Joins 13 high bits and 14 low bits. Bit 13 of the high word is dropped, so a set trigger flag
// does not leak into the time: high 0x2001 and low 5 give 16384 + 5 = 16389.
std::int32_t time27(std::uint32_t high, std::uint32_t low)
{
    return std::int32_t(((high & 0x1FFFu) << 14) | (low & 0x3FFFu));
}

// DIV F, DIV R and F/R LINK at first, first + 1 and first + 2: with the link on, the two
// divergences move together.
void linkDivergence(FX_PRM* prm, int ofs, int first)
{
    // An edit of DIV R copies R to F; an edit of DIV F, or of the link word itself, copies F to R.
    // Switching the link on therefore makes F the value that survives.
    const int divF = first, divR = first + 1, link = first + 2;
    if (ofs < divF || ofs > link || word(prm, link) != 1)
        return;
    if (ofs == divR)
        prm->words[divF] = prm->words[divR];
    else
        prm->words[divR] = prm->words[divF];
}

// The element 367 offsets exist only on consoles that give it a channel per unit; without them
// the values they remember are those the model still holds from before the edit.
CElement* additional(CElement* e, int unit)
{
    // A null result covers a missing element, a negative unit and a unit past the last channel,
    // and sends callers to their fallback.
    return e && unit >= 0 && std::uint32_t(unit) < e->GetNumChannels() ? e : nullptr;
}

} // namespace

std::uint32_t CEffectDisp::UpdateErxDispPrmData(int unit, int ofs, FX_PRM* prm)
{
    if (!prm || prm->type != kRoomEr)
        return FxResult::kDone;
    CElement* effect = element(kEffect);
    CElement* add = additional(element(kEffectAdditional), unit);

    if (ofs == kErFrmLen || ofs == kErKey1 || ofs == kErKey2) {
        int length = word(prm, kErFrmLen), key1 = word(prm, kErKey1), key2 = word(prm, kErKey2);
        // With neither element present this stays -1, which no 14-bit word can equal, so key 2 is
        // then treated as the word that was edited.
        int remembered = -1;
        if (add)
            remembered = add->GetIndParam(std::uint32_t(unit), kEffectAddParam1);
        else if (effect)
            remembered = effect->GetIndParam(std::uint32_t(unit), kEffectParam1 + kErKey2) & 0x3FFF;
        // Key 2 still at its remembered value means it was not the word that moved. With key 1 at
        // 50 and key 2 at 40, a remembered 40 raises key 2 to 50, while a remembered 60 lowers key
        // 1 to 40.
        if (key1 > key2) {
            if (key2 == remembered)
                key2 = key1; // key 1 was moved past key 2 and pushes it along
            else
                key1 = key2;
        }
        // Must follow the key ordering, because it tests key 2 as possibly pushed. If the length
        // is cut to 80 with key 2 remembered at 90, key 2 drops to 80 and key 1 is capped there.
        // If key 1 at 120 has just pushed key 2 from 90 to 120, key 2 no longer matches and a
        // length of 100 grows to 120.
        if (key2 > length) {
            if (key2 == remembered) {
                key2 = length;
                key1 = std::min(key1, length);
            } else {
                length = key2;
            }
        }
        put(prm, kErFrmLen, length);
        put(prm, kErKey1, key1);
        put(prm, kErKey2, key2);
        // Stores the settled key 2, which the next edit compares against to tell which word moved.
        if (add)
            add->SetIndParamAndDirty(std::uint32_t(unit), kEffectAddParam1, key2, kWriteFlags);
    }

    if (ofs == kErSrcLR || ofs == kErSrcFR || ofs == kErLisLR || ofs == kErLisFR ||
        ofs == kErAspect || ofs == kErSrcMode || ofs == kErLisMode) {
        // The clamped positions serve only the angle calculation; the position words themselves
        // are not written back.
        const FxRoomLimits room = fxRoomLimits(word(prm, kErAspect));
        const int srcLR = std::clamp(word(prm, kErSrcLR), room.lrMin, room.lrMax);
        const int srcFR = std::clamp(word(prm, kErSrcFR), room.frMin, room.frMax);
        const int lisLR = std::clamp(word(prm, kErLisLR), room.lrMin, room.lrMax);
        const int lisFR = std::clamp(word(prm, kErLisFR), room.frMin, room.frMax);
        // At one point neither has a direction to face.
        if (srcLR != lisLR || srcFR != lisFR) {
            if (word(prm, kErSrcMode) == kFaceOther)
                put(prm, kErSrcDir, fxFacingDirection(srcLR, srcFR, lisLR, lisFR));
            if (word(prm, kErLisMode) == kFaceOther)
                put(prm, kErLisDir, fxFacingDirection(lisLR, lisFR, srcLR, srcFR));
        }
    }

    linkDivergence(prm, ofs, kErDivF);
    return FxResult::kDone;
}

std::uint32_t CEffectDisp::UpdateAdopDispPrmData(int unit, int ofs, FX_PRM* prm)
{
    if (!prm || prm->type != kAutoDoppler)
        return FxResult::kDone;
    // Runs before the flags are read below, since it can rewrite the same two offset parameters.
    if (ofs >= kAdPass && ofs <= kAdEnd + 1)
        issp_setAdopTime(unit, ofs, prm);
    if (ofs == kAdPass || ofs == kAdPass + 1) {
        if (CElement* add = additional(element(kEffectAdditional), unit)) {
            // Both flags are read, so that both are cleared.
            const int start =
                add->GetIndParamDirty(std::uint32_t(unit), kEffectAddParam1, kOffsetDirtyKind, 1);
            const int end =
                add->GetIndParamDirty(std::uint32_t(unit), kEffectAddParam2, kOffsetDirtyKind, 1);
            if (start == 1 || end == 1)
                issp_setAdopPos(prm);
        }
    }
    switch (ofs) {
    case kAdSpeed:
    case kAdInflLR:
    case kAdInflFR:
    case kAdAngle:
    case kAdCurve:
    case kAdStart:
    case kAdStart + 1:
    case kAdEnd:
    case kAdEnd + 1:
        issp_setAdopPos(prm);
        break;
    default:
        break;
    }
    linkDivergence(prm, ofs, kAdDivF);
    return FxResult::kDone;
}

std::uint32_t CEffectDisp::UpdateFrotDispPrmData(int, int ofs, FX_PRM* prm)
{
    if (!prm || prm->type != kFieldRotation)
        return FxResult::kDone;
    // A new step also realigns the existing degree, so both words lead here.
    if (ofs == kFrDegree || ofs == kFrDegStep)
        put(prm, kFrDegree, fxSnapDegree(word(prm, kFrDegree), word(prm, kFrDegStep)));
    linkDivergence(prm, ofs, kFrDivF);
    return FxResult::kDone;
}

int CEffectDisp::issp_Atan2(int a, int b)
{
    return fxAtan2(a, b);
}

std::uint32_t CEffectDisp::issp_setAdopTime(int unit, int ofs, FX_PRM* prm)
{
    if (!prm)
        return FxResult::kOutOfRange;
    const CElement* timeRef = element(kSetupTimeReference);
    const int frames = timeRef ? int(timeRef->GetIndParam(0, kTimeRefFrames)) : 0;
    const int frame = frames == 4 || frames == 5 ? 25 : 20;

    FxAdopTimes t{time27(prm->words[kAdPass], prm->words[kAdPass + 1]),
                  time27(prm->words[kAdStart], prm->words[kAdStart + 1]),
                  time27(prm->words[kAdEnd], prm->words[kAdEnd + 1])};
    // The offsets before this edit, start minus pass and end minus pass: pass 1000, start 400 and
    // end 1500 give -600 and 500. Without the additional element they are derived from the
    // effect's stored words, and without either element they stay 0.
    CElement* add = additional(element(kEffectAdditional), unit);
    std::int32_t d0 = 0, d1 = 0;
    if (add) {
        d0 = add->GetIndParam(std::uint32_t(unit), kEffectAddParam1);
        d1 = add->GetIndParam(std::uint32_t(unit), kEffectAddParam2);
    } else if (const CElement* effect = element(kEffect)) {
        auto stored = [&](int w) {
            return std::uint32_t(effect->GetIndParam(std::uint32_t(unit), kEffectParam1 + w));
        };
        const std::int32_t pass = time27(stored(kAdPass), stored(kAdPass + 1));
        d0 = time27(stored(kAdStart), stored(kAdStart + 1)) - pass;
        d1 = time27(stored(kAdEnd), stored(kAdEnd + 1)) - pass;
    }
    t = fxAdopTimes(t, d0, d1, frame, ofs == kAdPass || ofs == kAdPass + 1);

    // Writes only on a difference, so moving the pass time with both offsets intact leaves the
    // stored parameters untouched.
    if (add && (t.start - t.pass != d0 || t.end - t.pass != d1)) {
        add->SetIndParamAndDirty(std::uint32_t(unit), kEffectAddParam1, t.start - t.pass,
                                 kWriteFlags);
        add->SetIndParamAndDirty(std::uint32_t(unit), kEffectAddParam2, t.end - t.pass,
                                 kWriteFlags);
    }
    // The trigger bit is taken from the old word because the time read above left it out;
    // rebuilding from the time alone would lose it.
    prm->words[kAdPass] =
        std::uint16_t((prm->words[kAdPass] & kTriggerFlag) | (t.pass >> 14 & 0x1FFF));
    prm->words[kAdPass + 1] = std::uint16_t(t.pass & 0x3FFF);
    prm->words[kAdStart] = std::uint16_t(t.start >> 14 & 0x3FFF);
    prm->words[kAdStart + 1] = std::uint16_t(t.start & 0x3FFF);
    prm->words[kAdEnd] = std::uint16_t(t.end >> 14 & 0x3FFF);
    prm->words[kAdEnd + 1] = std::uint16_t(t.end & 0x3FFF);
    return FxResult::kDone;
}

int CEffectDisp::issp_setAdopPos(FX_PRM* prm)
{
    if (!prm)
        return -1;
    FxApproach point{};
    // On failure the approach words keep their previous values, and X and Y are otherwise written
    // together.
    if (!fxClosestApproach(word(prm, kAdInflLR), word(prm, kAdInflFR), word(prm, kAdAngle),
                           word(prm, kAdCurve), &point))
        return -1;
    prm->words[kAdApproachX] = std::uint16_t(point.x);
    prm->words[kAdApproachY] = std::uint16_t(point.y);
    return 0;
}

double CEffectDisp::issp_cuberoot(double x)
{
    return fxCubeRoot(x);
}

long double CEffectDisp::issp_lcuberoot(double x)
{
    return fxLongCubeRoot(x);
}
