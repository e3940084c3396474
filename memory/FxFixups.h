#pragma once

#include "memory/CLibraryBase.h"

#include <cstdint>

class CElement;

// Bring the parameters of the four effect units into line with each other and with the sampling
// rate after a reset, a scene recall and an effect-library recall. A unit is the channel (0 to 3)
// of the effect elements. Write results are not looked at: a refused write leaves the value as
// it was.

// Initial fix-ups of every unit, then installs the two recall callbacks below on the scene
// memory (library 0) and the effect library (library 6).
void fx_comnInit(CElement** elements, CLibraryBase** libraries);

// Recall callbacks of the scene memory (all units) and of the effect library (the unit in the
// parameters' channel); both act on a recall (event 1) only.
void fx_ScnRecallCallBack(std::uint32_t event, CallbackParams params);
void fx_LibRecallCallBack(std::uint32_t event, CallbackParams params);

// The tempo base of a unit takes the unit's parameters and BPM; the answer of the last write.
int fx_InitTempoPrmBase(CElement** elements, int unit);
// kEffectUtility of every unit: 1 when the unit has a DSP at the current sampling rate, else 0.
void fx_setAllocAndUtility(CElement** elements);
// Freeze: the three sample positions fit the rate's sample memory, the middle one between the
// other two.
void fx_frzClipSample(CElement** elements, int unit);
// Reelhaus: the two parameters derived from parameters 2 and 6.
void fx_InitReelhausRelatePrm(CElement** elements, int unit);
// Early reflections: the additional parameter derived from parameter 23.
void fx_InitErxRelatePrm(CElement** elements, int unit);
// Auto doppler: the two distances of the end points from the start point.
void fx_InitAdopRelatePrm(CElement** elements, int unit);
// Surround effects: their automation switch.
void fx_InitIsspAutomation(CElement** elements, int unit);
// Vintage EQ: the six band frequencies within the rate's range.
void fx_clipEQFreqValue(CElement** elements, int unit);
