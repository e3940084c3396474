#pragma once

#include "spatialviews/CAutoDopplerFieldGeometry.h"
#include "spatialviews/Vector2.h"

#include <array>

// The pitch graph's columns: how the listener at the origin hears the moving source's pitch at
// each step of the movement, worked out from the per-frame positions the field computed for the
// unit. One octave up lies on row 0, no shift on the middle row, one octave down on twice it.
namespace PitchCurve {

constexpr int kColumns = 103;
// The speed of sound, decimetres per second.
constexpr double kSoundSpeed = 3400.0;

struct Columns
{
    // The transit's column, kColumns for a transit at the end, -1 for none.
    int transitColumn = -1;
    std::array<int, kColumns> rows{};
};

// The columns for a graph of width pixels across and height pixels down (the curve's middle
// row is (height - 13) / 2) from the path's words and the unit's positions, start first. With
// the effect off the curve is flat.
Columns compute(bool effectOn, const AutoDopplerHelpers::PathParameters& path,
                const AutoDopplerHelpers::SoundSourcePosBuffer& positions, int width, int height);

} // namespace PitchCurve
