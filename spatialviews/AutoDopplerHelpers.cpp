#include "spatialviews/AutoDopplerHelpers.h"

#include "effectdisplay/FxSurroundMath.h"
#include "graphs/TruncateTowardZero.h"

#include <cmath>
#include <map>

namespace AutoDopplerHelpers {

double round(double x)
{
    const double f = std::floor(x);
    return x - f > 0.5 ? std::ceil(x) : f;
}

double curvatureOfCurve(int curve)
{
    // The console's display works out its closest approach on the same curvature.
    return fxCurvature(curve);
}

int curveOfCurvature(double a)
{
    const double v = 200.0 * a;
    // The console's own log2, through decimal logarithms: its truncation lands where the
    // console's does.
    double c = 0.0;
    if (v < 0)
        c = -8.0 * (std::log10(-v) / std::log10(2.0)) - 8.0;
    else if (v > 0)
        c = 8.0 * (std::log10(v) / std::log10(2.0)) + 136.0;
    else if (v == 0)
        c = 64.0;
    return truncateTowardZero(c);
}

int framesPerSecond(int timeRefFrames)
{
    switch (timeRefFrames) {
    case 4:
        return 25;
    case 5:
        return 24;
    default:
        return 30;
    }
}

int ticksPerFrame(int timeRefFrames)
{
    return 600 / framesPerSecond(timeRefFrames);
}

long framesOfTicks(long ticks, int timeRefFrames)
{
    // C++ division truncates toward zero, so a negative difference gives the negative count.
    return (ticks / 600) * framesPerSecond(timeRefFrames) +
           (ticks % 600) / ticksPerFrame(timeRefFrames);
}

SoundSourcePosBuffer& getSoundSourcePosBuffer(int unit)
{
    static std::map<int, SoundSourcePosBuffer> sspb;
    return sspb[unit];
}

} // namespace AutoDopplerHelpers
