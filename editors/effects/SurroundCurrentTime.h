#pragma once

#include "editors/effects/SurroundTimeCode.h"

class CShowDigit;

// The console's running time code, as its report packs it, shown in an editor's four
// current-time digits; answers the digits shown, which the editor keeps.
SurroundTimeCode::Digits showCurrentTime(int consoleTimeCode, CShowDigit* hours,
                                         CShowDigit* minutes, CShowDigit* seconds,
                                         CShowDigit* frames);
