#include "spatialviews/PitchCurve.h"

#include "spatialviews/CATDPMemProxy.h"

#include <cmath>

namespace PitchCurve {

using namespace AutoDopplerHelpers;

Columns compute(bool effectOn, const PathParameters& path, const SoundSourcePosBuffer& positions,
                int width, int height)
{
    Columns c;
    const long s = path.startTime & CATDPMemProxy::TimeMask;
    const long tt = path.transitTime;
    const long e = path.endTime;
    // Start, transit and end all equal give no column: the movement has no length.
    if (s <= tt && tt <= e && e != s)
        c.transitColumn = int(double(tt - s) / double(e - s) * kColumns);
    const long frames = framesOfTicks(e - s, path.timeRefFrames);

    const int mid = (height - 13) / 2;
    const double theta = path.theta();
    const double a = path.curvature();
    const double vms = path.speed * 1000.0 / 3600.0;
    // An empty queue (no path computed yet) has nothing to sample, however short the movement.
    const bool sampled = effectOn && s < e && !positions.empty() && frames >= 0 &&
                         std::size_t(frames) <= positions.size() && width > 0 && vms > 0.0;
    for (int i = 0; i < kColumns; ++i) {
        c.rows[std::size_t(i)] = mid;
        if (!sampled)
            continue;
        const auto j = std::size_t(double(frames) / double(width) * i);
        if (j >= positions.size())
            continue;
        const Vector2<double>& p = positions[j];
        // Where the source stood one unit of path parameter earlier.
        const Vector2<double> q =
            parabolaFunc(pathParameterOf(p, theta, path.offset) - 1.0, theta, a, path.offset);
        const double dr = std::hypot(p.x, p.y) - std::hypot(q.x, q.y);
        const double seg = std::hypot(p.x - q.x, p.y - q.y);
        if (!(seg > 0.0))
            continue;
        // Decimetres a second away from the listener.
        const double vr = dr / (seg / (10.0 * vms));
        const double ratio = (kSoundSpeed - vr) / kSoundSpeed;
        if (!(ratio > 0.0))
            continue;
        c.rows[std::size_t(i)] = int(mid - std::log10(ratio) / std::log10(2.0) * mid);
    }
    return c;
}

} // namespace PitchCurve
