// Shows the graph widget test form over a console server of its own, as a developer looks at
// the response graphs: in a window (the host's loop runs until it is closed), or with
// --grab DIR, the form grabbed into DIR/graph-widgets.png, the vintage-EQ graph alone into
// DIR/vintage-eq-graph.png and the reverb graph alone into DIR/reverb-graph.png.
#include "GraphWidgetsForm.h"
#include "ElementNumbers.h"
#include "graphwidgets/CReverbGraph.h"
#include "graphwidgets/CVEQGraph.h"
#include "widgets/tests/FormViewer.h"

#include <QDir>
#include <QPixmap>

namespace {

constexpr int kEffectTypeIndex = 49;
constexpr int kFirstWord = 16;

// The vintage EQ in the graph's unit with a setting that shows every band: a low shelf lift,
// a mid cut and two lifts, a high shelf cut.
void setSome(TMemAPI& server)
{
    const int unit = GraphWidgetsForm::kVEQUnit;
    auto set = [&](int element, int index, int channel, int value) {
        server.setIndParam(element, index, channel, value, TMemAPI::dirtyAllWOhvFlags(),
                           TMemAPI::kNoPost);
    };
    set(kEffectAddOnEnable, 0, GraphWidgetsForm::kVintageEQType, 1);
    set(kEffect, kEffectTypeIndex, unit, GraphWidgetsForm::kVintageEQType);
    // Console words from kEffectParam1: band 1 type, frequency, gain, on; bands 2 to 5 Q,
    // frequency, gain, on; band 6 type, frequency, gain, on; input and output level. Gains
    // count 0.1 dB from -18 dB, frequencies 40 steps a decade from 15.85 Hz, Q 0.5 to 16 in 60
    // steps.
    const int words[][2] = {{0, 3},    {1, 24},  {2, 240},  {3, 1},    {4, 20},   {5, 52},
                            {6, 110},  {7, 1},   {8, 30},   {9, 78},   {10, 250}, {11, 1},
                            {12, 36},  {13, 96}, {14, 130}, {15, 1},   {16, 18},  {17, 110},
                            {18, 230}, {19, 1},  {20, 2},   {21, 118}, {22, 120}, {23, 1},
                            {24, 180}, {25, 180}};
    for (const auto& w : words)
        set(kEffect, kFirstWord + w[0], unit, w[1]);

    // The hall reverb in the reverb graph's unit: 2.2 s, 30 ms before it starts, the highs
    // dying at 0.6 and the lows at 1.3 of it, full diffusion, room size 24, decay 40, the low
    // shelf at 400 Hz, the input filters at 80 Hz and 8 kHz.
    const int reverbUnit = GraphWidgetsForm::kReverbUnit;
    set(kEffectAddOnEnable, 0, GraphWidgetsForm::kHallReverbType, 1);
    set(kEffect, kEffectTypeIndex, reverbUnit, GraphWidgetsForm::kHallReverbType);
    const int reverbWords[] = {19, 300, 5, 12, 10, 24, 40, 25, 12, 18};
    for (int n = 0; n < 10; ++n)
        set(kEffect, kFirstWord + n, reverbUnit, reverbWords[n]);
}

} // namespace

int main(int argc, char** argv)
{
    return FormViewer::run<GraphWidgetsForm>(
        argc, argv, "graphwidgetsform", setSome, [](GraphWidgetsForm&) {},
        [](GraphWidgetsForm& form, const QDir& dir, bool& ok) {
            const QString file = dir.filePath(QStringLiteral("graph-widgets.png"));
            ok = form.grab().save(file);
            ok = form.veqGraph()->grab().save(
                     dir.filePath(QStringLiteral("vintage-eq-graph.png"))) &&
                 ok;
            ok =
                form.reverbGraph()->grab().save(dir.filePath(QStringLiteral("reverb-graph.png"))) &&
                ok;
            return file;
        });
}
