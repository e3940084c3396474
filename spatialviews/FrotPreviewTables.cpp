/*
 * Fills tables of 3600 entries from the keys and reads one frame out of them. For each aspect,
 * frame takes the table entry at the motion's position if its speed is not zero, and normally the
 * current value otherwise; it then limits the offset, scales to pixels and flips y. build has to
 * run before frame and again after a change to its inputs, since the tables start as zeros and
 * otherwise keep their old contents.
 */
#include "spatialviews/FrotPreviewTables.h"

#include "spatialviews/FrotGeometry.h"
#include "spatialviews/FrotPreviewMotion.h"

#include <cmath>

namespace {

using S = FrotPreviewSettings;

constexpr int kLastStep = FrotPreviewMotion::kLastStep;

float rcxOf(int row)
{
    // The row is clamped first, so an R-ratio key outside the table still indexes a valid row.
    return aRcxRcyTbl[S::rratioRow(row)][0];
}

float rcyOf(int row)
{
    return aRcxRcyTbl[S::rratioRow(row)][1];
}

bool isRRatioRow(int r)
{
    return r >= 0 && r <= S::kLastRRatio;
}

// A step's share of the way from a to b, in the single precision the factors are kept in.
double between(float a, float b, int i)
{
    return double(a + (b - a) * float(i) / float(kLastStep));
}

int atStep(int i)
{
    // The second remainder brings negatives into range: -1 becomes 3599. A full turn of 3600
    // becomes 0, which the degree relies on.
    return ((i % FrotPreviewTables::kSize) + FrotPreviewTables::kSize) % FrotPreviewTables::kSize;
}

int clampOffset(int v)
{
    if (v < -S::kOffsetLimit)
        return -S::kOffsetLimit;
    if (v > S::kOffsetLimit)
        return S::kOffsetLimit;
    return v;
}

int scaled(int v)
{
    return static_cast<int>(v * FrotPreviewTables::kScale);
}

} // namespace

FrotPreviewTables::FrotPreviewTables()
    : m_degree(kSize), m_radius(kSize), m_rcx(kSize), m_rcy(kSize), m_lineX(kSize), m_lineY(kSize),
      m_circleX(kSize), m_circleY(kSize)
{
}

void FrotPreviewTables::build(const S& s)
{
    const int x1 = s.offsetXKey[0];
    const int y1 = s.offsetYKey[0];
    const int x2 = s.offsetXKey[1];
    const int y2 = s.offsetYKey[1];
    const int k1 = s.radiusKey[0];
    const int k2 = s.radiusKey[1];
    const float rcx1 = rcxOf(s.rratioKey[0]);
    const float rcx2 = rcxOf(s.rratioKey[1]);
    const float rcy1 = rcyOf(s.rratioKey[0]);
    const float rcy2 = rcyOf(s.rratioKey[1]);

    // The circle path has the two keys at the ends of a diameter and starts on key 1: the
    // angle of key 1 seen from the centre, in tenths of a degree.
    const double rC = std::sqrt(double((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1))) * 0.5;
    // Passing x before y measures the angle from the positive y axis, matching the sine for x and
    // cosine for y in the loop. Keys (0, 10) and (0, -10) give angle 0 and radius 10: step 0 is
    // key 1, step 1800 is key 2, and the remaining steps lead back to key 1.
    const double phi = std::atan2(double(x1 - x2), double(y1 - y2));
    const int phi10 = static_cast<int>(phi * 572.957795785523);
    const int mx = (x1 + x2) / 2;
    const int my = (y1 + y2) / 2;
    // The row check also keeps a negative ratio from being cast to unsigned short.
    const bool constantSpeed = s.rotationMode != 0 && isRRatioRow(s.rratio);

    for (int i = 0; i < kSize; ++i) {
        const int d = i / 10;
        m_degree[i] = constantSpeed ? DegreeConvert(static_cast<unsigned short>(s.rratio),
                                                    static_cast<unsigned short>(d), aTblCLV)
                                    : d;
        // Multiplying before dividing keeps the fraction: from 10 to 20, step 1800 gives 18000 /
        // 3599 = 5, so 15.
        m_radius[i] = k1 + ((k2 - k1) * i) / kLastStep;
        m_rcx[i] = between(rcx1, rcx2, i);
        m_rcy[i] = between(rcy1, rcy2, i);
        m_lineX[i] = x1 + ((x2 - x1) * i) / kLastStep;
        m_lineY[i] = y1 + ((y2 - y1) * i) / kLastStep;
        const double theta = (i + phi10) * 6.2831853 / 3600.0;
        m_circleX[i] = static_cast<int>(std::sin(theta) * rC) + mx;
        m_circleY[i] = static_cast<int>(std::cos(theta) * rC) + my;
    }
}

FrotPreviewFrame FrotPreviewTables::frame(const S& s, const FrotPreviewMotion& m) const
{
    FrotPreviewFrame f;
    f.radius = s.speed[S::Radius] != 0 ? m_radius[atStep(m.position(S::Radius))] : s.radius;

    if (s.speed[S::RRatio] == 0 && isRRatioRow(s.rratio)) {
        f.rcx = double(rcxOf(s.rratio));
        f.rcy = double(rcyOf(s.rratio));
    } else {
        // A ratio that stands still but lies outside the table's rows is also read from here.
        const int p = atStep(m.position(S::RRatio));
        f.rcx = m_rcx[p];
        f.rcy = m_rcy[p];
    }

    // The parameters count y upwards, the screen downwards.
    if (s.speed[S::Offset] != 0) {
        const int p = atStep(m.position(S::Offset));
        f.x = s.offsetPathMode != 0 ? m_circleX[p] : m_lineX[p];
        f.y = -(s.offsetPathMode != 0 ? m_circleY[p] : m_lineY[p]);
    } else {
        f.x = s.offsetX;
        f.y = -s.offsetY;
    }
    // The circle can leave the range its keys obey: keys (63, 63) and (-63, -63) give a radius of
    // 89. Clamping comes before scaling because the limit is in parameter units.
    f.x = clampOffset(f.x);
    f.y = clampOffset(f.y);

    f.radius = scaled(f.radius);
    f.x = scaled(f.x);
    f.y = scaled(f.y);

    // The angle shown moves in whole degree steps.
    const int step = s.degreeStepPositions();
    // With a step of 5 degrees, position 1234 becomes 24 * 50 = 1200, which is 120 degrees before
    // any speed conversion.
    const int d = atStep((m.position(S::Degree) / step) * step);
    // A degree that stands still is shown as set, without snapping to the degree step.
    if (s.speed[S::Degree] != 0)
        f.degree = m_degree[d];
    else if (s.rotationMode != 0)
        f.degree = DegreeConvert(static_cast<unsigned short>(s.rratio),
                                 static_cast<unsigned short>(s.degree), aTblCLV);
    else
        f.degree = s.degree;
    return f;
}
