// Prints what the spatial views cost. For the auto-doppler field: the path worked out again as
// an edit or a time change does (the walk along the path to every frame's position, the
// handles, the transit readout and the polyline), for a movement of 20 s at 100 km/h on a bent
// path and for the longest walk there is, a fast movement of an hour on a straight path that
// runs to the walk's limit; each next to the 16.7 ms of one frame at 60 Hz and to as many plain
// chord lengths (a square root each) as the walk samples, measured in the same run. The
// auto-doppler field drawn whole as the console plays the movement (the frame word changed, the
// source moved, every grid line, the path, the keys, the handles and a guide circle growing),
// and its pitch graph worked out again and drawn, each next to the same frame and to a bare
// widget of its size drawn in the same run.

#include "bench/BenchFigures.h"
#include "spatialviews/CAutoDopplerField.h"
#include "spatialviews/CAutoDopplerFieldGeometry.h"
#include "spatialviews/CPitchGraph.h"
#include "spatialviews/tests/SurroundUnitFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QPixmap>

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

// A widget drawn whole into a picture of its size, runs times; the median ms.
template <typename Before>
double renderMs(QWidget& w, int runs, Before before)
{
    QPixmap target(w.size());
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        before(run);
        QElapsedTimer t;
        t.start();
        w.render(&target);
        times.push_back(ms(t));
    }
    return median(times);
}

void autoDopplerViewFigures()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "spatialbench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    SurroundUnitFixture::initTestCase();
    SurroundUnitFixture unit;
    constexpr int Unit = 0;
    if (!unit.init(Unit, SurroundUnitFixture::kAutoDoppler)) {
        std::printf("  auto-doppler views: the unit did not take the auto doppler\n");
        return;
    }
    // 20 s at 100 km/h on a bent path past the listener, 10 s each side of the transit 12 m
    // ahead: 600 positions.
    const int words[][2] = {{1, 61}, {2, 1},      {5, 3160},  {6, 3320}, {7, 200},
                            {8, 80}, {17, 0},     {18, 0},    {19, 0},   {20, 6000},
                            {21, 0}, {22, 12000}, {27, 6400}, {28, 6520}};
    for (const auto& w : words)
        unit.consoleSets(w[0], w[1]);
    CAutoDopplerField field(nullptr, "cAutoDopplerField1");
    CPitchGraph pitch(nullptr, "PitchGraph");
    unit.server().assignServerChannel(&field, Unit);
    unit.server().assignServerChannel(&pitch, Unit);
    field.zoomFitAct();
    field.calcFieldArea();
    // The moving source is drawn while the console is online.
    unit.server().setOnline(true);
    unit.server().setHardOnline();

    constexpr int Runs = 200;
    const double fieldMs = renderMs(field, Runs, [&](int run) {
        unit.modelSets(31, (run * 7) % 600);
        // The pointer leaves and comes back: the guide circle grows again.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&field, &leave);
        QEnterEvent enter(QPointF(144, 142), QPointF(144, 142), QPointF(144, 142));
        QCoreApplication::sendEvent(&field, &enter);
    });
    QWidget bareField;
    bareField.resize(field.size());
    const double bareFieldMs = renderMs(bareField, Runs, [](int) {});

    std::vector<double> pitchTimes;
    QPixmap pitchTarget(pitch.size());
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer t;
        t.start();
        pitch.calculatePitch();
        pitch.render(&pitchTarget);
        pitchTimes.push_back(ms(t));
    }
    QWidget barePitch;
    barePitch.resize(pitch.size());
    const double barePitchMs = renderMs(barePitch, Runs, [](int) {});

    std::printf("  auto-doppler field drawn whole, the source moved and a guide circle growing "
                "(%dx%d): %8.3f ms   (60 Hz frame %.1f ms; bare widget of its size %.3f ms)\n",
                field.width(), field.height(), fieldMs, FrameMs, bareFieldMs);
    std::printf("  pitch graph worked out again from 600 positions and drawn (%dx%d): %8.3f ms"
                "   (60 Hz frame %.1f ms; bare widget of its size %.3f ms)\n",
                pitch.width(), pitch.height(), median(pitchTimes), FrameMs, barePitchMs);
}

} // namespace

int main()
{
    std::printf("spatialbench: medians\n");
    autoDopplerFigures();
    autoDopplerViewFigures();
    return 0;
}
