#pragma once

#include <cstdint>

// The editor's general digital filter: a cascade of second-order sections followed by at most
// one first-order section. The designs map analog prototypes to the digital domain by the
// bilinear transform with pre-warping, K = tan(pi f / fs), all in double precision; the
// response graphs ask it for magnitudes in closed form, the vintage EQ's model also runs
// samples through it.
//
// Every section sums its terms: y = b0 x + b1 x[n-1] + b2 x[n-2] + a1 y[n-1] + a2 y[n-2], so the
// stored a1 and a2 are the negated denominator coefficients.
//
// A design whose order equals the stored one only overwrites coefficients and keeps the delay
// memory, so a running signal goes on without a click; a new order reallocates and zeroes all.
// A design frequency at or above half the sampling rate is taken just below it: tan() turns
// negative or infinite there and the filter would blow up.
class FILTER
{
public:
    using Order = std::int32_t;

    FILTER();
    explicit FILTER(Order order);
    ~FILTER();

    FILTER(const FILTER&) = delete;
    FILTER& operator=(const FILTER&) = delete;

    void setOrder(Order order);
    void clear();
    void clearDelay();
    void setDelay(double v);

    // Peaking: PQ widens the numerator's bandwidth term on boost (the denominator's on cut),
    // CQ narrows the denominator's on boost (the numerator's on cut).
    void setCoefPDFPQ(double f, double fs, double gain, double q);
    void setCoef(double f, double fs, double gain, double q);
    void setCoefPDFCQ(double f, double fs, double gain, double q);

    // First-order shelves, held in the one second-order section with b2 = a2 = 0.
    void setCoefLOWS_A(double f, double gain, double fs);
    void setCoefLOWS_B(double f, double gain, double fs);
    void setCoefLOWS(double f, double gain, double fs);
    void setCoefLOWS(double f, double gain, double fs, short type);
    void setCoefHIGS_A(double f, double gain, double fs);
    void setCoefHIGS_B(double f, double gain, double fs);
    void setCoefHIGS(double f, double gain, double fs);
    void setCoefHIGS(double f, double gain, double fs, short type);

    // Second-order shelves.
    void setCoefLOWS_2A(double f, double gain, double fs);
    void setCoefLOWS_2B(double f, double gain, double fs);
    void setCoefLOWS_2(double f, double gain, double fs);
    void setCoefLOWS_2(double f, double gain, double fs, short type);
    void setCoefHIGS_2A(double f, double gain, double fs);
    void setCoefHIGS_2B(double f, double gain, double fs);
    void setCoefHIGS_2(double f, double gain, double fs);
    void setCoefHIGS_2(double f, double gain, double fs, short type);

    // Butterworth, Chebyshev (ripple in dB) and inverse Chebyshev high- and low-pass of order n.
    void setCoefHPF(Order n, double f, double fs);
    void setCoefHPF(double f, double fs);
    void setCoefLPF(Order n, double f, double fs);
    void setCoefLPF(double f, double fs);
    void setCoefHPFChev(Order n, double f, double ripple, double fs);
    void setCoefLPFChev(Order n, double f, double ripple, double fs);
    void setCoefHPFIChev(Order n, double f, double att, double fs);
    void setCoefLPFIChev(Order n, double f, double att, double fs);

    // Second-order designs by quality factor.
    void setCoefLPFQfct(double f, double q, double fs);
    void setCoefBPFQfct(double f, double q, double fs);
    void setCoefBPF_Q(double f, double q, double fs);

    // Band-pass and band-stop between f1 and f2 from a prototype of order n (filter order 2n).
    void setCoefBPF(Order n, double f1, double f2, double fs);
    void setCoefBPFChev(Order n, double f1, double f2, double ripple, double fs);
    void setCoefBPFIChev(Order n, double f1, double f2, double att, double fs);
    void setCoefBEF(Order n, double f1, double f2, double fs);
    void setCoefBEFChev(Order n, double f1, double f2, double ripple, double fs);
    void setCoefBEFIChev(Order n, double f1, double f2, double att, double fs);

    // One-pole smoother and DC cut (order 1, no second-order section).
    void setDcfLPF(double c);
    void setDcfLPF(double f, double fs);
    void setDcfHPF(double c);
    void setDcfHPF(double f, double fs);

    // One section record (b0, b1, b2, a1, a2) from a monic analog denominator s^2 + a s + b,
    // already scaled by K, and for the zero pairs s^2 + c the numerator's c.
    void HpfCoefToZet(double a, double b, double* section);
    void LpfCoefToZet(double a, double b, double* section);
    void BpfCoefToZet(double a, double b, double* section);
    void IChevHpfCoefToZet(double a, double b, double c, double* section);
    void IChevLpfCoefToZet(double a, double b, double c, double* section);
    void BefCoefToZet(double a, double b, double c, double* section);
    // Splits one low-pass prototype pair into the two pairs of a band section, and one
    // prototype zero pair s^2 + w into two.
    void BpfCoefTrans(double a, double b, double k1, double k2, double& a1, double& b1, double& a2,
                      double& b2);
    void BuboCoefTrans(double k1, double k2, double w, double& z1, double& z2);

    double cal(Order sections2, double x);
    double cal(double x);
    double cal(Order x);

    // Magnitude of the whole cascade at f in dB (-100 where it is zero), and the phase of
    // the second-order sections in radians.
    double power(double f, double fs) const;
    double phase(double f, double fs) const;

    Order order() const { return m_order; }
    Order evenOrder() const { return m_evenOrder; }
    Order oddPart() const { return m_oddPart; }
    // The five coefficients of second-order section i, and the first-order section's three.
    const double* sectionCoefficients(int i) const { return m_coef ? m_coef + 5 * i : nullptr; }
    double firstOrderB0() const { return m_b0; }
    double firstOrderB1() const { return m_b1; }
    double firstOrderA1() const { return m_a1; }

private:
    void ensureOrder(Order order);
    double* section(int i) { return m_coef + 5 * i; }
    void scaleSection(int i, double factor);
    // The first-order section of a high-pass or low-pass with its pole at -u.
    void setFirstOrderHighPass(double u);
    void setFirstOrderLowPass(double u);

    double* m_delay = nullptr;
    double* m_coef = nullptr;
    double m_x1 = 0.0;
    double m_y1 = 0.0;
    double m_b0 = 0.0;
    double m_b1 = 0.0;
    double m_a1 = 0.0;
    Order m_evenOrder = 0;
    Order m_oddPart = 0;
    Order m_order = 0;
};
