#pragma once

#include <cstdint>
#include <memory>

class FILTER;

// The non-linear stage of the class-A circuit: a de-emphasis shelf, a tape-like soft clip, the
// matching emphasis shelf, a transistor saturation and a square-law term, each switchable so
// the circuit can be voiced.
class CNLClassA
{
public:
    CNLClassA();
    ~CNLClassA();
    CNLClassA(const CNLClassA&) = delete;
    CNLClassA& operator=(const CNLClassA&) = delete;

    // The emphasis pair: the pre-filter shelves by -gain, the post-filter by +gain at f.
    void setLsvCoef(double f, double gain, double fs);
    void setSqMix(double mix);
    void setTapeSw(short sw);
    void setTrSw(short sw);
    void setNLSampleRate(double fs);

    // One sample through the whole stage.
    double cal(double x);
    // The transistor's saturation: a parabola that reaches +-1 at x = +-2.
    double TrSat(double x) const;
    // The square-law term of mix m, linear beyond +-1 so it never turns back.
    double Square(double x) const;

    double sampleRate() const { return m_sampleRate; }
    double squareMix() const { return m_sqMix; }
    double emphasisGain() const { return m_emphasisGain; }
    int16_t tapeSwitch() const { return m_tapeSw; }
    int16_t transistorSwitch() const { return m_trSw; }
    const FILTER* preFilter() const { return m_preFilter.get(); }
    const FILTER* postFilter() const { return m_postFilter.get(); }

private:
    double m_sampleRate = 44100.0;
    std::unique_ptr<FILTER> m_preFilter;
    std::unique_ptr<FILTER> m_postFilter;
    double m_sqMix = 0.0;
    double m_emphasisGain = 0.0;
    int16_t m_tapeSw = 0;
    int16_t m_trSw = 0;
};
