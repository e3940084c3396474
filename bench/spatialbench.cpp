// Prints what the spatial views cost to paint: each view repainted whole as it shows its unit's
// words (all its marks and handles on), next to one frame at 60 Hz (16.7 ms) and to the repaint
// of a bare QWidget of the same size, measured in the same run.
//
// Rows so far: the early-reflection wall character graph with its handle shown, over the
// editor's background; the row of the ten mark buttons, all lit, each with five positions; the
// auto-doppler field as the console plays the movement (the frame word changed, the source
// moved, every grid line, the path, the keys, the handles and a guide circle growing) and its
// pitch graph worked out again from the field's positions and drawn; the field-rotation
// preview with every aspect moving, one step of its 45 ms timer and the repaint.
//
// For the auto-doppler field: the path worked out again as an edit or a time change does (the
// walk along the path to every frame's position, the handles, the transit readout and the
// polyline), for a movement of 20 s at 100 km/h on a bent path and for the longest walk there
// is, a fast movement of an hour on a straight path that runs to the walk's limit; each next to
// the 16.7 ms of one frame at 60 Hz and to as many plain chord lengths (a square root each) as
// the walk samples, measured in the same run. For the field-rotation scope: a full repaint with
// every mark shown (the pointer in the scope, every handle and guide, the six virtual speakers
// of 6.1) and each hover animation drawing its step, next to the 60 Hz frame and to a bare
// QWidget of the same size repainted in the same run.

#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "bench/BenchFigures.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "model/NS_LookupUtility.h"
#include "qt3compat/qerasepixmap.h"
#include "server/TMemAPI.h"
#include "spatialviews/CAutoDopplerField.h"
#include "spatialviews/CAutoDopplerFieldGeometry.h"
#include "spatialviews/CPitchGraph.h"
#include "spatialviews/CCircleDegreeAnimation.h"
#include "spatialviews/CFrotFieldScope.h"
#include "spatialviews/CFrotPreview.h"
#include "spatialviews/CLineStretchAnimation.h"
#include "spatialviews/CPositionMarkButton.h"
#include "spatialviews/CWallCharacterGraph.h"
#include "spatialviews/SpatialPicture.h"
#include "spatialviews/tests/PointerCrossing.h"
#include "spatialviews/tests/SurroundUnitLoad.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using BenchFigures::median;
using BenchFigures::ms;

constexpr int Runs = 200;
constexpr double FrameMs = 1000.0 / 60.0;
constexpr int FirstParamIndex = 16;
constexpr int EarlyReflectionUnit = 0;
constexpr int AutoDopplerUnit = 1;
constexpr int FieldRotationUnit = 2;

void setParam(TMemAPI& server, int unit, int n, int value)
{
    server.setIndParam(kEffect, FirstParamIndex + n - 1, unit, value, TMemAPI::dirtyAllWOhvFlags(),
                       TMemAPI::kNoPost);
}

// The median of whole repaints of w into a picture of its size; before each, step(run) may
// change what it shows.
double repaint(QWidget& w, const std::function<void(int)>& step = {})
{
    QPixmap target(w.size());
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer t;
        t.start();
        if (step)
            step(run);
        w.render(&target);
        times.push_back(ms(t));
    }
    return median(times);
}

// The reference: a plain widget of the same size, filled with its background.
double bareRepaint(const QSize& size)
{
    QWidget bare;
    bare.setAutoFillBackground(true);
    bare.resize(size);
    bare.show();
    runHostLoopFor(20);
    return repaint(bare);
}

struct Row
{
    const char* what;
    QSize size;
    double view;
    double bare;
};

void print(const Row& r)
{
    std::printf("  %-52s %8.3f ms   (60 Hz frame %.1f ms; bare QWidget %dx%d %.3f ms, x%.1f)\n",
                r.what, r.view, FrameMs, r.size.width(), r.size.height(), r.bare,
                r.view / std::max(1e-9, r.bare));
}

// --- the early reflection ---

// The wall graph over the editor's background with its handle shown, the reflection level
// stepping from run to run, as the form's REF editor turns it.
Row wallGraph(TMemAPI& server)
{
    QWidget background;
    background.resize(867, 387);
    background.setAutoFillBackground(true);
    Qt3::setPaletteBackgroundPixmap(&background,
                                    SpatialPicture::load(QStringLiteral("rmer_bak_all.png")));
    auto* graph = new CWallCharacterGraph(&background, "WallCharacterGraph");
    graph->setGeometry(532, 63, 116, 114);
    setParam(server, EarlyReflectionUnit, 11, 60);
    setParam(server, EarlyReflectionUnit, 12, 45);
    server.assignServerChannel(graph, EarlyReflectionUnit);
    background.show();
    PointerCrossing::enters(graph, QPointF(50, 50));
    runHostLoopFor(50);
    const double view =
        repaint(*graph, [&](int run) { setParam(server, EarlyReflectionUnit, 11, 40 + run % 40); });
    return {"wall character graph, handle shown", graph->size(), view, bareRepaint(graph->size())};
}

// The ten mark buttons in their row, every one lit with five positions.
Row markButtons()
{
    QWidget row;
    row.resize(27 * 10 - 2, 25);
    for (int mark = 0; mark < 10; ++mark) {
        auto* b = new CPositionMarkButton(&row, "Mark");
        b->setImage(SpatialPicture::load(mark < 9
                                             ? QStringLiteral("rmer_psw_mk%1.png").arg(mark + 1)
                                             : QStringLiteral("rmer_psw_mkx.png")));
        b->move(27 * mark, 0);
        b->setOn(true);
        for (int k = 0; k < 5; ++k)
            b->setMark(25 * k + mark, 126 - 25 * k);
    }
    row.show();
    runHostLoopFor(50);
    return {"ten mark buttons, lit, five positions each", row.size(), repaint(row),
            bareRepaint(row.size())};
}

// --- the field rotation ---

// The preview over the editor's background with every aspect moving (the radius and the shape
// there and back, the centre round the circle through its keys, the angle in a loop): each run
// one tick of its timer, which steps the motion and builds what it shows, and the repaint.
Row frotPreview(TMemAPI& server)
{
    QWidget background;
    background.resize(889, 335);
    Qt3::setPaletteBackgroundPixmap(&background,
                                    SpatialPicture::load(QStringLiteral("frot_bak_all.png")));
    auto* preview = new CFrotPreview(&background, "prevScope");
    preview->setGeometry(563, 63, 112, 109);
    const int words[][2] = {{26, 1},  {30, 1},  {12, 20}, {13, 55}, {16, 5},  {17, 13},
                            {20, 33}, {21, 83}, {24, 93}, {25, 43}, {14, 70}, {18, 67},
                            {22, 74}, {10, 69}, {15, 1},  {19, 1},  {23, 2},  {11, 2},
                            {5, 40},  {6, 9},   {7, 63},  {8, 63},  {1, 0}};
    for (const auto& w : words)
        setParam(server, FieldRotationUnit, w[0], w[1]);
    server.assignServerChannel(preview, FieldRotationUnit);
    background.show();
    runHostLoopFor(50);
    preview->rateTimer()->stop();
    const double view = repaint(*preview, [&](int) {
        QMetaObject::invokeMethod(preview, "rateTimerSlot", Qt::DirectConnection);
    });
    return {"field-rotation preview, one 45 ms step, all moving", preview->size(), view,
            bareRepaint(preview->size())};
}

// --- the auto doppler and the field scope ---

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

// --- the auto doppler ---

// The field as the console plays a movement of 20 s at 100 km/h on a bent path past the
// listener, 10 s each side of the transit 12 m ahead: each run the frame word moves the source
// on, and the pointer leaves and comes back so that the guide circle grows again. Then its pitch
// graph worked out again from the field's 601 positions and drawn.
void autoDopplerViews(TMemAPI& server, std::vector<Row>& rows)
{
    const int words[][2] = {{1, 61}, {2, 1},      {5, 3160},  {6, 3320},  {7, 200},
                            {8, 80}, {17, 0},     {18, 0},    {19, 0},    {20, 6000},
                            {21, 0}, {22, 12000}, {27, 6400}, {28, 6520}, {31, 0}};
    for (const auto& w : words)
        setParam(server, AutoDopplerUnit, w[0], w[1]);
    QWidget form;
    form.resize(650, 290);
    auto* field = new CAutoDopplerField(&form, "cAutoDopplerField1");
    auto* pitch = new CPitchGraph(&form, "PitchGraph");
    pitch->move(CPitchGraph::kFormX, CPitchGraph::kFormY);
    server.assignServerChannel(field, AutoDopplerUnit);
    server.assignServerChannel(pitch, AutoDopplerUnit);
    field->calcFieldArea();
    field->zoomFitAct();
    // The moving source is drawn while the console is online.
    server.setOnline(true);
    server.setHardOnline();
    form.show();
    runHostLoopFor(50);
    const double view = repaint(*field, [&](int run) {
        setParam(server, AutoDopplerUnit, 31, (run * 3) % 600);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(field, &leave);
        QEnterEvent enter(QPointF(144, 142), QPointF(144, 142),
                          field->mapToGlobal(QPointF(144, 142)));
        QApplication::sendEvent(field, &enter);
    });
    rows.push_back({"auto-doppler field, source moving, circle growing", field->size(), view,
                    bareRepaint(field->size())});
    const double graph = repaint(*pitch, [&](int) { pitch->calculatePitch(); });
    rows.push_back({"pitch graph worked out from 601 positions and drawn", pitch->size(), graph,
                    bareRepaint(pitch->size())});
    server.setOnline(false);
}

struct ScopeFigure
{
    double scope; // ms, the scope repainted with its animations' step
    double bare;  // ms, a bare QWidget of its size repainted
};

// The field scope on a unit holding the field rotation: radius 40 a little wide, off the
// middle, turned by 60, in 6.1; each run a new degree and a full repaint.
ScopeFigure fieldScopeRepaint(int runs)
{
    constexpr int unit = 2;
    constexpr int fieldRotation = 64;
    constexpr int firstWord = 16;
    std::unique_ptr<TMemAPI> server(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
    if (!SurroundUnitLoad::intoModel(*server, unit, fieldRotation))
        std::fprintf(stderr, "spatialbench: unit %d does not hold the field rotation\n", unit);
    const int words[][2] = {{2, 0}, {1, 60}, {5, 39}, {6, 12}, {7, 71}, {8, 57}};
    for (const auto& w : words)
        server->setIndParam(kEffect, firstWord + w[0] - 1, unit, w[1], TMemAPI::dirtyAllWOhvFlags(),
                            TMemAPI::kNoPost);

    CFrotFieldScope scope(nullptr, "fieldScope");
    scope.resize(312, 312);
    server->assignServerChannel(&scope, unit);
    scope.setSurrMode(3);
    QPixmap target(scope.size());
    scope.render(&target);
    // The pointer in the scope, away from the handles: every handle and speaker is drawn.
    const QPointF inside(250, 95);
    QMouseEvent move(QEvent::MouseMove, inside, inside, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&scope, &move);
    // Every hover animation stands at its full size on a clock that does not move, so that each
    // repaint draws its step and none ends.
    const auto still = [] { return qint64(0); };
    CCircleDegreeAnimation* circle = scope.degreeAnimation();
    circle->setClock(still);
    circle->play(CFrotFieldScope::kAnimationTime, scope.fieldCentre(), scope.semiAxisA(),
                 scope.semiAxisB(), true);
    for (int l = 0; l < CFrotFieldScope::LineCount; ++l) {
        AutoDopplerHelpers::CLineStretchAnimation* line = scope.lineAnimation(l);
        line->setClock(still);
        line->play(CFrotFieldScope::kAnimationTime, scope.fieldCentre(),
                   scope.guidePoint(l < 4 ? CFrotFieldScope::GuideLeft + l : l - 4), true);
    }

    QWidget bare;
    bare.resize(scope.size());
    QPixmap bareTarget(bare.size());
    std::vector<double> repaint, plain;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        server->setIndParam(kEffect, firstWord, unit, run % 360, TMemAPI::dirtyAllWOhvFlags(),
                            TMemAPI::kNoPost);
        scope.render(&target);
        repaint.push_back(ms(t));
        t.restart();
        bare.render(&bareTarget);
        plain.push_back(ms(t));
    }
    if (!circle->isPlaying())
        std::fprintf(stderr, "spatialbench: the degree circle stopped playing\n");
    return {median(repaint), median(plain)};
}

void fieldScopeFigures()
{
    const ScopeFigure f = fieldScopeRepaint(200);
    std::printf("  field scope, full repaint with its animation step (312 x 312): %8.3f ms"
                "   (60 Hz frame %.1f ms; bare QWidget, same size: %.3f ms, x%.1f)\n",
                f.scope, FrameMs, f.bare, f.scope / std::max(1e-9, f.bare));
}

} // namespace

int main()
{
    CAppServer* app = CAppServer::Instance();
    NS_LookupUtility::AddRef();
    qInitImages_hv2_briscai_resources();
    {
        std::unique_ptr<TMemAPI> server(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        SurroundUnitLoad::intoModel(*server, EarlyReflectionUnit,
                                    SurroundUnitLoad::kEarlyReflection);
        SurroundUnitLoad::intoModel(*server, FieldRotationUnit, SurroundUnitLoad::kFieldRotation);
        std::vector<Row> rows;
        rows.push_back(wallGraph(*server));
        rows.push_back(markButtons());
        SurroundUnitLoad::intoModel(*server, AutoDopplerUnit, SurroundUnitLoad::kAutoDoppler);
        autoDopplerViews(*server, rows);
        rows.push_back(frotPreview(*server));
        std::printf("spatialbench: medians of %d runs\n", Runs);
        for (const Row& r : rows)
            print(r);
    }
    autoDopplerFigures();
    fieldScopeFigures();
    app->release();
    return 0;
}
