#pragma once

#include "effectdisplay/FxTypes.h"

class CEffectDisp;
class CElement;

// The effect types the console knows end at 67; the conversions answer 2 beyond.
constexpr unsigned char kLastEffectType = 67;

// Answers of fx_cnvDispToAdrOfs and fx_cnvAdrToDispPos.
constexpr int kFxCnvNone = 0;        // nothing at the position or address for the type
constexpr int kFxCnvFound = 1;       // an address or position was found
constexpr int kFxCnvBadType = 2;     // the type is above 67; nothing was touched
constexpr int kFxCnvNoStore = 0x100; // the position exists but stores no value

// The word offset shown at a knob position 0-31; 255 for none, a position beyond 31 or a type
// above 67.
unsigned char fx_DispToAdrOfs(unsigned char type, unsigned char pos);
// The positions that show a word offset; both 255 for an offset beyond 31 or a type above 67.
FX_ADR2POS fx_AdrToDispPos(unsigned char type, unsigned char ofs);
// A display position (knobs 0-31 and the special positions) to its address: kFxCnvFound,
// kFxCnvNoStore or kFxCnvNone (the address set to kEffectReserved), kFxCnvBadType.
int fx_cnvDispToAdrOfs(unsigned char type, unsigned char pos, FX_MEMAPI_ADR* adr);
// An address to the positions that show it: kFxCnvFound, kFxCnvNone (both 255), kFxCnvBadType.
int fx_cnvAdrToDispPos(unsigned char type, FX_MEMAPI_ADR* adr, FX_ADR2POS* pos);
// fx_cnvDispToAdrOfs, and on success which neighbouring word the knob drives as well: 1 this
// word and the next, -1 this word and the one before, 0 this word alone. pairFlag may be null.
int cnvFxDispToAdrOfs(unsigned char type, unsigned char pos, FX_MEMAPI_ADR* adr, int* pairFlag);

// The effect confirmation query; answered unchanged by the server.
int fx_getConf(int unit, int a, int b, int c, signed char* out);
