/*
 * Designs, runs and plots one peaking band built round a band-pass whose gain is 1 at its centre.
 * A design turns frequency, quality and gain into three coefficients, the weight k and the product
 * gk. For each sample the caller reads a prediction from cal_cut or cal_boost, which change
 * nothing, then hands the band's input to dlyupdate_bpf once to move the delays on. The response
 * methods use the coefficients alone and take k as an argument.
 */
#include "graphs/FILTER2PEQ.h"

#include "graphs/DesignLimit.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The band-pass gets narrower than asked above a few kilohertz; this measured correction of the
// quality factor, one rule per class of sampling rate, puts it back. Answers 0 where no
// correction applies.
std::optional<double> qualityCorrection(double f, double fs, double q)
{
    const double log2q = std::log(q) / std::log(2.0);
    if (fs < 48000.0)
        return f > 2000.0 ? std::optional(1.25513 - 0.0301 * log2q - 4.817e-05 * f) : std::nullopt;
    if (fs < 88200.0)
        return f > 2000.0 ? std::optional(1.25686 - 0.02143 * log2q - 4.103e-05 * f) : std::nullopt;
    if (fs < 96000.0)
        return f > 4000.0 ? std::optional(1.29486 - 0.0317 * log2q - 2.462e-05 * f) : std::nullopt;
    return f > 4000.0 ? std::optional(1.21531 - 0.02382 * log2q - 2.004e-05 * f) : std::nullopt;
}

double decibels(const std::complex<double>& d)
{
    const double power = d.real() * d.real() + d.imag() * d.imag();
    return power <= 0.0 ? -100.0 : 10.0 * std::log10(power);
}

} // namespace

FILTER2PEQ::FILTER2PEQ()
{
    _setOrder(2);
}

FILTER2PEQ::~FILTER2PEQ()
{
    m_coefficients.reset();
    m_delays.reset();
}

void FILTER2PEQ::_setOrder(long)
{
    m_order = 2;
    m_coefficients = std::make_unique<double[]>(3);
    m_delays = std::make_unique<double[]>(4);
}

void FILTER2PEQ::setCoefBPF_C(double f, double fs, double q, double gain)
{
    m_mode = gain < 0.0 ? Cut : gain > 0.0 ? Boost : Flat;

    const std::optional<double> c = qualityCorrection(f, fs, q);
    double w = 1.0 / q;
    // A factor above 1 would narrow the band and is ignored: at 44.1 kHz and q = 1 it is 1.11 at 3
    // kHz. At 10 kHz it is 0.773, and w grows from 1 to 1.29.
    if (c && *c <= 1.0) {
        const double qe = q * *c;
        // The cap also catches a zero or negative qe, since the factor falls as f rises.
        w = qe <= 0.1 ? 10.0 : 1.0 / qe;
    }

    // 1 + k is the linear gain at the centre: 20 dB up or down both give k = 9.
    m_k = std::pow(10.0, std::fabs(gain) / 20.0) - 1.0;

    const double designed = designFrequencyBelowHalfTheRate(f, fs);
    const double t = 1.0 / fs;
    const double omega = std::tan(kTwoPi * designed * t * 0.5) * (2.0 / t);
    const double p = 2.0 * omega * w * t;
    const double r = omega * omega * t * t;
    const double n = p + 4.0 + r;
    m_coefficients[0] = (2.0 * r - 8.0) / n;
    m_coefficients[1] = (r + 4.0 - p) / n;
    m_coefficients[2] = p / n;
    m_gk = m_coefficients[2] * m_k;
}

// Copies the design only; this band keeps its own delays, so its running signal goes on.
void FILTER2PEQ::setCoefByCopy(const FILTER2PEQ* other)
{
    m_order = other->m_order;
    m_mode = other->m_mode;
    m_k = other->m_k;
    m_gk = other->m_gk;
    std::copy_n(other->m_coefficients.get(), 3, m_coefficients.get());
}

// Leaves out the a[2]·x term, because in a feedback path x itself depends on this output. For a
// single band the node solves to (input - k·cal_cut) / (1 + gk).
double FILTER2PEQ::cal_cut() const
{
    if (m_order == 0)
        return 0.0;
    const double* a = m_coefficients.get();
    const double* d = m_delays.get();
    return -d[3] - a[0] * d[0] - a[1] * d[1];
}

double FILTER2PEQ::cal_boost(double x) const
{
    if (m_order == 0)
        return x;
    const double* a = m_coefficients.get();
    const double* d = m_delays.get();
    return a[2] * x - d[3] - a[0] * d[0] - a[1] * d[1];
}

void FILTER2PEQ::dlyupdate_bpf(double x)
{
    const double* a = m_coefficients.get();
    double* d = m_delays.get();
    const double gx = a[2] * x;
    const double y = gx - d[3] - a[0] * d[0] - a[1] * d[1];
    // The older slot of each pair is filled first, or the previous value would be lost.
    d[1] = d[0];
    d[0] = y;
    d[3] = d[2];
    d[2] = gx;
}

std::complex<double> FILTER2PEQ::response_bpf(double f, double fs) const
{
    std::complex<double> result(1.0, 0.0);
    if (m_order == 0)
        return result;
    const double* a = m_coefficients.get();
    const double omega = kTwoPi * f / fs;
    const std::complex<double> z1(std::cos(omega), -std::sin(omega));
    const std::complex<double> z2 = z1 * z1;
    const std::complex<double> denominator = 1.0 + a[0] * z1 + a[1] * z2;
    // Vanishes at 0 Hz and at half the rate, so the band leaves those ends at 0 dB whatever k is.
    const std::complex<double> numerator = a[2] - a[2] * z2;
    const double magnitude =
        denominator.real() * denominator.real() + denominator.imag() * denominator.imag();
    result *= numerator * std::conj(denominator) / magnitude;
    return result;
}

double FILTER2PEQ::power_boost(double f, double fs, double k) const
{
    return decibels(1.0 + k * response_bpf(f, fs));
}

double FILTER2PEQ::power_cut(double f, double fs, double k) const
{
    const std::complex<double> d = 1.0 + k * response_bpf(f, fs);
    const double magnitude = d.real() * d.real() + d.imag() * d.imag();
    return decibels(std::conj(d) / magnitude);
}
