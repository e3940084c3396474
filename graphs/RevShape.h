#pragma once

#include "graphs/FILTER.h"
#include "graphs/RevLine.h"

#include <cstdint>

// The model behind the reverb graph: the twelve reverb parameters as the console numbers them,
// the envelopes of the hall, room and plate, and four filters: the reverb's one-pole high- and
// low-pass input filters and the low and high shelf that scale the reverb time by frequency.
// It turns them into curves sampled for drawing: the envelope at 100 Hz, 1 kHz and 10 kHz over
// time, the input filters' response and the reverb time over frequency. Every setter takes its
// argument into the parameter's own range (room size 0 to 31, decay 0 to 63); the knobs narrow
// those further to what the console holds.
class RevShape
{
public:
    RevShape();

    RevShape(const RevShape&) = delete;
    RevShape& operator=(const RevShape&) = delete;

    void SetReverbType(short type);
    void SetReverbTime_param(short index);
    void SetInitialDelay_param(short v);
    void SetDiffusion(short v);
    void SetRoomSize(short v);
    void SetDecay(short v);
    void SetHPF_param(short index);
    void SetLPF_param(short index);
    void SetHighRatio_param(short ratio);
    void SetLowRatio_param(short ratio);
    void SetLowFreq_param(short index);
    void SetMix(short v);
    // Hands the shelves' gains at 100 Hz, 1 kHz and 10 kHz to the current line.
    void SetRevTimeRatio();

    // The width of the time axis in ms and the number of samples per envelope line; a width that
    // is not positive and finite, or a count below 1, changes nothing.
    void SetTimeSpan(float ms);
    void SetPointCount(std::int32_t count);
    float GetTimeSpan() const { return m_timeSpan; }
    std::int32_t GetPointCount() const { return m_pointCount; }

    // The envelope of a band (0 at 100 Hz, 1 at 1 kHz, 2 at 10 kHz) in dB below a 16-bit full
    // scale, one value per time step, GetPointCount() values.
    void GetEnvelopeLine(float* out, std::int32_t band);
    void GetEnvelopeLine(std::int32_t band, float* out);
    // n values from 20 Hz to 20 kHz on a logarithmic scale: the input filters in dB, and the
    // time in ms at which the reverb has died away.
    void GetFilterCurve(float* out, std::int32_t n);
    void GetReverbTimeCurve(float* out, std::int32_t n);
    // The decay knob's time, on a time step and at least three steps after the initial delay.
    float GetDecayEditNob();

    short GetReverbType() const { return m_reverbType; }
    short GetReverbTime_param() const { return m_reverbTime; }
    short GetInitialDelay_param() const { return m_initialDelayParam; }
    short GetDiffusion() const { return m_diffusion; }
    short GetRoomSize() const { return m_roomSize; }
    short GetDecay() const { return m_decay; }
    short GetHPF_param() const { return m_hpf; }
    short GetLPF_param() const { return m_lpf; }
    short GetHighRatio_param() const { return m_highRatio; }
    short GetLowRatio_param() const { return m_lowRatio; }
    short GetLowFreq_param() const { return m_lowFreq; }
    short GetMix() const { return m_mix; }

    float GetInitialDelay() const { return m_initialDelay; }
    float GetHPFFrequency() const { return m_hpfFrequency; }
    float GetLPFFrequency() const { return m_lpfFrequency; }
    float GetLowFreqFrequency() const { return m_lowFreqFrequency; }

    // The line of the present type, whose knob positions and inverses the graph uses.
    RevLine& GetCurrentRevLine() { return *m_current; }
    const RevLine& GetCurrentRevLine() const { return *m_current; }
    const RevLine& GetRevLine(short type) const;

private:
    double inputFilterGain(double f) const;
    double shelfGain(double f) const;

    short m_reverbType = 0;
    short m_reverbTime = 0;
    short m_initialDelayParam = 0;
    short m_diffusion = 0;
    short m_roomSize = 0;
    short m_decay = 0;
    short m_hpf = 0;
    short m_lpf = 0;
    short m_highRatio = 0;
    short m_lowRatio = 0;
    short m_lowFreq = 0;
    short m_mix = 0;
    float m_timeSpan = 800.0f;
    std::int32_t m_pointCount = 1024;
    double m_samplingRate = 44100.0;
    float m_initialDelay = 0.0f;
    float m_hpfFrequency = 0.0f;
    float m_lpfFrequency = 0.0f;
    float m_lowFreqFrequency = 0.0f;
    RevLine m_lines[3];
    RevLine* m_current = nullptr;
    FILTER m_hpfFilter;
    FILTER m_lpfFilter;
    FILTER m_highShelf;
    FILTER m_lowShelf;
};
