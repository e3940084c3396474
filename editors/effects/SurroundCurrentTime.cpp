/*
 * Unpacks the console's time code, writes each part to its own digit display and returns the same
 * digits; none of the four displays may be null.
 */
#include "editors/effects/SurroundCurrentTime.h"

#include "imagewidgets/CShowDigit.h"

SurroundTimeCode::Digits showCurrentTime(int consoleTimeCode, CShowDigit* hours,
                                         CShowDigit* minutes, CShowDigit* seconds,
                                         CShowDigit* frames)
{
    const SurroundTimeCode::Digits d = SurroundTimeCode::fromConsole(consoleTimeCode);
    hours->setValue(d.hours);
    minutes->setValue(d.minutes);
    seconds->setValue(d.seconds);
    frames->setValue(d.frames);
    return d;
}
