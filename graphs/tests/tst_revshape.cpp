// The reverb shape: its parameters in the console's ranges, the shelves' reverb times by
// frequency, the input filters and the envelope lines the graph draws.
#include "graphs/RevShape.h"
#include "graphs/ReverbUtils.h"

#include "graphs/tests/NearlyEqual.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using Setter = void (RevShape::*)(short);
using Getter = short (RevShape::*)() const;

// Every parameter of a shape, in the order the graph applies them.
void setAll(RevShape& shape, short type, short time, short delay, short hpf, short lpf, short room,
            short high, short low, short decay, short lowFreq)
{
    shape.SetReverbTime_param(time);
    shape.SetDiffusion(10);
    shape.SetInitialDelay_param(delay);
    shape.SetHPF_param(hpf);
    shape.SetLPF_param(lpf);
    shape.SetRoomSize(room);
    shape.SetHighRatio_param(high);
    shape.SetLowRatio_param(low);
    shape.SetDecay(decay);
    shape.SetMix(127);
    shape.SetReverbType(type);
    shape.SetLowFreq_param(lowFreq);
}

} // namespace

Q_DECLARE_METATYPE(Setter)
Q_DECLARE_METATYPE(Getter)

class tst_RevShape : public QObject
{
    Q_OBJECT

private slots:
    void construction()
    {
        RevShape shape;
        QCOMPARE(shape.GetTimeSpan(), 800.0f);
        QCOMPARE(shape.GetPointCount(), 1024);
        QCOMPARE(&shape.GetCurrentRevLine(), &shape.GetRevLine(0));
        QCOMPARE(shape.GetRevLine(0).GetTableLength(), 1909);
        QCOMPARE(shape.GetRevLine(1).GetTableLength(), 517);
        QCOMPARE(shape.GetRevLine(2).GetTableLength(), 2113);
        QCOMPARE(shape.GetRevLine(1).GetBaseReverbTime(), 500.0f);
    }

    // Each setter takes its argument into the parameter's range: room size 0 to 31 and decay 0
    // to 63 among them.
    void clamping_data()
    {
        QTest::addColumn<Setter>("set");
        QTest::addColumn<Getter>("get");
        QTest::addColumn<int>("v");
        QTest::addColumn<int>("stored");
        const auto row = [](const char* name, Setter set, Getter get, int v, int stored) {
            QTest::newRow(name) << set << get << v << stored;
        };
        row("type below", &RevShape::SetReverbType, &RevShape::GetReverbType, -1, 0);
        row("type above", &RevShape::SetReverbType, &RevShape::GetReverbType, 5, 2);
        row("reverb time above", &RevShape::SetReverbTime_param, &RevShape::GetReverbTime_param, 80,
            69);
        row("reverb time below", &RevShape::SetReverbTime_param, &RevShape::GetReverbTime_param, -2,
            0);
        row("initial delay above", &RevShape::SetInitialDelay_param,
            &RevShape::GetInitialDelay_param, 2000, 1250);
        row("initial delay below", &RevShape::SetInitialDelay_param,
            &RevShape::GetInitialDelay_param, -5, 0);
        row("diffusion above", &RevShape::SetDiffusion, &RevShape::GetDiffusion, 12, 10);
        row("room size at its largest", &RevShape::SetRoomSize, &RevShape::GetRoomSize, 31, 31);
        row("room size above", &RevShape::SetRoomSize, &RevShape::GetRoomSize, 32, 31);
        row("room size below", &RevShape::SetRoomSize, &RevShape::GetRoomSize, -1, 0);
        row("decay above", &RevShape::SetDecay, &RevShape::GetDecay, 64, 63);
        row("decay at its most", &RevShape::SetDecay, &RevShape::GetDecay, 63, 63);
        row("high-pass above", &RevShape::SetHPF_param, &RevShape::GetHPF_param, 60, 52);
        row("low-pass below", &RevShape::SetLPF_param, &RevShape::GetLPF_param, 0, 34);
        row("high ratio below", &RevShape::SetHighRatio_param, &RevShape::GetHighRatio_param, 0, 1);
        row("high ratio above", &RevShape::SetHighRatio_param, &RevShape::GetHighRatio_param, 11,
            10);
        row("low ratio above", &RevShape::SetLowRatio_param, &RevShape::GetLowRatio_param, 15, 14);
        row("low-shelf frequency below", &RevShape::SetLowFreq_param, &RevShape::GetLowFreq_param,
            0, 1);
        row("low-shelf frequency above", &RevShape::SetLowFreq_param, &RevShape::GetLowFreq_param,
            60, 59);
        row("mix at 0", &RevShape::SetMix, &RevShape::GetMix, 0, 1);
        row("mix above", &RevShape::SetMix, &RevShape::GetMix, 200, 127);
    }
    void clamping()
    {
        QFETCH(Setter, set);
        QFETCH(Getter, get);
        QFETCH(int, v);
        QFETCH(int, stored);
        RevShape shape;
        (shape.*set)(short(v));
        QCOMPARE(int((shape.*get)()), stored);
    }

    // A room size or decay beyond its range changes the picture no more than its largest: the
    // hall at 2.9 s and room size 31 is 2.9 x 1.035 = 3.0015 s, 3002 ms in whole milliseconds
    // (the single-precision 2.9 lies just above 2.9).
    void roomSizeBeyondItsRange()
    {
        RevShape shape;
        shape.SetRoomSize(40);
        QCOMPARE_NEAR(shape.GetCurrentRevLine().GetReverbTimeEditNob(), 3002.0, 1e-3);
        shape.SetDecay(70);
        RevShape reference;
        reference.SetRoomSize(31);
        reference.SetDecay(63);
        QCOMPARE(shape.GetCurrentRevLine().GetAttackEnd(),
                 reference.GetCurrentRevLine().GetAttackEnd());
    }

    void frequencies()
    {
        RevShape shape;
        shape.SetInitialDelay_param(205);
        QCOMPARE(shape.GetInitialDelay(), 20.5f);
        QCOMPARE(shape.GetCurrentRevLine().GetInitialDelay(), 20.5f);
        shape.SetHPF_param(14);
        QCOMPARE(shape.GetHPFFrequency(), 100.0f);
        shape.SetLPF_param(54);
        QCOMPARE(shape.GetLPFFrequency(), 10000.0f);
        shape.SetLowFreq_param(32);
        QCOMPARE(shape.GetLowFreqFrequency(), 800.0f);
    }

    // The shelves' gains at 100 Hz, 1 kHz and 10 kHz divide the warp: the high shelf turns at
    // 4 kHz with 20 log10(5/10) dB, the low shelf at 800 Hz with 20 log10(12/10) dB; both first
    // order, their gains 1.196917, 1.059413 and 0.572711 (worked out from the bilinear designs).
    // The hall at 2.9 s and room 28 warps by 1.073676.
    void shelvesStretchTheBands()
    {
        RevShape shape;
        setAll(shape, 0, 26, 200, 0, 60, 28, 5, 12, 51, 32);
        const RevLine& line = shape.GetCurrentRevLine();
        QCOMPARE_NEAR(line.GetBandRatio(0), 0.897035, 1e-5);
        QCOMPARE_NEAR(line.GetBandRatio(1), 1.013464, 1e-5);
        QCOMPARE_NEAR(line.GetBandRatio(2), 1.874727, 1e-5);
        // Knob positions take the ratios and the delay: 5 x 270.1 + 20, 12 x 270.1 + 20.
        QCOMPARE_NEAR(line.GetHighRatioNob(), 1370.5, 1e-3);
        QCOMPARE_NEAR(line.GetLowRatioNob(), 3261.2, 1e-3);
    }

    // At ratio 10 a shelf is flat: with both at 10 every band decays alike; with the low ratio
    // elsewhere the low shelf alone sets the bands apart.
    void flatShelves()
    {
        RevShape shape;
        setAll(shape, 0, 26, 0, 0, 60, 28, 10, 10, 51, 32);
        const RevLine& line = shape.GetCurrentRevLine();
        QCOMPARE_NEAR(line.GetBandRatio(0), 1.073676, 1e-5);
        QCOMPARE_NEAR(line.GetBandRatio(1), 1.073676, 1e-5);
        QCOMPARE_NEAR(line.GetBandRatio(2), 1.073676, 1e-5);
        shape.SetLowRatio_param(14);
        QVERIFY(line.GetBandRatio(0) < line.GetBandRatio(1) - 0.1);
        QVERIFY(line.GetBandRatio(1) < line.GetBandRatio(2));
        QCOMPARE_NEAR(line.GetBandRatio(2), 1.073676, 0.01);
    }

    // A new type takes over every setting the shape holds: it ends as a shape set up with that
    // type from the start.
    void typeChangeKeepsTheSettings()
    {
        RevShape switched;
        setAll(switched, 0, 40, 300, 5, 50, 20, 6, 9, 45, 20);
        switched.SetReverbType(2);
        RevShape direct;
        direct.SetReverbType(2);
        setAll(direct, 2, 40, 300, 5, 50, 20, 6, 9, 45, 20);
        const RevLine& a = switched.GetCurrentRevLine();
        const RevLine& b = direct.GetCurrentRevLine();
        QCOMPARE(&a, &switched.GetRevLine(2));
        QCOMPARE(a.GetInitialDelay(), 30.0f);
        QCOMPARE(a.GetReverbTimeEditNob(), b.GetReverbTimeEditNob());
        QCOMPARE(a.GetAttackEnd(), b.GetAttackEnd());
        QCOMPARE(a.GetHighRatioNob(), b.GetHighRatioNob());
        QCOMPARE(a.GetLowRatioNob(), b.GetLowRatioNob());
        for (short band = 0; band < 3; ++band)
            QCOMPARE(a.GetBandRatio(band), b.GetBandRatio(band));
    }

    // The input filters' response in dB at 20, 200 and 2000 Hz (n = 3): one-pole high-pass at
    // 100 Hz and low-pass at 10 kHz, c = 1 - exp(-2 pi fc/fs).
    void filterCurve()
    {
        RevShape shape;
        setAll(shape, 0, 26, 0, 14, 54, 28, 10, 10, 51, 32);
        float out[3];
        shape.GetFilterCurve(out, 3);
        QCOMPARE_NEAR(out[0], -8.607536, 1e-4);
        QCOMPARE_NEAR(out[1], -0.293789, 1e-4);
        QCOMPARE_NEAR(out[2], -0.177234, 1e-4);
        shape.GetFilterCurve(nullptr, 3);
        shape.GetFilterCurve(out, 0);
    }

    // When the reverb has died away at 20, 200 and 2000 Hz: the shelves' gain x 2701 ms + 20 ms.
    void reverbTimeCurve()
    {
        RevShape shape;
        setAll(shape, 0, 26, 200, 0, 60, 28, 5, 12, 51, 32);
        float out[3];
        shape.GetReverbTimeCurve(out, 3);
        QCOMPARE_NEAR(out[0], 3260.8626, 1e-2);
        QCOMPARE_NEAR(out[1], 3229.1511, 1e-2);
        QCOMPARE_NEAR(out[2], 2591.3520, 1e-2);
        shape.SetHighRatio_param(10);
        shape.SetLowRatio_param(10);
        shape.GetReverbTimeCurve(out, 3);
        for (float v : out)
            QCOMPARE_NEAR(v, 2721.0, 1e-2);
    }

    // The room at its base (0.5 s, attack end 63.673 ms), 10 ms of delay, one sample per ms:
    // the attack end plus the delay, 73.673 ms, falls on sample 73 by a shift of 0.673 ms; the
    // line there is the peak, between entries 63 and 64 (87.516354, 87.579981 dB), less 96 dB,
    // plus the input filters (high-pass 20 Hz, low-pass 20 kHz) at the band's frequency.
    void envelopeLine_data()
    {
        QTest::addColumn<int>("band");
        QTest::addColumn<double>("before");
        QTest::addColumn<double>("peak");
        QTest::newRow("100 Hz") << 0 << -96.049394 << -8.490189;
        QTest::newRow("1 kHz") << 1 << -96.012352 << -8.453147;
        QTest::newRow("10 kHz") << 2 << -96.464991 << -8.905786;
    }
    void envelopeLine()
    {
        QFETCH(int, band);
        QFETCH(double, before);
        QFETCH(double, peak);
        RevShape shape;
        setAll(shape, 1, 2, 100, 0, 60, 19, 10, 10, 26, 32);
        shape.SetTimeSpan(280);
        shape.SetPointCount(280);
        std::vector<float> out(280, 1.0f);
        shape.GetEnvelopeLine(out.data(), band);
        // Before the initial delay: silence below full scale, shaped by the filters.
        for (int i = 0; i < 10; ++i)
            QCOMPARE_NEAR(out[std::size_t(i)], before, 1e-4);
        QCOMPARE_NEAR(out[73], peak, 1e-3);
        QVERIFY(out[72] < out[73] && out[74] < out[73]);
        // Silence never falls below the floor.
        for (float v : out)
            QVERIFY(v >= before - 1e-4);
        // The arguments either way round.
        std::vector<float> swapped(280);
        shape.GetEnvelopeLine(band, swapped.data());
        QCOMPARE(swapped, out);
    }

    // Long after the reverb has died the line rests at the floor; a band beyond 2 is the high.
    void envelopeLineDiesAway()
    {
        RevShape shape;
        setAll(shape, 1, 2, 0, 0, 60, 19, 10, 10, 26, 32);
        shape.SetTimeSpan(50000);
        shape.SetPointCount(280);
        std::vector<float> high(280);
        std::vector<float> beyond(280);
        shape.GetEnvelopeLine(high.data(), 2);
        shape.GetEnvelopeLine(beyond.data(), 9);
        QCOMPARE(beyond, high);
        QCOMPARE_NEAR(high[279], -96.464991, 1e-4);
    }

    // The decay knob sits on a time step, at least three steps after the initial delay.
    void decayKnob()
    {
        RevShape shape;
        setAll(shape, 1, 2, 100, 0, 60, 19, 10, 10, 26, 32);
        shape.SetTimeSpan(280);
        shape.SetPointCount(280);
        // 73.673 ms on steps of 1 ms.
        QCOMPARE_NEAR(shape.GetDecayEditNob(), 73.0, 1e-4);
        // 125 ms of delay on steps of 50 ms: 188.67 ms is step 3, the delay's step 2 + 3 wins.
        shape.SetInitialDelay_param(1250);
        shape.SetTimeSpan(14000);
        QCOMPARE_NEAR(shape.GetDecayEditNob(), 250.0, 1e-4);
    }

    // A time span that is no width and a count below one change nothing, so no step is zero or
    // infinite.
    void badAxis()
    {
        RevShape shape;
        shape.SetTimeSpan(280);
        shape.SetPointCount(28);
        for (float span : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity()})
            shape.SetTimeSpan(span);
        shape.SetPointCount(0);
        shape.SetPointCount(-4);
        QCOMPARE(shape.GetTimeSpan(), 280.0f);
        QCOMPARE(shape.GetPointCount(), 28);
        shape.GetEnvelopeLine(nullptr, 1);
        QVERIFY(std::isfinite(shape.GetDecayEditNob()));
    }
};

QTEST_APPLESS_MAIN(tst_RevShape)
#include "tst_revshape.moc"
