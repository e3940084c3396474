// The filter designs and their responses, worked out from the analog prototypes: the bilinear
// transform maps the analog frequency tan(pi f / fs) onto f exactly, so a prototype's gain at its
// corner, at DC and at infinity is the digital filter's at f, 0 and fs/2.
#include "graphs/FILTER.h"
#include "graphs/FilterMapping.h"

#include <cmath>

#include <QtTest>

namespace {

constexpr double kFs = 48000.0;
const double kPi = std::acos(-1.0);
const double kRoot2 = std::sqrt(2.0);

// 10 log10(1/2): a Butterworth's corner.
const double kHalfPower = 10.0 * std::log10(0.5);

double nyquist()
{
    return kFs / 2.0;
}

// The frequency whose pre-warped value is `factor` times that of f: where the analog prototype
// sits at `factor` times its corner.
double warpedMultiple(double f, double factor)
{
    return kFs / kPi * std::atan(factor * std::tan(kPi * f / kFs));
}

// The band centre: pre-warped, the geometric mean of the two edges.
double bandCentre(double f1, double f2)
{
    return kFs / kPi * std::atan(std::sqrt(std::tan(kPi * f1 / kFs) * std::tan(kPi * f2 / kFs)));
}

// One design by name: n the order, f1 and f2 the frequencies, p the gain, q, ripple or
// attenuation the design takes.
void design(FILTER& filter, const QString& kind, int n, double f1, double f2, double p)
{
    if (kind == "LOWS_A")
        filter.setCoefLOWS_A(f1, p, kFs);
    else if (kind == "LOWS_B")
        filter.setCoefLOWS_B(f1, p, kFs);
    else if (kind == "LOWS")
        filter.setCoefLOWS(f1, p, kFs);
    else if (kind == "HIGS_A")
        filter.setCoefHIGS_A(f1, p, kFs);
    else if (kind == "HIGS_B")
        filter.setCoefHIGS_B(f1, p, kFs);
    else if (kind == "HIGS")
        filter.setCoefHIGS(f1, p, kFs);
    else if (kind == "LOWS_2A")
        filter.setCoefLOWS_2A(f1, p, kFs);
    else if (kind == "LOWS_2B")
        filter.setCoefLOWS_2B(f1, p, kFs);
    else if (kind == "HIGS_2A")
        filter.setCoefHIGS_2A(f1, p, kFs);
    else if (kind == "HIGS_2B")
        filter.setCoefHIGS_2B(f1, p, kFs);
    else if (kind == "PDFPQ")
        filter.setCoefPDFPQ(f1, kFs, p, f2);
    else if (kind == "PDFCQ")
        filter.setCoefPDFCQ(f1, kFs, p, f2);
    else if (kind == "HPF")
        filter.setCoefHPF(n, f1, kFs);
    else if (kind == "LPF")
        filter.setCoefLPF(n, f1, kFs);
    else if (kind == "HPFChev")
        filter.setCoefHPFChev(n, f1, p, kFs);
    else if (kind == "LPFChev")
        filter.setCoefLPFChev(n, f1, p, kFs);
    else if (kind == "HPFIChev")
        filter.setCoefHPFIChev(n, f1, p, kFs);
    else if (kind == "LPFIChev")
        filter.setCoefLPFIChev(n, f1, p, kFs);
    else if (kind == "LPFQfct")
        filter.setCoefLPFQfct(f1, p, kFs);
    else if (kind == "BPFQfct")
        filter.setCoefBPFQfct(f1, p, kFs);
    else if (kind == "BPF_Q")
        filter.setCoefBPF_Q(f1, p, kFs);
    else if (kind == "BPF")
        filter.setCoefBPF(n, f1, f2, kFs);
    else if (kind == "BPFChev")
        filter.setCoefBPFChev(n, f1, f2, p, kFs);
    else if (kind == "BPFIChev")
        filter.setCoefBPFIChev(n, f1, f2, p, kFs);
    else if (kind == "BEF")
        filter.setCoefBEF(n, f1, f2, kFs);
    else if (kind == "BEFChev")
        filter.setCoefBEFChev(n, f1, f2, p, kFs);
    else if (kind == "BEFIChev")
        filter.setCoefBEFIChev(n, f1, f2, p, kFs);
    else if (kind == "DcfLPF")
        filter.setDcfLPF(p);
    else if (kind == "DcfHPF")
        filter.setDcfHPF(p);
    else
        QFAIL(qPrintable("no design " + kind));
}

QList<double> impulseOf(FILTER& filter, int length)
{
    QList<double> out;
    for (int i = 0; i < length; ++i)
        out << filter.cal(i == 0 ? 1.0 : 0.0);
    return out;
}

} // namespace

class tst_Filter : public QObject
{
    Q_OBJECT

private slots:
    void power_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("f1");
        QTest::addColumn<double>("f2"); // the upper band edge, or a peaking band's q
        QTest::addColumn<double>("p");
        QTest::addColumn<double>("at");
        QTest::addColumn<double>("dB");

        // First-order shelves: the shelf's gain at one end, unity at the other.
        QTest::newRow("low shelf B boost, DC")
            << "LOWS_B" << 2 << 1000.0 << 0.0 << 12.0 << 0.0 << 12.0;
        QTest::newRow("low shelf B boost, Nyquist")
            << "LOWS_B" << 2 << 1000.0 << 0.0 << 12.0 << nyquist() << 0.0;
        QTest::newRow("low shelf B cut, DC")
            << "LOWS_B" << 2 << 1000.0 << 0.0 << -12.0 << 0.0 << -12.0;
        QTest::newRow("low shelf B cut, Nyquist")
            << "LOWS_B" << 2 << 1000.0 << 0.0 << -12.0 << nyquist() << 0.0;
        QTest::newRow("low shelf A boost, DC")
            << "LOWS_A" << 2 << 300.0 << 0.0 << 9.0 << 0.0 << 9.0;
        QTest::newRow("low shelf A cut, DC")
            << "LOWS_A" << 2 << 300.0 << 0.0 << -9.0 << 0.0 << -9.0;
        QTest::newRow("low shelf A cut, Nyquist")
            << "LOWS_A" << 2 << 300.0 << 0.0 << -9.0 << nyquist() << 0.0;
        // (V s0 + s)/(s0 + s) at s = j s0: |V + j| / |1 + j|.
        QTest::newRow("low shelf A boost, corner")
            << "LOWS_A" << 2 << 300.0 << 0.0 << 12.0 << 300.0
            << 10.0 * std::log10((std::pow(10.0, 1.2) + 1.0) / 2.0);
        QTest::newRow("low shelf is the B form")
            << "LOWS" << 2 << 1000.0 << 0.0 << -6.0 << 0.0 << -6.0;
        QTest::newRow("high shelf B boost, Nyquist")
            << "HIGS_B" << 2 << 5000.0 << 0.0 << 9.0 << nyquist() << 9.0;
        QTest::newRow("high shelf B boost, DC")
            << "HIGS_B" << 2 << 5000.0 << 0.0 << 9.0 << 0.0 << 0.0;
        QTest::newRow("high shelf B cut, Nyquist")
            << "HIGS_B" << 2 << 5000.0 << 0.0 << -9.0 << nyquist() << -9.0;
        QTest::newRow("high shelf A boost, Nyquist")
            << "HIGS_A" << 2 << 5000.0 << 0.0 << 6.0 << nyquist() << 6.0;
        QTest::newRow("high shelf A cut, Nyquist")
            << "HIGS_A" << 2 << 5000.0 << 0.0 << -6.0 << nyquist() << -6.0;
        QTest::newRow("high shelf A cut, DC")
            << "HIGS_A" << 2 << 5000.0 << 0.0 << -6.0 << 0.0 << 0.0;
        QTest::newRow("high shelf is the B form")
            << "HIGS" << 2 << 5000.0 << 0.0 << -3.0 << nyquist() << -3.0;
        QTest::newRow("shelf at 0 dB is flat")
            << "HIGS_A" << 2 << 5000.0 << 0.0 << 0.0 << 3000.0 << 0.0;
        // Second-order shelves.
        QTest::newRow("2nd low shelf B boost, DC")
            << "LOWS_2B" << 2 << 200.0 << 0.0 << 10.0 << 0.0 << 10.0;
        QTest::newRow("2nd low shelf B boost, Nyquist")
            << "LOWS_2B" << 2 << 200.0 << 0.0 << 10.0 << nyquist() << 0.0;
        QTest::newRow("2nd low shelf B cut, DC")
            << "LOWS_2B" << 2 << 200.0 << 0.0 << -10.0 << 0.0 << -10.0;
        QTest::newRow("2nd low shelf A boost, DC")
            << "LOWS_2A" << 2 << 200.0 << 0.0 << 10.0 << 0.0 << 10.0;
        QTest::newRow("2nd low shelf A cut, DC")
            << "LOWS_2A" << 2 << 200.0 << 0.0 << -10.0 << 0.0 << -10.0;
        QTest::newRow("2nd low shelf A cut, Nyquist")
            << "LOWS_2A" << 2 << 200.0 << 0.0 << -10.0 << nyquist() << 0.0;
        QTest::newRow("2nd high shelf B boost, Nyquist")
            << "HIGS_2B" << 2 << 8000.0 << 0.0 << 6.0 << nyquist() << 6.0;
        QTest::newRow("2nd high shelf B boost, DC")
            << "HIGS_2B" << 2 << 8000.0 << 0.0 << 6.0 << 0.0 << 0.0;
        QTest::newRow("2nd high shelf B cut, Nyquist")
            << "HIGS_2B" << 2 << 8000.0 << 0.0 << -6.0 << nyquist() << -6.0;
        QTest::newRow("2nd high shelf A boost, Nyquist")
            << "HIGS_2A" << 2 << 8000.0 << 0.0 << 6.0 << nyquist() << 6.0;
        QTest::newRow("2nd high shelf A cut, Nyquist")
            << "HIGS_2A" << 2 << 8000.0 << 0.0 << -6.0 << nyquist() << -6.0;
        QTest::newRow("2nd high shelf A cut, DC")
            << "HIGS_2A" << 2 << 8000.0 << 0.0 << -6.0 << 0.0 << 0.0;
        // Peaking: the gain at the centre, unity far from it.
        QTest::newRow("peak PQ boost, centre")
            << "PDFPQ" << 2 << 1000.0 << 2.0 << 6.0 << 1000.0 << 6.0;
        QTest::newRow("peak PQ cut, centre")
            << "PDFPQ" << 2 << 1000.0 << 2.0 << -6.0 << 1000.0 << -6.0;
        QTest::newRow("peak PQ boost, DC") << "PDFPQ" << 2 << 1000.0 << 2.0 << 6.0 << 0.0 << 0.0;
        QTest::newRow("peak PQ cut, Nyquist")
            << "PDFPQ" << 2 << 1000.0 << 2.0 << -6.0 << nyquist() << 0.0;
        QTest::newRow("peak CQ boost, centre")
            << "PDFCQ" << 2 << 3000.0 << 0.7 << 9.0 << 3000.0 << 9.0;
        QTest::newRow("peak CQ cut, centre")
            << "PDFCQ" << 2 << 3000.0 << 0.7 << -9.0 << 3000.0 << -9.0;
        QTest::newRow("peak at 0 dB is flat")
            << "PDFPQ" << 2 << 1000.0 << 2.0 << 0.0 << 1300.0 << 0.0;
        // Butterworth: half power at the corner whatever the order, 1/(1 + 4^n) an octave out.
        QTest::newRow("LPF 2, corner")
            << "LPF" << 2 << 1000.0 << 0.0 << 0.0 << 1000.0 << kHalfPower;
        QTest::newRow("LPF 3, corner")
            << "LPF" << 3 << 1000.0 << 0.0 << 0.0 << 1000.0 << kHalfPower;
        QTest::newRow("LPF 4, corner")
            << "LPF" << 4 << 1000.0 << 0.0 << 0.0 << 1000.0 << kHalfPower;
        QTest::newRow("LPF 5, corner")
            << "LPF" << 5 << 1000.0 << 0.0 << 0.0 << 1000.0 << kHalfPower;
        QTest::newRow("LPF 4, DC") << "LPF" << 4 << 1000.0 << 0.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("LPF 4, an octave up")
            << "LPF" << 4 << 1000.0 << 0.0 << 0.0 << warpedMultiple(1000.0, 2.0)
            << -10.0 * std::log10(257.0);
        QTest::newRow("HPF 2, corner") << "HPF" << 2 << 80.0 << 0.0 << 0.0 << 80.0 << kHalfPower;
        QTest::newRow("HPF 3, corner") << "HPF" << 3 << 80.0 << 0.0 << 0.0 << 80.0 << kHalfPower;
        QTest::newRow("HPF 3, Nyquist") << "HPF" << 3 << 80.0 << 0.0 << 0.0 << nyquist() << 0.0;
        QTest::newRow("HPF 2, an octave down")
            << "HPF" << 2 << 80.0 << 0.0 << 0.0 << warpedMultiple(80.0, 0.5)
            << -10.0 * std::log10(17.0);
        // Chebyshev I: the ripple's depth at the corner; at DC the depth for an even order,
        // unity for an odd one.
        QTest::newRow("LPF Chebyshev 4, corner")
            << "LPFChev" << 4 << 2000.0 << 0.0 << 1.0 << 2000.0 << -1.0;
        QTest::newRow("LPF Chebyshev 4, DC")
            << "LPFChev" << 4 << 2000.0 << 0.0 << 1.0 << 0.0 << -1.0;
        QTest::newRow("LPF Chebyshev 3, corner")
            << "LPFChev" << 3 << 2000.0 << 0.0 << 0.5 << 2000.0 << -0.5;
        QTest::newRow("LPF Chebyshev 3, DC")
            << "LPFChev" << 3 << 2000.0 << 0.0 << 0.5 << 0.0 << 0.0;
        QTest::newRow("HPF Chebyshev 2, corner")
            << "HPFChev" << 2 << 500.0 << 0.0 << 3.0 << 500.0 << -3.0;
        QTest::newRow("HPF Chebyshev 2, Nyquist")
            << "HPFChev" << 2 << 500.0 << 0.0 << 3.0 << nyquist() << -3.0;
        QTest::newRow("HPF Chebyshev 5, corner")
            << "HPFChev" << 5 << 500.0 << 0.0 << 1.0 << 500.0 << -1.0;
        QTest::newRow("HPF Chebyshev 5, Nyquist")
            << "HPFChev" << 5 << 500.0 << 0.0 << 1.0 << nyquist() << 0.0;
        // Inverse Chebyshev: the stopband (96 - att/10 dB down) begins at the design frequency;
        // the passband is flat at unity.
        QTest::newRow("LPF inverse Chebyshev 4, edge")
            << "LPFIChev" << 4 << 4000.0 << 0.0 << 360.0 << 4000.0 << -60.0;
        QTest::newRow("LPF inverse Chebyshev 4, DC")
            << "LPFIChev" << 4 << 4000.0 << 0.0 << 360.0 << 0.0 << 0.0;
        QTest::newRow("LPF inverse Chebyshev 3, edge")
            << "LPFIChev" << 3 << 4000.0 << 0.0 << 560.0 << 4000.0 << -40.0;
        QTest::newRow("HPF inverse Chebyshev 3, edge")
            << "HPFIChev" << 3 << 100.0 << 0.0 << 460.0 << 100.0 << -50.0;
        QTest::newRow("HPF inverse Chebyshev 4, edge")
            << "HPFIChev" << 4 << 100.0 << 0.0 << 460.0 << 100.0 << -50.0;
        QTest::newRow("HPF inverse Chebyshev 4, Nyquist")
            << "HPFIChev" << 4 << 100.0 << 0.0 << 460.0 << nyquist() << 0.0;
        // Second-order designs by q: 1/(s^2 + s/q + 1) is q at s = j.
        QTest::newRow("LPF q 2, corner")
            << "LPFQfct" << 2 << 1000.0 << 0.0 << 2.0 << 1000.0 << 20.0 * std::log10(2.0);
        QTest::newRow("LPF q 2, DC") << "LPFQfct" << 2 << 1000.0 << 0.0 << 2.0 << 0.0 << 0.0;
        QTest::newRow("BPF q-gain, centre")
            << "BPFQfct" << 2 << 1000.0 << 0.0 << 4.0 << 1000.0 << 20.0 * std::log10(4.0);
        QTest::newRow("BPF unity, centre") << "BPF_Q" << 2 << 1000.0 << 0.0 << 4.0 << 1000.0 << 0.0;
        // (s/q)/(s^2 + s/q + 1) an octave up, at s = 2j: |2j/q| / |-3 + 2j/q|.
        QTest::newRow("BPF unity, an octave up")
            << "BPF_Q" << 2 << 1000.0 << 0.0 << 4.0 << warpedMultiple(1000.0, 2.0)
            << 10.0 * std::log10(0.25 / (9.0 + 0.25));
        // Band-pass and band-stop: the prototype's corner at both edges, its DC at the centre.
        QTest::newRow("BPF 2, lower edge")
            << "BPF" << 2 << 500.0 << 2000.0 << 0.0 << 500.0 << kHalfPower;
        QTest::newRow("BPF 2, upper edge")
            << "BPF" << 2 << 500.0 << 2000.0 << 0.0 << 2000.0 << kHalfPower;
        QTest::newRow("BPF 2, centre")
            << "BPF" << 2 << 500.0 << 2000.0 << 0.0 << bandCentre(500.0, 2000.0) << 0.0;
        QTest::newRow("BPF 3, lower edge")
            << "BPF" << 3 << 500.0 << 2000.0 << 0.0 << 500.0 << kHalfPower;
        QTest::newRow("BPF 3, centre")
            << "BPF" << 3 << 500.0 << 2000.0 << 0.0 << bandCentre(500.0, 2000.0) << 0.0;
        QTest::newRow("BPF Chebyshev 2, edge")
            << "BPFChev" << 2 << 300.0 << 3000.0 << 1.0 << 3000.0 << -1.0;
        QTest::newRow("BPF Chebyshev 2, centre")
            << "BPFChev" << 2 << 300.0 << 3000.0 << 1.0 << bandCentre(300.0, 3000.0) << -1.0;
        QTest::newRow("BPF Chebyshev 3, centre")
            << "BPFChev" << 3 << 300.0 << 3000.0 << 1.0 << bandCentre(300.0, 3000.0) << 0.0;
        QTest::newRow("BPF inverse Chebyshev 2, edge")
            << "BPFIChev" << 2 << 300.0 << 3000.0 << 560.0 << 300.0 << -40.0;
        QTest::newRow("BPF inverse Chebyshev 3, edge")
            << "BPFIChev" << 3 << 300.0 << 3000.0 << 560.0 << 3000.0 << -40.0;
        QTest::newRow("BPF inverse Chebyshev 2, centre")
            << "BPFIChev" << 2 << 300.0 << 3000.0 << 560.0 << bandCentre(300.0, 3000.0) << 0.0;
        QTest::newRow("BEF 2, lower edge")
            << "BEF" << 2 << 500.0 << 2000.0 << 0.0 << 500.0 << kHalfPower;
        QTest::newRow("BEF 3, upper edge")
            << "BEF" << 3 << 500.0 << 2000.0 << 0.0 << 2000.0 << kHalfPower;
        QTest::newRow("BEF 2, DC") << "BEF" << 2 << 500.0 << 2000.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("BEF 2, Nyquist") << "BEF" << 2 << 500.0 << 2000.0 << 0.0 << nyquist() << 0.0;
        QTest::newRow("BEF Chebyshev 2, edge")
            << "BEFChev" << 2 << 500.0 << 2000.0 << 1.0 << 500.0 << -1.0;
        QTest::newRow("BEF Chebyshev 2, DC")
            << "BEFChev" << 2 << 500.0 << 2000.0 << 1.0 << 0.0 << -1.0;
        QTest::newRow("BEF Chebyshev 3, DC")
            << "BEFChev" << 3 << 500.0 << 2000.0 << 1.0 << 0.0 << 0.0;
        QTest::newRow("BEF inverse Chebyshev 2, edge")
            << "BEFIChev" << 2 << 500.0 << 2000.0 << 460.0 << 2000.0 << -50.0;
        QTest::newRow("BEF inverse Chebyshev 3, edge")
            << "BEFIChev" << 3 << 500.0 << 2000.0 << 460.0 << 500.0 << -50.0;
        QTest::newRow("BEF inverse Chebyshev 2, DC")
            << "BEFIChev" << 2 << 500.0 << 2000.0 << 460.0 << 0.0 << 0.0;
        // One-pole sections: c / (1 - (1 - c) z^-1) is c / (2 - c) at Nyquist; the DC cut
        // g (1 - z^-1) / (1 - g z^-1) with g = 1 - c/2 is 2g / (1 + g) there.
        QTest::newRow("one-pole LPF, DC") << "DcfLPF" << 1 << 0.0 << 0.0 << 0.5 << 0.0 << 0.0;
        QTest::newRow("one-pole LPF, Nyquist")
            << "DcfLPF" << 1 << 0.0 << 0.0 << 0.5 << nyquist() << 20.0 * std::log10(1.0 / 3.0);
        QTest::newRow("one-pole HPF, Nyquist")
            << "DcfHPF" << 1 << 0.0 << 0.0 << 0.5 << nyquist() << 20.0 * std::log10(1.5 / 1.75);
        // A response that is exactly zero reads -100 dB.
        QTest::newRow("one-pole HPF, DC") << "DcfHPF" << 1 << 0.0 << 0.0 << 0.5 << 0.0 << -100.0;
        QTest::newRow("HPF 2, DC") << "HPF" << 2 << 80.0 << 0.0 << 0.0 << 0.0 << -100.0;
        QTest::newRow("BPF unity, DC") << "BPF_Q" << 2 << 1000.0 << 0.0 << 4.0 << 0.0 << -100.0;
    }
    void power()
    {
        QFETCH(QString, kind);
        QFETCH(int, n);
        QFETCH(double, f1);
        QFETCH(double, f2);
        QFETCH(double, p);
        QFETCH(double, at);
        QFETCH(double, dB);
        FILTER filter;
        design(filter, kind, n, f1, f2, p);
        const double got = filter.power(at, kFs);
        if (std::fabs(got - dB) > 1e-6)
            QFAIL(qPrintable(
                QString("%1 dB, expected %2 dB").arg(got, 0, 'f', 9).arg(dB, 0, 'f', 9)));
    }

    void orders_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("evenOrder");
        QTest::addColumn<int>("oddPart");
        QTest::newRow("shelf") << "LOWS_A" << 2 << 2 << 2 << 0;
        QTest::newRow("peaking") << "PDFCQ" << 2 << 2 << 2 << 0;
        QTest::newRow("HPF 3") << "HPF" << 3 << 3 << 2 << 1;
        QTest::newRow("LPF 5") << "LPF" << 5 << 5 << 4 << 1;
        QTest::newRow("LPF Chebyshev 1") << "LPFChev" << 1 << 1 << 0 << 1;
        QTest::newRow("BPF 3 is order 6") << "BPF" << 3 << 6 << 6 << 0;
        QTest::newRow("BEF inverse Chebyshev 2 is order 4") << "BEFIChev" << 2 << 4 << 4 << 0;
        QTest::newRow("one-pole") << "DcfLPF" << 1 << 1 << 0 << 1;
    }
    void orders()
    {
        QFETCH(QString, kind);
        QFETCH(int, n);
        QFETCH(int, order);
        QFETCH(int, evenOrder);
        QFETCH(int, oddPart);
        FILTER filter;
        design(filter, kind, n, 500.0, 2000.0, 1.0);
        QCOMPARE(filter.order(), order);
        QCOMPARE(filter.evenOrder(), evenOrder);
        QCOMPARE(filter.oddPart(), oddPart);
        QCOMPARE(filter.sectionCoefficients(0) != nullptr, evenOrder > 0);
    }

    void phaseAtCorner_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("radians");
        // 1/(s^2 + sqrt2 s + 1) at s = j is 1/(j sqrt2); s^2/(...) is j/sqrt2.
        QTest::newRow("LPF 2") << "LPF" << -kPi / 2;
        QTest::newRow("HPF 2") << "HPF" << kPi / 2;
        // A peaking band is real at its centre.
        QTest::newRow("peaking") << "PDFPQ" << 0.0;
    }
    void phaseAtCorner()
    {
        QFETCH(QString, kind);
        QFETCH(double, radians);
        FILTER filter;
        design(filter, kind, 2, 1000.0, 1.0, 6.0);
        QVERIFY(std::fabs(filter.phase(1000.0, kFs) - radians) < 1e-9);
    }

    void impulseResponse_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("p");
        QTest::addColumn<QList<double>>("expected");
        // The Butterworth low-pass at a quarter of the sampling rate: K = 1, a = sqrt2, b = 1,
        // so b0 = b2 = 1 - sqrt2/2, b1 = 2 b0, a1 = 0, a2 = -(3 - 2 sqrt2).
        const double b0 = 1.0 - kRoot2 / 2.0;
        const double a2 = -(3.0 - 2.0 * kRoot2);
        QTest::newRow("LPF 2 at fs/4") << "LPF" << 0.0
                                       << QList<double>{b0,
                                                        2.0 * b0,
                                                        3.0 * kRoot2 - 4.0,
                                                        -(10.0 - 7.0 * kRoot2),
                                                        -(17.0 * kRoot2 - 24.0),
                                                        a2 * a2 * 2.0 * b0};
        // y = c x + (1 - c) y[n-1].
        QTest::newRow("one-pole LPF c 0.25")
            << "DcfLPF" << 0.25 << QList<double>{0.25, 0.1875, 0.140625, 0.10546875};
        // g = 1 - c/2 = 0.75: y = g x - g x[n-1] + g y[n-1].
        QTest::newRow("one-pole HPF c 0.5")
            << "DcfHPF" << 0.5 << QList<double>{0.75, -0.1875, -0.140625, -0.10546875};
    }
    void impulseResponse()
    {
        QFETCH(QString, kind);
        QFETCH(double, p);
        QFETCH(QList<double>, expected);
        FILTER filter;
        design(filter, kind, 2, kFs / 4.0, 0.0, p);
        const QList<double> got = impulseOf(filter, int(expected.size()));
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(
                std::fabs(got[i] - expected[i]) < 1e-12,
                qPrintable(
                    QString("sample %1: %2, expected %3").arg(i).arg(got[i]).arg(expected[i])));
    }

    void newFilterOutputsSilence()
    {
        FILTER filter;
        QCOMPARE(filter.order(), 2);
        QCOMPARE(filter.cal(1.0), 0.0);
        QCOMPARE(filter.cal(FILTER::Order(12345)), 0.0);
        QCOMPARE(filter.power(1000.0, kFs), -100.0);
    }

    void filterWithoutSectionsPassesInput()
    {
        FILTER filter(0);
        QCOMPARE(filter.sectionCoefficients(0), nullptr);
        QCOMPARE(filter.cal(0.75), 0.75);
        QCOMPARE(filter.power(1000.0, kFs), 0.0);
    }

    void onePoleFromFrequency()
    {
        // 1 - exp(-2 pi f / fs) is 1/2 where 2 pi f / fs = ln 2.
        const double f = kFs * std::log(2.0) / (2.0 * kPi);
        FILTER lpf;
        lpf.setDcfLPF(f, kFs);
        QVERIFY(std::fabs(lpf.firstOrderB0() - 0.5) < 1e-12);
        QVERIFY(std::fabs(lpf.firstOrderA1() - 0.5) < 1e-12);
        FILTER hpf;
        hpf.setDcfHPF(f, kFs);
        QVERIFY(std::fabs(hpf.firstOrderB0() - 0.75) < 1e-12);
        QVERIFY(std::fabs(hpf.firstOrderB1() + 0.75) < 1e-12);
    }

    void sameOrderKeepsTheRunningSignal()
    {
        // A redesign of the same order only swaps coefficients: the next output is what the new
        // coefficients make of the old memory, not what a fresh filter would give.
        FILTER running;
        running.setCoefLPF(4, 1000.0, kFs);
        for (int i = 0; i < 20; ++i)
            running.cal(1.0);
        running.setCoefLPF(4, 2000.0, kFs);
        FILTER fresh;
        fresh.setCoefLPF(4, 2000.0, kFs);
        QVERIFY(std::fabs(running.cal(1.0) - fresh.cal(1.0)) > 1e-3);

        // A new order reallocates and zeroes: from then on it is a fresh filter.
        running.setCoefLPF(2, 2000.0, kFs);
        FILTER fresh2;
        fresh2.setCoefLPF(2, 2000.0, kFs);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(running.cal(i == 0 ? 1.0 : 0.0), fresh2.cal(i == 0 ? 1.0 : 0.0));
    }

    void delayPresetAndClear()
    {
        // A low-pass of unity DC gain whose memory holds 1 everywhere is settled at 1.
        FILTER filter;
        filter.setCoefLPF(3, 500.0, kFs);
        filter.setDelay(1.0);
        QVERIFY(std::fabs(filter.cal(1.0) - 1.0) < 1e-12);
        // Cleared, it answers an impulse as a fresh one does.
        filter.clearDelay();
        FILTER fresh;
        fresh.setCoefLPF(3, 500.0, kFs);
        QCOMPARE(impulseOf(filter, 8), impulseOf(fresh, 8));
        // clear() drops the coefficients too.
        filter.clear();
        QCOMPARE(filter.cal(1.0), 0.0);
    }

    void partialCascade()
    {
        // cal(2, x) runs the first second-order section alone (and the first-order one).
        FILTER whole;
        whole.setCoefLPF(4, 1000.0, kFs);
        FILTER part;
        part.setCoefLPF(4, 1000.0, kFs);
        const double* s = part.sectionCoefficients(0);
        QVERIFY(std::fabs(part.cal(2, 1.0) - s[0]) < 1e-15);
        QVERIFY(std::fabs(whole.cal(1.0) - s[0] * whole.sectionCoefficients(1)[0]) < 1e-15);
    }

    void shelfTypeDispatch_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("form");
        QTest::newRow("low 1 is B") << 0 << 1 << "LOWS_B";
        QTest::newRow("low 0 is A") << 0 << 0 << "LOWS_A";
        QTest::newRow("low 2 is A") << 0 << 2 << "LOWS_A";
        QTest::newRow("high 1 is B") << 1 << 1 << "HIGS_B";
        QTest::newRow("high 0 is A") << 1 << 0 << "HIGS_A";
        QTest::newRow("2nd low 1 is B") << 2 << 1 << "LOWS_2B";
        QTest::newRow("2nd low 0 is A") << 2 << 0 << "LOWS_2A";
        QTest::newRow("2nd high 1 is B") << 3 << 1 << "HIGS_2B";
        QTest::newRow("2nd high 0 is A") << 3 << 0 << "HIGS_2A";
    }
    void shelfTypeDispatch()
    {
        QFETCH(int, kind);
        QFETCH(int, type);
        QFETCH(QString, form);
        for (double gain : {7.5, -7.5}) {
            FILTER typed;
            const short t = short(type);
            switch (kind) {
            case 0:
                typed.setCoefLOWS(700.0, gain, kFs, t);
                break;
            case 1:
                typed.setCoefHIGS(700.0, gain, kFs, t);
                break;
            case 2:
                typed.setCoefLOWS_2(700.0, gain, kFs, t);
                break;
            default:
                typed.setCoefHIGS_2(700.0, gain, kFs, t);
                break;
            }
            FILTER named;
            design(named, form, 2, 700.0, 0.0, gain);
            for (int i = 0; i < 5; ++i)
                QCOMPARE(typed.sectionCoefficients(0)[i], named.sectionCoefficients(0)[i]);
        }
    }

    // A design asked for a frequency at or above half the sampling rate is taken just below
    // it: tan() is infinite or negative there and the filter would explode.
    void frequencyAtOrAboveNyquistStaysStable_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("f");
        QTest::newRow("LPF 2 at fs/2") << "LPF" << 2 << kFs / 2.0;
        QTest::newRow("LPF 2 above") << "LPF" << 2 << 0.625 * kFs;
        QTest::newRow("LPF 3 above") << "LPF" << 3 << 0.75 * kFs;
        QTest::newRow("HPF 4 above") << "HPF" << 4 << 0.625 * kFs;
        QTest::newRow("Chebyshev LPF above") << "LPFChev" << 4 << 0.7 * kFs;
        QTest::newRow("low shelf above") << "LOWS_B" << 2 << 0.625 * kFs;
        QTest::newRow("2nd high shelf above") << "HIGS_2B" << 2 << 0.625 * kFs;
        QTest::newRow("peaking above") << "PDFPQ" << 2 << 0.625 * kFs;
        QTest::newRow("band-pass edge above") << "BPF" << 2 << 0.625 * kFs;
    }
    void frequencyAtOrAboveNyquistStaysStable()
    {
        QFETCH(QString, kind);
        QFETCH(int, n);
        QFETCH(double, f);
        FILTER filter;
        // For the band-pass, f is the upper edge; p is a gain of 6 dB, a q of 6 or a ripple.
        if (kind == "BPF")
            design(filter, kind, n, 1000.0, f, 0.0);
        else if (kind == "PDFPQ")
            design(filter, kind, n, f, 1.0, 6.0);
        else
            design(filter, kind, n, f, 0.0, 1.0);
        const QList<double> out = impulseOf(filter, 20000);
        for (int i = 0; i < out.size(); ++i)
            QVERIFY2(std::isfinite(out[i]) && std::fabs(out[i]) < 10.0,
                     qPrintable(QString("sample %1 is %2").arg(i).arg(out[i])));
        QVERIFY(std::isfinite(filter.power(1000.0, kFs)));
    }
    void nyquistDesignIsTheBandEdge()
    {
        // A low-pass at (or beyond) the top passes everything below it: flat to within a
        // thousandth of a dB up to 20 kHz.
        for (double f : {kFs / 2.0, kFs}) {
            FILTER filter;
            filter.setCoefLPF(2, f, kFs);
            for (double at : {0.0, 1000.0, 10000.0, 20000.0})
                QVERIFY2(std::fabs(filter.power(at, kFs)) < 1e-3, qPrintable(QString::number(at)));
        }
    }

    void getFSid_data()
    {
        QTest::addColumn<float>("fs");
        QTest::addColumn<int>("id");
        QTest::newRow("44.1 kHz") << 44100.0f << 0;
        QTest::newRow("48 kHz") << 48000.0f << 1;
        QTest::newRow("88.2 kHz") << 88200.0f << 2;
        QTest::newRow("96 kHz") << 96000.0f << 3;
        QTest::newRow("32 kHz") << 32000.0f << 0;
        QTest::newRow("192 kHz") << 192000.0f << 3;
        // The geometric means sqrt(44100 48000) = 46008.69, sqrt(48000 88200) = 65066.12,
        // sqrt(88200 96000) = 92017.39 divide.
        QTest::newRow("below 46008.69") << 46008.0f << 0;
        QTest::newRow("above 46008.69") << 46009.0f << 1;
        QTest::newRow("below 65066.12") << 65066.0f << 1;
        QTest::newRow("above 65066.12") << 65067.0f << 2;
        QTest::newRow("below 92017.39") << 92017.0f << 2;
        QTest::newRow("above 92017.39") << 92018.0f << 3;
    }
    void getFSid()
    {
        QFETCH(float, fs);
        QFETCH(int, id);
        QCOMPARE(::getFSid(fs), id);
    }

    void float2int_data()
    {
        QTest::addColumn<float>("x");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("result");
        QTest::newRow("0") << 0.0f << 8 << 0;
        QTest::newRow("1 is the last bin") << 1.0f << 8 << 7;
        QTest::newRow("above 1") << 2.0f << 8 << 7;
        QTest::newRow("a half") << 0.5f << 8 << 4;
        QTest::newRow("just below a bin") << 0.124f << 8 << 0;
        QTest::newRow("a bin's start") << 0.125f << 8 << 1;
        QTest::newRow("truncated toward zero") << -0.1f << 8 << 0;
        QTest::newRow("negative") << -0.2f << 8 << -1;
        // 0.7f is 0.69999999; ten times it rounds to 7 in single precision (6.9999999 in double).
        QTest::newRow("single-precision product 0.7") << 0.7f << 10 << 7;
        QTest::newRow("single-precision product 0.29") << 0.29f << 100 << 29;
        QTest::newRow("huge") << 1e30f << 8 << 7;
    }
    void float2int()
    {
        QFETCH(float, x);
        QFETCH(int, n);
        QFETCH(int, result);
        QCOMPARE(::float2int(x, n), result);
    }

    void float2lin_data()
    {
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("lo");
        QTest::addColumn<float>("hi");
        QTest::addColumn<float>("result");
        QTest::newRow("0 is lo") << 0.0f << 20.0f << 20000.0f << 20.0f;
        QTest::newRow("1 is hi") << 1.0f << 20.0f << 20000.0f << 20000.0f;
        QTest::newRow("a quarter") << 0.25f << 20.0f << 20000.0f << 5015.0f;
        QTest::newRow("centre of a symmetric range") << 0.5f << -10.0f << 10.0f << 0.0f;
        QTest::newRow("falling range") << 0.25f << 1.0f << -1.0f << 0.5f;
    }
    void float2lin()
    {
        QFETCH(float, x);
        QFETCH(float, lo);
        QFETCH(float, hi);
        QFETCH(float, result);
        QCOMPARE(::float2lin(x, lo, hi), result);
    }

    void float2expz_data()
    {
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("range");
        QTest::addColumn<float>("result");
        QTest::newRow("0") << 0.0f << 60.0f << 0.0f;
        QTest::newRow("1") << 1.0f << 60.0f << 1.0f;
        // (10^-1 - 10^-2) / (1 - 10^-2).
        QTest::newRow("half of 40 dB") << 0.5f << 40.0f << float(0.09 / 0.99);
        // (10^-0.5 - 10^-1) / (1 - 10^-1).
        QTest::newRow("half of 20 dB") << 0.5f << 20.0f << float((std::sqrt(0.1) - 0.1) / 0.9);
    }
    void float2expz()
    {
        QFETCH(float, x);
        QFETCH(float, range);
        QFETCH(float, result);
        QVERIFY2(std::fabs(::float2expz(x, range) - result) < 1e-6f,
                 qPrintable(QString::number(::float2expz(x, range), 'g', 9)));
    }

    void ExpLinCoef_data()
    {
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("result");
        QTest::newRow("below 0") << -1.0f << std::ldexp(1.0f, -16);
        QTest::newRow("0") << 0.0f << std::ldexp(1.0f, -16);
        QTest::newRow("a quarter") << 0.25f << std::ldexp(1.0f, -12);
        QTest::newRow("a half") << 0.5f << std::ldexp(1.0f, -8);
        QTest::newRow("between steps") << 8.5f / 16.0f << 1.5f * std::ldexp(1.0f, -8);
        QTest::newRow("half a step") << 0.5f / 16.0f << 1.5f * std::ldexp(1.0f, -16);
        QTest::newRow("1") << 1.0f << 1.0f;
        QTest::newRow("above 1") << 3.0f << 1.0f;
    }
    void ExpLinCoef()
    {
        QFETCH(float, x);
        QFETCH(float, result);
        QCOMPARE(::ExpLinCoef(x), result);
    }
};

QTEST_APPLESS_MAIN(tst_Filter)
#include "tst_filter.moc"
