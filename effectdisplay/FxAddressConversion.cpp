/*
 * Translates an effect type's display positions into the element and parameter that hold their
 * values, and back. Positions 0-31 go through per-type tables, higher ones through a switch that
 * also decides which of them exist for the type. cnvFxDispToAdrOfs runs both directions in turn to
 * learn whether a knob drives a neighbouring word. No state is kept between calls, but the type
 * has to be checked against kLastEffectType before a table is indexed with it.
 */
#include "effectdisplay/FxAddressConversion.h"

#include "ElementNumbers.h"

#include "effectdisplay/CEffectDisp.h"
#include "effectdisplay/FxParamNumbers.h"
#include "effectdisplay/FxTables.h"
#include "effectdisplay/FxTypeNumbers.h"

namespace {

using namespace FxParamNumber;
using namespace FxTypeNumber;

// Element 87 (kEffect) holds a unit's 32 words at parameters 16-47; the other addresses of
// the special positions are in it and in kBackupEffect (302) and kBackupKeySelect (266).
constexpr std::uint32_t kEffectReserved = 54;

// The freeze points show their times at 5-7 and their sample counts four places on.
constexpr unsigned char kFreezeFirstPoint = 5, kFreezeLastPoint = 7, kFreezeSampleViews = 4;

bool hasTempo(unsigned char type)
{
    return fx_type[type].tempoRow != kFxNoTempoRow;
}

// A range test: each type number from kMultiBandDyna to kCompand51 counts.
bool bandDynamics(unsigned char type)
{
    return type >= kMultiBandDyna && type <= kCompand51;
}

// A special position's address, for a type below 68. answer is what a position that exists
// for the type gives; positions that do not exist for it give kFxCnvNone.
int specialAddress(unsigned char type, unsigned char pos, FX_MEMAPI_ADR* adr)
{
    struct Where
    {
        std::uint32_t element, param;
    };
    // Writes adr for a found position only; for the other answers fx_cnvDispToAdrOfs fills it in.
    auto found = [adr](Where w) {
        adr->element = w.element;
        adr->param = w.param;
        return kFxCnvFound;
    };
    switch (pos) {
    case 64:
        return found({kEffect, kEffectMix});
    case 65:
        return found({kEffect, kEffectBypass});
    case 66:
        return hasTempo(type) ? found({kEffect, kEffectBPM}) : kFxCnvNone;
    case 67:
        return hasTempo(type) ? found({kBackupEffect, kEffectMidiClkFlag}) : kFxCnvNone;
    case 68:
        return hasTempo(type) ? kFxCnvNoStore : kFxCnvNone;
    case 69:
    case 70:
    case 71:
        return type == kFreeze ? kFxCnvNoStore : kFxCnvNone;
    case 72:
        return type == kReverb51 ? found({kBackupKeySelect, kKeySelectEffLink}) : kFxCnvNone;
    case 73:
    case 74:
    case 75:
    case 76:
    case 77:
    case 78:
        return type == kReverb51 ? kFxCnvNoStore : kFxCnvNone;
    case 79:
        return type == kAutoPan51 ? found({kBackupEffect, kEffectPanTrig}) : kFxCnvNone;
    case 80:
        return type == kAutoPan51 ? kFxCnvNoStore : kFxCnvNone;
    // Parameters 45-47 are also the unit's words 29-31 (45 - 16 = 29), so the reverse lookup
    // treats these addresses as ordinary words. Position 82 gives 46.
    case 81:
    case 82:
    case 83:
        // The band solo buttons.
        return bandDynamics(type) ? found({kEffect, 45u + std::uint32_t(pos - 81)}) : kFxCnvNone;
    case 84:
        return bandDynamics(type) ? kFxCnvNoStore : kFxCnvNone;
    case 85:
        return type == kComp51 || type == kCompand51 ? found({kBackupEffect, kEffectGRSelect})
                                                     : kFxCnvNone;
    case 86:
    case 89:
        return type == kFerrule ? kFxCnvNoStore : kFxCnvNone;
    // Both positions share parameter 42, which is word 26, so the address alone cannot tell them
    // apart.
    case 87:
    case 88:
        // The Ferrule EQ's algorithm word.
        return type == kFerrule ? found({kEffect, 42}) : kFxCnvNone;
    case 90:
        return type == kOspreys || type == kKestrels ? kFxCnvNoStore : kFxCnvNone;
    case 91:
        return type == kOsprey || type == kKestrel ? kFxCnvNoStore : kFxCnvNone;
    // Positions 32-63 and those from 92 up end here.
    default:
        return kFxCnvNone;
    }
}

} // namespace

unsigned char fx_DispToAdrOfs(unsigned char type, unsigned char pos)
{
    if (type > kLastEffectType || pos >= kFxWordCount)
        return kFxNoOffset;
    const unsigned char ofs = fxDispToAdrOfsTbl[type][pos];
    // The table never shows a word the type does not use; the check keeps it so.
    return ofs < fx_type[type].wordCount ? ofs : kFxNoOffset;
}

FX_ADR2POS fx_AdrToDispPos(unsigned char type, unsigned char ofs)
{
    FX_ADR2POS out;
    if (type > kLastEffectType || ofs >= kFxWordCount)
        return out;
    out.pos0 = fxAdrOfsToPosTbl[type][ofs];
    // A Freeze word shown at position 5 is also shown at 9, and one at 7 also at 11.
    if (type == kFreeze && out.pos0 >= kFreezeFirstPoint && out.pos0 <= kFreezeLastPoint)
        out.pos1 = std::uint8_t(out.pos0 + kFreezeSampleViews);
    return out;
}

int fx_cnvDispToAdrOfs(unsigned char type, unsigned char pos, FX_MEMAPI_ADR* adr)
{
    // The type is judged before the pointer, so a bad type answers kFxCnvBadType even with a null
    // adr.
    if (type > kLastEffectType)
        return kFxCnvBadType;
    if (!adr)
        return kFxCnvNone;
    int answer = kFxCnvNone;
    if (pos < kFxWordCount) {
        const unsigned char ofs = fx_DispToAdrOfs(type, pos);
        if (ofs != kFxNoOffset) {
            adr->element = kEffect;
            adr->param = kEffectParam1 + ofs;
            return kFxCnvFound;
        }
    } else {
        answer = specialAddress(type, pos, adr);
        if (answer == kFxCnvFound)
            return answer;
    }
    // Reached by knobs without a word and by special positions without a store. The reserved
    // address replaces whatever adr held, so a caller does not go on with an old one.
    adr->element = kEffect;
    adr->param = kEffectReserved;
    return answer;
}

int fx_cnvAdrToDispPos(unsigned char type, FX_MEMAPI_ADR* adr, FX_ADR2POS* pos)
{
    if (type > kLastEffectType)
        return kFxCnvBadType;
    // Once pos is known to be valid it is reset, before adr is looked at, so each later kFxCnvNone
    // leaves both positions empty.
    if (!pos)
        return kFxCnvNone;
    *pos = FX_ADR2POS();
    if (!adr)
        return kFxCnvNone;
    auto at = [pos](unsigned char p) {
        pos->pos0 = p;
        return kFxCnvFound;
    };
    const std::uint32_t param = adr->param;
    switch (adr->element) {
    case kEffect:
        // Parameters 16-47 are words 0-31; the range test makes the narrowing to a byte lossless.
        if (param >= kEffectParam1 && param < kEffectParam1 + kFxWordCount) {
            *pos = fx_AdrToDispPos(type, std::uint8_t(param - kEffectParam1));
            return pos->pos0 != kFxNoPosition || pos->pos1 != kFxNoPosition ? kFxCnvFound
                                                                            : kFxCnvNone;
        }
        if (param == kEffectMix)
            return at(64);
        if (param == kEffectBypass)
            return at(65);
        if (param == kEffectBPM && hasTempo(type))
            return at(66);
        break;
    case kBackupEffect:
        if (param == kEffectMidiClkFlag && hasTempo(type))
            return at(67);
        if (param == kEffectPanTrig && type == kAutoPan51)
            return at(79);
        if (param == kEffectGRSelect && (type == kComp51 || type == kCompand51))
            return at(85);
        break;
    case kBackupKeySelect:
        if (param == kKeySelectEffLink && type == kReverb51)
            return at(72);
        break;
    default:
        break;
    }
    return kFxCnvNone;
}

// For a word with two positions the flag depends on which was asked for: a Freeze point gives 1 at
// its time position and -1 at its sample position. Unless the answer is kFxCnvFound, pairFlag is
// left untouched.
int cnvFxDispToAdrOfs(unsigned char type, unsigned char pos, FX_MEMAPI_ADR* adr, int* pairFlag)
{
    const int answer = fx_cnvDispToAdrOfs(type, pos, adr);
    if (answer != kFxCnvFound || !pairFlag)
        return answer;
    *pairFlag = 0;
    FX_ADR2POS back;
    // An address that does not convert back leaves the flag at 0.
    if (fx_cnvAdrToDispPos(type, adr, &back) != kFxCnvFound)
        return answer;
    if (back.pos1 == kFxNoPosition) {
        // A two-word value: the next word converts back to this knob too.
        FX_MEMAPI_ADR next{adr->element, adr->param + 1};
        // For word 31 the next address is 48, the mix, which converts to position 64 and so never
        // matches a knob.
        FX_ADR2POS nextBack;
        if (fx_cnvAdrToDispPos(type, &next, &nextBack) == kFxCnvFound && nextBack.pos0 == pos)
            *pairFlag = 1;
    } else if (pos == back.pos0) {
        *pairFlag = 1;
    } else if (pos == back.pos1) {
        *pairFlag = -1;
    }
    return answer;
}

// The console asks no confirmation before an effect is replaced.
int fx_getConf(int, int, int, int, signed char*)
{
    return 1;
}
