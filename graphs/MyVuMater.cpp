#include "graphs/MyVuMater.h"

#include "graphs/FILTER.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kAttack = 1.0;
constexpr double kRelease = 0.08;

} // namespace

MyVuMater::MyVuMater() : MyVuMater(44100.0) {}

MyVuMater::MyVuMater(double fs) : MyVuMater(2.0, fs) {}

MyVuMater::MyVuMater(double f, double fs)
    : m_sampleRate(fs), m_filterA(std::make_unique<FILTER>()), m_filterB(std::make_unique<FILTER>())
{
    m_filterA->setDcfLPF(f, fs);
    m_filterB->setDcfLPF(f, fs);
}

MyVuMater::~MyVuMater() = default;

void MyVuMater::setSampleRate(double fs)
{
    m_sampleRate = fs;
    m_filterA->setCoefLPF(1, 2.0, fs);
    m_filterB->setCoefLPF(1, 2.0, fs);
}

void MyVuMater::setSampleframes(long n)
{
    m_rmsSum = 0.0;
    m_blockPeak = 0.0;
    // The counters are 32-bit; a longer block is counted as the longest they hold.
    const int32_t length = int32_t(std::clamp<long>(n, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
    m_blockLength = length;
    m_countdown = length;
}

void MyVuMater::setValue(double x)
{
    // Outside an open block a sample only keeps the smoothing in time: counting on past the
    // block's end would sum without bound and never close a block again.
    if (m_countdown <= 0) {
        m_filterA->cal(m_filterB->cal(x * x));
        return;
    }
    accumulate(x);
    if (--m_countdown == 0)
        closeBlock(m_blockLength);
}

void MyVuMater::setValue(double x, long n)
{
    if (m_selfTimedLength == 0) {
        m_selfTimedLength = int32_t(std::clamp<long>(n, 0, std::numeric_limits<int32_t>::max()));
        m_rmsSum = 0.0;
        m_blockPeak = 0.0;
    }
    accumulate(x);
    // No samples left (or a count that can never reach none) closes the block.
    if (n <= 0) {
        closeBlock(m_selfTimedLength);
        m_selfTimedLength = 0;
    }
}

double MyVuMater::peakDCF(double x)
{
    m_attack = kAttack;
    m_release = kRelease;
    m_peakHold += (m_peakHold < x ? m_attack : m_release) * (x - m_peakHold);
    return m_peakHold;
}

void MyVuMater::clearVu()
{
    m_filterA->clearDelay();
    m_filterB->clearDelay();
    m_peakHold = 0.0;
}

void MyVuMater::setVuDelay()
{
    m_filterA->setDelay(1.0);
    m_filterB->setDelay(1.0);
}

void MyVuMater::accumulate(double x)
{
    // The smoothed square is never negative in exact arithmetic; rounding must not make the
    // root fail.
    m_rmsSum += std::sqrt(std::max(0.0, m_filterA->cal(m_filterB->cal(x * x))));
    // The block peak is a magnitude: it meets the held peak and the meter's scale of magnitudes.
    m_blockPeak = std::max(m_blockPeak, std::fabs(x));
}

void MyVuMater::closeBlock(int32_t length)
{
    // A block of no samples (the count's first call already its last) holds the one sample.
    m_level = m_rmsSum / std::max<int32_t>(1, length);
    peakDCF(m_blockPeak);
    m_peakOut = m_peakHold;
}
