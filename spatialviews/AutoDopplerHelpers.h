#pragma once

#include "spatialviews/Vector2.h"

#include <deque>
#include <stdexcept>

// What the auto-doppler field, its pitch graph and the editor share: the rounding and the
// constant of its arithmetic, the curvature of the curve word, the frame counts of the time
// codes and the table of the source's positions per unit.
namespace AutoDopplerHelpers {

// Not the full-precision pi: the console's path arithmetic uses this one.
inline constexpr double Pi = 3.14159265358979;

// Halves round down: 2.5 gives 2, -2.5 gives -3.
double round(double x);

// Raised for a null pointer where no event handler can see it; the views' paint and event code
// never lets an exception out and ignores a null painter or event instead.
class NullPointerException : public std::logic_error
{
public:
    NullPointerException() : std::logic_error("a null pointer was used.") {}
};

// The curvature a of the path y' = a t^2 (decimetres) for the curve word 0 to 127; 64 is
// straight, c and 128 - c bend by the same amount to opposite sides.
double curvatureOfCurve(int curve);
// The curve word of a curvature, truncated toward zero and not limited to 0 to 127; 64 for 0
// and 0 for NaN.
int curveOfCurvature(double a);

// Video frames per second and ticks (1/600 s) per frame for the setup's frame code 0 to 5:
// 0 to 3 are 30 frames (20 ticks), 4 is 25 (24), 5 is 24 (25). Any other code counts as 30.
int framesPerSecond(int timeRefFrames);
int ticksPerFrame(int timeRefFrames);
// Whole frames in a signed tick difference, truncated toward zero on both sides of 0.
long framesOfTicks(long ticks, int timeRefFrames);

// The source's position at every video frame of the current movement of an effect unit, from
// the start (front) to the end (back). One table per unit, shared by every view of that unit,
// kept until the program ends.
using SoundSourcePosBuffer = std::deque<Vector2<double>>;
SoundSourcePosBuffer& getSoundSourcePosBuffer(int unit);

} // namespace AutoDopplerHelpers
