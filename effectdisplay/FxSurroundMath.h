#pragma once

#include <cstdint>

// Geometry of the surround effects: integer angles, cube roots, the room of the early
// reflections, the closest approach of the auto-doppler path and the rotation steps.

// atan(i / 128) in whole degrees, i = 0 to 128.
extern const std::uint8_t aAtanTbl[129];
// The degree steps of the rotation's DEG STEP 0 to 10.
extern const std::uint16_t aStepTbl[11];

// The angle 0 to 359 of the vector with b along the 0-degree axis and a along the 90-degree
// axis; 180 at the origin.
int fxAtan2(int a, int b);

// Real cube roots, negative for a negative x.
double fxCubeRoot(double x);
long double fxLongCubeRoot(double x);

// The part of the pan field (steps 0 to 126) that a room of the given aspect (0 to 60, 30
// square) spans.
struct FxRoomLimits
{
    int lrMin, lrMax, frMin, frMax;
};
FxRoomLimits fxRoomLimits(int aspect);

// The direction (0 to 359) in which something at (fromLR, fromFR) faces (toLR, toFR).
int fxFacingDirection(int fromLR, int fromFR, int toLR, int toFR);

// The curvature a of the auto-doppler path y' = a t^2 (decimetres) for the curve word: 0 at 64,
// bent one way below it and the other way above.
double fxCurvature(int curve);

// The auto-doppler path's point of closest approach to the listener, as the two stored words
// (position + 6400). False when the path gives no point.
struct FxApproach
{
    int x, y;
};
bool fxClosestApproach(int inflLR, int inflFR, int angle, int curve, FxApproach* out);

// DEGREE moved to the nearest multiple of the step of DEG STEP, wrapping at 360.
int fxSnapDegree(int degree, int degStep);
// A degree 0 to 359 moved to the nearest multiple of a step in degrees (exact halves up),
// wrapping at 360; a step below 1 counts as 1.
int fxSnapToStep(int degree, int step);

// The auto-doppler times (pass, start, end) in 1/600 s, kept in order and in the day.
struct FxAdopTimes
{
    std::int32_t pass, start, end;
};
// frame is one video frame in time units (20 or 25); startOffset and endOffset the remembered
// start and end relative to the pass; passMoved when the pass time was the edited value.
FxAdopTimes fxAdopTimes(FxAdopTimes t, std::int32_t startOffset, std::int32_t endOffset, int frame,
                        bool passMoved);
