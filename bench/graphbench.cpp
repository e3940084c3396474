// Prints what the response graphs cost as a knob turns. For the vintage-EQ graph: one whole
// redraw after a change of a band's gain (the console's word changed, the model loaded again
// from all 26 words and designed, every curve evaluated and painted), next to the 16.7 ms of
// one frame at 60 Hz; and the response evaluation alone, every band and the whole equaliser at
// every pixel column of the graph, next to as many magnitudes of seven plain biquads in closed form,
// measured in the same run. For the reverb graph: one whole redraw after a change of the reverb
// time (the console's word changed, the knob reloaded, the shape's envelopes, reverb-time curve
// and knob places evaluated and everything painted), next to the same 60 Hz frame. For the Halo
// hall reverb's window: the reverb-time knob dragged by the mouse a step (the press, the move,
// the release, the word written, the window's readout and the graph following) to the graph
// painted again, next to the same frame.

#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "bench/BenchFigures.h"
#include "editors/effects/reverbEffect.h"
#include "graphs/CVEQ.h"
#include "graphwidgets/CReverbGraph.h"
#include "graphwidgets/CVEQGraph.h"
#include "graphwidgets/ReverbKnob.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "model/NS_LookupUtility.h"
#include "qt3compat/qerasepixmap.h"
#include "server/NS_Utilities.h"
#include "server/TMemAPI.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPixmap>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using BenchFigures::median;
using BenchFigures::ms;

constexpr int Runs = 200;
constexpr int Unit = 0;
constexpr int VintageEQ = 56;
constexpr int EffectTypeIndex = 49;
constexpr int FirstWord = 16;
constexpr double FrameMs = 1000.0 / 60.0;

void writeModel(TMemAPI& server, int element, int index, int channel, int value)
{
    server.setIndParam(element, index, channel, value, TMemAPI::dirtyAllWOhvFlags(),
                       TMemAPI::kNoPost);
}

// The magnitude in dB of a biquad at f, from its coefficients in closed form.
struct Biquad
{
    double b[3];
    double a[3];
};

double biquadPower(const Biquad& q, double f, double fs)
{
    const double w = 2 * M_PI * f / fs;
    const double c1 = std::cos(w), c2 = std::cos(2 * w);
    const double num = q.b[0] * q.b[0] + q.b[1] * q.b[1] + q.b[2] * q.b[2] +
                       2 * (q.b[0] * q.b[1] + q.b[1] * q.b[2]) * c1 + 2 * q.b[0] * q.b[2] * c2;
    const double den = q.a[0] * q.a[0] + q.a[1] * q.a[1] + q.a[2] * q.a[2] +
                       2 * (q.a[0] * q.a[1] + q.a[1] * q.a[2]) * c1 + 2 * q.a[0] * q.a[2] * c2;
    return 10 * std::log10(num / den);
}

// Called through a pointer the compiler must read at each call, so that it can neither inline
// the magnitude nor share its cosines between the calls of one column: each call is one whole
// evaluation, as each of the model's is.
double (*volatile biquadPowerAt)(const Biquad&, double, double) = biquadPower;

// A peaking biquad of gain dB at f0 Hz and quality q.
Biquad peaking(double f0, double dB, double q, double fs)
{
    const double A = std::pow(10.0, dB / 40), w0 = 2 * M_PI * f0 / fs;
    const double alpha = std::sin(w0) / (2 * q);
    return {{1 + alpha * A, -2 * std::cos(w0), 1 - alpha * A},
            {1 + alpha / A, -2 * std::cos(w0), 1 - alpha / A}};
}

// The reverb graph on a unit that holds the hall reverb, as its editor opens it: the median of
// redraws, each after the reverb time stepped at the console.
double reverbRedraw(TMemAPI& server)
{
    constexpr int reverbUnit = 1;
    constexpr int hallReverb = 58;
    writeModel(server, kEffectAddOnEnable, 0, hallReverb, 1);
    writeModel(server, kEffect, EffectTypeIndex, reverbUnit, hallReverb);
    const int words[] = {19, 300, 5, 12, 10, 24, 40, 25, 12, 18};
    for (int n = 0; n < 10; ++n)
        writeModel(server, kEffect, FirstWord + n, reverbUnit, words[n]);

    CReverbGraph graph(nullptr, "ReverbGraph");
    graph.resize(504, 372);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(8);
    graph.setFont(f);
    Qt3::setPaletteBackgroundPixmap(&graph,
                                    NS_Utilities::loadPixmap(QStringLiteral("ReverbGrid1.png")));
    graph.setNamedAddress(QStringLiteral("FEkEffect/"));
    server.assignServerChannel(&graph, reverbUnit);
    graph.OpeningAutoZoom(reverbUnit);
    graph.show();
    runHostLoopFor(50);

    ReverbKnob* time = graph.knob(ReverbKnob::kReverbTime);
    QPixmap target(graph.size());
    std::vector<double> redraw;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer t;
        t.start();
        writeModel(server, kEffect, FirstWord, reverbUnit, 15 + run % 8);
        time->reloadMemoryAPIValues();
        graph.render(&target);
        redraw.push_back(ms(t));
    }
    return median(redraw);
}

void sendMouse(QWidget* w, QEvent::Type type, const QPoint& at, Qt::MouseButtons held)
{
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The Halo hall window on a unit holding the hall reverb, opened as the editor factory opens
// it: the median of turns of the reverb-time knob by the mouse, each to the graph painted.
double hallKnobTurn(TMemAPI& server)
{
    constexpr int hallUnit = 2;
    writeModel(server, kEffectAddOnEnable, 0, reverbEffect::kOwnType, 1);
    writeModel(server, kEffect, EffectTypeIndex, hallUnit, reverbEffect::kOwnType);
    writeModel(server, kEffect, 53, hallUnit, 1);
    const int words[] = {30, 10, 5, 10, 5, 10, 5, 20, 10, 40};
    for (int n = 0; n < 10; ++n)
        writeModel(server, kEffect, FirstWord + n, hallUnit, words[n]);

    reverbEffect window;
    server.assignServerChannel(&window, hallUnit);
    server.setUnitUnderConstruction(hallUnit);
    window.postInitialize(server);
    server.setUnitUnderConstruction(-1);
    window.show();
    window.effectChanged();
    window.HallOpeningAutoZoom();
    runHostLoopFor(50);

    CReverbGraph* graph = window.graph;
    ReverbKnob* time = graph->knob(ReverbKnob::kReverbTime);
    QPixmap target(graph->size());
    std::vector<double> turn;
    for (int run = 0; run < Runs; ++run) {
        const QPoint from = time->knobRect().center();
        const QPoint to = from + QPoint(run % 2 == 0 ? 6 : -6, 0);
        QElapsedTimer t;
        t.start();
        sendMouse(graph, QEvent::MouseButtonPress, from, Qt::LeftButton);
        sendMouse(graph, QEvent::MouseMove, to, Qt::LeftButton);
        sendMouse(graph, QEvent::MouseButtonRelease, to, Qt::NoButton);
        graph->render(&target);
        turn.push_back(ms(t));
    }
    return median(turn);
}

} // namespace

int main()
{
    CAppServer* app = CAppServer::Instance();
    NS_LookupUtility::AddRef();
    qInitImages_hv2_briscai_resources();
    {
        std::unique_ptr<TMemAPI> server(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        writeModel(*server, kEffectAddOnEnable, 0, VintageEQ, 1);
        writeModel(*server, kEffect, EffectTypeIndex, Unit, VintageEQ);
        // Every band on and lifted or cut, so that every curve has a shape to draw: words from
        // kEffectParam1, as console index and value.
        const int words[][2] = {{0, 3},    {1, 24},  {2, 240},  {3, 1},    {4, 20},   {5, 52},
                                {6, 110},  {7, 1},   {8, 30},   {9, 78},   {10, 250}, {11, 1},
                                {12, 36},  {13, 96}, {14, 130}, {15, 1},   {16, 18},  {17, 110},
                                {18, 230}, {19, 1},  {20, 2},   {21, 118}, {22, 120}, {23, 1},
                                {24, 180}, {25, 180}};
        for (const auto& w : words)
            writeModel(*server, kEffect, FirstWord + w[0], Unit, w[1]);

        CVEQGraph graph(nullptr, "VEQGraphBG");
        graph.resize(512, 179);
        graph.setPixmap(NS_Utilities::loadPixmap(QStringLiteral("VEQGraphbackground.png")));
        graph.setNamedAddress(QStringLiteral("FEkEffect"));
        server->assignServerChannel(&graph, Unit);
        graph.InitialiseEffect(*server);
        graph.show();
        runHostLoopFor(50);

        // One redraw after a knob change: band 3's gain stepped, the model reloaded, every curve
        // of the six bands that are on and the whole response evaluated and painted.
        QPixmap target(graph.size());
        std::vector<double> redraw;
        for (int run = 0; run < Runs; ++run) {
            QElapsedTimer t;
            t.start();
            writeModel(*server, kEffect, FirstWord + 10, Unit, 200 + run % 100);
            graph.reloadMemoryAPIValues();
            graph.render(&target);
            redraw.push_back(ms(t));
        }

        // The evaluation alone: the six bands and the whole response at each of the graph's
        // columns, against as many plain biquad magnitudes.
        const CVEQ& model = graph.model();
        const int columns = graph.graphRect().width() - 1;
        const int evaluations = columns * 7;
        const double fs = model.samplingRate;
        // Seven different peaking biquads, one for each curve: as many sections as the model
        // evaluates, each at its own frequency, gain and quality.
        const Biquad sections[7] = {peaking(60, 6, 0.7, fs),    peaking(150, -4, 1.0, fs),
                                    peaking(400, 3, 2.0, fs),   peaking(1000, 6, 1.0, fs),
                                    peaking(2500, -8, 1.4, fs), peaking(6000, 5, 0.5, fs),
                                    peaking(12000, -3, 3.0, fs)};
        std::vector<double> response, biquad;
        volatile double sink = 0;
        for (int run = 0; run < Runs; ++run) {
            QElapsedTimer t;
            t.start();
            double sum = 0;
            for (int x = 0; x < columns; ++x) {
                const double f = CVEQGraph::BinToFreq(short(x), 20, 20000, short(columns));
                for (short band = 0; band <= 6; ++band)
                    sum += model.filterPower(f, band);
            }
            response.push_back(ms(t));
            sink = sink + sum;
            t.restart();
            sum = 0;
            for (int x = 0; x < columns; ++x) {
                const double f = CVEQGraph::BinToFreq(short(x), 20, 20000, short(columns));
                for (const Biquad& q : sections)
                    sum += biquadPowerAt(q, f, fs);
            }
            biquad.push_back(ms(t));
            sink = sink + sum;
        }

        std::printf("graphbench: medians of %d runs\n", Runs);
        std::printf(
            "  vintage-EQ graph, redraw after a gain change: %8.3f ms   (60 Hz frame %.1f ms)\n",
            median(redraw), FrameMs);
        std::printf("  vintage-EQ response, %d evaluations:        %8.3f ms   (plain biquad, same "
                    "count: %.3f ms, x%.1f)\n",
                    evaluations, median(response), median(biquad),
                    median(response) / std::max(1e-9, median(biquad)));
        std::printf(
            "  reverb graph, redraw after a time change:     %8.3f ms   (60 Hz frame %.1f ms)\n",
            reverbRedraw(*server), FrameMs);
        std::printf(
            "  Halo hall window, reverb-time knob dragged:   %8.3f ms   (60 Hz frame %.1f ms)\n",
            hallKnobTurn(*server), FrameMs);
    }
    app->release();
    return 0;
}
