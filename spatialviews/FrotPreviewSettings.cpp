/*
 * Converts stored words into the preview's ranges and bounds table rows; speeds are linear, so 0
 * gives -192, 64 gives 0 and 127 gives 189.
 */
#include "spatialviews/FrotPreviewSettings.h"

#include <algorithm>

int FrotPreviewSettings::radiusFromStored(long stored)
{
    return stored < 0 ? 1 : static_cast<int>(stored) + 1;
}

int FrotPreviewSettings::offsetFromStored(long stored)
{
    return static_cast<int>(std::clamp<long>(stored - kOffsetLimit, -kOffsetLimit, kOffsetLimit));
}

int FrotPreviewSettings::speedFromStored(long stored)
{
    return static_cast<int>(stored * 3 - 192);
}

int FrotPreviewSettings::rratioRow(int rratio)
{
    return std::clamp(rratio, 0, kLastRRatio);
}
