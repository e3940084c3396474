#pragma once

#include "effectdisplay/FxTypes.h"

class CEffectDisp;
class CElement;

// The effect types the console knows end at 67; the conversions answer 2 beyond.
constexpr unsigned char kLastEffectType = 67;

// Effect parameter address to display positions of the type: 1 found, 0 not, 2 unknown type.
int fx_cnvAdrToDispPos(unsigned char effectType, FX_MEMAPI_ADR* address, FX_ADR2POS* position);
// Display position back to the address: 1 when it maps, 0 when not, 2 unknown type.
int fx_cnvDispToAdrOfs(unsigned char effectType, unsigned char position, FX_MEMAPI_ADR* address);
// The effect confirmation query; answered unchanged by the server.
int fx_getConf(int unit, int a, int b, int c, signed char* out);
