#include "graphs/RevLine.h"

#include "graphs/ReverbUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kSamplingRate = 44100.0;
// Each step of the decay setting multiplies the attack's share of the reverb time by the 63rd
// root of 16: the whole range of 63 steps spans a factor of 16.
const float kDecayStep = float(std::log(16.0) / 63.0);
// The attack never takes more than this share of the reverb time.
constexpr double kLongestAttackShare = 0.4;
// 20/ln 10: decibels per neper.
constexpr double kDecibelsPerNeper = 8.685889638;
constexpr float kSilence = -std::numeric_limits<float>::infinity();

enum Band
{
    Low = 0,
    Mid = 1,
    High = 2
};

} // namespace

RevLine::RevLine() = default;

short RevLine::clampBand(short band)
{
    return std::min<short>(std::max<short>(band, Low), High);
}

void RevLine::SetEnvelope(const AttackCurve* attack, const ReleaseCurve* release, short records)
{
    m_attackCurve = attack;
    m_releaseCurve = release;
    m_releaseCount = records;
    m_envelope.clear();
    m_tableLength = 0;
    if (!attack || !release || records < 1 || attack->length < 0)
        return;
    const double samples = double(records) * kReleaseRecordSamples + attack->length;
    const std::int32_t length = truncateTowardZero(samples / kSamplingRate * 1000.0);
    // Entry 0 is drawn from the two after it, so a table needs three entries at least.
    if (length < 3)
        return;
    m_tableLength = length;
    m_envelope.resize(std::size_t(length));
    for (std::int32_t i = 1; i < length; ++i)
        m_envelope[std::size_t(i)] = CalcEnvelope(i);
    // The curve starts from silence, whose level has no finite value: the first entry goes on
    // the line of the next two.
    m_envelope[0] = m_envelope[1] - (m_envelope[2] - m_envelope[1]);
}

void RevLine::SetAtkMaxAdress()
{
    const double samples = m_attackCurve ? m_attackCurve->length : 0;
    m_attackLength = float(samples / kSamplingRate * 1000.0);
    m_attackEnd = m_attackLength;
}

void RevLine::SetReleaseRate()
{
    if (!m_releaseCurve || m_releaseCount < 1) {
        m_releaseRate = 0.0f;
        return;
    }
    m_releaseRate = float(m_releaseCurve[m_releaseCount - 1].rate * kSamplingRate * 0.001);
}

void RevLine::SetBaseRevTime(short type, short room, short index)
{
    m_type = type;
    m_baseRoomSize = room;
    m_baseReverbTimeIndex = index;
    m_baseReverbTime = float(GetActualReverbTime(type, room, index) * 1000.0);
    // A line not yet set by the user sits at its base, where the warp is none.
    m_roomSize = room;
    m_reverbTimeIndex = index;
}

void RevLine::SetBaseDecayInit(short decay)
{
    m_baseDecay = decay;
    m_decay = decay;
    m_attackShare = m_baseReverbTime > 0.0f ? m_attackLength / m_baseReverbTime : 0.0f;
    CalcRatio();
}

void RevLine::SetReverbTime(short index)
{
    m_reverbTimeIndex = index;
    CalcRatio();
}

void RevLine::SetRoomSize(short room)
{
    m_roomSize = room;
    CalcRatio();
}

void RevLine::SetDecayTime(short decay)
{
    m_decay = decay;
    CalcRatio();
}

void RevLine::SetHighShelfGain(float gain)
{
    m_shelfGain[0] = gain;
    CalcRatio();
}

void RevLine::SetMidShelfGain(float gain)
{
    m_shelfGain[1] = gain;
    CalcRatio();
}

void RevLine::SetLowShelfGain(float gain)
{
    m_shelfGain[2] = gain;
    CalcRatio();
}

void RevLine::SetHighRatio(short ratio)
{
    m_highRatio = ratio;
}

void RevLine::SetLowRatio(short ratio)
{
    m_lowRatio = ratio;
}

void RevLine::SetInitialDelay(float ms)
{
    m_initialDelay = ms;
}

double RevLine::GetActualReverbTimeMs() const
{
    return GetActualReverbTime(m_type, m_roomSize, m_reverbTimeIndex) * 1000.0;
}

void RevLine::CalcRatio()
{
    const double rt = GetActualReverbTimeMs();
    if (!(rt > 0.0))
        return;
    const double share = m_attackShare;
    const double attack =
        std::min(share * std::exp(double(m_decay - m_baseDecay) * kDecayStep), kLongestAttackShare);
    // The release is stretched so that the whole curve lasts the reverb time: the measured
    // release lasted the base time less the attack, it is to last the new time less the new
    // attack.
    const double warp = (m_baseReverbTime / rt) * (1.0 - share) / (1.0 - attack);
    // A shelf gain stretches that band's reverb time; a gain of 0 makes its ratio infinite,
    // the band dying at once after the attack.
    m_bandRatio[Low] = float(warp / m_shelfGain[2]);
    m_bandRatio[Mid] = float(warp / m_shelfGain[1]);
    m_bandRatio[High] = float(warp / m_shelfGain[0]);
    m_attackEnd = float(attack * rt);
    m_attackTimeScale = m_attackEnd > 0.0f ? m_attackLength / m_attackEnd : 1.0f;
    for (int band = Low; band <= High; ++band)
        m_bandOffset[band] = float(m_attackLength - double(m_bandRatio[band]) * m_attackEnd);
}

float RevLine::CalcEnvelope(std::int32_t ms) const
{
    if (!m_attackCurve || !m_releaseCurve || m_releaseCount < 1)
        return kSilence;
    const std::int32_t s = truncateTowardZero(ms * kSamplingRate * 0.001);
    double amplitude;
    if (s < m_attackCurve->length) {
        amplitude = s * m_attackCurve->slope;
    } else {
        const std::int32_t r = s - m_attackCurve->length;
        const std::int32_t k =
            std::min<std::int32_t>(m_releaseCount - 1, r / kReleaseRecordSamples);
        const ReleaseCurve& record = m_releaseCurve[k];
        amplitude = record.start * std::exp(double(r - kReleaseRecordSamples * k) * record.rate);
    }
    if (!(amplitude > 0.0))
        return kSilence;
    return float(20.0 * std::log10(amplitude));
}

float RevLine::GetEnvelope(short band, float ms) const
{
    if (m_tableLength < 3)
        return kSilence;
    band = clampBand(band);
    double tau;
    if (ms <= m_attackEnd)
        tau = double(ms) * m_attackTimeScale;
    else if (std::isinf(m_bandRatio[band]))
        return kSilence;
    else
        tau = double(ms) * m_bandRatio[band] + m_bandOffset[band];
    if (std::isnan(tau))
        return kSilence;
    // Before the table's start (a time before the initial delay) the curve holds its first
    // entry rather than reading before the table.
    tau = std::max(tau, 0.0);
    const std::int32_t last = m_tableLength - 1;
    if (tau < last) {
        const std::int32_t i = truncateTowardZero(tau);
        const double e0 = m_envelope[std::size_t(i)];
        const double e1 = m_envelope[std::size_t(i) + 1];
        return float(e0 + (tau - i) * (e1 - e0));
    }
    if (tau <= m_tableLength)
        return m_envelope[std::size_t(last)];
    // Beyond the table the last record's rate goes on.
    return float(m_envelope[std::size_t(last)] +
                 m_releaseRate * kDecibelsPerNeper * (tau - m_tableLength));
}

float RevLine::GetBandRatio(short band) const
{
    return m_bandRatio[clampBand(band)];
}

float RevLine::GetBandOffset(short band) const
{
    return m_bandOffset[clampBand(band)];
}

float RevLine::GetReverbTimeEditNob() const
{
    return float(GetActualReverbTimeMs() + m_initialDelay);
}

float RevLine::GetIRoomSizeEditNob() const
{
    return float(GetActualReverbTime(m_type, m_roomSize, m_baseReverbTimeIndex) * 1000.0 +
                 m_initialDelay);
}

float RevLine::GetDecayEditNob() const
{
    return m_attackEnd + m_initialDelay;
}

float RevLine::GetHighRatioNob() const
{
    return float(m_highRatio * GetActualReverbTimeMs() * 0.1 + m_initialDelay);
}

float RevLine::GetLowRatioNob() const
{
    return float(m_lowRatio * GetActualReverbTimeMs() * 0.1 + m_initialDelay);
}

float RevLine::GetInitialDelayEditNob() const
{
    return m_initialDelay;
}

short RevLine::GetReverbTimeParam(float ms) const
{
    const double x = (double(ms) - m_initialDelay) / GetRoomSizeFactor(m_type, m_roomSize) / 1000.0;
    if (std::isnan(x))
        return 0;
    for (int k = 0; k < kReverbTimeCount; ++k) {
        if (ReverbTimeTable[k] >= x) {
            if (k == 0)
                return 0;
            // Between two entries the upper one is taken only when strictly nearer.
            return ReverbTimeTable[k] - x < x - ReverbTimeTable[k - 1] ? k : k - 1;
        }
    }
    return kReverbTimeParamMax;
}

double RevLine::roomSizeAt(float ms) const
{
    const double x = double(ms) - m_initialDelay;
    const short base =
        std::min<short>(std::max<short>(m_baseReverbTimeIndex, 0), kReverbTimeParamMax);
    const double y = double(ReverbTimeTable[base]) * 1000.0;
    const double steps =
        y > x ? std::log(x / y) / std::log(0.965) : -std::log(x / y) / std::log(1.035);
    return m_baseRoomSize - steps;
}

float RevLine::GetRoomSizeParam_Float(float ms) const
{
    const double room = roomSizeAt(ms);
    // A time before the initial delay has no room size; the caller sees NaN.
    if (std::isnan(room))
        return std::numeric_limits<float>::quiet_NaN();
    return float(std::min(std::max(room, 0.0), double(kRoomSizeMax)));
}

short RevLine::GetRoomSizeParam(float ms) const
{
    return std::min(std::max(truncateTowardZero(roomSizeAt(ms)), 0), std::int32_t(kRoomSizeMax));
}

short RevLine::GetDecayParam(float ms) const
{
    const double rt = GetActualReverbTimeMs();
    const double share = (double(ms) - m_initialDelay) / rt / m_attackShare;
    const std::int32_t decay = truncateTowardZero(std::log(share) / kDecayStep + m_baseDecay + 0.5);
    return std::min(std::max(decay, 0), std::int32_t(kDecayMax));
}

namespace {

// A ratio counts tenths of the reverb time: the time after the initial delay (both single
// precision, as the knob's position is), divided by the reverb time, times ten.
double ratioAt(float ms, float initialDelay, double rt)
{
    const float afterDelay = ms - initialDelay;
    return afterDelay / rt * 10.0;
}

float clampRatio(double r, short lo, short hi)
{
    if (std::isnan(r))
        return std::numeric_limits<float>::quiet_NaN();
    return float(std::min(std::max(r, double(lo)), double(hi)));
}

} // namespace

short RevLine::GetHighRatioParam(float ms) const
{
    const double r = ratioAt(ms, m_initialDelay, GetActualReverbTimeMs());
    return std::min(std::max(truncateTowardZero(r), std::int32_t(kHighRatioMin)),
                    std::int32_t(kHighRatioMax));
}

short RevLine::GetLowRatioParam(float ms) const
{
    const double r = ratioAt(ms, m_initialDelay, GetActualReverbTimeMs());
    return std::min(std::max(truncateTowardZero(r), std::int32_t(kLowRatioMin)),
                    std::int32_t(kLowRatioMax));
}

float RevLine::GetHighRatioParam_Float(float ms) const
{
    return clampRatio(ratioAt(ms, m_initialDelay, GetActualReverbTimeMs()), kHighRatioMin,
                      kHighRatioMax);
}

float RevLine::GetLowRatioParam_Float(float ms) const
{
    return clampRatio(ratioAt(ms, m_initialDelay, GetActualReverbTimeMs()), kLowRatioMin,
                      kLowRatioMax);
}

short RevLine::GetInitialDelayParam(float ms) const
{
    return short(ConvDisptoTLIB_InitDly(ms));
}
