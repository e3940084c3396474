// Prints what the spatial views cost. For the auto-doppler field: the path worked out again as
// an edit or a time change does (the walk along the path to every frame's position, the
// handles, the transit readout and the polyline), for a movement of 20 s at 100 km/h on a bent
// path and for the longest walk there is, a fast movement of an hour on a straight path that
// runs to the walk's limit; each next to the 16.7 ms of one frame at 60 Hz and to as many plain
// chord lengths (a square root each) as the walk samples, measured in the same run.

#include "bench/BenchFigures.h"
#include "spatialviews/CAutoDopplerFieldGeometry.h"

#include <QElapsedTimer>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using BenchFigures::median;
using BenchFigures::ms;

constexpr double FrameMs = 1000.0 / 60.0;

// Called through a pointer the compiler must read at each call, so that the reference loop
// evaluates every chord as the walk does.
double chord(double dt, double dh)
{
    return std::sqrt(dt * dt + dh * dh);
}
double (*volatile chordAt)(double, double) = chord;

struct PathFigure
{
    double path;   // ms, the path worked out again
    double chords; // ms, as many plain chords
    long samples;  // the walk's samples
    std::size_t frames;
};

PathFigure autoDopplerPath(const AutoDopplerHelpers::PathParameters& p, int runs)
{
    using namespace AutoDopplerHelpers;
    CAutoDopplerFieldGeometry geometry;
    geometry.setZoom(50.0);
    SoundSourcePosBuffer q;
    std::vector<double> path, chords;
    geometry.calcFieldArea(p, q);
    // The walk samples once per unit of path parameter: from the start's to the end's, with
    // the part beyond the limit cut off.
    const double theta = p.theta();
    const double t0 = pathParameterOf(q.front(), theta, p.offset);
    const double t1 = pathParameterOf(q.back(), theta, p.offset);
    const long samples = long(std::fabs(t1 - t0)) + long(q.size());
    volatile double sink = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        geometry.calcFieldArea(p, q);
        path.push_back(ms(t));
        t.restart();
        double sum = 0;
        const double a = p.curvature();
        for (long i = 0; i < samples; ++i)
            sum += chordAt(1.0, a * double(2 * (i % 1000) + 1));
        chords.push_back(ms(t));
        sink = sink + sum;
    }
    return {median(path), median(chords), samples, q.size()};
}

void autoDopplerFigures()
{
    AutoDopplerHelpers::PathParameters p;
    p.offset = {-40.0, 120.0};
    p.angle = 20.0;
    p.curve = 80;
    p.transitPoint = {0.0, 120.0};
    p.timeRefFrames = 0;
    p.transitTime = 6000000;

    // 20 s at 100 km/h, 30 frames a second: 600 positions, 5556 decimetres of path.
    p.speed = 100.0;
    p.startTime = p.transitTime - 10 * 600;
    p.endTime = p.transitTime + 10 * 600;
    const PathFigure usual = autoDopplerPath(p, 200);

    // An hour at 1000 km/h on a straight path: 500 km each way would be walked; the walk stops
    // at its limit, 340 km each way from the transit.
    p.curve = 64;
    p.speed = 1000.0;
    p.startTime = p.transitTime - 1800 * 600;
    p.endTime = p.transitTime + 1800 * 600;
    const PathFigure longest = autoDopplerPath(p, 20);

    std::printf("  auto-doppler path, 20 s at 100 km/h (%zu positions, %ld samples): %8.3f ms"
                "   (60 Hz frame %.1f ms; plain chords, same count: %.3f ms, x%.1f)\n",
                usual.frames, usual.samples, usual.path, FrameMs, usual.chords,
                usual.path / std::max(1e-9, usual.chords));
    std::printf("  auto-doppler path, an hour at 1000 km/h to the walk's limit (%zu positions, "
                "%ld samples): %8.3f ms   (60 Hz frame %.1f ms; plain chords, same count: %.3f "
                "ms, x%.1f)\n",
                longest.frames, longest.samples, longest.path, FrameMs, longest.chords,
                longest.path / std::max(1e-9, longest.chords));
}

} // namespace

int main()
{
    std::printf("spatialbench: medians\n");
    autoDopplerFigures();
    return 0;
}
