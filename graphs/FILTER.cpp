/*
 * Designs recursive audio filters and runs samples through them as a cascade of second-order
 * sections, plus one first-order section when the order is odd. Most designs turn a frequency into
 * a pre-warped K, form an analog quadratic s^2 + a s + b around it and map that to five digital
 * coefficients through s = (1 - z^-1) / (1 + z^-1). Processing and evaluation read those same
 * coefficients, so a design has to come first, and evaluation needs the sampling rate the design
 * used. A redesign at the same order keeps the sample history; a change of order discards
 * coefficients and history.
 */
#include "graphs/FILTER.h"

#include "graphs/DesignLimit.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kSqrt2 = 1.4142135623730951;

// The bilinear transform's pre-warped frequency. At half the sampling rate tan() is infinite,
// above it negative, and either gives poles outside the unit circle.
double prewarp(double f, double fs)
{
    // K is the analog corner that lands exactly on f after the mapping: 1 at a quarter of the
    // rate, about 0.0714 for 1000 Hz at 44100 Hz, and about 318 at the 0.499 cap.
    return std::tan(kPi * designFrequencyBelowHalfTheRate(f, fs) / fs);
}

double gainFactor(double gain)
{
    // Decibels to an amplitude ratio: 20 dB gives 10, -20 dB gives 0.1, 0 dB gives 1.
    return std::pow(10.0, gain / 20.0);
}

// The last two values are feedback terms with the sign already turned, so processing adds them and
// the denominator reads 1 - a1 z^-1 - a2 z^-2. Every design here must keep that sign.
void setSection(double* s, double b0, double b1, double b2, double a1, double a2)
{
    s[0] = b0;
    s[1] = b1;
    s[2] = b2;
    s[3] = a1;
    s[4] = a2;
}

// The poles of a Chebyshev prototype pair m of order n, for the spread mu.
struct ChebyshevPole
{
    // Real part of the pole, negative for a positive mu, which is why the designs pass -2 sigma as
    // the damping term.
    double sigma;
    double omega;
    // Squared distance of the pole from the origin, the constant term of its quadratic.
    double p;
    // Cosine of the pole's angle. The inverse Chebyshev designs place their stopband zeros from
    // it.
    double gamma;
};

// m is odd and counts 1, 3, 5 ..., one value per conjugate pair, so callers store the pair in
// section (m - 1) / 2. The real pole of an odd order is not produced here; its size is sinh(mu).
ChebyshevPole chebyshevPole(int m, int n, double mu)
{
    ChebyshevPole pole;
    pole.sigma = std::sinh(mu) * std::sin(-m * kPi / (2.0 * n));
    pole.omega = std::cosh(mu) * std::cos(m * kPi / (2.0 * n));
    pole.p = pole.sigma * pole.sigma + pole.omega * pole.omega;
    pole.gamma = std::cos(m * kPi / (2.0 * n));
    return pole;
}

double chebyshevEpsilon(double ripple)
{
    // Ripple in dB has to be above zero, since the spread is computed from 1 / epsilon. A ripple
    // of 1 dB gives about 0.509.
    return std::sqrt(std::pow(10.0, ripple / 10.0) - 1.0);
}

double chebyshevMu(double epsilon, int n)
{
    // This is asinh(1 / epsilon) / n written out with a logarithm.
    return std::log(1.0 / epsilon + std::sqrt(1.0 / (epsilon * epsilon) + 1.0)) / n;
}

// The attenuation argument names a stopband of 96 - att/10 dB.
double inverseChebyshevMu(double att, int n)
{
    // An argument of 360 means 96 - 36 = 60 dB, so x is 6 and r about 1000. The argument must stay
    // below 960, where the attenuation reaches zero and the spread with it.
    const double x = (96.0 - att / 10.0) / 10.0;
    const double r = std::sqrt(std::pow(10.0, x) - 1.0);
    return std::log(r + std::sqrt(r * r + 1.0)) / n;
}

double butterworthAngle(int i, int n)
{
    // The angles lie in the left half plane, so -2 cos is positive. For n = 2 the only one is 3 pi
    // / 4, giving the familiar damping of 1.414.
    return (n + 1 + 2 * i) * kPi / (2.0 * n);
}

} // namespace

FILTER::FILTER()
{
    setOrder(2);
}

FILTER::FILTER(Order order)
{
    setOrder(order);
}

FILTER::~FILTER()
{
    delete[] m_coef;
    delete[] m_delay;
}

void FILTER::setOrder(Order order)
{
    // The arrays are owned here and released before the new size is known, so both pointers must
    // be null or hold an earlier allocation on entry, in the constructors as well.
    delete[] m_coef;
    delete[] m_delay;
    m_coef = nullptr;
    m_delay = nullptr;
    m_order = order;
    // Order 5 splits into an even part of 4, held in two sections, and an odd part of 1, held in
    // the separate first-order coefficients.
    m_evenOrder = 2 * (order / 2);
    m_oddPart = order % 2;
    if (m_evenOrder <= 0)
        return;
    const Order sections = order / 2;
    // Five coefficients and four history values per section, all starting at zero, so a section
    // outputs silence until a design fills it.
    m_coef = new (std::nothrow) double[std::size_t(sections) * 5]();
    m_delay = new (std::nothrow) double[std::size_t(sections) * 4]();
    if (!m_coef || !m_delay) {
        // Without memory the filter keeps no second-order section rather than a half one.
        delete[] m_coef;
        delete[] m_delay;
        m_coef = nullptr;
        m_delay = nullptr;
        m_evenOrder = 0;
    }
}

void FILTER::clear()
{
    // Unlike clearDelay, this wipes the coefficients too, and a new design is needed before the
    // filter passes signal again.
    if (m_coef) {
        std::fill(m_coef, m_coef + (m_evenOrder / 2) * 5, 0.0);
        std::fill(m_delay, m_delay + (m_evenOrder / 2) * 4, 0.0);
    }
    m_x1 = m_y1 = 0.0;
    m_b0 = m_b1 = m_a1 = 0.0;
}

void FILTER::clearDelay()
{
    setDelay(0.0);
}

void FILTER::setDelay(double v)
{
    // Inputs and outputs of every section get the same value; the coefficients stay as they are.
    if (m_delay)
        std::fill(m_delay, m_delay + (m_evenOrder / 2) * 4, v);
    m_x1 = m_y1 = v;
}

void FILTER::ensureOrder(Order order)
{
    // With the order unchanged nothing is reset, so a running filter can take new coefficients and
    // carry on from its past samples.
    if (order != m_order) {
        setOrder(order);
        clear();
    }
}

// Only the numerator is scaled. The poles stay put, and because the sections multiply, scaling one
// of them sets the gain of the whole cascade.
void FILTER::scaleSection(int i, double factor)
{
    double* s = section(i);
    s[0] *= factor;
    s[1] *= factor;
    s[2] *= factor;
}

// --- Section routines ---------------------------------------------------------------------

void FILTER::HpfCoefToZet(double a, double b, double* s)
{
    // Maps s^2 / (s^2 + a s + b). The gain at half the rate is already 1, so high-pass sections
    // need no scaling afterwards.
    const double d = a + 1.0 + b;
    setSection(s, 1.0 / d, -2.0 / d, 1.0 / d, 2.0 * (1.0 - b) / d, -(b + 1.0 - a) / d);
}

void FILTER::LpfCoefToZet(double a, double b, double* s)
{
    // Maps 1 / (s^2 + a s + b), whose gain at zero frequency is 1 / b. The caller has to multiply
    // by b to bring it to 1.
    const double d = a + 1.0 + b;
    setSection(s, 1.0 / d, 2.0 / d, 1.0 / d, 2.0 * (1.0 - b) / d, -(b + 1.0 - a) / d);
}

void FILTER::BpfCoefToZet(double a, double b, double* s)
{
    // Maps s / (s^2 + a s + b), with zeros at zero frequency and at half the rate. The caller
    // supplies the bandwidth factor.
    const double d = a + 1.0 + b;
    setSection(s, 1.0 / d, 0.0, -1.0 / d, 2.0 * (1.0 - b) / d, -(b + 1.0 - a) / d);
}

void FILTER::IChevHpfCoefToZet(double a, double b, double c, double* s)
{
    // The numerator is s^2 + c, a pair of zeros on the frequency axis at the square root of c,
    // where the response drops to nothing.
    const double d = a + 1.0 + b;
    setSection(s, (c + 1.0) / d, -2.0 * (1.0 - c) / d, (c + 1.0) / d, 2.0 * (1.0 - b) / d,
               -(b + 1.0 - a) / d);
}

void FILTER::IChevLpfCoefToZet(double a, double b, double c, double* s)
{
    // Algebraically the same mapping as the high-pass version; the two uses differ in the a, b and
    // c they are given and in the scaling that follows.
    const double d = a + 1.0 + b;
    setSection(s, (c + 1.0) / d, 2.0 * (c - 1.0) / d, (c + 1.0) / d, 2.0 * (1.0 - b) / d,
               -(b + 1.0 - a) / d);
}

void FILTER::BefCoefToZet(double a, double b, double c, double* s)
{
    IChevHpfCoefToZet(a, b, c, s);
}

// Turns one low-pass pole pair s^2 + a s + b into the two pairs of a band between k1 and k2, by
// substituting (s^2 + k1 k2) / ((k2 - k1) s) for s. The pair must be complex, 4b at least a^2, and
// both edges above zero. The first result is the upper resonance, the second the lower one, and b1
// b2 equals (k1 k2)^2.
void FILTER::BpfCoefTrans(double a, double b, double k1, double k2, double& a1, double& b1,
                          double& a2, double& b2)
{
    const double w0 = std::sqrt(k2 * k1);
    const double beta = (k2 - k1) / w0;
    const double A = beta * a / 2.0;
    const double E = std::sqrt(4.0 * b - a * a) * beta / 2.0;
    const double F = 4.0 - A * A + E * E;
    const double R = std::sqrt(F * F / 4.0 + A * A * E * E);
    const double S = std::sqrt(F / 2.0 + R);
    // S and d are the imaginary and real parts of a complex square root, so the quadratic for the
    // band poles is solved without complex arithmetic.
    const double d = A * E / S;
    a1 = w0 * (A + d);
    b1 = w0 * w0 * ((A + d) * (A + d) + (E + S) * (E + S)) / 4.0;
    a2 = w0 * (A - d);
    b2 = w0 * w0 * ((A - d) * (A - d) + (E - S) * (E - S)) / 4.0;
}

// The same substitution for a zero pair s^2 + w: it yields the squared positions of two zero
// pairs, z1 above the centre and z2 below, with z1 z2 = (k1 k2)^2. The edges must differ, as their
// distance is a divisor.
void FILTER::BuboCoefTrans(double k1, double k2, double w, double& z1, double& z2)
{
    const double R = k1 * k2 / ((k2 - k1) * (k2 - k1));
    const double G = std::sqrt(4.0 * R + w);
    const double J = std::sqrt(w);
    z1 = k1 * k2 * (G + J) / (G - J);
    z2 = k1 * k2 * (G - J) / (G + J);
}

// --- Peaking ------------------------------------------------------------------------------

namespace {

// A peaking section whose numerator and denominator differ only in their bandwidth terms.
void setPeak(double* s, double K, double numBandwidth, double denBandwidth)
{
    // At the centre, s = jK, all but the bandwidth terms cancel and the gain is numBandwidth /
    // denBandwidth. At zero and at half the rate it is 1.
    const double KK = K * K;
    const double D = denBandwidth + 1.0 + KK;
    setSection(s, (numBandwidth + 1.0 + KK) / D, -2.0 * (1.0 - KK) / D,
               (1.0 - numBandwidth + KK) / D, 2.0 * (1.0 - KK) / D, -(KK + 1.0 - denBandwidth) / D);
}

} // namespace

void FILTER::setCoefPDFPQ(double f, double fs, double gain, double q)
{
    ensureOrder(2);
    const double K = prewarp(f, fs);
    const double plain = K / q;
    // The size of the gain is used, and the branch decides which side gets it, so a cut is the
    // exact inverse of the equal boost. With K = 1, q = 2 and 20 dB the bandwidths are 5 and 0.5:
    // a gain of 10 for a boost, 0.1 for a cut. q must not be zero.
    const double widened = gainFactor(std::fabs(gain)) * K / q;
    if (gain >= 0)
        setPeak(section(0), K, widened, plain);
    else
        setPeak(section(0), K, plain, widened);
}

void FILTER::setCoef(double f, double fs, double gain, double q)
{
    setCoefPDFPQ(f, fs, gain, q);
}

void FILTER::setCoefPDFCQ(double f, double fs, double gain, double q)
{
    ensureOrder(2);
    const double K = prewarp(f, fs);
    const double plain = K / q;
    // The peak gain matches the PQ design, but here one bandwidth shrinks instead of the other
    // growing. A 20 dB boost with q = 1 has poles of quality 10 here and of quality 1 there, so
    // this one is much narrower.
    const double narrowed = K / (q * gainFactor(std::fabs(gain)));
    if (gain >= 0)
        setPeak(section(0), K, plain, narrowed);
    else
        setPeak(section(0), K, narrowed, plain);
}

// --- Shelves ------------------------------------------------------------------------------

namespace {

// The bilinear image of the first-order analog shelf scale (n1 s + n0 K) / (d1 s + d0 K), held
// in a second-order section with b2 = a2 = 0.
void setFirstOrderShelf(double* s, double K, double n1, double n0, double d1, double d0,
                        double scale = 1.0)
{
    // The gain is n0 / d0 at zero frequency and n1 / d1 at half the rate, which is the quickest
    // way to check the argument lists of the shelves below.
    const double D = d1 + d0 * K;
    setSection(s, scale * (n1 + n0 * K) / D, -scale * (n1 - n0 * K) / D, 0.0, (d1 - d0 * K) / D,
               0.0);
}

// A quadratic s^2 + lin s + sq, already scaled by K, as the second-order shelves build them:
// the plain Butterworth one (sqrt2 K, K^2) and the ones whose corner moves by sqrt(V) up
// (sqrt2 sqrt(V) K, V K^2) or down (sqrt2 K / sqrt(V), K^2 / V).
struct Quadratic
{
    double lin;
    double sq;
};

struct ShelfQuadratics
{
    Quadratic plain;
    Quadratic up;
    Quadratic down;
    double V;
};

ShelfQuadratics shelfQuadratics(double K, double gain)
{
    const double V = gainFactor(std::fabs(gain));
    // A second-order corner moved by sqrt(V) changes the constant term by V, so the shelf reaches
    // the full gain V.
    const double s = std::sqrt(V);
    const double KK = K * K;
    return {{kSqrt2 * K, KK}, {kSqrt2 * s * K, V * KK}, {kSqrt2 * K / s, KK / V}, V};
}

void setQuadraticShelf(double* s, Quadratic num, Quadratic den, double scale = 1.0)
{
    const double D = den.lin + 1.0 + den.sq;
    // Dividing the numerator by D / scale multiplies it by scale and leaves the feedback terms
    // alone.
    const double N = D / scale;
    setSection(s, (num.lin + 1.0 + num.sq) / N, -2.0 * (1.0 - num.sq) / N,
               (num.sq + 1.0 - num.lin) / N, 2.0 * (1.0 - den.sq) / D,
               (den.lin - 1.0 - den.sq) / D);
}

} // namespace

// First-order shelves. The B low shelf and the A high shelf take V from the signed gain,
// the others from its size.
void FILTER::setCoefLOWS_A(double f, double gain, double fs)
{
    ensureOrder(2);
    const double K = prewarp(f, fs);
    const double V = gainFactor(std::fabs(gain));
    // The fixed corner is at f and the other at V times K, so the slope lies above f and the shelf
    // is reached below it. The cut swaps numerator and denominator.
    if (gain >= 0)
        setFirstOrderShelf(section(0), K, 1.0, V, 1.0, 1.0);
    else
        setFirstOrderShelf(section(0), K, 1.0, 1.0, 1.0, V);
}

void FILTER::setCoefLOWS_B(double f, double gain, double fs)
{
    ensureOrder(2);
    const double K = prewarp(f, fs);
    const double V = gainFactor(gain);
    // The slope lies below f here: a boost has its zero at K and its pole at K / V. For a cut V is
    // below 1, and the zero moves down to V K.
    if (gain >= 0)
        setFirstOrderShelf(section(0), K, V, V, V, 1.0);
    else
        setFirstOrderShelf(section(0), K, 1.0, V, 1.0, 1.0);
}

void FILTER::setCoefLOWS(double f, double gain, double fs)
{
    setCoefLOWS_B(f, gain, fs);
}

void FILTER::setCoefLOWS(double f, double gain, double fs, short type)
{
    // Type 1 picks the B form and any other value the A form; the overload without a type uses B.
    // The other shelf families choose the same way.
    if (type == 1)
        setCoefLOWS_B(f, gain, fs);
    else
        setCoefLOWS_A(f, gain, fs);
}

void FILTER::setCoefHIGS_A(double f, double gain, double fs)
{
    ensureOrder(2);
    const double K = prewarp(f, fs);
    const double V = gainFactor(gain);
    // The slope lies below f, so the shelf is close to its full gain above f. Zero frequency keeps
    // a gain of 1 in both branches.
    if (gain >= 0)
        setFirstOrderShelf(section(0), K, V, 1.0, 1.0, 1.0);
    else
        setFirstOrderShelf(section(0), K, V, V, 1.0, V);
}

void FILTER::setCoefHIGS_B(double f, double gain, double fs)
{
    ensureOrder(2);
    const double K = prewarp(f, fs);
    const double V = gainFactor(std::fabs(gain));
    // The slope starts at f and ends at V K. In the cut, the factor 1 / V brings the low end back
    // from V to 1 and leaves 1 / V at the top.
    if (gain >= 0)
        setFirstOrderShelf(section(0), K, V, V, 1.0, V);
    else
        setFirstOrderShelf(section(0), K, 1.0, V, 1.0, 1.0, 1.0 / V);
}

void FILTER::setCoefHIGS(double f, double gain, double fs)
{
    setCoefHIGS_B(f, gain, fs);
}

void FILTER::setCoefHIGS(double f, double gain, double fs, short type)
{
    if (type == 1)
        setCoefHIGS_B(f, gain, fs);
    else
        setCoefHIGS_A(f, gain, fs);
}

// Second-order shelves: a boost lays a moved quadratic over the plain one, a cut the plain one
// over it; the high shelves carry V (or 1/V) in front.
void FILTER::setCoefLOWS_2A(double f, double gain, double fs)
{
    ensureOrder(2);
    const ShelfQuadratics q = shelfQuadratics(prewarp(f, fs), gain);
    // The moved corner is above f, as in the first-order A form. At zero frequency the boost gives
    // V K^2 / K^2 = V.
    if (gain >= 0)
        setQuadraticShelf(section(0), q.up, q.plain);
    else
        setQuadraticShelf(section(0), q.plain, q.up);
}

void FILTER::setCoefLOWS_2B(double f, double gain, double fs)
{
    ensureOrder(2);
    const ShelfQuadratics q = shelfQuadratics(prewarp(f, fs), gain);
    // The moved corner is below f: K^2 / (K^2 / V) gives the same V at zero frequency, but the
    // response is nearly flat from f upward.
    if (gain >= 0)
        setQuadraticShelf(section(0), q.plain, q.down);
    else
        setQuadraticShelf(section(0), q.down, q.plain);
}

void FILTER::setCoefLOWS_2(double f, double gain, double fs)
{
    setCoefLOWS_2B(f, gain, fs);
}

void FILTER::setCoefLOWS_2(double f, double gain, double fs, short type)
{
    if (type == 1)
        setCoefLOWS_2B(f, gain, fs);
    else
        setCoefLOWS_2A(f, gain, fs);
}

void FILTER::setCoefHIGS_2A(double f, double gain, double fs)
{
    ensureOrder(2);
    const ShelfQuadratics q = shelfQuadratics(prewarp(f, fs), gain);
    // The quotient alone is 1 / V at zero frequency and 1 at the top; the factor V turns that into
    // 1 and V.
    if (gain >= 0)
        setQuadraticShelf(section(0), q.down, q.plain, q.V);
    else
        setQuadraticShelf(section(0), q.plain, q.down, 1.0 / q.V);
}

void FILTER::setCoefHIGS_2B(double f, double gain, double fs)
{
    ensureOrder(2);
    const ShelfQuadratics q = shelfQuadratics(prewarp(f, fs), gain);
    // Same end gains as the A form, with the moved corner above f instead of below.
    if (gain >= 0)
        setQuadraticShelf(section(0), q.plain, q.up, q.V);
    else
        setQuadraticShelf(section(0), q.up, q.plain, 1.0 / q.V);
}

void FILTER::setCoefHIGS_2(double f, double gain, double fs)
{
    setCoefHIGS_2B(f, gain, fs);
}

void FILTER::setCoefHIGS_2(double f, double gain, double fs, short type)
{
    if (type == 1)
        setCoefHIGS_2B(f, gain, fs);
    else
        setCoefHIGS_2A(f, gain, fs);
}

void FILTER::setFirstOrderHighPass(double u)
{
    // Maps s / (s + u). These coefficients take part only when the order is odd.
    m_b0 = 1.0 / (u + 1.0);
    m_b1 = -1.0 / (u + 1.0);
    m_a1 = (1.0 - u) / (u + 1.0);
}

void FILTER::setFirstOrderLowPass(double u)
{
    // Maps u / (s + u), which has a gain of 1 at zero frequency.
    m_b0 = u / (u + 1.0);
    m_b1 = u / (u + 1.0);
    m_a1 = (1.0 - u) / (u + 1.0);
}

// --- Butterworth --------------------------------------------------------------------------

void FILTER::setCoefHPF(Order n, double f, double fs)
{
    ensureOrder(n);
    // Order zero leaves no section at all, and samples pass through unchanged.
    if (n <= 0)
        return;
    const double K = prewarp(f, fs);
    for (int i = 0; i < n / 2; ++i)
        HpfCoefToZet(-2.0 * std::cos(butterworthAngle(i, n)) * K, K * K, section(i));
    if (n % 2) {
        setFirstOrderHighPass(K);
    }
}

void FILTER::setCoefHPF(double f, double fs)
{
    ensureOrder(2);
    setCoefHPF(2, f, fs);
}

void FILTER::setCoefLPF(Order n, double f, double fs)
{
    ensureOrder(n);
    if (n <= 0)
        return;
    const double K = prewarp(f, fs);
    for (int i = 0; i < n / 2; ++i) {
        LpfCoefToZet(-2.0 * std::cos(butterworthAngle(i, n)) * K, K * K, section(i));
        // Cancels the 1 / b left by the mapping. For n = 2 at a quarter of the rate K is 1, the
        // numerator becomes 0.293, 0.586, 0.293 and the feedback 0 and -0.172, so both sums are
        // 1.172 and the gain at zero frequency is 1.
        scaleSection(i, K * K);
    }
    if (n % 2) {
        setFirstOrderLowPass(K);
    }
}

void FILTER::setCoefLPF(double f, double fs)
{
    ensureOrder(2);
    setCoefLPF(2, f, fs);
}

// --- Chebyshev and inverse Chebyshev ------------------------------------------------------

void FILTER::setCoefHPFChev(Order n, double f, double ripple, double fs)
{
    ensureOrder(n);
    if (n <= 0)
        return;
    const double K = prewarp(f, fs);
    const double eps = chebyshevEpsilon(ripple);
    const double mu = chebyshevMu(eps, n);
    for (int m = 1; m <= n - 1; m += 2) {
        const ChebyshevPole pole = chebyshevPole(m, n, mu);
        // The high-pass replaces s by K / s, which inverts the prototype poles; hence the division
        // by p.
        HpfCoefToZet(K * (-2.0 * pole.sigma / pole.p), K * K / pole.p, section((m - 1) / 2));
    }
    if (n % 2 == 0) {
        // An even order starts at the bottom of its ripple, so with unit gain there the ripple
        // would rise above 0 dB. For 1 dB the factor is about 0.891. An odd order starts at the
        // top and needs none.
        scaleSection(0, 1.0 / std::sqrt(eps * eps + 1.0));
    } else {
        const double u = K / std::sinh(mu);
        setFirstOrderHighPass(u);
    }
}

void FILTER::setCoefLPFChev(Order n, double f, double ripple, double fs)
{
    ensureOrder(n);
    if (n <= 0)
        return;
    const double K = prewarp(f, fs);
    const double eps = chebyshevEpsilon(ripple);
    const double mu = chebyshevMu(eps, n);
    for (int m = 1; m <= n - 1; m += 2) {
        const ChebyshevPole pole = chebyshevPole(m, n, mu);
        const int i = (m - 1) / 2;
        LpfCoefToZet(-2.0 * pole.sigma * K, pole.p * K * K, section(i));
        scaleSection(i, pole.p * K * K);
    }
    if (n % 2 == 0) {
        scaleSection(0, 1.0 / std::sqrt(eps * eps + 1.0));
    } else {
        // The real pole of the odd order scales directly with K, where the high-pass divides by
        // sinh(mu).
        const double u = std::sinh(mu) * K;
        setFirstOrderLowPass(u);
    }
}

void FILTER::setCoefHPFIChev(Order n, double f, double att, double fs)
{
    ensureOrder(n);
    if (n <= 0)
        return;
    const double K = prewarp(f, fs);
    // In the inverse designs f is the edge of the stopband: the full attenuation is reached there,
    // not 3 dB.
    const double mu = inverseChebyshevMu(att, n);
    for (int m = 1; m <= n - 1; m += 2) {
        const ChebyshevPole pole = chebyshevPole(m, n, mu);
        IChevHpfCoefToZet(-2.0 * pole.sigma * K, K * K * pole.p, K * K * pole.gamma * pole.gamma,
                          section((m - 1) / 2));
    }
    if (n % 2) {
        const double u = std::sinh(mu) * K;
        setFirstOrderHighPass(u);
    }
}

void FILTER::setCoefLPFIChev(Order n, double f, double att, double fs)
{
    ensureOrder(n);
    if (n <= 0)
        return;
    const double K = prewarp(f, fs);
    const double mu = inverseChebyshevMu(att, n);
    for (int m = 1; m <= n - 1; m += 2) {
        const ChebyshevPole pole = chebyshevPole(m, n, mu);
        const int i = (m - 1) / 2;
        const double gg = pole.gamma * pole.gamma;
        IChevLpfCoefToZet(K * (-2.0 * pole.sigma / pole.p), K * K / pole.p, K * K / gg, section(i));
        // The section's gain at zero frequency is c / b = p / gg, so this factor makes it exactly
        // 1.
        scaleSection(i, gg / pole.p);
    }
    if (n % 2) {
        const double u = K / std::sinh(mu);
        setFirstOrderLowPass(u);
    }
}

// --- Second-order designs by quality factor ------------------------------------------------

namespace {

// The second-order section over s^2 + s/q + 1 with the numerator n2 s^2 + n1 s + n0 (before
// the K scaling, which is done here).
void setQSection(double* s, double K, double q, double n2, double n1, double n0)
{
    const double KK = K * K;
    // The denominator is s^2 + (K / q) s + K^2, so q must not be zero.
    const double D = K / q + 1.0 + KK;
    setSection(s, (n2 + n1 * K + n0 * KK) / D, 2.0 * (n0 * KK - n2) / D,
               (n2 - n1 * K + n0 * KK) / D, 2.0 * (1.0 - KK) / D, -(KK + 1.0 - K / q) / D);
}

} // namespace

void FILTER::setCoefLPFQfct(double f, double q, double fs)
{
    ensureOrder(2);
    // The gain is 1 at zero frequency and q at f.
    setQSection(section(0), prewarp(f, fs), q, 0.0, 0.0, 1.0);
}

void FILTER::setCoefBPFQfct(double f, double q, double fs)
{
    ensureOrder(2);
    // The peak at f has a gain of q, so a narrower band is also a louder one.
    setQSection(section(0), prewarp(f, fs), q, 0.0, 1.0, 0.0);
}

void FILTER::setCoefBPF_Q(double f, double q, double fs)
{
    ensureOrder(2);
    // The 1 / q in the numerator holds the peak at 1 for any q.
    setQSection(section(0), prewarp(f, fs), q, 0.0, 1.0 / q, 0.0);
}

// --- Band-pass and band-stop --------------------------------------------------------------

void FILTER::setCoefBPF(Order n, double f1, double f2, double fs)
{
    // Each prototype pole becomes a pair, so the filter order is twice n and the first-order
    // section is never in use. f1 must lie below f2, otherwise the width and with it the damping
    // turn negative.
    ensureOrder(2 * n);
    if (n <= 0)
        return;
    const double K1 = prewarp(f1, fs);
    const double K2 = prewarp(f2, fs);
    const double width = K2 - K1;
    for (int i = 0; i < n / 2; ++i) {
        double a1, b1, a2, b2;
        BpfCoefTrans(-2.0 * std::cos(butterworthAngle(i, n)), 1.0, K1, K2, a1, b1, a2, b2);
        BpfCoefToZet(a1, b1, section(2 * i));
        BpfCoefToZet(a2, b2, section(2 * i + 1));
        // The substitution leaves width^2 s^2 in the numerator for each prototype pair; the s^2 is
        // shared by the two sections and the factor is applied once, to the first.
        scaleSection(2 * i, width * width);
    }
    if (n % 2) {
        // The real pole of an odd n takes one section after the pairs: for n = 3 the pair fills
        // sections 0 and 1 and this is section 2.
        const int last = 2 * (n / 2);
        BpfCoefToZet(width, K1 * K2, section(last));
        scaleSection(last, width);
    }
}

void FILTER::setCoefBPFChev(Order n, double f1, double f2, double ripple, double fs)
{
    ensureOrder(2 * n);
    if (n <= 0)
        return;
    const double K1 = prewarp(f1, fs);
    const double K2 = prewarp(f2, fs);
    const double width = K2 - K1;
    const double eps = chebyshevEpsilon(ripple);
    const double mu = chebyshevMu(eps, n);
    for (int m = 1; m <= n - 1; m += 2) {
        const ChebyshevPole pole = chebyshevPole(m, n, mu);
        const int i = (m - 1) / 2;
        double a1, b1, a2, b2;
        BpfCoefTrans(-2.0 * pole.sigma, pole.p, K1, K2, a1, b1, a2, b2);
        BpfCoefToZet(a1, b1, section(2 * i));
        BpfCoefToZet(a2, b2, section(2 * i + 1));
        // Besides the width, p is needed because the prototype pair has a gain of 1 / p at zero
        // frequency, which becomes the band centre.
        scaleSection(2 * i, pole.p * width * width);
    }
    if (n % 2 == 0) {
        scaleSection(0, 1.0 / std::sqrt(eps * eps + 1.0));
    } else {
        const int last = 2 * (n / 2);
        BpfCoefToZet(std::sinh(mu) * width, K1 * K2, section(last));
        scaleSection(last, std::sinh(mu) * width);
    }
}

void FILTER::setCoefBPFIChev(Order n, double f1, double f2, double att, double fs)
{
    ensureOrder(2 * n);
    if (n <= 0)
        return;
    const double K1 = prewarp(f1, fs);
    const double K2 = prewarp(f2, fs);
    const double width = K2 - K1;
    const double mu = inverseChebyshevMu(att, n);
    for (int m = 1; m <= n - 1; m += 2) {
        const ChebyshevPole pole = chebyshevPole(m, n, mu);
        const int i = (m - 1) / 2;
        const double gg = pole.gamma * pole.gamma;
        double a1, b1, a2, b2, z1, z2;
        BpfCoefTrans(-2.0 * pole.sigma / pole.p, 1.0 / pole.p, K1, K2, a1, b1, a2, b2);
        BuboCoefTrans(K1, K2, 1.0 / gg, z1, z2);
        // z1 belongs with the upper poles and z2 with the lower, the order in which both
        // transforms return their results.
        IChevLpfCoefToZet(a1, b1, z1, section(2 * i));
        IChevLpfCoefToZet(a2, b2, z2, section(2 * i + 1));
        scaleSection(2 * i, gg / pole.p);
    }
    if (n % 2) {
        const int last = 2 * (n / 2);
        BpfCoefToZet(width / std::sinh(mu), K1 * K2, section(last));
        scaleSection(last, width / std::sinh(mu));
    }
}

void FILTER::setCoefBEF(Order n, double f1, double f2, double fs)
{
    ensureOrder(2 * n);
    if (n <= 0)
        return;
    const double K1 = prewarp(f1, fs);
    const double K2 = prewarp(f2, fs);
    for (int i = 0; i < n / 2; ++i) {
        double a1, b1, a2, b2;
        BpfCoefTrans(-2.0 * std::cos(butterworthAngle(i, n)), 1.0, K1, K2, a1, b1, a2, b2);
        // Both sections put their zeros at the band centre, where the squared frequency is K1 K2.
        // The gain at zero frequency and at half the rate stays 1, so no width factor is applied.
        BefCoefToZet(a1, b1, K1 * K2, section(2 * i));
        BefCoefToZet(a2, b2, K1 * K2, section(2 * i + 1));
    }
    if (n % 2)
        BefCoefToZet(K2 - K1, K1 * K2, K1 * K2, section(2 * (n / 2)));
}

void FILTER::setCoefBEFChev(Order n, double f1, double f2, double ripple, double fs)
{
    ensureOrder(2 * n);
    if (n <= 0)
        return;
    const double K1 = prewarp(f1, fs);
    const double K2 = prewarp(f2, fs);
    const double eps = chebyshevEpsilon(ripple);
    const double mu = chebyshevMu(eps, n);
    for (int m = 1; m <= n - 1; m += 2) {
        const ChebyshevPole pole = chebyshevPole(m, n, mu);
        const int i = (m - 1) / 2;
        double a1, b1, a2, b2;
        // A band-stop turns the prototype inside out, so its poles enter inverted. The Butterworth
        // version needs no such step because its poles have unit size.
        BpfCoefTrans(-2.0 * pole.sigma / pole.p, 1.0 / pole.p, K1, K2, a1, b1, a2, b2);
        BefCoefToZet(a1, b1, K1 * K2, section(2 * i));
        BefCoefToZet(a2, b2, K1 * K2, section(2 * i + 1));
    }
    if (n % 2 == 0)
        scaleSection(0, 1.0 / std::sqrt(eps * eps + 1.0));
    else
        BefCoefToZet((K2 - K1) / std::sinh(mu), K1 * K2, K1 * K2, section(2 * (n / 2)));
}

void FILTER::setCoefBEFIChev(Order n, double f1, double f2, double att, double fs)
{
    ensureOrder(2 * n);
    if (n <= 0)
        return;
    const double K1 = prewarp(f1, fs);
    const double K2 = prewarp(f2, fs);
    const double mu = inverseChebyshevMu(att, n);
    for (int m = 1; m <= n - 1; m += 2) {
        const ChebyshevPole pole = chebyshevPole(m, n, mu);
        const int i = (m - 1) / 2;
        double a1, b1, a2, b2, z1, z2;
        BpfCoefTrans(-2.0 * pole.sigma, pole.p, K1, K2, a1, b1, a2, b2);
        // The zeros are inverted along with the poles, gamma^2 in place of the band-pass's 1 /
        // gamma^2.
        BuboCoefTrans(K1, K2, pole.gamma * pole.gamma, z1, z2);
        IChevLpfCoefToZet(a1, b1, z1, section(2 * i));
        IChevLpfCoefToZet(a2, b2, z2, section(2 * i + 1));
    }
    if (n % 2)
        IChevLpfCoefToZet((K2 - K1) * std::sinh(mu), K1 * K2, K1 * K2, section(2 * (n / 2)));
}

// --- One-pole sections --------------------------------------------------------------------

void FILTER::setDcfLPF(double c)
{
    ensureOrder(1);
    // Gives y = c x + (1 - c) y1, a smoother with a gain of 1 at zero frequency. A c of 1 passes
    // the input through, and smaller values smooth more.
    m_b0 = c;
    m_b1 = 0.0;
    m_a1 = 1.0 - c;
}

void FILTER::setDcfLPF(double f, double fs)
{
    // The pole is exp(-2 pi f / fs), which needs no pre-warping and stays between 0 and 1 for any
    // positive f. At 1000 Hz and 44100 Hz, c is about 0.133.
    setDcfLPF(1.0 - std::exp(-kTwoPi * f / fs));
}

void FILTER::setDcfHPF(double c)
{
    ensureOrder(1);
    // Gives y = g (x - x1 + y1): equal and opposite input terms remove a constant input entirely.
    // For c between 0 and 1 the pole g lies between 0.5 and 1.
    const double g = 1.0 - c / 2.0;
    m_b0 = g;
    m_b1 = -g;
    m_a1 = g;
}

void FILTER::setDcfHPF(double f, double fs)
{
    setDcfHPF(1.0 - std::exp(-kTwoPi * f / fs));
}

// --- Processing and evaluation ------------------------------------------------------------

double FILTER::cal(Order sections2, double x)
{
    if (m_evenOrder != 0 && m_coef) {
        // The argument counts orders, two per section: 2 on a sixth-order filter runs the first
        // section only. The lower limit keeps a larger request inside the arrays.
        const int count = std::min(sections2 / 2, m_evenOrder / 2);
        for (int i = 0; i < count; ++i) {
            const double* c = m_coef + 5 * i;
            double* d = m_delay + 4 * i;
            const double y = c[0] * x + c[1] * d[0] + c[2] * d[1] + c[3] * d[2] + c[4] * d[3];
            // The history is x1, x2, y1, y2. The older value has to be moved before the newer one
            // overwrites it.
            d[1] = d[0];
            d[0] = x;
            d[3] = d[2];
            d[2] = y;
            // The output feeds the next section, whose history therefore holds this section's
            // results.
            x = y;
        }
    }
    // Runs for every odd order, whatever section count was asked for.
    if (m_oddPart == 1) {
        const double y = m_b0 * x + m_b1 * m_x1 + m_a1 * m_y1;
        m_x1 = x;
        m_y1 = y;
        x = y;
    }
    return x;
}

double FILTER::cal(double x)
{
    return cal(m_evenOrder, x);
}

double FILTER::cal(Order x)
{
    // An integer as the sole argument is a sample value, not a section count.
    return cal(m_evenOrder, double(x));
}

namespace {

struct Complex
{
    double re;
    double im;
};

// numerator / denominator as numerator times the conjugate over the squared magnitude.
Complex divide(Complex n, Complex d)
{
    const double mag = d.re * d.re + d.im * d.im;
    return {(n.re * d.re + n.im * d.im) / mag, (n.im * d.re - n.re * d.im) / mag};
}

Complex multiply(Complex a, Complex b)
{
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

// The product of the second-order sections' responses at f; z1 is left at e^-jw for the
// first-order section.
Complex sectionsResponse(const double* coef, int sections, double f, double fs, Complex& z1)
{
    const double w = kTwoPi * f / fs;
    // One sample of delay at frequency f; its square is two samples of delay.
    z1 = {std::cos(w), -std::sin(w)};
    const Complex z2 = multiply(z1, z1);
    Complex product{1.0, 0.0};
    for (int i = 0; i < sections; ++i) {
        const double* c = coef + 5 * i;
        const Complex num{c[0] + c[1] * z1.re + c[2] * z2.re, c[1] * z1.im + c[2] * z2.im};
        // The minus signs match the feedback terms being stored for addition. Changing the
        // convention in one place means changing it in both.
        const Complex den{1.0 - c[3] * z1.re - c[4] * z2.re, -c[3] * z1.im - c[4] * z2.im};
        product = multiply(product, divide(num, den));
    }
    return product;
}

} // namespace

double FILTER::power(double f, double fs) const
{
    Complex z1;
    // Without sections the count is zero, the coefficient pointer is not read and the product
    // stays 1.
    Complex h = sectionsResponse(m_coef, m_coef ? m_evenOrder / 2 : 0, f, fs, z1);
    if (m_oddPart == 1) {
        const Complex num{m_b0 + m_b1 * z1.re, m_b1 * z1.im};
        const Complex den{1.0 - m_a1 * z1.re, -m_a1 * z1.im};
        h = multiply(h, divide(num, den));
    }
    const double sq = h.re * h.re + h.im * h.im;
    // An exact zero of the response, such as a high-pass at 0 Hz, would give minus infinity, so
    // -100 dB stands in for it. Very small non-zero values can still come out lower.
    return sq <= 0 ? -100.0 : 10.0 * std::log10(sq);
}

double FILTER::phase(double f, double fs) const
{
    Complex z1;
    const Complex h = sectionsResponse(m_coef, m_coef ? m_evenOrder / 2 : 0, f, fs, z1);
    // The angle is in radians and wrapped to the range -pi to pi, so a steep filter shows jumps of
    // 2 pi.
    return std::atan2(h.im, h.re);
}
