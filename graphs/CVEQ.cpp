#include "graphs/CVEQ.h"

#include "graphs/CNLClassA.h"
#include "graphs/DesignLimit.h"
#include "graphs/FILTER.h"
#include "graphs/FILTER2PEQ.h"
#include "graphs/MyVuMater.h"
#include "graphs/TruncateTowardZero.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <limits>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kSqrt10 = 3.1622776601683795;
constexpr double kInvSqrt10 = 0.31622776601683794;
// Above this share of the sampling rate a response is read at it: the curves stop just short of
// half the rate, where every section's response folds back.
constexpr double kHighestEvaluationRatio = 0.48;
// A level of -100 dB is the fader's off position; any other level, lower ones too, is a factor.
constexpr double kOffLevel = -100.0;

// A negative frequency turns the bilinear transform's poles outside the unit circle, and 0 Hz
// puts the high-pass's two poles and a shelf's pole on it: no band is designed there.
bool isDesignableFrequency(float value)
{
    return value > 0.0f;
}

double levelFactor(double dB)
{
    return dB == kOffLevel ? 0.0 : std::pow(10.0, dB / 20.0);
}

double peakingK(double gain)
{
    return std::pow(10.0, std::fabs(gain) / 20.0) - 1.0;
}

// A shelf is designed a decade (or half a decade) inside its set frequency on the pre-warped
// axis, so the set frequency is where the shelf has done most of its turn. The set frequency is
// first taken below half the rate: above it tan() turns negative and so would the design.
double shelfDesignFrequency(double f, double fs, double ratio)
{
    const double below = designFrequencyBelowHalfTheRate(f, fs);
    return fs / kPi * std::atan(ratio * std::tan(kPi * below / fs));
}

// The bands of the model by number, so each step is written once for all of them.
constexpr double CVEQ::*kGains[6] = {&CVEQ::band1Gain, &CVEQ::band2Gain, &CVEQ::band3Gain,
                                     &CVEQ::band4Gain, &CVEQ::band5Gain, &CVEQ::band6Gain};
constexpr double CVEQ::*kFrequencies[6] = {&CVEQ::band1Frequency, &CVEQ::band2Frequency,
                                           &CVEQ::band3Frequency, &CVEQ::band4Frequency,
                                           &CVEQ::band5Frequency, &CVEQ::band6Frequency};
constexpr double CVEQ::*kQs[6] = {nullptr,       &CVEQ::band2Q, &CVEQ::band3Q,
                                  &CVEQ::band4Q, &CVEQ::band5Q, nullptr};
constexpr int16_t CVEQ::*kOns[6] = {&CVEQ::band1On, &CVEQ::band2On, &CVEQ::band3On,
                                    &CVEQ::band4On, &CVEQ::band5On, &CVEQ::band6On};

bool isBand(short band)
{
    return band >= 1 && band <= 6;
}

bool isPeakingBand(short band)
{
    return band >= 2 && band <= 5;
}

FILTER2PEQ* peakingSection(const CEqAll* set, int band)
{
    FILTER2PEQ* const sections[4] = {set->band2, set->band3, set->band4, set->band5};
    return sections[band - 2];
}

} // namespace

CVEQ::CVEQ()
    : m_band1A(std::make_unique<FILTER>()), m_band1B(std::make_unique<FILTER>()),
      m_band6A(std::make_unique<FILTER>()), m_band6B(std::make_unique<FILTER>()),
      m_stageA(std::make_unique<CNLClassA>()), m_stageB(std::make_unique<CNLClassA>())
{
    for (auto& section : m_sections)
        section = std::make_unique<FILTER2PEQ>();
    m_setA = {m_band1A.get(),      m_sections[0].get(), m_sections[2].get(),
              m_sections[4].get(), m_sections[6].get(), m_band6A.get()};
    m_setB = {m_band1B.get(),      m_sections[1].get(), m_sections[3].get(),
              m_sections[5].get(), m_sections[7].get(), m_band6B.get()};
    setSampleRate(44100.0);
    m_meterA = std::make_unique<MyVuMater>(samplingRate);
    m_meterB = std::make_unique<MyVuMater>(samplingRate);
}

CVEQ::~CVEQ() = default;

void CVEQ::setSampleRate(double fs)
{
    // Every design divides by the rate.
    if (!(fs > 0.0) || !std::isfinite(fs))
        return;
    samplingRate = fs;
    m_stageA->setNLSampleRate(fs);
    m_stageB->setNLSampleRate(fs);
}

void CVEQ::setParameter(long index, float value)
{
    // A value that is not a number would stay in every filter it reaches: it changes nothing,
    // nor does a frequency no band can be designed at.
    if (index < 0 || index > kLastParameter || !std::isfinite(value))
        return;

    if (index >= kBand2On && index <= kBand5Frequency) {
        const int band = 2 + int(index - kBand2On) / 4;
        switch ((index - kBand2On) % 4) {
        case 0:
            this->*kOns[band - 1] = truncateToShort(value);
            return;
        case 1:
            this->*kGains[band - 1] = value;
            break;
        case 2:
            // The band-pass divides by its Q; none is not a band.
            if (!(value > 0.0f))
                return;
            this->*kQs[band - 1] = value;
            break;
        case 3:
            if (!isDesignableFrequency(value))
                return;
            this->*kFrequencies[band - 1] = value;
            break;
        }
        redesignBand(band);
        return;
    }

    switch (index) {
    case kCircuit:
        circuit = truncateToShort(value);
        redesignAll();
        break;
    case kReset:
        // Only 2 itself clears the gains: 2.5 is another value, so it restores everything.
        if (value == 2.0f) {
            for (double CVEQ::*gain : kGains)
                this->*gain = 0.0;
            if (band1On)
                band1Type = kFirstOrderShelf;
            if (band6On)
                band6Type = kFirstOrderShelf;
        } else {
            resetBands();
        }
        for (int band = 1; band <= 6; ++band)
            redesignBand(band);
        break;
    case kInputLevel:
        inputGain = levelFactor(value);
        break;
    case kBand1Type:
        band1Type = truncateToShort(value);
        redesignBand(1);
        break;
    case kBand1On:
        band1On = truncateToShort(value);
        break;
    case kBand1Gain:
        band1Gain = value;
        redesignBand(1);
        break;
    case kBand1Frequency:
        if (!isDesignableFrequency(value))
            return;
        band1Frequency = value;
        redesignBand(1);
        break;
    case kBand6Type:
        band6Type = truncateToShort(value);
        redesignBand(6);
        break;
    case kBand6On:
        band6On = truncateToShort(value);
        break;
    case kBand6Gain:
        band6Gain = value;
        redesignBand(6);
        break;
    case kBand6Frequency:
        if (!isDesignableFrequency(value))
            return;
        band6Frequency = value;
        redesignBand(6);
        break;
    case kOutputLevel:
        outputGain = levelFactor(value);
        break;
    case kClassAPlacement:
        classAPlacement = truncateToShort(value);
        break;
    case kEmphasisFrequency:
        if (!isDesignableFrequency(value))
            return;
        emphasisFrequency = value;
        redesignEmphasis();
        break;
    case kEmphasisGain:
        emphasisGain = value;
        redesignEmphasis();
        break;
    case kSquareMix:
        squareMix = value;
        m_stageA->setSqMix(squareMix);
        m_stageB->setSqMix(squareMix);
        break;
    case kDrive:
        drive = levelFactor(value);
        break;
    case kClassAOutput:
        classAOutput = levelFactor(value);
        break;
    case kTapeSwitch:
        tapeSwitch = truncateToShort(value);
        m_stageA->setTapeSw(tapeSwitch);
        m_stageB->setTapeSw(tapeSwitch);
        break;
    case kTransistorSwitch:
        transistorSwitch = truncateToShort(value);
        m_stageA->setTrSw(transistorSwitch);
        m_stageB->setTrSw(transistorSwitch);
        break;
    default:
        break;
    }
}

void CVEQ::resetBands()
{
    for (int band = 1; band <= 6; ++band) {
        this->*kOns[band - 1] = 1;
        this->*kGains[band - 1] = 0.0;
        this->*kFrequencies[band - 1] = 100.0 * (1 << (band - 1));
        if (kQs[band - 1])
            this->*kQs[band - 1] = 1.0;
    }
    band1Type = kFirstOrderShelf;
    band6Type = kFirstOrderShelf;
    inputGain = 1.0;
    outputGain = 1.0;
}

void CVEQ::redesignBand(int band)
{
    const double gain = this->*kGains[band - 1];
    const double f = this->*kFrequencies[band - 1];
    if (band == 1) {
        FirstEQSet(m_setA.band1, f, samplingRate, gain);
        FirstEQSet(m_setB.band1, f, samplingRate, gain);
    } else if (band == 6) {
        LastEQSet(m_setA.band6, f, samplingRate, gain);
        LastEQSet(m_setB.band6, f, samplingRate, gain);
    } else {
        FILTER2PEQ* a = peakingSection(&m_setA, band);
        a->setCoefBPF_C(f, samplingRate, this->*kQs[band - 1], gain);
        peakingSection(&m_setB, band)->setCoefByCopy(a);
    }
}

void CVEQ::redesignEmphasis()
{
    m_stageA->setLsvCoef(emphasisFrequency, emphasisGain, samplingRate);
    m_stageB->setLsvCoef(emphasisFrequency, emphasisGain, samplingRate);
}

void CVEQ::redesignAll()
{
    for (int band = 1; band <= 6; ++band)
        redesignBand(band);
    redesignEmphasis();
    for (CNLClassA* stage : {m_stageA.get(), m_stageB.get()}) {
        stage->setTapeSw(tapeSwitch);
        stage->setTrSw(transistorSwitch);
        stage->setSqMix(squareMix);
    }
}

double CVEQ::filterPower(double f, short which) const
{
    const double fe = std::min(kHighestEvaluationRatio * samplingRate, f);
    double k[4];
    for (int band = 2; band <= 5; ++band)
        k[band - 2] = peakingK(this->*kGains[band - 1]);

    if (which == 0) {
        // Boost bands add to the signal, cut bands divide it through their shared feedback node.
        std::complex<double> boosts(1.0, 0.0);
        std::complex<double> cuts(1.0, 0.0);
        for (int band = 2; band <= 5; ++band) {
            if (!(this->*kOns[band - 1]))
                continue;
            const std::complex<double> h =
                peakingSection(&m_setA, band)->response_bpf(fe, samplingRate);
            if (this->*kGains[band - 1] < 0.0)
                cuts += k[band - 2] * h;
            else
                boosts += k[band - 2] * h;
        }
        const double magnitude = std::norm(boosts / cuts);
        double result = magnitude <= 0.0 ? -100.0 : 10.0 * std::log10(magnitude);
        if (band1On)
            result += m_setA.band1->power(fe, samplingRate);
        if (band6On)
            result += m_setA.band6->power(fe, samplingRate);
        return result;
    }
    if (which == 1)
        return m_setA.band1->power(fe, samplingRate);
    if (which == 6)
        return m_setA.band6->power(fe, samplingRate);
    if (isPeakingBand(which)) {
        const FILTER2PEQ* section = peakingSection(&m_setA, which);
        return this->*kGains[which - 1] < 0.0
                   ? section->power_cut(fe, samplingRate, k[which - 2])
                   : section->power_boost(fe, samplingRate, k[which - 2]);
    }
    return 0.0;
}

void CVEQ::FirstEQSet(FILTER* filter, double f, double fs, double gain)
{
    switch (band1Type) {
    case kPassFilter:
        filter->setCoefHPF(2, f, fs);
        break;
    case kOnePole:
        filter->setDcfHPF(f, fs);
        break;
    case kFirstOrderShelf:
        filter->setCoefLOWS(shelfDesignFrequency(f, fs, 10.0), gain, fs);
        break;
    default:
        filter->setCoefLOWS_2(shelfDesignFrequency(f, fs, kSqrt10), gain, fs);
        break;
    }
}

void CVEQ::LastEQSet(FILTER* filter, double f, double fs, double gain)
{
    switch (band6Type) {
    case kPassFilter:
        filter->setCoefLPF(2, f, fs);
        break;
    case kOnePole:
        filter->setDcfLPF(f, fs);
        break;
    case kFirstOrderShelf:
        filter->setCoefHIGS(shelfDesignFrequency(f, fs, 0.1), gain, fs);
        break;
    default:
        filter->setCoefHIGS_2(shelfDesignFrequency(f, fs, kInvSqrt10), gain, fs);
        break;
    }
}

short CVEQ::GetEqSwValue(short band) const
{
    return isBand(band) ? this->*kOns[band - 1] : short(-1);
}

double CVEQ::GetEqFreqValue(short band) const
{
    return isBand(band) ? this->*kFrequencies[band - 1] : -1.0;
}

double CVEQ::GetEqLevValue(short band) const
{
    return isBand(band) ? this->*kGains[band - 1] : -1.0;
}

double CVEQ::GetEqQValue(short band) const
{
    return isPeakingBand(band) ? this->*kQs[band - 1] : -1.0;
}

void CVEQ::DoProcess(float** in, float** out, long frames)
{
    if (!in || !out || !in[0] || !in[1] || !out[0] || !out[1] || frames <= 0)
        return;
    m_meterA->setSampleframes(frames);
    m_meterB->setSampleframes(frames);
    for (long n = 0; n < frames; ++n) {
        // A dither far below the last bit of a float keeps the recursions out of denormals. Its
        // offset centres the source's first 15 bits, whatever the library's range.
        m_dither = ((std::rand() & 0x7FFF) - 16384) * 1e-16 * 1e-7;
        const double a = in[0][n] * inputGain + m_dither;
        const double b = m_dither + inputGain * in[1][n];
        double ya;
        double yb;
        if (circuit != 0) {
            ya = filterMainAnalog(a, &m_setA);
            yb = filterMainAnalog(b, &m_setB);
        } else {
            ya = filterMainClassA(a, &m_setA, m_stageA.get());
            yb = filterMainClassA(b, &m_setB, m_stageB.get());
        }
        ya *= outputGain;
        yb *= outputGain;
        m_meterA->setValue(ya);
        m_meterB->setValue(yb);
        out[0][n] = float(ya);
        out[1][n] = float(yb);
    }
}

double CVEQ::peakingNode(double x, CEqAll* set, double& boost)
{
    double feedback = 0.0;
    double divisor = 1.0;
    for (int band = 2; band <= 5; ++band) {
        const FILTER2PEQ* section = peakingSection(set, band);
        if (this->*kOns[band - 1] && section->mode() == FILTER2PEQ::Cut) {
            feedback += section->cal_cut() * section->k();
            divisor += section->gk();
        }
    }
    const double node = (x - feedback) / divisor;
    boost = 0.0;
    for (int band = 2; band <= 5; ++band) {
        const FILTER2PEQ* section = peakingSection(set, band);
        if (this->*kOns[band - 1] && section->mode() == FILTER2PEQ::Boost)
            boost += section->cal_boost(node) * section->k();
    }
    for (int band = 2; band <= 5; ++band) {
        if (this->*kOns[band - 1])
            peakingSection(set, band)->dlyupdate_bpf(node);
    }
    return node;
}

double CVEQ::filterMainAnalog(double x, CEqAll* set)
{
    if (band1On)
        x = set->band1->cal(x);
    double boost = 0.0;
    const double node = peakingNode(x, set, boost);
    double y = node + boost;
    if (band6On)
        y = set->band6->cal(y);
    return y;
}

double CVEQ::filterMainClassA(double x, CEqAll* set, CNLClassA* stage)
{
    if (band1On)
        x = set->band1->cal(x);
    if (band6On)
        x = set->band6->cal(x);
    double boost = 0.0;
    const double node = peakingNode(x, set, boost);
    if (classAPlacement != 0)
        return classAOutput * stage->cal((node + boost) * drive);
    return node + classAOutput * stage->cal(boost * drive + m_dither);
}

void CVEQ::suspend()
{
    m_meterA->clearVu();
    m_meterB->clearVu();
}

void CVEQ::resume() {}

double CVEQ::_peak2db(double x)
{
    // Written so that a value that is not a number reads as silence.
    if (!(x > 0.001))
        return 0.0;
    if (x >= 1.0)
        return 1.0;
    const double p = (20.0 * std::log10(x) / 3.01029995664 + 10.5 + 0.001) / 11.0;
    return std::clamp(p, 0.0, 1.0);
}

const CNLClassA* CVEQ::classAStage(int channel) const
{
    return channel == 0 ? m_stageA.get() : channel == 1 ? m_stageB.get() : nullptr;
}

const MyVuMater* CVEQ::meter(int channel) const
{
    return channel == 0 ? m_meterA.get() : channel == 1 ? m_meterB.get() : nullptr;
}
