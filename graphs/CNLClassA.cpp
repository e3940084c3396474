#include "graphs/CNLClassA.h"

#include "graphs/FILTER.h"

#include <cmath>

CNLClassA::CNLClassA()
    : m_preFilter(std::make_unique<FILTER>()), m_postFilter(std::make_unique<FILTER>())
{
}

CNLClassA::~CNLClassA() = default;

void CNLClassA::setLsvCoef(double f, double gain, double fs)
{
    m_emphasisGain = gain;
    m_preFilter->setCoefLOWS(f, -gain, fs);
    m_postFilter->setCoefLOWS(f, gain, fs);
}

void CNLClassA::setSqMix(double mix)
{
    m_sqMix = mix;
}

void CNLClassA::setTapeSw(short sw)
{
    m_tapeSw = sw;
}

void CNLClassA::setTrSw(short sw)
{
    m_trSw = sw;
}

void CNLClassA::setNLSampleRate(double fs)
{
    m_sampleRate = fs;
}

double CNLClassA::cal(double x)
{
    // The soft clip works on the lows taken down, so they are put back after it and clip less.
    if (m_emphasisGain != 0.0)
        x = m_preFilter->cal(x);
    if (m_tapeSw == 0)
        x = x / (0.5 * std::fabs(x) + 1.0);
    if (m_emphasisGain != 0.0)
        x = m_postFilter->cal(x);
    if (m_trSw == 0)
        x = TrSat(x);
    return Square(x);
}

double CNLClassA::TrSat(double x) const
{
    const double h = x / 2.0;
    if (h > 1.0)
        return 1.0;
    if (h > 0.0)
        return 1.0 - (h - 1.0) * (h - 1.0);
    if (h > -1.0)
        return (h + 1.0) * (h + 1.0) - 1.0;
    return -1.0;
}

double CNLClassA::Square(double x) const
{
    const double m = m_sqMix;
    if (x == 0.0 || m == 0.0)
        return x;
    // The square law's slope at +-1 carries on straight beyond it.
    if (x < -1.0)
        return x + (2.0 * x + 1.0) * m;
    if (x < 0.0)
        return x - x * x * m;
    if (x < 1.0)
        return x + x * x * m;
    return x + (2.0 * x - 1.0) * m;
}
