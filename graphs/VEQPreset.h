#pragma once

#include "graphs/CVEQ.h"

#include <array>

// A stored setting of the vintage EQ: one value per effect parameter index of CVEQ, the last
// the sampling rate it was made at.
struct VEQPreset
{
    const char* name;
    std::array<float, CVEQ::kPresetValues> values;
};

namespace VEQPresets {
// "Init": the flat equaliser the graph shows before it is bound.
extern const VEQPreset Default;
} // namespace VEQPresets
