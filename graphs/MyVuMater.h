#pragma once

#include <cstdint>
#include <memory>

class FILTER;

// A level meter of one channel: the RMS of each block through a smoothing pair of low-passes,
// and a block peak held with an instant attack and a slow release.
class MyVuMater
{
public:
    MyVuMater();
    explicit MyVuMater(double fs);
    // The smoothing pair's corner f instead of 2 Hz.
    MyVuMater(double f, double fs);
    ~MyVuMater();
    MyVuMater(const MyVuMater&) = delete;
    MyVuMater& operator=(const MyVuMater&) = delete;

    void setSampleRate(double fs);
    // Opens a block of n samples.
    void setSampleframes(long n);
    // One sample of the block opened by setSampleframes.
    void setValue(double x);
    // One sample of a block the caller times: n samples are left after this one.
    void setValue(double x, long n);
    // The held peak after one more value x.
    double peakDCF(double x);
    void clearVu();
    void setVuDelay();

    double sampleRate() const { return m_sampleRate; }
    // The mean RMS of the last closed block.
    double level() const { return m_level; }
    double rmsSum() const { return m_rmsSum; }
    int32_t selfTimedLength() const { return m_selfTimedLength; }
    int32_t countdown() const { return m_countdown; }
    int32_t blockLength() const { return m_blockLength; }
    double peak() const { return m_peakOut; }
    double blockPeak() const { return m_blockPeak; }
    double peakHold() const { return m_peakHold; }
    double attack() const { return m_attack; }
    double release() const { return m_release; }
    const FILTER* filterA() const { return m_filterA.get(); }
    const FILTER* filterB() const { return m_filterB.get(); }

private:
    void accumulate(double x);
    void closeBlock(int32_t length);

    double m_sampleRate = 44100.0;
    double m_level = 0.0;
    double m_rmsSum = 0.0;
    int32_t m_selfTimedLength = 0;
    int32_t m_countdown = 0;
    int32_t m_blockLength = 0;
    std::unique_ptr<FILTER> m_filterA;
    std::unique_ptr<FILTER> m_filterB;
    double m_peakOut = 0.0;
    double m_blockPeak = 0.0;
    double m_peakHold = 0.0;
    double m_attack = 0.0;
    double m_release = 0.0;
};
