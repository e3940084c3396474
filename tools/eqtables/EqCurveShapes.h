#pragma once

// The response shapes of the EQ curve, worked out from a few measured points of each bell and
// the measured entries of the shelf and pass shapes. Every row has 256 entries on the
// frequency-parameter scale, 512 at the band's own frequency (entry 127).

#include <array>
#include <vector>

using EqShape = std::array<int, 256>;

class EqCurveShapes
{
public:
    // Rows 0..40 peaking bells by Q step, 41 low shelf, 42 high shelf, 43 low pass, 44 high
    // pass.
    static std::vector<EqShape> eqShapes();
    // The band-pass bells of the second EQ mode, by Q step 0..40.
    static std::vector<EqShape> bandPassShapes();
};
