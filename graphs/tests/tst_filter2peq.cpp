// The vintage EQ's peaking band: its design, its response in decibels and the sample steps the
// model runs it with.
#include "graphs/FILTER2PEQ.h"

#include <cmath>
#include <vector>

#include <QtTest>

namespace {

const double kPi = 3.141592653589793;

// One sample of the vintage-EQ model through its bands: the cut bands share the feedback node,
// the boost bands add to it, then every band takes the node in.
double runSample(const std::vector<FILTER2PEQ*>& bands, double x)
{
    double feedback = 0.0;
    double gains = 0.0;
    for (FILTER2PEQ* band : bands) {
        if (band->mode() == FILTER2PEQ::Cut) {
            feedback += band->cal_cut() * band->k();
            gains += band->gk();
        }
    }
    const double node = (x - feedback) / (1.0 + gains);
    double y = node;
    for (FILTER2PEQ* band : bands) {
        if (band->mode() == FILTER2PEQ::Boost)
            y += band->cal_boost(node) * band->k();
    }
    for (FILTER2PEQ* band : bands)
        band->dlyupdate_bpf(node);
    return y;
}

// The peak of a steady sine at f through the bands, after the bands have settled.
double sinePeak(const std::vector<FILTER2PEQ*>& bands, double f, double fs)
{
    double peak = 0.0;
    const int samples = int(fs);
    for (int n = 0; n < samples; ++n) {
        const double y = runSample(bands, std::sin(2 * kPi * f * n / fs));
        if (n > samples - 1000)
            peak = std::max(peak, std::fabs(y));
    }
    return peak;
}

} // namespace

class tst_FILTER2PEQ : public QObject
{
    Q_OBJECT

private slots:
    void construction()
    {
        FILTER2PEQ band;
        QCOMPARE(band.order(), 2);
        QCOMPARE(band.mode(), int(FILTER2PEQ::Undesigned));
        QCOMPARE(band.k(), 0.0);
        QCOMPARE(band.gk(), 0.0);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(band.coefficients()[i], 0.0);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(band.delays()[i], 0.0);
    }

    void modeAndWeight_data()
    {
        QTest::addColumn<double>("gain");
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("k");
        QTest::newRow("cut of 6 dB") << -6.0 << int(FILTER2PEQ::Cut) << 0.9952623149688795;
        QTest::newRow("boost of 6 dB") << 6.0 << int(FILTER2PEQ::Boost) << 0.9952623149688795;
        QTest::newRow("boost of 20 dB") << 20.0 << int(FILTER2PEQ::Boost) << 9.0;
        QTest::newRow("flat") << 0.0 << int(FILTER2PEQ::Flat) << 0.0;
    }
    void modeAndWeight()
    {
        QFETCH(double, gain);
        QFETCH(int, mode);
        QFETCH(double, k);
        FILTER2PEQ band;
        band.setCoefBPF_C(1000, 48000, 1, gain);
        QCOMPARE(band.mode(), mode);
        QCOMPARE(band.k(), k);
        QCOMPARE(band.gk(), band.coefficients()[2] * k);
    }

    // The bandwidth factor w the design used, read back through the closed form of the
    // coefficients with K = tan(pi f / fs).
    void qualityCorrection_data()
    {
        QTest::addColumn<double>("fs");
        QTest::addColumn<double>("f");
        QTest::addColumn<double>("q");
        QTest::addColumn<double>("w");
        QTest::newRow("44.1 kHz below 2 kHz: none") << 44100.0 << 1000.0 << 2.0 << 0.5;
        QTest::newRow("44.1 kHz at 10 kHz, c 0.77343") << 44100.0 << 10000.0 << 1.0 << 1 / 0.77343;
        QTest::newRow("48 kHz at 2.5 kHz, c above 1: none") << 48000.0 << 2500.0 << 1.0 << 1.0;
        QTest::newRow("48 kHz at 16 kHz, c 0.55752")
            << 48000.0 << 16000.0 << 4.0 << 1 / (4 * 0.55752);
        QTest::newRow("88.2 kHz at 8 kHz, c above 1: none") << 88200.0 << 8000.0 << 2.0 << 0.5;
        QTest::newRow("96 kHz at 3 kHz, below 4 kHz: none") << 96000.0 << 3000.0 << 2.0 << 0.5;
        QTest::newRow("96 kHz at 20 kHz, c 0.79069")
            << 96000.0 << 20000.0 << 2.0 << 1 / (2 * 0.79069);
        QTest::newRow("q times c 0.0723 clamps w to 10") << 44100.0 << 20000.0 << 0.2 << 10.0;
    }
    void qualityCorrection()
    {
        QFETCH(double, fs);
        QFETCH(double, f);
        QFETCH(double, q);
        QFETCH(double, w);
        FILTER2PEQ band;
        band.setCoefBPF_C(f, fs, q, 6);
        const double kk = std::tan(kPi * f / fs);
        const double m = 1 + kk * w + kk * kk;
        QVERIFY(std::fabs(band.coefficients()[0] - 2 * (kk * kk - 1) / m) < 1e-9);
        QVERIFY(std::fabs(band.coefficients()[1] - (1 - kk * w + kk * kk) / m) < 1e-9);
        QVERIFY(std::fabs(band.coefficients()[2] - kk * w / m) < 1e-9);
    }

    // At its centre the band-pass passes 1, so a boost or cut gives its gain there; at 0 Hz and
    // at half the sampling rate it passes nothing. At the band's edges, where the prewarped
    // frequency is (1 ± sqrt 5)/2 of the centre's for q 1, the band-pass passes (1 ∓ j)/2:
    // +12 dB (k 2.98107) gives 10 log10((1 + k/2)² + k²/4) = 9.25542 dB.
    void power_data()
    {
        QTest::addColumn<double>("f0");
        QTest::addColumn<double>("gain");
        QTest::addColumn<double>("probe");
        QTest::addColumn<double>("decibels");
        const double upperEdge = 48000 / kPi * std::atan(1.6180339887498949 * std::tan(kPi / 48));
        const double lowerEdge = 48000 / kPi * std::atan(0.6180339887498949 * std::tan(kPi / 48));
        QTest::newRow("+12 at its centre") << 1000.0 << 12.0 << 1000.0 << 12.0;
        QTest::newRow("-12 at its centre") << 1000.0 << -12.0 << 1000.0 << -12.0;
        QTest::newRow("+6 at a corrected centre") << 12000.0 << 6.0 << 12000.0 << 6.0;
        QTest::newRow("+12 at 0 Hz") << 1000.0 << 12.0 << 0.0 << 0.0;
        QTest::newRow("-12 at 0 Hz") << 1000.0 << -12.0 << 0.0 << 0.0;
        QTest::newRow("+12 at half the rate") << 1000.0 << 12.0 << 24000.0 << 0.0;
        QTest::newRow("+12 at the upper edge") << 1000.0 << 12.0 << upperEdge << 9.255423799;
        QTest::newRow("+12 at the lower edge") << 1000.0 << 12.0 << lowerEdge << 9.255423799;
        QTest::newRow("-12 at the upper edge") << 1000.0 << -12.0 << upperEdge << -9.255423799;
        QTest::newRow("flat at its centre") << 1000.0 << 0.0 << 1000.0 << 0.0;
        QTest::newRow("flat elsewhere") << 1000.0 << 0.0 << 5000.0 << 0.0;
    }
    void power()
    {
        QFETCH(double, f0);
        QFETCH(double, gain);
        QFETCH(double, probe);
        QFETCH(double, decibels);
        FILTER2PEQ band;
        band.setCoefBPF_C(f0, 48000, 1, gain);
        const double result = gain < 0 ? band.power_cut(probe, 48000, band.k())
                                       : band.power_boost(probe, 48000, band.k());
        QVERIFY2(std::fabs(result - decibels) < 1e-6, qPrintable(QString::number(result, 'g', 12)));
        // A flat band gives 0 dB through either function.
        if (gain == 0) {
            QCOMPARE(band.power_cut(probe, 48000, band.k()), 0.0);
            QCOMPARE(band.power_boost(probe, 48000, band.k()), 0.0);
        }
    }

    void cutMirrorsBoost()
    {
        FILTER2PEQ boost;
        FILTER2PEQ cut;
        boost.setCoefBPF_C(3000, 44100, 2, 12);
        cut.setCoefBPF_C(3000, 44100, 2, -12);
        for (double f = 20; f < 22050; f *= 1.5) {
            const double up = boost.power_boost(f, 44100, boost.k());
            QVERIFY(std::fabs(cut.power_cut(f, 44100, cut.k()) + up) < 1e-9);
        }
    }

    // A band asked for at or above half the sampling rate is designed just below it, where the
    // section stays stable, instead of turning its poles outside the unit circle.
    void designAtHalfTheRateStaysStable_data()
    {
        QTest::addColumn<double>("f");
        QTest::newRow("at half the rate") << 24000.0;
        QTest::newRow("above it") << 30000.0;
        QTest::newRow("at the rate") << 48000.0;
    }
    void designAtHalfTheRateStaysStable()
    {
        QFETCH(double, f);
        FILTER2PEQ band;
        band.setCoefBPF_C(f, 48000, 1, 12);
        const double a1 = band.coefficients()[0];
        const double a2 = band.coefficients()[1];
        QVERIFY(std::isfinite(a1) && std::isfinite(a2) && std::isfinite(band.coefficients()[2]));
        QVERIFY2(a2 < 1 && a2 > -1 && std::fabs(a1) < 1 + a2, qPrintable(QString::number(a2)));
        double y = runSample({&band}, 1.0);
        for (int n = 0; n < 48000; ++n)
            y = runSample({&band}, 0.0);
        QVERIFY(std::fabs(y) < 1e-6);
    }

    // The band-pass g (1 - z^-2)/(1 + a1 z^-1 + a2 z^-2) answers an impulse with g, -a1 g,
    // -g - a1 y1 - a2 y0; predicting leaves the state alone, committing advances it.
    void impulseResponse()
    {
        FILTER2PEQ band;
        band.setCoefBPF_C(2000, 48000, 1.5, 6);
        const double a1 = band.coefficients()[0];
        const double a2 = band.coefficients()[1];
        const double g = band.coefficients()[2];
        const double y0 = g;
        const double y1 = -a1 * g;
        const double y2 = -g - a1 * y1 - a2 * y0;
        const double y3 = -a1 * y2 - a2 * y1;
        const double expected[] = {y0, y1, y2, y3};
        for (int n = 0; n < 4; ++n) {
            const double x = n == 0 ? 1.0 : 0.0;
            const double predicted = band.cal_boost(x);
            QVERIFY(std::fabs(band.cal_boost(x) - predicted) < 1e-15);
            QVERIFY(std::fabs(predicted - expected[n]) < 1e-12);
            QVERIFY(std::fabs(band.cal_cut() - (predicted - g * x)) < 1e-12);
            band.dlyupdate_bpf(x);
            QCOMPARE(band.delays()[0], predicted);
            QCOMPARE(band.delays()[2], g * x);
        }
    }

    // Through the model's sample steps a steady sine at the centre comes out multiplied by
    // 10^(gain/20): the boost adds the band, the cut divides by it.
    void sineAtTheCentre_data()
    {
        QTest::addColumn<double>("gain");
        QTest::addColumn<double>("amplitude");
        QTest::newRow("+12 dB") << 12.0 << 3.981071706;
        QTest::newRow("-12 dB") << -12.0 << 0.251188643;
        QTest::newRow("-6 dB") << -6.0 << 0.501187234;
    }
    void sineAtTheCentre()
    {
        QFETCH(double, gain);
        QFETCH(double, amplitude);
        FILTER2PEQ band;
        band.setCoefBPF_C(1000, 48000, 1, gain);
        const double peak = sinePeak({&band}, 1000, 48000);
        QVERIFY2(std::fabs(peak - amplitude) < 1e-3, qPrintable(QString::number(peak)));
    }

    // A cut and the equal boost on one node cancel to the sample.
    void cutUndoesTheEqualBoost()
    {
        FILTER2PEQ cut;
        FILTER2PEQ boost;
        cut.setCoefBPF_C(800, 44100, 3, -9);
        boost.setCoefBPF_C(800, 44100, 3, 9);
        const std::vector<FILTER2PEQ*> bands = {&cut, &boost};
        for (int n = 0; n < 2000; ++n) {
            const double x = n == 0 ? 1.0 : std::sin(n * 0.37) * (n % 7 - 3);
            QVERIFY(std::fabs(runSample(bands, x) - x) < 1e-9);
        }
    }

    void copyAndRetuneKeepTheDelays()
    {
        FILTER2PEQ source;
        source.setCoefBPF_C(5000, 96000, 0.7, -4);
        FILTER2PEQ band;
        band.setCoefBPF_C(100, 48000, 2, 3);
        band.dlyupdate_bpf(1.0);
        band.dlyupdate_bpf(0.5);
        double before[4];
        std::copy_n(band.delays(), 4, before);

        band.setCoefByCopy(&source);
        QCOMPARE(band.mode(), source.mode());
        QCOMPARE(band.k(), source.k());
        QCOMPARE(band.gk(), source.gk());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(band.coefficients()[i], source.coefficients()[i]);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(band.delays()[i], before[i]);

        band.setCoefBPF_C(200, 48000, 1, 6);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(band.delays()[i], before[i]);
    }
};

QTEST_APPLESS_MAIN(tst_FILTER2PEQ)
#include "tst_filter2peq.moc"
